/*
 * Compares grabbed pictures of the three attachment inputs with reference images, once for each
 * entry of kAllLooks. A test stores its attachments, shows an input over them, grabs the window at
 * a fixed width and hands the image over under a name. The comparison also gets the dark and malay
 * flags, so one name serves all the looks. The theme and language are set in the constructor,
 * before a test builds its input.
 */
#include "ui/fields/attachments/attachment_input_fixture.h"

#include "application/await_task.h"

#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/texts/text_set_installer.h"
#include "ui/themed_reference_image.h"

#include <QApplication>
#include <QLayout>
#include <QThreadPool>

#include <gtest/gtest.h>

namespace sk {
namespace attachment_inputs_look_test {
namespace {

using enum FormFieldType;

// Each look runs in its theme and language, over the attachment work of the fixture.
class AttachmentInputsLookTest : public test::AttachmentInputFixture, public ::testing::WithParamInterface<test::Look> {
protected:
    AttachmentInputsLookTest() : theme_(GetParam().dark) {
        texts_.use(test::localeOf(GetParam().malay));
        window.setAutoFillBackground(true);
        window.setBackgroundRole(QPalette::Base);
    }

    // A PDF stored with the thumbnail of its first page, as a fill stores it.
    void storePrepared(const QByteArray& pdf, const QString& name, const QString& field = kField) {
        // Waits for the preparation to end, so the attachment is in place when the helper returns.
        // A failed ASSERT leaves only this helper, not the test that called it.
        const auto prepared = test::awaitTask(processing.preparePdf(pdf));
        ASSERT_TRUE(prepared.isSuccess());
        ASSERT_TRUE(attachments
                        .addAttachment({kRecord, field, prepared.value().bytes, prepared.value().mimeType, name,
                                        prepared.value().thumbnailBytes, std::nullopt})
                        .isSuccess());
    }

    // The window at `width` once every picture is decoded, with the focus on nothing.
    QImage shot(int width) {
        // Waiting for the pool and settling take turns, so that pool work begun while settling is
        // waited for in the next round. One wait lasts 5000 ms at most.
        for (int round = 0; round < 3; ++round) {
            QThreadPool::globalInstance()->waitForDone(5000);
            settle();
        }
        // The height is the one the layout needs at this width, so the grab neither cuts the input
        // off nor depends on the window's earlier size.
        window.resize(width, window.layout()->totalHeightForWidth(width));
        settle();
        // Focus can change how a widget is drawn, so it is dropped before the grab, and the settle
        // after it lets the repaint happen.
        if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
        settle();
        return window.grab().toImage();
    }

    ::testing::AssertionResult matchesReference(const QImage& image, const QString& name) const {
        return test::matchesThemedReference(image, name, GetParam().dark, GetParam().malay);
    }

private:
    // A member, so the theme stays installed until the test object goes.
    const test::InstalledTheme theme_;
    TextSetInstaller texts_;
};

TEST_P(AttachmentInputsLookTest, AnImageInputWithThreeImagesAndAPlaceholder) {
    store(pngBytes(QColor(0x26, 0x82, 0x9A), {160, 120}), "harbour.png");
    store(pngBytes(QColor(0xE0, 0x8E, 0x2B), {120, 160}), "lantern.png");
    store(pngBytes(QColor(0x6A, 0x4C, 0x93), {200, 200}), "court.png");
    show(image, R"({"maxCount": 5, "allowDefaultEdits": false})");
    // Queued after the input is shown and never prepared or finished, so it is still a placeholder
    // when the window is grabbed.
    placeholders.enqueue("scan.png", kField, PendingFieldAttachmentKind::image, kRecord);
    EXPECT_TRUE(matchesReference(shot(560), "attachment_image_input"));
}

TEST_P(AttachmentInputsLookTest, AFileInputInTwoColumns) {
    storePrepared(pdfBytes(0, QColor(0xC6, 0x28, 0x28)), "Term 1 report.pdf");
    storePrepared(pdfBytes(0, QColor(0x15, 0x65, 0xC0)), "Reading list with a rather long name for two lines.pdf");
    const QByteArray notes = pdfBytes();
    // The same bytes are stored here and named as a default file below, which makes this
    // attachment one of the field's defaults.
    store(notes, "notes.pdf", std::nullopt, "application/pdf");
    const std::string options = R"({"maxCount": 4, "defaultFiles": [{"filename": "notes.pdf",
        "mimeType": "application/pdf", "bytesBase64": ")" + notes.toBase64().toStdString() + R"("}]})";
    show(file, options.c_str());
    EXPECT_TRUE(matchesReference(shot(600), "attachment_file_grid"));
}

TEST_P(AttachmentInputsLookTest, AFileAndImagesInputInAWrap) {
    store(pngBytes(QColor(0x2E, 0x7D, 0x32), {160, 120}), "garden.png", QStringLiteral("Our garden"));
    storePrepared(pdfBytes(0, QColor(0xEF, 0x6C, 0x00)), "worksheet.pdf");
    // Goes in through store, without preparation, so these bytes without a page need no thumbnail
    // drawn from them.
    store(QByteArray("%PDF-1.4 no pages"), "blank.pdf", std::nullopt, "application/pdf");
    show(fileAndImages, R"({"maxCount": 3, "captionsEnabled": true})", FieldDisplayMode::locked);
    EXPECT_TRUE(matchesReference(shot(420), "attachment_mixed_wrap"));
}

INSTANTIATE_TEST_SUITE_P(Looks, AttachmentInputsLookTest, ::testing::ValuesIn(test::kAllLooks), test::lookCaseName);

}  // namespace
}  // namespace attachment_inputs_look_test
}  // namespace sk
