#pragma once

#include "borvstore/binary/binary_writer_impl.h"
#include "borvstore/binary/frame.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace borv {

// One write of a text under a key with its frame already encoded as the box file keeps it (the
// bytes BinaryWriterImpl::writeFrame gives: length, key, typed value, CRC-32). Made on any
// thread, so that the box's own thread, which appends it (BoxBaseImpl::putEncoded), neither
// copies nor checks the text: for a long text made in a worker.
class EncodedWrite {
public:
    // Throws BorvError where writeFrame does: a key too long, a text that is not UTF-8.
    static EncodedWrite ofText(Key key, std::string text);

    // The write, its value in memory, not yet in any file.
    const FramePtr& frame() const { return frame_; }
    // The frame's bytes, whose count is its length.
    std::span<const std::uint8_t> bytes() const { return writer_->toBytes(); }

private:
    EncodedWrite(FramePtr frame, std::unique_ptr<BinaryWriterImpl> writer)
        : frame_(std::move(frame)), writer_(std::move(writer)) {}

    FramePtr frame_;
    std::unique_ptr<BinaryWriterImpl> writer_;
};

}  // namespace borv
