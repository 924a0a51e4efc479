#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>

namespace borv {

// The bytes of a whole file, read at once for one pass over them. They stay valid while this
// lives and the file is neither written nor truncated.
class FileBytes {
public:
    virtual ~FileBytes() = default;
    virtual std::span<const std::uint8_t> bytes() const = 0;
};

// What tells the states of a file apart without reading it: its device and inode, its size and
// the time of its last change. A box file is only ever appended to, cut or replaced, so a stamp
// that is still the same says the bytes are still the same.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

// One open file. Every call either does all it says or throws IoError; a failed writeAt may have
// written part of the bytes (the caller truncates them away). Not thread-safe.
class File {
public:
    virtual ~File() = default;
    virtual std::uint64_t size() = 0;
    // Reads up to into.size() bytes at the offset; fewer only at the end of the file.
    virtual std::size_t readAt(std::uint64_t offset, std::span<std::uint8_t> into) = 0;
    // The whole file. By default one read into storage that is not zero-filled first; the real
    // file system maps a file of 16 KiB or more into memory instead.
    virtual std::unique_ptr<FileBytes> readAll();
    // The whole file as it is now, mapped read-only into memory and paged in as it is read, for
    // many small reads without a call each; none where the file cannot be mapped (read it with
    // readAt instead). The bytes stay valid while this lives and the file is not cut shorter;
    // what is appended later is not in it.
    virtual std::unique_ptr<FileBytes> map() { return nullptr; }
    // Whether bytes of this very file (whatever handle or name they came through) are mapped
    // somewhere in the program, by map or readAll, and may still be read: the file must not be
    // cut shorter then, for reading a mapped byte past the end kills the program.
    virtual bool mappedInMemory() { return false; }
    virtual void writeAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) = 0;
    virtual void truncate(std::uint64_t size) = 0;
    // Sets aside disk space for `length` bytes from `offset` without changing the file's size or
    // any of its bytes, so that writing them later, through any handle of the file, allocates no
    // blocks of its own. Best effort: where the file system cannot, nothing happens; never throws.
    virtual void reserve(std::uint64_t /*offset*/, std::uint64_t /*length*/) {}
    // The file's stamp now, or none where the file system cannot tell.
    virtual std::optional<FileStamp> stamp() { return std::nullopt; }
    // Flushes the file's bytes to the disk.
    virtual void sync() = 0;

protected:
    // The first `size` bytes of the file (fewer at its end), read as the default readAll reads them.
    std::unique_ptr<FileBytes> readWhole(std::size_t size);
};

// All the store's file access goes through this interface, so that tests can make any step fail.
// Paths are absolute or relative to the working directory. Not thread-safe.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    // Opens the file for reading and writing, creating it when absent; truncate empties it.
    virtual std::unique_ptr<File> open(const std::filesystem::path& path, bool truncate) = 0;
    // Opens (creating, never emptying) the file and takes an exclusive lock on it without waiting.
    // The lock lasts as long as the returned file. Throws IoError (EWOULDBLOCK) when another
    // holder has it; nothing is changed then.
    virtual std::unique_ptr<File> openLocked(const std::filesystem::path& path) = 0;
    virtual bool exists(const std::filesystem::path& path) = 0;
    // Removes the file; an absent file is no error.
    virtual void remove(const std::filesystem::path& path) = 0;
    // Renames the file, replacing the target when it exists.
    virtual void rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    virtual void createDirectories(const std::filesystem::path& path) = 0;
    // Makes renames and removals in the directory durable.
    virtual void syncDirectory(const std::filesystem::path& path) = 0;
    // Closes a file that no name points at any more (a rename replaced it) without waiting for
    // that: its blocks are freed as its last handle closes, which on a disk that discards freed
    // blocks waits for the disk. By default it is closed at once.
    virtual void closeReplaced(std::unique_ptr<File> file) { file.reset(); }
};

// The real file system (POSIX calls; whole-file locks with flock).
std::shared_ptr<FileSystem> posixFileSystem();

}  // namespace borv
