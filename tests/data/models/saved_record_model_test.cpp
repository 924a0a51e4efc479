/*
 * Pins the byte layout of stored records by encoding models and comparing them with frames built
 * by hand, then decodes hand-built frames to see which gaps get defaults and which fail. The
 * fixture's helpers feed one another: record() encodes its values through encode(), and its result
 * goes to decode() or is compared with encode()'s output. The models that come out are then passed
 * to the mapper, where a further check applies that decoding leaves out.
 */
#include "data/models/saved_record_model.h"

#include "borvstore/adapters/date_time.h"
#include "borvstore/binary/binary_reader_impl.h"
#include "borvstore/binary/binary_writer_impl.h"
#include "data/data_store_fixture.h"
#include "data/mappers/saved_record_mapper.h"
#include "data/models/record_fields.h"
#include "data/saved_record_sample.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace sk {
namespace saved_record_model_test {
namespace {

using Bytes = std::vector<std::uint8_t>;

class SavedRecordModelTest : public test::DataStoreFixture {
protected:
    Bytes encode(const borv::Value& value) const {
        borv::BinaryWriterImpl writer(*store);
        writer.write(value);
        const auto bytes = writer.toBytes();
        return {bytes.begin(), bytes.end()};
    }
    // Reads a single value and ignores whatever follows it, so a test that cares about leftover
    // bytes has to use a reader of its own and ask for availableBytes().
    borv::Value decode(const Bytes& bytes) const {
        borv::BinaryReaderImpl reader(bytes, *store);
        return reader.read();
    }
    // A record by hand: its stored type id, then the given index/value pairs.
    Bytes record(int storedTypeId, const std::vector<std::pair<int, borv::Value>>& pairs) const {
        // The type id and the pair count take one byte each, so both must stay below 256. Callers
        // pass the id with 32 already added: record(23 + 32, {{0, text}}) starts with 55, 1, 0,
        // and the encoded text follows.
        Bytes bytes{static_cast<std::uint8_t>(storedTypeId), static_cast<std::uint8_t>(pairs.size())};
        for (const auto& [index, value] : pairs) {
            // Pairs go out in the order given, with no sorting and no check for gaps or
            // duplicates, which is what lets tests leave out indexes.
            bytes.push_back(static_cast<std::uint8_t>(index));
            const Bytes encoded = encode(value);
            bytes.insert(bytes.end(), encoded.begin(), encoded.end());
        }
        return bytes;
    }
    // Takes milliseconds and multiplies, because DateTime counts microseconds: time(1'000) is
    // 1'000'000 microseconds, one second after the epoch.
    static borv::Value time(std::int64_t ms) {
        return borv::Value(std::make_shared<borv::DateTime>(ms * 1000, true));
    }
};

TEST_F(SavedRecordModelTest, SnapshotsOfClassAndStudentMatchTheirHandWrittenBytes) {
    auto classSnapshot = std::make_shared<ClassSnapshotModel>();
    classSnapshot->name = QStringLiteral("4 Bestari");
    // The expected text is encoded by the same writer, so this comparison pins the type id, count
    // and index, not the encoding of the text itself.
    EXPECT_EQ(encode(borv::Value(classSnapshot)), record(23 + 32, {{0, borv::Value("4 Bestari")}}));

    StudentSnapshotModel student;
    student.id = QStringLiteral("s1");
    student.displayName = QStringLiteral("Ali");
    student.defaultColorValue = 0xFFAA0000;
    // The two unset fields still appear as nulls at indexes 2 and 3, making the count five. The
    // colour is 4289331200, too large for a signed 32-bit integer, so it is compared as a 64-bit
    // one.
    EXPECT_EQ(encode(borv::Value(std::make_shared<StudentSnapshotModel>(student))),
              record(24 + 32, {{0, borv::Value("s1")},
                               {1, borv::Value("Ali")},
                               {2, borv::Value()},
                               {3, borv::Value()},
                               {4, borv::Value(std::int64_t{0xFFAA0000})}}));
}

TEST_F(SavedRecordModelTest, SavedRecordIsWrittenWithItsEighteenIndexesInOrder) {
    const SavedRecord sample = test::sampleSavedRecord();
    const Bytes bytes = encode(borv::Value(SavedRecordEntityMapper::toModel(sample)));
    borv::BinaryReaderImpl reader(bytes, *store);
    EXPECT_EQ(reader.readByte(), 20 + 32);
    // Fatal on a mismatch, as is the index check in the loop: once the position is out of step,
    // later reads would take value bytes for indexes.
    ASSERT_EQ(reader.readByte(), 18);
    std::vector<borv::Value> fields;
    for (int index = 0; index < 18; ++index) {
        ASSERT_EQ(reader.readByte(), index);
        fields.push_back(reader.read());
    }
    EXPECT_EQ(reader.availableBytes(), 0u);

    EXPECT_EQ(fields[0], borv::Value(sample.id.toStdString()));
    // Stored date-times keep whole milliseconds, so this equality needs a sample time without a
    // finer part.
    EXPECT_EQ(fields[1].object<borv::DateTime>()->microsecondsSinceEpoch(),
              sample.savedAt.microsecondsSinceEpoch());
    EXPECT_EQ(fields[2], borv::Value(std::int64_t{1}));  // complete
    EXPECT_EQ(fields[3], borv::Value(std::int64_t{1}));  // import
    EXPECT_EQ(fields[4], borv::Value("transit_table:tt-1"));
    EXPECT_TRUE(fields[5].isNull());
    EXPECT_EQ(fields[6], borv::Value("tpl-1"));
    EXPECT_EQ(fields[7], borv::Value("class-1"));
    const auto snapshot = fields[8].object<TemplateSnapshotModel>();
    ASSERT_NE(snapshot, nullptr);
    EXPECT_EQ(snapshot->title, sample.templateSnapshot.title);
    EXPECT_EQ(fields[9].object<ClassSnapshotModel>()->name, "4 Bestari");
    const auto* students = fields[10].getIf<borv::List>();
    ASSERT_NE(students, nullptr);
    ASSERT_EQ(students->items.size(), 2u);
    // List order is kept as it stands: s2 comes first here, while the notes text at index 12
    // begins with s1.
    EXPECT_EQ(students->items[0].object<StudentSnapshotModel>()->id, "s2");
    // The values are one JSON text, and only a fragment is searched for, so the rest of the sample
    // can change without breaking this line.
    EXPECT_NE(fields[11].getIf<std::string>()->find("\"s2\":{\"f1\":87.5"), std::string::npos);
    EXPECT_EQ(fields[12], borv::Value(R"({"s1":"Absent on Monday","s2":""})"));
    EXPECT_NE(fields[13].getIf<std::string>()->find("\"touched\":true"), std::string::npos);
    EXPECT_EQ(fields[14], borv::Value(std::int64_t{48'213}));
    EXPECT_EQ(fields[15], borv::Value(R"({"date":"2024-03-09","teacher":"Aminah"})"));
    EXPECT_EQ(fields[16], borv::Value("0d9c8b7a-6f5e-4d3c-2b1a-098765432100"));
    EXPECT_EQ(fields[17].object<borv::DateTime>()->microsecondsSinceEpoch(),
              sample.editedFromSavedAt->microsecondsSinceEpoch());

    // A nested object carries its own type id and count, so the decoded snapshot can be encoded
    // alone to check its header: 53, then 38 fields.
    const Bytes templateBytes = encode(fields[8]);
    EXPECT_EQ(templateBytes[0], 21 + 32);
    EXPECT_EQ(templateBytes[1], 38);
    const Bytes fieldBytes = encode(borv::Value(snapshot->fields.front()));
    EXPECT_EQ(fieldBytes[0], 22 + 32);
    EXPECT_EQ(fieldBytes[1], 5);
}

// What an older version wrote: no status or source, nothing from index 14 on, and a template
// snapshot with only its title.
TEST_F(SavedRecordModelTest, OlderRecordReadsWithTheDefaults) {
    // The short snapshot is decoded first, and the model is then encoded again inside the outer
    // record. Its defaults are therefore filled in by this read, and the outer frame holds a
    // snapshot with its fields written out.
    const borv::Value templateSnapshot = decode(record(21 + 32, {{0, borv::Value("Old form")}}));
    const auto model = decode(record(20 + 32, {{0, borv::Value("r1")},
                                               {1, time(1'000)},
                                               {2, borv::Value()},
                                               {8, templateSnapshot},
                                               {10, borv::Value()},
                                               {11, borv::Value()}}))
                           .object<SavedRecordModel>();
    ASSERT_NE(model, nullptr);
    // Both kinds of gap are covered: index 2 is present but null and gives status 1, while index 3
    // is absent and gives source 0.
    EXPECT_EQ(model->statusIndex, 1);
    EXPECT_EQ(model->sourceIndex, 0);
    EXPECT_EQ(model->classSnapshot, nullptr);
    EXPECT_TRUE(model->students->empty());
    // The defaults are the text of an empty JSON object, not an empty string, so the mapper can
    // turn them into Json::object() below.
    EXPECT_EQ(model->valuesByStudentIdJson, "{}");
    EXPECT_EQ(model->commonValuesJson, "{}");
    EXPECT_FALSE(model->vasoRecFileSizeBytes.has_value());
    EXPECT_FALSE(model->editedFromRecordId.has_value());
    EXPECT_FALSE(model->editedFromSavedAt.has_value());

    const TemplateSnapshotModel& t = *model->templateSnapshot;
    EXPECT_TRUE(t.headerFirstPageOnly);
    EXPECT_TRUE(t.footerFirstPageOnly);
    EXPECT_EQ(t.headerPaddingPx, 35);
    EXPECT_EQ(t.footerPaddingPx, 35);
    EXPECT_EQ(t.headerDividerLengthPercent, 100);
    EXPECT_EQ(t.footerDividerLengthPercent, 100);
    EXPECT_EQ(t.formNoteJson, kEmptyFormNoteJson);
    EXPECT_EQ(t.headerImagePickEnabled, false);

    const SavedRecord entity = SavedRecordModelMapper::toEntity(*model);
    EXPECT_EQ(entity.status, RecordStatus::complete);
    EXPECT_EQ(entity.source, RecordSource::manual);
    EXPECT_EQ(entity.commonValues, Json::object());
}

TEST_F(SavedRecordModelTest, StatusOutsideItsListStillReads) {
    const borv::Value templateSnapshot = decode(record(21 + 32, {{0, borv::Value("Form")}}));
    const auto model =
        decode(
            record(20 + 32,
                   {{0, borv::Value("r1")}, {1, time(1'000)}, {2, borv::Value(3.7)}, {8, templateSnapshot}}))
            .object<SavedRecordModel>();
    ASSERT_NE(model, nullptr);
    // A double is accepted for the status and cut toward zero, 3.7 becoming 3. Decoding does no
    // range check; the mapper throws, since 3 matches no status.
    EXPECT_EQ(model->statusIndex, 3);
    EXPECT_THROW(SavedRecordModelMapper::toEntity(*model), StoredRecordError);
}

struct BadRecordCase {
    const char* name;
    std::vector<std::pair<int, borv::Value>> pairs;
};

TEST_F(SavedRecordModelTest, MissingOrWronglyTypedFieldsFailTheRead) {
    const borv::Value snapshot = decode(record(21 + 32, {{0, borv::Value("Form")}}));
    // Each case spoils one thing in an otherwise readable record. A class snapshot or values text
    // may be absent, as the older record shows, but a value of the wrong type there still throws.
    const BadRecordCase cases[] = {
        {"no template snapshot", {{0, borv::Value("r1")}, {1, time(1)}}},
        {"null template snapshot", {{0, borv::Value("r1")}, {1, time(1)}, {8, borv::Value()}}},
        {"no saved time", {{0, borv::Value("r1")}, {8, snapshot}}},
        {"id a number", {{0, borv::Value(5)}, {1, time(1)}, {8, snapshot}}},
        {"class snapshot a text",
         {{0, borv::Value("r1")}, {1, time(1)}, {8, snapshot}, {9, borv::Value("4A")}}},
        {"values a boolean", {{0, borv::Value("r1")}, {1, time(1)}, {8, snapshot}, {11, borv::Value(true)}}},
    };
    for (const BadRecordCase& c : cases) {
        EXPECT_THROW(decode(record(20 + 32, c.pairs)), StoredRecordError) << c.name;
    }
    // The nested types are strict by themselves too: a template snapshot lacking its title at
    // index 0, and a form field with only two of its five indexes.
    EXPECT_THROW(decode(record(21 + 32, {{1, borv::Value()}})), StoredRecordError);
    EXPECT_THROW(decode(record(22 + 32, {{0, borv::Value("f1")}, {1, borv::Value("Score")}})),
                 StoredRecordError);
}

TEST_F(SavedRecordModelTest, ARecordCutShortFailsTheRead) {
    Bytes bytes = encode(borv::Value(SavedRecordEntityMapper::toModel(test::sampleSavedRecord())));
    // The header still promises 18 fields, so reading runs out of bytes. The cut may fall inside
    // any value, hence no particular exception type is expected.
    bytes.resize(bytes.size() / 2);
    EXPECT_ANY_THROW(decode(bytes));
}

}  // namespace
}  // namespace saved_record_model_test
}  // namespace sk
