/*
 * Pins down the byte layout of frames and how a box file is scanned back into a keystore. Frames
 * are encoded with the real writer or built by hand with a chosen length, then joined, cut or
 * altered to form whole files. The scan registers keys and offsets, skips damaged stretches and
 * reports what was lost, while values stay in the bytes until a reader is set on the offset of
 * their frame. CRCs are checked against zlib, independently of the store's own code.
 */
#include "borvstore/binary/binary_reader_impl.h"
#include "borvstore/binary/binary_writer_impl.h"
#include "borvstore/binary/frame_helper.h"
#include "borvstore/borv_error.h"
#include "borvstore/box/keystore.h"
#include "borvstore/bytes.h"
#include "borvstore/queued_dispatcher.h"
#include "borvstore/registry/type_registry.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace borv {
namespace frame_test {
namespace {

using test::hex;

// One writer takes the frames in turn, so they lie end to end as in a box file. The result is a
// vector of its own and outlives the writer.
std::vector<std::uint8_t> encodeFrames(const TypeRegistryImpl& registry, const std::vector<Frame>& frames) {
    BinaryWriterImpl writer(registry);
    for (const Frame& frame : frames) writer.writeFrame(frame);
    return test::copy(writer.toBytes());
}

// The CRC of only the first length bytes, so that a caller can leave out the four bytes where a
// frame keeps its own.
std::uint32_t zlibCrc(const std::vector<std::uint8_t>& bytes, std::size_t length) {
    return static_cast<std::uint32_t>(::crc32(0, bytes.data(), static_cast<uInt>(length)));
}

// A frame ends with its CRC. It is copied out with memcpy because those four bytes need not be
// aligned for a 32-bit read.
std::uint32_t storedCrc(const std::vector<std::uint8_t>& frame) {
    std::uint32_t crc;
    std::memcpy(&crc, frame.data() + frame.size() - 4, 4);
    return crc;
}

// The 13 bytes are 4 of length, 1 of key type (00 for an integer), 4 of key and 4 of CRC. A
// deletion has nothing between key and CRC, and the length counts the whole frame, itself
// included.
TEST(Frame, DeletionOfIntegerKeyFiveIsThirteenBytes) {
    TypeRegistryImpl registry;
    BinaryWriterImpl writer(registry);
    EXPECT_EQ(writer.writeFrame(Frame::deletion(5u)), 13u);
    const auto bytes = test::copy(writer.toBytes());
    ASSERT_EQ(bytes.size(), 13u);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 9), hex("0D 00 00 00 00 05 00 00 00"));
    EXPECT_EQ(storedCrc(bytes), zlibCrc(bytes, 9));
}

// A string key has type 01, then one byte of length and the text, here 01 and 61. The value 03 01
// follows, so 4 + 3 + 2 + 4 is 13 again.
TEST(Frame, WriteOfKeyAWithTrueIsThirteenBytes) {
    TypeRegistryImpl registry;
    BinaryWriterImpl writer(registry);
    EXPECT_EQ(writer.writeFrame(Frame::write("a", true)), 13u);
    const auto bytes = test::copy(writer.toBytes());
    ASSERT_EQ(bytes.size(), 13u);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 9), hex("0D 00 00 00 01 01 61 03 01"));
    EXPECT_EQ(storedCrc(bytes), zlibCrc(bytes, 9));
}

// The reader moves on by itself from one frame to the next. The number passed to readFrame is the
// offset the frame is given, not a place to jump to.
TEST(Frame, ReadsBackWithLengthAndOffset) {
    TypeRegistryImpl registry;
    const auto bytes = encodeFrames(registry, {Frame::write("a", true), Frame::deletion(7u)});
    BinaryReaderImpl reader(bytes, registry);
    const auto first = reader.readFrame(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->toString(), "Frame(key: a, value: true, length: 13, offset: 0)");
    const auto second = reader.readFrame(13);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->toString(), "Frame.deleted(key: 7, length: 13)");
    EXPECT_EQ(reader.availableBytes(), 0u);
}

// The same content read from two places compares equal, but a length that is set on one side only
// makes the frames differ.
TEST(Frame, EqualityLeavesTheOffsetOut) {
    Frame a = Frame::write("k", 1);
    Frame b = Frame::write("k", 1);
    b.offset = 40;
    EXPECT_EQ(a, b);
    b.length = 20;
    EXPECT_NE(a, b);
}

// The length of a string key is stored in one byte, so 255 is the most it can state.
TEST(Frame, StringKeysLongerThan255BytesAreRefused) {
    TypeRegistryImpl registry;
    BinaryWriterImpl writer(registry);
    EXPECT_NO_THROW(writer.writeFrame(Frame::deletion(std::string(255, 'k'))));
    EXPECT_THROW(writer.writeFrame(Frame::deletion(std::string(256, 'k'))), BorvError);
}

// A frame with a hand-made body (key and value bytes), its length and a correct CRC.
std::vector<std::uint8_t> rawFrame(const std::vector<std::uint8_t>& body, std::uint32_t length = 0) {
    // A length of 0 asks for the true one: a body of 7 bytes gives 4 + 7 + 4 = 15. Any other
    // number is written as it stands, and the CRC is computed after that, so it fits even a false
    // length.
    std::vector<std::uint8_t> frame(4);
    frame.insert(frame.end(), body.begin(), body.end());
    if (length == 0) length = static_cast<std::uint32_t>(frame.size() + 4);
    std::memcpy(frame.data(), &length, 4);
    const std::uint32_t crc = zlibCrc(frame, frame.size());
    frame.resize(frame.size() + 4);
    std::memcpy(frame.data() + frame.size() - 4, &crc, 4);
    return frame;
}

std::vector<std::uint8_t> concat(std::initializer_list<std::vector<std::uint8_t>> parts) {
    std::vector<std::uint8_t> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// A write of a one-letter key with an integer takes 20 bytes: 4 of length, 3 of key, 9 of value
// and 4 of CRC. That puts the second frame of a case at 20, where damage is expected to be
// reported.
TEST(FrameHelper, FramesFromBytes) {
    TypeRegistryImpl registry;
    const auto a1 = encodeFrames(registry, {Frame::write("a", 1)});
    const auto b2 = encodeFrames(registry, {Frame::write("b", 2)});
    const auto a3 = encodeFrames(registry, {Frame::write("a", 3)});
    const auto c4 = encodeFrames(registry, {Frame::write("c", 4)});
    const auto deleteA = encodeFrames(registry, {Frame::deletion("a")});
    const auto nullC = encodeFrames(registry, {Frame::write("c", Value())});
    auto badCrc = b2;
    badCrc[7] ^= 0x01;  // a byte of the value
    auto cutShort = a3;
    cutShort.resize(a3.size() - 3);
    const auto s = static_cast<std::int64_t>(a1.size());  // every test frame here is as long as a1
    // The frame is really 18 bytes long but claims 7, less than the 8 that its length and CRC
    // fields take alone.
    const auto length7 = rawFrame(hex("00 01 00 00 00 00 00 00 00 00"), 7);

    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        FrameScan scan;
        std::vector<std::pair<Key, Value>> entries;
    };
    // Cases without damage use a default FrameScan instead, whose damagedAt is -1.
    const auto damaged = [](std::int64_t at, bool cutShortOnly, std::uint64_t lost, std::size_t recovered) {
        return FrameScan{at, cutShortOnly, lost, recovered};
    };
    // With a bad CRC in the middle, the frames start at 0, 20, 40 and 60. The scan reports damage
    // at 20 and 20 bytes lost, then takes up the two frames after it, so a ends as 3. Two damaged
    // stretches add up, 20 + 2 = 22 bytes, but only the first gives damagedAt. cutShortOnly is
    // expected just where the file ends in part of a frame; a whole last frame with a bad CRC does
    // not count as such.
    const std::vector<Case> cases = {
        {"empty input", {}, {}, {}},
        {"one stray byte", concat({a1, hex("01")}), damaged(s, true, 1, 0), {{"a", 1}}},
        {"three stray bytes", concat({a1, hex("01 02 03")}), damaged(s, true, 3, 0), {{"a", 1}}},
        {"a last frame cut short", concat({a1, cutShort}), damaged(s, true, cutShort.size(), 0), {{"a", 1}}},
        {"a bad CRC at the end", concat({a1, badCrc}), damaged(s, false, badCrc.size(), 0), {{"a", 1}}},
        {"a bad CRC in the middle", concat({a1, badCrc, a3, c4}), damaged(s, false, badCrc.size(), 2),
         {{"a", 3}, {"c", 4}}},
        {"a length of 7 in the middle", concat({a1, length7, c4}), damaged(s, false, length7.size(), 1),
         {{"a", 1}, {"c", 4}}},
        {"two damaged stretches", concat({a1, badCrc, a3, hex("01 02"), c4}),
         damaged(s, false, badCrc.size() + 2, 2), {{"a", 3}, {"c", 4}}},
        {"the later frame of a key wins", concat({a1, b2, a3}), {}, {{"a", 3}, {"b", 2}}},
        {"a key-only frame deletes", concat({a1, b2, deleteA}), {}, {{"b", 2}}},
        {"a null value keeps the key", nullC, {}, {{"c", Value()}}},
        {"unread bytes before the CRC", rawFrame(hex("01 01 64 03 01 EE EE")), {}, {{"d", true}}},
    };
    for (const Case& c : cases) {
        test::QueuedDispatcher events;
        // Each case gets an empty keystore, as the scan adds to whatever the keystore holds.
        Keystore keystore({}, events.dispatcher());
        const FrameScan scan = FrameHelper::framesFromBytes(c.bytes, keystore, registry);
        EXPECT_EQ(scan.damagedAt, c.scan.damagedAt) << c.name;
        EXPECT_EQ(scan.cutShortOnly, c.scan.cutShortOnly) << c.name;
        EXPECT_EQ(scan.bytesLost, c.scan.bytesLost) << c.name;
        EXPECT_EQ(scan.framesRecovered, c.scan.framesRecovered) << c.name;
        std::vector<std::pair<Key, Value>> entries;
        for (const FramePtr& frame : keystore.frames()) {
            EXPECT_TRUE(frame->unread) << c.name << ": values wait in the bytes until they are read";
            // The span starts at the frame, and the same offset is passed on so that the frame
            // read keeps its place in the whole file.
            BinaryReaderImpl reader(std::span(c.bytes).subspan(static_cast<std::size_t>(frame->offset)), registry);
            entries.emplace_back(frame->key, *reader.readFrame(frame->offset)->value);
        }
        EXPECT_EQ(entries, c.entries) << c.name;
        EXPECT_EQ(events.pending(), 0u) << c.name << ": loading emits no events";
    }
}

// Key type 02 is neither integer nor string, yet the CRC is right. Such a frame is not skipped as
// damage; the scan throws instead.
TEST(FrameHelper, AnUnsupportedKeyTypeInAnIntactFrameFailsTheLoad) {
    TypeRegistryImpl registry;
    const auto bytes =
        concat({encodeFrames(registry, {Frame::write("a", 1)}), rawFrame(hex("02 00 00 00 00 03 01"))});
    test::QueuedDispatcher events;
    Keystore keystore({}, events.dispatcher());
    try {
        FrameHelper::framesFromBytes(bytes, keystore, registry);
        FAIL();
    } catch (const BorvError& error) {
        EXPECT_STREQ(error.what(), "Unsupported key type. Frame might be corrupted.");
    }
    EXPECT_TRUE(keystore.containsKey("a")) << "frames before the failing one stay loaded";
}

// The second write makes the first obsolete and the deletion makes the second so, which gives 2.
// The deletion frame itself is not counted.
TEST(FrameHelper, CountsFramesMadeObsoleteByLaterFrames) {
    TypeRegistryImpl registry;
    const auto bytes =
        encodeFrames(registry, {Frame::write(1u, 1), Frame::write(1u, 2), Frame::deletion(1u)});
    test::QueuedDispatcher events;
    Keystore keystore({}, events.dispatcher());
    EXPECT_EQ(FrameHelper::framesFromBytes(bytes, keystore, registry).damagedAt, -1);
    EXPECT_EQ(keystore.length(), 0u);
    EXPECT_EQ(keystore.deletedEntries(), 2u);
}

}  // namespace
}  // namespace frame_test
}  // namespace borv
