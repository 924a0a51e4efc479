#include "application/catalog/stored_packages_watch.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__linux__)
#include <sys/inotify.h>
#endif

namespace sk {
namespace {

bool folderIdentity(const QString& folder, std::uint64_t& device, std::uint64_t& inode) {
    struct stat status {};
    if (::stat(QFile::encodeName(folder).constData(), &status) != 0 || !S_ISDIR(status.st_mode)) return false;
    device = std::uint64_t(status.st_dev);
    inode = std::uint64_t(status.st_ino);
    return true;
}

}  // namespace

StoredPackagesWatch::StoredPackagesWatch(QString folder) : folder_(std::move(folder)) {}

StoredPackagesWatch::~StoredPackagesWatch() {
    if (notes_ >= 0) ::close(notes_);
}

#if defined(__linux__)

bool StoredPackagesWatch::drainChanges() {
    alignas(inotify_event) char buffer[8192];
    bool changed = false;
    for (;;) {
        const ssize_t got = ::read(notes_, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return changed;  // EAGAIN: nothing more queued
        for (ssize_t at = 0; at + ssize_t(sizeof(inotify_event)) <= got;) {
            const auto* note = reinterpret_cast<const inotify_event*>(buffer + at);
            // A full queue lost changes: any of them may have been the folder's.
            if (note->wd == watch_ || (note->mask & IN_Q_OVERFLOW)) changed = true;
            at += ssize_t(sizeof(inotify_event)) + ssize_t(note->len);
        }
    }
}

bool StoredPackagesWatch::arm() {
    armed_ = false;
    if (notes_ < 0) notes_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (notes_ < 0 || !QDir().mkpath(folder_)) return false;
    // What was queued came before this moment.
    drainChanges();
    const int watch = ::inotify_add_watch(notes_, QFile::encodeName(folder_).constData(),
                                          IN_MODIFY | IN_ATTRIB | IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                              IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR);
    if (watch < 0) return false;
    // A folder put in the old one's place has a watch of its own; the old one's notes count no more.
    if (watch_ >= 0 && watch_ != watch) ::inotify_rm_watch(notes_, watch_);
    watch_ = watch;
    armed_ = folderIdentity(folder_, device_, inode_);
    return armed_;
}

bool StoredPackagesWatch::unchanged() {
    if (!armed_) return false;
    // The watch follows the folder it was put on: the path must still name that folder.
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    if (drainChanges() || !folderIdentity(folder_, device, inode) || device != device_ || inode != inode_) armed_ = false;
    return armed_;
}

#else

bool StoredPackagesWatch::drainChanges() { return true; }
bool StoredPackagesWatch::arm() { return false; }
bool StoredPackagesWatch::unchanged() { return false; }

#endif

}  // namespace sk
