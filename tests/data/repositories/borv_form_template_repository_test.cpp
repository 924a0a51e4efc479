/*
 * Checks the repository of form templates: creating, updating, archiving, soft deletion, sorting,
 * watching and the change of an old option key when the repository opens. The clock starts later
 * than the times of the sample templates, so a stamp from the repository is easy to tell from one
 * that came with the template. Some tests write records straight into the box to stand for older
 * or damaged content, and a restart then makes the repository open over them. Errors are compared
 * by kind, and where it matters with their detail, which names the id.
 */
#include "data/repositories/borv_form_template_repository.h"

#include "data/data_store_fixture.h"
#include "data/form_template_sample.h"
#include "data/mappers/form_template_mapper.h"
#include "support/log_capture.h"
#include "support/manual_clock.h"
#include "support/watch_turns.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace sk {
namespace borv_form_template_repository_test {
namespace {

class BorvFormTemplateRepositoryTest : public test::DataStoreFixture {
protected:
    BorvFormTemplateRepositoryTest() { openRepository(); }

    // Opening does more than attach to the box: it also rewrites options that use the old key, so
    // the migration test depends on this call.
    void openRepository() { templates = BorvFormTemplateRepository::open(*store, clock); }

    // The order matters: the repository is released before its store is reopened, and the new one
    // is opened from the store as it is afterwards.
    void restart() {
        templates.reset();
        reopen();
        openRepository();
    }

    // Created and updated at the same fixed time, well before the fixture's clock. A title of
    // blanks makes a template that fails validation.
    static FormTemplate titled(const char* id, const char* title, bool pinned = false) {
        FormTemplate formTemplate;
        formTemplate.id = QString::fromLatin1(id);
        formTemplate.title = QString::fromUtf8(title);
        formTemplate.isPinned = pinned;
        formTemplate.createdAt = test::sampleTime(1'700'000'000'000);
        formTemplate.updatedAt = formTemplate.createdAt;
        return formTemplate;
    }

    static QStringList titlesOf(const std::vector<FormTemplate>& list) {
        QStringList titles;
        for (const FormTemplate& formTemplate : list) titles << formTemplate.title;
        return titles;
    }

    // Stores a raw record, as an earlier version of the program would have left it.
    void storeRecord(const FormTemplate& formTemplate, const QString& fieldOptionsText) {
        auto box = store->box<FormTemplateModel>(BorvFormTemplateRepository::kBoxName);
        auto record = FormTemplateEntityMapper::toModel(formTemplate);
        // Needs a template with at least one field, as front() of an empty list is undefined.
        // Writing the text here lets a test store options that are not valid JSON.
        record->fields.front()->options = fieldOptionsText;
        ASSERT_TRUE(box->put(boxKey(formTemplate.id), record).isOk());
    }

    test::ManualClock clock{test::sampleTime(1'750'000'000'000)};
    std::unique_ptr<BorvFormTemplateRepository> templates;
};

TEST_F(BorvFormTemplateRepositoryTest, ATemplateReadsBackEqualAfterARestart) {
    const FormTemplate sample = test::sampleFormTemplate();
    // Create answers the template it stored, equal to the one given, times included.
    ASSERT_EQ(templates->create(sample).value(), sample);
    restart();
    EXPECT_EQ(templates->getById(sample.id).value(), sample);
    EXPECT_EQ(templates->getAll().value(), std::vector<FormTemplate>{sample});
}

TEST_F(BorvFormTemplateRepositoryTest, CreateReportsAClashBeforeValidationAndWritesNothingInvalid) {
    ASSERT_TRUE(templates->create(titled("t1", "Attendance")).isSuccess());
    // The blank title is invalid too, but the taken id is reported first.
    EXPECT_EQ(templates->create(titled("t1", "   ")).error(),
              RepositoryError(RepositoryError::alreadyExists, "id=t1"));
    const auto invalid = templates->create(titled("t2", "   "));
    ASSERT_TRUE(invalid.isFailure());
    EXPECT_EQ(invalid.error(), RepositoryError::validationError);
    EXPECT_TRUE(invalid.error().detail.startsWith("id=t2: ")) << invalid.error().detail.toStdString();
    // Asks with deleted templates included, which rules out that the refused one was stored in any
    // state.
    EXPECT_EQ(templates->getByIdIncludingDeleted("t2").error(), RepositoryError::notFound);
    // Update checks in the same order: an unknown id is reported before the blank title, and the
    // blank title shows once the id exists.
    EXPECT_EQ(templates->update(titled("t3", "   ")).error(),
              RepositoryError(RepositoryError::notFound, "id=t3"));
    EXPECT_EQ(templates->update(titled("t1", "   ")).error(), RepositoryError::validationError);
    EXPECT_EQ(templates->getById("t1").value().title, "Attendance");
}

TEST_F(BorvFormTemplateRepositoryTest, UpdateKeepsOnlyALaterUpdatedAt) {
    ASSERT_TRUE(templates->create(titled("t1", "Attendance")).isSuccess());
    struct Case {
        std::int64_t offsetMs;
        bool keepsTheTemplatesTime;
    };
    // Offsets are counted from the stored updatedAt, which each round changes. Round one sets it 1
    // ms later, and that time is kept though the clock is far ahead. Round two leaves it equal, so
    // the clock's 1,750,000,002,000 ms is taken. Round three sets it 1 ms earlier and gets
    // 1,750,000,003,000 ms.
    for (const Case& c : {Case{1, true}, Case{0, false}, Case{-1, false}}) {
        FormTemplate changed = templates->getById("t1").value();
        changed.updatedAt = Timestamp::fromMicrosecondsSinceEpoch(changed.updatedAt.microsecondsSinceEpoch() +
                                                                  c.offsetMs * 1000);
        // Gives each round its own clock time, so that a stamp left over from the round before
        // would not pass.
        clock.advanceMilliseconds(1000);
        const Timestamp expected = c.keepsTheTemplatesTime ? changed.updatedAt : clock.now();
        EXPECT_EQ(templates->update(changed).value().updatedAt, expected) << c.offsetMs;
        EXPECT_EQ(templates->getById("t1").value().updatedAt, expected) << c.offsetMs;
    }
}

TEST_F(BorvFormTemplateRepositoryTest, ArchiveRewritesEvenAnArchivedTemplateButNotADeletedOne) {
    ASSERT_TRUE(templates->create(titled("t1", "Attendance")).isSuccess());
    clock.advanceMilliseconds(1000);
    ASSERT_TRUE(templates->archive("t1").value().archived);
    clock.advanceMilliseconds(1000);
    // The template is archived already, yet the call succeeds and renews updatedAt; callers cannot
    // take a new stamp as a sign that the state changed.
    const FormTemplate again = templates->archive("t1").value();
    EXPECT_TRUE(again.archived);
    EXPECT_EQ(again.updatedAt, clock.now());
    EXPECT_TRUE(templates->getAll().value().empty());
    EXPECT_EQ(titlesOf(templates->getAllIncludingArchived().value()), QStringList{"Attendance"});
    EXPECT_FALSE(templates->unarchive("t1").value().archived);

    ASSERT_TRUE(templates->deleteById("t1").isSuccess());
    EXPECT_EQ(templates->archive("t1").error(), RepositoryError::notFound);
    // A deleted id and one that never existed get the same answer.
    EXPECT_EQ(templates->archive("missing").error(), RepositoryError::notFound);
}

TEST_F(BorvFormTemplateRepositoryTest, ListsArePinnedFirstThenByLowerCasedTitle) {
    for (const FormTemplate& formTemplate :
         {titled("1", "b"), titled("2", "a9"), titled("3", "Alpha"), titled("4", "beta", true),
          titled("5", "A"), titled("6", "a10")}) {
        ASSERT_TRUE(templates->create(formTemplate).isSuccess());
    }
    // beta leads because it is pinned. The rest compare as a, a10, a9, alpha, b: characters are
    // compared one by one, so a10 comes before a9, and without lower-casing Alpha would come
    // before a10.
    EXPECT_EQ(titlesOf(templates->getAll().value()), (QStringList{"beta", "A", "a10", "a9", "Alpha", "b"}));
}

TEST_F(BorvFormTemplateRepositoryTest, ADeletedTemplateIsKeptWithEqualStampsAndItsFlags) {
    FormTemplate formTemplate = titled("t1", "Attendance");
    // One flag is true and the other false, so the checks after deletion can tell a kept false
    // from a flag that was lost.
    formTemplate.headerImagePickEnabled = true;
    formTemplate.headerEnabled = true;
    formTemplate.footerImagePickEnabled = false;
    ASSERT_TRUE(templates->create(formTemplate).isSuccess());
    clock.advanceMilliseconds(5000);
    ASSERT_TRUE(templates->deleteById("t1").isSuccess());
    EXPECT_EQ(templates->deleteById("t1").error(), RepositoryError::notFound);

    EXPECT_TRUE(templates->getAll().value().empty());
    EXPECT_TRUE(templates->getAllIncludingArchived().value().empty());
    const auto all = templates->getAllIncludingDeleted().value();
    ASSERT_EQ(all.size(), 1u);
    // Deletion sets both stamps to the same clock time, five seconds after the template was
    // stored.
    EXPECT_EQ(all[0].deletedAt, clock.now());
    EXPECT_EQ(all[0].updatedAt, clock.now());
    EXPECT_EQ(all[0].headerImagePickEnabled, std::optional<bool>(true));
    EXPECT_EQ(all[0].footerImagePickEnabled, std::optional<bool>(false));
    // The id of a deleted template is free again, and the new template takes the place of the old
    // record.
    EXPECT_TRUE(templates->create(titled("t1", "Again")).isSuccess());
    EXPECT_EQ(templates->getById("t1").value().title, "Again");
}

TEST_F(BorvFormTemplateRepositoryTest, AnUnreadableTemplateCanStillBeDeleted) {
    ASSERT_TRUE(templates->create(titled("t1", "Attendance")).isSuccess());
    auto box = store->box<FormTemplateModel>(BorvFormTemplateRepository::kBoxName);
    // Copies the stored record and breaks one text in the copy, so the rest stays as the
    // repository wrote it.
    auto damaged = std::make_shared<FormTemplateModel>(*box->read(boxKey("t1")));
    damaged->formNote = QStringLiteral("{not json");
    ASSERT_TRUE(box->put(boxKey("t1"), damaged).isOk());

    EXPECT_EQ(templates->getById("t1").error(), RepositoryError::storageError);
    // The list leaves the unreadable template out and still succeeds, while the read by id reports
    // a storage error.
    EXPECT_TRUE(templates->getAll().value().empty());
    ASSERT_TRUE(templates->deleteById("t1").isSuccess());
    // Deletion must not need the template to be readable; it keeps the broken text as it found it.
    EXPECT_EQ(box->read(boxKey("t1"))->formNote, "{not json");
}

TEST_F(BorvFormTemplateRepositoryTest, OpenMovesTheRetiredNumberOptionKey) {
    FormTemplate migrating = test::sampleFormTemplate();
    storeRecord(migrating, R"({"wholeNumbersOnly":true,"min":0})");
    FormTemplate damaged = titled("t-damaged", "Damaged");
    // Borrows a field from the sample, since storeRecord writes its text into the first field.
    damaged.fields = {migrating.fields.front()};
    storeRecord(damaged, "{wholeNumbersOnly");
    FormTemplate replacing = titled("t-replacing", "Replacing");
    replacing.fields = {migrating.fields.front()};
    // Holds both keys with opposite values: the old key's true wins, and noDecimals keeps its
    // place before max. In the first record noDecimals was not there yet, so it is added after
    // min.
    storeRecord(replacing, R"({"noDecimals":false,"wholeNumbersOnly":true,"max":5})");

    // Has to be in place before the restart, because the migration logs while the repository
    // opens.
    test::LogCapture logs;
    restart();
    auto box = store->box<FormTemplateModel>(BorvFormTemplateRepository::kBoxName);
    EXPECT_EQ(box->read(boxKey(migrating.id))->fields.front()->options, R"({"min":0,"noDecimals":true})");
    // Text that does not parse is left exactly as it was, and opening goes on to the other
    // templates.
    EXPECT_EQ(box->read(boxKey("t-damaged"))->fields.front()->options, "{wholeNumbersOnly");
    EXPECT_EQ(box->read(boxKey("t-replacing"))->fields.front()->options, R"({"noDecimals":true,"max":5})");
    EXPECT_TRUE(logs.contains("Migrated template " + migrating.id + ": wholeNumbersOnly -> noDecimals"));

    // A second opening finds no old key it can move, so it logs nothing of the kind: running the
    // migration again is harmless to stored options.
    test::LogCapture secondStart;
    restart();
    EXPECT_FALSE(secondStart.contains("Migrated template"));
}

TEST_F(BorvFormTemplateRepositoryTest, WatchByIdFollowsCreateAndDelete) {
    std::vector<std::optional<QString>> emissions;
    auto stream = templates->watchById("t1");
    const WatchSubscription subscription = stream.listen([&](const std::optional<FormTemplate>& found) {
        // An absent template arrives as an empty optional, so the stream also reports when the
        // template is not there.
        emissions.push_back(found ? std::optional(found->title) : std::nullopt);
    });
    test::deliverChanges();
    ASSERT_TRUE(templates->create(titled("t1", "Attendance")).isSuccess());
    test::deliverChanges();
    ASSERT_TRUE(templates->deleteById("t1").isSuccess());
    test::deliverChanges();
    // Before the create there is nothing, then the title, and after the soft delete nothing again,
    // although the record remains in the box.
    EXPECT_EQ(emissions,
              (std::vector<std::optional<QString>>{std::nullopt, QString("Attendance"), std::nullopt}));
}

TEST_F(BorvFormTemplateRepositoryTest, WatchAllLogsWhenMadeAndBeforeEachEmission) {
    test::LogCapture logs;
    int emissions = 0;
    auto stream = templates->watchAll();
    // Logged by the call itself, before anyone listens.
    EXPECT_TRUE(logs.contains("watchAll() called"));
    const WatchSubscription subscription = stream.listen([&](const auto&) { ++emissions; });
    test::deliverChanges();
    ASSERT_TRUE(templates->create(titled("t1", "Attendance")).isSuccess());
    test::deliverChanges();
    // One emission for listening and one for the create.
    EXPECT_EQ(emissions, 2);
    QStringList messages;
    for (const LogRecord& record : logs.records()) messages << record.message;
    // Compares the complete log, so the create may not add a line of its own, and each emission
    // has exactly one.
    EXPECT_EQ(messages, (QStringList{"watchAll() called", "Emitting initial form templates",
                                     "Box changed, emitting updated form templates"}));
}

}  // namespace
}  // namespace borv_form_template_repository_test
}  // namespace sk
