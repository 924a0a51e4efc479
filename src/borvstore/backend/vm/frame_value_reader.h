#pragma once

#include "borvstore/binary/binary_reader.h"
#include "borvstore/binary/key.h"
#include "borvstore/binary/value.h"
#include "borvstore/io/file_system.h"

#include <array>
#include <cstdint>
#include <functional>
#include <filesystem>
#include <memory>
#include <mutex>
#include <span>
#include <typeindex>
#include <vector>

namespace borv {

class TypeRegistryImpl;

// Reads the value of a write frame back from a box file: the bytes at the frame's offset must
// still be the intact frame of that key, and are then decoded. With a file handle of its own it
// serves threads other than the box's, several at once (the bytes a frame was read from never
// change while the frame is live: appends go after them, and a compaction writes a new file); the
// registry must outlive it and take no registrations meanwhile. Given a mapping of the file, it
// reads the frames the mapping holds from there, without a call each, and the values read may keep
// parts of those bytes (BinaryReader::bytesHolder); the others through the handle.
class FrameValueReader {
public:
    FrameValueReader(std::unique_ptr<File> file, std::filesystem::path path, const TypeRegistryImpl& registry,
                     std::shared_ptr<const FileBytes> mapped = nullptr);

    // Throws BorvError when the bytes there are no longer the intact frame of that key (the file
    // changed under the box), IoError when they cannot be read, and the decoding error for a value
    // that cannot be decoded (a type no adapter reads, malformed text, ...).
    Value read(const Key& key, std::int64_t offset, std::uint32_t length);
    // Reads the frame as `read` does, but decodes only what `look` reads of its value: `look` gets
    // a reader at the object's own bytes, after its type id, when the value is an object of the
    // registered type `type`, and is not called for any other value (answering false). Throws as
    // `read` does for a frame that is no longer intact, and what `look` throws.
    bool lookIntoObject(const Key& key, std::int64_t offset, std::uint32_t length, std::type_index type,
                        const std::function<void(BinaryReader&)>& look);
    // Sets aside disk space for `length` bytes after the end of the box file as its handle finds
    // it now (File::reserve): for a frame of that length that the box's thread is about to
    // append, whose write then allocates no blocks. Best effort; never throws.
    void reserveAppend(std::uint64_t length);
    // The same through a file handle someone else holds, with the sub-millisecond parts the box
    // kept beside the frame (Frame::subMilliseconds).
    static Value read(File& file, const std::filesystem::path& path, const TypeRegistryImpl& registry,
                      const Key& key, std::int64_t offset, std::uint32_t length,
                      std::span<const std::int16_t> subMilliseconds = {});
    // The same from the frame's bytes where they are already in memory (a mapping of the file):
    // `bytes` are the `length` bytes at the offset, or fewer where the file ends sooner. A value
    // may keep parts of the bytes, with `holder`, when `holder` keeps them in memory
    // (BinaryReader::bytesHolder).
    static Value decode(std::span<const std::uint8_t> bytes, const std::filesystem::path& path,
                        const TypeRegistryImpl& registry, const Key& key, std::int64_t offset, std::uint32_t length,
                        std::span<const std::int16_t> subMilliseconds = {},
                        const std::shared_ptr<const void>& holder = nullptr);

private:
    // Calls `use` with the bytes at the offset, up to `length`: in the mapping where it holds
    // them, else read into a buffer kept for the next read (or into one of the call's own while
    // another thread reads into that one).
    template <class Use>
    auto withBytes(std::int64_t offset, std::uint32_t length, Use&& use);
    bool mapped(std::int64_t offset, std::uint32_t length) const;
    // What the values read from the mapping on this thread keep it with.
    const std::shared_ptr<const void>& mappingHolderOfThisThread() const;

    // Values read on several threads at once, each keeping the mapping, would all count their
    // references on the mapping's one control block, and every thread's count would wait for that
    // cache line. Each holder here keeps the mapping for the values of a few threads, counting
    // them on a block and a cache line of its own.
    struct alignas(64) MappingHolder {
        std::shared_ptr<const void> keeps;
    };
    // What a holder's control block keeps: aligned so that the block's counts have their line.
    struct alignas(64) HeldMapping {
        std::shared_ptr<const FileBytes> mapping;
    };
    static constexpr std::size_t kMappingHolders = 16;

    std::unique_ptr<File> file_;
    std::shared_ptr<const FileBytes> mapped_;
    std::array<MappingHolder, kMappingHolders> mappingHolders_;
    std::filesystem::path path_;
    const TypeRegistryImpl& registry_;
    std::mutex scratchInUse_;
    std::vector<std::uint8_t> scratch_;
};

}  // namespace borv
