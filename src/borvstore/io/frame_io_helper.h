#pragma once

#include "borvstore/binary/frame_helper.h"
#include "borvstore/io/file_system.h"

#include <cstdint>
#include <vector>

namespace borv {

class Keystore;
class TypeRegistryImpl;

// Loads a whole box file in one read and scans its frames (FrameHelper::framesFromBytes).
class FrameIoHelper : public FrameHelper {
public:
    static std::vector<std::uint8_t> readFile(File& file);
    // -1 when every frame was read, else the offset of the first frame that could not be read;
    // every frame before it is in the keystore (without events).
    static std::int64_t framesFromFile(File& file, Keystore& keystore, const TypeRegistryImpl& registry,
                                       const UndecodableFrame& onUndecodable);
};

}  // namespace borv
