#pragma once

#include "borvstore/binary/key.h"
#include "borvstore/binary/value.h"

namespace borv {

// One change of a box: a key and its new value, or, for a deletion, the value that was removed.
// A value that was still unread when it was removed (or restored by a failed batch) is not
// decoded for the event: the event carries null. A value given back to the file after its write
// (Frame::released) is read back for the event when anyone watches its key.
struct BoxEvent {
    Key key;
    Value value;
    bool deleted = false;

    // Key and value; the deleted flag takes no part.
    bool operator==(const BoxEvent& other) const { return key == other.key && value == other.value; }
};

}  // namespace borv
