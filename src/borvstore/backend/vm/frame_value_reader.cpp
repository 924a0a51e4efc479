/*
 * Fetches a frame's bytes, checks that they are still the intact frame of the expected key, and
 * decodes its value. The member read and lookIntoObject get their bytes from withBytes, which
 * picks the mapping or the file handle, while the static read fills a buffer of its own. Both
 * reads end in decode. Threads share one scratch buffer under a mutex and a fixed set of mapping
 * holders, which the constructor fills.
 */
#include "borvstore/backend/vm/frame_value_reader.h"

#include "borvstore/binary/binary_reader_impl.h"
#include "borvstore/binary/type_ids.h"
#include "borvstore/borv_error.h"
#include "borvstore/registry/type_registry.h"
#include "borvstore/util/logger.h"

#include <atomic>
#include <exception>
#include <string>
#include <vector>

namespace borv {

FrameValueReader::FrameValueReader(std::unique_ptr<File> file, std::filesystem::path path,
                                   const TypeRegistryImpl& registry, std::shared_ptr<const FileBytes> mapped)
    : file_(std::move(file)), mapped_(std::move(mapped)), path_(std::move(path)), registry_(registry) {
    // Without a mapping the holders stay empty. They are not handed out then, because mapped()
    // answers false.
    if (!mapped_) return;
    for (MappingHolder& holder : mappingHolders_) {
        // Pointing at the mapping as its own holder does, on a control block of its own.
        const auto block = std::make_shared<const HeldMapping>(HeldMapping{mapped_});
        // The aliasing constructor takes its pointer from the mapping but its ownership from the
        // block. A value with a copy therefore keeps the mapping alive even after this reader is
        // gone.
        holder.keeps = std::shared_ptr<const void>(block, mapped_.get());
    }
}

const std::shared_ptr<const void>& FrameValueReader::mappingHolderOfThisThread() const {
    static std::atomic<std::size_t> threadsSeen{0};
    // Threads are numbered on their first call, across all readers, so threads 0 and 16 share
    // holder 0. Relaxed order is enough because only the distinct numbers matter.
    thread_local const std::size_t thread = threadsSeen.fetch_add(1, std::memory_order_relaxed);
    return mappingHolders_[thread % kMappingHolders].keeps;
}

void FrameValueReader::reserveAppend(std::uint64_t length) {
    try {
        file_->reserve(file_->size(), length);
    } catch (const std::exception&) {
        // A file whose size cannot be read is left to allocate as it is written.
    }
}

bool FrameValueReader::mapped(std::int64_t offset, std::uint32_t length) const {
    // The sign is tested before the cast, and the sum is made in 64 bits so it cannot wrap. With
    // 1000 bytes mapped, a frame of 20 at offset 990 ends at 1010 and is read through the handle.
    return mapped_ && offset >= 0 && static_cast<std::uint64_t>(offset) + length <= mapped_->bytes().size();
}

// The bytes are valid only during the call of `use` unless they come from the mapping. `use` may
// run with the scratch mutex held, so it must not read through this reader again.
template <class Use>
auto FrameValueReader::withBytes(std::int64_t offset, std::uint32_t length, Use&& use) {
    if (mapped(offset, length)) return use(mapped_->bytes().subspan(static_cast<std::size_t>(offset), length));
    const auto readInto = [&](std::vector<std::uint8_t>& buffer) {
        // The buffer only grows, so it is cut to the length asked for. A read that meets the end
        // of the file passes on fewer bytes, which the callers reject.
        if (buffer.size() < length) buffer.resize(length);
        const std::span<std::uint8_t> into = std::span<std::uint8_t>(buffer).first(length);
        return use(std::span<const std::uint8_t>(into.first(file_->readAt(static_cast<std::uint64_t>(offset), into))));
    };
    // Trying the lock instead of waiting costs a second thread an allocation, but spares it the
    // other's whole read and decode.
    if (const std::unique_lock<std::mutex> scratch(scratchInUse_, std::try_to_lock); scratch.owns_lock())
        return readInto(scratch_);
    std::vector<std::uint8_t> own;
    return readInto(own);
}

Value FrameValueReader::read(const Key& key, std::int64_t offset, std::uint32_t length) {
    return withBytes(offset, length, [&](std::span<const std::uint8_t> bytes) {
        // Bytes in a buffer get no holder, since the next read may overwrite them and a value must
        // not keep parts of them.
        if (!mapped(offset, length)) return decode(bytes, path_, registry_, key, offset, length);
        return decode(bytes, path_, registry_, key, offset, length, {}, mappingHolderOfThisThread());
    });
}

namespace {

BorvError changedFrame(const Key& key, std::int64_t offset, const std::filesystem::path& path) {
    return BorvError("The frame of key " + key.toString() + " at offset " + std::to_string(offset) + " of " +
                     path.string() + " is no longer in the box file as it was read.");
}

}  // namespace

bool FrameValueReader::lookIntoObject(const Key& key, std::int64_t offset, std::uint32_t length,
                                      std::type_index type, const std::function<void(BinaryReader&)>& look) {
    return withBytes(offset, length, [&](std::span<const std::uint8_t> bytes) {
        if (bytes.size() < length || BinaryReaderImpl::intactFrameLength(bytes) != length)
            throw changedFrame(key, offset, path_);
        BinaryReaderImpl reader(bytes, registry_);
        // The first four bytes are skipped and the last four stay out of reach, so a frame of 30
        // bytes leaves 22 for key and value.
        reader.skip(4);
        reader.limitAvailableBytes(length - 8);
        // Reading the key also moves the reader on to the type id. Nothing after the key means a
        // frame without a value, which cannot be the write frame expected here.
        if (reader.readKey() != key || reader.availableBytes() == 0) throw changedFrame(key, offset, path_);
        int typeId = reader.readByte();
        if (typeId == type_id::kExtendedTypeId) typeId = reader.readWord();
        const ResolvedAdapter* resolved = registry_.findAdapterForTypeId(typeId);
        // An id without an adapter answers false here, where a full read would throw.
        if (!resolved || resolved->type != type) return false;
        look(reader);
        return true;
    });
}

Value FrameValueReader::read(File& file, const std::filesystem::path& path, const TypeRegistryImpl& registry,
                             const Key& key, std::int64_t offset, std::uint32_t length,
                             std::span<const std::int16_t> subMilliseconds) {
    std::vector<std::uint8_t> bytes(length);
    const std::size_t read = file.readAt(static_cast<std::uint64_t>(offset), bytes);
    // No holder is passed, because the buffer is gone once this returns.
    return decode(std::span<const std::uint8_t>(bytes).first(read), path, registry, key, offset, length,
                  subMilliseconds);
}

Value FrameValueReader::decode(std::span<const std::uint8_t> bytes, const std::filesystem::path& path,
                               const TypeRegistryImpl& registry, const Key& key, std::int64_t offset,
                               std::uint32_t length, std::span<const std::int16_t> subMilliseconds,
                               const std::shared_ptr<const void>& holder) {
    const auto changed = [&] { return changedFrame(key, offset, path); };
    if (bytes.size() < length || BinaryReaderImpl::intactFrameLength(bytes.first(length)) != length) throw changed();
    BinaryReaderImpl reader(bytes.first(length), registry);
    reader.holdBytesWith(holder);
    // This has to come before decodeFrame, as adapters ask for the parts while the value is being
    // decoded.
    reader.restoreSubMilliseconds(subMilliseconds);
    Frame decoded = reader.decodeFrame(length, offset);
    // An intact frame may still be another key's or a deletion. Ruling out deletions here is also
    // what lets the value be dereferenced below.
    if (decoded.deleted || decoded.key != key) throw changed();
    if (!subMilliseconds.empty() && reader.subMillisecondsAsked() != subMilliseconds.size()) {
        // The parts kept do not match the date-times read: the frame is read as the file has it.
        Logger::w("The sub-millisecond parts kept for key " + key.toString() + " of " + path.string() +
                  " do not match its value; it is read with whole milliseconds.");
        // The empty parts switch off the check above, so this recursion goes one level deep at
        // most.
        return decode(bytes, path, registry, key, offset, length, {}, holder);
    }
    return std::move(*decoded.value);
}

}  // namespace borv
