#include "features/classes/classes_screen.h"

#include "application/import/student_import.h"
#include "features/classes/class_create_fixture.h"
#include "features/classes/class_texts.h"
#include "state/lists/bulk_selection_notifier.h"
#include "state/panels/panel_sources.h"
#include "state/providers/settings_providers.h"
#include "state/providers/teaching_data_providers.h"
#include "state/settings/list_order_notifier.h"
#include "state/settings/page_view_settings_notifier.h"
#include "support/manual_timer_source.h"
#include "support/temp_dir.h"
#include "ui/colour/class_display_color.h"
#include "ui/colour/color_palettes.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/lists/empty_state.h"
#include "ui/lists/modular_content_list_model.h"
#include "ui/lists/modular_search_sort_toolbar.h"
#include "ui/router/app_router.h"
#include "ui/texts/text_set_installer.h"
#include "ui/themed_reference_image.h"
#include "ui/widgets/desktop/recording_desktop.h"
#include "ui/widgets/manual_animation.h"

#include <QApplication>
#include <QDateTime>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>

#include <xlsxwriter.h>

#include <gtest/gtest.h>

namespace sk {
namespace classes_screen_test {
namespace {

class ClassesScreenTest : public test::ClassCreateFixture {
protected:
    std::unique_ptr<ClassesScreen> makeScreen() {
        ModularViewSeams view{container->read(pageViewSettingsNotifierProvider), container->read(listEditModeProvider),
                              container->read(bulkSelectionProvider),          container->read(listOrderProvider),
                              container->read(itemOverridesProvider),          desktop};
        ModularListSeams list{container->read(listEditModeProvider), container->read(bulkSelectionProvider),
                              notifications(), router, timers, animation.seams()};
        auto screen = std::make_unique<ClassesScreen>(
            std::make_unique<PanelSources>(*container),
            ClassesScreenSeams{view, list, classes(), clock, [this] { container->invalidate(classGroupsStreamProvider); }});
        // A fixed size, as the pictures compared with the references are grabbed from this widget.
        screen->resize(720, 560);
        screen->show();
        // Qt fires shortcuts such as Ctrl+N only in the active window.
        QApplication::setActiveWindow(screen.get());
        settle();
        return screen;
    }
    void settle() {
        // The condition is never true, so the event loop turns for as long as spinUntil() allows.
        // The animation is then moved on by hand, and the last call handles the events this has
        // caused.
        spinUntil([] { return false; });
        animation.advanceMilliseconds(3000);
        QApplication::processEvents();
    }
    // The flags are pinned and then active, so "false, false" means an unpinned, inactive class.
    // The creation has to succeed, since value() is taken without a check.
    ClassGroup addClass(const QString& name, std::optional<QString> code = std::nullopt, bool pinned = false,
                        bool active = true) {
        CreateClassGroupInput input;
        input.name = name;
        input.code = std::move(code);
        input.isPinned = pinned;
        input.isActive = active;
        return classes().createClassGroup(input).value();
    }
    // Titles from top to bottom as the list's model gives them, so search and order are already
    // applied.
    QStringList shownTitles(const ClassesScreen& screen) {
        QStringList titles;
        const auto* model = screen.list()->model();
        for (int row = 0; row < model->rowCount(); ++row) titles << model->index(row, 0).data(Qt::DisplayRole).toString();
        return titles;
    }

    // Runs on the clock of the base fixture, which is constructed before this member.
    test::ManualTimerSource timers{clock};
    test::ManualAnimation animation;
    AppRouter router{appRouteTable(), {}};
    test::RecordingDesktop desktop;
};

TEST(ClassTexts, LastActivityCountsWholeHoursThenDaysThenShowsTheDate) {
    const Timestamp now = Timestamp::fromMicrosecondsSinceEpoch(1'760'000'000'000'000);
    // Ages are given in minutes and taken off a fixed now, so the results don't depend on when the
    // test runs.
    const auto ago = [&](std::int64_t minutes) {
        return Timestamp::fromMicrosecondsSinceEpoch(now.microsecondsSinceEpoch() - minutes * 60'000'000);
    };
    EXPECT_EQ(ClassTexts::lastActivity(ago(59), now), "Just now");
    // Parts of a unit are dropped and not rounded: 90 minutes would round to 2 hours but gives 1,
    // and 30 hours give 1 day.
    EXPECT_EQ(ClassTexts::lastActivity(ago(90), now), "1 hour ago");
    EXPECT_EQ(ClassTexts::lastActivity(ago(30 * 60), now), "1 day ago");
    EXPECT_EQ(ClassTexts::lastActivity(ago(6 * 24 * 60), now), "6 days ago");
    // The expected day is worked out in local time instead of written down, because the same
    // moment can fall on another date in another time zone.
    const QDate eightDays = QDateTime::fromMSecsSinceEpoch(ago(8 * 24 * 60).millisecondsSinceEpoch()).toLocalTime().date();
    EXPECT_EQ(ClassTexts::lastActivity(ago(8 * 24 * 60), now), QLocale("en").toString(eightDays, QLocale::ShortFormat));
    EXPECT_EQ(ClassTexts::studentCount(0), "No students");
    EXPECT_EQ(ClassTexts::studentCount(1), "1 student");
    EXPECT_EQ(ClassTexts::studentCount(32), "32 students");
}

TEST(ClassDisplayColor, AClassKeepsItsOwnColourOrOneOfThePaletteByItsId) {
    ClassGroup group;
    group.id = QStringLiteral("c0ffee00-0000-4000-8000-000000000001");
    // Without a colour of its own the class gets one chosen by its id, so asking again must give
    // the same one.
    const QColor first = classDisplayColor(group);
    EXPECT_TRUE(first.isValid());
    EXPECT_EQ(classDisplayColor(group), first);
    // mid(1) leaves out the first entry of the palette, which must not be given to a class.
    EXPECT_TRUE(standardPaletteColors().mid(1).contains(first)) << "one of the 18, never no colour";
    group.color = 0xFF123456;
    EXPECT_EQ(classDisplayColor(group).rgba(), 0xFF123456u);
}

TEST_F(ClassesScreenTest, ListsTheClassesPinnedFirstSearchesThemAndSaysWhenNoneMatch) {
    addClass(QStringLiteral("alpha"));
    addClass(QStringLiteral("Zeta"), QStringLiteral("ZT"));
    addClass(QStringLiteral("Year 1 Alpha"), QStringLiteral("1A"), true);
    addClass(QStringLiteral("Kelas Pemulihan"), std::nullopt, false, false);
    auto screen = makeScreen();
    ASSERT_EQ(screen->shown(), ClassesScreen::Shown::list);
    // The pinned class leads although it was added third, and the inactive one comes last.
    EXPECT_EQ(shownTitles(*screen), (QStringList{"Year 1 Alpha", "Zeta", "alpha", "Kelas Pemulihan"}));

    // Set through the notifier and not typed, so the screen has to follow the stored setting. The
    // space before the 1 doesn't keep "Year 1 Alpha" from being found.
    container->read(pageViewSettingsNotifierProvider).setSearchQuery(PageViewContext::classesHome, " 1");
    settle();
    EXPECT_EQ(shownTitles(*screen), (QStringList{"Year 1 Alpha"}));
    container->read(pageViewSettingsNotifierProvider).setSearchQuery(PageViewContext::classesHome, "nothing");
    settle();
    EXPECT_TRUE(screen->noResults()->isVisible());
    container->read(pageViewSettingsNotifierProvider).setSearchQuery(PageViewContext::classesHome, "");
    settle();
    EXPECT_EQ(shownTitles(*screen).size(), 4);
}

TEST_F(ClassesScreenTest, WithoutClassesItInvitesTheFirstAndCtrlNOpensTheCreateScreen) {
    auto screen = makeScreen();
    EXPECT_EQ(screen->shown(), ClassesScreen::Shown::empty);
    // Nothing is created by the key: only the router's location changes.
    QTest::keyClick(screen.get(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(router.state().location.path, "/classes/new");
}

TEST_F(ClassesScreenTest, BulkDeleteStopsAtTheFirstFailureAndKeepsTheSelection) {
    const ClassGroup first = addClass(QStringLiteral("4 Amanah"));
    const ClassGroup third = addClass(QStringLiteral("4 Cekal"));
    auto screen = makeScreen();
    desktop.answerModal(int(QDialog::Accepted));
    // waitFor() runs the event loop until the coroutine is done. The first class is deleted, the
    // unknown id fails and the third isn't tried, so one class is left; the first delete isn't
    // undone.
    const bool cleared = QCoro::waitFor(screen->deleteSelectedClasses({first.id, QStringLiteral("missing"), third.id}));
    EXPECT_FALSE(cleared);
    EXPECT_EQ(desktop.asked().back().title, "Delete Selected");
    EXPECT_EQ(shownNotification(), "Class not found");
    const auto left = storedClasses();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left.front().id, third.id);
}

TEST_F(ClassesScreenTest, ANewTeachersSpreadsheetClassIsListedWithItsStudents) {
    const test::TempDir folder;
    const std::string path = (folder / "4 Bestari.xlsx").string();
    lxw_workbook* workbook = workbook_new(path.c_str());
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Senarai");
    worksheet_write_string(sheet, 0, 0, "Nama Pelajar", nullptr);
    // Row 0 holds the heading, so the 32 names go into rows 1 to 32.
    for (int i = 1; i <= 32; ++i)
        worksheet_write_string(sheet, i, 0, QStringLiteral("Pelajar %1").arg(i).toUtf8().constData(), nullptr);
    // libxlsxwriter writes the file and frees the workbook here, so it has to come before the
    // import and the workbook can't be used afterwards.
    ASSERT_EQ(workbook_close(workbook), LXW_NO_ERROR);

    auto create = makeController();
    create->setName(QStringLiteral("4 Bestari"));
    // Goes the whole way from file to list: names are read, turned into pending students, and
    // stored together with the class by create().
    const StudentImportResult read = StudentImportUtils::importFromPath(QString::fromStdString(path));
    create->addStudents(StudentImportUtils::namesToPendingStudents(read.names, std::nullopt, 0, clock));
    create->create();
    auto screen = makeScreen();
    ASSERT_EQ(screen->shown(), ClassesScreen::Shown::list);
    const QModelIndex row = screen->list()->model()->index(0, 0);
    EXPECT_EQ(row.data(Qt::DisplayRole).toString(), "4 Bestari");
    const auto& item = screen->list()->itemModel()->item(0);
    // Exactly 32 also shows that the heading wasn't taken for a student.
    EXPECT_TRUE(item.metadata.subtitle.startsWith("32 students")) << item.metadata.subtitle.toStdString();
}

TEST_F(ClassesScreenTest, AScreenOpenWhenTheLanguageChangesHintsItsSearchInTheNewOne) {
    TextSetInstaller texts;
    texts.use(test::localeOf(false));
    auto screen = makeScreen();
    // The same field is checked before and after the change, so its texts must be renewed in place
    // while the screen stays open.
    QLineEdit* search = screen->contentView()->searchToolbar()->searchField();
    EXPECT_EQ(search->placeholderText(), "Search classes...");
    texts.use(test::localeOf(true));
    QApplication::processEvents();
    EXPECT_EQ(search->placeholderText(), "Cari kelas...");
    EXPECT_EQ(search->accessibleName(), "Cari kelas...");
}

TEST_F(ClassesScreenTest, TheListAndTheEmptyListLookAsDesigned) {
    for (const test::Look look : test::kAllLooks) {
        // Theme and texts are installed before the screen is made and, as earlier locals, outlive
        // it.
        const test::InstalledTheme theme(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        // The empty pictures come first, because the classes added below stay in the store for the
        // rest of the test.
        auto empty = makeScreen();
        EXPECT_TRUE(test::matchesThemedReference(empty->grab().toImage(), "classes_screen_empty", look.dark, look.malay));
    }
    addClass(QStringLiteral("Tahun 4 Amanah"));
    addClass(QStringLiteral("5 Bestari"), QStringLiteral("5B"), true);
    addClass(QStringLiteral("Kelas Pemulihan"), std::nullopt, false, false);
    // 90 minutes pass between storing and grabbing, an age that ClassTexts::lastActivity() gives
    // as "1 hour ago".
    clock.advanceMilliseconds(90 * 60 * 1000);
    for (const test::Look look : test::kAllLooks) {
        const test::InstalledTheme theme(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        auto screen = makeScreen();
        EXPECT_TRUE(test::matchesThemedReference(screen->grab().toImage(), "classes_screen_list", look.dark, look.malay));
    }
}

}  // namespace
}  // namespace classes_screen_test
}  // namespace sk
