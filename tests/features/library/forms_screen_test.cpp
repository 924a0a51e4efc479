/*
 * Drives a FormsScreen over the fixture's data layer and checks what its list shows, where it
 * navigates and what a deletion leaves behind. Tests store forms, classes and table forms first,
 * then build the screen, which reads them through the container's providers. After each action
 * that the screen answers through the event loop, settle() has to run before the result is
 * checked. Templates are deleted by the screen's own services, while table forms go through a
 * recording deleter, so a test can see which ids were asked for and refuse some of them.
 */
#include "features/library/forms_screen.h"

#include "application/connected_form_samples.h"
#include "features/groups/group_screens_fixture.h"
#include "features/library/form_list_items.h"
#include "state/lists/bulk_selection_notifier.h"
#include "state/panels/panel_sources.h"
#include "state/providers/infrastructure_providers.h"
#include "state/providers/kit/manual_stream_source.h"
#include "state/providers/settings_providers.h"
#include "state/providers/teaching_data_providers.h"
#include "state/providers/template_service_providers.h"
#include "state/settings/page_view_settings_notifier.h"
#include "ui/dialogs/dependency_impact_dialog.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/lists/bulk_selection_toolbar.h"
#include "ui/lists/list_edit_toolbar.h"
#include "ui/widgets/scroll/app_silky_list_view.h"
#include "ui/lists/empty_state.h"
#include "ui/lists/modular_content_list_model.h"
#include "ui/lists/modular_search_sort_toolbar.h"
#include "ui/texts/text_set_installer.h"
#include "ui/themed_reference_image.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace sk {
namespace forms_screen_test {
namespace {

// Table forms deleted as the store deletes them, with the ids asked for.
class RecordingTableDeleter final : public TableFormDeleter {
public:
    explicit RecordingTableDeleter(TransitTableRepository& tables) : tables_(tables) {}
    // The id is recorded before the refusal is looked at, so `asked` also holds the failed
    // attempts. A refused id never reaches the repository, because && stops first, and its table
    // stays stored.
    bool deleteTableForm(const QString& tableId) override {
        asked << tableId;
        return !refused.contains(tableId) && tables_.deleteById(tableId).isSuccess();
    }
    QStringList asked;
    // Ids to fail on purpose; a test fills this before it starts a commit.
    QStringList refused;

private:
    TransitTableRepository& tables_;
};

// Adds to the shared fixture the screen's construction, the helpers that store data and the
// readers of what is shown. The fixture's container must already exist when this class is
// constructed, because tableDeleter is initialized from it.
class FormsScreenTest : public test::GroupScreensFixture {
protected:
    // Returns a screen that is shown, active and settled, so its first lists have arrived. Data
    // added beforehand is what the first checks see. The container is read at the time of the
    // call, so a test may replace it first.
    std::unique_ptr<FormsScreen> makeScreen(QSize size = {720, 600}) {
        auto screen = std::make_unique<FormsScreen>(
            std::make_unique<PanelSources>(*container),
            FormsScreenSeams{viewSeams(), listSeams(), container->read(formTemplateServiceProvider),
                             container->read(formTemplateDependencyServiceProvider), tableDeleter,
                             container->read(classSelectorRecordsCompilerServiceProvider),
                             [this] { container->invalidate(formTemplatesStreamProvider); }});
        // The size is set before show(), so the first layout already uses the width that the
        // narrow and wide cases depend on.
        screen->resize(size);
        screen->show();
        // Qt reports a focus widget only within the active window, and the keyboard test relies on
        // QApplication::focusWidget().
        QApplication::setActiveWindow(screen.get());
        settle();
        return screen;
    }
    // Titles come from the item model in row order, so comparing the list also checks the sorting.
    static QStringList shownTitles(const FormsScreen& screen) {
        QStringList titles;
        const auto* model = screen.frame().list()->itemModel();
        for (int row = 0; row < model->rowCount(); ++row) titles << model->item(row).title;
        return titles;
    }
    // Looks a row up by id, because titles may repeat: two tables of one class and subject are
    // titled alike. The result points into the model, so it is for immediate reading and not for
    // keeping across a change of the list; an id without a row gives nullptr.
    static const ModularListItem* row(const FormsScreen& screen, const QString& id) {
        const auto* model = screen.frame().list()->itemModel();
        for (int at = 0; at < model->rowCount(); ++at)
            if (model->item(at).id == id) return &model->item(at);
        return nullptr;
    }
    // Writes straight to the data layer and hands back the form as it was passed in. A failed
    // create is reported with its error but does not stop the test.
    FormTemplate addForm(FormTemplate form) {
        const auto created = layer->formTemplates().create(form);
        EXPECT_TRUE(created.isSuccess()) << (created.isSuccess() ? "" : std::to_string(created.error().kind) + created.error().detail.toStdString());
        return form;
    }
    FormTemplate addForm(const QString& id, const QString& title, QList<FormField> fields = {}) {
        FormTemplate form = test::templateWith(id, std::move(fields));
        form.title = title;
        return addForm(form);
    }
    // The code is set equal to the name, so a row that shows or matches "5A" may have it from
    // either.
    ClassGroup addClass(const QString& id, const QString& name) {
        ClassGroup group;
        group.id = id;
        group.name = name;
        group.code = name;
        EXPECT_TRUE(container->read(classGroupRepositoryProvider).create(group).isSuccess());
        return group;
    }
    // The subject is fixed, so a table of class "5A" is titled "5A (Science)". With topicPages
    // left at 0 the table is stored without pages, which its row still counts as one topic tab.
    TransitTable addTable(const QString& id, const QString& classId, int topicPages = 0) {
        TransitTable table;
        table.id = id;
        table.classGroupId = classId;
        table.subjectName = "Science";
        for (int page = 0; page < topicPages; ++page)
            table.topicPages.append(TransitTopicPage{QStringLiteral("p%1").arg(page), QStringLiteral("Topic %1").arg(page), page});
        EXPECT_TRUE(container->read(transitTableRepositoryProvider).create(table).isSuccess());
        return table;
    }
    // Asks the template service instead of the screen, so a deletion is confirmed in the stored
    // data and not just in the list.
    QStringList liveTemplateIds() {
        const auto all = container->read(formTemplateServiceProvider).getAllFormTemplates();
        QStringList ids;
        for (const FormTemplate& form : all.value()) ids << form.id;
        return ids;
    }
    // Sets the query in the page's settings, where the screen picks it up, instead of typing into
    // the field. The query lives in the container and so outlasts a single screen; an empty text
    // removes the filter.
    void search(const QString& text) {
        container->read(pageViewSettingsNotifierProvider).setSearchQuery(PageViewContext::formsHome, text);
        settle();
    }

    // Handed to the screen by reference; declared in the fixture so that it outlives the screens
    // the tests hold.
    RecordingTableDeleter tableDeleter{container->read(transitTableRepositoryProvider)};
};

// The id doubles as the label, which keeps fields distinguishable in pictures and messages.
FormField fieldOf(FormFieldType type, const QString& id) {
    FormField field;
    field.id = id;
    field.type = type;
    field.label = id;
    return field;
}

// A class selector of the current layout that compiles nothing: what makes a form a Record Type source.
FormField sourceClassSelector() {
    FormField field = fieldOf(FormFieldType::classSelector, "class");
    field.options = Json{{"version", 3}, {"fieldType", "attendance"}};
    return field;
}

// The empty state carries its own create button, so the floating one must be hidden or the same
// action would be offered twice. The click checks that this button leads to a new table form.
TEST_F(FormsScreenTest, AnEmptyLibraryOffersOnlyCreateTableFormWithoutTheFloatingButton) {
    auto screen = makeScreen();
    ASSERT_EQ(screen->frame().shown(), LibraryListFrame::Shown::empty);
    EXPECT_FALSE(screen->frame().createButton()->isVisible());
    auto* empty = qobject_cast<EmptyState*>(screen->frame().currentState());
    ASSERT_NE(empty, nullptr);
    QStringList texts;
    for (QLabel* label : empty->findChildren<QLabel*>()) texts << label->text();
    EXPECT_TRUE(texts.contains("No forms yet"));
    EXPECT_TRUE(texts.contains("Create your first form template to start recording data."));
    ASSERT_NE(empty->actionButton(), nullptr);
    EXPECT_EQ(empty->actionButton()->text(), "Create Table Form");
    QTest::mouseClick(empty->actionButton(), Qt::LeftButton);
    EXPECT_EQ(router.state().location.path, "/forms/table/new");
}

TEST_F(FormsScreenTest, ASearchWithoutAMatchSaysSoAndClearingItBringsTheSameOrderBack) {
    addForm("f1", "Weekly Reading");
    addForm("f2", "Attendance");
    addClass("c1", "5A");
    addTable("t1", "c1");
    auto screen = makeScreen();
    ASSERT_EQ(screen->frame().shown(), LibraryListFrame::Shown::list);
    // Table forms and templates are sorted together by title, whatever the order they were added
    // in: "5A (Science)" comes before "Attendance" and "Weekly Reading". The list is kept to
    // compare with the one after the search.
    const QStringList before = shownTitles(*screen);
    EXPECT_EQ(before, (QStringList{"5A (Science)", "Attendance", "Weekly Reading"}));
    EXPECT_TRUE(screen->frame().createButton()->isVisible());
    EXPECT_EQ(screen->frame().createButton()->text(), "Create Table Form");
    search("zzz");
    EXPECT_TRUE(screen->frame().noResults()->isVisible());
    // The lower-case query finds "5A", so case does not matter; neither template contains "5a",
    // which leaves one row.
    search("5a");
    EXPECT_EQ(shownTitles(*screen), (QStringList{"5A (Science)"})) << "found by its class's code";
    search("");
    EXPECT_FALSE(screen->frame().noResults()->isVisible());
    EXPECT_EQ(shownTitles(*screen), before);
}

TEST_F(FormsScreenTest, AnArchivedSourceGivesTheMissingDependencySubtitleAndADisabledCompilerNever) {
    FormTemplate source = test::templateWith("source", {sourceClassSelector()});
    // The source remains in the store, so what makes it count as missing here is the archived flag
    // alone.
    source.archived = true;
    addForm(source);
    addForm("compiles", "Compiles", {test::recordsCompiler("source")});
    FormField off = test::recordsCompiler("source");
    // The field still names the archived source and differs from the one in "compiles" by this
    // flag only. An empty subtitle therefore shows that a disabled compiler is left out of the
    // dependency check.
    off.options["recordsCompiler"]["enabled"] = false;
    addForm("switched-off", "Switched Off", {off});
    addForm("plain", "Plain");
    auto screen = makeScreen();
    ASSERT_NE(row(*screen, "compiles"), nullptr);
    EXPECT_EQ(row(*screen, "compiles")->metadata.subtitle, "Missing Record Type dependency");
    EXPECT_EQ(row(*screen, "switched-off")->metadata.subtitle, "");
    EXPECT_EQ(row(*screen, "plain")->metadata.subtitle, "");
}

TEST_F(FormsScreenTest, RowsShowTheFirstFiveFieldTypesWithTheRestCountedAndTheTopicTabs) {
    // The first five fields are text, number, text, date, number; without repeats that gives three
    // types. "+2" counts the fields after the fifth (7 - 5), not the types left out, so the
    // checkbox in seventh place appears only in that number.
    addForm("seven", "Seven",
            {fieldOf(FormFieldType::textInput, "a"), fieldOf(FormFieldType::number, "b"),
             fieldOf(FormFieldType::textInput, "c"), fieldOf(FormFieldType::date, "d"),
             fieldOf(FormFieldType::number, "e"), fieldOf(FormFieldType::date, "f"),
             fieldOf(FormFieldType::checkbox, "g")});
    addClass("c1", "5A");
    addTable("none", "c1");
    addTable("three", "c1", 3);
    auto screen = makeScreen();
    const auto seven = row(*screen, "seven")->payload.value<FormRowContent>();
    EXPECT_EQ(seven.fieldCount, "7 fields");
    EXPECT_EQ(seven.fieldTypes, (QList<FormFieldType>{FormFieldType::textInput, FormFieldType::number, FormFieldType::date}));
    EXPECT_EQ(seven.moreFields, "+2");
    EXPECT_EQ(row(*screen, "seven")->route, "/forms/templates/seven");
    // No stored pages and one page read the same: the count shown does not go below 1.
    EXPECT_EQ(row(*screen, "none")->payload.value<FormRowContent>().topicTabs, "1 topic tab");
    EXPECT_EQ(row(*screen, "three")->payload.value<FormRowContent>().topicTabs, "3 topic tabs");
    EXPECT_EQ(row(*screen, "three")->route, "/forms/table/three");
    EXPECT_EQ(row(*screen, "three")->avatarCode, "5A") << "the class's code";
}

TEST_F(FormsScreenTest, ComingBackFromANewClassReopensTheTableFormOnceAndOnlyForAClassOfTheStore) {
    addForm("f1", "Reading");
    addClass("c1", "5A");
    // The address is set before the screen exists, so this covers a resume found at construction.
    // The later go() calls reach a screen that is already open.
    router.go("/forms?tableFormResume=1&newClassId=elsewhere");
    auto screen = makeScreen();
    EXPECT_EQ(router.state().location.text(), "/forms?tableFormResume=1&newClassId=elsewhere")
        << "an id that names no class is ignored";
    router.go("/forms?tableFormResume=1&newClassId=c1");
    settle();
    // The resume address is replaced by the table form's own, with the class passed on both as
    // classId and as newClassId.
    EXPECT_EQ(router.state().location.text(), "/forms/table/new?classId=c1&newClassId=c1");
    // The same address again must do nothing, or going back to the library would throw the teacher
    // into the table form each time. The screen remembers the class it has already resumed for, so
    // the address stays as it is.
    router.go("/forms?tableFormResume=1&newClassId=c1");
    settle();
    EXPECT_EQ(router.state().location.text(), "/forms?tableFormResume=1&newClassId=c1") << "each class once";
}

TEST_F(FormsScreenTest, OnANarrowWindowTheListEndsWithRoomForTheFloatingButton) {
    addForm("f1", "Reading");
    auto narrow = makeScreen({560, 600});
    EXPECT_EQ(narrow->frame().list()->bottomSpace(), 148);
    // The same screen is widened, so the space must be worked out again on a resize and not just
    // once at construction.
    narrow->resize(900, 600);
    settle();
    EXPECT_EQ(narrow->frame().list()->bottomSpace(), 0);
}

TEST_F(FormsScreenTest, CancellingTheWarningOfACommitDeletesNothingNotEvenTheTableForm) {
    // "user" compiles records from "source" and is not part of the selection, which is what makes
    // deleting "source" raise the warning.
    addForm("source", "Source", {sourceClassSelector()});
    addForm("user", "User", {test::recordsCompiler("source")});
    addForm("other", "Other");
    addClass("c1", "5A");
    addTable("t1", "c1");
    auto screen = makeScreen();
    QStringList warned;
    // The answer has to be arranged before the click, since the dialog opens during it. The
    // callback collects the label texts while the dialog exists; the cast to a reference throws if
    // a different dialog comes up.
    desktop.answerModal([&](QDialog& dialog) {
        auto& warning = dynamic_cast<DependencyImpactDialog&>(dialog);
        for (QLabel* label : warning.findChildren<QLabel*>()) warned << label->text();
        return int(QDialog::Rejected);
    });
    // "Delete Selected" of the three, as the teacher selected them.
    container->read(bulkSelectionProvider).start(kFormsLibrarySelectionScope, {"source", "t1", "other"});
    settle();
    screen->frame().contentView()->selectionToolbar()->deleteButton()->click();
    settle();
    EXPECT_EQ(desktop.asked().back().title, "Delete linked Record Type form?");
    EXPECT_EQ(container->read(bulkSelectionProvider).state().selectedIds, (QSet<QString>{"source", "t1", "other"}))
        << "the selection stays for another try";
    EXPECT_TRUE(warned.contains("User")) << warned.join('|').toStdString();
    EXPECT_EQ(warned.filter(QRegularExpression("^Field: .+ \u2022 Template v1$")).size(), 1) << warned.join('|').toStdString();
    // The table form is independent of the warning, yet it must not be gone already when the
    // teacher cancels: the question comes before the first deletion of either kind.
    EXPECT_TRUE(tableDeleter.asked.isEmpty());
    EXPECT_EQ(liveTemplateIds().size(), 3);

    desktop.answerModal(int(QDialog::Accepted));
    // The second try calls the commit directly and waits for the coroutine's result. Now t1 goes
    // through the deleter, "source" and "other" through the template service, and "user" stays
    // although its source is gone.
    EXPECT_TRUE(QCoro::waitFor(screen->commitDeletedItems({"source", "t1", "other"})));
    EXPECT_EQ(tableDeleter.asked, (QStringList{"t1"}));
    EXPECT_EQ(liveTemplateIds(), (QStringList{"user"}));
    EXPECT_EQ(shownNotification(), "Changes saved");
}

TEST_F(FormsScreenTest, DeletingOnlyTableFormsAsksNothingAndSaysNothing) {
    addForm("f1", "Reading");
    addClass("c1", "5A");
    addTable("t1", "c1");
    auto screen = makeScreen();
    // With no template among the ids there is no dependency to warn about, and "Changes saved"
    // does not appear either, unlike in a commit that also deletes templates.
    EXPECT_TRUE(QCoro::waitFor(screen->commitDeletedItems({"t1"})));
    EXPECT_TRUE(desktop.asked().empty());
    EXPECT_EQ(tableDeleter.asked, (QStringList{"t1"}));
    EXPECT_EQ(shownNotification(), "");
}

TEST_F(FormsScreenTest, ATableFormThatCannotBeDeletedIsReportedAndTheTemplatesAfterItStay) {
    addForm("f1", "Reading");
    addClass("c1", "5A");
    addTable("t1", "c1");
    addTable("t2", "c1");
    tableDeleter.refused = {"t1"};
    auto screen = makeScreen();
    // "f1" comes first in the list, but table forms are deleted before templates. So t1 is asked
    // for first and refused, t2 is never tried and f1 survives.
    EXPECT_FALSE(QCoro::waitFor(screen->commitDeletedItems({"f1", "t1", "t2"})));
    EXPECT_EQ(tableDeleter.asked, (QStringList{"t1"})) << "the first failure ends the commit";
    EXPECT_EQ(shownNotification(), "Storage error. Please try again.");
    EXPECT_EQ(liveTemplateIds(), (QStringList{"f1"}));
}

TEST_F(FormsScreenTest, WhileTheListLoadsSixPlaceholderRowsShowUnderTheSearch) {
    addForm("f1", "Reading");
    // Built by hand because makeScreen() settles, which would let the lists arrive and end the
    // loading state before it could be checked.
    auto screen = std::make_unique<FormsScreen>(
        std::make_unique<PanelSources>(*container),
        FormsScreenSeams{viewSeams(), listSeams(), container->read(formTemplateServiceProvider),
                         container->read(formTemplateDependencyServiceProvider), tableDeleter,
                         container->read(classSelectorRecordsCompilerServiceProvider), [] {}});
    EXPECT_EQ(screen->frame().shown(), LibraryListFrame::Shown::loading);
    screen->resize(720, 600);
    screen->show();
    // Delivers only the posted layout requests, so the placeholder list gets its size and builds
    // its rows while other queued work still waits.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);  // laid out; the lists not yet come
    ASSERT_EQ(screen->frame().shown(), LibraryListFrame::Shown::loading);
    EXPECT_EQ(screen->frame().currentState()->findChild<AppSilkyListView*>()->builtItemCount(), 6);
    settle();
    EXPECT_EQ(screen->frame().shown(), LibraryListFrame::Shown::list);
}

TEST_F(FormsScreenTest, EditListRemovalsAreCommittedOnSaveAndACancelledWarningKeepsTheModeAndTheRemovals) {
    addForm("source", "Source", {sourceClassSelector()});
    addForm("user", "User", {test::recordsCompiler("source")});
    auto screen = makeScreen();
    screen->frame().contentView()->editListButton()->click();
    settle();
    ASSERT_TRUE(screen->frame().list()->isEditing());
    const auto* model = screen->frame().list()->itemModel();
    int sourceRow = -1;
    // The row is searched by id, so the test does not depend on the sort order.
    for (int at = 0; at < model->rowCount(); ++at)
        if (model->item(at).id == "source") sourceRow = at;
    // Only marks the row: the template stays stored until Save commits the removal.
    screen->frame().list()->toggleRemoval(sourceRow);
    settle();
    desktop.answerModal(int(QDialog::Rejected));
    screen->frame().contentView()->editToolbar()->saveButton()->click();
    settle();
    EXPECT_TRUE(screen->frame().list()->isEditing()) << "a declined warning keeps the removal pending";
    EXPECT_EQ(liveTemplateIds().size(), 2);
    // The mark was kept, so pressing Save again is enough and the row is not toggled a second
    // time.
    desktop.answerModal(int(QDialog::Accepted));
    screen->frame().contentView()->editToolbar()->saveButton()->click();
    settle();
    EXPECT_FALSE(screen->frame().list()->isEditing());
    EXPECT_EQ(liveTemplateIds(), (QStringList{"user"}));
    EXPECT_EQ(notifications().state().queuedCount, 1) << "\"Changes saved\" waits behind \"Item removed\"";
}

TEST_F(FormsScreenTest, AFailedListSaysSoAndRetryReadsTheTemplatesAgain) {
    test::ManualStreamSource<std::vector<FormTemplate>> templates;
    // The container's subscription reaches into `templates`: it is cancelled before `templates` goes.
    const auto containerGoesFirst = qScopeGuard([this] { container.reset(); });
    // The replacement keeps the fixture's data layer, clock and id source and swaps just the
    // template stream for one the test controls. It must be in place before makeScreen(), which
    // takes its services from the container. At the end the locals go in reverse order: screen,
    // container, then `templates`.
    container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
        dataLayerProvider.overrideWith(*layer), clockProvider.overrideWith(clock), uuidSourceProvider.overrideWith(ids),
        formTemplatesStreamProvider.overrideWith([&](Ref&) { return templates.source(); })});
    auto screen = makeScreen();
    ASSERT_TRUE(templates.isListenedTo());
    templates.fail("the templates cannot be read");
    settle();
    ASSERT_EQ(screen->frame().shown(), LibraryListFrame::Shown::error);
    auto* error = qobject_cast<EmptyState*>(screen->frame().currentState());
    ASSERT_NE(error, nullptr);
    QStringList texts;
    for (QLabel* label : error->findChildren<QLabel*>()) texts << label->text();
    EXPECT_TRUE(texts.contains("Error loading forms"));
    ASSERT_NE(error->actionButton(), nullptr);
    EXPECT_EQ(error->actionButton()->text(), "Retry");
    // Retry calls the last seam given by makeScreen(), which invalidates the stream provider. The
    // provider then subscribes again, so the count of listens goes from 1 to 2.
    QTest::mouseClick(error->actionButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(templates.listens, 2) << "Retry follows the templates afresh";
    templates.push({test::templateWith("f1", {})});
    settle();
    EXPECT_EQ(screen->frame().shown(), LibraryListFrame::Shown::list);
}

TEST_F(FormsScreenTest, TabFromTheSearchIntoTheListArrowsAndEnterOpenAForm) {
    addForm("f1", "Attendance");
    addForm("f2", "Reading");
    auto screen = makeScreen();
    QLineEdit* field = screen->frame().contentView()->searchToolbar()->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    field->setFocus();
    // Other controls may take the focus between the field and the list. The limit of six presses
    // turns a list that Tab cannot reach into a failed check instead of an endless loop.
    for (int press = 0; press < 6 && QApplication::focusWidget() != screen->frame().list(); ++press)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), screen->frame().list());
    // The list has no current row when the focus arrives: the first Down goes to "Attendance", the
    // second to "Reading", which is f2.
    QTest::keyClick(screen->frame().list(), Qt::Key_Down);
    QTest::keyClick(screen->frame().list(), Qt::Key_Down);
    QTest::keyClick(screen->frame().list(), Qt::Key_Return);
    EXPECT_EQ(router.state().location.path, "/forms/templates/f2");
}

TEST_F(FormsScreenTest, TheLibraryTheEmptyLibraryAndNoResultsLookAsDesigned) {
    // The empty pictures come first, while nothing is stored. Theme and texts are installed before
    // the screen is built, and being declared earlier they also outlive it.
    for (const test::Look look : test::kAllLooks) {
        const test::InstalledTheme theme(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        auto empty = makeScreen();
        EXPECT_TRUE(test::matchesThemedReference(empty->grab().toImage(), "forms_screen_empty", look.dark, look.malay));
    }
    FormTemplate reading = test::templateWith("f1", {fieldOf(FormFieldType::textInput, "Book"),
                                                     fieldOf(FormFieldType::date, "Day"),
                                                     fieldOf(FormFieldType::number, "Pages")});
    reading.title = "Weekly Reading Log";
    reading.description = "Books read at home each week";
    reading.code = "WRL";
    reading.isPinned = true;
    addForm(reading);
    // No form has the id "gone", so this row is drawn with the missing dependency subtitle.
    addForm("f2", "Attendance", {test::recordsCompiler("gone")});
    addClass("c1", "5A");
    addTable("t1", "c1", 3);
    for (const test::Look look : test::kAllLooks) {
        const test::InstalledTheme theme(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        auto screen = makeScreen();
        EXPECT_TRUE(test::matchesThemedReference(screen->grab().toImage(), "forms_screen_list", look.dark, look.malay));
        search("zzz");
        EXPECT_TRUE(test::matchesThemedReference(screen->grab().toImage(), "forms_screen_no_results", look.dark,
                                                 look.malay));
        // Without this the query would still be set for the next look, and its "forms_screen_list"
        // picture would show no results.
        search("");
    }
}

}  // namespace
}  // namespace forms_screen_test
}  // namespace sk
