#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

namespace borv {

// The bytes of a whole file, read at once for one pass over them. They stay valid while this
// lives and the file is neither written nor truncated.
class FileBytes {
public:
    virtual ~FileBytes() = default;
    virtual std::span<const std::uint8_t> bytes() const = 0;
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
    // file system maps the file into memory instead.
    virtual std::unique_ptr<FileBytes> readAll();
    virtual void writeAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) = 0;
    virtual void truncate(std::uint64_t size) = 0;
    // Flushes the file's bytes to the disk.
    virtual void sync() = 0;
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
};

// The real file system (POSIX calls; whole-file locks with flock).
std::shared_ptr<FileSystem> posixFileSystem();

}  // namespace borv
