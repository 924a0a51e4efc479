#include "data/models/record_fields.h"

#include "borvstore/binary/binary_reader_impl.h"
#include "borvstore/binary/binary_writer_impl.h"
#include "data/data_store_fixture.h"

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
    RecordWriter record(writer, Field::count);
    record.text(Field::name, QStringLiteral("a")).integer(Field::count_, 2);
    try {
        record.finish();
        FAIL() << "finish() accepted a record with a field left out";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Field 2 of the 3 fields the record declares was not written.");
    }
}

TEST_F(RecordWriterTest, AFieldWrittenTwiceOrBeyondTheDeclaredCountFailsAtOnce) {
    borv::BinaryWriterImpl writer(*store);
    RecordWriter record(writer, Field::count);
    record.text(Field::name, QStringLiteral("a"));
    EXPECT_THROW(record.text(Field::name, QStringLiteral("b")), std::logic_error);
    EXPECT_THROW(record.boolean(Field::count, true), std::logic_error);
}

TEST_F(RecordWriterTest, FieldsGoUnderTheirIndexesInTheOrderWritten) {
    borv::BinaryWriterImpl writer(*store);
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

    borv::BinaryReaderImpl reader(bytes, *store);
    const RecordFields fields = RecordFields::read(reader);
    EXPECT_EQ(fields.text(Field::name), QStringLiteral("a"));
    EXPECT_EQ(fields.optionalInteger(Field::count_), std::nullopt);
    EXPECT_TRUE(fields.boolean(Field::flag, false));
}

}  // namespace
}  // namespace record_fields_test
}  // namespace sk
