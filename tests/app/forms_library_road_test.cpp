/*
 * Drives the program's window from the forms library to a saved record, once within one process
 * and once across a killed and restarted one. The fixture's helpers store data through the
 * container's services, then act on live widgets with mouse and keys, polling with spinUntil until
 * each screen has caught up. In the killed road a parent test starts this same binary twice over
 * one home folder, one fixture test each time. The first child fills a form, reports its stored
 * draft on the pipe and is killed; the second must find those values, save them and pass. The
 * children share nothing but that folder, so the order filling, kill, saving is essential.
 */
#include "app/started_program_fixture.h"
#include "application/await_task.h"
#include "features/fill/class_selector/class_selector_block.h"
#include "features/fill/class_selector/class_selector_student_table_model.h"
#include "features/fill/class_selector/class_selector_student_table_view.h"
#include "features/fill/inline_fill/inline_fill_page_view.h"
#include "features/fill/inline_fill/template_inline_fill.h"
#include "features/fill/inline_fill/template_inline_fill_controller.h"
#include "features/library/form_template_detail_screen.h"
#include "features/library/form_template_fill_page.h"
#include "features/library/forms_screen.h"
#include "features/library/template_fill_action_row.h"
#include "state/fill/inline_fill_pdf_preview.h"
#include "state/providers/export_providers.h"
#include "state/providers/infrastructure_providers.h"
#include "state/providers/record_service_providers.h"
#include "state/providers/template_service_providers.h"
#include "support/temp_dir.h"
#include "ui/lists/modular_content_list.h"
#include "ui/lists/modular_content_list_model.h"
#include "ui/panels/secondary_panel_item_list_model.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QPdfDocument>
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

// Handed to posix_spawn as the child's environment, which is how SK_ROAD_HOME reaches a half.
extern char** environ;

namespace sk {
namespace forms_library_road_test {
namespace {

const char kTitle[] = "Weekly Reading Log";
const char kBook[] = "Charlotte's Web";
const char kRemark[] = "Read aloud on Friday";
// In row order: the first half types them from the top of the table down, and the second expects
// kMarks[row] in each row, so row 0 holds 71 and row 4 holds 55.
constexpr int kMarks[] = {71, 82, 93, 64, 55};
// The two halves of the killed road run as this binary's children, over the home folder given.
const char kFillHalf[] = "FormsLibraryRoadTest.KilledHalfFillsAFormFromTheLibraryAndWaitsToBeKilled";
// Both names go into --gtest_filter, so they must match the fixture and test names exactly; a
// renamed test has to be renamed here too.
const char kSaveHalf[] = "FormsLibraryRoadTest.RestartedHalfFindsTheValuesBackAndSavesTheRecord";

// The program as main() starts it: a teacher goes from the rail to the forms library, opens a
// form by keyboard, fills it and saves it as a record; the killed road's halves are its children.
class FormsLibraryRoadTest : public test::RoadTimers, public test::StartedProgramFixture {
protected:
    // Replaces the program's timer source with the test's own, so delays such as the autosave's
    // pass when a test calls advanceMilliseconds. Bases are built in the order listed, so
    // RoadTimers exists before the override is passed on.
    FormsLibraryRoadTest() : StartedProgramFixture({timerSourceProvider.overrideWith(timers)}) {}

    // True in a spawned half, since the parent sets the variable just around the spawn. An empty
    // value counts as unset.
    static bool isChild() { return !qEnvironmentVariable("SK_ROAD_HOME").isEmpty(); }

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
        // Waits for exactly one row: each road stores a single form, so the Down key below can
        // only land on that one. More forms in the home folder would let this wait run out and
        // give the caller null.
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
        // Each poll moves the test clock on by 100 ms, without which the splash would not end. The
        // outcome of the wait is not returned; the caller gets null if no visible line edit was
        // found and must check for it.
        spinUntil([&] {
            timers.advanceMilliseconds(100);
            for (QLineEdit* edit : screen->content()->fill().findChildren<QLineEdit*>())
                if (edit->isVisible()) book = edit;
            return book != nullptr &&
                   screen->content()->fill().controller().content() == TemplateInlineFillController::Content::form;
        });
        return book;
    }
    // A class of five: "Murid 1" to "Murid 5".
    void storeClassOfFive() {
        const auto created = container().read(classGroupServiceProvider).createClassGroup({.name = "5 Bestari"});
        ASSERT_TRUE(created.isSuccess());
        for (int index = 1; index <= 5; ++index)
            ASSERT_TRUE(container().read(studentServiceProvider)
                            .createStudent({.classGroupId = created.value().id, .displayName = QStringLiteral("Murid %1").arg(index)})
                            .isSuccess());
    }
    // Page one the book, page two each student's mark, page three a remark.
    void storeThreePageForm() {
        FormField book;
        book.id = "book";
        book.type = FormFieldType::textInput;
        book.label = "Book";
        FormField marks;
        marks.id = "marks";
        marks.type = FormFieldType::classSelector;
        marks.label = "Reading marks";
        // Whole numbers only, matching the digits typed from kMarks.
        marks.options = Json::parse(R"({"version":3,"fieldType":"numeric","label":"Marks","settings":{"allowDecimal":false}})");
        FormField remark;
        remark.id = "remark";
        remark.type = FormFieldType::textInput;
        remark.label = "Remark";
        // The two page breaks are fields themselves and split the list into three pages.
        QList<FormField> fields = {book, pageBreak("p2"), marks, pageBreak("p3"), remark};
        // The order follows the list position, breaks included: book 0, p2 1, marks 2, p3 3,
        // remark 4.
        for (qsizetype i = 0; i < fields.size(); ++i) fields[i].order = i;
        ASSERT_TRUE(container().read(formTemplateServiceProvider).createFormTemplate({.title = kTitle, .fields = fields}).isSuccess());
    }
    static FormField pageBreak(const QString& id) {
        FormField field;
        field.id = id;
        field.type = FormFieldType::pageBreak;
        return field;
    }
    void nextPage(ProgramWindow& program) {
        FormTemplateFillPage* fill = page(program);
        ASSERT_NE(fill, nullptr);
        // Read before the key press, so the wait below can tell that exactly one page was turned,
        // for example from 0 to 1.
        const int before = fill->fill().controller().pageIndex();
        QPushButton* next = fill->fill().pageView()->nextButton();
        next->setFocus();
        QTest::keyClick(next, Qt::Key_Space);
        ASSERT_TRUE(spinUntil([&] { return fill->fill().controller().pageIndex() == before + 1; }));
        QCoreApplication::processEvents();
    }
    QLineEdit* visibleLineEdit(ProgramWindow& program) {
        QLineEdit* found = nullptr;
        // Looks the page and its children up afresh on every poll, as a page just turned to may
        // not show its field yet. Null comes back if the wait runs out.
        spinUntil([&] {
            FormTemplateFillPage* fill = page(program);
            if (!fill) return false;
            for (QLineEdit* edit : fill->fill().pageView()->findChildren<QLineEdit*>())
                if (edit->isVisible()) found = edit;
            return found != nullptr;
        });
        return found;
    }
    static QString pdfText(const QByteArray& bytes) {
        // Declared before the document, so it is destroyed after it: QPdfDocument reads from the
        // device it was given. If loading fails there are no pages and the text is empty, which
        // makes the callers' contains checks fail.
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QPdfDocument document;
        document.load(&buffer);
        QString text;
        for (int at = 0; at < document.pageCount(); ++at) text += document.getAllText(at).text() + "\n";
        return text;
    }
    // Nine strings: the book, the remark, the first and last student, and the five marks. The
    // preview and the exported file are both held against this list.
    static QStringList expectedTexts() {
        QStringList texts = {kBook, kRemark, "Murid 1", "Murid 5"};
        for (int mark : kMarks) texts << QString::number(mark);
        return texts;
    }
    // Null until the detail screen is shown and has its content, so callers check before use.
    FormTemplateFillPage* page(ProgramWindow& program) {
        FormTemplateDetailScreen* screen = shown<FormTemplateDetailScreen>(program);
        return screen ? screen->content() : nullptr;
    }
    void saveAndExpectTheRecord(ProgramWindow& program) {
        FormTemplateFillPage* fill = page(program);
        ASSERT_NE(fill, nullptr);
        fill->actionRow().saveButton()->setFocus();
        QTest::keyClick(fill->actionRow().saveButton(), Qt::Key_Return);
        // Saving is seen through the route, which moves to "/records/" plus an id; the id is
        // compared below with that of the one stored record.
        ASSERT_TRUE(spinUntil([&] { return program.router.state().location.path.startsWith("/records/"); }));
        const auto records = container().read(savedRecordServiceProvider).getAllSavedRecords();
        ASSERT_TRUE(records.isSuccess());
        ASSERT_EQ(records.value().size(), 1u);
        EXPECT_EQ(program.router.state().location.path, "/records/" + records.value().front()->id);
        // The notice is awaited with the test clock moving 250 ms a poll, since real time does not
        // move these timers.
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

// The first half: a three-page form filled from the library for a class of five (a book, each
// student's mark, a remark), its draft written by the autosave 1.5 s after the last edit; then it
// says so and waits for the kill.
TEST_F(FormsLibraryRoadTest, KilledHalfFillsAFormFromTheLibraryAndWaitsToBeKilled) {
    // Without this guard an ordinary run of the whole suite would reach the endless pause below
    // and hang.
    if (!isChild()) GTEST_SKIP() << "runs as the child of the killed road";
    storeClassOfFive();
    storeThreePageForm();
    session([&](ProgramWindow& program) {
        passOnboarding(program);
        QLineEdit* book = openFromTheLibrary(program);
        ASSERT_NE(book, nullptr);
        QTest::mouseClick(book, Qt::LeftButton);
        QTest::keyClicks(book, kBook);
        nextPage(program);
        ClassSelectorBlock* block = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (block = shown<ClassSelectorBlock>(program)) != nullptr; }));
        pickTheClass(*block, 5);
        // QApplication::focusWidget() is null while no window of the program is active, and the
        // typing below sends its keys to that widget.
        QApplication::setActiveWindow(&program.window);
        block->table()->setFocus();
        // Only the starting cell is set. After that, Return has to commit the mark and move on to
        // the next student: 7 opens the editor in row 0, 1 goes into it, Return leads to row 1,
        // where 82 is typed.
        block->table()->setCurrentIndex(block->tableModel().index(0, block->tableModel().firstAnswerColumn()));
        for (int mark : kMarks) {
            // Each key goes where the focus is: the first opens the cell's editor.
            for (const QChar digit : QString::number(mark)) {
                ASSERT_NE(QApplication::focusWidget(), nullptr);
                QTest::keyClicks(QApplication::focusWidget(), QString(digit));
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        nextPage(program);
        QLineEdit* remark = visibleLineEdit(program);
        ASSERT_NE(remark, nullptr);
        QTest::mouseClick(remark, Qt::LeftButton);
        QTest::keyClicks(remark, kRemark);

        FormDraftService& drafts = container().read(formDraftServiceProvider);
        // The route is "/forms/templates/<id>". Split at the slashes, part 0 is empty, 1 is
        // "forms", 2 is "templates" and 3 is the id, under which the draft is looked up.
        const QString templateId = program.router.state().location.path.section('/', 3, 3);
        // The clock stands still while the remark is typed, so this is 1400 ms after the last
        // edit; the 100 ms further down complete the 1.5 s.
        timers.advanceMilliseconds(1400);
        QCoreApplication::processEvents();
        const auto early = drafts.getDraft(templateId);
        ASSERT_TRUE(early.isSuccess());
        EXPECT_FALSE(early.value().has_value()) << "no draft before 1.5 s have passed";
        timers.advanceMilliseconds(100);
        // The clock has reached the autosave, but the write may still need the event loop, so the
        // draft is polled for. It must be stored before the marker is printed, as the kill can
        // follow at once.
        ASSERT_TRUE(spinUntil([&] {
            const auto stored = drafts.getDraft(templateId);
            return stored.isSuccess() && stored.value().has_value();
        }));
        std::printf("SK_ROAD: draft stored\n");
        // Standard output is a pipe here and so fully buffered. Unflushed, the marker would stay
        // in this process while the parent waits for it without end.
        std::fflush(stdout);
        // pause() returns after a handled signal, hence the loop. The process leaves only through
        // the kill, so no destructor or orderly shutdown gets a chance to write the values.
        for (;;) ::pause();
    });
}

// The second half, over what the killed one left: the same form from the library shows every
// value again, the PDF preview of Export shows them, and saving keeps the record, which heads the
// records panel and exports to a PDF with the preview's texts.
TEST_F(FormsLibraryRoadTest, RestartedHalfFindsTheValuesBackAndSavesTheRecord) {
    if (!isChild()) GTEST_SKIP() << "runs as the child of the killed road";
    session([&](ProgramWindow& program) {
        reachHome(program);
        QLineEdit* book = openFromTheLibrary(program);
        ASSERT_NE(book, nullptr);
        EXPECT_TRUE(spinUntil([&] { return book->text() == kBook; })) << book->text().toStdString();
        nextPage(program);
        ClassSelectorBlock* block = nullptr;
        // Waits for all five rows as well as the block, so that the row indexes read below are
        // valid.
        ASSERT_TRUE(spinUntil([&] {
            return (block = shown<ClassSelectorBlock>(program)) && block->tableModel().rowCount() == 5;
        }));
        for (int row = 0; row < 5; ++row)
            EXPECT_EQ(block->tableModel().index(row, block->tableModel().firstAnswerColumn()).data().toString(),
                      QString::number(kMarks[row]))
                << row;
        nextPage(program);
        QLineEdit* remark = visibleLineEdit(program);
        ASSERT_NE(remark, nullptr);
        EXPECT_EQ(remark->text(), kRemark);

        FormTemplateFillPage* fill = page(program);
        ASSERT_NE(fill, nullptr);
        QTest::mouseClick(fill->actionRow().exportButton(), Qt::LeftButton);
        const auto& preview = container().read(inlineFillPdfPreviewProvider);
        ASSERT_TRUE(spinUntil([&] { return preview.state().pdfBytes.has_value(); }));
        const QString previewText = pdfText(*preview.state().pdfBytes);
        for (const QString& shownText : expectedTexts()) EXPECT_TRUE(previewText.contains(shownText)) << shownText.toStdString();
        shoot(program.window, "forms_library_preview");

        saveAndExpectTheRecord(program);
        const auto records = container().read(savedRecordServiceProvider).getAllSavedRecords();
        ASSERT_TRUE(records.isSuccess());
        // A copy, handed to the export further down as a list of one record.
        const SavedRecord record = *records.value().front();
        // Among the records panel's newest records, under its folders; panels of other sections
        // stay put away, hidden.
        EXPECT_TRUE(spinUntil([&] {
            for (const auto* model : program.window.findChildren<SecondaryPanelItemListModel*>()) {
                const auto* list = qobject_cast<const QWidget*>(model->parent());
                if (!list || !list->isVisible()) continue;
                for (const SecondaryPanelItem& item : model->items())
                    if (!item.separator && item.title.contains(kTitle)) return true;
            }
            return false;
        })) << "the records panel lists the record";
        // The answer is queued before the export starts, because the save dialog is asked for
        // during it. The file is then opened at the path the export returns.
        desktop.answerSaveFile(path("record.pdf"));
        const auto exported = test::awaitTask(container().read(exportServiceProvider).exportToPdf({record}));
        ASSERT_TRUE(exported.isSuccess()) << toText(exported.error()).toStdString();
        QFile file(exported.value().filePath);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString exportedText = pdfText(file.readAll());
        for (const QString& shownText : expectedTexts()) EXPECT_TRUE(exportedText.contains(shownText)) << shownText.toStdString();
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
        // The child's actions run in this order: both output streams are first pointed at the
        // pipe's write end, and only then are the original descriptors closed.
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, ends[0]);
        posix_spawn_file_actions_addclose(&actions, ends[1]);
        // Linux's link to the running executable. It is resolved in the child before the exec,
        // when that is still this same binary.
        std::string program = "/proc/self/exe";
        std::string filter = std::string("--gtest_filter=") + half;
        char* argv[] = {program.data(), filter.data(), nullptr};
        ::setenv("SK_ROAD_HOME", home.path().c_str(), 1);
        // Environ holds SK_ROAD_HOME only for this call. It is unset right after, or the parent
        // would take itself for a child. Closing the parent's write end below matters too: while
        // it is open, reads never see the end of the output.
        const int spawned = ::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ);
        ::unsetenv("SK_ROAD_HOME");
        posix_spawn_file_actions_destroy(&actions);
        ::close(ends[1]);
        output_ = ends[0];
        if (spawned != 0) throw std::runtime_error("cannot start the road's half");
    }
    ~RoadHalf() {
        // wait() resets pid_ to -1, so a half already reaped is not signalled again; one still
        // running when a test leaves early is killed and reaped here.
        if (pid_ > 0) kill();
        ::close(output_);
    }
    // Reads on until the output holds `marker` (true) or ends (false); no marker reads to the end.
    bool readUntil(const std::optional<std::string>& marker) {
        char chunk[4096];
        // Searches everything gathered so far, so a marker split over two reads is still found,
        // and one that has already arrived returns without reading.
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
        // Must come before waitpid: a child blocked on a full pipe would never exit. It also
        // leaves the complete output in `said` for the caller's messages.
        readUntil(std::nullopt);
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {}
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Everything read so far from both streams, kept public so the assertions can search it and
    // print it on failure.
    std::string said;

private:
    pid_t pid_ = -1;
    int output_ = -1;
};

TEST(FormsLibraryKilledRoad, ADraftWrittenByTheAutosaveOutlivesAKilledProgramAndIsSavedAfterTheRestart) {
    if (!qEnvironmentVariable("SK_ROAD_HOME").isEmpty()) GTEST_SKIP();
    // Declared before both halves, so it outlives them, and handed to each: the draft left by the
    // first is what the second opens.
    test::TempDir home;
    {
        RoadHalf filling(home, kFillHalf);
        ASSERT_TRUE(filling.readUntil("SK_ROAD: draft stored")) << filling.said;
        // Kills and reaps the first half, so it is gone before the second opens the same folder.
        // The destructor then has only the pipe to close.
        filling.kill();
    }
    RoadHalf saving(home, kSaveHalf);
    EXPECT_EQ(saving.wait(), 0) << saving.said;
    // Exit code 0 is not enough: GoogleTest also exits with 0 when the filter matches nothing or
    // the test skips itself, but then it reports 0 tests passed.
    EXPECT_NE(saving.said.find("[  PASSED  ] 1 test"), std::string::npos) << saving.said;
}

}  // namespace
}  // namespace forms_library_road_test
}  // namespace sk
