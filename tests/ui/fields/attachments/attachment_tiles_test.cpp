/*
 * Checks what the attachment tiles and their pictures show: pins, caption marks, names,
 * thumbnails, placeholders and sizes. Some tests build a picture widget on its own over the
 * attachment service, the others show a whole input and read its tiles. Pictures load after they
 * are set, so a test settles or waits before it looks. Blobs are found by the hash of their bytes,
 * which is why equal bytes under two names share one picture and why a default is matched by
 * content.
 */
#include "ui/fields/attachments/attachment_input_fixture.h"

#include "ui/fields/attachments/attachment_pictures.h"
#include "ui/fields/attachments/file_tiles.h"
#include "ui/fields/attachments/note_card_tiles.h"
#include "ui/widgets/text/elided_text_label.h"

#include <QFile>
#include <QToolButton>

#include <gtest/gtest.h>

namespace sk {
namespace attachment_tiles_test {
namespace {

using enum FormFieldType;

class AttachmentTilesTest : public test::AttachmentInputFixture {
protected:
    // Gives null both for an index past the end and for a tile of another type, since value()
    // falls back to null and qobject_cast passes null on.
    template <class Tile>
    Tile* tile(int index) const {
        return qobject_cast<Tile*>(input->tileArea()->storedTiles().value(index));
    }
    // Asks about visibility relative to the tile, so the answer does not depend on whether the
    // window itself is on screen.
    static bool removable(const StoredAttachmentTile* tile) {
        return tile->findChild<QToolButton*>("attachment-remove")->isVisibleTo(tile);
    }
    // Deletes the files on disk only. The stored records stay, so a later read of this blob finds
    // its record but no bytes.
    void removeFilesOf(const AttachmentBlob& blob) {
        QFile::remove(blobPath(blob.sha256));
        if (blob.thumbnailSha256) QFile::remove(thumbnailPath(*blob.thumbnailSha256));
    }
};

TEST_F(AttachmentTilesTest, ADefaultShowsThePinEvenWithEditsAllowedAndLocksOnlyWhenTheyAreNot) {
    const AttachmentLink pinned = store(pngBytes(Qt::red), "default.png");
    store(pngBytes(Qt::blue), "own.png");
    // The raw string is split to let in the base64 of the same red picture that was stored. Equal
    // bytes give an equal hash, and that makes the stored link a default.
    const std::string defaults = R"({"maxCount": 3, "defaultAttachments": [{"filename": "default.png",
        "mimeType": "image/png", "bytesBase64": ")" + pngBytes(Qt::red).toBase64().toStdString() + R"("}]})";
    show(fileAndImages, defaults.c_str());
    ASSERT_EQ(input->controller().config().defaultHashes, QStringList{pinned.sha256});
    EXPECT_TRUE(tile<MixedAttachmentTile>(0)->showsPin());
    EXPECT_FALSE(tile<MixedAttachmentTile>(1)->showsPin());
    EXPECT_TRUE(removable(tile<MixedAttachmentTile>(0)));
    EXPECT_TRUE(tile<MixedAttachmentTile>(0)->handle()->isActive());

    // Only this one setting changes against the first half, so the differences below come from it
    // alone. The default loses its remove button and the other image keeps its own.
    Json locked = Json::parse(defaults);
    locked["allowDefaultEdits"] = false;
    show(fileAndImages, locked.dump().c_str());
    EXPECT_TRUE(tile<MixedAttachmentTile>(0)->showsPin());
    EXPECT_FALSE(removable(tile<MixedAttachmentTile>(0)));
    EXPECT_TRUE(removable(tile<MixedAttachmentTile>(1)));
    EXPECT_FALSE(tile<MixedAttachmentTile>(1)->handle()->isActive()) << "a locked default holds every tile";
}

TEST_F(AttachmentTilesTest, ABlankCaptionShowsNoCommentMark) {
    // Three spaces: a caption that is present but blank is treated like none.
    store(pngBytes(Qt::red), "blank.png", QStringLiteral("   "));
    store(pngBytes(Qt::blue), "told.png", QStringLiteral("Sunset"));
    show(fileAndImages, R"({"maxCount": 3})");
    EXPECT_FALSE(tile<MixedAttachmentTile>(0)->showsCommentMark());
    EXPECT_TRUE(tile<MixedAttachmentTile>(1)->showsCommentMark());
    // The tooltip gives the file name, not the caption.
    EXPECT_EQ(tile<MixedAttachmentTile>(1)->toolTip(), plainTextToolTip("told.png"));
}

TEST_F(AttachmentTilesTest, FileNamesShowAsPlainText) {
    store(pdfBytes(), "<b>Term</b> 1.pdf", std::nullopt, "application/pdf");
    show(fileAndImages, R"({"maxCount": 3})");
    // Qt tooltips draw text that looks like HTML as rich text, so the name must reach them
    // escaped. The label further down holds the name unescaped.
    const QString tip = tile<MixedAttachmentTile>(0)->toolTip();
    EXPECT_TRUE(tip.contains("&lt;b&gt;Term&lt;/b&gt; 1.pdf")) << tip.toStdString();
    show(file, R"({"maxCount": 3})");
    EXPECT_EQ(tile<FileAttachmentTile>(0)->nameLabel()->text(), "<b>Term</b> 1.pdf");
}

TEST_F(AttachmentTilesTest, ThePictureOfABlobIsReadOnceWhateverLinkShowsIt) {
    // The two red pictures make two links to one blob, and the blue one is a blob of its own.
    const AttachmentLink first = store(pngBytes(Qt::red), "a.png");
    const AttachmentLink second = store(pngBytes(Qt::red), "again.png");
    const AttachmentLink other = store(pngBytes(Qt::blue), "b.png");
    const std::vector<AttachmentWithBlob> all = stored();
    AttachmentThumbnailImage picture(attachments, 12, animation.seams());
    picture.setAttachment(all[0]);
    // The first load must be over before the files go, or the picture would have nothing to keep.
    ASSERT_TRUE(settleUntil([&picture] { return !picture.isLoading(); }));
    EXPECT_TRUE(picture.showsPicture()) << "without a thumbnail the blob itself";

    // From here a read of either blob fails. Removing the red file takes it from both red links,
    // so a picture still shown for the second link can only come from the earlier read.
    removeFilesOf(all[0].blob);
    removeFilesOf(all[2].blob);
    picture.setAttachment(all[1]);
    settle();
    EXPECT_TRUE(picture.showsPicture()) << "the same blob under another link reads nothing again";
    picture.setAttachment(all[2]);
    settle();
    EXPECT_TRUE(picture.showsBrokenMark()) << "another blob is read, and its file is gone";
}

TEST_F(AttachmentTilesTest, AMissingThumbnailFallsBackToTheImageAndAFileBadgeToItsIcon) {
    auto added = attachments.addAttachment({kRecord, kField, pngBytes(Qt::red), "image/png", "a.png",
                                            pngBytes(Qt::green, {8, 8}), std::nullopt});
    ASSERT_TRUE(added.isSuccess());
    const AttachmentWithBlob attachment = stored()[0];
    ASSERT_TRUE(attachment.blob.thumbnailSha256.has_value());
    // The record still names a thumbnail whose file is now gone, which is the case both widgets
    // below have to handle.
    QFile::remove(thumbnailPath(*attachment.blob.thumbnailSha256));

    AttachmentThumbnailImage picture(attachments, 12, animation.seams());
    picture.setAttachment(attachment);
    ASSERT_TRUE(settleUntil([&picture] { return !picture.isLoading(); }));
    EXPECT_TRUE(picture.showsPicture());

    // The badge is given the icon name for use without a thumbnail. Unlike the picture above, it
    // does not fall back to the blob, although this blob is an image.
    FilePreviewBadge badge(attachments, AttachmentPictureShape::fill, 12);
    badge.setAttachment(attachment.blob, QStringLiteral("picture_as_pdf"));
    settle();
    EXPECT_FALSE(badge.showsPicture()) << "a file shows only its thumbnail";
}

TEST_F(AttachmentTilesTest, AReplacedValueClearsTheOldPlaceholdersAndReloads) {
    store(pngBytes(Qt::red), "a.png");
    show(image, R"({"maxCount": 3})");
    placeholders.enqueue("b.png", kField, PendingFieldAttachmentKind::image, kRecord);
    settle();
    ASSERT_EQ(input->tileArea()->pendingTiles().size(), 1);
    auto* pending = qobject_cast<PendingNoteCardTile*>(input->tileArea()->pendingTiles()[0]);
    ASSERT_NE(pending, nullptr);
    EXPECT_EQ(pending->footerText(), "Processing...");
    EXPECT_TRUE(pending->picture()->showsSpinner());
    // One stored image and one placeholder count together: 1 + 1 of 3.
    EXPECT_EQ(countText(), "2/3");

    // Forgets the values reported so far, so the last value read below was sent after the
    // replacement.
    changes.clear();
    FieldInputArgs replaced = input->args();
    // A hash that none of this field's attachments has, so the input cannot take the new value for
    // its own last report.
    replaced.value = Json::parse(R"(["a hash of another record"])");
    input->updateArgs(std::move(replaced));
    settle();
    EXPECT_TRUE(placeholders.state().isEmpty());
    EXPECT_TRUE(input->tileArea()->pendingTiles().isEmpty());
    ASSERT_FALSE(changes.empty());
    // The input answers with the hashes of what is really stored, not with the value it was given.
    // The placeholder is gone from the count as well, which drops from 2 to 1.
    EXPECT_EQ(lastValue(), storedHashes());
    EXPECT_EQ(countText(), "1/3");
}

TEST_F(AttachmentTilesTest, APreparedPlaceholderShowsItsSizeAndPreview) {
    show(file, R"({"maxCount": 3})");
    const QString id = placeholders.enqueue("report.pdf", kField, PendingFieldAttachmentKind::file, kRecord);
    // Fills in the placeholder that enqueue returned the id of. The size is in bytes: 2048 / 1024
    // gives the "2.0 KB" expected below.
    placeholders.updatePrepared(id, QStringLiteral("application/pdf"), 2048, pngBytes(Qt::white, {42, 56}));
    ASSERT_TRUE(settleUntil([this] {
        // The tiles are fetched again on every try, and once more after the wait, so no pointer is
        // held while the area may rebuild them.
        const auto tiles = input->tileArea()->pendingTiles();
        return !tiles.isEmpty() && qobject_cast<PendingFileAttachmentTile*>(tiles[0])->picture()->showsPreview();
    }));
    auto* pending = qobject_cast<PendingFileAttachmentTile*>(input->tileArea()->pendingTiles()[0]);
    EXPECT_EQ(pending->sizeLabel()->text(), "2.0 KB");
    EXPECT_FALSE(pending->picture()->showsSpinner());
    EXPECT_FALSE(input->controller().canReorder()) << "no reorder while a placeholder shows";
}

}  // namespace
}  // namespace attachment_tiles_test
}  // namespace sk
