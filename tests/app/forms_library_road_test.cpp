#include "app/started_program_fixture.h"
#include "features/library/form_template_detail_screen.h"
#include "features/library/form_template_fill_page.h"
#include "features/library/forms_screen.h"
#include "features/library/template_fill_action_row.h"
#include "state/providers/infrastructure_providers.h"
#include "state/providers/record_service_providers.h"
#include "state/providers/template_service_providers.h"
#include "support/manual_timer_source.h"
#include "support/temp_dir.h"
#include "ui/lists/modular_content_list.h"
#include "ui/lists/modular_content_list_model.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace sk {
namespace forms_library_road_test {
namespace {

const char kTitle[] = "Weekly Reading Log";
const char kBook[] = "Charlotte's Web";
// The two halves of the killed road run as this binary's children, over the home folder given.
const char kFillHalf[] = "FormsLibraryRoadTest.KilledHalfFillsAFormFromTheLibraryAndWaitsToBeKilled";
const char kSaveHalf[] = "FormsLibraryRoadTest.RestartedHalfFindsTheValuesBackAndSavesTheRecord";

struct RoadTimers {
    test::ManualClock timerClock;
    test::ManualTimerSource timers{timerClock};
};

// The program as main() starts it: a teacher goes from the rail to the forms library, opens a
// form by keyboard, fills it and saves it as a record.
class FormsLibraryRoadTest : public RoadTimers, public test::StartedProgramFixture {
protected:
    FormsLibraryRoadTest() : StartedProgramFixture({timerSourceProvider.overrideWith(timers)}) {}

    static bool isChild() { return !qEnvironmentVariable("SK_ROAD_HOME").isEmpty(); }

    template <class W>
    static W* shown(ProgramWindow& program) {
        for (W* widget : program.window.findChildren<W*>())
            if (widget->isVisible()) return widget;
        return nullptr;
    }
    QString notice() {
        const auto& active = container().read(appNotificationHostControllerProvider).state().active;
        return active ? active->request.title.value_or(QString()) + "|" + active->request.message : QString();
    }
    void storeForm() {
        FormField book;
        book.id = "book";
        book.type = FormFieldType::textInput;
        book.label = "Book";
        book.storedRequiredness = FormFieldRequirementState::required;
        ASSERT_TRUE(container().read(formTemplateServiceProvider).createFormTemplate({.title = kTitle, .fields = {book}}).isSuccess());
    }
    // From the rail to the library, then by keyboard into the list and onto the form: its field,
    // once the title splash has run.
    QLineEdit* openFromTheLibrary(ProgramWindow& program) {
        QWidget* rail = program.window.findChild<QWidget*>("ShellRailItem-forms");
        if (!rail) return nullptr;
        QTest::mouseClick(rail, Qt::LeftButton);
        FormsScreen* library = nullptr;
        if (!spinUntil([&] {
                library = shown<FormsScreen>(program);
                return library && library->frame().shown() == LibraryListFrame::Shown::list &&
                       library->frame().list()->itemModel()->rowCount() == 1;
            }))
            return nullptr;
        shoot(program.window, "forms_library");
        ModularContentList* list = library->frame().list();
        list->setFocus(Qt::TabFocusReason);
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        FormTemplateDetailScreen* screen = nullptr;
        if (!spinUntil([&] { return (screen = shown<FormTemplateDetailScreen>(program)) && screen->content(); }))
            return nullptr;
        QLineEdit* book = nullptr;
        spinUntil([&] {
            timers.advanceMilliseconds(100);
            for (QLineEdit* edit : screen->content()->fill().findChildren<QLineEdit*>())
                if (edit->isVisible()) book = edit;
            return book != nullptr && screen->content()->actionRow().isVisible();
        });
        return book;
    }
    FormTemplateFillPage* page(ProgramWindow& program) {
        FormTemplateDetailScreen* screen = shown<FormTemplateDetailScreen>(program);
        return screen ? screen->content() : nullptr;
    }
    void saveAndExpectTheRecord(ProgramWindow& program) {
        FormTemplateFillPage* fill = page(program);
        ASSERT_NE(fill, nullptr);
        fill->actionRow().saveButton()->setFocus();
        QTest::keyClick(fill->actionRow().saveButton(), Qt::Key_Return);
        ASSERT_TRUE(spinUntil([&] { return program.router.state().location.path.startsWith("/records/"); }));
        const auto records = container().read(savedRecordServiceProvider).getAllSavedRecords();
        ASSERT_TRUE(records.isSuccess());
        ASSERT_EQ(records.value().size(), 1u);
        EXPECT_EQ(program.router.state().location.path, "/records/" + records.value().front()->id);
        EXPECT_TRUE(spinUntil([&] {
            timers.advanceMilliseconds(250);
            return notice() == "Good Job!|Record saved successfully";
        })) << notice().toStdString();
    }
};

TEST_F(FormsLibraryRoadTest, ATeacherGoesFromTheRailToAFormByKeyboardFillsItAndSavesARecord) {
    if (isChild()) GTEST_SKIP() << "a half of the killed road runs";
    storeForm();
    session([&](ProgramWindow& program) {
        passOnboarding(program);
        QLineEdit* book = openFromTheLibrary(program);
        ASSERT_NE(book, nullptr);
        EXPECT_TRUE(program.router.state().location.path.startsWith("/forms/templates/"));
        QTest::mouseClick(book, Qt::LeftButton);
        QTest::keyClicks(book, kBook);
        saveAndExpectTheRecord(program);
    });
}

// The first half: the form filled, its draft written by the autosave 1.5 s after the last edit;
// then it says so and waits for the kill.
TEST_F(FormsLibraryRoadTest, KilledHalfFillsAFormFromTheLibraryAndWaitsToBeKilled) {
    if (!isChild()) GTEST_SKIP() << "runs as the child of the killed road";
    storeForm();
    session([&](ProgramWindow& program) {
        passOnboarding(program);
        QLineEdit* book = openFromTheLibrary(program);
        ASSERT_NE(book, nullptr);
        QTest::mouseClick(book, Qt::LeftButton);
        QTest::keyClicks(book, kBook);
        FormDraftService& drafts = container().read(formDraftServiceProvider);
        const QString templateId = program.router.state().location.path.section('/', 3, 3);
        timers.advanceMilliseconds(1400);
        QCoreApplication::processEvents();
        const auto early = drafts.getDraft(templateId);
        ASSERT_TRUE(early.isSuccess());
        EXPECT_FALSE(early.value().has_value()) << "no draft before 1.5 s have passed";
        timers.advanceMilliseconds(100);
        ASSERT_TRUE(spinUntil([&] {
            const auto stored = drafts.getDraft(templateId);
            return stored.isSuccess() && stored.value().has_value();
        }));
        std::printf("SK_ROAD: draft stored\n");
        std::fflush(stdout);
        for (;;) ::pause();
    });
}

// The second half, over what the killed one left: the same form from the library shows the value
// again, and saving it keeps the record.
TEST_F(FormsLibraryRoadTest, RestartedHalfFindsTheValuesBackAndSavesTheRecord) {
    if (!isChild()) GTEST_SKIP() << "runs as the child of the killed road";
    session([&](ProgramWindow& program) {
        reachHome(program);
        QLineEdit* book = openFromTheLibrary(program);
        ASSERT_NE(book, nullptr);
        EXPECT_TRUE(spinUntil([&] { return book->text() == kBook; })) << book->text().toStdString();
        saveAndExpectTheRecord(program);
        shoot(program.window, "forms_library_saved");
    });
}

// One half of the road, run by this binary in a child process over `home`, its output and errors
// on one pipe.
class RoadHalf {
public:
    RoadHalf(const test::TempDir& home, const char* half) {
        int ends[2];
        if (::pipe(ends) != 0) throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, ends[0]);
        posix_spawn_file_actions_addclose(&actions, ends[1]);
        std::string program = "/proc/self/exe";
        std::string filter = std::string("--gtest_filter=") + half;
        char* argv[] = {program.data(), filter.data(), nullptr};
        ::setenv("SK_ROAD_HOME", home.path().c_str(), 1);
        const int spawned = ::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ);
        ::unsetenv("SK_ROAD_HOME");
        posix_spawn_file_actions_destroy(&actions);
        ::close(ends[1]);
        output_ = ends[0];
        if (spawned != 0) throw std::runtime_error("cannot start the road's half");
    }
    ~RoadHalf() {
        if (pid_ > 0) kill();
        ::close(output_);
    }
    // Reads on until the output holds `marker` (true) or ends (false); no marker reads to the end.
    bool readUntil(const std::optional<std::string>& marker) {
        char chunk[4096];
        while (!marker || said.find(*marker) == std::string::npos) {
            const ssize_t n = ::read(output_, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            said.append(chunk, static_cast<std::size_t>(n));
        }
        return true;
    }
    void kill() {
        ::kill(pid_, SIGKILL);
        wait();
    }
    // Reads the rest of the output, waits for the end and gives the exit code (-1 for a signal).
    int wait() {
        readUntil(std::nullopt);
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {}
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string said;

private:
    pid_t pid_ = -1;
    int output_ = -1;
};

TEST(FormsLibraryKilledRoad, ADraftWrittenByTheAutosaveOutlivesAKilledProgramAndIsSavedAfterTheRestart) {
    if (!qEnvironmentVariable("SK_ROAD_HOME").isEmpty()) GTEST_SKIP();
    test::TempDir home;
    {
        RoadHalf filling(home, kFillHalf);
        ASSERT_TRUE(filling.readUntil("SK_ROAD: draft stored")) << filling.said;
        filling.kill();
    }
    RoadHalf saving(home, kSaveHalf);
    EXPECT_EQ(saving.wait(), 0) << saving.said;
    EXPECT_NE(saving.said.find("[  PASSED  ] 1 test"), std::string::npos) << saving.said;
}

}  // namespace
}  // namespace forms_library_road_test
}  // namespace sk
