/*
 * Runs the whole program offscreen on an empty home folder and drives its window with clicks and
 * keys, from onboarding into the shell. Each test hands a session to start(), which builds the
 * program, lends the session its window and provider container, and takes the program down when
 * the session returns. The home folder belongs to the fixture, not to one run, so a second start()
 * in a test reads what the first one stored. Pages are looked up by type in the window's widget
 * tree, and what arrives through the event loop is awaited with spinUntil before it is used.
 */
#include "app/desktop_platform_forms.h"
#include "app/program_start.h"
#include "application/import/student_import.h"
#include "features/classes/class_create_screen.h"
#include "features/classes/classes_screen.h"
#include "features/groups/group_card_list.h"
#include "features/groups/group_detail_screen.h"
#include "features/groups/group_editor_screen.h"
#include "features/groups/groups_screen.h"

#include "application/settings/app_theme_settings.h"
#include "application/settings/secondary_panel_wallpaper_settings.h"
#include "features/onboarding/onboarding_default_wallpaper.h"
#include "features/onboarding/onboarding_language_page.h"
#include "features/onboarding/onboarding_screen.h"
#include "features/onboarding/onboarding_theme_choice.h"
#include "features/onboarding/onboarding_theme_choice_grid.h"
#include "features/onboarding/onboarding_theme_choice_list_model.h"
#include "features/onboarding/onboarding_theme_page.h"
#include "state/providers/export_providers.h"
#include "state/providers/infrastructure_providers.h"
#include "state/providers/template_service_providers.h"
#include "state/settings/onboarding_state.h"
#include "state/shell/shell_app_bar_actions_registry.h"
#include "support/temp_dir.h"
#include "ui/lists/modular_content_list.h"
#include "ui/lists/modular_content_list_model.h"
#include "ui/router/router_view.h"
#include "ui/texts/app_texts.h"
#include "ui/widgets/text/app_text_field.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace sk {
namespace first_start_test {
namespace {

using Session = std::function<void(ProgramWindow& shown, ProviderContainer& container)>;

// The settings keys a first start writes, in the order of their last change.
const QStringList kFirstStartKeys = {kAppLocaleKey, kAppThemeSettingsKey, kSecondaryPanelWallpaperSettingsKey,
                                     kOnboardingStateKey, kOnboardingCompletedKey};

// Follows keys of the settings store and notes each change as it arrives through the event loop.
class SettingsChanges {
public:
    // Each listener owns a `first` flag, so the opening value is dropped once per key and not once
    // for the whole object. The listeners hold `this`, so the object must stay where it was made
    // while it is subscribed.
    SettingsChanges(const AppSettingsStore& settings, const QStringList& keys) {
        for (const QString& key : keys) {
            subscriptions_.push_back(settings.watch(key).listen([this, key, first = true](const SettingValue&) mutable {
                if (std::exchange(first, false)) return;  // the value at listening time
                changes.append(key);
            }));
        }
    }

    // The keys once each, in the order of their last change.
    QStringList lastChangeOrder() const {
        QStringList order;
        for (const QString& key : changes) {
            // Removing the key before appending it leaves its latest position: the changes A, B, A
            // give B, A.
            order.removeAll(key);
            order.append(key);
        }
        return order;
    }

    // The raw log with its repeats, for tests that count how often a key was written.
    QStringList changes;

private:
    // Declared after `changes`, so the subscriptions are destroyed before the list their listeners
    // write to.
    std::vector<WatchSubscription> subscriptions_;
};

// The program started as main() starts it, on a new computer: an empty home folder of its own
// (the data folder, the desktop's folders), offscreen.
class FirstStartTest : public ::testing::Test {
protected:
    // The environment has to be in place before start() makes its directories. The XDG variables
    // take precedence over HOME, so one left set would lead the program out of the temporary
    // folder and into the real user's data.
    FirstStartTest() : savedHome_(qgetenv("HOME")) {
        qputenv("HOME", QByteArray::fromStdString(home.path().string()));
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
            saved_[name] = qgetenv(name);
            qunsetenv(name);
        }
        nameProgram();
    }
    ~FirstStartTest() override {
        qputenv("HOME", savedHome_);
        // A variable that was unset was saved as an empty value and stays unset here.
        for (const auto& [name, value] : saved_)
            if (!value.isEmpty()) qputenv(name, value);
    }

    // One run of the program: its start-up sequence, its window, the session, and its end.
    void start(const Session& session) {
        // The order of these locals matters: `program` is declared last and so destroyed first,
        // while the store, the desktop and the forms it was started with still exist.
        const SystemPlatformDirectories platform;
        const AppDirectories directories(platform);
        const SystemClock clock;
        NotConfiguredHostedBackendClient backend;
        borv::BorvImpl store;
        SystemDesktop desktop;
        DesktopPlatformForms platformForms(desktop, directories);
        StartupSteps steps = programStartupSteps(store, directories, clock, backend);
        // The overrides must be in the steps before the sequence runs on them, so that the
        // container has the desktop's forms from the start.
        steps.platformForms = platformForms.overrides();
        StartedProgram program = runStartupSequence(steps);
        showProgramWindow(*program.container, desktop, false, [&](ProgramWindow& shown) {
            // Offscreen no window manager activates the window. Without this the window has no
            // focus widget to receive keys, and the key tests would have no target.
            QApplication::setActiveWindow(&shown.window);
            QApplication::processEvents();
            session(shown, *program.container);
            return 0;
        });
    }

    // The condition is tested before each turn and once more at the end, so conditions that also
    // assign a pointer leave it as the last test found it. The limit is 200 turns, not a time: a
    // condition that never holds returns false and fails the caller's assertion instead of hanging
    // the run.
    template <class Done>
    static bool spinUntil(Done done) {
        for (int turn = 0; turn < 200 && !done(); ++turn) QCoreApplication::processEvents();
        return done();
    }

    static OnboardingScreen* onboardingOf(const ProgramWindow& shown) {
        return shown.window.findChild<OnboardingScreen*>();
    }
    // The path alone is not enough, since it tells where the router is and not which page is on
    // view. The view must also have the shell frame as its current page.
    static bool showsHomeInTheShell(const ProgramWindow& shown) {
        const auto* routes = shown.window.findChild<RouterView*>();
        return shown.router.state().location.path == "/home" && routes && routes->currentPage() == routes->shellFrame();
    }

    // Malay and dark in the window, and what the first start stored.
    void expectTheFirstStartsChoices(const ProgramWindow& shown, ProviderContainer& container,
                                     const OnboardingThemeChoice& picked) {
        // The first two checks look at the running program and the rest read back what was stored,
        // so a choice that was shown but not saved fails here too.
        EXPECT_TRUE(AppTexts::isMalay());
        EXPECT_TRUE(shown.window.showsDark());
        AppSettingsStore& settings = container.read(appSettingsBoxProvider);
        EXPECT_EQ(readStoredAppLocale(settings), AppLocale::bahasaMelayu);
        const AppThemeSettings theme = readStoredAppThemeSettings(settings);
        EXPECT_EQ(theme.scheme, picked.preset);
        EXPECT_EQ(theme.mode, AppThemeMode::dark);
        // The tests pick a theme but no wallpaper, so the expected one is derived from the picked
        // preset.
        EXPECT_EQ(readStoredSecondaryPanelWallpaperSettings(settings).assetPath, presetDefaultWallpaper(picked.preset));
        EXPECT_TRUE(readStoredOnboardingState(settings).completed);
        QStringList classes;
        const auto stored = container.read(classGroupRepositoryProvider).getAll();
        // The value is read only after success is known. A failed assertion returns from this
        // helper, not from the test that called it.
        ASSERT_TRUE(stored.isSuccess());
        for (const ClassGroup& group : stored.value()) classes << group.name;
        EXPECT_EQ(classes, QStringList{"Example Class"}) << "onboarding installs the example class";
    }

    // A later start: no onboarding, straight into the shell, Malay and dark.
    void expectAStraightStart() {
        // Call this after the first start() has returned: it makes a second program over the same
        // home folder, and so proves that the choices outlive the first run.
        start([](ProgramWindow& shown, ProviderContainer&) {
            ASSERT_TRUE(spinUntil([&] { return showsHomeInTheShell(shown); }));
            EXPECT_EQ(onboardingOf(shown), nullptr) << "onboarding is not even built";
            EXPECT_TRUE(AppTexts::isMalay());
            EXPECT_TRUE(shown.window.showsDark());
        });
    }

    // One folder for each test, shared by its runs. As a member it is still there when the
    // destructor's body puts the environment back.
    test::TempDir home;

private:
    QByteArray savedHome_;
    // The keys are compared as pointers, which is enough here because the entries are written once
    // and then walked through, not looked up by text.
    std::map<const char*, QByteArray> saved_;
};

// The road by mouse: Malay on the language page, the second page skipped, the dark card on the
// theme page, then Done.
TEST_F(FirstStartTest, ANewTeacherWalksThroughOnboardingIntoTheShell) {
    const OnboardingThemeChoice darkCard = onboardingThemeChoices().at(1);
    start([&](ProgramWindow& shown, ProviderContainer& container) {
        // Subscribed before the first click, so no write made by the walk is missed.
        SettingsChanges stored(container.read(appSettingsBoxProvider), kFirstStartKeys);
        OnboardingScreen* flow = onboardingOf(shown);
        ASSERT_NE(flow, nullptr);
        EXPECT_TRUE(flow->isVisible());
        EXPECT_EQ(shown.router.state().location.path, "/startup");

        QRadioButton* malay = flow->languagePage()->choice(AppLocale::bahasaMelayu);
        // A radio button takes clicks on its indicator and label, so the centre of a wide one can
        // miss. This point is 8 pixels from the left edge at half height.
        QTest::mouseClick(malay, Qt::LeftButton, {}, QPoint(8, malay->height() / 2));
        EXPECT_EQ(flow->primaryButton()->text(), "Seterusnya") << "the whole window speaks Malay at once";
        QTest::mouseClick(flow->primaryButton(), Qt::LeftButton);
        // One button leads through all three pages, and its text tells which one is open:
        // "Seterusnya" on the first, "Langkau dahulu" on the second, "Selesai" on the last.
        EXPECT_EQ(flow->primaryButton()->text(), "Langkau dahulu");
        QTest::mouseClick(flow->primaryButton(), Qt::LeftButton);
        EXPECT_EQ(flow->primaryButton()->text(), "Selesai");

        OnboardingThemeChoiceGrid* grid = flow->themePage()->grid();
        const QModelIndex card = grid->model()->index(1, 0);
        // Ties row 1 of the grid to entry 1 of the choices. If the two orders differed, the later
        // checks would compare the stored theme with a card that was not clicked.
        ASSERT_EQ(OnboardingThemeChoiceListModel::choiceAt(card), darkCard);
        // Item views take mouse events on their viewport, and visualRect is in the viewport's
        // coordinates.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(card).center());
        EXPECT_TRUE(shown.window.showsDark()) << "the pick shows at once";

        // Counted from here, so moves of the router before Done do not enter the sum.
        int navigations = 0;
        QObject::connect(&shown.router, &AppRouter::changed, [&] { ++navigations; });
        QPushButton* done = flow->primaryButton();
        QTest::mouseClick(done, Qt::LeftButton);
        // The second click comes before the event loop is spun again, as in a hasty double click.
        // It must not finish onboarding twice.
        QTest::mouseClick(done, Qt::LeftButton);
        ASSERT_TRUE(spinUntil([&] { return showsHomeInTheShell(shown); }));
        // Home is already showing. These extra turns give a late second navigation the chance to
        // arrive, as a count taken at once could be 1 merely for being early.
        for (int turn = 0; turn < 20; ++turn) QCoreApplication::processEvents();
        EXPECT_EQ(navigations, 1) << "Done ran once, and the gate's hand-over added none";
        EXPECT_EQ(stored.changes.count(kOnboardingStateKey), 1);
        // This checks presence as well as order: a key that was never written would be absent from
        // the list, and the comparison would fail.
        EXPECT_EQ(stored.lastChangeOrder(), kFirstStartKeys);
        expectTheFirstStartsChoices(shown, container, darkCard);
    });
    expectAStraightStart();
}

TEST_F(FirstStartTest, TheSameRoadWorksByKeyboardAlone) {
    const OnboardingThemeChoice darkCard = onboardingThemeChoices().at(1);
    start([&](ProgramWindow& shown, ProviderContainer& container) {
        OnboardingScreen* flow = onboardingOf(shown);
        ASSERT_NE(flow, nullptr);
        // Keys go to the focus widget, or to the active window while nothing has the focus. The
        // assertion inside ends this lambda and not the test.
        auto press = [](Qt::Key key) {
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
            ASSERT_NE(target, nullptr);
            QTest::keyClick(target, key);
        };
        // Tabs until some radio button has the focus, at most 10 times, so the test does not
        // depend on where the focus starts.
        for (int tab = 0; tab < 10 && !qobject_cast<QRadioButton*>(QApplication::focusWidget()); ++tab) press(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), flow->languagePage()->choice(AppLocale::english));
        // In a group of radio buttons an arrow key moves the focus and checks the button it
        // reaches, so one key both finds and chooses Malay.
        press(Qt::Key_Down);
        EXPECT_EQ(flow->primaryButton()->text(), "Seterusnya");
        press(Qt::Key_Return);
        EXPECT_EQ(flow->primaryButton()->text(), "Langkau dahulu");
        press(Qt::Key_Return);
        EXPECT_EQ(flow->primaryButton()->text(), "Selesai");
        // No Tab was pressed since the language page, so the theme page itself must have put the
        // focus on its grid.
        ASSERT_EQ(QApplication::focusWidget(), flow->themePage()->grid());
        // Right goes from the first card to the one at index 1, the dark card, and Space picks it.
        // The Return that follows finishes onboarding.
        press(Qt::Key_Right);
        press(Qt::Key_Space);
        EXPECT_TRUE(shown.window.showsDark());
        press(Qt::Key_Return);
        ASSERT_TRUE(spinUntil([&] { return showsHomeInTheShell(shown); }));
        expectTheFirstStartsChoices(shown, container, darkCard);
        const auto* shell = shown.window.findChild<RouterView*>()->shellFrame();
        // This also fails when nothing has the focus, because isAncestorOf returns false for a
        // null widget.
        EXPECT_TRUE(shell->isAncestorOf(QApplication::focusWidget())) << "the keyboard goes on in the shell";
    });
    expectAStraightStart();
}

TEST_F(FirstStartTest, ANewTeacherCreatesAClassWithItsStudentsInTheShell) {
    start([&](ProgramWindow& shown, ProviderContainer& container) {
        OnboardingScreen* flow = onboardingOf(shown);
        ASSERT_NE(flow, nullptr);
        // Three clicks on the same button pass the three pages with nothing chosen. The language
        // stays English, which the "3 students" further down relies on.
        for (int page = 0; page < 3; ++page) QTest::mouseClick(flow->primaryButton(), Qt::LeftButton);
        ASSERT_TRUE(spinUntil([&] { return showsHomeInTheShell(shown); }));

        shown.router.go(QStringLiteral("/classes/new"));
        ClassCreateScreen* create = nullptr;
        // The pointer is assigned inside the condition, and visibility is asked for as well
        // because a page can exist in the window before it is shown.
        ASSERT_TRUE(spinUntil([&] { return (create = shown.window.findChild<ClassCreateScreen*>()) && create->isVisible(); }));
        QTest::keyClicks(create->nameField()->lineEdit(), "4 Bestari");
        const StudentImportResult pasted = StudentImportUtils::extractFromText("Nur Aisyah\nMuhammad Irfan\nChong Wei Ming");
        create->controller().addStudents(
            StudentImportUtils::namesToPendingStudents(pasted.names, std::nullopt, 0, container.read(clockProvider)));
        std::optional<ShellAppBarActions> bar;
        // The action is looked up again on each turn until it has a handler. Each level is tested
        // before the next is read, so the call below never goes through an empty optional.
        ASSERT_TRUE(spinUntil([&] {
            bar = container.read(shellAppBarActionsRegistryProvider).actionsFor(ClassCreateScreen::kRoutePath);
            return bar && bar->primary && bar->primary->onPressed;
        }));
        (*bar->primary->onPressed)();
        // "/classes/new" itself begins with "/classes/", so it is excluded by name. What remains
        // is the location of the class just made.
        ASSERT_TRUE(spinUntil([&] { return shown.router.state().location.path.startsWith("/classes/") &&
                                           shown.router.state().location.path != "/classes/new"; }));

        shown.router.go(QStringLiteral("/classes"));
        ClassesScreen* classes = nullptr;
        ASSERT_TRUE(spinUntil([&] {
            classes = shown.window.findChild<ClassesScreen*>();
            // The rows are read once there are exactly two, the example class and the new one. The
            // loop then finds the new class by title, so the order of the list does not matter.
            if (!classes || !classes->isVisible() || classes->list()->itemModel()->rowCount() != 2) return false;
            for (int row = 0; row < 2; ++row)
                if (classes->list()->itemModel()->item(row).title == "4 Bestari")
                    return classes->list()->itemModel()->item(row).metadata.subtitle.startsWith("3 students");
            return false;
        })) << "the new class beside the example class";
    });
}

TEST_F(FirstStartTest, ANewTeacherMakesTeachersFromACsvFileFindsItAndSeesTheFieldsThatUseIt) {
    // The file is written and closed before the program starts, so its content is on disk when the
    // import opens it. It has four lines but gives three items, since "Name" is a heading.
    const QString csv = QString::fromStdString((home / "teachers.csv").string());
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Name\nPuan Aminah\nEncik Bala\nCikgu Chong\n");
    file.close();
    start([&](ProgramWindow& shown, ProviderContainer& container) {
        OnboardingScreen* flow = onboardingOf(shown);
        ASSERT_NE(flow, nullptr);
        for (int page = 0; page < 3; ++page) QTest::mouseClick(flow->primaryButton(), Qt::LeftButton);
        ASSERT_TRUE(spinUntil([&] { return showsHomeInTheShell(shown); }));

        shown.router.go(QStringLiteral("/groups/new"));
        GroupEditorScreen* editor = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (editor = shown.window.findChild<GroupEditorScreen*>()) && editor->isVisible(); }));
        QTest::keyClicks(editor->nameField()->lineEdit(), "Teachers");
        // What the file dialog would hand the editor: the items of the file, into the same list.
        const StudentImportResult read = StudentImportUtils::importFromPath(csv, NameListKind::groupItems);
        editor->controller().appendItems(read.names);
        std::optional<ShellAppBarActions> bar;
        ASSERT_TRUE(spinUntil([&] {
            bar = container.read(shellAppBarActionsRegistryProvider).actionsFor(QStringLiteral("/groups/new"));
            return bar && bar->primary && bar->primary->onPressed;
        }));
        (*bar->primary->onPressed)();
        ASSERT_TRUE(spinUntil([&] { return shown.router.state().location.path.startsWith("/groups/") &&
                                           shown.router.state().location.path != "/groups/new"; }));
        // Cuts off the prefix and keeps the id: "/groups/abc" becomes "abc". The form below needs
        // it to point at this group.
        const QString groupId = shown.router.state().location.path.mid(QStringLiteral("/groups/").size());

        CreateFormTemplateInput form;
        form.title = QStringLiteral("Duty Roster");
        FormField teacher;
        teacher.id = QStringLiteral("duty-teacher");
        teacher.type = FormFieldType::dropdown;
        teacher.label = QStringLiteral("Teacher on duty");
        // The dropdown names the group by id as the source of its options. This link is what the
        // usage tab must find later.
        teacher.options = Json{{"optionSourceType", "group"}, {"optionSourceId", groupId.toStdString()}};
        form.fields = {teacher};
        ASSERT_TRUE(container.read(formTemplateServiceProvider).createFormTemplate(form).isSuccess());

        shown.router.go(QStringLiteral("/groups"));
        GroupsScreen* list = nullptr;
        ASSERT_TRUE(spinUntil([&] {
            list = shown.window.findChild<GroupsScreen*>();
            return list && list->isVisible() && list->list()->itemModel()->rowCount() == 1;
        }));
        // A new group starts at version 1, and its row shows the version after the name.
        EXPECT_EQ(list->list()->itemModel()->item(0).title, "Teachers - v1");
        list->list()->tap(0);
        GroupDetailScreen* detail = nullptr;
        // The window can hold more than one detail screen, and findChild could return a hidden
        // one. All are searched for one that is visible and shows a group.
        ASSERT_TRUE(spinUntil([&] {
            for (GroupDetailScreen* page : shown.window.findChildren<GroupDetailScreen*>())
                if (page->isVisible() && page->shown() == GroupDetailScreen::Shown::group) detail = page;
            return detail != nullptr;
        })) << shown.router.state().location.path.toStdString();
        EXPECT_EQ(detail->itemsList()->model()->rowCount(), 3);
        detail->tabs()->setCurrentIndex(1);
        // The usage rows are awaited after the switch to the second tab, not assumed to be there
        // at once.
        ASSERT_TRUE(spinUntil([&] { return detail->usageList()->model()->rowCount() == 1; }));
        EXPECT_EQ(detail->usageList()->cardModel()->row(0).title, "Duty Roster");
        EXPECT_EQ(detail->usageList()->cardModel()->row(0).subtitle, "Field: Teacher on duty \u2022 Template v1");
    });
}

// The reads are the test itself: both must return without throwing over the form overrides that
// start() put into the steps.
TEST_F(FirstStartTest, TheProgramMakesItsExportServiceOverTheDesktopsForms) {
    start([](ProgramWindow&, ProviderContainer& container) {
        EXPECT_NO_THROW(container.read(exportServiceProvider));
        EXPECT_NO_THROW(container.read(statisticsChartCaptureProvider));
    });
}

}  // namespace
}  // namespace first_start_test
}  // namespace sk
