/*
 * Tests how the registry maps declared type ids to stored ones, picks an adapter for a value, and
 * refuses or warns about clashing registrations; then the exact bytes of the built-in adapters.
 * The registry tests use small note records whose adapter writes a single byte, so an expected
 * encoding is the stored id followed by that byte. Most checks go through encode() and compare the
 * result with hex text.
 */
#include "borvstore/registry/type_registry.h"

#include "borvstore/adapters/big_int.h"
#include "borvstore/adapters/date_time.h"
#include "borvstore/binary/binary_reader_impl.h"
#include "borvstore/binary/binary_writer_impl.h"
#include "borvstore/borv_error.h"
#include "borvstore/bytes.h"
#include "borvstore/util/logger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace borv {
namespace type_registry_test {
namespace {

using test::hex;

// A record that remembers one byte; its adapter's id is chosen per test.
struct Note : Object {
    explicit Note(int b = 0) : byte(b) {}
    int byte;
    // The cast alone would accept a derived note, so the typeid check keeps a Note and a
    // SpecialNote with the same byte unequal.
    bool equals(const Object& other) const override {
        const auto* that = dynamic_cast<const Note*>(&other);
        return that && that->byte == byte && typeid(*that) == typeid(*this);
    }
};
struct SpecialNote : Note {
    using Note::Note;
};

template <class T = Note>
struct NoteAdapter : TypeAdapter<T> {
    // The tag is added on reading but not on writing, so a value read back tells which adapter
    // read it.
    explicit NoteAdapter(int id, int tag = 0) : id(id), tag(tag) {}
    int typeId() const override { return id; }
    std::shared_ptr<T> read(BinaryReader& reader) const override {
        return std::make_shared<T>(reader.readByte() + tag);
    }
    void write(BinaryWriter& writer, const T& value) const override { writer.writeByte(value.byte); }
    int id;
    int tag;
};

std::vector<std::uint8_t> encode(const TypeRegistryImpl& registry, const Value& value) {
    BinaryWriterImpl writer(registry);
    writer.write(value);
    return test::copy(writer.toBytes());
}

TEST(TypeRegistry, MapsDeclaredIdsToStoredIds) {
    struct Case {
        int declared;
        std::optional<int> stored;
        std::string written;
    };
    // Declared ids up to 223 are stored 32 higher (223 becomes 255, one byte FF), those from 224
    // on 96 higher (224 becomes 320). A stored id above 255 is written as 15 and two bytes, low
    // byte first: 320 is 0x0140, hence 40 01. The last allowed id, 65439, becomes 65535, the
    // largest that two bytes hold.
    const std::vector<Case> cases = {
        {0, 32, "20"},          {223, 255, "FF"},          {224, 320, "15 40 01"}, {65439, 65535, "15 FF FF"},
        {-1, std::nullopt, ""}, {65440, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        TypeRegistryImpl registry;
        if (!c.stored) {
            try {
                registry.registerAdapter<Note>(std::make_shared<NoteAdapter<>>(c.declared));
                FAIL() << c.declared;
            } catch (const BorvError& error) {
                EXPECT_EQ(error.message(),
                          "TypeId " + std::to_string(c.declared) +
                              " not allowed. Type ids must be in the range 0 <= typeId <= 65439.");
            }
            // A refused adapter must not stay registered for its type either.
            EXPECT_EQ(registry.findAdapterForType<Note>(), nullptr);
            continue;
        }
        registry.registerAdapter<Note>(std::make_shared<NoteAdapter<>>(c.declared));
        ASSERT_NE(registry.findAdapterForTypeId(*c.stored), nullptr) << c.declared;
        const auto bytes = encode(registry, Value(std::make_shared<Note>(9)));
        EXPECT_EQ(bytes, hex(c.written + " 09")) << c.declared;
        BinaryReaderImpl reader(bytes, registry);
        EXPECT_EQ(reader.read(), Value(std::make_shared<Note>(9))) << c.declared;
    }
}

TEST(TypeRegistry, InternalIds) {
    // An internal id of 40 is stored as 40 + 224 = 264, in the gap between 255 and 320 that the
    // declared ids leave free.
    EXPECT_EQ(TypeRegistryImpl::calculateTypeId(40, true), 264);
    EXPECT_TRUE(TypeRegistryImpl::isInternalTypeId(264));
    EXPECT_FALSE(TypeRegistryImpl::isInternalTypeId(32));
    EXPECT_FALSE(TypeRegistryImpl::isInternalTypeId(320));
}

TEST(TypeRegistry, ASecondAdapterForAStoredIdIsRefused) {
    // One id from each range: 7 is stored in one byte, 300 in the longer form. The message names
    // the declared id, not the stored one.
    for (int id : {7, 300}) {
        TypeRegistryImpl registry;
        registry.registerAdapter<Note>(std::make_shared<NoteAdapter<>>(id));
        try {
            registry.registerAdapter<SpecialNote>(std::make_shared<NoteAdapter<SpecialNote>>(id));
            FAIL() << id;
        } catch (const BorvError& error) {
            EXPECT_EQ(error.message(),
                      "There is already a TypeAdapter for typeId " + std::to_string(id) + ".");
        }
    }
}

TEST(TypeRegistry, TwoAdaptersForOneTypeWriteWithTheFirstAndReadBoth) {
    std::vector<std::string> warnings;
    // The sink refers to a local vector, so it is reset as soon as the registrations are done.
    Logger::setSink([&](std::string_view message, LogLevel) { warnings.emplace_back(message); });
    TypeRegistryImpl registry;
    registry.registerAdapter<Note>(std::make_shared<NoteAdapter<>>(1));
    registry.registerAdapter<Note>(std::make_shared<NoteAdapter<>>(2, 100));
    Logger::setSink({});

    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], ::testing::StartsWith("WARNING: You are trying to register "));
    EXPECT_THAT(warnings[0], ::testing::HasSubstr("(typeId 2) for type borv::type_registry_test::(anonymous namespace)::Note"));
    // 21 is 1 + 32, the stored id of the first adapter.
    EXPECT_EQ(encode(registry, Value(std::make_shared<Note>(5))), hex("21 05"));
    const auto bytes = hex("22 05");
    BinaryReaderImpl reader(bytes, registry);
    // The id 22 selects the second adapter, whose tag gives 5 + 100 = 105.
    EXPECT_EQ(reader.read().object<Note>()->byte, 105);
}

TEST(TypeRegistry, ADerivedValueUsesItsExactAdapterElseTheFirstServingOne) {
    // Has no adapter of its own, and both registered ones can serve it.
    struct VerySpecialNote : SpecialNote {
        using SpecialNote::SpecialNote;
    };
    TypeRegistryImpl registry;
    registry.registerAdapter<Note>(std::make_shared<NoteAdapter<>>(1));
    registry.registerAdapter<SpecialNote>(std::make_shared<NoteAdapter<SpecialNote>>(2));
    EXPECT_EQ(encode(registry, Value(std::make_shared<SpecialNote>(5))), hex("22 05"));
    // The order of registration decides here, not closeness: SpecialNote is the nearer base, yet
    // the Note adapter came first and writes 21.
    EXPECT_EQ(encode(registry, Value(std::make_shared<VerySpecialNote>(5))), hex("21 05"));
}

TEST(BuiltInAdapters, WriteTheirDocumentedBytes) {
    TypeRegistryImpl registry;
    registry.registerDefaultAdapters();
    struct Case {
        const char* name;
        Value value;
        std::string bytes;
    };
    // Times are given in microseconds and written as a double of milliseconds, low byte first. The
    // two negative cases show different rounding: a date-time of -1 us goes down to -1.0 ms, while
    // a duration of -1999 us is cut from -1.999 to -1.0. The 01 after the first date-time is its
    // UTC flag; the form without a zone has no such byte.
    const std::vector<Case> cases = {
        {"big integer -12345", Value(BigInt::parse("-12345")), "11 06 2D 31 32 33 34 35"},
        {"date-time 1 us before the epoch", Value(std::make_shared<DateTime>(-1, true)),
         "12 00 00 00 00 00 00 F0 BF 01"},
        {"date-time without zone", Value(std::make_shared<DateTimeWithoutTZ>(2000)),
         "10 00 00 00 00 00 00 00 40"},
        {"duration rounds toward zero", Value(std::make_shared<Duration>(-1999)),
         "14 00 00 00 00 00 00 F0 BF"},
    };
    for (const Case& c : cases) EXPECT_EQ(encode(registry, c.value), hex(c.bytes)) << c.name;

    const auto withoutZone = hex("10 00 00 00 00 00 00 00 40");
    BinaryReaderImpl reader(withoutZone, registry);
    const Value read = reader.read();
    ASSERT_NE(read.object<DateTimeWithoutTZ>(), nullptr);
    // The value also answers as a plain DateTime, so code that asks for the base type can read
    // either form.
    EXPECT_FALSE(read.object<DateTime>()->isUtc());
}

TEST(BuiltInAdapters, RefuseWhatTheyCannotHold) {
    TypeRegistryImpl registry;
    registry.registerDefaultAdapters();
    // The length of the digits is written in one byte, as the 06 for "-12345" shows, so 256 digits
    // are one too many.
    EXPECT_THROW(encode(registry, Value(BigInt::parse(std::string(256, '7')))), BorvError);
    const auto tooLate = hex("12 00 00 00 00 00 00 B0 43 01");  // 2^60 ms
    BinaryReaderImpl outOfRange(tooLate, registry);
    EXPECT_THROW(outOfRange.read(), RangeError);
    EXPECT_THROW(BigInt::parse("12a"), FormatError);
    // Leading zeros are dropped and the sign is kept.
    EXPECT_EQ(BigInt::parse("-007")->decimal(), "-7");
}

}  // namespace
}  // namespace type_registry_test
}  // namespace borv
