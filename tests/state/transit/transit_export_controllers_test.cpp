/*
 * Drives the table export controller and the PDF preview controller against one export service
 * whose save dialog is scripted and whose files go to a test folder. A test queues the dialog's
 * answers, starts a task on a controller, waits for it with awaitTask, then checks the
 * controller's state, its signals, the files written or the dialog's requests. Two helpers reach
 * into the middle of a running task: whileOpen acts while the dialog is up, and Gate holds a PDF
 * back until the test releases it. Answers have to be queued before the task that consumes them
 * starts.
 */
#include "state/transit/transit_pdf_preview_controller.h"
#include "state/transit/transit_table_export_controller.h"

#include "application/await_task.h"
#include "application/export/pdf/pdf_document_factory.h"
#include "application/export/scripted_export_platform.h"
#include "application/transit/export/transit_export_samples.h"
#include "support/manual_clock.h"


#include <QPromise>

#include <qcoro/qcorofuture.h>

#include <gtest/gtest.h>

#include <functional>

namespace sk {
namespace transit_export_controllers_test {
namespace {

// A save dialog that runs `whileOpen` before it answers, as a teacher acting while it is up.
class DialogWithHook final : public ExportSaveDialog {
public:
    test::ScriptedSaveDialog answers;
    std::function<void()> whileOpen;

    std::optional<QString> askSavePath(const QString& title, const QString& name, const QString& extension) override {
        // The exchange empties whileOpen before the hook runs, so a hook that leads back into
        // askSavePath is not entered a second time. A hook therefore runs once per assignment.
        if (whileOpen) std::exchange(whileOpen, nullptr)();
        return answers.askSavePath(title, name, extension);
    }
};

// A pending PDF that arrives when the test gives it.
class Gate {
public:
    // Started at once, so a future taken before open() already belongs to a running computation.
    Gate() { promise_.start(); }
    // Call it once per gate: finish() is what resumes the coroutine awaiting the future. A nullopt
    // is still a result and means that no PDF could be made.
    void open(std::optional<QByteArray> bytes) {
        promise_.addResult(std::move(bytes));
        promise_.finish();
    }
    QFuture<std::optional<QByteArray>> future() { return promise_.future(); }

private:
    QPromise<std::optional<QByteArray>> promise_;
};

// Holds the gate by reference while suspended, so the gate must outlive the task.
QCoro::Task<std::optional<QByteArray>> after(Gate& gate) { co_return co_await gate.future(); }

// Completes without suspending, for tests where the moment of arrival does not matter.
QCoro::Task<std::optional<QByteArray>> ready(std::optional<QByteArray> bytes) { co_return bytes; }

class TransitExportControllersTest : public ::testing::Test {
protected:
    QString out(const QString& name = {}) const { return folder.path(name); }
    QStringList written() const { return folder.files(); }
    // Puts an entry named "blocker" into the folder. Saving to a path beneath it then fails, which
    // is how the tests force a write error.
    void block() const { folder.block(); }
    static QByteArray read(const QString& path) { return test::ExportFolder::read(path); }
    static TransitTableExportInput input(int students = 3, int subtopics = 2) {
        return test::exportInput(students, subtopics);
    }

    test::ExportFolder folder;
    test::ManualClock clock;
    DialogWithHook dialog;
    pdf::PdfDocumentFactory documents;
    // Declared last because it is built from the documents, dialog and clock above, which must
    // exist before it and outlive it.
    TransitTableExportService service{{documents, dialog, clock, QTimeZone::utc()}};
};

// -- The export sheet

TEST_F(TransitExportControllersTest, TheSummaryCountsStudentsAndColumns) {
    // A subject of spaces counts as blank, so the class name takes its place. Three columns are
    // there whatever the subtopics: 4 subtopics give 4 + 3 = 7, and none gives 3.
    TransitTableExportInput blank = input(12, 4);
    blank.table.subjectName = QStringLiteral("  ");
    TransitTableExportController controller(service, blank);
    EXPECT_EQ(controller.summary(), (TransitTableExportSummary{"5 Bestari", "5 Bestari", 12, 7}));
    TransitTableExportController named(service, input(1, 0));
    EXPECT_EQ(named.summary(), (TransitTableExportSummary{"Sains", "5 Bestari", 1, 3}));
}

TEST_F(TransitExportControllersTest, AFinishedOrCancelledExportEndsWithItsResult) {
    TransitTableExportController controller(service, input());
    std::vector<TransitTableExportResult> results;
    QObject::connect(&controller, &TransitTableExportController::finished,
                     [&](const TransitTableExportResult& result) { results.push_back(result); });
    controller.select(TransitTableExportFormat::xlsx);
    // The first export meets a cancelled dialog (nullopt), the second a real path.
    dialog.answers.answers = {std::nullopt, out("Sains.xlsx")};
    test::awaitTask(controller.exportSelected().then([] { return true; }));
    test::awaitTask(controller.exportSelected().then([] { return true; }));
    ASSERT_EQ(results.size(), 2u);
    // Cancelling also emits finished, with an empty path, so a listener must look at the path to
    // tell the two endings apart.
    EXPECT_EQ(results[0].path, "");
    EXPECT_EQ(results[1].path, out("Sains.xlsx"));
    // An xlsx file is a ZIP archive, and those begin with "PK".
    EXPECT_TRUE(read(out("Sains.xlsx")).startsWith("PK"));
    EXPECT_EQ(controller.state(), (TransitTableExportController::State{TransitTableExportFormat::xlsx, false, {}}));
}

TEST_F(TransitExportControllersTest, AFailedExportKeepsTheSheetWithTheErrorUntilAFormatIsChosen) {
    block();
    TransitTableExportController controller(service, input());
    bool finished = false;
    QObject::connect(&controller, &TransitTableExportController::finished, [&] { finished = true; });
    dialog.answers.answers = {out("blocker/Sains.pdf")};
    test::awaitTask(controller.exportSelected().then([] { return true; }));
    EXPECT_FALSE(finished);
    EXPECT_FALSE(controller.state().exporting);
    // Fatal on failure because the next line dereferences the error.
    ASSERT_TRUE(controller.state().error);
    EXPECT_TRUE(controller.state().error->startsWith("Failed to save file to ")) << controller.state().error->toStdString();
    controller.select(TransitTableExportFormat::pdf);
    EXPECT_EQ(controller.state().error, std::nullopt);
    // The blocker alone is left, so the failed export left no partial file behind.
    EXPECT_EQ(written(), QStringList{"blocker"});
}

TEST_F(TransitExportControllersTest, ASecondExportWhileOneRunsIsIgnored) {
    TransitTableExportController controller(service, input());
    // The second path is never meant to be used. If the nested export got through, it would take
    // this answer and leave Again.pdf as evidence.
    dialog.answers.answers = {out("Sains.pdf"), out("Again.pdf")};
    dialog.whileOpen = [&] {
        EXPECT_TRUE(controller.state().exporting);
        // Runs inside the first export's dialog call. The ignored call's task has to complete by
        // itself here, since the first export cannot go on until this hook returns.
        test::awaitTask(controller.exportSelected().then([] { return true; }));
    };
    test::awaitTask(controller.exportSelected().then([] { return true; }));
    EXPECT_EQ(dialog.answers.asked.size(), 1);
    EXPECT_EQ(written(), QStringList{"Sains.pdf"});
}

TEST_F(TransitExportControllersTest, AnExportEndingAfterTheSheetClosedChangesNothing) {
    TransitTableExportController controller(service, input());
    bool finished = false;
    QObject::connect(&controller, &TransitTableExportController::finished, [&] { finished = true; });
    dialog.answers.answers = {out("Sains.pdf")};
    dialog.whileOpen = [&] { controller.close(); };
    test::awaitTask(controller.exportSelected().then([] { return true; }));
    EXPECT_FALSE(finished);
    // Still true because a closed controller no longer updates its state, not because the export
    // hangs: the task was awaited to its end above.
    EXPECT_TRUE(controller.state().exporting);
}

// -- The PDF previews

TEST_F(TransitExportControllersTest, APreviewShowsThePdfOnceItArrives) {
    Gate gate;
    TransitPdfPreviewController preview(service, [] { return QStringLiteral("Sains.pdf"); });
    // Kept unawaited so the state can be checked while the gate is shut; it is awaited only after
    // gate.open().
    auto opening = preview.open(after(gate));
    EXPECT_TRUE(preview.state().generating);
    EXPECT_FALSE(preview.canExport());
    gate.open(QByteArray("%PDF-1.4 a"));
    test::awaitTask(std::move(opening).then([] { return true; }));
    EXPECT_EQ(preview.state(), (TransitPdfPreviewController::State{QByteArray("%PDF-1.4 a"), false, false}));
    EXPECT_TRUE(preview.canExport());
}

TEST_F(TransitExportControllersTest, APdfThatCannotBeMadeLeavesNothingToExport) {
    TransitPdfPreviewController preview(service, [] { return QStringLiteral("Sains.pdf"); });
    test::awaitTask(preview.open(ready(std::nullopt)).then([] { return true; }));
    EXPECT_EQ(preview.state().problem, TransitPdfPreviewProblem::generation);
    EXPECT_FALSE(preview.state().generating);
    EXPECT_FALSE(preview.canExport());
}

TEST_F(TransitExportControllersTest, APdfArrivingAfterThePreviewClosedIsDropped) {
    Gate gate;
    TransitPdfPreviewController preview(service, [] { return QStringLiteral("Sains.pdf"); });
    auto opening = preview.open(after(gate));
    preview.close();
    gate.open(QByteArray("%PDF"));
    test::awaitTask(std::move(opening).then([] { return true; }));
    // The state stays as it was at close(), so generating remains true and the late bytes are not
    // stored.
    EXPECT_TRUE(preview.state().generating);
    EXPECT_EQ(preview.state().bytes, std::nullopt);
}

TEST_F(TransitExportControllersTest, AFailedSaveShowsItsProblemAndTheRetrySavesTheSameBytes) {
    block();
    TransitPdfPreviewController preview(service, [] { return QStringLiteral("Sains.pdf"); });
    test::awaitTask(preview.open(ready(QByteArray("%PDF-1.4 same"))).then([] { return true; }));
    // One answer for each of the three saves below: a path that cannot be written, a good path,
    // then a cancel.
    dialog.answers.answers = {out("blocker/Sains.pdf"), out("Sains.pdf"), std::nullopt};
    test::awaitTask(preview.savePdf().then([] { return true; }));
    EXPECT_EQ(preview.state().problem, TransitPdfPreviewProblem::save);
    EXPECT_FALSE(preview.state().saving);
    // A failed save keeps the bytes, which is what lets the retry write the same PDF without
    // generating it again.
    EXPECT_TRUE(preview.canExport());
    test::awaitTask(preview.savePdf().then([] { return true; }));
    EXPECT_EQ(preview.state().problem, TransitPdfPreviewProblem::none);
    EXPECT_EQ(read(out("Sains.pdf")), "%PDF-1.4 same");
    test::awaitTask(preview.savePdf().then([] { return true; }));
    // The scripted dialog logs each request as title, name and extension joined by bars; the name
    // comes from the function given to the constructor.
    EXPECT_EQ(dialog.answers.asked.back(), "Save export|Sains.pdf|pdf");
    // Cancelling the dialog is not a problem to show.
    EXPECT_EQ(preview.state().problem, TransitPdfPreviewProblem::none);
}

TEST_F(TransitExportControllersTest, AnExportActionRunsAloneAndItsFailureIsShown) {
    TransitPdfPreviewController preview(service, [] { return QStringLiteral("Sains.pdf"); });
    test::awaitTask(preview.open(ready(QByteArray("%PDF"))).then([] { return true; }));
    int runs = 0;
    // The action runs under the same saving flag as savePdf(), but without the save dialog:
    // nothing is asked and no file is written unless the action does so itself.
    test::awaitTask(preview.runAction([&]() -> QCoro::Task<Result<Unit, QString>> {
        ++runs;
        EXPECT_TRUE(preview.state().saving);
        co_return Success(Unit{});
    }).then([] { return true; }));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(preview.state().problem, TransitPdfPreviewProblem::none);
    EXPECT_TRUE(dialog.answers.asked.isEmpty());
    EXPECT_TRUE(written().isEmpty());
    // The failure's text reaches actionError unchanged, and the preview can still be exported
    // afterwards.
    test::awaitTask(preview.runAction([]() -> QCoro::Task<Result<Unit, QString>> {
        co_return Failure(QStringLiteral("The class has no students."));
    }).then([] { return true; }));
    EXPECT_EQ(preview.state().problem, TransitPdfPreviewProblem::action);
    EXPECT_EQ(preview.state().actionError, "The class has no students.");
    EXPECT_TRUE(preview.canExport());
}

}  // namespace
}  // namespace transit_export_controllers_test
}  // namespace sk
