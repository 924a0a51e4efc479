#pragma once

#include "borvstore/binary/frame.h"
#include "borvstore/io/file_system.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace borv {

class Keystore;
class TypeRegistryImpl;

// The files of one open box: it holds the box's lock for as long as it lives, loads the box file
// into the keystore, appends batches of frames, rewrites the file without obsolete frames, and
// empties, closes or deletes it. Created only by BackendManager::open. Main thread only; every
// call finishes its file work before it returns.
class StorageBackendVm {
public:
    struct Paths {
        std::filesystem::path box, compaction, lock, skipped;
    };

    // Takes the lock first and changes nothing when it is refused (IoError). With the lock held
    // it writes the lock file, settles a leftover compaction file and opens the box file.
    StorageBackendVm(std::shared_ptr<FileSystem> files, Paths paths);
    ~StorageBackendVm();
    StorageBackendVm(const StorageBackendVm&) = delete;
    StorageBackendVm& operator=(const StorageBackendVm&) = delete;

    // Loads every frame into the keystore (without events). A damaged or cut-short tail is logged
    // ("Recovering corrupted box.") and truncated away. An intact frame that cannot be decoded is
    // skipped: its bytes are appended to the side file, it is logged, and the count of such frames
    // is returned, so that the box can compact them out of the file. Throws on file errors and
    // when called twice.
    std::size_t initialize(const TypeRegistryImpl& registry, Keystore& keystore);

    // Appends the frames with one write and sets their length and offset. When the write fails,
    // the file is cut back to where the batch began and the error is thrown; the frames keep
    // offset -1. An encoding error is thrown before anything is written.
    void writeFrames(const std::vector<FramePtr>& frames);

    // Rewrites the box file with exactly these frames (those with offset -1 are not in the file
    // and are skipped), in file order, and gives them their new offsets. The copy goes to the
    // compaction file, is flushed to disk and renamed over the box file. When the copy fails, the
    // box file is untouched and the backend compacts no more until the box is opened again.
    void compact(const std::vector<FramePtr>& frames);
    bool supportsCompaction() const { return true; }

    // Truncates the box file to 0 bytes; the next append lands at 0.
    void clear();
    // Deletes the lock file and releases the lock. Later calls do nothing.
    void close();
    // close, then delete the box file.
    void deleteFromDisk();

    const std::filesystem::path& path() const { return paths_.box; }
    std::int64_t writeOffset() const { return writeOffset_; }

private:
    void writeLockFile();
    void findBorvFileAndCleanUp();
    void keepSkippedFrames(const std::vector<std::uint8_t>& bytes);
    File& boxFile();

    std::shared_ptr<FileSystem> files_;
    Paths paths_;
    std::unique_ptr<File> lockFile_;
    std::unique_ptr<File> boxFile_;
    std::int64_t writeOffset_ = 0;
    const TypeRegistryImpl* registry_ = nullptr;
    bool compactionBlocked_ = false;
};

}  // namespace borv
