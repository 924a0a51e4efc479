/*
 * Drives an AttachmentFieldController against a real attachment store, with the user's dialog
 * answers scripted in advance. A test usually stores images, opens the controller, acts on it, and
 * then compares three views: the value and notice signals, the controller's state, and what the
 * store holds. Changes made behind the controller's back reach it through the event loop, so such
 * tests call settle() before they look. The cases cover ordering, locked defaults, captions,
 * failed writes and the placeholders of pending attachments.
 */
#include "state/fields/attachment_field_controller.h"

#include "application/errors/user_facing_error.h"
#include "state/fields/attachment_field_fixture.h"
#include "state/fields/scripted_attachment_prompts.h"
#include "support/log_capture.h"
#include "support/param_name.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace sk {
namespace attachment_field_controller_test {
namespace {

using Notice = AttachmentFieldNoticeKind;

class AttachmentFieldControllerTest : public test::AttachmentFieldFixture {
protected:
    // An editable image field with captions on and no default hashes. Tests copy it and change the
    // one or two settings they are about.
    AttachmentFieldConfig config(int maxCount = 5) const {
        AttachmentFieldConfig made;
        made.kind = AttachmentFieldKind::image;
        made.recordEntryId = kRecord;
        made.fieldId = kField;
        made.maxCount = maxCount;
        made.editable = true;
        made.captionsEnabled = true;
        return made;
    }
    // A controller over the field, loaded, with every value and notice it reports kept.
    AttachmentFieldController& open(AttachmentFieldConfig made) {
        controller = std::make_unique<AttachmentFieldController>(services, prompts, std::move(made), QStringList());
        // Both signals are connected before settle() runs, so the value reported by the first load
        // is recorded too. That is why values already holds one entry when this returns.
        QObject::connect(controller.get(), &AttachmentFieldController::valueChanged,
                         [this](const QStringList& value) { values.push_back(value); });
        QObject::connect(controller.get(), &AttachmentFieldController::notice,
                         [this](const AttachmentFieldNotice& notice) { notices.push_back(notice.kind); });
        settle();
        return *controller;
    }
    // Names in the order the controller shows them. storedNames() reads the store instead, so
    // comparing the two proves that the shown and the saved order agree.
    QStringList shownNames() const {
        QStringList names;
        for (const AttachmentWithBlob& attachment : controller->state().attachments)
            names << attachment.link.originalFilename.value_or("");
        return names;
    }
    // Five stored images, a.png to e.png, of different bytes.
    void storeFive() {
        const QColor colors[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::magenta};
        // The colours must differ: equal bytes would share a hash, and a default hash could then
        // no longer single out one image.
        for (int i = 0; i < 5; ++i) store(pngBytes(colors[i]), QString(QChar('a' + i)) + ".png");
    }

    test::ScriptedAttachmentPrompts prompts;
    // Declared after prompts, so it is destroyed before them, and before the services in the base
    // class that it uses.
    std::unique_ptr<AttachmentFieldController> controller;
    std::vector<QStringList> values;
    std::vector<Notice> notices;
};

TEST_F(AttachmentFieldControllerTest, TheValueIsTheLinkHashesInOrderAndFollowsTheStore) {
    const AttachmentLink first = store(pngBytes(Qt::red), "a.png");
    const AttachmentLink twice = store(pngBytes(Qt::red), "again.png");
    open(config());
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values.back(), (QStringList{first.sha256, twice.sha256})) << "the same bytes twice stand twice";

    // This goes straight into the store, so the controller learns of it only while settle() runs.
    const AttachmentLink added = store(pngBytes(Qt::blue), "b.png");
    settle();
    EXPECT_EQ(values.back(), (QStringList{first.sha256, twice.sha256, added.sha256}));
    EXPECT_EQ(controller->value(), storedHashes());

    const std::size_t reported = values.size();
    ASSERT_TRUE(attachments.updateCaption(QStringLiteral("Sunset"), first.id).isSuccess());
    settle();
    EXPECT_EQ(values.size(), reported) << "a changed caption is no change of the value";
}

TEST_F(AttachmentFieldControllerTest, AMoveOntoItsOwnPlaceStoresNothing) {
    storeFive();
    open(config());
    // Drops the value reported by the first load, so that what follows counts the reports of the
    // moves alone.
    values.clear();
    EXPECT_FALSE(controller->reorder(2, 2));
    EXPECT_TRUE(values.empty());
    EXPECT_EQ(storedNames(), (QStringList{"a.png", "b.png", "c.png", "d.png", "e.png"}));

    // The second index is the final position: a.png goes from 0 to 4 and the other four each move
    // up one place.
    EXPECT_TRUE(controller->reorder(0, 4));
    EXPECT_EQ(shownNames(), (QStringList{"b.png", "c.png", "d.png", "e.png", "a.png"}));
    EXPECT_EQ(storedNames(), shownNames());
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values.back(), storedHashes());
    // a.png now stands at index 4, and an offset of -1 swaps it with e.png before it.
    EXPECT_TRUE(controller->moveAttachment(stored()[4].link.id, -1)) << "Alt+Left";
    EXPECT_EQ(storedNames(), (QStringList{"b.png", "c.png", "d.png", "a.png", "e.png"}));
}

TEST_F(AttachmentFieldControllerTest, OneLockedDefaultBlocksEveryReorderWhileTheOthersCanBeRemoved) {
    storeFive();
    AttachmentFieldConfig locked = config();
    locked.allowDefaultEdits = false;
    // Locks c.png, the image at index 2.
    locked.defaultHashes = {stored()[2].blob.sha256};
    open(locked);
    EXPECT_FALSE(controller->canReorder());
    // The moves 0 to 1 and 4 to 3 do not touch c.png at all, yet they are refused like the one
    // that does. Each refusal gives its own notice, hence three.
    for (const auto& [from, to] : {std::pair{0, 1}, {2, 0}, {4, 3}}) EXPECT_FALSE(controller->reorder(from, to));
    EXPECT_EQ(notices, (std::vector<Notice>(3, Notice::lockedReorder)));
    EXPECT_EQ(storedNames(), (QStringList{"a.png", "b.png", "c.png", "d.png", "e.png"}));

    notices.clear();
    controller->remove(stored()[2].link.id);
    EXPECT_EQ(notices, std::vector<Notice>{Notice::lockedRemove});
    EXPECT_TRUE(prompts.asked.isEmpty()) << "a locked default is not even asked about";
    // One scripted yes for each of the four removals below.
    prompts.removals = {true, true, true, true};
    for (const QString name : {"a.png", "b.png", "d.png", "e.png"}) {
        // stored() returns a fresh copy, so removing an attachment inside the loop does not
        // disturb the iteration.
        for (const AttachmentWithBlob& attachment : stored())
            if (attachment.link.originalFilename == name) controller->remove(attachment.link.id);
    }
    EXPECT_EQ(storedNames(), QStringList{"c.png"});
    EXPECT_EQ(shownNames(), QStringList{"c.png"});
}

TEST_F(AttachmentFieldControllerTest, AllowedEditsMakeDefaultsOrdinary) {
    storeFive();
    AttachmentFieldConfig allowed = config();
    allowed.defaultHashes = {stored()[0].blob.sha256};
    open(allowed);
    EXPECT_TRUE(controller->isDefault(controller->state().attachments[0]));
    EXPECT_FALSE(controller->isLockedDefault(controller->state().attachments[0]));
    EXPECT_TRUE(controller->canReorder());
    EXPECT_TRUE(controller->reorder(0, 1));
    prompts.removals = {true};
    prompts.captions = {QStringLiteral("Front page")};
    // After the move a.png, the default, stands at index 1, so it is the default that is captioned
    // and then removed.
    controller->open(stored()[1].link.id);
    controller->remove(stored()[1].link.id);
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(storedNames(), (QStringList{"b.png", "c.png", "d.png", "e.png"}));
}

TEST_F(AttachmentFieldControllerTest, AFailedReorderReloadsTheStoredOrderAndWarns) {
    storeFive();
    open(config());
    values.clear();
    // Makes the write of the new order fail while the images already stored stay readable.
    files->failEveryWriteTo = "attachmentlinks.borv";
    EXPECT_FALSE(controller->reorder(0, 3)) << "the order was not stored";
    files->failEveryWriteTo.clear();
    EXPECT_EQ(notices, std::vector<Notice>{Notice::reorderFailed});
    EXPECT_EQ(shownNames(), (QStringList{"a.png", "b.png", "c.png", "d.png", "e.png"}));
    // No settle() is needed before this check: the first report has a.png moved to index 3, the
    // second has it back at index 0, and both arrive before reorder() returns.
    ASSERT_EQ(values.size(), 2u) << "the move at once, then the stored order";
    EXPECT_EQ(values.back(), storedHashes());
}

TEST_F(AttachmentFieldControllerTest, CancellingTheRemoveDialogDeletesNothing) {
    storeFive();
    open(config());
    prompts.removals = {false};
    controller->remove(stored()[0].link.id);
    EXPECT_EQ(prompts.asked, QStringList{"remove"});
    EXPECT_EQ(stored().size(), 5u);

    AttachmentFieldConfig readOnly = config();
    readOnly.editable = false;
    // Handing back the controller's own value makes this a change of settings only, not a replaced
    // value.
    controller->reconfigure(readOnly, controller->value());
    controller->remove(stored()[0].link.id);
    EXPECT_FALSE(controller->reorder(0, 1));
    // The single entry is the cancelled dialog from above; the read-only remove added none.
    EXPECT_EQ(prompts.asked, QStringList{"remove"}) << "outside a fill nothing is removed or asked";
    EXPECT_EQ(stored().size(), 5u);
}

// A caption of nullopt means none is stored, which is distinct from an empty one. As an answer,
// nullopt stands for a cancelled dialog.
struct CaptionRow {
    const char* what;
    std::optional<QString> stored;
    std::optional<QString> answer;
    std::optional<QString> after;
};

// The fixture already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in that base a second time.
class CaptionEditTest : public AttachmentFieldControllerTest, public ::testing::WithParamInterface<CaptionRow> {};

TEST_P(CaptionEditTest, KeepsOrReplacesTheStoredCaption) {
    const AttachmentLink link = store(pngBytes(), "a.png", GetParam().stored);
    open(config());
    prompts.captions = {GetParam().answer};
    controller->open(link.id);
    // The scripted prompt records the caption it was offered, so this also proves that the dialog
    // starts from the stored text.
    EXPECT_EQ(prompts.asked, QStringList{"caption edit " + GetParam().stored.value_or("(none)")});
    EXPECT_EQ(stored()[0].link.caption, GetParam().after);
    EXPECT_TRUE(notices.empty());
}

// Clearing "Old" stores an empty caption, not nullopt, while an empty answer where there was no
// caption leaves nullopt. "  Old  " ends up as "Old" because blanks at the ends are ignored.
INSTANTIATE_TEST_SUITE_P(
    Answers, CaptionEditTest,
    ::testing::Values(CaptionRow{"a new caption is stored", "Old", "New", "New"},
                      CaptionRow{"an emptied caption clears the stored one", "Old", "", ""},
                      CaptionRow{"a cancelled dialog keeps it", "Old", std::nullopt, "Old"},
                      CaptionRow{"blanks at the ends change nothing", "Old", "  Old  ", "Old"},
                      CaptionRow{"an empty answer for no caption stores nothing", std::nullopt, "", std::nullopt}),
    [](const auto& row) { return test::paramName(row.index, row.param.what); });

TEST_F(AttachmentFieldControllerTest, ALockedDefaultIsNotCaptionedAndOutsideAFillATapViews) {
    const AttachmentLink link = store(pngBytes(), "a.png", QStringLiteral("Old"));
    AttachmentFieldConfig locked = config();
    locked.allowDefaultEdits = false;
    locked.defaultHashes = {link.sha256};
    open(locked);
    controller->open(link.id);
    EXPECT_EQ(notices, std::vector<Notice>{Notice::lockedEdit});
    EXPECT_TRUE(prompts.asked.isEmpty());

    // The lock stays in force here; only editable changes, and the same tap now opens the viewer
    // instead of giving a notice.
    AttachmentFieldConfig readOnly = locked;
    readOnly.editable = false;
    controller->reconfigure(readOnly, controller->value());
    controller->open(link.id);
    EXPECT_EQ(prompts.asked, QStringList{"view a.png"});
}

TEST_F(AttachmentFieldControllerTest, AFailingCaptionDialogWarnsWithAShownMessageAndLogsTheRawOne) {
    const AttachmentLink link = store(pngBytes(), "a.png", QStringLiteral("Old"));
    open(config());
    // Must exist before open() is called, so that the error logged there is captured.
    test::LogCapture logs;
    prompts.captionFailure = "type 'Null' is not a subtype of type 'Uint8List' in /home/teacher/secret.png";
    QStringList shown;
    // The fixture keeps only the kind of each notice, so a second connection collects the text
    // shown to the user.
    QObject::connect(controller.get(), &AttachmentFieldController::notice,
                     [&shown](const AttachmentFieldNotice& notice) { shown << notice.detail; });
    controller->open(link.id);
    EXPECT_EQ(notices, std::vector<Notice>{Notice::captionDialogFailed});
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0], defaultUserFacingErrorMessage()) << "the program's sanitised sentence";
    bool logged = false;
    for (const LogRecord& record : logs.records()) logged = logged || record.error.contains("/home/teacher/secret.png");
    EXPECT_TRUE(logged) << "the raw error goes to the log";
    EXPECT_EQ(stored()[0].link.caption, "Old");
}

TEST_F(AttachmentFieldControllerTest, AReplacedValueClearsThePlaceholdersAndReloadsWhileAnEchoKeepsThem) {
    store(pngBytes(), "a.png");
    open(config());
    placeholders.enqueue("b.png", kField, PendingFieldAttachmentKind::image, kRecord);
    settle();
    ASSERT_EQ(controller->state().placeholders.size(), 1);

    controller->reconfigure(config(), controller->value());
    settle();
    EXPECT_EQ(controller->state().placeholders.size(), 1) << "the host handing back the reported value";

    values.clear();
    // This list differs from the value last reported, so it counts as a replacement. The value
    // reported afterwards is still what the store holds, not the list passed in.
    controller->reconfigure(config(), QStringList{"another-record's-hash"});
    settle();
    EXPECT_TRUE(controller->state().placeholders.isEmpty());
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values.back(), storedHashes());
}

TEST_F(AttachmentFieldControllerTest, GoingAwayClearsTheFieldsPlaceholders) {
    open(config());
    placeholders.enqueue("b.png", kField, PendingFieldAttachmentKind::image, kRecord);
    // A placeholder of another field in the same record, which must survive when this controller
    // goes away.
    placeholders.enqueue("c.png", "other", PendingFieldAttachmentKind::image, kRecord);
    controller.reset();
    settle();
    ASSERT_EQ(placeholders.state().size(), 1);
    EXPECT_EQ(placeholders.state()[0].fieldId, "other");
}

}  // namespace
}  // namespace attachment_field_controller_test
}  // namespace sk
