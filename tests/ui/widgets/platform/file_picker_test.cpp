/*
 * Tests the two halves of picking files: the desktop picker turns a request into a file dialog and
 * its answer into names and paths, and `readPickedFile` later turns a picked file into bytes. The
 * dialog is played by a recording desktop, which answers with queued paths and keeps what it was
 * asked. Reading is tested on real files in a temporary folder, with and without a limit.
 */
#include "ui/widgets/platform/file_picker.h"

#include "support/temp_dir.h"
#include "ui/widgets/desktop/recording_desktop.h"

#include <QFile>

#include <gtest/gtest.h>

namespace sk {
namespace file_picker_test {
namespace {

TEST(DesktopFilePicker, AsksTheDesktopForTheExtensionsInBothCasesAndGivesNamesAndPaths) {
    test::RecordingDesktop desktop;
    DesktopFilePicker picker(desktop);
    desktop.answerOpenFiles({"/home/teacher/Reports/Term 1.PDF", "/home/teacher/b.pdf"});
    const std::vector<PickedFile> picked = picker.pickFiles(nullptr, {"Choose PDF Files", "PDF", {"pdf"}, true});
    ASSERT_EQ(picked.size(), 2u);
    // The name is the last part of the path with its case kept. No bytes come with it, as the file
    // is read only when `readPickedFile` is called.
    EXPECT_EQ(picked[0], (PickedFile{"Term 1.PDF", "/home/teacher/Reports/Term 1.PDF", std::nullopt}));
    EXPECT_EQ(picked[1].name, "b.pdf");
    ASSERT_EQ(desktop.asked().size(), 1u);
    EXPECT_EQ(desktop.asked()[0].title, "Choose PDF Files");
    // A filter may match case-sensitively, so each extension is given in both cases; otherwise
    // `Term 1.PDF` could be missing from the dialog.
    EXPECT_EQ(desktop.asked()[0].nameFilters, QStringList{"PDF (*.pdf *.PDF)"});
    EXPECT_TRUE(desktop.asked()[0].many);

    desktop.answerOpenFiles({});
    EXPECT_TRUE(picker.pickFiles(nullptr, {"Choose Images", "Images", {"png", "jpg"}, false}).empty())
        << "a cancelled dialog picks nothing";
    EXPECT_EQ(desktop.asked()[1].nameFilters, QStringList{"Images (*.png *.PNG *.jpg *.JPG)"});
    EXPECT_FALSE(desktop.asked()[1].many);
}

TEST(ReadPickedFile, TakesTheGivenBytesElseReadsThePathAndGivesNoneForAMissingFile) {
    test::TempDir folder;
    const QString path = QString::fromStdString((folder / "report.pdf").string());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4 report");
    file.close();

    // The file at this path exists with other content, which proves that given bytes win over the
    // path.
    EXPECT_EQ(QCoro::waitFor(readPickedFile({"a.png", path, QByteArray("given")})), QByteArray("given"));
    EXPECT_EQ(QCoro::waitFor(readPickedFile({"report.pdf", path, std::nullopt})), QByteArray("%PDF-1.4 report"));
    // A missing file and an empty path both give no value, which a caller can tell from an empty
    // file.
    EXPECT_EQ(QCoro::waitFor(readPickedFile({"gone.pdf", path + ".gone", std::nullopt})), std::nullopt);
    EXPECT_EQ(QCoro::waitFor(readPickedFile({"nothing.pdf", {}, std::nullopt})), std::nullopt);
}

TEST(ReadPickedFile, WithALimitReadsALargeFileOnlyToTheLimit) {
    test::TempDir folder;
    const QString path = QString::fromStdString((folder / "big.png").string());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Resizing gives the file its 20,971,520 bytes without the test having to write them.
    ASSERT_TRUE(file.resize(20 * 1024 * 1024));
    file.close();

    const std::optional<QByteArray> read = QCoro::waitFor(readPickedFile({"big.png", path, std::nullopt}, 5'242'881));
    ASSERT_TRUE(read.has_value());
    // The read stops exactly at the limit, and a file larger than it is no failure.
    EXPECT_EQ(read->size(), 5'242'881);
    EXPECT_EQ(QCoro::waitFor(readPickedFile({"small.png", {}, QByteArray("0123456789")}, 4)), QByteArray("0123"))
        << "bytes the picker handed over are cut to the limit too";
    // Bytes shorter than the limit come back unchanged.
    EXPECT_EQ(QCoro::waitFor(readPickedFile({"small.png", {}, QByteArray("01")}, 4)), QByteArray("01"));
}

}  // namespace
}  // namespace file_picker_test
}  // namespace sk
