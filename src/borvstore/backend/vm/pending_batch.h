#pragma once

#include "borvstore/io/file_system.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>

namespace borv {

// The batch file of a box (N.batch): while a batch of more than one frame is appended to the box
// file, it records where in the box file the batch starts and ends. It is written before the
// batch's first byte and cleared (zeroed) after its last one, so a record found when the box opens names
// the batch that was being written when the program stopped, and the box keeps that batch whole
// or drops all of it (docs/box-format.md says what a crash can leave behind).
//
// The record is 20 bytes: u64 start, u64 end, and the CRC-32 of those 16 bytes. The file exists
// only while a box that wrote a batch is open, or after a crash. Main thread only.
class PendingBatch {
public:
    PendingBatch(std::shared_ptr<FileSystem> files, std::filesystem::path path);
    ~PendingBatch();
    PendingBatch(const PendingBatch&) = delete;
    PendingBatch& operator=(const PendingBatch&) = delete;

    // Where the box file must be cut for the box to hold no part of an unfinished batch: the
    // recorded start, when the box bytes from start to end are not all whole frames. None when
    // there is no record (no file, an empty or torn one: that batch's append never began), when
    // the batch is whole, or when the record names bytes the box file does not reach.
    std::optional<std::uint64_t> unfinishedBatchStart(std::span<const std::uint8_t> box) const;

    // Records the batch about to be appended from start to end. Throws IoError.
    void begin(std::uint64_t start, std::uint64_t end);
    // Clears the record (all zeros, which reads as none): the batch is written, or cut away.
    // Throws IoError.
    void end();
    // Deletes the batch file; the record must be empty.
    void remove();

private:
    std::shared_ptr<FileSystem> files_;
    std::filesystem::path path_;
    std::unique_ptr<File> file_;  // opened at the first batch
};

}  // namespace borv
