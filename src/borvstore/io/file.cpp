/*
 * Provides the default whole-file read, which sizes unfilled storage from the file's size and
 * fills it with one readAt.
 */
#include "borvstore/io/file_system.h"

namespace borv {
namespace {

class ReadBytes final : public FileBytes {
public:
    explicit ReadBytes(std::size_t size) : storage_(new std::uint8_t[size]), size_(size) {}
    std::span<const std::uint8_t> bytes() const override { return {storage_.get(), size_}; }
    std::span<std::uint8_t> writable() { return {storage_.get(), size_}; }
    void shrinkTo(std::size_t size) { size_ = size; }

private:
    std::unique_ptr<std::uint8_t[]> storage_;  // new[] without () leaves the bytes unset
    std::size_t size_;
};

}  // namespace

std::unique_ptr<FileBytes> File::readAll() { return readWhole(static_cast<std::size_t>(size())); }

std::unique_ptr<FileBytes> File::readWhole(std::size_t size) {
    auto content = std::make_unique<ReadBytes>(size);
    // The file may end before size: if 100 bytes were asked for and 60 read, bytes() spans 60 and
    // the unset tail stays out of view.
    content->shrinkTo(readAt(0, content->writable()));
    return content;
}

}  // namespace borv
