#pragma once

#include <QCoreApplication>

namespace sk::test {

// Runs the event loop through the turns that writes take to reach their watchers: the store's
// change events, then the one delivery of each watch stream that they plan (a stream tells of
// all the changes of a turn at once, with the latest value), and a turn more for each stream made
// of other streams.
inline void deliverChanges() {
    for (int turn = 0; turn < 4; ++turn) QCoreApplication::processEvents();
}

}  // namespace sk::test
