/*
 * Serves forward reads from a buffer in which the bytes from readPosition_ to validBytes_ are
 * still unconsumed, while fileOffset_ marks where the next file read starts.
 */
#include "borvstore/io/buffered_file_reader.h"

#include <cstring>

namespace borv {

std::size_t BufferedFileReader::loadBytes(std::size_t count) {
    const std::size_t unconsumed = validBytes_ - readPosition_;
    if (unconsumed >= count) return unconsumed;
    if (buffer_.size() < count) {
        std::vector<std::uint8_t> larger(count);
        std::memcpy(larger.data(), buffer_.data() + readPosition_, unconsumed);
        buffer_ = std::move(larger);
    } else {
        // The two ranges can overlap, which memcpy does not allow.
        std::memmove(buffer_.data(), buffer_.data() + readPosition_, unconsumed);
    }
    readPosition_ = 0;
    // Fills the whole buffer, not just count: with 100 bytes kept of 64,000, it asks for 63,900.
    const std::size_t read =
        file_.readAt(fileOffset_, std::span(buffer_).subspan(unconsumed, buffer_.size() - unconsumed));
    validBytes_ = unconsumed + read;
    fileOffset_ += read;
    return validBytes_;
}

void BufferedFileReader::skip(std::size_t count) {
    const std::size_t unconsumed = validBytes_ - readPosition_;
    if (count <= unconsumed) {
        readPosition_ += count;
        return;
    }
    // fileOffset_ is already past the buffered bytes: skipping 250 with 100 unconsumed moves it by
    // 150.
    fileOffset_ += count - unconsumed;
    validBytes_ = readPosition_ = 0;
}

}  // namespace borv
