#include "borvstore/backend/vm/storage_backend_vm.h"

#include "borvstore/backend/lock_props.h"
#include "borvstore/binary/binary_writer_impl.h"
#include "borvstore/borv_error.h"
#include "borvstore/io/buffered_file_reader.h"
#include "borvstore/io/buffered_file_writer.h"
#include "borvstore/io/frame_io_helper.h"
#include "borvstore/io/io_error.h"
#include "borvstore/util/logger.h"

#include <algorithm>
#include <cerrno>
#include <string>

namespace borv {
namespace {

const char* const kIsolatedWarning =
    "\u26A0\uFE0F WARNING: BORV MULTI-ISOLATE RISK DETECTED \u26A0\uFE0F\n"
    "\n"
    "You are opening this box with Borv, but this box was previously opened with\n"
    "IsolatedBorv. This can lead to DATA CORRUPTION as Borv boxes are not designed\n"
    "for concurrent access across isolates. Each isolate would maintain its own box\n"
    "cache, potentially causing data inconsistency and corruption.\n"
    "\n"
    "RECOMMENDED ACTIONS:\n"
    "- ALWAYS use IsolatedBorv to perform box operations when working with multiple\n"
    "  isolates\n";

std::span<const std::uint8_t> bytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

StorageBackendVm::StorageBackendVm(std::shared_ptr<FileSystem> files, Paths paths)
    : files_(std::move(files)), paths_(std::move(paths)) {
    lockFile_ = files_->openLocked(paths_.lock);
    try {
        writeLockFile();
        findBorvFileAndCleanUp();
        boxFile_ = files_->open(paths_.box, false);
        writeOffset_ = static_cast<std::int64_t>(boxFile_->size());
    } catch (...) {
        close();
        throw;
    }
}

StorageBackendVm::~StorageBackendVm() = default;

void StorageBackendVm::writeLockFile() {
    const std::vector<std::uint8_t> content = FrameIoHelper::readFile(*lockFile_);
    if (LockProps::fromJson({reinterpret_cast<const char*>(content.data()), content.size()}).isolated)
        Logger::i(kIsolatedWarning);
    lockFile_->truncate(0);
    // Not flushed to disk: an empty or missing lock file reads as not isolated, so its content need
    // not survive a power cut, and every box open would otherwise wait for the disk.
    lockFile_->writeAt(0, bytesOf(LockProps{false}.toJson()));
}

void StorageBackendVm::findBorvFileAndCleanUp() {
    if (files_->exists(paths_.box)) {
        // A leftover of a compaction that did not finish: the box file is still whole.
        files_->remove(paths_.compaction);
    } else if (files_->exists(paths_.compaction)) {
        Logger::i("Restoring compacted file.");
        files_->rename(paths_.compaction, paths_.box);
    }
}

File& StorageBackendVm::boxFile() {
    if (!boxFile_) throw IoError(EBADF, "The box file is not open:", paths_.box);
    return *boxFile_;
}

std::size_t StorageBackendVm::initialize(const TypeRegistryImpl& registry, Keystore& keystore) {
    if (registry_) throw BorvError("The storage backend of this box has already been initialized.");
    registry_ = &registry;

    std::vector<std::uint8_t> skipped;
    std::size_t skippedFrames = 0;
    const auto keep = [&](std::int64_t offset, std::span<const std::uint8_t> frame,
                          const std::exception& error) {
        skipped.insert(skipped.end(), frame.begin(), frame.end());
        ++skippedFrames;
        Logger::w("Skipped a frame of " + paths_.box.string() + " that cannot be read (offset " +
                  std::to_string(offset) + ", " + std::to_string(frame.size()) + " bytes): " + error.what() +
                  ". Its bytes are kept in " + paths_.skipped.string() + ".");
    };
    const std::int64_t damagedAt = FrameIoHelper::framesFromFile(boxFile(), keystore, registry, keep);
    if (!skipped.empty()) keepSkippedFrames(skipped);
    if (damagedAt != -1) {
        Logger::i("Recovering corrupted box.");
        boxFile().truncate(static_cast<std::uint64_t>(damagedAt));
        writeOffset_ = damagedAt;
    }
    return skippedFrames;
}

void StorageBackendVm::keepSkippedFrames(const std::vector<std::uint8_t>& bytes) {
    // The side file is a sequence of whole frames, readable again once their adapter exists.
    const auto side = files_->open(paths_.skipped, false);
    side->writeAt(side->size(), bytes);
    side->sync();
}

void StorageBackendVm::writeFrames(const std::vector<FramePtr>& frames) {
    BinaryWriterImpl writer(*registry_);
    std::vector<std::uint32_t> lengths;
    lengths.reserve(frames.size());
    for (const FramePtr& frame : frames) lengths.push_back(writer.writeFrame(*frame));

    File& file = boxFile();
    try {
        file.writeAt(static_cast<std::uint64_t>(writeOffset_), writer.toBytes());
    } catch (...) {
        // Bytes of a failed batch must not stay in front of the next one.
        try {
            file.truncate(static_cast<std::uint64_t>(writeOffset_));
        } catch (const std::exception& error) {
            Logger::w(std::string("Could not cut back a failed append: ") + error.what());
        }
        throw;
    }
    for (std::size_t i = 0; i < frames.size(); ++i) {
        frames[i]->length = lengths[i];
        frames[i]->offset = writeOffset_;
        writeOffset_ += lengths[i];
    }
}

void StorageBackendVm::compact(const std::vector<FramePtr>& frames) {
    if (compactionBlocked_) return;
    std::vector<FramePtr> sorted;
    for (const FramePtr& frame : frames) {
        if (frame->offset != -1) sorted.push_back(frame);
    }
    std::sort(sorted.begin(), sorted.end(),
              [](const FramePtr& a, const FramePtr& b) { return a->offset < b->offset; });

    try {
        const auto copy = files_->open(paths_.compaction, true);
        BufferedFileReader reader(boxFile());
        BufferedFileWriter writer(*copy);
        for (const FramePtr& frame : sorted) {
            const auto offset = static_cast<std::uint64_t>(frame->offset);
            reader.skip(offset - reader.position());
            const std::size_t length = *frame->length;
            if (reader.loadBytes(length) < length) throw BorvError("Could not compact box: Unexpected EOF.");
            writer.add(reader.peek(length));
            reader.consume(length);
        }
        writer.flush();
        copy->sync();
    } catch (...) {
        compactionBlocked_ = true;
        throw;
    }

    try {
        files_->rename(paths_.compaction, paths_.box);
    } catch (...) {
        try {
            files_->remove(paths_.compaction);
        } catch (const std::exception& error) {
            Logger::w(std::string("Could not delete the compaction file: ") + error.what());
        }
        throw;
    }
    // The old handle now points at the replaced file; appends must go to the new one.
    boxFile_.reset();
    boxFile_ = files_->open(paths_.box, false);
    writeOffset_ = static_cast<std::int64_t>(boxFile_->size());
    std::int64_t offset = 0;
    for (const FramePtr& frame : sorted) {
        frame->offset = offset;
        offset += *frame->length;
    }
    try {
        files_->syncDirectory(paths_.box.parent_path());
    } catch (const std::exception& error) {
        Logger::w(std::string("Could not flush the box folder after compaction: ") + error.what());
    }
}

void StorageBackendVm::clear() {
    boxFile().truncate(0);
    writeOffset_ = 0;
}

void StorageBackendVm::close() {
    if (!lockFile_) return;
    boxFile_.reset();
    // Deleted while the lock is still held, so that a process waiting on this lock file finds
    // it gone once it gets the lock, and takes a fresh one.
    try {
        files_->remove(paths_.lock);
    } catch (const std::exception& error) {
        Logger::w(std::string("Could not delete the lock file: ") + error.what());
    }
    lockFile_.reset();
}

void StorageBackendVm::deleteFromDisk() {
    close();
    files_->remove(paths_.box);
}

}  // namespace borv
