/*
 * Checks how record entries are stored, read back, updated and soft-deleted, with a clock that
 * stands still. The tests go through the repository, and reach into its box where the repository
 * would not show or write what they need: the fields of a deleted entry, a record lacking some
 * fields, or values of the wrong shape. The sample entry's times lie before the clock's, so a
 * stamp set by the repository can be told from one the caller passed.
 */
#include "data/repositories/borv_record_entry_repository.h"

#include "borvstore/adapters/date_time.h"
#include "borvstore/binary/binary_reader_impl.h"
#include "borvstore/binary/binary_writer_impl.h"
#include "data/common/box_key.h"
#include "data/data_store_fixture.h"
#include "data/form_template_sample.h"
#include "data/mappers/record_entry_mapper.h"
#include "support/manual_clock.h"

#include <gtest/gtest.h>

namespace sk {
namespace borv_record_entry_repository_test {
namespace {

class BorvRecordEntryRepositoryTest : public test::DataStoreFixture {
protected:
    BorvRecordEntryRepositoryTest() { entries = BorvRecordEntryRepository::open(*store, clock); }

    // Gives the typed box under the repository, so a test can see or place a stored model without
    // the repository's checks.
    std::shared_ptr<borv::Box<RecordEntryModel>> box() const {
        return store->box<RecordEntryModel>(BorvRecordEntryRepository::kBoxName);
    }

    // Two calls with the same id give equal entries, so tests compare a result with a fresh call
    // instead of keeping the first one.
    static RecordEntry entryOf(const char* id) {
        RecordEntry entry;
        entry.id = QString::fromLatin1(id);
        entry.templateId = QStringLiteral("t1");
        entry.templateVersion = 2;
        entry.classGroupId = QStringLiteral("c1");
        entry.studentId = QStringLiteral("s1");
        entry.occurredAt = test::sampleTime(1'700'000'000'000);
        entry.values = Json::parse(R"({"f1":"Hadir","f2":[1,2]})");
        entry.status = RecordStatus::complete;
        entry.authorDeviceId = QStringLiteral("device-1");
        entry.createdAt = entry.occurredAt;
        entry.updatedAt = entry.occurredAt;
        return entry;
    }

    // Declared before the repository that is opened with it, so it is destroyed after it.
    test::ManualClock clock{test::sampleTime(1'750'000'000'000)};
    std::unique_ptr<BorvRecordEntryRepository> entries;
};

TEST_F(BorvRecordEntryRepositoryTest, AnEntryReadsBackEqualAfterARestart) {
    // Create keeps the times it is given; unlike update, it does not put the clock's time into
    // updatedAt.
    ASSERT_EQ(entries->create(entryOf("e1")).value(), entryOf("e1"));
    entries.reset();
    reopen();
    entries = BorvRecordEntryRepository::open(*store, clock);
    EXPECT_EQ(entries->getById("e1").value(), entryOf("e1"));
}

TEST_F(BorvRecordEntryRepositoryTest, UpdateStoresTheCurrentUtcTimeWhateverTheCallerPassed) {
    ASSERT_TRUE(entries->create(entryOf("e1")).isSuccess());
    RecordEntry changed = entryOf("e1");
    // Later than the clock's 1'750'000'000'000, so neither the passed time nor simply the later of
    // the two may be stored.
    changed.updatedAt = test::sampleTime(1'900'000'000'000);
    changed.status = RecordStatus::draft;
    const RecordEntry answered = entries->update(changed).value();
    EXPECT_EQ(answered.updatedAt, clock.now());
    EXPECT_TRUE(answered.updatedAt.isUtc());
    EXPECT_EQ(entries->getById("e1").value(), answered);
    EXPECT_EQ(entries->update(entryOf("missing")).error(), RepositoryError::notFound);
}

TEST_F(BorvRecordEntryRepositoryTest, DeleteKeepsTheRecordStampedAndCreateRevivesIt) {
    ASSERT_TRUE(entries->create(entryOf("e1")).isSuccess());
    ASSERT_TRUE(entries->deleteById("e1").isSuccess());
    // A deleted entry counts as absent, so a second deletion is refused and leaves the first stamp
    // as it was.
    EXPECT_EQ(entries->deleteById("e1").error(), RepositoryError::notFound);
    EXPECT_EQ(entries->update(entryOf("e1")).error(), RepositoryError::notFound);
    const auto stored = box()->read(boxKey("e1"));
    EXPECT_EQ(stored->deletedAt, clock.now());
    EXPECT_EQ(stored->updatedAt, clock.now());
    EXPECT_EQ(stored->valuesJson, R"({"f1":"Hadir","f2":[1,2]})");
    EXPECT_EQ(stored->statusIndex, 1);
    EXPECT_EQ(stored->authorDeviceId, "device-1");
    ASSERT_TRUE(entries->create(entryOf("e1")).isSuccess());
    // Reviving replaces the whole record: the deletion stamp is gone and updatedAt is the passed
    // time again, not the time of the deletion.
    EXPECT_EQ(entries->getById("e1").value(), entryOf("e1"));
}

TEST_F(BorvRecordEntryRepositoryTest, MissingValuesAndStatusReadAsAnEmptyDraft) {
    // The record is written byte by byte because the mapper would fill in each field. The indexes
    // 6 to 8 are skipped, which leaves the values and the status out, and reading must supply an
    // empty object and draft for them.
    borv::BinaryWriterImpl writer(*store);
    writer.writeByte(RecordEntryModelAdapter::kTypeId + 32);
    const auto time = [] {
        return borv::Value(std::make_shared<borv::DateTime>(1'700'000'000'000'000, true));
    };
    const std::pair<int, borv::Value> fields[] = {
        {0, borv::Value("e1")},
        {1, borv::Value("t1")},
        {2, borv::Value(3.7)},
        {3, borv::Value("c1")},
        {4, borv::Value("s1")},
        {5, time()},
        {9, time()},
        {10, time()},
    };
    // The count goes before the fields and must match the pairs that follow, here eight, or the
    // reader would stop early or run past them.
    writer.writeByte(std::size(fields));
    for (const auto& [index, value] : fields) {
        writer.writeByte(index);
        writer.write(value);
    }
    borv::BinaryReaderImpl reader(writer.toBytes(), *store);
    const auto model = reader.read().object<RecordEntryModel>();
    ASSERT_NE(model, nullptr);
    ASSERT_TRUE(box()->put(boxKey("e1"), model).isOk());
    const RecordEntry entry = entries->getById("e1").value();
    EXPECT_EQ(entry.status, RecordStatus::draft);
    EXPECT_EQ(entry.values, Json::object());
    // The 3.7 stored as a double is cut to 3; rounding would have given 4.
    EXPECT_EQ(entry.templateVersion, 3);
}

TEST_F(BorvRecordEntryRepositoryTest, ValuesOrStatusOfTheWrongShapeFailTheRead) {
    // Each case breaks one thing: "[1]" is JSON but no object, "{oops" is not JSON, and status 3
    // lies past the last known one. A field that is missing gets a default, but one that is there
    // and wrong fails the read.
    for (const auto& [values, status] : {std::pair{"[1]", 1}, std::pair{"{oops", 1}, std::pair{"{}", 3}}) {
        auto record = RecordEntryEntityMapper::toModel(entryOf("e1"));
        record->valuesJson = QString::fromLatin1(values);
        record->statusIndex = status;
        ASSERT_TRUE(box()->put(boxKey("e1"), record).isOk());
        EXPECT_EQ(entries->getById("e1").error(), RepositoryError::storageError) << values << status;
    }
}

}  // namespace
}  // namespace borv_record_entry_repository_test
}  // namespace sk
