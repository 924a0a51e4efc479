#pragma once

#include <QString>

#include <cstdint>

namespace sk {

// Tells whether anything in one folder changed since it was armed: a file in it written,
// truncated, its times or rights set, added, removed or renamed, or the folder itself removed,
// moved or replaced. It asks the kernel to note each change as it happens (inotify), so the
// answer takes no look at the files; where that is not to be had, nothing counts as unchanged.
// Changes written through a shared memory map, or made by another computer on a network file
// system, are not noted. Main thread only.
class StoredPackagesWatch final {
public:
    explicit StoredPackagesWatch(QString folder);
    ~StoredPackagesWatch();
    StoredPackagesWatch(const StoredPackagesWatch&) = delete;
    StoredPackagesWatch& operator=(const StoredPackagesWatch&) = delete;

    // Watches from now on, making the folder when it is missing; what changed before counts no
    // more. False when the folder cannot be watched.
    bool arm();
    // True while armed and nothing changed since; the first change disarms it.
    bool unchanged();

private:
    QString folder_;
    int notes_ = -1;  // the kernel's queue of changes
    int watch_ = -1;  // the folder's watch in it
    bool armed_ = false;
    std::uint64_t device_ = 0;
    std::uint64_t inode_ = 0;

    // Reads every change queued; whether one concerned the folder.
    bool drainChanges();
};

}  // namespace sk
