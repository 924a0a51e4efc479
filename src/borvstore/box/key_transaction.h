#pragma once

#include "borvstore/binary/frame.h"
#include "borvstore/box/key_comparator.h"

#include <map>
#include <vector>

namespace borv {

// What one batch of frames did to a keystore, kept until its append to the file succeeds
// (commit) or fails (cancel).
struct KeyTransaction {
    // The keys of the batch's write frames, in batch order; a key may appear twice.
    std::vector<Key> added;
    // For each key the batch displaced a frame of, the frame that stood there before the batch.
    std::map<Key, FramePtr, KeyLess> replaced;

    bool hasAdded(const Key& key) const;
};

}  // namespace borv
