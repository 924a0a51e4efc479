/*
 * Copies an open box file into memory and passes the bytes to the inherited frame scan.
 */
#include "borvstore/io/frame_io_helper.h"

namespace borv {

std::vector<std::uint8_t> FrameIoHelper::readFile(File& file) {
    std::vector<std::uint8_t> bytes(file.size());
    // readAt stops early at the end of the file.
    bytes.resize(file.readAt(0, bytes));
    return bytes;
}

std::int64_t FrameIoHelper::framesFromFile(File& file, Keystore& keystore, const TypeRegistryImpl& registry,
                                           const UndecodableFrame& onUndecodable) {
    return framesFromBytes(readFile(file), keystore, registry, onUndecodable);
}

}  // namespace borv
