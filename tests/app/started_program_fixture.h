#pragma once

#include "app/desktop_platform_forms.h"
#include "app/program_start.h"
#include "application/classes/class_group_service.h"
#include "application/settings/app_locale.h"
#include "application/settings/app_theme_settings.h"
#include "features/fill/class_selector/class_selector_block.h"
#include "features/fill/class_selector/class_selector_student_table_model.h"
#include "features/fill/inline_fill/inline_fill_content_switch.h"
#include "features/library/form_template_detail_screen.h"
#include "features/library/template_fill_action_row.h"
#include "features/onboarding/onboarding_screen.h"
#include "features/records/record_browser_list.h"
#include "features/records/record_folder_level_view.h"
#include "features/records/records_root_view.h"
#include "features/records/records_screen.h"
#include "state/providers/class_student_providers.h"
#include "state/providers/personal_surface_providers.h"
#include "state/providers/record_service_providers.h"
#include "state/providers/service_providers.h"
#include "support/fake_platform_directories.h"
#include "support/manual_timer_source.h"
#include "support/temp_dir.h"
#include "ui/popover/anchor_choice_list.h"
#include "ui/popover/app_anchor_dropdown_field.h"
#include "ui/widgets/desktop/recording_desktop.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QList>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace sk::test {

// The four looks a road shoots its screens in, each with the name its shots take.
struct RoadLook {
    const char* name;
    AppLocale locale;
    AppThemeMode mode;
};
inline constexpr RoadLook kRoadLooks[] = {{"light_en", AppLocale::english, AppThemeMode::light},
                                          {"dark_en", AppLocale::english, AppThemeMode::dark},
                                          {"light_ms", AppLocale::bahasaMelayu, AppThemeMode::light},
                                          {"dark_ms", AppLocale::bahasaMelayu, AppThemeMode::dark}};

// Timers a road test moves by hand (autosave, splash minimums); a base before the fixture, so
// they are made before the program that reads them.
struct RoadTimers {
    ManualClock timerClock;
    ManualTimerSource timers{timerClock};
};

// The program as main() starts it, over a real store in a temporary home folder, with the
// desktop's own forms for saving, printing and sharing; only the teacher's answers to the dialogs
// (and the desktop that would open a folder or an e-mail) are the test's.
class StartedProgramFixture : public ::testing::Test {
protected:
    // `overrides` go into the container with the desktop's forms (a test's own timers, say).
    explicit StartedProgramFixture(std::vector<ProviderOverride> overrides = {}) : overrides_(std::move(overrides)) {
        startProgram();
    }

    ProviderContainer& container() { return *program.container; }

    // The program ends, as it does once its window has closed, and starts again over the same
    // home folder.
    void restartProgram() {
        program = StartedProgram();
        store.reset();
        startProgram();
    }
    // Closes the program's window as a teacher does; its pages write what is pending first.
    static void closeWindow(ProgramWindow& shown) {
        shown.window.close();
        ASSERT_TRUE(spinUntil([&] { return !shown.window.isVisible(); }));
    }

    // Walks the three onboarding pages to the home page, as a teacher does at the first start.
    void passOnboarding(ProgramWindow& shown) {
        OnboardingScreen* flow = shown.window.findChild<OnboardingScreen*>();
        ASSERT_NE(flow, nullptr);
        walkOnboarding(shown, *flow);
    }
    // At a later start the home page shows at once; at the first, after onboarding.
    void reachHome(ProgramWindow& shown) {
        if (OnboardingScreen* flow = shown.window.findChild<OnboardingScreen*>(); flow && flow->isVisible()) {
            walkOnboarding(shown, *flow);
        } else {
            ASSERT_TRUE(spinUntil([&] { return shown.router.state().location.path == "/home"; }));
        }
    }
    // The roads start with the teacher's own classes: the example class that onboarding installs
    // is deleted again, as a teacher who has tried it does.
    void walkOnboarding(ProgramWindow& shown, OnboardingScreen& flow) {
        for (int page = 0; page < 3; ++page) QTest::mouseClick(flow.primaryButton(), Qt::LeftButton);
        ASSERT_TRUE(spinUntil([&] { return shown.router.state().location.path == "/home"; }));
        ClassGroupService& classes = container().read(classGroupServiceProvider);
        const auto installed = classes.getAllClassGroups();
        ASSERT_TRUE(installed.isSuccess());
        for (const ClassGroup& group : installed.value()) {
            if (group.name != QStringLiteral("Example Class")) continue;
            ASSERT_TRUE(classes.deleteClassGroup(group.id).isSuccess());
        }
        container().invalidate(classGroupsProvider);
        QApplication::setActiveWindow(&shown.window);
    }
    // Shows the program's window at 1280 x 900, active, and hands it to `walk`.
    int session(const std::function<void(ProgramWindow&)>& walk) {
        return showProgramWindow(container(), desktop, false, [&](ProgramWindow& shown) {
            shown.window.resize(1280, 900);
            QApplication::setActiveWindow(&shown.window);
            QApplication::processEvents();
            walk(shown);
            return 0;
        });
    }

    // Turns of the event loop until `done` holds, the later ones waiting up to 10 ms each for
    // work in other threads; a bounded number of times.
    template <class Done>
    static bool spinUntil(Done done) {
        for (int turn = 0; turn < 400 && !done(); ++turn) {
            if (turn > 200) {
                QSignalSpy(qApp, &QCoreApplication::aboutToQuit).wait(10);
            } else {
                QCoreApplication::processEvents();
            }
        }
        return done();
    }
    // The key goes where the keyboard focus is, as a teacher's key does.
    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr) << "nothing has the keyboard";
        QTest::keyClick(focused, static_cast<Qt::Key>(key), modifiers);
        QCoreApplication::processEvents();
    }
    // Types key by key, each where the focus is then (the first key into a cell opens its editor).
    static void type(const QString& text) {
        for (const QChar character : text) {
            QWidget* focused = QApplication::focusWidget();
            ASSERT_NE(focused, nullptr) << "nothing has the keyboard";
            QTest::keyClicks(focused, QString(character));
        }
    }
    // The form's page, past its title splash (moved on by `timers`) to the form and its action row;
    // null when it does not show.
    static FormTemplateFillPage* openFormPage(ProgramWindow& shown, const QString& templateId, ManualTimerSource& timers) {
        shown.router.go("/forms/templates/" + templateId);
        FormTemplateDetailScreen* screen = nullptr;
        if (!spinUntil([&] { return (screen = StartedProgramFixture::shown<FormTemplateDetailScreen>(shown)) && screen->content(); }))
            return nullptr;
        FormTemplateFillPage* page = screen->content();
        const bool ready = spinUntil([&] {
            timers.advanceMilliseconds(100);
            return page->actionRow().isVisible();
        });
        return ready ? page : nullptr;
    }
    // The form's page (openFormPage) and the first class selector on it once it has the classes to
    // offer; null when none shows.
    static ClassSelectorBlock* openForm(ProgramWindow& shown, const QString& templateId, ManualTimerSource& timers) {
        if (!openFormPage(shown, templateId, timers)) return nullptr;
        ClassSelectorBlock* block = nullptr;
        spinUntil([&] {
            block = StartedProgramFixture::shown<ClassSelectorBlock>(shown);
            return block && block->controller().classes().hasData();
        });
        return block && block->controller().classes().hasData() ? block : nullptr;
    }
    // The class from the keyboard: the block's picker, the one class (after "Create New Class"),
    // Enter; done once the table shows its `students`.
    static void pickTheClass(ClassSelectorBlock& block, int students) {
        ASSERT_TRUE(spinUntil([&] { return block.controller().classes().hasData(); }));
        QApplication::setActiveWindow(block.window());
        block.classPicker()->setFocus();
        press(Qt::Key_Space);
        ASSERT_TRUE(spinUntil([] { return qobject_cast<AnchorChoiceList*>(QApplication::focusWidget()) != nullptr; }));
        press(Qt::Key_Down);
        press(Qt::Key_Return);
        ASSERT_TRUE(spinUntil([&] { return block.tableModel().rowCount() == students; }));
        QApplication::setActiveWindow(block.window());
    }
    // Tab until a button that says `text` has the focus; false when none comes.
    static bool tabTo(QWidget& window, const QString& text) {
        for (int press = 0; press < 80; ++press) {
            auto* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
            if (button && button->text() == text) return true;
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window, Qt::Key_Tab);
        }
        return false;
    }
    // With SK_ROAD_SHOTS naming a folder, saves the window there as "<step>.png".
    void shoot(QWidget& window, const char* step) {
        const QString folder = qEnvironmentVariable("SK_ROAD_SHOTS");
        if (folder.isEmpty()) return;
        QDir().mkpath(folder);
        // A fill page fading in is painted through its fade's picture: the shot waits for the page.
        spinUntil([&window] {
            const auto switches = window.findChildren<InlineFillContentSwitch*>();
            return std::none_of(switches.begin(), switches.end(),
                                [](const InlineFillContentSwitch* each) { return each->isSwitching(); });
        });
        QApplication::processEvents();
        window.grab().save(QStringLiteral("%1/%2.png").arg(folder, QString::fromLatin1(step)));
    }
    // The first shown widget of type W in the program's window, or null.
    template <class W>
    static W* shown(ProgramWindow& program) {
        for (W* widget : program.window.findChildren<W*>())
            if (widget->isVisible()) return widget;
        return nullptr;
    }
    // The notification on show as "title|message", or empty.
    QString notice() {
        const auto& active = container().read(appNotificationHostControllerProvider).state().active;
        return active ? active->request.title.value_or(QString()) + "|" + active->request.message : QString();
    }
    // The records browser's list on screen (the root's, or a folder level's), or null.
    static RecordBrowserList* shownRecordList(ProgramWindow& shown) {
        auto* screen = shown.window.findChild<RecordsScreen*>();
        if (!screen || !screen->isVisible()) return nullptr;
        if (RecordsRootView* root = screen->rootView()) return root->isVisible() ? root->list() : nullptr;
        RecordFolderLevelView* level = screen->folderView();
        return level && level->isVisible() && level->shown() == RecordFolderContent::Shown::list ? level->list() : nullptr;
    }
    // A path in the "exports" folder of the home folder.
    QString path(const char* name) const { return QString::fromStdString((home / "exports" / name).string()); }

    // A form titled `title` kept for a class of two, as the fill session hands it over.
    SavedRecord saveARecordOfAClass(const QString& title = QStringLiteral("Reading Log")) {
        const auto created = container().read(classGroupServiceProvider).createClassGroup({.name = "5 Bestari"});
        EXPECT_TRUE(created.isSuccess());
        SavedRecordFill fill;
        fill.classGroup = created.value();
        for (const char* name : {"Aina", "Badrul"}) {
            const auto student = container().read(studentServiceProvider).createStudent(
                {.classGroupId = created.value().id, .displayName = name});
            EXPECT_TRUE(student.isSuccess());
            fill.students << student.value();
        }
        fill.formTemplate.id = "t1";
        fill.formTemplate.title = title;
        fill.formTemplate.version = 1;
        FormField note;
        note.id = "note";
        note.type = FormFieldType::textInput;
        note.label = "Book";
        fill.formTemplate.fields = {note};
        fill.values.commonValues = Json{{"note", "Sang Kancil"}};
        const auto saved = container().read(savedRecordServiceProvider).createSavedRecord(fill);
        EXPECT_TRUE(saved.isSuccess());
        return saved.value();
    }

    // The home folder: SK_ROAD_HOME when a road test runs this one as its child process (the
    // program then starts again over what an earlier run left), else a fresh temporary folder.
    static std::filesystem::path homeFolder(const TempDir& fresh) {
        const QString given = qEnvironmentVariable("SK_ROAD_HOME");
        return given.isEmpty() ? fresh.path() : std::filesystem::path(given.toStdString());
    }

    TempDir home;
    FakePlatformDirectories platform = FakePlatformDirectories::under(homeFolder(home));
    AppDirectories directories{platform};
    SystemClock clock;
    NotConfiguredHostedBackendClient backend;
    std::unique_ptr<borv::BorvImpl> store;
    RecordingDesktop desktop;
    QList<QUrl> opened;
    DesktopPlatformForms forms{desktop, directories, [this](const QUrl& url) {
                                   opened << url;
                                   return true;
                               }};
    StartedProgram program;

private:
    void startProgram() {
        store = std::make_unique<borv::BorvImpl>();
        StartupSteps steps = programStartupSteps(*store, directories, clock, backend);
        steps.registerAuthRedirect = [] {};  // nothing is written into the desktop's menus
        steps.platformForms = forms.overrides();
        for (const ProviderOverride& given : overrides_) steps.platformForms.push_back(given);
        program = runStartupSequence(steps);
    }

    std::vector<ProviderOverride> overrides_;
};

}  // namespace sk::test
