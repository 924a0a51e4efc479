#include "borvstore/io/file_system.h"
#include "borvstore/io/io_error.h"

#include <cerrno>
#include <map>
#include <mutex>
#include <utility>
#include <thread>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace borv {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void fail(const std::string& operation, const fs::path& path) {
    throw IoError(errno, operation, path);
}

// A file by device and inode, whichever name or handle it is reached through.
using FileIdentity = std::pair<dev_t, ino_t>;

FileIdentity identityOf(int fd, const fs::path& path) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) fail("Cannot look at", path);
    return {info.st_dev, info.st_ino};
}

// How many mappings of each file are alive in the program (File::mappedInMemory). Mappings may be
// let go on any thread: a value read from one keeps it.
class MappedFiles {
public:
    static MappedFiles& ofTheProgram() {
        // Never destroyed: values kept by objects destroyed as the program ends may hold mappings.
        static MappedFiles* const files = new MappedFiles;
        return *files;
    }
    void add(const FileIdentity& file) {
        const std::lock_guard lock(mutex_);
        ++counts_[file];
    }
    void remove(const FileIdentity& file) {
        const std::lock_guard lock(mutex_);
        if (--counts_[file] == 0) counts_.erase(file);
    }
    bool holds(const FileIdentity& file) {
        const std::lock_guard lock(mutex_);
        return counts_.contains(file);
    }

private:
    std::mutex mutex_;
    std::map<FileIdentity, int> counts_;
};

// A file mapped into memory, read only and private. The pages come straight from the file cache:
// nothing is copied or zero-filled (readAll maps them at once rather than one fault at a time).
class MappedBytes final : public FileBytes {
public:
    MappedBytes(void* start, std::size_t size, FileIdentity file) : start_(start), size_(size), file_(file) {
        MappedFiles::ofTheProgram().add(file_);
    }
    ~MappedBytes() override {
        ::munmap(start_, size_);
        MappedFiles::ofTheProgram().remove(file_);
    }
    MappedBytes(const MappedBytes&) = delete;
    MappedBytes& operator=(const MappedBytes&) = delete;
    std::span<const std::uint8_t> bytes() const override {
        return {static_cast<const std::uint8_t*>(start_), size_};
    }

private:
    void* start_;
    std::size_t size_;
    FileIdentity file_;
};

class PosixFile final : public File {
public:
    static constexpr std::size_t kReadWholeBelow = 16 * 1024;

    PosixFile(int fd, fs::path path) : fd_(fd), path_(std::move(path)) {}
    ~PosixFile() override { ::close(fd_); }
    PosixFile(const PosixFile&) = delete;
    PosixFile& operator=(const PosixFile&) = delete;

    std::uint64_t size() override {
        struct stat info {};
        if (::fstat(fd_, &info) != 0) fail("Cannot read the size of", path_);
        return static_cast<std::uint64_t>(info.st_size);
    }

    std::size_t readAt(std::uint64_t offset, std::span<std::uint8_t> into) override {
        std::size_t done = 0;
        while (done < into.size()) {
            const ssize_t n =
                ::pread(fd_, into.data() + done, into.size() - done, static_cast<off_t>(offset + done));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) fail("Cannot read", path_);
            if (n == 0) break;
            done += static_cast<std::size_t>(n);
        }
        return done;
    }

    std::unique_ptr<FileBytes> readAll() override {
        const auto length = static_cast<std::size_t>(size());
        // A small file (a lock file, the frame index of a box of a few keys) costs less read than
        // mapped and unmapped: a start reads two of them for every box.
        if (length < kReadWholeBelow) return readWhole(length);
        const FileIdentity file = identityOf(fd_, path_);
        void* start = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd_, 0);
        if (start == MAP_FAILED) return readWhole(length);  // a file system that cannot map is read instead
        return std::make_unique<MappedBytes>(start, length, file);
    }

    std::unique_ptr<FileBytes> map() override {
        const auto length = static_cast<std::size_t>(size());
        if (length == 0) return nullptr;
        const FileIdentity file = identityOf(fd_, path_);
        void* start = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE, fd_, 0);
        if (start == MAP_FAILED) return nullptr;
        return std::make_unique<MappedBytes>(start, length, file);
    }

    bool mappedInMemory() override { return MappedFiles::ofTheProgram().holds(identityOf(fd_, path_)); }

    void writeAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) override {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n =
                ::pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) fail("Cannot write", path_);
            done += static_cast<std::size_t>(n);
        }
    }

    void truncate(std::uint64_t size) override {
        if (::ftruncate(fd_, static_cast<off_t>(size)) != 0) fail("Cannot truncate", path_);
    }

    void reserve(std::uint64_t offset, std::uint64_t length) override {
#if defined(__linux__)
        // A file system that cannot reserve (EOPNOTSUPP) allocates as it writes, as without this.
        const int failed = ::fallocate(fd_, FALLOC_FL_KEEP_SIZE, static_cast<off_t>(offset), static_cast<off_t>(length));
        static_cast<void>(failed);
#else
        File::reserve(offset, length);
#endif
    }

    std::optional<FileStamp> stamp() override {
        struct stat status {};
        if (::fstat(fd_, &status) != 0) fail("Cannot look at", path_);
        return FileStamp{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
                         static_cast<std::uint64_t>(status.st_size),
                         static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec};
    }

    void sync() override {
        if (::fdatasync(fd_) != 0) fail("Cannot flush", path_);
    }

    int fd() const { return fd_; }

private:
    int fd_;
    fs::path path_;
};

int openFd(const fs::path& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
    if (fd < 0) fail("Cannot open", path);
    return fd;
}

class PosixFileSystem final : public FileSystem {
public:
    std::unique_ptr<File> open(const fs::path& path, bool truncate) override {
        return std::make_unique<PosixFile>(openFd(path, O_RDWR | O_CREAT | (truncate ? O_TRUNC : 0)), path);
    }

    std::unique_ptr<File> openLocked(const fs::path& path) override {
        // A holder that closes deletes the lock file; a lock taken on the file it just deleted
        // guards nothing, so the lock only counts when the path still names the locked file.
        for (;;) {
            auto file = std::make_unique<PosixFile>(openFd(path, O_RDWR | O_CREAT), path);
            if (::flock(file->fd(), LOCK_EX | LOCK_NB) != 0) fail("Cannot lock", path);
            struct stat locked {
            }, named{};
            if (::fstat(file->fd(), &locked) != 0) fail("Cannot lock", path);
            if (::stat(path.c_str(), &named) == 0 && named.st_ino == locked.st_ino &&
                named.st_dev == locked.st_dev)
                return file;
        }
    }

    bool exists(const fs::path& path) override {
        struct stat info {};
        if (::stat(path.c_str(), &info) == 0) return true;
        if (errno != ENOENT) fail("Cannot look up", path);
        return false;
    }

    void remove(const fs::path& path) override {
        if (::unlink(path.c_str()) != 0 && errno != ENOENT) fail("Cannot delete", path);
    }

    void rename(const fs::path& from, const fs::path& to) override {
        if (::rename(from.c_str(), to.c_str()) != 0) fail("Cannot rename " + from.string() + " to", to);
    }

    void createDirectories(const fs::path& path) override {
        std::error_code error;
        fs::create_directories(path, error);
        if (error) throw IoError(error.value(), "Cannot create the folder", path);
    }

    void syncDirectory(const fs::path& path) override {
        const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) fail("Cannot open the folder", path);
        const int result = ::fsync(fd);
        const int error = errno;
        ::close(fd);
        if (result != 0) throw IoError(error, "Cannot flush the folder", path);
    }

    void closeReplaced(std::unique_ptr<File> file) override {
        // A small file costs less to close here than a thread costs to start.
        constexpr std::uint64_t kClosedApartFrom = std::uint64_t{1} << 20;
        try {
            if (file->size() < kClosedApartFrom) return;
            std::thread([closing = std::move(file)]() mutable { closing.reset(); }).detach();
        } catch (...) {
            // Closed at once, below, when its size cannot be read or no thread can be started.
        }
    }
};

}  // namespace

std::shared_ptr<FileSystem> posixFileSystem() {
    static const auto instance = std::make_shared<PosixFileSystem>();
    return instance;
}

}  // namespace borv
