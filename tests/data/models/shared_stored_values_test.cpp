#include "data/models/shared_stored_values.h"

#include "borvstore/adapters/date_time.h"
#include "borvstore/binary/binary_reader_impl.h"
#include "borvstore/binary/binary_writer_impl.h"
#include "data/data_store_fixture.h"
#include "data/mappers/saved_record_mapper.h"
#include "data/models/stored_value_length.h"
#include "data/repositories/borv_saved_record_repository.h"
#include "data/saved_record_sample.h"
#include "support/manual_clock.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace sk {
namespace shared_stored_values_test {
namespace {

// Records that repeat one another's snapshots and students byte for byte, and records that differ
// from those in one small part each, in an order where the parts a record shares were read first.
std::vector<SavedRecord> recordsThatShareParts() {
    using Change = std::function<void(SavedRecord&)>;
    const Change changes[] = {
        [](SavedRecord&) {},
        [](SavedRecord&) {},
        [](SavedRecord& r) { r.students[1].displayName = QStringLiteral("Alî"); },
        [](SavedRecord& r) { r.students[0].colorValue.reset(); },
        [](SavedRecord& r) { r.students.removeLast(); },
        [](SavedRecord& r) { r.students.clear(); },
        [](SavedRecord& r) { r.templateSnapshot.title = QStringLiteral("Ujian Bulanan — Sains"); },
        [](SavedRecord& r) { r.templateSnapshot.fields[1].label = QStringLiteral("Catatan guru"); },
        [](SavedRecord& r) { r.templateSnapshot.fields[0].options["max"] = 50; },
        [](SavedRecord& r) { r.templateSnapshot.headerImage = QByteArray("\x89PNG\r\n\x00\x02", 8); },
        [](SavedRecord& r) { r.templateSnapshot.createdAt = test::sampleTime(1'700'000'000'001); },
        [](SavedRecord& r) { r.templateSnapshot.headerHeightPt.reset(); },
        [](SavedRecord& r) { r.classSnapshot.reset(); },
        [](SavedRecord& r) { r.classSnapshot = ClassSnapshot{QStringLiteral("5 Amanah")}; },
        [](SavedRecord& r) {
            r.notesByStudentId.clear();
            r.inputStatesByStudentId = {};
            r.commonValues = Json::object();
        },
        [](SavedRecord& r) { r.valuesByStudentId = Json::parse(R"({"s1":{"f1":"é 😀"},"s2":{}})"); },
        [](SavedRecord& r) { r.valuesByStudentId = Json::object(); },
        [](SavedRecord&) {},
    };
    std::vector<SavedRecord> records;
    std::int64_t savedAt = 1'710'000'000'000;
    for (const Change& change : changes) {
        SavedRecord record = test::sampleSavedRecord(QStringLiteral("r-%1").arg(records.size()), savedAt);
        change(record);
        records.push_back(record);
        savedAt += 1000;
    }
    return records;
}

class SharedStoredValuesTest : public test::DataStoreFixture {
protected:
    SharedStoredValuesTest() { records = BorvSavedRecordRepository::open(*store, clock); }

    void restart() {
        store->box<SavedRecordModel>(BorvSavedRecordRepository::kBoxName)->close();
        records.reset();
        reopen();
        records = BorvSavedRecordRepository::open(*store, clock);
    }

    test::ManualClock clock;
    std::unique_ptr<BorvSavedRecordRepository> records;
};

TEST_F(SharedStoredValuesTest, RecordsThatShareStoredPartsReadAsEachWasWritten) {
    const std::vector<SavedRecord> written = recordsThatShareParts();
    for (const SavedRecord& record : written) ASSERT_TRUE(records->create(record).isSuccess());
    // Read back after a restart, in list order and then one by one in the other order, so that each
    // shared part is met both first and again.
    for (int round = 0; round < 2; ++round) {
        restart();
        const SavedRecordList listed = records->getAll().value();
        ASSERT_EQ(listed.size(), written.size());
        for (std::size_t i = 0; i < written.size(); ++i)
            EXPECT_EQ(*listed[written.size() - 1 - i], written[i]) << written[i].id.toStdString();
        restart();
        for (const SavedRecord& record : written)
            EXPECT_EQ(records->getById(record.id).value(), record) << record.id.toStdString();
    }
}

TEST_F(SharedStoredValuesTest, AReadOfSharedPartsGivesWhatTheStoresOwnReadGives) {
    // Each record's model read through the shared parts, beside the same bytes read by the store
    // alone into a model of its own.
    for (const SavedRecord& record : recordsThatShareParts()) {
        const auto model = SavedRecordEntityMapper::toModel(record);
        borv::BinaryWriterImpl writer(*store);
        writer.write(borv::Value(std::shared_ptr<borv::Object>(model)));
        const std::vector<std::uint8_t> bytes(writer.toBytes().begin(), writer.toBytes().end());
        for (int read = 0; read < 2; ++read) {
            borv::BinaryReaderImpl reader(bytes, *store);
            const borv::Value shared = *SharedStoredValues::ofThisThread().read(reader);
            EXPECT_EQ(reader.availableBytes(), 0u);
            borv::BinaryReaderImpl plain(bytes, *store);
            EXPECT_EQ(SavedRecordModelMapper::toEntity(*shared.object<SavedRecordModel>()),
                      SavedRecordModelMapper::toEntity(*plain.read().object<SavedRecordModel>()))
                << record.id.toStdString();
        }
    }
}

TEST_F(SharedStoredValuesTest, EqualBytesGivenMicrosecondsOfTheirOwnAreNotShared) {
    // The file keeps whole milliseconds; a value written in this session reads with the
    // microseconds the box kept beside it, so bytes met before must not stand for it, nor it for
    // them.
    const borv::List moments{borv::ElementType::Any,
                             {borv::Value(std::make_shared<borv::DateTime>(1'700'000'000'000'456, true))}};
    borv::BinaryWriterImpl writer(*store);
    writer.write(borv::Value(moments));
    const std::vector<std::uint8_t> bytes(writer.toBytes().begin(), writer.toBytes().end());
    const std::vector<std::int16_t> kept{456};
    for (const bool keptFirst : {false, true}) {
        SharedStoredValues shared;
        const auto micros = [&](bool withKept) {
            borv::BinaryReaderImpl reader(bytes, *store);
            if (withKept) reader.restoreSubMilliseconds(kept);
            const borv::Value value = *shared.read(reader);
            EXPECT_EQ(reader.availableBytes(), 0u);
            return value.as<borv::List>().items.at(0).object<borv::DateTime>()->microsecondsSinceEpoch();
        };
        for (int read = 0; read < 2; ++read) {
            const bool withKept = (read == 0) == keptFirst;
            EXPECT_EQ(micros(withKept), withKept ? 1'700'000'000'000'456 : 1'700'000'000'000'000)
                << "kept first: " << keptFirst << ", read " << read;
        }
    }
}

TEST_F(SharedStoredValuesTest, EqualBytesAreSharedWhereTheirMicrosecondsAreTheSame) {
    // Values read one after another from one frame that kept microseconds beside it: a value met
    // again is given again where its date-time would be given the same part, and the values after
    // it are given their own parts.
    const auto moment = [] {
        return borv::Value(borv::List{borv::ElementType::Any,
                                      {borv::Value(std::make_shared<borv::DateTime>(1'700'000'000'000'000, true))}});
    };
    const borv::Value texts(borv::List{borv::ElementType::String, {borv::Value(std::string("Aisyah"))}});
    constexpr std::int64_t none = -1;
    struct Case {
        const char* name;
        std::vector<borv::Value> values;
        std::vector<std::int16_t> kept;
        std::vector<std::int64_t> micros;  // past the whole millisecond, of each value's date-time
        std::vector<bool> sameAsBefore;    // each value's date-time the very one read before it
    };
    const Case cases[] = {
        {"the same parts", {moment(), moment()}, {456, 456}, {456, 456}, {false, true}},
        {"other parts", {moment(), moment()}, {456, 789}, {456, 789}, {false, false}},
        {"none kept", {moment(), moment()}, {}, {0, 0}, {false, true}},
        {"a part kept for the first alone", {moment(), moment()}, {456}, {456, 0}, {false, false}},
        {"values without date-times first", {texts, texts, moment()}, {456}, {none, none, 456}, {false, false, false}},
        {"a value given again, then one of its own",
         {moment(), moment(), moment()},
         {456, 456, 789},
         {456, 456, 789},
         {false, true, false}},
    };
    for (const Case& c : cases) {
        borv::BinaryWriterImpl writer(*store);
        for (const borv::Value& value : c.values) writer.write(value);
        const std::vector<std::uint8_t> bytes(writer.toBytes().begin(), writer.toBytes().end());
        SharedStoredValues shared;
        borv::BinaryReaderImpl reader(bytes, *store);
        reader.restoreSubMilliseconds(c.kept);
        const borv::DateTime* before = nullptr;
        std::size_t dateTimes = 0;
        for (std::size_t n = 0; n < c.values.size(); ++n) {
            const borv::Value value = *shared.read(reader);
            const auto& items = value.as<borv::List>().items;
            const auto moment = items.at(0).object<borv::DateTime>();
            EXPECT_EQ(moment ? moment->microsecondsSinceEpoch() % 1000 : none, c.micros[n]) << c.name << ", value " << n;
            EXPECT_EQ(moment && moment.get() == before, c.sameAsBefore[n]) << c.name << ", value " << n;
            before = moment.get();
            dateTimes += moment ? 1 : 0;
        }
        EXPECT_EQ(reader.availableBytes(), 0u) << c.name;
        // As many parts asked for as the frame has date-times, so the frame reads with its parts.
        EXPECT_EQ(reader.subMillisecondsAsked(), dateTimes) << c.name;
    }
}

// A run of records read in save order holds a record of nearly every form a teacher uses: the
// snapshots of three hundred forms, met once each and then again, are all still kept the second time.
TEST_F(SharedStoredValuesTest, TheSnapshotsOfHundredsOfFormsReadInTurnAreSharedWhenMetAgain) {
    constexpr int kForms = 300;
    std::vector<std::vector<std::uint8_t>> stored;
    for (int n = 0; n < 2 * kForms; ++n) {
        SavedRecord record = test::sampleSavedRecord(QStringLiteral("r-%1").arg(n), 1'710'000'000'000 + n * 1000);
        record.templateSnapshot.title = QStringLiteral("Weekly form %1").arg(n % kForms);
        borv::BinaryWriterImpl writer(*store);
        writer.write(borv::Value(std::shared_ptr<borv::Object>(SavedRecordEntityMapper::toModel(record))));
        stored.emplace_back(writer.toBytes().begin(), writer.toBytes().end());
    }
    std::vector<std::shared_ptr<TemplateSnapshotModel>> snapshots;
    for (const std::vector<std::uint8_t>& bytes : stored) {
        borv::BinaryReaderImpl reader(bytes, *store);
        snapshots.push_back(SharedStoredValues::ofThisThread().read(reader)->object<SavedRecordModel>()->templateSnapshot);
    }
    int shared = 0;
    for (int n = 0; n < kForms; ++n) shared += snapshots[n] == snapshots[n + kForms] ? 1 : 0;
    EXPECT_EQ(shared, kForms);
    EXPECT_NE(snapshots[0], snapshots[1]);
}

TEST_F(SharedStoredValuesTest, RecordsWrittenInThisSessionShareTheirSnapshotsAndReadAsWritten) {
    // Each record saved at an instant with microseconds of its own, from one template whose
    // creation time has microseconds too, and read back before any restart (from the frames'
    // bytes and the parts kept beside them); the last from a template created a microsecond later.
    std::vector<SavedRecord> written;
    for (int n = 0; n < 4; ++n) {
        SavedRecord record = test::sampleSavedRecord(QStringLiteral("r-%1").arg(n), 1'710'000'000'000 + n * 1000);
        record.savedAt = Timestamp::fromMicrosecondsSinceEpoch(record.savedAt.microsecondsSinceEpoch() + 100 + n);
        record.templateSnapshot.createdAt = Timestamp::fromMicrosecondsSinceEpoch(1'700'000'000'000'456 + n / 3);
        ASSERT_TRUE(records->create(record).isSuccess());
        written.push_back(record);
    }
    const SavedRecordList listed = records->getAll().value();
    ASSERT_EQ(listed.size(), written.size());
    for (std::size_t i = 0; i < written.size(); ++i)
        EXPECT_EQ(*listed[written.size() - 1 - i], written[i]) << written[i].id.toStdString();
    // Newest first: the record of the other template, then three that share one snapshot.
    const auto titleOf = [&](std::size_t n) { return listed[n]->templateSnapshot.title.constData(); };
    const auto studentOf = [&](std::size_t n) { return listed[n]->students.at(0).displayName.constData(); };
    EXPECT_EQ(titleOf(1), titleOf(2));
    EXPECT_EQ(titleOf(2), titleOf(3));
    EXPECT_NE(titleOf(0), titleOf(1));
    for (std::size_t n = 1; n < listed.size(); ++n) EXPECT_EQ(studentOf(n), studentOf(0));
}

TEST(StoredValueLengthTest, MeasuresEveryKindOfStoredValueAndNothingCut) {
    borv::List texts{borv::ElementType::String,
                     {borv::Value(std::string("a")), borv::Value(std::string("bé"))}};
    borv::List mixed{borv::ElementType::Any,
                     {borv::Value(), borv::Value(std::int64_t{3}), borv::Value(2.5), borv::Value(true),
                      borv::Value(texts)}};
    const std::vector<borv::Value> values = {
        borv::Value(),
        borv::Value(std::int64_t{-7}),
        borv::Value(std::string("Ujian — é")),
        borv::Value(borv::Bytes{1, 2, 3}),
        borv::Value(texts),
        borv::Value(mixed),
        borv::Value(std::make_shared<borv::DateTime>(1'700'000'000'000'000, true)),
        borv::Value(
            std::shared_ptr<borv::Object>(SavedRecordEntityMapper::toModel(test::sampleSavedRecord()))),
    };
    borv::BorvImpl store;
    BorvRegistrar::registerAdapters(store);
    for (const borv::Value& value : values) {
        borv::BinaryWriterImpl writer(store);
        writer.write(value);
        std::vector<std::uint8_t> bytes(writer.toBytes().begin(), writer.toBytes().end());
        const std::size_t length = bytes.size();
        bytes.push_back(0x00);  // what follows the value is not part of it
        EXPECT_EQ(storedValueLength(bytes), length) << value.toString();
        EXPECT_EQ(storedValueLength(std::span(bytes).first(length - 1)), 0u) << value.toString();
    }
}

}  // namespace
}  // namespace shared_stored_values_test
}  // namespace sk
