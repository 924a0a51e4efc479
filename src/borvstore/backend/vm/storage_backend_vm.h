#pragma once

#include "borvstore/backend/vm/pending_batch.h"
#include "borvstore/binary/binary_writer_impl.h"
#include "borvstore/binary/frame.h"
#include "borvstore/io/file_system.h"

#include <filesystem>
#include <memory>
#include <span>
#include <vector>

namespace borv {

class FrameValueReader;
class Keystore;
class TypeRegistryImpl;

// The files of one open box: it holds the box's lock for as long as it lives, loads the box file
// into the keystore, appends batches of frames, rewrites the file without obsolete frames, and
// empties, closes or deletes it. The files and their bytes are described in docs/box-format.md.
// Created only by BackendManager::open. Main thread only; every call finishes its file work
// before it returns, but for freeing the blocks of a box file it replaced (FileSystem::closeReplaced).
class StorageBackendVm {
public:
    struct Paths {
        std::filesystem::path box, compaction, lock, skipped, damaged, batch, index;
    };

    // Takes the lock first and changes nothing when it is refused (IoError). With the lock held
    // it writes the lock file, settles a leftover compaction file and opens the box file.
    StorageBackendVm(std::shared_ptr<FileSystem> files, Paths paths);
    ~StorageBackendVm();
    StorageBackendVm(const StorageBackendVm&) = delete;
    StorageBackendVm& operator=(const StorageBackendVm&) = delete;

    // Loads every frame into the keystore (without events), each value left unread. When the
    // frame index names the box file as it is now (its stamp, and no batch record), the index
    // alone is read; otherwise the box file is read and checked frame by frame, repaired, and the
    // index written afresh when nothing needed a rewrite. The repairs:
    // - a batch that was being appended when the program stopped (its record in the batch file)
    //   and is not whole is cut away, so that no part of it loads;
    // - a last frame cut short by an interrupted write is cut away ("Recovering corrupted box.");
    // - other damage ("Recovering corrupted box.", then the bytes lost and the frames recovered):
    //   the bytes from the damage to the end are appended to the damaged-bytes file, the intact
    //   frames after the damage are loaded in order, and the file is cut back at the damage when
    //   none follows;
    // - an intact frame whose key cannot be decoded is skipped, its bytes appended to the side
    //   file of skipped frames and logged (a value that cannot be decoded is found when it is
    //   first read: readValue fails, and the frame stays in the file as it is).
    // Returns true when frames were skipped or recovered: the box must then rewrite its file
    // (compact) so that the next open finds nothing to repair. Throws on file errors and when
    // called twice.
    bool initialize(const TypeRegistryImpl& registry, Keystore& keystore);

    // The value of an unread frame, read back from the box file at the frame's offset (from a
    // mapping of the file, kept from read to read) and decoded. A value read from the mapping may
    // keep parts of its bytes there (BinaryReader::bytesHolder), and the mapping with them.
    // Throws BorvError when the bytes there are no longer the intact frame of that key (the file
    // changed under the box), IoError when they cannot be read, and the decoding error for a value
    // that cannot be decoded (a type no adapter reads, malformed text, ...).
    Value readValue(const Frame& frame);
    // readValue through the box file's handle, never through the mapping, so that reading many
    // values once does not bring the whole file into the program's memory.
    Value readValueUnmapped(const Frame& frame);
    // A reader of the values of the frames in the box file as it is now, with a handle of its own
    // and the file's mapping (see FrameValueReader), for another thread.
    std::unique_ptr<FrameValueReader> openValueReader();

    // Writes the frame index of the box file as it is now, with the keystore's live frames, unless
    // the index on disk already describes it. A failure is logged, never thrown: without an index
    // the next open reads the box file instead.
    void writeIndex(const Keystore& keystore);

    // Appends the frames with one write and sets their length and offset; a batch of more than
    // one frame is recorded in the batch file while it is written, so a kill leaves all of it or
    // none. When the write fails, the file is cut back to where the batch began and the error is
    // thrown; the frames keep offset -1. An encoding error is thrown before anything is written.
    void writeFrames(const std::vector<FramePtr>& frames);
    // Flushes the box file's bytes and its folder to the disk, so that what was appended survives
    // a power cut, also in a box file just made. Throws IoError when the system cannot.
    void flush();
    // Appends one frame whose bytes were encoded beforehand (EncodedWrite, which bounds their
    // count as writeFrame does), as writeFrames appends a frame of its own encoding.
    void writeEncodedFrame(const FramePtr& frame, std::span<const std::uint8_t> bytes);

    // Where a rewrite of the box file put a frame that was at `from`.
    struct MovedFrame {
        std::int64_t from = 0;
        std::int64_t to = 0;
    };
    // Rewrites the box file with exactly the frames at these places, in file order, and answers
    // where each went, by ascending old offset. The copy goes to the compaction file, is flushed
    // to disk and renamed over the box file. When the copy fails, the box file is untouched, the
    // error is thrown, and the backend compacts no more until the box is opened again.
    std::vector<MovedFrame> compact(std::vector<FrameSpan> frames);
    bool supportsCompaction() const { return true; }

    // Empties the box file; the next append lands at 0. A file of kReplacedWhenClearedFrom bytes
    // or more, or one whose bytes values read from it still hold mapped (File::mappedInMemory), is
    // replaced by an empty one (through the compaction file) rather than truncated.
    void clear();
    static constexpr std::uint64_t kReplacedWhenClearedFrom = std::uint64_t{1} << 20;
    // Deletes the lock file and releases the lock. Later calls do nothing.
    void close();
    // close, then delete the box file.
    void deleteFromDisk();

    const std::filesystem::path& path() const { return paths_.box; }
    std::int64_t writeOffset() const { return writeOffset_; }

private:
    // Appends the frames' bytes (`lengths` theirs, in order) as writeFrames says.
    void appendFrames(const std::vector<FramePtr>& frames, const std::vector<std::uint32_t>& lengths,
                      std::span<const std::uint8_t> bytes);
    bool loadFromIndex(Keystore& keystore);
    // Before the first change of the box file after its index was read or written: the index
    // would no longer describe it.
    void retireIndex();
    void writeLockFile();
    void findBorvFileAndCleanUp();
    void appendToSideFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
    void cutTo(std::uint64_t size);
    // Renames the compaction file over the box file (removing it when that fails) and opens the
    // box file afresh, the replaced one closed through FileSystem::closeReplaced.
    void replaceBoxFileByCompactionFile();
    // The mapped bytes of the box file from its start to at least `end`, mapped afresh when the
    // file has grown well past the mapping; empty when the file cannot be mapped or `end` lies in
    // what was appended since (read with a call of its own then).
    std::span<const std::uint8_t> mappedUpTo(std::uint64_t end);
    // Before the box file is cut or replaced, and when it closes.
    void dropMapping() { mapped_.reset(); }
    void endBatch();
    File& boxFile();

    std::shared_ptr<FileSystem> files_;
    Paths paths_;
    std::unique_ptr<File> lockFile_;
    std::unique_ptr<File> boxFile_;
    // The box file mapped for reading values (mappedUpTo): a value's first read costs no call.
    // Shared with the values that keep bytes of it.
    std::shared_ptr<const FileBytes> mapped_;
    PendingBatch pendingBatch_;
    std::int64_t writeOffset_ = 0;
    const TypeRegistryImpl* registry_ = nullptr;
    std::unique_ptr<BinaryWriterImpl> writer_;  // reused by every append
    bool compactionBlocked_ = false;
    bool indexCurrent_ = false;  // the index on disk describes the box file
};

}  // namespace borv
