#pragma once

#include "borvstore/backend/vm/storage_backend_vm.h"
#include "borvstore/io/file_system.h"

#include <filesystem>
#include <memory>
#include <string>

namespace borv {

// Names the files of a box and opens, probes and deletes them. A box named N (lower-cased) lives
// in the home folder H as H/N.borv, beside H/N.borvc while a compaction runs, H/N.lock while it is
// open, H/N.batch while a batch is written, and H/N.skipped and H/N.damaged once frames of it
// could not be read (docs/box-format.md). These names never change: files written by earlier
// versions are found by them. The program never deletes the .skipped and .damaged files.
class BackendManager {
public:
    explicit BackendManager(std::shared_ptr<FileSystem> files = posixFileSystem())
        : files_(std::move(files)) {}

    // Creates the home folder when needed and opens the box's storage, holding its lock.
    // Throws BorvError "You need to initialize Borv or provide a path to store the box." without
    // a home path, IoError when the folder or a file cannot be made or the lock is held elsewhere.
    std::unique_ptr<StorageBackendVm> open(const std::string& name, const std::string& home) const;
    // True when the box file, the compaction file or the lock file exists.
    // Throws std::invalid_argument naming "path" for an empty path.
    bool boxExists(const std::string& name, const std::string& path) const;
    // Deletes the box file, the compaction file, the batch file and the lock file, where present,
    // in that order.
    // Throws IoError, deleting nothing, when another holder has the box's lock.
    void deleteBox(const std::string& name, const std::string& path) const;

    static StorageBackendVm::Paths pathsOf(const std::string& name, const std::string& home);

private:
    std::shared_ptr<FileSystem> files_;
};

}  // namespace borv
