/*
 * Tests the input that takes PDF files only: which picks it accepts, its size limits, how its
 * tiles look and what remains possible outside a fill. Picked files go through addFiles, which
 * prepares them and draws a thumbnail of the first page, while store puts bytes in directly
 * without one. The tests then compare stored names, warnings and tile contents. The layout test
 * resizes the input across the width at which the columns change.
 */
#include "ui/fields/attachments/attachment_input_fixture.h"

#include "ui/fields/attachments/attachment_file_details_dialog.h"
#include "ui/fields/attachments/attachment_pictures.h"
#include "ui/fields/attachments/file_tiles.h"
#include "ui/widgets/text/elided_text_label.h"

#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace sk {
namespace file_field_input_test {
namespace {

using enum FormFieldType;
using test::pickedBytes;

class FileFieldInputTest : public test::AttachmentInputFixture {
protected:
    // Null for an index past the end or a tile of another type, which lets a wait test for the
    // tile first.
    FileAttachmentTile* tile(int index) const {
        return qobject_cast<FileAttachmentTile*>(input->tileArea()->storedTiles().value(index));
    }
};

TEST_F(FileFieldInputTest, APdfNameInCapitalsIsAcceptedAndPdfBytesUnderAnotherNameAreRefused) {
    show(file, R"({"maxCount": 3})");
    EXPECT_EQ(input->addButton()->text(), "Add File (PDF)");
    // The extension decides, whatever its case: the second file holds real PDF bytes and is
    // refused for its name alone.
    ASSERT_TRUE(addFiles({pickedBytes("REPORT.PDF", pdfBytes()), pickedBytes("notes.txt", pdfBytes())}));
    ASSERT_EQ(picker.asked().size(), 1u);
    EXPECT_EQ(picker.asked()[0].extensions, QStringList{"pdf"});
    EXPECT_TRUE(picker.asked()[0].many);
    EXPECT_EQ(storedNames(), QStringList{"REPORT.PDF"});
    EXPECT_EQ(stored()[0].blob.mimeType, "application/pdf");
    EXPECT_EQ(warnings, QStringList{"Only PDF files are supported in this field."});
    EXPECT_EQ(input->addButton()->text(), "Add More Files");
    // The refused file takes no room, so one of three is used.
    EXPECT_EQ(countText(), "1/3");
}

TEST_F(FileFieldInputTest, AFourMegabytePdfIsStoredWithTheWarningAndASixMegabyteOneIsRefused) {
    show(file, R"({"maxCount": 3})");
    // 4,000,000 bytes are over 3 MB whether a megabyte is counted as 1,000,000 or 1,048,576, so
    // the first file is stored with a warning. The second is over the hard limit, gives its own
    // message and is not stored.
    ASSERT_TRUE(addFiles({pickedBytes("big.pdf", pdfBytes(4'000'000)), pickedBytes("x.pdf", pdfBytes(6'000'000))}));
    EXPECT_EQ(storedNames(), QStringList{"big.pdf"});
    EXPECT_EQ(warnings, (QStringList{"PDF is larger than the recommended 3 MB threshold.", "Unable to process PDF x.pdf."}));
}

TEST_F(FileFieldInputTest, AFileIsReadFromItsPathWhenItsTurnComes) {
    show(file, R"({"maxCount": 2})");
    const QString path = QString::fromStdString((folder / "term report.pdf").string());
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::WriteOnly));
    written.write(pdfBytes());
    // Closed before the pick, so that all bytes are on disk when the input opens the file by its
    // path.
    written.close();
    // Both picks carry a path and no bytes. The second path was never written, so reading it fails
    // and only that file is reported.
    ASSERT_TRUE(addFiles({{"term report.pdf", path, std::nullopt}, {"gone.pdf", path + ".gone", std::nullopt}}));
    EXPECT_EQ(storedNames(), QStringList{"term report.pdf"});
    EXPECT_EQ(warnings, QStringList{"Unable to process PDF gone.pdf."});
}

TEST_F(FileFieldInputTest, APdfWithoutThumbnailShowsThePdfIconAndOneWithAThumbnailItsPage) {
    // Stored directly and so without a thumbnail, in contrast to the file added through the input
    // below.
    store(pdfBytes(), "plain.pdf", std::nullopt, "application/pdf");
    show(file, R"({"maxCount": 3})");
    ASSERT_TRUE(addFiles({pickedBytes("page.pdf", pdfBytes(0, Qt::blue))}));
    ASSERT_TRUE(stored()[1].blob.thumbnailSha256.has_value()) << "the first page was drawn";
    // The tile may not exist yet and its picture loads later, so both are waited for before the
    // badges are compared.
    ASSERT_TRUE(settleUntil([this] { return tile(1) && tile(1)->badge()->showsPicture(); }));
    EXPECT_FALSE(tile(0)->badge()->showsPicture());
    EXPECT_EQ(tile(0)->badge()->iconName(), "picture_as_pdf");
    EXPECT_EQ(tile(0)->nameLabel()->text(), "plain.pdf");
    EXPECT_EQ(tile(0)->mimeTypeLabel()->text(), "application/pdf");
}

TEST_F(FileFieldInputTest, OutsideAFillNothingChangesAndATapStillOpensTheDetails) {
    const QByteArray pdf = pdfBytes();
    store(pdf, "a.pdf", std::nullopt, "application/pdf");
    store(pdfBytes(0, Qt::blue), "b.pdf", std::nullopt, "application/pdf");
    show(file, R"({"maxCount": 3})", FieldDisplayMode::builderPreview);
    EXPECT_FALSE(addOffered());
    // Calls the controller directly, past the inactive handle, and it refuses the move too.
    EXPECT_FALSE(input->controller().reorder(0, 1));
    EXPECT_EQ(storedNames(), (QStringList{"a.pdf", "b.pdf"}));
    EXPECT_FALSE(tile(0)->findChild<QToolButton*>("attachment-remove")->isVisibleTo(tile(0)));
    EXPECT_FALSE(tile(0)->handle()->isActive());
    // Neither the tile nor a dialog may react: the count of dialogs at the end of the test allows
    // only the details.
    QTest::keyClick(tile(0), Qt::Key_Delete);
    EXPECT_EQ(stored().size(), 2u);

    fields.desktop.answerModal([&pdf](QDialog& dialog) {
        auto& details = dynamic_cast<AttachmentFileDetailsDialog&>(dialog);
        EXPECT_EQ(details.titleLabel()->text(), "a.pdf");
        EXPECT_EQ(details.thumbnail(), nullptr) << "no thumbnail is stored";
        // The expected text comes from a blob that has only its length set, so the dialog is held
        // to the shared size format and not to a fixed string.
        EXPECT_EQ(details.sizeLabel()->text(), "Size: " + AttachmentBlob{.byteLength = pdf.size()}.formattedSize());
        EXPECT_EQ(details.mimeTypeLabel()->text(), "MIME type: application/pdf");
        EXPECT_EQ(details.storedBytesLabel()->text(), "Stored bytes: " + QString::number(pdf.size()));
        EXPECT_EQ(details.sizeLabel()->width(), 340);
        details.closeButton()->click();
        return details.result();
    });
    QTest::mouseClick(tile(0), Qt::LeftButton, {}, QPoint(100, 40));
    EXPECT_EQ(fields.desktop.asked().size(), 1u);
}

TEST_F(FileFieldInputTest, TheGridHasTwoColumnsFrom520Wide) {
    // Different colours give different bytes and so three separate blobs. The names come from the
    // colour codes, such as "#ff0000.pdf".
    for (const QColor color : {Qt::red, Qt::green, Qt::blue})
        store(pdfBytes(0, color), color.name() + ".pdf", std::nullopt, "application/pdf");
    show(file, R"({"maxCount": 3})");
    settle();
    // Exactly at the limit: the first two tiles share a row and the third goes below.
    input->resize(520, input->heightForWidth(520));
    settle();
    EXPECT_EQ(tile(0)->y(), tile(1)->y());
    EXPECT_GT(tile(2)->y(), tile(0)->y());
    // Width to height in two columns, so a tile 236 wide is about 200 high. The tolerance takes up
    // rounding to whole pixels.
    EXPECT_NEAR(double(tile(0)->width()) / tile(0)->height(), 1.18, 0.02);
    // One pixel less gives a single column, where the tiles are flatter: 400 wide would be about
    // 200 high.
    input->resize(519, input->heightForWidth(519));
    settle();
    EXPECT_GT(tile(1)->y(), tile(0)->y());
    EXPECT_NEAR(double(tile(0)->width()) / tile(0)->height(), 2.0, 0.02);
}

TEST_F(FileFieldInputTest, WithRoomForOneNoCounterShowsAndAnEmptyReadOnlyFieldSaysSo) {
    show(file, "{}");
    EXPECT_FALSE(countShown());
    ASSERT_TRUE(addFiles({pickedBytes("a.pdf", pdfBytes())}));
    // With a limit of one the picker is asked for a single file.
    EXPECT_FALSE(picker.asked()[0].many);
    EXPECT_FALSE(countShown());
    EXPECT_FALSE(addOffered());

    // Belongs to the field "other", so it must not turn up in the field "empty" shown next.
    AttachmentFieldFixture::store(pngBytes(), "ignored.png", std::nullopt, "image/png", "other");
    // A copy of the arguments, so it stays valid when the input it came from is destroyed by the
    // reset below.
    FieldInputArgs args = input->args();
    args.field.id = "empty";
    args.mode = FieldDisplayMode::readOnly;
    // Builds the input directly, since this one needs another field id. The new input exists
    // before reset destroys the old one.
    input.reset(buildAttachmentFieldInput(std::move(args), kRecord, fields.environment, environment, &window));
    settle();
    EXPECT_TRUE(input->emptyLabel()->isVisibleTo(input.get()));
    EXPECT_EQ(input->emptyLabel()->text(), "No files attached.");
}

}  // namespace
}  // namespace file_field_input_test
}  // namespace sk
