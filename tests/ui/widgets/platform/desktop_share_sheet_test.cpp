/*
 * Tests sharing a file on the desktop: the sheet writes the file into its share folder, asks
 * through a dialog, and then opens the folder, opens a mail and the folder, or takes the file away
 * again. The fixture puts a recording desktop in place of real modal dialogs and a list in place
 * of the system's URL opener. A test first queues how the dialog is to be worked with
 * `answerWith`, then calls `share`, and last looks at the result, the folder's files and the
 * opened URLs. A final test compares the dialog with reference images in each theme and language.
 */
#include "ui/widgets/platform/desktop_share_sheet.h"

#include "application/await_task.h"
#include "support/temp_dir.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/themed_reference_image.h"
#include "ui/widgets/desktop/recording_desktop.h"
#include "ui/widgets/platform/share_file_dialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace desktop_share_sheet_test {
namespace {

class DesktopShareSheetTest : public ::testing::Test {
protected:
    // The fixture only names this folder and does not make it, so a test can leave it missing,
    // fill it or block its path.
    QString shareFolder() const { return QString::fromStdString((folder / "share").string()); }
    QStringList shared() const {
        // Hidden files are listed too, so a dot file left behind would also make a comparison
        // fail.
        return QDir(shareFolder()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    // The result has three outcomes: true when a way to share was chosen, false when the dialog
    // was dismissed, and a failure when the file could not be put in the folder.
    Result<bool, QString> share(const QString& name, const QByteArray& bytes = "%PDF-1.4") {
        return test::awaitTask(sheet.shareFile(name, bytes));
    }
    // Shows the dialog, works it with `act` and answers what it was closed with.
    void answerWith(std::function<void(ShareFileDialog&)> act) {
        // The handler runs only later, inside `share`, so it keeps its own copy of `act`.
        desktop.answerModal([act](QDialog& dialog) {
            auto& share = static_cast<ShareFileDialog&>(dialog);
            dialog.show();
            // `press` sends its keys to the application's focus widget, which exists only while a
            // window is active.
            QApplication::setActiveWindow(&dialog);
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            act(share);
            // An action that leaves the dialog open counts as dismissing it.
            return dialog.isVisible() ? int(QDialog::Rejected) : dialog.result();
        });
    }
    static void press(Qt::Key key) {
        QWidget* target = QApplication::focusWidget();
        // A failed ASSERT returns from this function only: the key is not sent to a null widget,
        // but the calling test goes on.
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, key);
    }

    test::TempDir folder;
    test::RecordingDesktop desktop;
    QList<QUrl> opened;
    // Declared last because it uses the desktop, the folder and `opened`, which must be built
    // before it and outlive it. The opener records each URL and reports success without starting a
    // program.
    DesktopShareSheet sheet{desktop, shareFolder(), [this](const QUrl& url) {
                                opened << url;
                                return true;
                            }};
};

TEST_F(DesktopShareSheetTest, OpenFolderByMouseKeepsTheFileInTheShareFolderAndOpensIt) {
    answerWith([](ShareFileDialog& dialog) { QTest::mouseClick(dialog.openFolderButton(), Qt::LeftButton); });
    const auto result = share("Attendance-2025-03-04-02-05-PM.pdf");
    ASSERT_TRUE(result.isSuccess());
    EXPECT_TRUE(result.value());
    EXPECT_EQ(shared(), QStringList{"Attendance-2025-03-04-02-05-PM.pdf"});
    EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(shareFolder())});
    EXPECT_EQ(desktop.asked().back().title, "Share File");
}

TEST_F(DesktopShareSheetTest, EmailByKeyboardOpensAMailWithTheFileNameAsSubjectThenTheFolder) {
    answerWith([](ShareFileDialog&) {
        // Open Folder has the focus at first, so one Tab reaches the mail button.
        press(Qt::Key_Tab);
        press(Qt::Key_Return);
    });
    ASSERT_TRUE(share("Quiz 1.xlsx").value());
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0].scheme(), "mailto");
    // Compared decoded, since the space in the name may be percent-encoded in the URL.
    EXPECT_EQ(opened[0].query(QUrl::FullyDecoded), "subject=Quiz 1.xlsx");
    EXPECT_EQ(opened[1], QUrl::fromLocalFile(shareFolder()));
}

TEST_F(DesktopShareSheetTest, EnterChoosesOpenFolderAndEscapeOrCancelDismissesWithoutLeavingTheFile) {
    ASSERT_TRUE(QDir().mkpath(shareFolder()));
    // Stands for a file of an earlier run; the next share has to clear it, so only first.pdf is
    // listed afterwards.
    QFile leftOver(QDir(shareFolder()).filePath("shared-by-an-earlier-run.pdf"));
    ASSERT_TRUE(leftOver.open(QIODevice::WriteOnly));
    leftOver.close();
    answerWith([](ShareFileDialog&) { press(Qt::Key_Return); });
    EXPECT_TRUE(share("first.pdf").value());
    EXPECT_EQ(shared(), QStringList{"first.pdf"});
    answerWith([](ShareFileDialog&) { press(Qt::Key_Escape); });
    EXPECT_FALSE(share("second.pdf").value());
    EXPECT_TRUE(shared().isEmpty())
        << "the first share's file goes with the next share, the dismissed one at once";
    answerWith([](ShareFileDialog& dialog) { QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton); });
    EXPECT_FALSE(share("third.pdf").value());
    // The one URL comes from the first share; neither dismissal opened anything.
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(DesktopShareSheetTest, ANameWithFoldersIsWrittenOnlyInsideTheShareFolder) {
    answerWith([](ShareFileDialog& dialog) { QTest::mouseClick(dialog.openFolderButton(), Qt::LeftButton); });
    ASSERT_TRUE(share("../../escape.pdf").value());
    // Only the last part of the name is kept, so `../../escape.pdf` is written as `escape.pdf`.
    EXPECT_EQ(shared(), QStringList{"escape.pdf"});
    EXPECT_FALSE(QFile::exists(QString::fromStdString((folder / "escape.pdf").string())));
}

TEST_F(DesktopShareSheetTest, AShareFolderThatCannotBeMadeOrIsNoneIsAFailureWithoutADialog) {
    // A plain file at the folder's path keeps the folder from being made.
    QFile blocker(shareFolder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_TRUE(share("Report.pdf").isFailure());
    // No folder at all, and a relative one, which would be resolved against the working directory.
    for (const QString& folder : {QString(), QStringLiteral("share")}) {
        DesktopShareSheet without(desktop, folder, [](const QUrl&) { return true; });
        EXPECT_TRUE(test::awaitTask(without.shareFile("Report.pdf", "%PDF-1.4")).isFailure());
    }
    EXPECT_FALSE(QFile::exists("share/Report.pdf")) << "nothing where the tests were started";
    EXPECT_TRUE(desktop.asked().empty());
}

TEST(ShareFileDialogLooks, LooksAsDesignedInEachThemeAndLanguage) {
    for (const test::Look look : test::kAllLooks) {
        // Theme and texts are set before the dialog is built, and both last for one look only.
        const test::InstalledTheme theme(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        ShareFileDialog dialog("Attendance-2025-03-04-02-05-PM.pdf");
        dialog.show();
        QApplication::processEvents();
        EXPECT_EQ(dialog.windowTitle(), look.malay ? "Kongsi Fail" : "Share File");
        EXPECT_TRUE(test::matchesThemedReference(dialog.grab().toImage(), "share_file_dialog", look.dark,
                                                 look.malay));
    }
}

}  // namespace
}  // namespace desktop_share_sheet_test
}  // namespace sk
