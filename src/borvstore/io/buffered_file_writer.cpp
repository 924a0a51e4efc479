/*
 * Gathers small additions in memory and writes them to the file one block after another.
 */
#include "borvstore/io/buffered_file_writer.h"

namespace borv {

void BufferedFileWriter::add(std::span<const std::uint8_t> bytes) {
    pending_.insert(pending_.end(), bytes.begin(), bytes.end());
    if (pending_.size() >= flushThreshold) flush();
}

void BufferedFileWriter::flush() {
    if (pending_.empty()) return;
    file_.writeAt(written_, pending_);
    // Reached only when writeAt did not throw, so a failed block stays pending for the same
    // offset.
    written_ += pending_.size();
    pending_.clear();
}

}  // namespace borv
