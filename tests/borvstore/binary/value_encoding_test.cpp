/*
 * Pins down the bytes of single values, in both directions. Most tests pass a value through a
 * fresh writer or hand-written bytes through a fresh reader, sharing one registry that decides
 * which adapter serves an object. A value starts with a type byte; numbers are stored as
 * little-endian doubles and counts in four bytes. The rest covers precision, repeated keys and
 * elements, failures, growth of the buffer, and the extra fields of raw encoding.
 */
#include "borvstore/adapters/date_time.h"
#include "borvstore/binary/binary_reader_impl.h"
#include "borvstore/binary/binary_writer_impl.h"
#include "borvstore/binary/raw_object_writer.h"
#include "borvstore/borv_error.h"
#include "borvstore/bytes.h"
#include "borvstore/registry/type_registry.h"
#include "borvstore/util/logger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace borv {
namespace value_encoding_test {
namespace {

using test::hex;

class ValueEncodingTest : public ::testing::Test {
protected:
    // The date-time and duration tests depend on these adapters; the plain kinds of value do
    // without them.
    ValueEncodingTest() { registry.registerDefaultAdapters(); }
    // A test may set a sink that refers to its local variables. It is taken away here, since the
    // logger outlives the test.
    ~ValueEncodingTest() override { Logger::setSink({}); }

    std::vector<std::uint8_t> encode(const Value& value) {
        BinaryWriterImpl writer(registry);
        writer.write(value);
        return test::copy(writer.toBytes());
    }
    // Reads one value from the front and does not check whether bytes are left over.
    Value decode(const std::vector<std::uint8_t>& bytes) {
        BinaryReaderImpl reader(bytes, registry);
        return reader.read();
    }

    TypeRegistryImpl registry;
};

TEST_F(ValueEncodingTest, WritesTheDocumentedBytes) {
    struct Case {
        const char* name;
        Value value;
        std::string bytes;
        std::optional<Value> readBack = std::nullopt;  // when it differs from the value written
    };
    // Integer 1 and double 1.0 share their eight bytes and differ only in the type byte. Elements
    // of a typed list carry no type byte of their own, while those of a list of any do. A set of
    // booleans has no type of its own: it is written as a set of any, 13, and reads back as one.
    // The date-time is stored in milliseconds, 1704067200000 as a double, followed by 01 for UTC.
    const std::vector<Case> cases = {
        {"null", Value(), "00"},
        {"true", Value(true), "03 01"},
        {"false", Value(false), "03 00"},
        {"integer 1", Value(1), "01 00 00 00 00 00 00 F0 3F"},
        {"double 1.0", Value(1.0), "02 00 00 00 00 00 00 F0 3F"},
        {"empty string", Value(""), "04 00 00 00 00"},
        {"list of any [1, null, x]", Value(List{ElementType::Any, {1, Value(), "x"}}),
         "0A 03 00 00 00 01 00 00 00 00 00 00 F0 3F 00 04 01 00 00 00 78"},
        {"byte array", Value(Bytes{1, 2}), "05 02 00 00 00 01 02"},
        {"list of integers", Value(List{ElementType::Integer, {1}}),
         "06 01 00 00 00 00 00 00 00 00 00 F0 3F"},
        {"list of booleans", Value(List{ElementType::Boolean, {true, false}}), "08 02 00 00 00 01 00"},
        {"list of strings", Value(List{ElementType::String, {"x"}}), "09 01 00 00 00 01 00 00 00 78"},
        {"map", Value(Map{{"x", true}}), "0B 01 00 00 00 04 01 00 00 00 78 03 01"},
        {"set of strings", Value(Set(ElementType::String, {"x", "x"})), "0F 01 00 00 00 01 00 00 00 78"},
        {"set of booleans", Value(Set(ElementType::Boolean, {true})), "13 01 00 00 00 03 01",
         Value(Set(ElementType::Any, {true}))},
        {"date-time in UTC", Value(std::make_shared<DateTime>(1704067200000000, true)),
         "12 00 00 40 1F 25 CC 78 42 01"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(encode(c.value), hex(c.bytes)) << c.name;
        // Decoding starts from the expected bytes and not from the encoder's output, so a mistake
        // made alike in both directions cannot hide.
        EXPECT_EQ(decode(hex(c.bytes)), c.readBack.value_or(c.value)) << c.name;
    }
}

// The elements alone would not tell: the integers 1 and 2 give type 10 or 6 depending on what the
// list declares. A reader needs this byte to know whether each element brings its own type.
TEST_F(ValueEncodingTest, TheDeclaredElementTypeDecidesTheTypeByte) {
    EXPECT_EQ(encode(Value(List{ElementType::Any, {1, 2}}))[0], 10);
    EXPECT_EQ(encode(Value(List{ElementType::Integer, {1, 2}}))[0], 6);
    EXPECT_EQ(encode(Value(Set(ElementType::Integer, {1})))[0], 13);
    EXPECT_EQ(encode(Value(Set(ElementType::Double, {1.5})))[0], 14);
    EXPECT_EQ(encode(Value(Set(ElementType::Any, {1})))[0], 19);
}

TEST_F(ValueEncodingTest, IntegersBeyondTwoToThe53LosePrecisionWithAWarning) {
    std::vector<std::string> warnings;
    Logger::setSink([&](std::string_view message, LogLevel) { warnings.emplace_back(message); });
    const std::int64_t twoTo53 = std::int64_t{1} << 53;

    EXPECT_EQ(decode(encode(Value(twoTo53 - 1))), Value(twoTo53 - 1));
    EXPECT_TRUE(warnings.empty());
    // A double holds whole numbers exactly up to 2^53 = 9007199254740992. One more falls halfway
    // between two doubles and is rounded to the even one, back to 2^53.
    EXPECT_EQ(decode(encode(Value(twoTo53 + 1))), Value(twoTo53));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], ::testing::HasSubstr("lose precision"));
    encode(Value(List{ElementType::Integer, {twoTo53 + 1}}));
    EXPECT_EQ(warnings.size(), 1u) << "integer lists are written without the warning";
}

TEST_F(ValueEncodingTest, IntegersReadBackTruncatedTowardZero) {
    // The bytes hold -2.5 under the integer type. Rounding down would give -3; cutting off the
    // fraction gives -2.
    EXPECT_EQ(decode(hex("01 00 00 00 00 00 00 04 C0")), Value(-2));       // -2.5
    EXPECT_THROW(decode(hex("01 00 00 00 00 00 00 F0 7F")), FormatError);  // infinity
}

// The bytes hold the key 1 twice, first with true and then with false. The key must also come back
// as an integer although it is stored as a double.
TEST_F(ValueEncodingTest, MapsKeepTypedKeysAndTheLaterValueOfARepeatedKey) {
    const Value read =
        decode(hex("0B 02 00 00 00 01 00 00 00 00 00 00 F0 3F 03 01 01 00 00 00 00 00 00 F0 3F 03 00"));
    EXPECT_EQ(read, Value(Map{{1, false}}));
    EXPECT_TRUE(read.as<Map>().entries()[0].first.is<std::int64_t>());
}

// The elements are 2, 1 and 2, so the last one is dropped and the set has two.
TEST_F(ValueEncodingTest, SetsKeepTheFirstOccurrence) {
    const Value read =
        decode(hex("0D 03 00 00 00 00 00 00 00 00 00 00 40 00 00 00 00 00 00 F0 3F "
                   "00 00 00 00 00 00 00 40"));
    EXPECT_EQ(read, Value(Set(ElementType::Integer, {2, 1})));
}

TEST_F(ValueEncodingTest, ByteArraysAreCopiedOutOfTheInput) {
    std::vector<std::uint8_t> input = hex("05 02 00 00 00 07 08");
    const Value read = decode(input);
    // Index 5 is the first data byte, after the type and the four bytes of count. A value that
    // merely pointed into the input would now read 0.
    input[5] = 0;
    EXPECT_EQ(read, Value(Bytes{7, 8}));
}

// Byte 15 announces that the type id follows in the next byte, here 14, the one-byte id of a
// duration. Both forms then hold 1000.0 milliseconds, which is 1000000 microseconds.
TEST_F(ValueEncodingTest, AnExtendedTypeIdReadsAsTheOneByteId) {
    EXPECT_EQ(decode(hex("15 14 00 00 00 00 00 00 40 8F 40")), Value(std::make_shared<Duration>(1000000)));
    EXPECT_EQ(decode(hex("14 00 00 00 00 00 40 8F 40")), Value(std::make_shared<Duration>(1000000)));
}

TEST_F(ValueEncodingTest, ReadFailures) {
    try {
        decode(hex("16"));
        FAIL() << "type 22 has no adapter";
    } catch (const BorvError& error) {
        EXPECT_THAT(
            error.what(),
            ::testing::StartsWith("Cannot read, unknown typeId: 22. Did you forget to register an adapter?"));
    }
    try {
        // The length says 5 but a single byte follows, so the reader has to check it against what
        // is left before taking the text.
        decode(hex("04 05 00 00 00 61"));
        FAIL() << "the string runs past the end";
    } catch (const RangeError& error) {
        EXPECT_STREQ(error.what(), "Not enough bytes available.");
    }
    // C3 opens a two-byte UTF-8 character, and 28 cannot continue one.
    EXPECT_THROW(decode(hex("04 02 00 00 00 C3 28")), FormatError);
    EXPECT_THROW(decode(hex("04 03 00 00 00 ED A0 80")), FormatError) << "a UTF-16 surrogate";
}

TEST_F(ValueEncodingTest, AValueWithoutAnAdapterCannotBeWritten) {
    struct Unregistered : Object {};
    try {
        encode(Value(std::make_shared<Unregistered>()));
        FAIL();
    } catch (const BorvError& error) {
        // The name of the type is spelled differently from one compiler to another, so only the
        // start and the end of the message are compared.
        EXPECT_THAT(error.what(), ::testing::StartsWith("Cannot write, unknown type: "));
        EXPECT_THAT(error.what(),
                    ::testing::EndsWith("Unregistered. Did you forget to register an adapter?"));
    }
}

TEST_F(ValueEncodingTest, TheBufferGrowsToAPowerOfTwoAtLeastTwiceWhatIsNeeded) {
    BinaryWriterImpl writer(registry);
    EXPECT_EQ(writer.capacity(), 4096u);
    writer.writeString(std::string(2996, 'a'));  // 4 + 2996 = 3000 bytes
    EXPECT_EQ(writer.capacity(), 4096u);
    // Passing false leaves out the four bytes of length. The buffer then needs 3000 + 5000 = 8000
    // bytes; twice that is 16000, and the next power of two is 16384.
    writer.writeString(std::string(5000, 'b'), false);
    EXPECT_EQ(writer.capacity(), 16384u);
    EXPECT_EQ(writer.position(), 8000u);
}

// The type id 5 of the program's adapter is written as 25, that is 5 + 32. The flag 00 and the
// length 1 come before its single byte AB. The date-time, served by a default adapter, has its
// type byte 12 followed directly by its nine bytes of content.
TEST_F(ValueEncodingTest, RawEncodingAddsFlagAndLengthOnlyToTheProgramsAdapters) {
    struct Record : Object {};
    struct RecordAdapter : TypeAdapter<Record> {
        int typeId() const override { return 5; }
        std::shared_ptr<Record> read(BinaryReader&) const override { return std::make_shared<Record>(); }
        void write(BinaryWriter& writer, const Record&) const override { writer.writeByte(0xAB); }
    };
    registry.registerAdapter<Record>(std::make_shared<RecordAdapter>());

    RawObjectWriter raw(registry);
    raw.write(
        Value(List{ElementType::Any, {std::make_shared<Record>(), std::make_shared<DateTime>(0, true)}}));
    EXPECT_EQ(test::copy(raw.toBytes()),
              hex("0A 02 00 00 00 25 00 01 00 00 00 AB 12 00 00 00 00 00 00 00 00 01"));
}

}  // namespace
}  // namespace value_encoding_test
}  // namespace borv
