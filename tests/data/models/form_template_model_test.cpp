/*
 * Checks the stored form of form templates, both through a box and byte by byte. One test takes a
 * template through mapper, box and reopened store and back; the others encode a model or build a
 * record by hand, adjust its bytes and decode it. A record is a type byte, a field count and then
 * index and value pairs, so a test that appends a pair also has to raise the count. Fields missing
 * from a short record take defaults, while a missing required field or a value of the wrong kind
 * stops the read.
 */
#include "data/models/form_template_model.h"

#include "borvstore/adapters/date_time.h"
#include "borvstore/binary/binary_reader_impl.h"
#include "borvstore/binary/binary_writer_impl.h"
#include "data/data_store_fixture.h"
#include "data/form_template_sample.h"
#include "data/mappers/form_field_mapper.h"
#include "data/mappers/form_template_mapper.h"
#include "data/models/record_fields.h"
#include "support/manual_clock.h"

#include <cstdint>
#include <vector>

namespace sk {
namespace form_template_model_test {
namespace {

class FormTemplateModelTest : public test::DataStoreFixture {
protected:
    // Writes the value through the store, which supplies the adapter for a model; the result
    // begins with the type byte and can be given to decode().
    std::vector<std::uint8_t> encode(const borv::Value& value) const {
        borv::BinaryWriterImpl writer(*store);
        writer.write(value);
        const auto bytes = writer.toBytes();
        return {bytes.begin(), bytes.end()};
    }
    // Errors thrown by an adapter pass through unchanged, which the failure tests rely on.
    borv::Value decode(const std::vector<std::uint8_t>& bytes) const {
        borv::BinaryReaderImpl reader(bytes, *store);
        return reader.read();
    }
    // Converting a model back to an entity takes a clock; a manual one keeps the real time out of
    // the result.
    test::ManualClock clock;
};

TEST_F(FormTemplateModelTest, TemplateReadsBackEqualAfterTheStoreIsReopened) {
    const FormTemplate original = test::sampleFormTemplate();
    {
        auto box = open<FormTemplateModel>("formTemplates");
        ASSERT_TRUE(box->put(original.id.toStdString(), FormTemplateEntityMapper::toModel(original)));
        box->close();
    }
    reopen();
    auto box = open<FormTemplateModel>("formTemplates");
    const auto stored = box->read(original.id.toStdString());
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(FormTemplateModelMapper::toEntity(*stored, clock), original);
}

TEST_F(FormTemplateModelTest, RecordsAreWrittenWithEveryIndexUnderTheirTypeIds) {
    const auto model = FormTemplateEntityMapper::toModel(test::sampleFormTemplate());
    const std::vector<std::uint8_t> bytes = encode(borv::Value(model));
    ASSERT_GE(bytes.size(), 4u);
    // The type id is written with 32 added, so id 2 appears as 34. The next byte is the number of
    // fields, and adding a field to the model changes it.
    EXPECT_EQ(bytes[0], 2 + 32);
    EXPECT_EQ(bytes[1], 48);
    EXPECT_EQ(bytes[2], 0);  // index 0, the id, comes first

    const auto field = FormFieldEntityMapper::toModel(test::sampleFormTemplate().fields.front());
    const std::vector<std::uint8_t> fieldBytes = encode(borv::Value(field));
    // The same layout for a single form field: type id 3 appears as 35, followed by a count of 12.
    EXPECT_EQ(fieldBytes[0], 3 + 32);
    EXPECT_EQ(fieldBytes[1], 12);
}

// What an older version wrote: only the first indexes, plus one this version does not know.
TEST_F(FormTemplateModelTest, ShortRecordReadsWithTheDefaultsAndIgnoresUnknownIndexes) {
    // Built by hand: type byte 34, a count of 4, then pairs for indexes 0, 1, 10 and 11, the id,
    // the title and two times.
    borv::BinaryWriterImpl writer(*store);
    writer.writeByte(2 + 32);
    writer.writeByte(4);
    writer.writeByte(0);
    writer.write(borv::Value("t1"));
    writer.writeByte(1);
    writer.write(borv::Value("Old"));
    writer.writeByte(10);
    writer.write(borv::Value(std::make_shared<borv::DateTime>(1'000'000, true)));
    writer.writeByte(11);
    writer.write(borv::Value(std::make_shared<borv::DateTime>(2'000'000, true)));
    const auto bytes = writer.toBytes();
    std::vector<std::uint8_t> withExtra(bytes.begin(), bytes.end());
    // Raises the count from 4 to 5 so that the reader takes in the pair appended below. With the
    // old count it would stop before index 60 and the test would not reach the unknown field.
    withExtra[1] = 5;
    withExtra.push_back(60);
    const auto extra = encode(borv::Value("future"));
    withExtra.insert(withExtra.end(), extra.begin(), extra.end());

    const auto model = decode(withExtra).object<FormTemplateModel>();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->title, "Old");
    // Nothing was stored for the fields from here on, so these values are the defaults that old
    // records depend on; changing one changes how existing data reads.
    EXPECT_EQ(model->version, 1);
    EXPECT_TRUE(model->headerFirstPageOnly);
    EXPECT_EQ(model->headerPaddingPx, 35);
    EXPECT_EQ(model->footerDividerLengthPercent, 100);
    EXPECT_EQ(model->formNote, kEmptyFormNoteJson);
    EXPECT_EQ(model->revisionHistory, "[]");
    EXPECT_EQ(model->customHeaderSettings, "{}");
    EXPECT_EQ(model->headerImagePickEnabled, false);
    EXPECT_TRUE(model->fields.empty());
}

// The record is well formed and its count of 1 is right, so the failure comes from the absent
// fields and not from running out of bytes.
TEST_F(FormTemplateModelTest, MissingRequiredFieldFailsTheRead) {
    borv::BinaryWriterImpl writer(*store);
    writer.writeByte(2 + 32);
    writer.writeByte(1);
    writer.writeByte(0);
    writer.write(borv::Value("t1"));
    const auto bytes = writer.toBytes();
    EXPECT_THROW(decode({bytes.begin(), bytes.end()}), StoredRecordError);
}

// Relies on the last pair winning when an index is repeated: the count goes from 48 to 49, and the
// number 5 added under index 0 replaces the id text. The kind is then wrong for that field, and
// the read throws instead of converting the number.
TEST_F(FormTemplateModelTest, StoredValueOfTheWrongKindFailsTheRead) {
    auto model = FormTemplateEntityMapper::toModel(test::sampleFormTemplate());
    std::vector<std::uint8_t> bytes = encode(borv::Value(model));
    // Index 0 holds a text; write a repeated index 0 holding a number after the last pair.
    bytes[1] = 49;
    const auto number = encode(borv::Value(5));
    bytes.push_back(0);
    bytes.insert(bytes.end(), number.begin(), number.end());
    EXPECT_THROW(decode(bytes), StoredRecordError);
}

}  // namespace
}  // namespace form_template_model_test
}  // namespace sk
