/*
 * Runs EntityBox against a real store in a temporary folder, using a minimal note entity and its
 * stored record. The fixture registers the adapter, starts the store and wraps an opened box with
 * the note mapping; the tests then write notes through that wrapper and read them back by id, by
 * list or by stream. A manual clock serves both the wrapper and the notes built here, so stamps
 * can be compared exactly. Change events travel through the Qt event loop, so a stream test has to
 * let the loop run before it checks what was emitted.
 */
#include "data/common/entity_box.h"

#include "borvstore/borv.h"
#include "borvstore/object/borv_object.h"
#include "borvstore/registry/type_adapter.h"
#include "data/common/qt_event_dispatcher.h"
#include "data/models/record_fields.h"
#include "support/log_capture.h"
#include "support/manual_clock.h"
#include "support/temp_dir.h"
#include "support/watch_turns.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace sk {
namespace entity_box_test {
namespace {

// The smallest entity store record: enough to show the shared rules without any one store's.
struct NoteRecord final : borv::BorvObject {
    // The same enumerators name a field in the adapter's read and write. count has to stay last:
    // it then equals the number of fields before it, here 5, and is what the writer is given.
    enum class Field { id, text, archived, updatedAt, deletedAt, count };

    QString id;
    QString text;
    bool archived = false;
    Timestamp updatedAt;
    std::optional<Timestamp> deletedAt;
};

class NoteRecordAdapter final : public borv::TypeAdapter<NoteRecord> {
public:
    int typeId() const override { return 90; }
    std::shared_ptr<NoteRecord> read(borv::BinaryReader& reader) const override {
        using Field = NoteRecord::Field;
        const RecordFields fields = RecordFields::read(reader);
        auto record = std::make_shared<NoteRecord>();
        record->id = fields.text(Field::id);
        record->text = fields.text(Field::text);
        record->archived = fields.boolean(Field::archived, false);
        record->updatedAt = fields.dateTime(Field::updatedAt);
        record->deletedAt = fields.optionalDateTime(Field::deletedAt);
        return record;
    }
    void write(borv::BinaryWriter& writer, const NoteRecord& record) const override {
        using Field = NoteRecord::Field;
        // Has to cover the same fields, with the same kinds, as read() looks up; a field added to
        // one method alone would not survive a round trip.
        RecordWriter(writer, Field::count)
            .text(Field::id, record.id)
            .text(Field::text, record.text)
            .boolean(Field::archived, record.archived)
            .dateTime(Field::updatedAt, record.updatedAt)
            .dateTime(Field::deletedAt, record.deletedAt)
            .finish();
    }
};

struct Note {
    QString id;
    QString text;
    bool archived = false;
    Timestamp updatedAt;
    std::optional<Timestamp> deletedAt;
    // Compares all five members, both stamps included, so two notes with equal text but different
    // updatedAt are unequal.
    bool operator==(const Note&) const = default;
};

// The functions are matched by position: entity to record, record to entity, the archived test,
// and the order applied to lists. Both conversions list all five fields by hand, so a new field in
// Note has to be added to each of them.
EntityMapping<NoteRecord, Note> noteMapping() {
    return {
        [](const Note& note) {
            auto record = std::make_shared<NoteRecord>();
            record->id = note.id;
            record->text = note.text;
            record->archived = note.archived;
            record->updatedAt = note.updatedAt;
            record->deletedAt = note.deletedAt;
            return record;
        },
        [](const NoteRecord& record) {
            // This text stands in for damage. The conversion to a record does not look at the
            // text, so such a note can be stored normally and fails only when it is turned back
            // into a Note.
            if (record.text == "unreadable") throw StoredRecordError(QStringLiteral("text"), "damaged note");
            return Note{record.id, record.text, record.archived, record.updatedAt, record.deletedAt};
        },
        [](const NoteRecord& record) { return record.archived; },
        [](std::vector<Note>& notes) {
            // Orders by text and ignores the id, so id "b" with "alpha" comes before id "a" with
            // "charlie". std::sort gives no fixed order for equal texts, so tests that check order
            // use distinct ones.
            std::sort(notes.begin(), notes.end(),
                      [](const Note& a, const Note& b) { return a.text < b.text; });
        },
    };
}

std::vector<QString> textsOf(const std::vector<Note>& notes) {
    std::vector<QString> texts;
    for (const Note& note : notes) texts.push_back(note.text);
    return texts;
}

class EntityBoxTest : public ::testing::Test {
protected:
    // The order matters: the adapter is registered before a box of its record type is opened, and
    // the store is started on the folder before openBox. The wrapper needs that open box, which is
    // why notes is an optional filled in here and not a plain member.
    EntityBoxTest() {
        store.registerAdapter<NoteRecord>(std::make_shared<NoteRecordAdapter>());
        store.init(folder.path().string(), qtEventDispatcher());
        // The name passed here is the prefix of the log lines, as in "BorvNoteRepository.getAll
        // skipped ...".
        notes.emplace(*store.openBox<NoteRecord>("notes"), "BorvNoteRepository", noteMapping(), clock);
    }

    // Builds a live note stamped with the clock's present time; move the clock first if the stamp
    // matters.
    Note note(const char* id, const char* text, bool archived = false) const {
        return Note{id, text, archived, clock.now(), std::nullopt};
    }

    // Members are destroyed in reverse order: the wrapper goes before the store and clock it was
    // built on, and the folder goes last, after the store that keeps its files there.
    test::TempDir folder;
    test::ManualClock clock;
    borv::BorvImpl store;
    std::optional<EntityBox<NoteRecord, Note>> notes;
};

// A soft-deleted record does not block its id: create succeeds and the old deletedAt does not
// carry over into the new note. The final create meets a live record under the same id and is
// refused.
TEST_F(EntityBoxTest, CreateOverASoftDeletedRecordMakesItLiveWithTheNewFieldsOnly) {
    ASSERT_TRUE(notes->create(note("n1", "first")).isSuccess());
    ASSERT_TRUE(notes->softDelete("n1").isSuccess());
    EXPECT_EQ(notes->getById("n1").error(), RepositoryError::notFound);

    const auto recreated = notes->create(note("n1", "again"));
    ASSERT_TRUE(recreated.isSuccess());
    const Note stored = notes->getById("n1").value();
    EXPECT_EQ(stored.text, "again");
    EXPECT_FALSE(stored.deletedAt.has_value());
    EXPECT_EQ(notes->create(note("n1", "third")).error(), RepositoryError::alreadyExists);
}

TEST_F(EntityBoxTest, ASecondDeleteAnswersNotFoundAndKeepsTheFirstStampInUtc) {
    ASSERT_TRUE(notes->create(note("n1", "first")).isSuccess());
    // Set after the create, so the stamp read below can be told to be the time of the delete.
    clock.set(Timestamp::fromMicrosecondsSinceEpoch(1'800'000'000'000'000));
    ASSERT_TRUE(notes->softDelete("n1").isSuccess());
    const Timestamp firstStamp = *notes->getByIdIncludingDeleted("n1").value().deletedAt;
    EXPECT_TRUE(firstStamp.isUtc());
    EXPECT_EQ(firstStamp, clock.now());

    // A second stamp would now read 1'800'000'005'000'000, so finding firstStamp in both fields
    // shows that the refused delete changed neither.
    clock.advanceMilliseconds(5000);
    EXPECT_EQ(notes->softDelete("n1").error(), RepositoryError::notFound);
    const Note deleted = notes->getByIdIncludingDeleted("n1").value();
    EXPECT_EQ(*deleted.deletedAt, firstStamp);
    EXPECT_EQ(deleted.updatedAt, firstStamp);
    // An update does not revive a soft-deleted note either. Only the lookup that includes deleted
    // records finds it, and that lookup still answers notFound for an id that was never stored.
    EXPECT_EQ(notes->update(note("n1", "changed")).error(), RepositoryError::notFound);
    EXPECT_EQ(notes->getByIdIncludingDeleted("missing").error(), RepositoryError::notFound);
}

// One note per state: "a" is live, "b" is archived, "c" is soft-deleted. Each wider filter adds
// one of them, giving 1, 2 and 3 texts. They were created as charlie, alpha, bravo, so the
// alphabetical results cannot come from the order of writing.
TEST_F(EntityBoxTest, ListVariantsFilterThenSortByTheStoreOrder) {
    ASSERT_TRUE(notes->create(note("a", "charlie")).isSuccess());
    ASSERT_TRUE(notes->create(note("b", "alpha", true)).isSuccess());
    ASSERT_TRUE(notes->create(note("c", "bravo")).isSuccess());
    ASSERT_TRUE(notes->softDelete("c").isSuccess());

    using Texts = std::vector<QString>;
    EXPECT_EQ(textsOf(notes->list(RecordFilter::liveNotArchived, "getAll").value()), Texts{"charlie"});
    EXPECT_EQ(textsOf(notes->list(RecordFilter::live, "getAllIncludingArchived").value()),
              (Texts{"alpha", "charlie"}));
    EXPECT_EQ(textsOf(notes->list(RecordFilter::all, "getAllIncludingDeleted").value()),
              (Texts{"alpha", "bravo", "charlie"}));
}

// A single damaged record must not make a whole list fail: the list succeeds without it and the
// log tells what was dropped. Asking for that record by id has nothing to fall back on, so there
// it is an error.
TEST_F(EntityBoxTest, AnUnreadableRecordIsLeftOutOfListsWithALogLineAndKeptInTheBox) {
    ASSERT_TRUE(notes->create(note("a", "fine")).isSuccess());
    ASSERT_TRUE(notes->create(note("b", "unreadable")).isSuccess());
    // Capturing starts after the writes, so the lines counted below stem from the list call.
    test::LogCapture logs;

    const auto listed = notes->list(RecordFilter::liveNotArchived, "getAll");
    ASSERT_TRUE(listed.isSuccess());
    EXPECT_EQ(textsOf(listed.value()), std::vector<QString>{"fine"});
    // Asserted and not merely expected, because the next checks index both lines.
    ASSERT_EQ(logs.records().size(), 2);
    EXPECT_EQ(logs.records()[0].message,
              "BorvNoteRepository.getAll skipped the unreadable record b: damaged note");
    // The total counts both stored records, including the one skipped, hence 1 of 2.
    EXPECT_EQ(logs.records()[1].message,
              "BorvNoteRepository.getAll left out 1 of 2 records that cannot be read");
    EXPECT_EQ(notes->getById("b").error(), RepositoryError::storageError);
    // Reads the raw record without converting it to a Note, which shows that skipping it did not
    // remove or alter it.
    EXPECT_EQ(notes->record("b")->text, "unreadable");
}

TEST_F(EntityBoxTest, ClearAllRemovesSoftDeletedRecordsToo) {
    ASSERT_TRUE(notes->create(note("a", "one")).isSuccess());
    ASSERT_TRUE(notes->create(note("b", "two")).isSuccess());
    ASSERT_TRUE(notes->softDelete("b").isSuccess());
    ASSERT_TRUE(notes->clearAll().isSuccess());
    // Needs the widest filter: the others would hide "b" even if clearAll had left it in the box.
    EXPECT_TRUE(notes->list(RecordFilter::all, "getAllIncludingDeleted").value().empty());
}

// The edit and the write are separate callbacks, and the write callback has to stay uncalled when
// there is no entity to edit. The empty box also shows that no record was made up for the id.
TEST_F(EntityBoxTest, RewriteOfAMissingIdWritesNothing) {
    bool wrote = false;
    const auto result = notes->rewrite(
        "missing", [](Note& n) { n.archived = true; },
        [&](const Note& n) {
            wrote = true;
            return notes->update(n);
        });
    EXPECT_EQ(result.error(), RepositoryError::notFound);
    EXPECT_FALSE(wrote);
    EXPECT_EQ(notes->box()->length(), 0u);
}

TEST_F(EntityBoxTest, AListStreamEmitsOnListenAndOnceAfterATurnOfWritesWhenTheWritesReturned) {
    std::vector<std::vector<QString>> emissions;
    auto stream = notes->watchList(RecordFilter::liveNotArchived, "watchAll");
    // The subscription is kept for the whole test, since dropping it ends the emissions.
    const WatchSubscription subscription =
        stream.listen([&](const std::vector<Note>& list) { emissions.push_back(textsOf(list)); });
    EXPECT_TRUE(emissions.empty());
    test::deliverChanges();
    ASSERT_EQ(emissions.size(), 1u);
    EXPECT_TRUE(emissions[0].empty());

    ASSERT_TRUE(notes->create(note("a", "one")).isSuccess());
    ASSERT_TRUE(notes->create(note("b", "two")).isSuccess());
    // Both writes have returned, yet the count is still that of the first, empty list; their
    // changes wait for the next turn and then produce one emission holding both notes.
    EXPECT_EQ(emissions.size(), 1u);
    test::deliverChanges();
    ASSERT_EQ(emissions.size(), 2u) << "both writes told at once";
    EXPECT_EQ(emissions[1], (std::vector<QString>{"one", "two"}));
}

TEST_F(EntityBoxTest, AByIdStreamEmitsNoneThenTheEntityAndStopsWhenCancelled) {
    std::vector<std::optional<QString>> emissions;
    auto stream = notes->watchById("n1");
    // An absent note is a value of its own here, recorded as nullopt, and not an error or silence.
    WatchSubscription subscription = stream.listen([&](const std::optional<Note>& found) {
        emissions.push_back(found ? std::optional(found->text) : std::nullopt);
    });
    test::deliverChanges();
    // The note under another id adds no emission of its own: the total stays at two, nullopt and
    // then "here".
    ASSERT_TRUE(notes->create(note("other", "elsewhere")).isSuccess());
    ASSERT_TRUE(notes->create(note("n1", "here")).isSuccess());
    test::deliverChanges();
    ASSERT_EQ(emissions.size(), 2u);
    EXPECT_EQ(emissions[0], std::nullopt);
    EXPECT_EQ(emissions[1], std::optional<QString>("here"));

    subscription.cancel();
    // With a live subscription this delete would turn the value back to nullopt and make a third
    // emission.
    ASSERT_TRUE(notes->softDelete("n1").isSuccess());
    test::deliverChanges();
    EXPECT_EQ(emissions.size(), 2u);
}

// Computing the first value hits the damaged text, so the stream reports the error, then done, and
// is over. The later update makes the note readable and would yield a value if the stream were
// still listening.
TEST_F(EntityBoxTest, AStreamWhoseValueCannotBeComputedEndsWithTheError) {
    ASSERT_TRUE(notes->create(note("n1", "unreadable")).isSuccess());
    QStringList events;
    auto stream = notes->watchById("n1");
    const WatchSubscription subscription = stream.listen(WatchHandlers<std::optional<Note>>{
        [&](const std::optional<Note>&) { events << "value"; },
        [&](const QString& error) { events << "error: " + error; },
        [&] { events << "done"; },
    });
    QCoreApplication::processEvents();
    ASSERT_TRUE(notes->update(note("n1", "readable")).isSuccess());
    QCoreApplication::processEvents();
    EXPECT_EQ(events, (QStringList{"error: damaged note", "done"}));
}

TEST_F(EntityBoxTest, AListenerMayDropItsSubscriptionFromItsHandler) {
    int emissions = 0;
    auto stream = notes->watchList(RecordFilter::all, "watchAll");
    // Created before listen so that the handler has something to reset. The first emission comes
    // from the event loop, so the assignment below is finished by the time the handler runs.
    auto subscription = std::make_unique<WatchSubscription>();
    *subscription = stream.listen([&](const std::vector<Note>&) {
        ++emissions;
        // Destroys the subscription while its own handler is still running. The note created later
        // then finds no listener, so the count stays at 1.
        subscription.reset();
    });
    QCoreApplication::processEvents();
    ASSERT_TRUE(notes->create(note("a", "one")).isSuccess());
    QCoreApplication::processEvents();
    EXPECT_EQ(emissions, 1);
    // A stream from watchList takes one listener in its life; a second listen throws even after
    // the first subscription is gone.
    EXPECT_THROW((void)stream.listen([](const std::vector<Note>&) {}), std::logic_error);
}

}  // namespace
}  // namespace entity_box_test
}  // namespace sk
