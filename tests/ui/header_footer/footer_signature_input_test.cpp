/*
 * Drives the signature input of a footer field by mouse and keyboard and checks what it stores,
 * reports and shows. The fixture plays the part of the fill: a value the input reports is noted in
 * reports and handed straight back through showInputs, and a notice is noted and dismissed. Saves
 * and clears are still pending when the press returns, so a test presses a button, waits with
 * idle() and only then reads the store. Refused writes to the blob or link file reveal the order
 * in which a save or clear works.
 */
#include "ui/header_footer/footer_signature_input.h"

#include "state/fields/attachment_field_fixture.h"
#include "ui/fields/attachments/attachment_input_environment.h"
#include "ui/fields/field_input_test_environment.h"
#include "ui/header_footer/signature_pad.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/texts/text_set_installer.h"
#include "ui/themed_reference_image.h"
#include "ui/widgets/manual_animation.h"
#include "ui/widgets/platform/scripted_file_picker.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace sk {
namespace footer_signature_input_test {
namespace {

const QString kSlot = QStringLiteral("footer-block-1-field-1");

// The order of the members matters: environment is built from picker and animation, so both stand
// before it, and input comes after it, so the widget is destroyed while its environment still
// exists.
class FooterSignatureInputTest : public test::AttachmentFieldFixture {
protected:
    FooterSignatureInputTest() {
        fields.environment.attachments = &environment;
        QObject::connect(&fields.host, &AppNotificationHostController::changed, [this] {
            const auto& active = fields.host.state().active;
            if (!active || active->id == lastNotice) return;
            // The id is noted before dismiss(), so if dismissing raises changed again for the same
            // notice, the check above drops it and the message is recorded once.
            lastNotice = active->id;
            notices << active->request.message;
            fields.host.dismiss(active->id);
        });
    }
    // A second call replaces the widget but keeps the reports gathered so far, so a test that
    // opens repeatedly clears them itself.
    FooterSignatureInput& open(const QStringList& value = {}) {
        input = std::make_unique<FooterSignatureInput>(fields.environment);
        input->resize(420, 240);
        input->show();
        showValue(value);
        return *input;
    }
    // The inputs again, as the fill hands them back after each reported value.
    void showValue(const QStringList& value) {
        // The callback calls showValue() from inside the report, so the input receives its next
        // inputs before its own report has returned. It must therefore be ready for new inputs by
        // the time it reports.
        input->showInputs(kRecord, kSlot, value, [this](const QStringList& reported) {
            reports.append(reported);
            showValue(reported);
        });
        settle();
    }
    // A stroke dragged across the pad with the mouse.
    void drawStroke(int y = 60) {
        SignaturePad* pad = input->pad();
        QTest::mousePress(pad, Qt::LeftButton, {}, QPoint(30, y));
        // The moves zigzag around y: at x = 40 the offset is 40 % 40 - 10 = -10, at x = 60 it is
        // 20 - 10 = 10, so y = 60 gives points at 50 and 70. The events are built by hand so that
        // they carry the left button as held.
        for (int x = 40; x <= 300; x += 20) {
            QMouseEvent move(QEvent::MouseMove, QPointF(x, y + (x % 40) - 10), pad->mapToGlobal(QPointF(x, y)),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(pad, &move);
        }
        QTest::mouseRelease(pad, Qt::LeftButton, {}, QPoint(300, y));
    }
    void press(QPushButton* button) {
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
    }
    // Waits for both the widget and the fill, since a save keeps both busy. Callers assert the
    // result, because the checks that follow mean something only once both are at rest.
    bool idle() { return settleUntil([this] { return !input->isBusy() && !fillIsBusy(); }); }

    test::FieldInputTestEnvironment fields;
    test::ScriptedFilePicker picker;
    test::ManualAnimation animation;
    AttachmentInputEnvironment environment{services, picker, animation.seams(), {}};
    test::InstalledTheme theme{false};
    std::unique_ptr<FooterSignatureInput> input;
    QList<QStringList> reports;
    QStringList notices;
    std::int64_t lastNotice = -1;
};

TEST_F(FooterSignatureInputTest, AnEmptySaveDoesNothingAndASlotWithoutDrawingShowsThePad) {
    open();
    EXPECT_TRUE(input->isEditing());
    EXPECT_FALSE(input->isBusy());
    // With no stroke on the pad there is nothing to store, and that is no failure either, hence
    // the check that no notice came.
    press(input->saveButton());
    settle();
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_TRUE(stored(kSlot).empty());
}

TEST_F(FooterSignatureInputTest, SaveStoresOneJpegOnWhiteWhileTheFillWaitsAndASecondSaveLeavesOneLink) {
    open();
    drawStroke();
    EXPECT_EQ(input->pad()->strokeCount(), 1);
    press(input->saveButton());
    // Read before idle() lets the work go on, so this holds only if the save marks itself busy
    // during the press.
    EXPECT_TRUE(input->isBusy());
    EXPECT_TRUE(fillIsBusy()) << "the fill waits for the drawing";
    EXPECT_FALSE(input->editButton()->isEnabled());
    ASSERT_TRUE(idle());
    ASSERT_EQ(stored(kSlot).size(), 1u);
    const AttachmentWithBlob first = stored(kSlot).front();
    EXPECT_EQ(first.link.originalFilename, "signature-" + kSlot + ".jpg");
    EXPECT_EQ(first.blob.mimeType, "image/jpeg");
    const QByteArray bytes = attachments.readBlobBytes(first.blob.sha256).value();
    // A blob is identified by its content: the recorded hash is the SHA-256 of the bytes read
    // back, in the lower-case hex that toHex() gives.
    EXPECT_EQ(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex(), first.blob.sha256.toLatin1());
    const QImage picture = QImage::fromData(bytes);
    // JPEG has no alpha channel, so the background has to be painted before encoding. The corner
    // at (2, 2) lies away from the stroke and shows that background.
    EXPECT_EQ(picture.pixelColor(2, 2).lightness(), 255) << "on white, not transparent";
    // One save gives one report: the value handed back through showValue() must not set off
    // another.
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports.last(), QStringList{first.blob.sha256});
    EXPECT_TRUE(input->showsStoredDrawing());
    EXPECT_FALSE(input->saveButton()->isEnabled());

    press(input->editButton());
    EXPECT_TRUE(input->isEditing());
    EXPECT_TRUE(input->pad()->isEmpty());
    EXPECT_EQ(stored(kSlot).size(), 1u) << "Edit keeps the stored drawing";
    // Two strokes at other heights make a different picture and so a different hash, which is how
    // the checks below tell a replaced drawing from a kept one.
    drawStroke(100);
    drawStroke(140);
    press(input->saveButton());
    ASSERT_TRUE(idle());
    ASSERT_EQ(stored(kSlot).size(), 1u) << "a second save leaves one link";
    EXPECT_NE(stored(kSlot).front().blob.sha256, first.blob.sha256);
    EXPECT_EQ(reports.last(), QStringList{stored(kSlot).front().blob.sha256});
    EXPECT_TRUE(notices.isEmpty());
}

TEST_F(FooterSignatureInputTest, ClearReportsTheEmptyValueAndRemovesEveryLink) {
    // Two colours give two different blobs, so the slot really holds two links and Clear has to
    // remove both.
    store(pngBytes(Qt::black), "one.png", std::nullopt, "image/png", kSlot);
    store(pngBytes(Qt::gray), "two.png", std::nullopt, "image/png", kSlot);
    open(storedHashes(kSlot));
    EXPECT_TRUE(input->showsStoredDrawing()) << "the stored drawing shows";
    press(input->clearButton());
    ASSERT_TRUE(idle());
    EXPECT_TRUE(stored(kSlot).empty());
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports.last(), QStringList{});
    EXPECT_TRUE(input->isEditing());
}

TEST_F(FooterSignatureInputTest, NewInputsShowTheStoredDrawingAgain) {
    const AttachmentLink link = store(pngBytes(Qt::black), "sig.png", std::nullopt, "image/png", kSlot);
    open({link.sha256});
    press(input->editButton());
    EXPECT_TRUE(input->isEditing());
    showValue({link.sha256});
    EXPECT_TRUE(input->isEditing()) << "the same inputs change nothing";
    // The empty value differs from the inputs shown last, so the input leaves editing and reloads.
    // The link is still in the store, and the drawing comes from there, not from the value.
    showValue({});
    EXPECT_TRUE(input->showsStoredDrawing()) << "a value set from outside reloads";
}

TEST_F(FooterSignatureInputTest, AFailedAddKeepsTheEarlierDrawingAndAFailedClearKeepsItToo) {
    const AttachmentLink earlier = store(pngBytes(Qt::black), "sig.png", std::nullopt, "image/png", kSlot);
    open({earlier.sha256});
    press(input->editButton());
    drawStroke();
    // The blob write is refused, so the save stops before it has a new drawing. The earlier link
    // survives because it is removed only after the new one is in place.
    files->failEveryWriteTo = "attachmentblobs.borv";
    press(input->saveButton());
    ASSERT_TRUE(idle());
    EXPECT_EQ(notices, QStringList{"Failed to save footer drawing"});
    EXPECT_EQ(storedHashes(kSlot), QStringList{earlier.sha256}) << "the earlier drawing stays";
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_TRUE(input->isEditing());
    EXPECT_FALSE(input->pad()->isEmpty()) << "the strokes stay";

    // Clear has to rewrite the links. With that refused the link stays, and the empty value must
    // not be reported, or the fill would lose a drawing that is still stored.
    files->failEveryWriteTo = "attachmentlinks.borv";
    press(input->clearButton());
    ASSERT_TRUE(idle());
    files->failEveryWriteTo.clear();
    EXPECT_EQ(notices.size(), 2);
    EXPECT_EQ(storedHashes(kSlot), QStringList{earlier.sha256});
    EXPECT_TRUE(reports.isEmpty()) << "no empty value before the delete succeeded";
}

TEST_F(FooterSignatureInputTest, AnEarlierDrawingThatCannotBeRemovedIsReportedAndTheNewOneIsShown) {
    const AttachmentLink earlier = store(pngBytes(Qt::black), "sig.png", std::nullopt, "image/png", kSlot);
    open({earlier.sha256});
    press(input->editButton());
    drawStroke();
    files->failEveryWriteTo = "attachmentlinks.borv";
    files->writesBeforeFailing = 1;  // the new drawing's link
    press(input->saveButton());
    ASSERT_TRUE(idle());
    files->failEveryWriteTo.clear();
    EXPECT_EQ(notices, QStringList{"Failed to save footer drawing"});
    const QStringList hashes = storedHashes(kSlot);
    ASSERT_EQ(hashes.size(), 2) << "the earlier drawing could not go";
    ASSERT_TRUE(hashes.contains(earlier.sha256));
    // The order of the two hashes is not assumed; the new one is whichever is not the earlier one.
    const QString added = hashes.first() == earlier.sha256 ? hashes.last() : hashes.first();
    EXPECT_EQ(reports, QList<QStringList>{{added}});
    EXPECT_FALSE(input->isEditing());
    EXPECT_EQ(input->storedDrawing().pixelColor(4, 4), QColor(Qt::white)) << "the new drawing on white, not the earlier black";
}

TEST_F(FooterSignatureInputTest, ThePadLooksAsDesignedInItsThreeStates) {
    for (const test::Look look : test::kAllLooks) {
        const test::InstalledTheme themed(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        reports.clear();
        // The previous look left its saved drawing in the slot; without this the pad would open on
        // that drawing instead of empty.
        ASSERT_TRUE(attachments.deleteFieldAttachments(kSlot, kRecord).isSuccess());
        open();
        if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
        settle();
        EXPECT_TRUE(test::matchesThemedReference(input->grab().toImage(), "footer_signature_pad_empty", look.dark,
                                                 look.malay))
            << test::lookName(look);
        drawStroke();
        drawStroke(120);
        press(input->saveButton());
        EXPECT_TRUE(input->isBusy());
        input->clearFocus();
        // The picture is taken before idle() lets the save finish, and the animation is driven by
        // hand and not advanced here, so the processing state is the same in each run.
        EXPECT_TRUE(test::matchesThemedReference(input->grab().toImage(), "footer_signature_pad_processing", look.dark,
                                                 look.malay))
            << test::lookName(look);
        ASSERT_TRUE(idle());
        input->clearFocus();
        settle();
        EXPECT_TRUE(test::matchesThemedReference(input->grab().toImage(), "footer_signature_pad_stored", look.dark,
                                                 look.malay))
            << test::lookName(look);
    }
}

}  // namespace
}  // namespace footer_signature_input_test
}  // namespace sk
