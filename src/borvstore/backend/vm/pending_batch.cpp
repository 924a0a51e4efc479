/*
 * Stores the extent of a multi-frame append as one self-checking record at offset 0, and at the
 * next open judges from it whether that append completed. Writing and clearing overwrite the same
 * bytes through one handle kept between batches, while the check opens its own handle and walks
 * the box's frames. The backend cuts the box before it removes the record.
 */
#include "borvstore/backend/vm/pending_batch.h"

#include "borvstore/binary/binary_reader_impl.h"
#include "borvstore/util/crc32.h"

#include <array>
#include <cstring>

namespace borv {
namespace {

constexpr std::size_t kRecordSize = 20;
using Record = std::array<std::uint8_t, kRecordSize>;

Record recordOf(std::uint64_t start, std::uint64_t end) {
    Record record{};
    std::memcpy(record.data(), &start, 8);
    std::memcpy(record.data() + 8, &end, 8);
    const std::uint32_t crc = Crc32::compute(record.data(), 16);
    std::memcpy(record.data() + 16, &crc, 4);
    return record;
}

}  // namespace

PendingBatch::PendingBatch(std::shared_ptr<FileSystem> files, std::filesystem::path path)
    : files_(std::move(files)), path_(std::move(path)) {}

PendingBatch::~PendingBatch() = default;

std::optional<std::uint64_t> PendingBatch::unfinishedBatchStart(std::span<const std::uint8_t> box) const {
    if (!files_->exists(path_)) return std::nullopt;
    Record record{};
    const auto file = files_->open(path_, false);
    if (file->size() != kRecordSize || file->readAt(0, record) != kRecordSize) return std::nullopt;
    std::uint64_t start, end;
    std::memcpy(&start, record.data(), 8);
    std::memcpy(&end, record.data() + 8, 8);
    // Rebuilding the record from its own start and end checks the CRC by comparing all 20 bytes.
    if (recordOf(start, end) != record || start > end || start > box.size()) return std::nullopt;
    // With start 100, end 160 and a box of 130 bytes, the answer is 100.
    if (end > box.size()) return start;
    for (std::uint64_t position = start; position < end;) {
        const std::uint32_t length = BinaryReaderImpl::intactFrameLength(
            box.subspan(static_cast<std::size_t>(position), static_cast<std::size_t>(end - position)));
        // Returning here also keeps the loop from standing still on a zero length.
        if (length == 0) return start;
        position += length;
    }
    return std::nullopt;
}

void PendingBatch::begin(std::uint64_t start, std::uint64_t end) {
    if (!file_) file_ = files_->open(path_, true);
    file_->writeAt(0, recordOf(start, end));
}

void PendingBatch::end() {
    // Overwritten with zeros, which no record has (their check does not match): a write in place
    // costs the file system far less than cutting the file and growing it again at the next batch.
    if (file_) file_->writeAt(0, Record{});
}

void PendingBatch::remove() {
    // Dropping the handle first makes a later begin open the file afresh.
    file_.reset();
    files_->remove(path_);
}

}  // namespace borv
