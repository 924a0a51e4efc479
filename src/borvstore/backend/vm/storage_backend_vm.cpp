#include "borvstore/backend/vm/storage_backend_vm.h"

#include "borvstore/backend/lock_props.h"
#include "borvstore/backend/vm/frame_index.h"
#include "borvstore/backend/vm/frame_value_reader.h"
#include "borvstore/binary/binary_reader_impl.h"
#include "borvstore/binary/binary_writer_impl.h"
#include "borvstore/binary/frame_helper.h"
#include "borvstore/box/keystore.h"
#include "borvstore/borv_error.h"
#include "borvstore/io/buffered_file_reader.h"
#include "borvstore/io/buffered_file_writer.h"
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
    : files_(std::move(files)), paths_(std::move(paths)), pendingBatch_(files_, paths_.batch) {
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
    const std::unique_ptr<FileBytes> content = lockFile_->readAll();
    const std::span<const std::uint8_t> bytes = content->bytes();
    if (LockProps::fromJson({reinterpret_cast<const char*>(bytes.data()), bytes.size()}).isolated)
        Logger::i(kIsolatedWarning);
    const std::string wanted = LockProps{false}.toJson();
    // A lock file that already says so is left as it is: cutting a file to nothing makes the file
    // system write it back when it is closed, which every box open at start would wait for.
    if (std::ranges::equal(bytes, bytesOf(wanted))) return;
    // A lock file made just now (a box that closed deleted its own) has nothing to cut.
    if (!bytes.empty()) lockFile_->truncate(0);
    // Not flushed to disk: an empty or missing lock file reads as not isolated, so its content need
    // not survive a power cut, and every box open would otherwise wait for the disk.
    lockFile_->writeAt(0, bytesOf(wanted));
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

bool StorageBackendVm::initialize(const TypeRegistryImpl& registry, Keystore& keystore) {
    if (registry_) throw BorvError("The storage backend of this box has already been initialized.");
    registry_ = &registry;
    writer_ = std::make_unique<BinaryWriterImpl>(registry);
    if (loadFromIndex(keystore)) return false;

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
    std::optional<std::uint64_t> unfinishedBatch;
    std::uint64_t loaded = 0;
    FrameScan scan;
    {
        // The mapping must be gone before the file is cut.
        const std::unique_ptr<FileBytes> content = boxFile().readAll();
        std::span<const std::uint8_t> bytes = content->bytes();
        unfinishedBatch = pendingBatch_.unfinishedBatchStart(bytes);
        if (unfinishedBatch) bytes = bytes.first(static_cast<std::size_t>(*unfinishedBatch));
        loaded = bytes.size();
        scan = FrameHelper::framesFromBytes(bytes, keystore, registry, keep);
        if (!skipped.empty()) appendToSideFile(paths_.skipped, skipped);
        if (scan.damagedAt >= 0 && !scan.cutShortOnly)
            appendToSideFile(paths_.damaged, bytes.subspan(static_cast<std::size_t>(scan.damagedAt)));
    }
    if (unfinishedBatch) {
        Logger::w("Removed the unfinished last batch of " + paths_.box.string() + " (" +
                  std::to_string(static_cast<std::uint64_t>(writeOffset_) - *unfinishedBatch) +
                  " bytes from offset " + std::to_string(*unfinishedBatch) +
                  "): it was being written when the program stopped.");
        cutTo(loaded);
    }
    // Only after the cut: a crash before this line finds the record again and cuts again.
    pendingBatch_.remove();
    if (scan.damagedAt >= 0) {
        Logger::i("Recovering corrupted box.");
        if (scan.cutShortOnly) {
            Logger::w("Cut away " + std::to_string(scan.bytesLost) + " bytes at the end of " +
                      paths_.box.string() + " that an interrupted write left (offset " +
                      std::to_string(scan.damagedAt) + ").");
        } else {
            Logger::w("The box file " + paths_.box.string() + " is damaged from offset " +
                      std::to_string(scan.damagedAt) + ": " + std::to_string(scan.bytesLost) +
                      " bytes were lost and " + std::to_string(scan.framesRecovered) +
                      " later frames were recovered. The bytes from the damage to the end are kept in " +
                      paths_.damaged.string() + ".");
        }
        // Recovered frames are copied out by the rewrite that follows; without any, cutting suffices.
        if (scan.framesRecovered == 0) cutTo(static_cast<std::uint64_t>(scan.damagedAt));
    }
    const bool rewrite = skippedFrames > 0 || scan.framesRecovered > 0;
    if (!rewrite) writeIndex(keystore);
    return rewrite;
}

bool StorageBackendVm::loadFromIndex(Keystore& keystore) {
    std::optional<FrameIndex> index;
    try {
        if (files_->exists(paths_.batch) || !files_->exists(paths_.index)) return false;
        const std::optional<FileStamp> stamp = boxFile().stamp();
        if (!stamp) return false;
        const std::unique_ptr<FileBytes> content = files_->open(paths_.index, false)->readAll();
        index = FrameIndex::decode(content->bytes());
        if (!index || index->boxFile != *stamp) return false;
    } catch (const std::exception& error) {
        Logger::w("Could not read the frame index " + paths_.index.string() + ", reading the box file instead: " +
                  error.what());
        return false;
    }
    keystore.loadIndexed(std::move(index->entries));
    keystore.addDeletedEntries(static_cast<std::size_t>(index->obsoleteFrames));
    indexCurrent_ = true;
    return true;
}

void StorageBackendVm::writeIndex(const Keystore& keystore) {
    if (indexCurrent_ || !boxFile_ || !registry_ || keystore.pendingTransactions() > 0) return;
    try {
        const std::optional<FileStamp> stamp = boxFile_->stamp();
        if (!stamp || stamp->size != static_cast<std::uint64_t>(writeOffset_)) return;
        std::optional<IndexedFrames> locations = keystore.fileLocations();
        if (!locations) return;
        const std::vector<std::uint8_t> bytes = FrameIndex{*stamp, keystore.deletedEntries(), std::move(*locations)}.encode();
        // Not flushed: an index torn or lost by a power cut fails its CRC or its stamp, and the
        // next open reads the box file instead.
        files_->open(paths_.index, true)->writeAt(0, bytes);
        indexCurrent_ = true;
    } catch (const std::exception& error) {
        Logger::w("Could not write the frame index " + paths_.index.string() + ": " + error.what());
    }
}

void StorageBackendVm::retireIndex() {
    if (!indexCurrent_) return;
    // Gone before the box file changes, so that a kill in between leaves no index behind that
    // names bytes no longer there; the stamp guards against every other writer.
    files_->remove(paths_.index);
    indexCurrent_ = false;
}

void StorageBackendVm::flush() {
    boxFile().sync();
    files_->syncDirectory(paths_.box.parent_path());
}

void StorageBackendVm::cutTo(std::uint64_t size) {
    dropMapping();
    boxFile().truncate(size);
    writeOffset_ = static_cast<std::int64_t>(size);
}

void StorageBackendVm::appendToSideFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    // Side files are kept for whoever repairs the box by hand; the program only ever appends to them.
    const auto side = files_->open(path, false);
    side->writeAt(side->size(), bytes);
    side->sync();
}

namespace {

// Frames appended since the mapping was made are read with a call of their own until the file has
// grown past the mapping by this much, or by a quarter of it: a box read back just after each
// write would otherwise map the whole file afresh for every read.
constexpr std::uint64_t kGrowthMappedAfresh = std::uint64_t{4} << 20;

}  // namespace

std::span<const std::uint8_t> StorageBackendVm::mappedUpTo(std::uint64_t end) {
    if (mapped_ && mapped_->bytes().size() >= end) return mapped_->bytes();
    const auto written = static_cast<std::uint64_t>(writeOffset_);
    if (end > written) return {};
    if (mapped_) {
        const std::uint64_t size = mapped_->bytes().size();
        if (written - size < std::max(kGrowthMappedAfresh, size / 4)) return {};
    }
    dropMapping();
    mapped_ = boxFile().map();
    if (!mapped_ || mapped_->bytes().size() < end) return {};
    return mapped_->bytes();
}

Value StorageBackendVm::readValue(const Frame& frame) {
    if (!registry_) throw BorvError("The storage backend of this box has not been initialized.");
    const std::uint32_t length = frame.length.value_or(0);
    if (frame.offset >= 0) {
        const auto offset = static_cast<std::uint64_t>(frame.offset);
        if (const std::span<const std::uint8_t> mapped = mappedUpTo(offset + length); !mapped.empty())
            return FrameValueReader::decode(mapped.subspan(offset, length), paths_.box, *registry_, frame.key,
                                            frame.offset, length, frame.subMilliseconds, mapped_);
    }
    return readValueUnmapped(frame);
}

Value StorageBackendVm::readValueUnmapped(const Frame& frame) {
    if (!registry_) throw BorvError("The storage backend of this box has not been initialized.");
    return FrameValueReader::read(boxFile(), paths_.box, *registry_, frame.key, frame.offset,
                                  frame.length.value_or(0), frame.subMilliseconds);
}

std::unique_ptr<FrameValueReader> StorageBackendVm::openValueReader() {
    if (!registry_) throw BorvError("The storage backend of this box has not been initialized.");
    (void)mappedUpTo(static_cast<std::uint64_t>(writeOffset_));
    return std::make_unique<FrameValueReader>(files_->open(paths_.box, false), paths_.box, *registry_, mapped_);
}

void StorageBackendVm::writeFrames(const std::vector<FramePtr>& frames) {
    writer_->reset();
    std::vector<std::uint32_t> lengths;
    lengths.reserve(frames.size());
    std::vector<std::vector<std::int16_t>> subMilliseconds(frames.size());
    std::vector<bool> exact(frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        lengths.push_back(writer_->writeFrame(*frames[i]));
        subMilliseconds[i] = writer_->takeSubMilliseconds();
        exact[i] = writer_->lastFrameReadsBackExactly();
    }
    appendFrames(frames, lengths, writer_->toBytes());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        frames[i]->subMilliseconds = std::move(subMilliseconds[i]);
        frames[i]->readsBackExactly = exact[i];
    }
}

void StorageBackendVm::writeEncodedFrame(const FramePtr& frame, std::span<const std::uint8_t> bytes) {
    appendFrames({frame}, {static_cast<std::uint32_t>(bytes.size())}, bytes);
}

void StorageBackendVm::appendFrames(const std::vector<FramePtr>& frames, const std::vector<std::uint32_t>& lengths,
                                    std::span<const std::uint8_t> bytes) {
    retireIndex();
    File& file = boxFile();
    const auto start = static_cast<std::uint64_t>(writeOffset_);
    // A single frame is whole or recognisably cut short; a batch of several needs its record.
    const bool batch = frames.size() > 1;
    if (batch) pendingBatch_.begin(start, start + bytes.size());
    try {
        file.writeAt(start, bytes);
    } catch (...) {
        // Bytes of a failed batch must not stay in front of the next one.
        try {
            dropMapping();
            file.truncate(start);
            if (batch) pendingBatch_.end();
        } catch (const std::exception& error) {
            Logger::w(std::string("Could not cut back a failed append: ") + error.what());
        }
        throw;
    }
    if (batch) endBatch();
    for (std::size_t i = 0; i < frames.size(); ++i) {
        frames[i]->length = lengths[i];
        frames[i]->offset = writeOffset_;
        writeOffset_ += lengths[i];
    }
}

void StorageBackendVm::endBatch() {
    try {
        pendingBatch_.end();
    } catch (const std::exception& error) {
        // The batch is whole in the box file, and the record says so to the next open; only a
        // rewrite of the file must not leave the record behind, so compact and clear end it first.
        Logger::w(std::string("Could not empty the batch file: ") + error.what());
    }
}

std::vector<StorageBackendVm::MovedFrame> StorageBackendVm::compact(std::vector<FrameSpan> frames) {
    if (compactionBlocked_) return {};
    retireIndex();
    pendingBatch_.end();
    std::sort(frames.begin(), frames.end(),
              [](const FrameSpan& a, const FrameSpan& b) { return a.offset < b.offset; });

    try {
        const auto copy = files_->open(paths_.compaction, true);
        BufferedFileReader reader(boxFile());
        BufferedFileWriter writer(*copy);
        for (const FrameSpan& frame : frames) {
            const auto offset = static_cast<std::uint64_t>(frame.offset);
            reader.skip(offset - reader.position());
            const std::size_t length = frame.length;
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

    replaceBoxFileByCompactionFile();
    std::vector<MovedFrame> moved;
    moved.reserve(frames.size());
    std::int64_t offset = 0;
    for (const FrameSpan& frame : frames) {
        moved.push_back({frame.offset, offset});
        offset += frame.length;
    }
    try {
        files_->syncDirectory(paths_.box.parent_path());
    } catch (const std::exception& error) {
        Logger::w(std::string("Could not flush the box folder after compaction: ") + error.what());
    }
    return moved;
}

void StorageBackendVm::replaceBoxFileByCompactionFile() {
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
    // The old handle now points at the replaced file; appends and reads must go to the new one.
    dropMapping();
    files_->closeReplaced(std::move(boxFile_));
    boxFile_ = files_->open(paths_.box, false);
    writeOffset_ = static_cast<std::int64_t>(boxFile_->size());
}

void StorageBackendVm::clear() {
    retireIndex();
    pendingBatch_.end();
    dropMapping();
    if (boxFile().size() < kReplacedWhenClearedFrom && !boxFile().mappedInMemory()) {
        cutTo(0);
        return;
    }
    // An empty file takes the place of a large one, whose blocks are then freed off this thread
    // (FileSystem::closeReplaced) instead of by the cut: either way the box file is empty or
    // whole at every moment.
    files_->open(paths_.compaction, true);
    replaceBoxFileByCompactionFile();
}

void StorageBackendVm::close() {
    if (!lockFile_) return;
    dropMapping();
    boxFile_.reset();
    try {
        pendingBatch_.remove();
    } catch (const std::exception& error) {
        Logger::w(std::string("Could not delete the batch file: ") + error.what());
    }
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
    files_->remove(paths_.index);
    files_->remove(paths_.box);
}

}  // namespace borv
