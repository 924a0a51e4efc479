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
            const borv::Value shared = SharedStoredValues::ofThisThread().read(reader);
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
            const borv::Value value = shared.read(reader);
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
