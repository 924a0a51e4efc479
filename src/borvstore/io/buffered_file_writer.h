#pragma once

#include "borvstore/io/file_system.h"

#include <cstdint>
#include <span>
#include <vector>

namespace borv {

// Writes a file from its start in blocks of at least 64,000 bytes (the last one excepted).
// The file must outlive the writer; call flush before reading the file back.
class BufferedFileWriter {
public:
    static constexpr std::size_t flushThreshold = 64000;

    explicit BufferedFileWriter(File& file) : file_(file) { pending_.reserve(flushThreshold); }

    void add(std::span<const std::uint8_t> bytes);
    void flush();
    // Bytes added so far, written or not.
    std::uint64_t length() const { return written_ + pending_.size(); }

private:
    File& file_;
    std::vector<std::uint8_t> pending_;
    std::uint64_t written_ = 0;
};

}  // namespace borv
