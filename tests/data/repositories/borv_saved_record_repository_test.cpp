/*
 * Checks saved records as they are written, listed, streamed and read again after a restart, with
 * much weight on how often the box file is read and which values are shared. Records pass through
 * the repository into a box. The lists and streams over that box hand out shared pointers, so a
 * test can tell the very same record from an equal copy. Damaged records are put straight into the
 * box, and their log lines serve to count the reads. Streams deliver from the event loop, so the
 * tests turn it after each write. A file system that holds back background reads lets one test
 * look at the main thread in the meantime.
 */
#include "data/repositories/borv_saved_record_repository.h"

#include "data/common/box_key.h"
#include "data/data_store_fixture.h"
#include "data/mappers/saved_record_mapper.h"
#include "data/saved_record_sample.h"
#include "support/log_capture.h"
#include "support/manual_clock.h"
#include "support/watch_turns.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <string>

namespace sk {
namespace borv_saved_record_repository_test {
namespace {

using Ids = std::vector<QString>;

// Keeps the order, so a comparison of ids checks the sorting and the filter together.
Ids idsOf(const SavedRecordList& records) {
    Ids ids;
    for (const SharedSavedRecord& record : records) ids.push_back(record->id);
    return ids;
}

// Copies the records out so that their contents are compared. Two lists compared directly compare
// the shared pointers, which is how other tests ask for the very same records.
std::vector<SavedRecord> valuesOf(const SavedRecordList& records) {
    std::vector<SavedRecord> values;
    for (const SharedSavedRecord& record : records) values.push_back(*record);
    return values;
}

SavedRecord savedRecord(const char* id, std::int64_t savedAtMs,
                        RecordStatus status = RecordStatus::complete) {
    SavedRecord record = test::sampleSavedRecord(QString::fromLatin1(id), savedAtMs);
    record.status = status;
    return record;
}

// The real file system, but a read off the main thread waits until the test lets it go, so that
// a test sees what the main thread does while a background read is under way.
class HeldBackgroundReads final : public borv::FileSystem {
public:
    // Files opened here are wrapped so that their readAt passes the gate; those from openLocked
    // are handed on as they are.
    std::unique_ptr<borv::File> open(const std::filesystem::path& path, bool truncate) override {
        return std::make_unique<HeldFile>(real_->open(path, truncate), *this);
    }
    std::unique_ptr<borv::File> openLocked(const std::filesystem::path& path) override {
        return real_->openLocked(path);
    }
    bool exists(const std::filesystem::path& path) override { return real_->exists(path); }
    void remove(const std::filesystem::path& path) override { real_->remove(path); }
    void rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        real_->rename(from, to);
    }
    void createDirectories(const std::filesystem::path& path) override { real_->createDirectories(path); }
    void syncDirectory(const std::filesystem::path& path) override { real_->syncDirectory(path); }

    // True once a background read waits (within ten seconds).
    bool backgroundReadWaits() {
        // The wait gives up after ten seconds and then answers with the condition's last value, so
        // a read that never comes makes the test fail instead of hang.
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return waiting_ > 0; });
    }
    // The gate stays open from here on: released_ is not set back, so later reads pass without
    // waiting and a second call changes nothing.
    void release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }

private:
    // Owns the real file but only refers to the gate, so the file system must outlive the files it
    // opened.
    class HeldFile final : public borv::File {
    public:
        HeldFile(std::unique_ptr<borv::File> real, HeldBackgroundReads& gate) : real_(std::move(real)), gate_(gate) {}
        std::uint64_t size() override { return real_->size(); }
        std::size_t readAt(std::uint64_t offset, std::span<std::uint8_t> into) override {
            // The main thread must pass, because it is the one that calls release; held here, it
            // would wait for itself.
            if (QThread::currentThread() != QCoreApplication::instance()->thread()) gate_.hold();
            return real_->readAt(offset, into);
        }
        std::unique_ptr<borv::FileBytes> readAll() override { return real_->readAll(); }
        void writeAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) override {
            real_->writeAt(offset, bytes);
        }
        void truncate(std::uint64_t size) override { real_->truncate(size); }
        void sync() override { real_->sync(); }

    private:
        std::unique_ptr<borv::File> real_;
        HeldBackgroundReads& gate_;
    };

    void hold() {
        std::unique_lock lock(mutex_);
        // Counting and notifying come before the wait, so a test asking in backgroundReadWaits
        // wakes up. The wait gives up the mutex, without which release could not take it to open
        // the gate.
        ++waiting_;
        changed_.notify_all();
        changed_.wait(lock, [&] { return released_; });
        --waiting_;
    }

    std::shared_ptr<borv::FileSystem> real_ = borv::posixFileSystem();
    std::mutex mutex_;
    std::condition_variable changed_;
    // Both this and released_ are touched only with mutex_ held, as workers and the main thread
    // share them.
    int waiting_ = 0;
    bool released_ = false;
};

// A clock that answers in local time, as a careless caller might.
class LocalTimeClock final : public Clock {
public:
    // Answering in local time makes a missing conversion visible: a stamp taken over as it came
    // would not be in UTC. Tests move the clock by assigning to time.
    Timestamp now() const override { return time.toLocal(); }
    Timestamp time = test::sampleTime(1'800'000'000'000);
};

class BorvSavedRecordRepositoryTest : public test::DataStoreFixture {
protected:
    BorvSavedRecordRepositoryTest() { records = BorvSavedRecordRepository::open(*store, clock); }

    // Afterwards the records exist only in the file, so the next read has to decode them. The box
    // is closed and the repository let go before the store is replaced, and the new repository
    // sits on the new store. Another file system can be passed in to control the reads that
    // follow.
    void restart(std::shared_ptr<borv::FileSystem> files = borv::posixFileSystem()) {
        store->box<SavedRecordModel>(BorvSavedRecordRepository::kBoxName)->close();
        records.reset();
        reopen(std::move(files));
        records = BorvSavedRecordRepository::open(*store, clock);
    }

    std::shared_ptr<borv::Box<SavedRecordModel>> box() const {
        return store->box<SavedRecordModel>(BorvSavedRecordRepository::kBoxName);
    }

    // A failed ASSERT leaves this helper and not the test that called it; the failure names the
    // record that could not be made.
    void createAll(std::initializer_list<SavedRecord> all) {
        for (const SavedRecord& record : all)
            ASSERT_TRUE(records->create(record).isSuccess()) << record.id.toStdString();
    }

    // Declared before the repository so that it is still there when the repository is destroyed.
    LocalTimeClock clock;
    std::unique_ptr<BorvSavedRecordRepository> records;
};

TEST_F(BorvSavedRecordRepositoryTest, RecordsReadBackEqualAlsoAfterARestart) {
    const SavedRecord first = test::sampleSavedRecord();
    SavedRecord second = savedRecord("b-2", 1'720'000'000'000, RecordStatus::draft);
    // The second record goes without a class snapshot and students and carries a deletion stamp,
    // so absent, empty and optional parts make the trip through the file too.
    second.classSnapshot.reset();
    second.students.clear();
    second.deletedAt = test::sampleTime(1'730'000'000'000);
    ASSERT_EQ(records->create(first).value(), first);
    ASSERT_TRUE(records->create(second).isSuccess());
    EXPECT_EQ(records->getById(first.id).value(), first);

    restart();
    EXPECT_EQ(records->getById(first.id).value(), first);
    EXPECT_EQ(records->getByIdIncludingDeleted(second.id).value(), second);
    EXPECT_EQ(valuesOf(records->getAllIncludingDeleted().value()), (std::vector<SavedRecord>{second, first}));
}

TEST_F(BorvSavedRecordRepositoryTest, ListsAreNewestFirstAndFilterByStatusAndDeletion) {
    // By time the order is b, d, a, then e and f at the same instant, then c. The tie falls back
    // to the box's key order, which puts e before f. Drafts count as active, so b is in the
    // shortest list too.
    createAll({savedRecord("a", 3'000), savedRecord("b", 5'000, RecordStatus::draft),
               savedRecord("c", 1'000, RecordStatus::archived), savedRecord("d", 4'000),
               savedRecord("e", 2'000), savedRecord("f", 2'000)});
    ASSERT_TRUE(records->deleteById("d").isSuccess());

    struct ListCase {
        const char* name;
        // A pointer to the member function lets one loop run the three lists over the same
        // records.
        Result<SavedRecordList, RepositoryError> (BorvSavedRecordRepository::*list)();
        Ids expected;
    };
    const ListCase cases[] = {
        {"getAll", &BorvSavedRecordRepository::getAll, {"b", "a", "e", "f"}},
        {"getAllIncludingArchived",
         &BorvSavedRecordRepository::getAllIncludingArchived,
         {"b", "a", "e", "f", "c"}},
        {"getAllIncludingDeleted",
         &BorvSavedRecordRepository::getAllIncludingDeleted,
         {"b", "d", "a", "e", "f", "c"}},
    };
    for (const ListCase& c : cases) {
        EXPECT_EQ(idsOf(((*records).*c.list)().value()), c.expected) << c.name;
    }
    // The second place is the deleted d. Its status is still complete, since deletion is told by
    // the stamp and not by the status.
    EXPECT_EQ(records->getAllIncludingDeleted().value()[1]->status, RecordStatus::complete);
}

TEST_F(BorvSavedRecordRepositoryTest, DeleteStampsUtcOnceForEachCallAndKeepsEveryOtherField) {
    const SavedRecord original = test::sampleSavedRecord();
    createAll({original});
    ASSERT_TRUE(records->deleteById(original.id).isSuccess());

    const SavedRecord deleted = records->getByIdIncludingDeleted(original.id).value();
    ASSERT_TRUE(deleted.deletedAt.has_value());
    EXPECT_TRUE(deleted.deletedAt->isUtc());
    EXPECT_EQ(*deleted.deletedAt, clock.time.toUtc());
    // Comparing the whole record with the first one plus a stamp shows that deletion touched
    // nothing else.
    SavedRecord expected = original;
    expected.deletedAt = clock.time.toUtc();
    EXPECT_EQ(deleted, expected);
    // To a lookup or an update a deleted record is absent, although the call that includes deleted
    // ones still finds it.
    EXPECT_EQ(records->getById(original.id).error(), RepositoryError::notFound);
    EXPECT_EQ(records->update(original).error(), RepositoryError::notFound);

    // The clock moves on by 60'000 ms, one minute. A second deletion succeeds and takes the new
    // time, whereas an id that was never stored gives notFound.
    clock.time = test::sampleTime(1'800'000'060'000);
    ASSERT_TRUE(records->deleteById(original.id).isSuccess());
    EXPECT_EQ(*records->getByIdIncludingDeleted(original.id).value().deletedAt, clock.time.toUtc());
    EXPECT_EQ(records->deleteById(QStringLiteral("missing")).error(), RepositoryError::notFound);

    // Creating over a deleted id is allowed and replaces the record, deletion stamp included.
    ASSERT_TRUE(records->create(original).isSuccess());
    EXPECT_EQ(records->getById(original.id).value(), original);
}

TEST_F(BorvSavedRecordRepositoryTest, ArchiveGoesThroughTheStatus) {
    createAll({savedRecord("draft", 2'000, RecordStatus::draft), savedRecord("gone", 1'000)});
    ASSERT_TRUE(records->deleteById("gone").isSuccess());

    const SavedRecord archived = records->archive("draft").value();
    EXPECT_EQ(archived.status, RecordStatus::archived);
    // Archiving leaves the time of saving alone, so the record keeps its place in the lists.
    EXPECT_EQ(archived.savedAt, test::sampleTime(2'000));
    EXPECT_TRUE(records->getAll().value().empty());
    EXPECT_EQ(idsOf(records->getAllIncludingArchived().value()), Ids{"draft"});
    // An archived record still holds its id, unlike a deleted one.
    EXPECT_EQ(records->create(savedRecord("draft", 9'000)).error(), RepositoryError::alreadyExists);
    // The status from before is not remembered: this record was a draft and comes back as
    // complete.
    EXPECT_EQ(records->unarchive("draft").value().status, RecordStatus::complete);
    EXPECT_EQ(records->getById("draft").value().status, RecordStatus::complete);

    const auto boxFile = folder.path() / "savedrecords.borv";
    // The size of the box file shows that the refused calls wrote nothing at all, which a look at
    // the record alone would not prove.
    const auto sizeBefore = std::filesystem::file_size(boxFile);
    EXPECT_EQ(records->archive("gone").error(), RepositoryError::notFound);
    EXPECT_EQ(records->archive("missing").error(), RepositoryError::notFound);
    EXPECT_EQ(std::filesystem::file_size(boxFile), sizeBefore);
    EXPECT_EQ(records->getByIdIncludingDeleted("gone").value().status, RecordStatus::complete);
}

TEST_F(BorvSavedRecordRepositoryTest, AnUnreadableRecordIsLeftOutOfListsWithALogLineAndKeptAsStored) {
    createAll({savedRecord("good", 1'000)});
    auto damaged = SavedRecordEntityMapper::toModel(savedRecord("bad", 2'000));
    // The known statuses end below 3, so the record can be decoded but not mapped. It goes into
    // the box directly, because the mapper would not produce such an index.
    damaged->statusIndex = 3;
    ASSERT_TRUE(box()->put(borv::Key("bad"), damaged));

    test::LogCapture logs;
    EXPECT_EQ(idsOf(records->getAll().value()), Ids{"good"});
    EXPECT_EQ(idsOf(records->getAllIncludingDeleted().value()), Ids{"good"});
    EXPECT_EQ(logs.withPrefix("BorvSavedRecordRepository.getAll skipped the unreadable record bad").size(),
              1);
    // A damaged record answers storageError and not notFound, so a caller can tell it from one
    // that was never there.
    EXPECT_EQ(records->getById("bad").error(), RepositoryError::storageError);
    EXPECT_EQ(logs.withPrefix("BorvSavedRecordRepository.getById error: ").size(), 1);

    std::vector<Ids> emitted;
    auto subscription = records->watchAll().listen([&](const auto& list) { emitted.push_back(idsOf(list)); });
    QCoreApplication::processEvents();
    EXPECT_EQ(emitted, std::vector<Ids>{Ids{"good"}});

    restart();
    // Being skipped must not change the record: after a restart it is still in the file with the
    // same index, neither repaired nor removed.
    const auto kept = box()->read(borv::Key("bad"));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->statusIndex, 3);
}

// The records in batches are the list's, in its order, whether the list is at hand, the records
// were just written, or the box was opened afresh; read for their batch, none stays decoded.
TEST_F(BorvSavedRecordRepositoryTest, RecordsInBatchesAreTheListsInItsOrderAndStayInTheFile) {
    createAll({savedRecord("a", 3'000), savedRecord("b", 5'000, RecordStatus::draft),
               savedRecord("c", 1'000, RecordStatus::archived), savedRecord("d", 4'000), savedRecord("e", 2'000),
               savedRecord("f", 2'000), savedRecord("g", 2'000)});
    ASSERT_TRUE(records->deleteById("d").isSuccess());
    // Collects the ids batch by batch. The callback returns false once enough batches have come,
    // which ends the visit early yet still counts as success; the default of 100 is more than
    // these few records can fill.
    const auto inBatches = [&](bool includingDeleted, std::size_t batchSize, std::size_t batchesWanted = 100) {
        std::vector<Ids> batches;
        const auto visited = records->visitInBatches(includingDeleted, batchSize, [&](const SavedRecordList& batch) {
            batches.push_back(idsOf(batch));
            return batches.size() < batchesWanted;
        });
        EXPECT_TRUE(visited.isSuccess());
        return batches;
    };
    // A frame marked unread has its value in the file and not decoded in memory, so this counts
    // the records that take up no decoded value.
    const auto unreadFrames = [&] {
        const auto frames = box()->frames();
        return std::count_if(frames.begin(), frames.end(), [](const borv::FramePtr& frame) { return frame->unread; });
    };
    // By time the order is b, d, a, then e, f and g at one instant, then c. The visit without
    // deleted records drops d but keeps the archived c, and the gap is closed before the batches
    // are cut: b, a, e and not b, a.
    const std::vector<Ids> live{{"b", "a", "e"}, {"f", "g", "c"}};
    const std::vector<Ids> every{{"b", "d", "a"}, {"e", "f", "g"}, {"c"}};

    ASSERT_EQ(unreadFrames(), 7) << "written values went back to the file";
    EXPECT_EQ(inBatches(false, 3), live);
    EXPECT_EQ(inBatches(true, 3), every);
    // A batch size of 0 works as 1, so the visit still gets on.
    EXPECT_EQ(inBatches(true, 0), (std::vector<Ids>{{"b"}, {"d"}, {"a"}, {"e"}, {"f"}, {"g"}, {"c"}}));
    EXPECT_EQ(inBatches(true, 2, 2), (std::vector<Ids>{{"b", "d"}, {"a", "e"}})) << "the visit stops";
    EXPECT_EQ(unreadFrames(), 7) << "nothing stayed decoded";

    restart();
    EXPECT_EQ(inBatches(true, 3), every) << "opened afresh";
    EXPECT_EQ(unreadFrames(), 7);

    // From here on a whole list is held, and a visit is expected to hand out its records instead
    // of reading the file again.
    const SavedRecordList listed = records->getAllIncludingDeleted().value();
    const auto handedOut = [&] {
        // Addresses are compared, which is sound because the list above keeps its records alive,
        // so no address can be used again for another record.
        std::vector<const SavedRecord*> handed;
        EXPECT_TRUE(records
                        ->visitInBatches(true, 4,
                                         [&](const SavedRecordList& batch) {
                                             for (const auto& record : batch) handed.push_back(record.get());
                                             return true;
                                         })
                        .isSuccess());
        return handed;
    };
    std::vector<const SavedRecord*> listedRecords;
    for (const auto& record : listed) listedRecords.push_back(record.get());
    EXPECT_EQ(handedOut(), listedRecords) << "the list at hand: its very records";
    EXPECT_EQ(inBatches(false, 3), live);
}

TEST_F(BorvSavedRecordRepositoryTest, AnUnreadableRecordIsLeftOutOfTheBatchesWithALogLine) {
    createAll({savedRecord("good", 1'000), savedRecord("later", 3'000)});
    auto damaged = SavedRecordEntityMapper::toModel(savedRecord("bad", 2'000));
    damaged->statusIndex = 3;
    ASSERT_TRUE(box()->put(borv::Key("bad"), damaged));
    damaged.reset();
    restart();

    test::LogCapture logs;
    std::vector<Ids> batches;
    ASSERT_TRUE(records
                    ->visitInBatches(true, 5,
                                     [&](const SavedRecordList& batch) {
                                         batches.push_back(idsOf(batch));
                                         return true;
                                     })
                    .isSuccess());
    // Fewer records than the batch size give one short batch, and the damaged one, which by time
    // lies between the two, takes up no place in it.
    EXPECT_EQ(batches, (std::vector<Ids>{{"later", "good"}}));
    // The warning carries the name of the list with the same contents, not that of the visit
    // itself. The longer test below relies on this when it looks up the warnings of a visit.
    EXPECT_EQ(logs.withPrefix("BorvSavedRecordRepository.getAllIncludingDeleted skipped the unreadable record bad").size(), 1);
}

// A list of many records after a restart has them decoded and mapped on several threads. What it
// lists is, record for record and in the same order, what reading them one at a time on this
// thread gives, and it warns of each damaged record among them as that reading does, in key
// order, then counts them: records whose status is out of range, whose per-student values are
// not JSON, or that lack their form's snapshot (which fails the stored record's own read). So it
// is also when some records were looked up or written before the list.
// Many records after a restart, some damaged, listed as one thread reads them one at a time (the
// same records in the same order, each damaged one told of once in key order), whether the list
// decodes them on several threads while it gathers them or the first stream's background workers
// decoded them before.
TEST_F(BorvSavedRecordRepositoryTest, AListOfManyRecordsReadOnSeveralThreadsIsWhatOneThreadReads) {
    // The records fall on 400 instants, as 7 and 400 share no factor, so three or four meet at
    // each: n = 1 and n = 401 both get 7'000.
    constexpr int kRecords = 1'300;
    // Padding to four digits makes the order of the keys as text the same as the order of the
    // numbers.
    const auto idOf = [](int n) { return QStringLiteral("r-%1").arg(n, 4, 10, QLatin1Char('0')); };
    int damaged = 0;
    for (int n = 0; n < kRecords; ++n) {
        // Several records share each instant, so the order among them is the box's too.
        SavedRecord record = test::sampleSavedRecord(idOf(n), 1'000 * ((n * 7) % 400));
        record.status = static_cast<RecordStatus>(n % 3);
        if (n % 11 == 0) record.deletedAt = test::sampleTime(5'000'000 + n);
        auto model = SavedRecordEntityMapper::toModel(record);
        // Three kinds of damage: a status out of range, a text that is not JSON, and a missing
        // snapshot. Below 1'300 no record meets two of these conditions, so they make 14 + 15 + 16
        // = 45 damaged ones.
        if (n % 97 == 5) model->statusIndex = 3;
        if (n % 89 == 7) model->valuesByStudentIdJson = "{\"s1\": nope}";
        if (n % 83 == 9) model->templateSnapshot.reset();
        if (n % 97 == 5 || n % 89 == 7 || n % 83 == 9) ++damaged;
        ASSERT_TRUE(box()->put(borv::Key(idOf(n).toStdString()), model)) << n;
    }
    // What follows " skipped " in the warnings of one operation.
    const auto skips = [&](const test::LogCapture& logs, const QString& operation) {
        // Cuts off the part that names the operation, so that the warnings of two different
        // operations can be compared line by line.
        const QString skipped = QStringLiteral("BorvSavedRecordRepository.%1 skipped ").arg(operation);
        QStringList lines;
        for (const LogRecord& record : logs.withPrefix(skipped)) lines.push_back(record.message.mid(skipped.size()));
        return lines;
    };
    const struct {
        const char* name;
        std::function<void()> beforeTheList;
    } cases[] = {
        {"every record unread", [] {}},
        {"some looked up first",
         [&] {
             // Every tenth record is decoded before the list is asked for. The result is dropped
             // because some of these are damaged and their lookup fails.
             for (int n = 0; n < kRecords; n += 10) (void)records->getByIdIncludingDeleted(idOf(n));
         }},
        {"some written first",
         [&] {
             // Neither of these two is deleted or damaged, so the updates must succeed; the first
             // gets a new time and so moves in the order.
             ASSERT_TRUE(records->update(savedRecord("r-0003", 77'000)).isSuccess());
             ASSERT_TRUE(records->update(savedRecord("r-0640", 1'000)).isSuccess());
             // Made by the first listing's turn, written again by the next.
             const SavedRecord added = savedRecord("r-9999", 2'000);
             const bool made = records->getByIdIncludingDeleted(added.id).isSuccess();
             ASSERT_TRUE((made ? records->update(added) : records->create(added)).isSuccess());
         }},
    };
    // Each listing pairs the way a list is first made with a second call for the same list. The
    // operation is the name its warnings carry, and the flag tells whether deleted records belong
    // in it.
    const struct {
        const char* name;
        bool includingDeleted;
        const char* operation;  // that tells of the damaged records
        std::function<SavedRecordList()> list;
        std::function<SavedRecordList()> alike;
    } listings[] = {
        {"the list", true, "getAllIncludingDeleted",
         [&] { return records->getAllIncludingDeleted().value(); },
         [&] { return records->getAllIncludingDeleted().value(); }},
        {"the first stream", false, "watchAllIncludingArchived",
         [&] {
             std::optional<SavedRecordList> first;
             auto stream = records->watchAllIncludingArchived().listen([&](const SavedRecordList& list) {
                 // Only the first list counts, as that is the one made from the background
                 // decoding.
                 if (!first) first = list;
             });
             EXPECT_TRUE(QTest::qWaitFor([&] { return first.has_value(); }, 10'000));
             return first.value_or(SavedRecordList{});
         },
         [&] { return records->getAllIncludingArchived().value(); }},
    };
    // Two listings with three cases make six runs over the same stored records. What one run
    // writes is still there for the next.
    for (const auto& listing : listings) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(listing.name) + ", " + c.name);
            restart();
            c.beforeTheList();
            test::LogCapture readOneAtATime;
            std::vector<SavedRecord> expected;
            // The expected list is read before the tested one. Once a whole list is kept, a visit
            // hands out its records, and the test would compare the list with itself.
            ASSERT_TRUE(records
                            ->visitInBatches(true, 100,
                                             [&](const SavedRecordList& batch) {
                                                 for (const auto& record : batch)
                                                     if (listing.includingDeleted || !record->deletedAt)
                                                         expected.push_back(*record);
                                                 return true;
                                             })
                            .isSuccess());
            // The visit includes deleted records, so its warnings have that list's name in both
            // listings.
            QStringList expectedSkips = skips(readOneAtATime, QStringLiteral("getAllIncludingDeleted"));
            expectedSkips.sort();  // the keys are of one width: their warnings sort in key order
            // Damaged records are told of whether deleted or not. Record r-0781 is both, since 781
            // is 11 times 71 and leaves 5 when divided by 97, and even the stream without deleted
            // records has to warn of it.
            ASSERT_EQ(expectedSkips.size(), damaged);
            // Taken anew in each run, because the last case adds r-9999 and the count grows from
            // 1'300 to 1'301.
            const std::size_t stored = box()->length();

            test::LogCapture listingLogs;
            const SavedRecordList listed = listing.list();
            EXPECT_EQ(valuesOf(listed), expected);
            EXPECT_EQ(skips(listingLogs, QString::fromLatin1(listing.operation)), expectedSkips);
            EXPECT_EQ(listingLogs
                          .withPrefix(QStringLiteral("BorvSavedRecordRepository.%1 left out %2 of %3 records")
                                          .arg(QString::fromLatin1(listing.operation))
                                          .arg(damaged)
                                          .arg(stored))
                          .size(),
                      1);
            for (int n = 0; n < kRecords; n += 50) {
                // Samples every fiftieth record to see that a lookup gives what the list gave.
                // Deleted or damaged ones may be missing from the list and are passed over.
                const auto found = std::find_if(listed.begin(), listed.end(),
                                                [&](const SharedSavedRecord& record) { return record->id == idOf(n); });
                if (found == listed.end()) continue;
                EXPECT_EQ(records->getByIdIncludingDeleted(idOf(n)).value(), **found) << n;
            }
            // Compares shared pointers, so the second call must hand out the same records and not
            // decode them again.
            EXPECT_EQ(listing.alike(), listed) << "the list is kept as it was";
            if (listing.includingDeleted) {
                // A write after the list brings it up to date by the written key alone: the other records
                // stay the very ones listed.
                const SavedRecord edited = savedRecord("r-0001", 900'000);
                // The other times end at 399'000, so 900'000 takes the record to the front, and
                // the rest should follow in the order they had.
                ASSERT_TRUE(records->update(edited).isSuccess());
                const SavedRecordList relisted = records->getAllIncludingDeleted().value();
                ASSERT_EQ(relisted.size(), listed.size());
                EXPECT_EQ(*relisted.front(), edited);
                SavedRecordList unchanged;
                // Copies the pointers and not the contents, so the comparison below fails if a
                // single untouched record was made anew.
                std::copy_if(listed.begin(), listed.end(), std::back_inserter(unchanged),
                             [](const SharedSavedRecord& record) { return record->id != QStringLiteral("r-0001"); });
                EXPECT_EQ(SavedRecordList(relisted.begin() + 1, relisted.end()), unchanged);
                EXPECT_EQ(records->getByIdIncludingDeleted(QStringLiteral("r-0001")).value(), edited);
            }
        }
    }
}

// Each stored record is read and mapped once while it is unchanged, and every list and stream
// over the box shares that one read until the box changes. The unreadable record tells how often
// the box was read: its warning comes with every read.
TEST_F(BorvSavedRecordRepositoryTest, ListsStreamsAndLookupsShareOneReadUntilTheBoxChanges) {
    createAll({savedRecord("a", 1'000), savedRecord("b", 2'000, RecordStatus::archived)});
    auto damaged = SavedRecordEntityMapper::toModel(savedRecord("bad", 3'000));
    damaged->statusIndex = 3;
    ASSERT_TRUE(box()->put(borv::Key("bad"), damaged));

    test::LogCapture logs;
    // Looks for the skipped record without the name of the operation, because whichever stream or
    // list asks first makes the read and gives the warning its name.
    const auto reads = [&] {
        int count = 0;
        for (const LogRecord& record : logs.records())
            if (record.message.contains("skipped the unreadable record bad")) ++count;
        return count;
    };
    std::vector<SavedRecordList> active, live, ofSource;
    auto activeStream = records->watchAll().listen([&](const auto& list) { active.push_back(list); });
    auto liveStream = records->watchAllIncludingArchived().listen([&](const auto& list) { live.push_back(list); });
    auto sourceStream = records->watchBySourceIncludingArchived(RecordSource::import_).listen(
        [&](const auto& list) { ofSource.push_back(list); });
    test::deliverChanges();
    const SavedRecordList listed = records->getAll().value();
    EXPECT_EQ(idsOf(listed), Ids{"a"});
    EXPECT_EQ(idsOf(records->getAllIncludingDeleted().value()), (Ids{"b", "a"}));
    EXPECT_EQ(records->getById("a").value().id, "a");
    EXPECT_EQ(reads(), 1) << "three streams, two lists and a lookup read the box once";
    ASSERT_EQ(active.size(), 1u);
    ASSERT_EQ(live.size(), 1u);
    ASSERT_EQ(ofSource.size(), 1u);
    EXPECT_EQ(ofSource[0], live[0]) << "every sample record is imported; the archived one is kept";
    EXPECT_EQ(active[0][0], listed[0]) << "the streams and the list hand out the same record, not copies";
    // The live list is b, a, so its second place is the same a that leads the active one.
    EXPECT_EQ(live[0][1], listed[0]);

    createAll({savedRecord("c", 4'000)});
    test::deliverChanges();
    const SavedRecordList relisted = records->getAll().value();
    EXPECT_EQ(idsOf(relisted), (Ids{"c", "a"}));
    EXPECT_EQ(reads(), 2) << "a change makes one more read, whoever asks";
    EXPECT_EQ(idsOf(active.back()), (Ids{"c", "a"}));
    EXPECT_EQ(idsOf(live.back()), (Ids{"c", "b", "a"}));
    // The new record took the front and a moved to the second place, still as the same shared
    // value.
    EXPECT_EQ(relisted[1], listed[0]) << "an unchanged record keeps its shared value across a change";

    ASSERT_TRUE(records->update(savedRecord("a", 1'000, RecordStatus::draft)).isSuccess());
    // The list is asked for without turning the event loop: lists take in a write at once, while
    // streams hear of it on the next turn.
    const SavedRecordList afterEdit = records->getAll().value();
    ASSERT_EQ(idsOf(afterEdit), (Ids{"c", "a"}));
    EXPECT_NE(afterEdit[1], listed[0]) << "an edited record is a new value";
    EXPECT_EQ(afterEdit[1]->status, RecordStatus::draft);
    // The first list is still held here, so an edit made inside the shared record would show up in
    // it.
    EXPECT_EQ(listed[0]->status, RecordStatus::complete) << "a value handed out before never changes";
}

// After a restart the first streams decode the stored records in a background worker: the event
// loop goes on turning and writes go on meanwhile, and the first values, which hold back until
// the worker is done, are what the lists read, the write made meanwhile included.
TEST_F(BorvSavedRecordRepositoryTest, TheFirstStreamsAfterARestartDecodeInTheBackgroundWhileTheWindowAnswers) {
    const SavedRecord archived = savedRecord("b", 2'000, RecordStatus::archived);
    createAll({savedRecord("a", 1'000), archived, savedRecord("c", 3'000)});
    // Put under the store after the records are written, so that it is there for the reads that
    // follow the restart.
    auto held = std::make_shared<HeldBackgroundReads>();
    restart(held);
    // A failed ASSERT leaves the test early. The destructor opens the gate even then, before the
    // fixture is torn down; otherwise the held workers would go on waiting.
    struct ReleaseAtEnd {
        HeldBackgroundReads& reads;
        ~ReleaseAtEnd() { reads.release(); }
    } releaseAtEnd{*held};

    std::vector<SavedRecordList> active, live, ofSource;
    auto activeStream = records->watchAll().listen([&](const auto& list) { active.push_back(list); });
    auto liveStream = records->watchAllIncludingArchived().listen([&](const auto& list) { live.push_back(list); });
    auto sourceStream = records->watchBySourceIncludingArchived(RecordSource::import_).listen(
        [&](const auto& list) { ofSource.push_back(list); });
    // The workers start as the streams are listened to, and the event loop goes on turning.
    for (int i = 0; i < 2; ++i) QCoreApplication::processEvents();
    ASSERT_TRUE(held->backgroundReadWaits()) << "the records are read off the main thread";
    int turns = 0;
    // A timer of zero fires on a later turn of the loop, so its count shows that the main thread
    // is not stuck behind the worker.
    QTimer::singleShot(0, [&] { ++turns; });
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(turns, 1) << "the event loop turns while the records are decoded";
    // The main thread's own reads and writes pass the gate, so this create finishes while the
    // worker is still held.
    createAll({savedRecord("d", 4'000)});
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    EXPECT_TRUE(active.empty());
    EXPECT_TRUE(live.empty()) << "no value before the worker is done, not even for the write";
    EXPECT_TRUE(ofSource.empty());

    held->release();
    const auto allDelivered = [&] { return !active.empty() && !live.empty() && !ofSource.empty(); };
    ASSERT_TRUE(QTest::qWaitFor(allDelivered, 10'000));
    // The extra turns give a second value the chance to arrive, without which the checks for
    // exactly one would prove little.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    ASSERT_EQ(active.size(), 1u) << "the write before the first value is in it";
    ASSERT_EQ(live.size(), 1u);
    ASSERT_EQ(ofSource.size(), 1u);
    EXPECT_EQ(ofSource[0], live[0]) << "every sample record is imported; the archived one is kept";
    // The record d, written while the worker was held, comes first by its time, and the archived b
    // is left out.
    EXPECT_EQ(valuesOf(active[0]), (std::vector<SavedRecord>{savedRecord("d", 4'000), savedRecord("c", 3'000),
                                                             savedRecord("a", 1'000)}));
    EXPECT_EQ(idsOf(live[0]), (Ids{"d", "c", "b", "a"}));
    EXPECT_EQ(*live[0][2], archived);
    // Compares shared pointers: asking for the list afterwards must not decode the records a
    // second time.
    EXPECT_EQ(records->getAll().value(), active[0]) << "the list shares what the worker decoded";
}

// The archived list after a restart is what the whole list holds with that status, in its order
// (a save at the same instant in box order), read without decoding the other records; the other
// lists still get every record, and a record archived or restored later moves in or out.
TEST_F(BorvSavedRecordRepositoryTest, TheArchivedStreamDecodesOnlyTheArchivedRecordsAndListsWhatTheWholeListHolds) {
    // Archived and deleted at once: it has the status the stream looks for, yet must neither be
    // listed nor decoded.
    SavedRecord deletedArchived = savedRecord("d", 4'000, RecordStatus::archived);
    deletedArchived.deletedAt = test::sampleTime(1'730'000'000'000);
    createAll({savedRecord("a", 1'000), savedRecord("b", 2'000, RecordStatus::archived),
               savedRecord("c", 3'000, RecordStatus::draft), deletedArchived,
               savedRecord("e", 2'000, RecordStatus::archived), savedRecord("f", 5'000, RecordStatus::archived),
               savedRecord("g", 6'000)});
    restart();

    std::vector<SavedRecordList> archived;
    auto stream = records->watchArchived().listen([&](const auto& list) { archived.push_back(list); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !archived.empty(); }, 10'000));
    // By time f comes first, and b and e share an instant and so stand in key order.
    EXPECT_EQ(idsOf(archived[0]), (Ids{"f", "b", "e"}));
    // The frames are looked at before another list is asked for, since a list of all records would
    // decode the remaining ones and hide the difference.
    for (const borv::FramePtr& frame : box()->frames()) {
        const std::string key = frame->key.asString();
        EXPECT_EQ(frame->unread, key == "a" || key == "c" || key == "d" || key == "g")
            << key << ": only the live archived records are decoded";
    }

    SavedRecordList expected;
    const SavedRecordList live = records->getAllIncludingArchived().value();
    for (const SharedSavedRecord& record : live)
        if (record->status == RecordStatus::archived) expected.push_back(record);
    // Compares shared pointers, so the whole list must have taken over the records the archived
    // stream had decoded.
    EXPECT_EQ(archived[0], expected) << "the same shared records, in the same order";
    EXPECT_EQ(idsOf(records->getAllIncludingDeleted().value()), (Ids{"g", "f", "d", "c", "b", "e", "a"}));

    ASSERT_TRUE(records->archive("a").isSuccess());
    ASSERT_TRUE(records->unarchive("f").isSuccess());
    test::deliverChanges();
    // Restored, f leaves the list. Archived, a joins it at the end, because it keeps its time of
    // 1'000.
    EXPECT_EQ(idsOf(archived.back()), (Ids{"b", "e", "a"}));
}

// Streams of every record asked for while the archived records are decoded get every record once
// that is done; a restart whose first stream is the archived one lists the same afterwards.
TEST_F(BorvSavedRecordRepositoryTest, StreamsOfEveryRecordAskedMeanwhileGetEveryRecord) {
    createAll({savedRecord("a", 1'000), savedRecord("b", 2'000, RecordStatus::archived), savedRecord("c", 3'000)});
    restart();
    // Both streams are listened to before the loop turns, so the request for every record comes
    // while the one for the archived records is still open.
    std::vector<SavedRecordList> archived, live;
    auto archivedStream = records->watchArchived().listen([&](const auto& list) { archived.push_back(list); });
    auto liveStream = records->watchAllIncludingArchived().listen([&](const auto& list) { live.push_back(list); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !archived.empty() && !live.empty(); }, 10'000));
    EXPECT_EQ(idsOf(archived[0]), Ids{"b"});
    EXPECT_EQ(idsOf(live[0]), (Ids{"c", "b", "a"}));
    EXPECT_EQ(archived[0][0], live[0][1]) << "one decoded record shared by both";
    // The narrower read must not leave the others undecoded once a stream has asked for all of
    // them.
    for (const borv::FramePtr& frame : box()->frames()) EXPECT_FALSE(frame->unread) << frame->key.toString();
}

TEST_F(BorvSavedRecordRepositoryTest, AValueWithoutAJsonTextFailsTheWriteAndStoresNothing) {
    SavedRecord record = test::sampleSavedRecord();
    // JSON has no way to write a NaN, so the record cannot be turned into text and the write has
    // to fail before it reaches the box.
    record.commonValues["score"] = std::numeric_limits<double>::quiet_NaN();
    test::LogCapture logs;
    EXPECT_EQ(records->create(record).error(), RepositoryError::storageError);
    EXPECT_EQ(logs.withPrefix("BorvSavedRecordRepository.create error: ").size(), 1);
    // Asked with deleted records included, so a half-made record of whatever state would be found.
    EXPECT_EQ(records->getByIdIncludingDeleted(record.id).error(), RepositoryError::notFound);

    createAll({test::sampleSavedRecord()});
    // The same value in an update must leave the stored record as it was.
    EXPECT_EQ(records->update(record).error(), RepositoryError::storageError);
    EXPECT_EQ(records->getById(record.id).value(), test::sampleSavedRecord());
}

TEST_F(BorvSavedRecordRepositoryTest, WatchAllEmitsOnListenAndOnceAfterEachTurnOfChangesWhenTheWritesReturned) {
    std::vector<Ids> emitted;
    auto subscription = records->watchAll().listen([&](const auto& list) { emitted.push_back(idsOf(list)); });
    // Listening alone delivers nothing; the first list comes with the next turn of the loop.
    EXPECT_TRUE(emitted.empty());
    test::deliverChanges();
    EXPECT_EQ(emitted, std::vector<Ids>{Ids{}});

    ASSERT_TRUE(records->create(savedRecord("a", 1'000)).isSuccess());
    ASSERT_TRUE(records->create(savedRecord("b", 2'000)).isSuccess());
    // The writes have returned and the listener has not been called, so a listener never runs
    // inside a write here. The turn below then tells of both at once.
    EXPECT_EQ(emitted.size(), 1u);
    test::deliverChanges();
    EXPECT_EQ(emitted, (std::vector<Ids>{{}, {"b", "a"}})) << "both writes told at once";

    ASSERT_TRUE(records->archive("b").isSuccess());
    test::deliverChanges();
    EXPECT_EQ(emitted.back(), Ids{"a"});
    EXPECT_EQ(emitted.size(), 3u);

    subscription.cancel();
    ASSERT_TRUE(records->deleteById("a").isSuccess());
    test::deliverChanges();
    // After the cancel, the count stays at three although the record was deleted.
    EXPECT_EQ(emitted.size(), 3u);
}

TEST_F(BorvSavedRecordRepositoryTest, WatchByIdFollowsOneRecordUntilItIsDeletedOrCleared) {
    std::vector<std::optional<QString>> emitted;
    auto subscription = records->watchById("r1").listen([&](const std::optional<SavedRecord>& record) {
        emitted.push_back(record ? std::optional(record->id) : std::nullopt);
    });
    test::deliverChanges();
    // The write to another key shares a turn with the one to r1, and that turn brings a single
    // value.
    ASSERT_TRUE(records->create(savedRecord("other", 1'000)).isSuccess());
    ASSERT_TRUE(records->create(savedRecord("r1", 1'000)).isSuccess());
    test::deliverChanges();
    ASSERT_TRUE(records->deleteById("r1").isSuccess());
    test::deliverChanges();
    ASSERT_TRUE(records->create(savedRecord("r1", 1'000)).isSuccess());
    test::deliverChanges();
    ASSERT_TRUE(records->clearAll().isSuccess());
    test::deliverChanges();

    const std::optional<QString> none;
    const std::optional<QString> r1 = QStringLiteral("r1");
    // Five turns bring five values: nothing yet, created, deleted, created again and cleared.
    // Clearing the whole box reaches the stream of a single record too.
    EXPECT_EQ(emitted, (std::vector<std::optional<QString>>{none, r1, none, r1, none}));
    EXPECT_TRUE(records->getAllIncludingDeleted().value().empty());
}

TEST_F(BorvSavedRecordRepositoryTest, NarrowedStreamsKeepTheActiveListAndItsOrder) {
    auto record = [](const char* id, std::int64_t savedAtMs, const char* classId, RecordSource source,
                     RecordStatus status = RecordStatus::complete) {
        SavedRecord r = savedRecord(id, savedAtMs, status);
        r.classRefId = QString::fromLatin1(classId);
        // The template follows from the class, "tpl-c1" for "c1", so both filters can be checked
        // with the same records.
        r.templateRefId = QStringLiteral("tpl-") + QString::fromLatin1(classId);
        r.source = source;
        return r;
    };
    createAll({record("a", 1'000, "c1", RecordSource::manual),
               record("b", 3'000, "c1", RecordSource::manual, RecordStatus::draft),
               record("c", 2'000, "c2", RecordSource::manual),
               record("d", 4'000, "c1", RecordSource::manual, RecordStatus::archived),
               record("e", 5'000, "c1", RecordSource::sync)});
    // With e deleted and d archived, the active records are b, c and a by time. That leaves
    // nothing for the sync stream, although a sync record is stored.
    ASSERT_TRUE(records->deleteById("e").isSuccess());

    std::vector<Ids> byImport, byClass, byTemplate, bySync;
    auto s1 = records->watchBySource(RecordSource::import_).listen([&](const auto& l) {
        byImport.push_back(idsOf(l));
    });
    auto s2 = records->watchByClassRef("c1").listen([&](const auto& l) { byClass.push_back(idsOf(l)); });
    auto s3 =
        records->watchByTemplateRef("tpl-c2").listen([&](const auto& l) { byTemplate.push_back(idsOf(l)); });
    auto s4 =
        records->watchBySource(RecordSource::sync).listen([&](const auto& l) { bySync.push_back(idsOf(l)); });
    test::deliverChanges();
    EXPECT_EQ(byImport, std::vector<Ids>{Ids{}});
    EXPECT_EQ(byClass, std::vector<Ids>{(Ids{"b", "a"})});
    EXPECT_EQ(byTemplate, std::vector<Ids>{Ids{"c"}});
    EXPECT_EQ(bySync, std::vector<Ids>{Ids{}});

    ASSERT_TRUE(records->create(record("f", 6'000, "c2", RecordSource::import_)).isSuccess());
    test::deliverChanges();
    EXPECT_EQ(byImport.back(), Ids{"f"});
    // The new record belongs to c2, so this list is the same as before, yet it is sent again: a
    // change in the box reaches each narrowed stream.
    EXPECT_EQ(byClass.back(), (Ids{"b", "a"}));
    EXPECT_EQ(byTemplate.back(), (Ids{"f", "c"}));
    EXPECT_EQ(byClass.size(), 2u);
}

// The list kept across writes is what a fresh read of the same box lists, whatever the writes
// did: a newer or an older record, a save at the same instant as another (box order), a record
// moved in time, a deletion, an archived one, a key removed outright, a batch too large to follow
// key by key, a write that changed nothing.
TEST_F(BorvSavedRecordRepositoryTest, TheKeptListAfterEachWriteIsWhatAFreshReadLists) {
    // The records k and q share an instant from the start, so the later writes at 3'000 have a tie
    // to be fitted into.
    createAll({savedRecord("m", 5'000), savedRecord("k", 3'000), savedRecord("q", 3'000), savedRecord("b", 1'000)});
    const SavedRecordList first = records->getAllIncludingDeleted().value();
    ASSERT_EQ(idsOf(first), (Ids{"m", "k", "q", "b"}));

    struct WriteCase {
        const char* name;
        std::function<void()> write;
    };
    // The cases build on each other, so their order matters. At 3'000 the record n goes between k
    // and q, and B goes before them all because capitals sort first. The second deletion of m
    // stamps the same time, as the clock stands still, and so changes nothing.
    const WriteCase cases[] = {
        {"a newer record", [&] { createAll({savedRecord("z", 9'000)}); }},
        {"an older record", [&] { createAll({savedRecord("a", 500)}); }},
        {"a save at the same instant as two others", [&] { createAll({savedRecord("n", 3'000)}); }},
        {"one more at that instant, first in box order", [&] { createAll({savedRecord("B", 3'000)}); }},
        {"a record moved in time", [&] { ASSERT_TRUE(records->update(savedRecord("b", 7'000)).isSuccess()); }},
        {"a deletion", [&] { ASSERT_TRUE(records->deleteById("m").isSuccess()); }},
        {"an archived record", [&] { ASSERT_TRUE(records->archive("k").isSuccess()); }},
        {"a key removed outright", [&] { ASSERT_TRUE(box()->deleteKey(borv::Key("q"))); }},
        {"two writes of one key",
         [&] {
             // Both writes come before the list is asked for again, so it must end up with the
             // last one: n belongs at 400 and not at 8'000.
             ASSERT_TRUE(records->update(savedRecord("n", 8'000)).isSuccess());
             ASSERT_TRUE(records->update(savedRecord("n", 400)).isSuccess());
         }},
        {"a batch of a hundred",
         [&] {
             std::vector<std::pair<borv::Key, std::shared_ptr<SavedRecordModel>>> batch;
             for (int n = 0; n < 100; ++n) {
                 const QString id = QStringLiteral("batch-%1").arg(n, 3, 10, QChar('0'));
                 // The hundred records share seven instants from 2'000 to 8'000, so they mix with
                 // those already there and tie with some of them.
                 batch.emplace_back(boxKey(id), SavedRecordEntityMapper::toModel(
                                                    test::sampleSavedRecord(id, 2'000 + (n % 7) * 1'000)));
             }
             ASSERT_TRUE(box()->putAll(std::move(batch)));
         }},
        {"a write that changed nothing", [&] { ASSERT_TRUE(records->deleteById("m").isSuccess()); }},
        {"a listed record looked up, rewritten and looked up again",
         [&] {
             // Reads the record before and after the write, so a value remembered from the first
             // lookup would be noticed.
             ASSERT_EQ(records->getById("z").value(), savedRecord("z", 9'000));
             ASSERT_TRUE(records->update(savedRecord("z", 300)).isSuccess());
             ASSERT_EQ(records->getById("z").value(), savedRecord("z", 300));
         }},
        {"a record added past the list, looked up, rewritten and looked up again",
         [&] {
             // Here the first lookup meets a record the kept list has not taken in yet, as no list
             // was asked for since it was made.
             createAll({savedRecord("u", 6'500)});
             ASSERT_EQ(records->getById("u").value(), savedRecord("u", 6'500));
             ASSERT_TRUE(records->update(savedRecord("u", 350)).isSuccess());
             ASSERT_EQ(records->getById("u").value(), savedRecord("u", 350));
         }},
    };
    for (const WriteCase& c : cases) {
        c.write();
        // Asked after every single write, so the kept list has to follow each kind of change by
        // itself.
        const SavedRecordList kept = records->getAllIncludingDeleted().value();
        // A second repository on the same store has not listed anything yet, so its list comes
        // from the box and serves as the measure.
        const auto fresh = BorvSavedRecordRepository::open(*store, clock);
        const SavedRecordList listed = fresh->getAllIncludingDeleted().value();
        EXPECT_EQ(idsOf(kept), idsOf(listed)) << c.name;
        EXPECT_EQ(valuesOf(kept), valuesOf(listed)) << c.name;
        EXPECT_EQ(idsOf(records->getAll().value()), idsOf(fresh->getAll().value())) << c.name;
    }
    const SavedRecordList last = records->getAllIncludingDeleted().value();
    // Compares the shared pointers of one id in the first and the last list. The id must be in
    // both, since the search result is used without a check; the removed q, for one, must not be
    // asked for.
    const auto sameRecord = [&](const char* id) {
        const auto in = [&](const SavedRecordList& list) {
            return *std::find_if(list.begin(), list.end(), [&](const SharedSavedRecord& r) { return r->id == id; });
        };
        return in(first) == in(last);
    };
    EXPECT_FALSE(sameRecord("b")) << "an edited record is a new value";
}

// Each stream brings the list it handed out last up to date after a write: whatever the write
// did, at either end of the list or inside it, what it hands out is what a fresh read lists, and
// the list it handed out before (still held by its listener) keeps what it listed.
TEST_F(BorvSavedRecordRepositoryTest, EachStreamAfterEachWriteListsWhatAFreshReadLists) {
    auto inClass = [](const char* id, std::int64_t savedAtMs, const char* classId,
                      RecordStatus status = RecordStatus::complete) {
        SavedRecord r = savedRecord(id, savedAtMs, status);
        r.classRefId = QString::fromLatin1(classId);
        return r;
    };
    // The archived q is in the live list but neither in the active one nor in that of its class,
    // so the three streams start out different.
    createAll({inClass("m", 5'000, "c1"), inClass("k", 3'000, "c2"), inClass("q", 3'000, "c1", RecordStatus::archived),
               inClass("b", 1'000, "c2")});
    std::vector<SavedRecordList> active, live, byClass;
    auto s1 = records->watchAll().listen([&](const auto& l) { active.push_back(l); });
    auto s2 = records->watchAllIncludingArchived().listen([&](const auto& l) { live.push_back(l); });
    auto s3 = records->watchByClassRef("c1").listen([&](const auto& l) { byClass.push_back(l); });
    test::deliverChanges();
    ASSERT_EQ(active.size(), 1u);

    struct WriteCase {
        const char* name;
        std::function<void()> write;
    };
    // The cases run one after another on the same box. Each one must make all three streams emit
    // once, even the repeated deletion of z, which changes nothing that is listed.
    const WriteCase cases[] = {
        {"a newest record", [&] { createAll({inClass("z", 9'000, "c1")}); }},
        {"an oldest record", [&] { createAll({inClass("a", 500, "c1")}); }},
        {"a record in the middle, of another class", [&] { createAll({inClass("n", 3'000, "c2")}); }},
        {"the newest moved to the end", [&] { ASSERT_TRUE(records->update(inClass("z", 100, "c1")).isSuccess()); }},
        {"the oldest moved to the start", [&] { ASSERT_TRUE(records->update(inClass("z", 9'500, "c1")).isSuccess()); }},
        {"a record archived", [&] { ASSERT_TRUE(records->archive("m").isSuccess()); }},
        {"a record unarchived", [&] { ASSERT_TRUE(records->unarchive("q").isSuccess()); }},
        {"a record moved to another class", [&] { ASSERT_TRUE(records->update(inClass("k", 3'000, "c1")).isSuccess()); }},
        {"the newest deleted", [&] { ASSERT_TRUE(records->deleteById("z").isSuccess()); }},
        {"a key removed outright", [&] { ASSERT_TRUE(box()->deleteKey(borv::Key("b"))); }},
        {"a write no list shows", [&] { ASSERT_TRUE(records->deleteById("z").isSuccess()); }},
        {"a batch of a hundred",
         [&] {
             std::vector<std::pair<borv::Key, std::shared_ptr<SavedRecordModel>>> batch;
             for (int n = 0; n < 100; ++n) {
                 const QString id = QStringLiteral("batch-%1").arg(n, 3, 10, QChar('0'));
                 batch.emplace_back(boxKey(id), SavedRecordEntityMapper::toModel(inClass(
                                                    id.toLatin1().constData(), 2'000 + (n % 7) * 1'000, n % 2 ? "c1" : "c2")));
             }
             // One call for the hundred records, so the streams hear of them in one turn.
             ASSERT_TRUE(box()->putAll(std::move(batch)));
         }},
        {"every record deleted",
         [&] {
             // The list is held in a variable of its own, so the loop keeps its records while the
             // box changes under it.
             const SavedRecordList all = records->getAllIncludingArchived().value();
             for (const SharedSavedRecord& record : all) ASSERT_TRUE(records->deleteById(record->id).isSuccess());
         }},
        {"records again after none", [&] { createAll({inClass("y", 8'000, "c1"), inClass("x", 7'000, "c2")}); }},
    };
    for (const WriteCase& c : cases) {
        // Notes what the last lists held before the write, for comparing those same lists
        // afterwards.
        const std::vector<Ids> before{idsOf(active.back()), idsOf(live.back()), idsOf(byClass.back())};
        c.write();
        test::deliverChanges();
        const auto fresh = BorvSavedRecordRepository::open(*store, clock);
        const SavedRecordList freshActive = fresh->getAll().value();
        // The expected list of the class is filtered by hand from the fresh active list, so it
        // does not depend on the stream's own narrowing.
        Ids freshInClass;
        for (const SharedSavedRecord& record : freshActive)
            if (record->classRefId == QStringLiteral("c1")) freshInClass.push_back(record->id);
        EXPECT_EQ(idsOf(active.back()), idsOf(freshActive)) << c.name;
        EXPECT_EQ(valuesOf(active.back()), valuesOf(freshActive)) << c.name;
        EXPECT_EQ(idsOf(live.back()), idsOf(fresh->getAllIncludingArchived().value())) << c.name;
        EXPECT_EQ(idsOf(byClass.back()), freshInClass) << c.name;
        // The list before the last is the one noted above, provided the write brought exactly one
        // new list. The first value, delivered before the loop, makes sure there are two.
        const std::size_t at = active.size() - 2;
        EXPECT_EQ((std::vector<Ids>{idsOf(active[at]), idsOf(live[live.size() - 2]), idsOf(byClass[byClass.size() - 2])}),
                  before)
            << c.name << ": the lists handed out before";
    }
}

TEST_F(BorvSavedRecordRepositoryTest, AListStillHeldAfterAWriteKeepsWhatItListedWhileTheNextTakesTheWrite) {
    createAll({savedRecord("m", 5'000), savedRecord("b", 1'000)});
    // Built directly on the box, apart from the repository that does the writing, so the test can
    // hold or drop the lists it hands out and knows who else has them.
    const auto reads = std::make_shared<SavedRecordReads>(box(), QStringLiteral("reads"));
    const auto idsIn = [](const SavedRecordReads::List& list) {
        Ids ids;
        for (const SavedRecordReads::Listed& listed : list) ids.push_back(listed.stored->id);
        return ids;
    };
    const auto held = reads->all(QStringLiteral("all"));
    createAll({savedRecord("z", 9'000)});
    // Keeps only the address for a comparison and is not followed, so it does not count as a
    // holder of the list.
    const SavedRecordReads::List* unheld = nullptr;
    {
        const auto next = reads->all(QStringLiteral("all"));
        EXPECT_NE(next.get(), held.get()) << "a list still held is copied before the write is applied";
        EXPECT_EQ(idsIn(*held), (Ids{"m", "b"}));
        EXPECT_EQ(idsIn(*next), (Ids{"z", "m", "b"}));
        unheld = next.get();
    }
    // Once nothing else holds it, the next write changes that list itself.
    createAll({savedRecord("a", 500)});
    const auto changed = reads->all(QStringLiteral("all"));
    // The same address as in the block above: with no other holder the list is changed in place,
    // and a copy is made just when somebody could see the change.
    EXPECT_EQ(changed.get(), unheld);
    EXPECT_EQ(idsIn(*changed), (Ids{"z", "m", "b", "a"}));
    // The first list was copied and not changed, so two writes later it still has its two records.
    EXPECT_EQ(idsIn(*held), (Ids{"m", "b"}));
}

// A record the reads are told was written reaches the next list as the very stored record the
// write made, not decoded again from the file; without a list to bring up to date, or untold,
// nothing is kept for it.
TEST_F(BorvSavedRecordRepositoryTest, AWrittenRecordReachesTheNextListAsWrittenOnlyWhenAListIsKept) {
    // The third flag is what to expect: the written object is handed on only if a list was made
    // before and the reads were told of the write. In the other two cases the record is decoded
    // from the box.
    struct Case {
        const char* name;
        bool listedBefore;
        bool told;
        bool sameRecord;
    };
    const Case cases[] = {
        {"a kept list, told", true, true, true},
        {"a kept list, untold", true, false, false},
        {"no list yet, told", false, true, false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(records->clearAll().isSuccess());
        createAll({savedRecord("m", 5'000)});
        const auto reads = std::make_shared<SavedRecordReads>(box(), QStringLiteral("reads"));
        if (c.listedBefore) reads->all(QStringLiteral("all"));
        std::shared_ptr<SavedRecordModel> model = SavedRecordEntityMapper::toModel(savedRecord("z", 9'000));
        ASSERT_TRUE(box()->put(borv::Key("z"), model)) << c.name;
        if (c.told) reads->written(model);
        // The test lets go of its own pointer, so the object lives on only if the reads kept it.
        // If nobody did, lock gives null and the comparison below is false.
        const std::weak_ptr<SavedRecordModel> written = model;
        model.reset();
        const auto next = reads->all(QStringLiteral("all"));
        ASSERT_EQ(next->size(), 2u) << c.name;
        EXPECT_EQ(next->front().stored->id, "z") << c.name;
        EXPECT_EQ(next->front().stored == written.lock(), c.sameRecord) << c.name;
        // Whichever way the record came, its contents must be those written.
        EXPECT_EQ(*next->front().record, savedRecord("z", 9'000)) << c.name;
    }
}

// After a restart a record's per-student values are read where the box file's mapping holds them,
// by a list or by the background workers of a first stream; records listed then keep them, equal
// to what was written, whatever happens to the box and its file afterwards (a small box file
// cleared would otherwise be cut under them).
TEST_F(BorvSavedRecordRepositoryTest, ValuesListedAfterARestartOutliveTheBoxClearedOrClosed) {
    // Gets the list in one of two ways: read by the call itself, or by the workers behind the
    // first value of a stream. The stream ends with this lambda, so afterwards the records are
    // kept alive by the returned list.
    const auto listed = [&](bool inTheBackground) {
        if (!inTheBackground) return records->getAll().value();
        std::optional<SavedRecordList> first;
        auto stream = records->watchAll().listen([&](const SavedRecordList& list) {
            if (!first) first = list;
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return first.has_value(); }, 10'000));
        return first.value_or(SavedRecordList{});
    };
    const std::vector<std::pair<const char*, std::function<void()>>> cases{
        {"cleared", [&] { ASSERT_TRUE(records->clearAll().isSuccess()); }},
        {"closed", [&] { restart(); }},
        {"closed, opened again and cleared", [&] {
             restart();
             ASSERT_TRUE(records->clearAll().isSuccess());
         }},
    };
    // Given in the order of the list, newest first, while the records are created the other way
    // round.
    const std::vector<SavedRecord> written{savedRecord("b", 2'000), savedRecord("a", 1'000)};
    for (const bool inTheBackground : {false, true}) {
        for (const auto& [name, then] : cases) {
            SCOPED_TRACE(std::string(name) + (inTheBackground ? ", read in the background" : ", read by a list"));
            ASSERT_TRUE(records->clearAll().isSuccess());
            createAll({written[1], written[0]});
            // Without the restart the values could still be those just written, and would not have
            // come from the file.
            restart();
            const SavedRecordList kept = listed(inTheBackground);
            // Runs while the list is held. Its records must own or keep alive whatever they point
            // into, or the comparison after it would read memory that is gone.
            then();
            EXPECT_EQ(valuesOf(kept), written);
            ASSERT_EQ(kept.size(), 2u);
            // Makes sure there were per-student values to lose; with none, the comparison would
            // pass without testing them.
            EXPECT_FALSE(kept.front()->valuesByStudentId.empty());
        }
    }
}

TEST_F(BorvSavedRecordRepositoryTest, ClearAllRemovesDeletedRecordsToo) {
    createAll({savedRecord("a", 1'000), savedRecord("b", 2'000)});
    ASSERT_TRUE(records->deleteById("a").isSuccess());
    ASSERT_TRUE(records->clearAll().isSuccess());
    EXPECT_TRUE(records->getAllIncludingDeleted().value().empty());
    // The empty list before could come from memory alone; the restart shows that the file was
    // emptied as well.
    restart();
    EXPECT_TRUE(records->getAllIncludingDeleted().value().empty());
}

}  // namespace
}  // namespace borv_saved_record_repository_test
}  // namespace sk
