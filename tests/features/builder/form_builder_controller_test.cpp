/*
 * Tests FormBuilderController without any widgets, from loading and editing through saving to
 * leaving. The fixture takes the place of its surroundings: `prompts` answers the questions and
 * records them in `asked`, `routes`, `shown` and `saved` collect what the controller sends out,
 * and `timers` and `frames` move only when a test moves them. A save first asks "commit", then
 * checks the form, and only then writes and goes to the form's page. The recorded lists run on
 * through a whole test, so tests with several builders clear them in between.
 */
#include "features/builder/form_builder_controller.h"

#include "domain/schema/class_selector/class_selector_config.h"
#include "features/builder/form_builder_fixture.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace sk {
namespace form_builder_controller_test {
namespace {

// A field without a label is listed by the name of its type, so the lists stay readable and their
// order can be compared.
QStringList labelsOf(const QList<FormField>& fields) {
    QStringList labels;
    for (const FormField& field : fields) labels << field.label.value_or(formFieldTypeName(field.type));
    return labels;
}

// Options of a class selector that compiles records from the form `sourceId`. The id is not
// checked here, and one test relies on that by naming forms that do not exist.
Json compilingFrom(const QString& sourceId) {
    ClassSelectorFieldConfig config;
    config.recordsCompiler.enabled = true;
    config.recordsCompiler.sourceTemplateId = sourceId;
    return config.toMap();
}

class FormBuilderControllerTest : public test::FormBuilderFixture {
protected:
    // A new form named `title` with fields of these types, each labelled with its type's name.
    std::unique_ptr<FormBuilderController> newForm(const QString& title, const QList<FormFieldType>& types) {
        auto builder = makeController();
        builder->setTitle(title);
        for (FormFieldType type : types) {
            // Without a position the field goes to the end, so the fields stand in the order of
            // `types`.
            const QString id = builder->addField(type, std::nullopt);
            builder->editLabel(id, formFieldTypeName(type));
        }
        return builder;
    }
    // Only for a form known to be stored, since value() needs a successful result.
    FormTemplate stored(const QString& id) { return templates().getFormTemplate(id).value(); }
};

// Walks through the conditions one at a time: a name of blanks does not count, a real name with a
// field is enough, and taking the only field away blocks saving again.
TEST_F(FormBuilderControllerTest, ANewFormCanBeSavedOnlyWithANameAndAField) {
    auto builder = makeController();
    EXPECT_FALSE(builder->showsSplash());
    EXPECT_TRUE(builder->state().isLoaded);
    EXPECT_FALSE(builder->state().canSave());
    builder->setTitle("   ");
    builder->addField(FormFieldType::textInput, std::nullopt);
    EXPECT_FALSE(builder->state().canSave()) << "a name of blanks";
    builder->setTitle("Reading Log");
    EXPECT_TRUE(builder->state().canSave());
    // The deletion goes through only because `prompts` agrees to it unless a test sets
    // deleteAnswer to false.
    builder->deleteField(builder->state().fields.front().id, prompts);
    EXPECT_FALSE(builder->state().canSave()) << "no field";
}

TEST_F(FormBuilderControllerTest, AFormBuiltAndSavedIsStoredInItsOrderAndOpensItsPage) {
    auto builder = newForm("Weekly Progress", {FormFieldType::textInput, FormFieldType::number, FormFieldType::dropdown,
                                               FormFieldType::date});
    // From textInput, number, dropdown, date the first move gives dropdown, textInput, number,
    // date. The date, now at index 3, then goes up one place and ends before number.
    builder->reorderFields(2, 0);                             // the dropdown to the top
    builder->moveField(builder->state().fields[3].id, -1);    // Alt+Up on the date
    EXPECT_EQ(labelsOf(builder->state().fields), QStringList({"dropdown", "textInput", "date", "number"}));
    EXPECT_TRUE(builder->state().hasUnsavedChanges);

    builder->save(prompts);
    const std::vector<FormTemplate> all = storedTemplates();
    ASSERT_EQ(all.size(), 1u);
    const FormTemplate& form = all.front();
    EXPECT_EQ(form.title, "Weekly Progress");
    EXPECT_EQ(form.version, 1);
    EXPECT_EQ(labelsOf(form.fields), QStringList({"dropdown", "textInput", "date", "number"}));
    // The stored order numbers must follow the final positions, not the sequence in which the
    // fields were added.
    for (qsizetype i = 0; i < form.fields.size(); ++i) EXPECT_EQ(form.fields[i].order, i);
    // The test never edits the dropdown's options, so these are the choices a new dropdown starts
    // with.
    EXPECT_EQ(form.fields[0].options["choices"], Json::array({"Option 1", "Option 2"}));
    EXPECT_EQ(routes, QStringList({"/forms/templates/" + form.id}));
    EXPECT_EQ(saved, QStringList({form.id}));
    EXPECT_EQ(shown, QStringList({"Form saved successfully!"}));
    EXPECT_FALSE(builder->state().hasUnsavedChanges);
    EXPECT_FALSE(builder->state().isSaving);
    // A save without problems asks for nothing beyond the commit.
    EXPECT_EQ(prompts.asked, QStringList({"commit"}));
}

TEST_F(FormBuilderControllerTest, AChangedLabelSavedOnAStoredFormIsItsSecondVersion) {
    const FormTemplate form = storeForm("Reading Log", {"Book", "Pages"});
    // Must exist before the form is opened, because the load line is logged while opening.
    test::LogCapture logs;
    auto builder = openStored(form.id);
    EXPECT_TRUE(logs.contains("FormBuilder load template (templateId=" + form.id +
                              ", version=1, header={enabled:false, custom:false, pick:false}, "
                              "footer={enabled:false, custom:false, pick:false})"));
    EXPECT_EQ(builder->routePath(), "/forms/templates/" + form.id + "/edit");
    // "f1" is the first stored field, "Book", as the label check below shows.
    builder->editLabel("f1", "Title");
    builder->save(prompts);
    const FormTemplate edited = stored(form.id);
    EXPECT_EQ(edited.version, 2);
    EXPECT_EQ(labelsOf(edited.fields), QStringList({"Title", "Pages"}));
    // Guards last(), which needs a list that is not empty.
    ASSERT_FALSE(edited.revisionHistory.isEmpty());
    EXPECT_EQ(edited.revisionHistory.last().kind, FormTemplateRevisionKind::edited);
    EXPECT_EQ(routes, QStringList({"/forms/templates/" + form.id}));
    // Only the start of the line is compared, so details logged after it may change freely.
    EXPECT_FALSE(logs.withPrefix("FormBuilder save requested (templateId=" + form.id + ", editing=true").isEmpty());
    EXPECT_FALSE(logs.withPrefix("FormBuilder save success (templateId=" + form.id + ", version=2").isEmpty());
}

TEST_F(FormBuilderControllerTest, LoadingMarksNothingChangedAndTheFirstEditDoesOnce) {
    const FormTemplate form = storeForm("Reading Log");
    // `changes` tells whether the edit must count as unsaved. What belongs to the form does; how
    // the screen is shown does not, and neither does setting a value it already has.
    const struct {
        const char* name;
        std::function<void(FormBuilderController&)> edit;
        bool changes;
    } rows[] = {
        {"name", [](FormBuilderController& b) { b.setTitle("Reading Log!"); }, true},
        {"code", [](FormBuilderController& b) { b.setCode("R"); }, true},
        {"description", [](FormBuilderController& b) { b.setDescription("x"); }, true},
        {"author", [](FormBuilderController& b) { b.setAuthorName("x"); }, true},
        {"pinned", [](FormBuilderController& b) { b.togglePinned(); }, true},
        {"header", [](FormBuilderController& b) { b.toggleHeader(); }, true},
        {"one-line height", [](FormBuilderController& b) { b.setOneLineExportHeight(40); }, true},
        {"preview", [](FormBuilderController& b) { b.togglePreviewMode(); }, false},
        {"folding the card", [](FormBuilderController& b) { b.toggleBasicInfoExpanded(); }, false},
        {"the info drawer", [](FormBuilderController& b) { b.setFormInfoDrawerOpen(true); }, false},
        {"the same name again", [](FormBuilderController& b) { b.setTitle("Reading Log"); }, false},
    };
    for (const auto& row : rows) {
        // Each row opens the form afresh, otherwise a change from an earlier row would still be
        // marked.
        auto builder = openStored(form.id);
        EXPECT_EQ(builder->state().title, "Reading Log");
        EXPECT_FALSE(builder->state().hasUnsavedChanges) << "loading";
        int changes = 0;
        QObject::connect(builder.get(), &FormBuilderController::changed, [&] {
            changes += builder->state().hasUnsavedChanges ? 1 : 0;
        });
        row.edit(*builder);
        EXPECT_EQ(builder->state().hasUnsavedChanges, row.changes) << row.name;
    }
}

// The load finishes when a frame ends, and the splash has its own minimum time. Moving the two
// separately covers a load that is faster than the minimum and one that is slower.
TEST_F(FormBuilderControllerTest, AStoredFormShowsTheSplashForAtLeast2200Ms) {
    const FormTemplate form = storeForm("Reading Log");
    auto builder = makeController(form.id);
    EXPECT_TRUE(builder->showsSplash());
    timers.advanceMilliseconds(100);
    frames.endFrame();
    EXPECT_TRUE(builder->state().isLoaded) << "loaded in 100 ms";
    EXPECT_TRUE(builder->showsSplash());
    // 100 + 2099 = 2199 ms, one short of the minimum, so the splash must still be there. The next
    // millisecond makes it 2200.
    timers.advanceMilliseconds(2099);
    EXPECT_TRUE(builder->showsSplash());
    timers.advanceMilliseconds(1);
    EXPECT_FALSE(builder->showsSplash());

    // A load that takes longer than the minimum shows the splash until it is done.
    auto slow = makeController(form.id);
    // No frame has ended, so the form is still loading although 3000 ms are over. When the load is
    // done the minimum has already passed, and the splash goes at once.
    timers.advanceMilliseconds(3000);
    EXPECT_TRUE(slow->showsSplash());
    frames.endFrame();
    EXPECT_FALSE(slow->showsSplash());
}

TEST_F(FormBuilderControllerTest, AMissingFormIsALoadErrorWithoutAnOutlineAndTryAgainWaitsAgain) {
    storeForm("Registered");
    // Registers an outline for the missing form beforehand, so that there is something for the
    // failed load to remove.
    outline().registerRoute(formBuilderRoutePath("gone"), {}, FormSubpagePanelMode::builder);
    auto builder = openStored("gone");
    EXPECT_EQ(builder->state().loadError, FormTemplateError::notFound);
    EXPECT_FALSE(builder->showsSplash());
    // The outline is removed some time after the load has failed, so the test keeps the event loop
    // turning until it is gone.
    ASSERT_TRUE(spinUntil([&] { return !outline().stateFor(formBuilderRoutePath("gone")); }));
    builder->retryLoad();
    EXPECT_TRUE(builder->showsSplash());
    EXPECT_FALSE(builder->state().loadError);
    // The second load is over here, yet the splash stays: 2199 ms after the retry it is still
    // shown, and at 2200 ms the error is back.
    frames.endFrame();
    timers.advanceMilliseconds(2199);
    EXPECT_TRUE(builder->showsSplash()) << "the retry restarts the 2200 ms";
    timers.advanceMilliseconds(1);
    EXPECT_EQ(builder->state().loadError, FormTemplateError::notFound);
}

// Three cases, each with a builder of its own: nothing changed, unsaved changes, and media work
// still running.
TEST_F(FormBuilderControllerTest, CancelLeavesAtOnceAsksWithChangesAndWaitsForMediaWork) {
    {
        auto builder = makeController();
        builder->cancel(prompts);
        EXPECT_EQ(routes, QStringList({"/forms"}));
        EXPECT_TRUE(prompts.asked.isEmpty()) << "no changes: no question";
    }
    routes.clear();
    {
        // `prompts` declines to discard until a test sets `discard`, so the first cancel stays on
        // the page with the edits kept.
        auto builder = newForm("Draft", {FormFieldType::textInput});
        builder->cancel(prompts);
        EXPECT_EQ(prompts.asked, QStringList({"unsavedChanges"}));
        EXPECT_TRUE(routes.isEmpty()) << "Cancel in the dialog stays";
        EXPECT_TRUE(builder->state().hasUnsavedChanges);
        prompts.discard = true;
        builder->cancel(prompts);
        EXPECT_EQ(routes, QStringList({"/forms"}));
        EXPECT_FALSE(builder->state().hasUnsavedChanges);
        // Discarding has already cleared the unsaved mark, so leaving the route needs no second
        // question.
        EXPECT_EQ(builder->confirmLeave(prompts), LeaveAnswer::leave) << "the router's own question answers at once";
    }
    routes.clear();
    prompts.asked.clear();
    {
        auto builder = newForm("Draft", {FormFieldType::textInput});
        // The scope without a form id is that of a form not yet stored, which matches this
        // builder. Work in it blocks saving, cancelling and leaving until it ends.
        const QString work = tracker().begin("custom-header:h1", AttachmentProcessingScope::formBuilder(std::nullopt));
        EXPECT_TRUE(builder->state().mediaProcessing);
        EXPECT_FALSE(builder->state().canSave());
        builder->cancel(prompts);
        EXPECT_EQ(builder->confirmLeave(prompts), LeaveAnswer::stay);
        EXPECT_TRUE(routes.isEmpty());
        EXPECT_TRUE(prompts.asked.isEmpty()) << "the media warning, not the question";
        ASSERT_FALSE(shown.isEmpty());
        // Saving is refused as well, so no form is written that lacks the unfinished media.
        builder->save(prompts);
        EXPECT_TRUE(storedTemplates().empty());
        tracker().end(work);
        EXPECT_FALSE(builder->state().mediaProcessing);
        // Work is told apart by its scope: an avatar in progress must not block the form builder.
        const auto other = tracker().begin("photo", AttachmentProcessingScope::studentAvatar("s1"));
        EXPECT_FALSE(builder->state().mediaProcessing) << "work of another screen";
        tracker().end(other);
    }
}

TEST_F(FormBuilderControllerTest, ASaveIsRefusedWithNothingWrittenAndNoEditLost) {
    storeForm("Other Form");
    // Waits for the first data of the stored forms, so that no row runs against a list that is
    // still loading.
    ASSERT_TRUE(spinUntil([&] { return container->read(formTemplatesStreamProvider).value().hasData(); }));
    // A refusal shows itself in one of two ways. Problems with the name or code are put to the
    // user through the "inputProblems" prompt without a notification; problems in the fields'
    // setup come as a single notification of at most three lines.
    const struct {
        const char* name;
        std::function<void(FormBuilderController&)> setUp;
        QStringList asked;
        int shownLines;  // of the one notification; 0: none
    } rows[] = {
        {"name of 201 characters",
         [](FormBuilderController& b) { b.setTitle(QString(201, QLatin1Char('n'))); },
         {"commit", "inputProblems"},
         0},
        {"name of spaces", [](FormBuilderController& b) { b.setTitle("  "); }, {"commit", "inputProblems"}, 0},
        {"bad code", [](FormBuilderController& b) { b.setCode("A B"); }, {"commit", "inputProblems"}, 0},
        {"four problems show three",
         [](FormBuilderController& b) {
             // Three selectors with missing sources give missing-0, missing-1 and missing-2. The
             // last of the three lines shown names missing-1, so the remaining problem is listed
             // ahead of them.
             for (int i = 0; i < 3; ++i) {
                 const QString id = b.addField(FormFieldType::classSelector, std::nullopt);
                 b.editOptions(id, compilingFrom(QStringLiteral("missing-%1").arg(i)));
             }
         },
         {"commit"},
         3},
    };
    for (const auto& row : rows) {
        shown.clear();
        prompts.asked.clear();
        auto builder = newForm("Draft", {FormFieldType::textInput, FormFieldType::number});
        row.setUp(*builder);
        // A copy, since the save works on the builder's own state. It lets the checks below show
        // that the title and the number of fields survive the refusal.
        const FormBuilderState before = builder->state();
        builder->save(prompts);
        EXPECT_EQ(prompts.asked, row.asked) << row.name;
        // The one stored form is "Other Form" from the start of the test; the draft must not join
        // it.
        EXPECT_EQ(storedTemplates().size(), 1u) << row.name;
        EXPECT_TRUE(routes.isEmpty()) << row.name;
        EXPECT_EQ(builder->state().title, before.title) << row.name;
        EXPECT_EQ(builder->state().fields.size(), before.fields.size()) << row.name;
        EXPECT_TRUE(builder->state().hasUnsavedChanges) << row.name;
        EXPECT_FALSE(builder->state().isSaving) << row.name;
        if (row.shownLines == 0) {
            EXPECT_TRUE(shown.isEmpty()) << row.name;
        } else {
            // There must be exactly one notification, with its problems on separate lines; front()
            // below depends on it.
            ASSERT_EQ(shown.size(), 1) << row.name;
            const QStringList lines = shown.front().split('\n');
            EXPECT_EQ(lines.size(), row.shownLines) << shown.front().toStdString();
            EXPECT_TRUE(lines.last().contains("missing-1")) << "the fourth, missing-2, is not shown";
        }
    }
}

TEST_F(FormBuilderControllerTest, ASecondSaveWhileOneRunsDoesNothing) {
    auto builder = newForm("Once", {FormFieldType::textInput});
    // onCommit runs inside save(), so the calls in it arrive while the first save is still under
    // way. Had the inner save gone ahead, `asked` would hold a second "commit"; had the cancel,
    // there would be a second route.
    prompts.onCommit = [&] {
        EXPECT_TRUE(builder->state().isSaving);
        EXPECT_FALSE(builder->state().canSave()) << "Save is disabled from the first step";
        EXPECT_FALSE(builder->cancelEnabled());
        builder->save(prompts);
        builder->cancel(prompts);
    };
    builder->save(prompts);
    EXPECT_EQ(prompts.asked, QStringList({"commit"}));
    EXPECT_EQ(storedTemplates().size(), 1u);
    EXPECT_EQ(routes.size(), 1);
}

// The label is changed during the commit step, as a card does when it hands over text still being
// typed. It reaches storage only if save() reads the fields after that step, not before.
TEST_F(FormBuilderControllerTest, TypingStillInACardIsSavedWithIt) {
    auto builder = newForm("Typed", {FormFieldType::textInput});
    const QString id = builder->state().fields.front().id;
    prompts.onCommit = [&] { builder->editLabel(id, "Typed label"); };
    builder->save(prompts);
    ASSERT_EQ(storedTemplates().size(), 1u);
    EXPECT_EQ(storedTemplates().front().fields.front().label, "Typed label");
}

// Seven reports compile records from the class selector of "Attendance". Deleting that selector
// would break them, so the save must stop and name all of them.
TEST_F(FormBuilderControllerTest, FormsThatCompileRecordsOfThisOneStopItsBreakingSave) {
    CreateFormTemplateInput source;
    source.title = "Attendance";
    FormField selector;
    selector.id = "cs";
    selector.type = FormFieldType::classSelector;
    selector.options = ClassSelectorFieldConfig{}.toMap();
    // The second field keeps the form from becoming empty once the selector is deleted; without it
    // the save could be refused for having no field.
    FormField note;
    note.id = "note";
    note.label = "Note";
    note.order = 1;
    source.fields = {selector, note};
    const FormTemplate attendance = templates().createFormTemplate(source).value();
    // Each report copies the selector and points its compiler at the stored "Attendance" form,
    // whose id exists only after it was created.
    for (int i = 0; i < 7; ++i) {
        CreateFormTemplateInput dependant;
        dependant.title = QStringLiteral("Report %1").arg(i + 1);
        FormField compiler = selector;
        compiler.label = "Attendance so far";
        compiler.options = compilingFrom(attendance.id);
        dependant.fields = {compiler};
        ASSERT_TRUE(templates().createFormTemplate(dependant).isSuccess());
    }
    auto builder = openStored(attendance.id);
    builder->deleteField("cs", prompts);
    builder->save(prompts);
    // The block comes after the commit, when the edits are complete and can be compared with what
    // the reports need.
    EXPECT_EQ(prompts.asked, QStringList({"deleteField", "commit", "saveBlocked"}));
    EXPECT_EQ(prompts.blocked.size(), 7u);
    EXPECT_EQ(prompts.blocked.front().fieldLabel, "Attendance so far");
    EXPECT_EQ(stored(attendance.id).version, 1) << "nothing written";
    EXPECT_TRUE(routes.isEmpty());

    // Without knowing the dependants the save would break them unseen.
    listing.failListing = true;
    prompts.asked.clear();
    builder->save(prompts);
    EXPECT_EQ(shown.last(), "Storage error. Please try again.");
    EXPECT_EQ(prompts.asked, QStringList({"commit"}));
    EXPECT_EQ(stored(attendance.id).version, 1);
    EXPECT_TRUE(builder->state().hasUnsavedChanges);
}

TEST_F(FormBuilderControllerTest, DeletingAsksAndDuplicatingAClassSelectorIsRefused) {
    auto builder = newForm("Form", {FormFieldType::textInput, FormFieldType::classSelector});
    // A refused question must leave the fields as they are.
    prompts.deleteAnswer = false;
    builder->deleteField(builder->state().fields[0].id, prompts);
    EXPECT_EQ(builder->state().fields.size(), 2);
    // A class selector is not copied and the reason is shown. No question is asked, so `shown`
    // holds just this one message.
    builder->duplicateField(builder->state().fields[1].id);
    EXPECT_EQ(builder->state().fields.size(), 2);
    EXPECT_EQ(shown, QStringList({"Only one Class Selector is allowed per form."}));
    builder->duplicateField(builder->state().fields[0].id);
    ASSERT_EQ(builder->state().fields.size(), 3);
    // The copy is placed at the end, not next to its original, and keeps the label. It needs an id
    // of its own, because edits and deletions find their field by id.
    EXPECT_EQ(builder->state().fields[2].label, "textInput");
    EXPECT_NE(builder->state().fields[2].id, builder->state().fields[0].id);
}

TEST_F(FormBuilderControllerTest, TheOutlineFollowsTheFieldsAndEachCommandIsTakenOnce) {
    auto builder = newForm("Form", {FormFieldType::textInput, FormFieldType::number, FormFieldType::date});
    const QString route = kNewFormBuilderRoutePath;
    ASSERT_TRUE(outline().stateFor(route));
    EXPECT_EQ(labelsOf(outline().stateFor(route)->fields), QStringList({"textInput", "number", "date"}));

    // The target is a gap counted before the field is taken out: with three fields, 3 is the place
    // after the last. Moving 0 there gives number, date, textInput.
    outline().requestReorder(route, 0, 3);
    frames.endFrame();
    EXPECT_EQ(labelsOf(builder->state().fields), QStringList({"number", "date", "textInput"}));
    const int sequence = outline().stateFor(route)->reorderCommand->sequence;
    // Taking the command twice would move number to the end as well and give date, textInput,
    // number.
    frames.endFrame();  // the same command seen again before it is cleared
    EXPECT_EQ(labelsOf(builder->state().fields), QStringList({"number", "date", "textInput"}));
    // The command is cleared only after the frame, so the test waits for it. The outline must then
    // list the fields in their new order.
    ASSERT_TRUE(spinUntil([&] { return !outline().stateFor(route)->reorderCommand; })) << sequence;
    EXPECT_EQ(labelsOf(outline().stateFor(route)->fields), QStringList({"number", "date", "textInput"}));

    QStringList jumps;
    QObject::connect(builder.get(), &FormBuilderController::jumpRequested, [&](const QString& id) { jumps << id; });
    FormSubpageOutlineEntry entry;
    entry.field = builder->state().fields[1];
    // The outline's entry id carries a "field:" prefix, while the jump signal reports the bare id
    // of the field.
    entry.id = "field:" + entry.field.id;
    entry.fieldIndex = 1;
    outline().requestJump(route, entry);
    // Two frames see the same jump command, yet the list below must hold one jump.
    frames.endFrame();
    frames.endFrame();
    EXPECT_EQ(jumps, QStringList({builder->state().fields[1].id}));
    ASSERT_TRUE(spinUntil([&] { return !outline().stateFor(route)->jumpCommand; }));

    // Destroying the controller takes its route out of the outline. That happens a little later,
    // hence the wait.
    builder.reset();
    EXPECT_TRUE(spinUntil([&] { return !outline().stateFor(route); })) << "closing unregisters the route";
}

}  // namespace
}  // namespace form_builder_controller_test
}  // namespace sk
