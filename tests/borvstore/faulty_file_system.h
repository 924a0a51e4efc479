#pragma once

#include "borvstore/io/file_system.h"
#include "borvstore/io/io_error.h"

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>

namespace borv::test {

// The real file system, except for the faults a test arms: a write that stops half-way (as on a
// full disk), reads, an open or a rename that are refused. Paths are matched by their file name
// ending.
class FaultyFileSystem : public FileSystem {
public:
    // The next write to a file whose name ends so writes half of its bytes, then fails.
    std::string failNextWriteTo;
    // Every write to a file whose name ends so fails at once, writing nothing, until it is cleared.
    std::string failEveryWriteTo;
    // With failEveryWriteTo: so many writes to that file still go through before the failures start.
    int writesBeforeFailing = 0;
    std::string failOpenOf;
    std::string failRenameTo;
    // Truncation of such a file fails as well.
    std::string failTruncateOf;
    // Every read of such a file fails (a box reads its file when it opens, and a value later
    // when it is first read), as on a disk that went bad.
    std::string failReadsOf;
    // Every flush of such a file to the disk fails.
    std::string failSyncOf;

    std::unique_ptr<File> open(const std::filesystem::path& path, bool truncate) override {
        if (matches(path, failOpenOf)) throw IoError(EACCES, "Cannot open", path);
        return std::make_unique<FaultyFile>(*this, path, real_->open(path, truncate));
    }
    std::unique_ptr<File> openLocked(const std::filesystem::path& path) override {
        return real_->openLocked(path);
    }
    bool exists(const std::filesystem::path& path) override { return real_->exists(path); }
    void remove(const std::filesystem::path& path) override { real_->remove(path); }
    void rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        if (matches(to, failRenameTo)) throw IoError(EXDEV, "Cannot rename " + from.string() + " to", to);
        real_->rename(from, to);
    }
    void createDirectories(const std::filesystem::path& path) override { real_->createDirectories(path); }
    void syncDirectory(const std::filesystem::path& path) override { real_->syncDirectory(path); }
    void closeReplaced(std::unique_ptr<File> file) override { real_->closeReplaced(std::move(file)); }

private:
    static bool matches(const std::filesystem::path& path, const std::string& ending) {
        return !ending.empty() && path.string().ends_with(ending);
    }

    class FaultyFile : public File {
    public:
        FaultyFile(FaultyFileSystem& owner, std::filesystem::path path, std::unique_ptr<File> real)
            : owner_(owner), path_(std::move(path)), real_(std::move(real)) {}
        std::uint64_t size() override { return real_->size(); }
        std::size_t readAt(std::uint64_t offset, std::span<std::uint8_t> into) override {
            if (matches(path_, owner_.failReadsOf)) throw IoError(EIO, "Cannot read", path_);
            return real_->readAt(offset, into);
        }
        void writeAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) override {
            if (matches(path_, owner_.failEveryWriteTo)) {
                if (owner_.writesBeforeFailing <= 0) throw IoError(ENOSPC, "Cannot write", path_);
                --owner_.writesBeforeFailing;
            }
            if (matches(path_, owner_.failNextWriteTo)) {
                owner_.failNextWriteTo.clear();
                real_->writeAt(offset, bytes.first(bytes.size() / 2));
                throw IoError(ENOSPC, "Cannot write", path_);
            }
            real_->writeAt(offset, bytes);
        }
        void truncate(std::uint64_t size) override {
            if (matches(path_, owner_.failTruncateOf)) throw IoError(EIO, "Cannot truncate", path_);
            real_->truncate(size);
        }
        std::optional<FileStamp> stamp() override { return real_->stamp(); }
        void sync() override {
            if (matches(path_, owner_.failSyncOf)) throw IoError(EIO, "Cannot flush", path_);
            real_->sync();
        }

    private:
        FaultyFileSystem& owner_;
        std::filesystem::path path_;
        std::unique_ptr<File> real_;
    };

    std::shared_ptr<FileSystem> real_ = posixFileSystem();
};

}  // namespace borv::test
