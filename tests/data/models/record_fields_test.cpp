/*
 * Checks the shared layer that writes and reads the fields of stored records by index.
 * RecordWriter is given the number of fields up front and expects each index once before finish();
 * RecordFields decodes the result and hands out values by kind. The tests use a small layout of
 * three fields and compare several ways of reading the same bytes: whole, leading fields only, and
 * a text kept as UTF-8. They also cover the sharing of short repeated texts and the errors for
 * values of the wrong kind.
 */
#include "data/models/record_fields.h"

#include "borvstore/binary/binary_reader_impl.h"
#include "borvstore/binary/binary_writer_impl.h"
#include "borvstore/borv_error.h"
#include "data/data_store_fixture.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <vector>

namespace sk {
namespace record_fields_test {
namespace {

// A record layout of three fields, as a record's own enum declares it.
enum class Field { name, count_, flag, count };

using RecordWriterTest = test::DataStoreFixture;

TEST_F(RecordWriterTest, AWriterThatDeclaresOneFieldMoreThanItWritesFailsLoudly) {
    borv::BinaryWriterImpl writer(*store);
    // Field::count comes after the last real field, so its value, 3, is the number of fields. The
    // field count_ is a separate one, at index 1.
    RecordWriter record(writer, Field::count);
    record.text(Field::name, QStringLiteral("a")).integer(Field::count_, 2);
    try {
        // Indexes 0 and 1 are written and 2 is not. A record left like this would announce three
        // pairs and hold two, and a reader would run past its end, so finish() throws and names
        // the missing index.
        record.finish();
        FAIL() << "finish() accepted a record with a field left out";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Field 2 of the 3 fields the record declares was not written.");
    }
}

// Both errors are raised by the call that causes them, without waiting for finish(), so the stack
// leads to the faulty field. Field::count has the value 3, the first index outside the declared
// range 0 to 2.
TEST_F(RecordWriterTest, AFieldWrittenTwiceOrBeyondTheDeclaredCountFailsAtOnce) {
    borv::BinaryWriterImpl writer(*store);
    RecordWriter record(writer, Field::count);
    record.text(Field::name, QStringLiteral("a"));
    EXPECT_THROW(record.text(Field::name, QStringLiteral("b")), std::logic_error);
    EXPECT_THROW(record.boolean(Field::count, true), std::logic_error);
}

TEST_F(RecordWriterTest, FieldsGoUnderTheirIndexesInTheOrderWritten) {
    borv::BinaryWriterImpl writer(*store);
    // The fields are written in the order 2, 0, 1. The null integer counts as written, otherwise
    // finish() would throw here.
    RecordWriter(writer, Field::count)
        .boolean(Field::flag, true)
        .text(Field::name, QStringLiteral("a"))
        .integer(Field::count_, std::nullopt)
        .finish();
    const auto written = writer.toBytes();
    const std::vector<std::uint8_t> bytes(written.begin(), written.end());
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes[0], 3);  // the declared count
    EXPECT_EQ(bytes[1], 2);  // the first field written is "flag"

    // Reading goes by index and not by position, so the unusual order makes no difference to the
    // values.
    borv::BinaryReaderImpl reader(bytes, *store);
    const RecordFields fields = RecordFields::read(reader);
    EXPECT_EQ(fields.text(Field::name), QStringLiteral("a"));
    EXPECT_EQ(fields.optionalInteger(Field::count_), std::nullopt);
    EXPECT_TRUE(fields.boolean(Field::flag, false));
}

// The leading fields read alone are what the whole read gives for them, and stop there; a record
// whose start holds its fields out of index order cannot be told by its start.
TEST_F(RecordWriterTest, TheLeadingFieldsReadAloneAreWhatTheWholeReadGives) {
    struct Case {
        const char* name;
        std::function<void(RecordWriter&)> write;
        // Whether readLeading() can answer from the start of the record; when false it returns
        // nothing and the caller needs the whole read.
        bool told;
    };
    const Case cases[] = {
        {"in index order",
         [](RecordWriter& r) { r.text(Field::name, QStringLiteral("a")).integer(Field::count_, 7).boolean(Field::flag, true); },
         true},
        {"a null among them",
         [](RecordWriter& r) { r.text(Field::name, QStringLiteral("a")).integer(Field::count_, std::nullopt).boolean(Field::flag, true); },
         true},
        {"a later field first",
         [](RecordWriter& r) { r.integer(Field::count_, 7).text(Field::name, QStringLiteral("a")).boolean(Field::flag, true); },
         false},
        {"the last one first",
         [](RecordWriter& r) { r.boolean(Field::flag, true).text(Field::name, QStringLiteral("a")).integer(Field::count_, 7); },
         false},
    };
    for (const Case& c : cases) {
        borv::BinaryWriterImpl writer(*store);
        RecordWriter record(writer, Field::count);
        c.write(record);
        record.finish();
        const auto written = writer.toBytes();
        const std::vector<std::uint8_t> bytes(written.begin(), written.end());
        // Two readers over the same bytes, each with its own position, because the leading read
        // stops part of the way through.
        borv::BinaryReaderImpl whole(bytes, *store);
        const RecordFields all = RecordFields::read(whole);

        borv::BinaryReaderImpl leading(bytes, *store);
        // Asks for the fields up to index 1. In the order 1, 0, 2 both of them stand at the front,
        // yet the answer is still nothing, because the fields have to come in index order.
        const auto first = RecordFields::readLeading(leading, Field::count_);
        ASSERT_EQ(first.has_value(), c.told) << c.name;
        if (!first) continue;
        EXPECT_EQ(first->text(Field::name), all.text(Field::name)) << c.name;
        EXPECT_EQ(first->optionalInteger(Field::count_), all.optionalInteger(Field::count_)) << c.name;
        // The flag was stored as true, so its absence here shows that the leading read did not
        // take it in.
        EXPECT_EQ(first->optionalBoolean(Field::flag), std::nullopt) << c.name << ": read no further";
        EXPECT_GT(leading.availableBytes(), 0u) << c.name << ": the rest is left undecoded";
    }
}

// A text read as its UTF-8 bytes is what the whole read gives for it, the fields after it read
// alike, and a value of another kind at its index is read as any value is.
TEST_F(RecordWriterTest, ATextReadAsItsUtf8BytesIsWhatTheWholeReadGives) {
    struct Case {
        const char* name;
        std::function<void(RecordWriter&)> writeName;
        // Set for the one case whose text contains "xx"; the bytes are altered after writing,
        // since the writer is given a valid text.
        bool damage = false;  // the text's two bytes "xx" turned into bytes that are not UTF-8
    };
    const Case cases[] = {
        {"a text", [](RecordWriter& r) { r.text(Field::name, QStringLiteral(R"({"s1":{"f":"é 😀"}})")); }},
        {"the empty text", [](RecordWriter& r) { r.text(Field::name, QString()); }},
        {"a null", [](RecordWriter& r) { r.text(Field::name, std::optional<QString>()); }},
        {"a number", [](RecordWriter& r) { r.integer(Field::name, 7); }},
        {"bytes that are not UTF-8", [](RecordWriter& r) { r.text(Field::name, QStringLiteral("axxb")); }, true},
    };
    for (const Case& c : cases) {
        borv::BinaryWriterImpl writer(*store);
        RecordWriter record(writer, Field::count);
        c.writeName(record);
        record.integer(Field::count_, 3).boolean(Field::flag, true).finish();
        const auto written = writer.toBytes();
        std::vector<std::uint8_t> bytes(written.begin(), written.end());
        if (c.damage) {
            const auto at = std::search(bytes.begin(), bytes.end(), std::begin("xx"), std::end("xx") - 1);
            ASSERT_NE(at, bytes.end()) << c.name;
            // The bytes 0xFF and 0xFE never occur in valid UTF-8. Two bytes replace two, so the
            // stored length still fits and decoding the text is the only thing that can fail.
            at[0] = 0xFF;
            at[1] = 0xFE;
        }
        // Reads the record from its first byte each time, either as usual or with the name field
        // kept as its UTF-8 bytes.
        const auto readWith = [&](bool asUtf8) {
            borv::BinaryReaderImpl reader(bytes, *store);
            return asUtf8 ? RecordFields::read(reader, {}, {Field::name}) : RecordFields::read(reader);
        };
        if (c.damage) {
            // The bad bytes are found during the read itself, also for the field kept as UTF-8, so
            // a caller of that faster way does not receive an invalid text later.
            EXPECT_THROW(readWith(false), borv::FormatError) << c.name;
            EXPECT_THROW(readWith(true), borv::FormatError) << c.name;
            continue;
        }
        const RecordFields whole = readWith(false);
        const RecordFields asUtf8 = readWith(true);
        EXPECT_EQ(asUtf8.holdsText(Field::name), whole.holdsText(Field::name)) << c.name;
        // The order of the two conditions matters: asking a text for an integer throws, so
        // holdsText() has to be tested first. A null holds no text and gives no integer, so it is
        // compared as text along with the real ones; the number 7 goes to the other branch.
        if (whole.holdsText(Field::name) || !whole.optionalInteger(Field::name))
            EXPECT_EQ(asUtf8.optionalUtf8Text(Field::name), whole.optionalUtf8Text(Field::name)) << c.name;
        else
            EXPECT_EQ(asUtf8.optionalInteger(Field::name), whole.optionalInteger(Field::name)) << c.name;
        // The fields after the name are right only if the reader moved past it by the correct
        // number of bytes.
        EXPECT_EQ(asUtf8.integer(Field::count_), 3) << c.name;
        EXPECT_TRUE(asUtf8.boolean(Field::flag, false)) << c.name;
    }
}

// Records read in turn give each text as written, whatever its length; a short text they repeat is
// one buffer they share, met again after texts of their own in between; a text asked for as
// another kind fails as any text does.
TEST_F(RecordWriterTest, TextsReadInTurnAreAsWrittenAndRepeatedOnesShareOneBuffer) {
    // Writes a complete record around the given name; an absent name is stored as null.
    const auto recordOf = [&](const std::optional<QString>& name) {
        borv::BinaryWriterImpl writer(*store);
        RecordWriter(writer, Field::count).text(Field::name, name).integer(Field::count_, 3).boolean(Field::flag, true).finish();
        const auto written = writer.toBytes();
        return std::vector<std::uint8_t>(written.begin(), written.end());
    };
    // The bytes and the reader end with this call, so the text returned has to stand on its own
    // and cannot point into the record.
    const auto readName = [&](const std::optional<QString>& name) {
        const std::vector<std::uint8_t> bytes = recordOf(name);
        borv::BinaryReaderImpl reader(bytes, *store);
        const RecordFields fields = RecordFields::read(reader);
        EXPECT_EQ(fields.integer(Field::count_), 3);
        return fields.optionalText(Field::name);
    };
    const QString repeated = QStringLiteral("{}");
    // Kept to the end of the test so that the shared buffer stays in use and its address can be
    // compared in every round.
    const std::optional<QString> first = readName(repeated);
    // Covers an empty text, a null, characters outside ASCII and lengths from 2 to 5000, with 64
    // and 65 side by side.
    std::vector<std::optional<QString>> names = {
        QString(),
        std::nullopt,
        QStringLiteral("t1"),
        QStringLiteral("é 😀 — ü"),
        QString(64, u'a'),
        QString(65, u'b'),
        QString(5000, u'c'),
    };
    // The number is padded with zeros to twelve digits, so 3 ends in 000000000003. This gives
    // twelve different texts of 36 characters to read between two reads of the repeated one.
    for (int n = 0; n < 12; ++n) names.push_back(QStringLiteral("00000000-0000-4000-8000-%1").arg(n, 12, 10, QChar(u'0')));
    for (const std::optional<QString>& name : names) {
        const std::optional<QString> read = readName(name);
        ASSERT_EQ(read.has_value(), name.has_value());
        if (!name) continue;
        EXPECT_EQ(*read, *name) << name->toStdString();
        // An empty QString and a null one compare equal, so this needs its own check: a stored
        // empty text must come back as empty, not null.
        EXPECT_FALSE(read->isNull()) << name->toStdString();
        const std::optional<QString> again = readName(repeated);
        ASSERT_TRUE(again && first);
        EXPECT_EQ(*again, repeated);
        // Compares addresses, not characters. constData() does not detach, so equal addresses mean
        // that both strings use one buffer.
        EXPECT_EQ(again->constData(), first->constData()) << "after " << name->toStdString();
    }

    const std::vector<std::uint8_t> bytes = recordOf(QStringLiteral("Ana"));
    borv::BinaryReaderImpl reader(bytes, *store);
    const RecordFields fields = RecordFields::read(reader);
    EXPECT_TRUE(fields.holdsText(Field::name));
    EXPECT_FALSE(fields.holdsDateTime(Field::name));
    EXPECT_EQ(fields.optionalUtf8Text(Field::name), StoredUtf8(QByteArrayLiteral("Ana")));
    // The optional accessors allow for a value that is absent or null, not for one of another
    // kind, so all of these throw on a text. The last line is the reverse: text() asked of an
    // integer.
    EXPECT_THROW((void)fields.optionalInteger(Field::name), StoredRecordError);
    EXPECT_THROW((void)fields.optionalReal(Field::name), StoredRecordError);
    EXPECT_THROW((void)fields.optionalBoolean(Field::name), StoredRecordError);
    EXPECT_THROW((void)fields.optionalDateTime(Field::name), StoredRecordError);
    EXPECT_THROW((void)fields.optionalBytes(Field::name), StoredRecordError);
    EXPECT_THROW((void)fields.texts(Field::name), StoredRecordError);
    EXPECT_THROW((void)fields.text(Field::count_), StoredRecordError);
}

}  // namespace
}  // namespace record_fields_test
}  // namespace sk
