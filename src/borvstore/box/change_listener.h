#pragma once

#include "borvstore/box/box_event.h"

namespace borv {

// Receives the change events of a box. Calls come from the dispatcher the notifier was given,
// never from inside the write that caused the change.
class ChangeListener {
public:
    virtual ~ChangeListener() = default;
    virtual void onBoxEvent(const BoxEvent& event) = 0;
    // The box closed; no event follows.
    virtual void onWatchClosed() {}
};

}  // namespace borv
