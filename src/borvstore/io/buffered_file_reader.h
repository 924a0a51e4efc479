#pragma once

#include "borvstore/io/file_system.h"

#include <cstdint>
#include <span>
#include <vector>

namespace borv {

// Reads a file forwards through a buffer of 64,000 bytes (grown for a longer request), so that
// copying many small frames costs few reads. The file must outlive the reader.
class BufferedFileReader {
public:
    static constexpr std::size_t defaultBufferSize = 64000;

    explicit BufferedFileReader(File& file) : file_(file), buffer_(defaultBufferSize) {}

    // Makes at least count bytes available when the file holds them; returns how many are
    // available, below count only when the file ended.
    std::size_t loadBytes(std::size_t count);
    // The next count bytes; precondition: loadBytes(count) returned count or more.
    std::span<const std::uint8_t> peek(std::size_t count) const {
        return {buffer_.data() + readPosition_, count};
    }
    // Precondition as for peek.
    void consume(std::size_t count) { readPosition_ += count; }
    // Steps over count bytes without reading them.
    void skip(std::size_t count);
    // Where the next unconsumed byte sits in the file.
    std::uint64_t position() const { return fileOffset_ - (validBytes_ - readPosition_); }

private:
    File& file_;
    std::vector<std::uint8_t> buffer_;
    std::size_t validBytes_ = 0;
    std::size_t readPosition_ = 0;
    std::uint64_t fileOffset_ = 0;
};

}  // namespace borv
