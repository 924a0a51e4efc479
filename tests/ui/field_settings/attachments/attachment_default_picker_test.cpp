/*
 * Runs the picker for an attachment field's default files inside its settings section, from the
 * button press to the options that are written. Picked files are prepared asynchronously, so
 * pick() hands the answer to the scripted file picker, clicks, and waits until the picker is idle
 * again. The outcome is read from the host: options for the stored list, writes for how often it
 * was saved, and warnings for the messages shown. show() has to come first in each test, since it
 * creates the host and the section that picker() looks into.
 */
#include "ui/field_settings/attachments/attachment_default_picker.h"

#include "state/fields/attachment_field_fixture.h"
#include "ui/field_settings/attachments/attachment_field_settings_section.h"
#include "ui/field_settings/attachments/default_attachment_tile.h"
#include "ui/field_settings/class_selector/class_selector_settings_host.h"
#include "ui/fields/attachments/attachment_input_environment.h"
#include "ui/widgets/drag/drag_reorder_handle.h"
#include "ui/widgets/manual_animation.h"
#include "ui/widgets/platform/scripted_file_picker.h"

#include <QCryptographicHash>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace sk {
namespace attachment_default_picker_test {
namespace {

using test::pickedBytes;
using test::SlotSettingsHost;

// The settings of an attachment field over the real preparation of pictures and PDFs, with a
// scripted file picker and the warnings shown kept in order.
class AttachmentDefaultPickerTest : public test::AttachmentFieldFixture {
protected:
    // The options are the field's stored JSON; "{}" stands for a field with nothing configured.
    // The attachment environment is put in place before refresh hands the section its inputs.
    void show(FormFieldType type, const std::string& options) {
        host = std::make_unique<SlotSettingsHost>(type, options.c_str());
        host->env.environment.attachments = &environment;
        QObject::connect(&host->env.host, &AppNotificationHostController::changed, [this] {
            const auto& active = host->env.host.state().active;
            // The changed signal also comes when a warning goes away, and more than once for the
            // same one, so the id decides whether it is new. lastWarning is set before dismiss,
            // which may raise the signal again from inside this function.
            if (!active || active->id == lastWarning) return;
            lastWarning = active->id;
            warnings << active->request.message;
            // Dismissed at once so that the next warning can become the active one; a pick of
            // several files may raise several.
            host->env.host.dismiss(active->id);
        });
        host->section->refresh(host->inputs());
    }

    AttachmentDefaultPicker* picker() const {
        // Valid as long as the section exists, so it must not be called after host->section has
        // been reset.
        return static_cast<AttachmentFieldSettingsSection*>(host->section.get())->picker();
    }
    // The key depends on the field type: the tests store under defaultImages, defaultFiles and
    // defaultAttachments.
    const Json& defaults() const { return host->options()[*defaultAttachmentsOptionKey(host->field.type)]; }
    QStringList defaultNames() const {
        QStringList names;
        for (const Json& entry : defaults()) names << QString::fromStdString(entry["filename"].get<std::string>());
        return names;
    }

    // Presses the button with the picker answering `files`, and waits for the pick to end.
    bool pick(std::vector<PickedFile> files) {
        // The answer has to be set before the click, which is what makes the picker ask for files.
        filePicker.answer(std::move(files));
        QTest::mouseClick(picker()->pickButton(), Qt::LeftButton);
        return settleUntil([this] { return !picker()->isPicking(); });
    }

    // The key has to match the type given to show(), or the section finds no defaults; the preset
    // one fits image fields.
    static std::string withDefaults(int maxCount, const std::vector<FormFieldDefaultAttachment>& list,
                                    const char* key = "defaultImages") {
        Json stored = Json::array();
        for (const FormFieldDefaultAttachment& entry : list) stored.push_back(entry.toMap());
        return Json{{"maxCount", maxCount}, {key, stored}}.dump();
    }
    static FormFieldDefaultAttachment picture(const QString& name, QColor color = Qt::darkCyan) {
        return FormFieldDefaultAttachment::fromBytes(pngBytes(color), name, QStringLiteral("image/png"));
    }

    test::ScriptedFilePicker filePicker;
    test::ManualAnimation animation;
    // Built from the services, the file picker and the animation, so it is declared after them.
    // The host keeps a pointer to it and comes later, which means it is destroyed first.
    AttachmentInputEnvironment environment{services, filePicker, animation.seams(), {}};
    std::unique_ptr<SlotSettingsHost> host;
    QStringList warnings;
    std::int64_t lastWarning = -1;
};

TEST_F(AttachmentDefaultPickerTest, WithRoomForTwoMoreFourPickedPicturesAddTheFirstTwo) {
    show(FormFieldType::image, withDefaults(3, {picture("a.png")}));
    EXPECT_EQ(picker()->pickButton()->text(), "Add More Images");
    ASSERT_TRUE(pick({pickedBytes("b.png", pngBytes(Qt::red)), pickedBytes("c.png", pngBytes(Qt::green)),
                      pickedBytes("d.png", pngBytes(Qt::blue)), pickedBytes("e.png", pngBytes(Qt::yellow))}));
    ASSERT_EQ(filePicker.asked().size(), 1u);
    EXPECT_TRUE(filePicker.asked()[0].many);
    // Three allowed and one stored leaves room for two, so b and c are taken in the order picked,
    // while d and e are dropped without a warning.
    EXPECT_EQ(defaultNames(), (QStringList{"a.png", "b.png", "c.png"}));
    EXPECT_TRUE(warnings.isEmpty());
    EXPECT_FALSE(picker()->pickButton()->isEnabled());
    EXPECT_EQ(host->rebuilds.back(), true);
}

TEST_F(AttachmentDefaultPickerTest, ACountOfOneAllowsOneFileAndThenTurnsTheButtonOff) {
    // Without a maxCount the field allows a single file.
    show(FormFieldType::image, "{}");
    EXPECT_EQ(picker()->pickButton()->text(), "Pick Default Images");
    EXPECT_EQ(picker()->emptyText()->text(), "No default images selected.");
    ASSERT_TRUE(pick({pickedBytes("only.png", pngBytes())}));
    // With room for one file the file dialog is not asked for several.
    EXPECT_FALSE(filePicker.asked()[0].many);
    EXPECT_EQ(defaultNames(), (QStringList{"only.png"}));
    EXPECT_FALSE(picker()->pickButton()->isEnabled());
    // isVisibleTo looks no higher than the picker, so the check does not depend on whether the
    // window is on screen.
    EXPECT_FALSE(picker()->emptyText()->isVisibleTo(picker()));
}

TEST_F(AttachmentDefaultPickerTest, AStoredDefaultHasExactlyItsFiveKeysAndTheDigestOfThePreparedBytes) {
    show(FormFieldType::image, "{}");
    ASSERT_TRUE(pick({pickedBytes("photo.png", pngBytes())}));
    ASSERT_EQ(defaults().size(), 1u);
    const Json& entry = defaults()[0];
    std::vector<std::string> keys;
    for (const auto& item : entry.items()) keys.push_back(item.key());
    // The order counts too. It is not alphabetical, so Json must keep its keys in the order they
    // were inserted.
    EXPECT_EQ(keys, (std::vector<std::string>{"filename", "mimeType", "bytesBase64", "sha256", "thumbnailBase64"}));
    EXPECT_EQ(entry["mimeType"], "image/jpeg");
    // The PNG was turned into a JPEG on the way, so the digest is checked against the decoded
    // stored bytes and not against the picked ones.
    const QByteArray prepared = QByteArray::fromBase64(QByteArray::fromStdString(entry["bytesBase64"].get<std::string>()));
    EXPECT_TRUE(prepared.startsWith("\xFF\xD8"));
    EXPECT_EQ(entry["sha256"], QCryptographicHash::hash(prepared, QCryptographicHash::Sha256).toHex().toStdString());
}

TEST_F(AttachmentDefaultPickerTest, AFileFieldRefusesWhatIsNoPdfAndWarnsOfALargeOne) {
    show(FormFieldType::file, withDefaults(3, {}, "defaultFiles"));
    ASSERT_TRUE(pick({pickedBytes("notes.png", pngBytes()), pickedBytes("big.pdf", pdfBytes(4'000'000)),
                      pickedBytes("x.pdf", pdfBytes(6'000'000))}));
    // The warnings follow the order of the files. The PNG is refused for its type, the PDF of
    // 4'000'000 bytes is over the recommended size but still taken, and the one of 6'000'000 is
    // refused.
    EXPECT_EQ(warnings, (QStringList{"Only PDF files are supported in this field.",
                                     "PDF is larger than the recommended 3 MB threshold.", "Unable to process PDF x.pdf."}));
    EXPECT_EQ(defaultNames(), (QStringList{"big.pdf"}));
    EXPECT_EQ(defaults()[0]["mimeType"], "application/pdf");
    EXPECT_FALSE(picker()->tiles()[0]->preview()->isImage());
}

TEST_F(AttachmentDefaultPickerTest, AMixedFieldSkipsADamagedPictureAndTakesTheRest) {
    show(FormFieldType::fileAndImages, withDefaults(4, {}, "defaultAttachments"));
    ASSERT_TRUE(pick({pickedBytes("x.png", "not a picture"), pickedBytes("a.pdf", pdfBytes()),
                      pickedBytes("b.png", pngBytes())}));
    // A file that fails to prepare costs its own place and nothing more: the PDF and the picture
    // after it are still added in order.
    EXPECT_EQ(warnings, (QStringList{"Unable to process attachment x.png. Please use an image or PDF file."}));
    EXPECT_EQ(defaultNames(), (QStringList{"a.pdf", "b.png"}));
    EXPECT_EQ(filePicker.asked()[0].extensions.first(), "pdf");
}

TEST_F(AttachmentDefaultPickerTest, ACancelledPickWritesNothing) {
    show(FormFieldType::image, withDefaults(3, {picture("a.png")}));
    ASSERT_TRUE(pick({}));
    // An empty answer must not save at all, not even the unchanged list.
    EXPECT_TRUE(host->writes.empty());
    EXPECT_TRUE(picker()->pickButton()->isEnabled());
}

TEST_F(AttachmentDefaultPickerTest, TwoEqualDefaultsStandSideBySideAndMoveFromTheKeyboard) {
    // The first two entries have the same name and the same bytes, so neither can identify a tile;
    // moving has to go by position.
    show(FormFieldType::image, withDefaults(3, {picture("same.png"), picture("same.png"), picture("other.png", Qt::red)}));
    ASSERT_EQ(picker()->tiles().size(), 3u);
    picker()->tiles()[1]->handle()->setFocus();
    // Moves the tile at index 1 behind the one at index 2.
    host->window.press(Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(defaultNames(), (QStringList{"same.png", "other.png", "same.png"}));
    // The moved default's handle keeps the focus.
    host->window.press(Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(defaultNames(), (QStringList{"same.png", "same.png", "other.png"}));
    picker()->reorderAttachments(2, 0);
    EXPECT_EQ(defaultNames(), (QStringList{"other.png", "same.png", "same.png"}));
    const std::size_t writes = host->writes.size();
    // The target is a gap counted before the entry is taken out. Gap 2 lies directly behind entry
    // 1, so nothing moves and nothing is written, whereas gap 0 above meant the front.
    picker()->reorderAttachments(1, 2);  // just behind itself
    EXPECT_EQ(host->writes.size(), writes);
}

TEST_F(AttachmentDefaultPickerTest, RemovingTheLastDefaultWritesAnEmptyList) {
    show(FormFieldType::image, withDefaults(1, {picture("a.png")}));
    QTest::mouseClick(picker()->tiles()[0]->removeButton(), Qt::LeftButton);
    settle();
    // The key stays with an empty list; it is not taken out of the options.
    EXPECT_EQ(defaults(), Json::array());
    EXPECT_TRUE(picker()->emptyText()->isVisibleTo(picker()));
    EXPECT_EQ(picker()->pickButton()->text(), "Pick Default Images");
}

TEST_F(AttachmentDefaultPickerTest, ARemovalWhileFilesArePreparedStays) {
    show(FormFieldType::image, withDefaults(3, {picture("a.png"), picture("b.png", Qt::red)}));
    // Large enough that preparing it outlasts the click.
    filePicker.answer({pickedBytes("c.png", pngBytes(Qt::blue, {2400, 1800}))});
    QTest::mouseClick(picker()->pickButton(), Qt::LeftButton);
    // Makes sure the preparation is still running, as otherwise the removal would come after the
    // pick and prove nothing.
    ASSERT_TRUE(picker()->isPicking());
    QTest::mouseClick(picker()->tiles()[0]->removeButton(), Qt::LeftButton);
    ASSERT_TRUE(settleUntil([this] { return !picker()->isPicking(); }));
    // The prepared file joins the list as it is when preparation ends. Adding it to a copy taken
    // at the click would bring a.png back.
    EXPECT_EQ(defaultNames(), (QStringList{"b.png", "c.png"}));
}

TEST_F(AttachmentDefaultPickerTest, ASectionClosedWhileFilesArePreparedGetsNothing) {
    show(FormFieldType::image, withDefaults(3, {}));
    filePicker.answer({pickedBytes("c.png", pngBytes(Qt::blue, {2400, 1800}))});
    QTest::mouseClick(picker()->pickButton(), Qt::LeftButton);
    ASSERT_TRUE(picker()->isPicking());
    // Destroys the picker along with the section while its files are still being prepared.
    host->section.reset();
    // There is no picker left to ask whether it is done, so the event loop gets 50 turns in which
    // a late result could arrive.
    for (int i = 0; i < 50; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(host->writes.empty());
}

TEST_F(AttachmentDefaultPickerTest, APreviewThatDoesNotDecodeShowsTheBrokenPicture) {
    // The bytes are stored as an image without being checked, so the fault appears when the tile
    // tries to decode its preview. The tile is still made, and the one beside it is not affected.
    show(FormFieldType::image, withDefaults(2, {FormFieldDefaultAttachment::fromBytes("garbage", "bad.png", "image/png"),
                                                picture("good.png")}));
    ASSERT_EQ(picker()->tiles().size(), 2u);
    EXPECT_TRUE(picker()->tiles()[0]->preview()->picture().isNull());
    EXPECT_FALSE(picker()->tiles()[1]->preview()->picture().isNull());
    // Plain text keeps a file name that contains markup from being rendered as rich text.
    EXPECT_EQ(picker()->tiles()[0]->nameLabel()->textFormat(), Qt::PlainText);
}

}  // namespace
}  // namespace attachment_default_picker_test
}  // namespace sk
