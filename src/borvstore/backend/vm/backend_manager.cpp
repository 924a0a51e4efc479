/*
 * Derives the paths of a box's files from its name and home folder, then opens, probes or deletes
 * the box through them. All three operations take their paths from pathsOf, so they agree on where
 * a box lives.
 */
#include "borvstore/backend/vm/backend_manager.h"

#include "borvstore/borv_error.h"

#include <stdexcept>

namespace borv {
namespace {

std::filesystem::path folderOf(std::string home) {
    // Drops one trailing separator, so "/data/" becomes "/data". A lone "/" stays, as removing it
    // would leave an empty path.
    if (home.size() > 1 && (home.back() == '/' || home.back() == '\\')) home.pop_back();
    return home;
}

void requirePath(const std::string& path) {
    if (path.empty()) throw std::invalid_argument("Invalid argument (path): Must not be null");
}

}  // namespace

StorageBackendVm::Paths BackendManager::pathsOf(const std::string& name, const std::string& home) {
    // The name is used as given: lower-casing it is up to the caller, and "Users" would yield
    // Users.borv.
    const std::filesystem::path folder = folderOf(home);
    return {folder / (name + ".borv"),    folder / (name + ".borvc"),   folder / (name + ".lock"),
            folder / (name + ".skipped"), folder / (name + ".damaged"), folder / (name + ".batch"),
            folder / (name + ".index")};
}

std::unique_ptr<StorageBackendVm> BackendManager::open(const std::string& name,
                                                       const std::string& home) const {
    if (home.empty()) throw BorvError("You need to initialize Borv or provide a path to store the box.");
    files_->createDirectories(folderOf(home));
    return std::make_unique<StorageBackendVm>(files_, pathsOf(name, home));
}

bool BackendManager::boxExists(const std::string& name, const std::string& path) const {
    requirePath(path);
    const auto paths = pathsOf(name, path);
    return files_->exists(paths.box) || files_->exists(paths.compaction) || files_->exists(paths.lock);
}

void BackendManager::deleteBox(const std::string& name, const std::string& path) const {
    requirePath(path);
    const auto paths = pathsOf(name, path);
    // Holding the lock keeps this from pulling the files from under a process that has the box open.
    const auto lock = files_->openLocked(paths.lock);
    files_->remove(paths.box);
    files_->remove(paths.compaction);
    files_->remove(paths.batch);
    files_->remove(paths.index);
    // The lock file goes last, and the lock object lives until the function returns, so the other
    // files are removed under it.
    files_->remove(paths.lock);
}

}  // namespace borv
