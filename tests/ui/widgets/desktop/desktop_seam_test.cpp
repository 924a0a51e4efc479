/*
 * Tests how screens reach the desktop, through a recording form and through the real one. A table
 * runs screen calls against a RecordingDesktop and compares the first request it kept with the
 * expected one. The remaining tests check that form's own clipboard, then drive SystemDesktop with
 * a real Qt file dialog and the system clipboard. Answers and dialog hooks are set up before the
 * call that uses them, because that call needs its answer before it returns.
 */
#include "ui/widgets/desktop/desktop_seam.h"

#include "support/temp_dir.h"
#include "ui/dialogs/discard_changes_dialog.h"
#include "ui/dialogs/modal_answer.h"
#include "ui/dialogs/question_dialog.h"
#include "ui/widgets/desktop/recording_desktop.h"
#include "ui/widgets/platform/desktop_export_save_dialog.h"
#include "ui/widgets/platform/qt_document_printer.h"

#include <QFile>
#include <QFileDialog>
#include <QPushButton>

#include <gtest/gtest.h>

namespace sk {
namespace desktop_seam_test {
namespace {

using Asked = test::RecordingDesktop::Asked;

// One thing a screen asks of the desktop, the answer the test gives ahead, and what was asked.
struct ScreenCall {
    const char* what;
    // May ask the desktop several times and checks the results itself; only the first request is
    // compared with `asked`.
    std::function<void(test::RecordingDesktop&)> act;
    Asked asked;
};

const ScreenCall kScreenCalls[] = {
    {"a page asks whether to throw its edits away",
     [](test::RecordingDesktop& desktop) {
         // Runs inside runModal, on a dialog that is built but not executed. The cast to a
         // reference throws if another kind of dialog arrives, which fails the test.
         desktop.answerModal([](QDialog& dialog) {
             EXPECT_EQ(dynamic_cast<QuestionDialog&>(dialog).confirmButton()->text(), "Discard Changes");
             return int(QDialog::Accepted);
         });
         EXPECT_TRUE(askDiscardChanges(desktop, nullptr));
         // Queued after the first answer was used up; answers are handed out in order, one for
         // each call.
         desktop.answerModal(QDialog::Rejected);
         EXPECT_FALSE(askDiscardChanges(desktop, nullptr));
     },
     {"runModal", "Discard changes?", {}, {}, false, "sk::QuestionDialog"}},
    {"an export asks where its PDF goes",
     [](test::RecordingDesktop& desktop) {
         desktop.answerSaveFile(QString("/tmp/Attendance.pdf"));
         DesktopExportSaveDialog dialog(desktop);
         // The extension "pdf" reaches the desktop as the filter "PDF (*.pdf)", which the row
         // expects below.
         EXPECT_EQ(dialog.askSavePath("Save PDF", "Attendance-2025-03-04-02-05-PM.pdf", "pdf"), "/tmp/Attendance.pdf");
     },
     {"saveFile", "Save PDF", {"PDF (*.pdf)"}, "Attendance-2025-03-04-02-05-PM.pdf", false, {}}},
    {"a print opens the print dialog, named for its document",
     [](test::RecordingDesktop& desktop) {
         desktop.answerModal(QDialog::Rejected);
         QtDocumentPrinter printer(desktop);
         // printPdf is a coroutine; waitFor runs an event loop until it finishes and hands back
         // its plain result.
         EXPECT_FALSE(QCoro::waitFor(printer.printPdf("Report.pdf", QByteArray("%PDF-1.4"))))
             << "a closed print dialog prints nothing";
     },
     {"runModal", "Report.pdf", {}, {}, false, "QPrintDialog"}},
};

TEST(DesktopSeam, EachScreenCallAsksTheDesktopWhatItShould) {
    for (const ScreenCall& call : kScreenCalls) {
        // A new desktop for each row, so that front() is this row's own request and no unused
        // answer carries over.
        test::RecordingDesktop desktop;
        call.act(desktop);
        // Has to stop the test here, since front() of an empty vector is undefined.
        ASSERT_FALSE(desktop.asked().empty()) << call.what;
        EXPECT_EQ(desktop.asked().front(), call.asked) << call.what;
    }
}

TEST(DesktopSeam, TheTestFormKeepsItsOwnClipboard) {
    test::RecordingDesktop desktop;
    desktop.setClipboardText("Aminah\nBala");
    QImage picture(4, 4, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    desktop.setClipboardImage(picture);
    EXPECT_EQ(desktop.clipboardText(), "Aminah\nBala");
    EXPECT_EQ(desktop.clipboardImage(), picture);
    // Clipboard calls are not kept as requests, so they need no answer ahead.
    EXPECT_TRUE(desktop.asked().empty());
}

TEST(DesktopSeam, TheRealFormOpensAFileDialogThatTheTeacherCanCloseOrAnswer) {
    const test::TempDir folder;
    const QString list = QString::fromStdString((folder / "names.csv").string());
    QFile file(list);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Aminah\n");
    file.close();
    SystemDesktop desktop;
    const FileDialogRequest request{"Import Students", QString::fromStdString(folder.path().string()),
                                    {"Lists (*.txt *.csv *.xlsx *.xls)"}};

    // openFiles returns only after its dialog closes, so the hook that closes it has to be in
    // place first.
    test::whenModalOpens<QFileDialog>([](QFileDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Import Students");
        EXPECT_EQ(dialog.nameFilters(), QStringList{"Lists (*.txt *.csv *.xlsx *.xls)"});
        dialog.reject();
    });
    // A cancelled dialog gives an empty list. The last argument is `many`, here false for a single
    // file.
    EXPECT_TRUE(desktop.openFiles(nullptr, request, false).isEmpty());

    test::whenModalOpens<QFileDialog>([list](QFileDialog& dialog) {
        dialog.selectFile(list);
        // accept() is virtual, so QFileDialog's own version still runs when called through the
        // base class.
        static_cast<QDialog&>(dialog).accept();  // QFileDialog keeps its own accept() protected
    });
    EXPECT_EQ(desktop.openFiles(nullptr, request, false), QStringList{list});
}

TEST(DesktopSeam, TheRealFormReadsAndWritesTheSystemClipboard) {
    SystemDesktop desktop;
    desktop.setClipboardText("4 Amanah");
    EXPECT_EQ(desktop.clipboardText(), "4 Amanah");
}

}  // namespace
}  // namespace desktop_seam_test
}  // namespace sk
