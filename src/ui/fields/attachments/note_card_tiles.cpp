/*
 * Fills the shared note card for stored images, for stored attachments of mixed kinds and for
 * pending ones. Each constructor makes its picture first, has AttachmentNoteCard::build set it
 * into the card, and then adds buttons and marks to the left and right parts that build returns.
 * The footer label also comes from build, so footer_ is set in the constructor's body and must not
 * be used before that. Later calls of showFacts or showPlaceholder only update these widgets.
 */
#include "ui/fields/attachments/note_card_tiles.h"

#include "ui/fields/attachments/attachment_field_texts.h"
#include "ui/fields/attachments/attachment_note_card.h"
#include "ui/fields/attachments/attachment_pictures.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/material_icon.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace sk {
namespace {

constexpr int kNoteMarkSide = 16;

QLabel* markLabel(QWidget* parent) {
    auto* mark = new QLabel(parent);
    mark->setFixedSize(kNoteMarkSide, kNoteMarkSide);
    // A click on a mark goes through to the tile under it.
    mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    return mark;
}

void showMark(QLabel& mark, const QString& icon) {
    // The pixmap is fixed to the colour scheme and pixel density of this moment, so callers set it
    // again whenever they show data.
    mark.setPixmap(materialIcon(icon, installedColorScheme().primary)
                       .pixmap(QSize(kNoteMarkSide, kNoteMarkSide), mark.devicePixelRatioF()));
}

// The square at the card's origin. It serves both as the highlight's area in a tile and as the
// geometry of the pictures inside pictureBox_, whose own origin is its top left corner.
QRect pictureArea() { return {0, 0, AttachmentNoteCard::kSide, AttachmentNoteCard::kSide}; }

}  // namespace

ImageAttachmentTile::ImageAttachmentTile(const AttachmentService& attachments, const AnimationSeams& animation,
                                         QWidget* parent)
    : StoredAttachmentTile(parent),
      picture_(new AttachmentThumbnailImage(attachments, AttachmentNoteCard::kCorner, animation, this)),
      handle_(new AttachmentDragHandle(true, this)) {
    const AttachmentNoteCard card = AttachmentNoteCard::build(*this, picture_);
    footer_ = card.footer;
    card.left->addWidget(makeRemoveButton(u"remove_circle"));
    card.right->addWidget(handle_);
    // Called after all other children are made, since later ones would be stacked above it.
    raiseHighlight();
}

void ImageAttachmentTile::showFacts(const StoredTileFacts& facts) {
    StoredAttachmentTile::showFacts(facts);
    picture_->setAttachment(facts.attachment);
    footer_->setFullText(facts.attachment.formattedSize());
    handle_->setActive(facts.reorderable);
}

QString ImageAttachmentTile::footerText() const { return footer_->fullText(); }

// Keeps the highlight on the picture and off the footer below it.
QRect ImageAttachmentTile::highlightArea() const { return pictureArea(); }

qreal ImageAttachmentTile::highlightCorner() const { return AttachmentNoteCard::kCorner; }

MixedAttachmentTile::MixedAttachmentTile(const AttachmentService& attachments, const AnimationSeams& animation,
                                         QWidget* parent)
    : StoredAttachmentTile(parent),
      pictureBox_(new QWidget(this)),
      picture_(new AttachmentThumbnailImage(attachments, AttachmentNoteCard::kCorner, animation, pictureBox_)),
      badge_(new FilePreviewBadge(attachments, AttachmentPictureShape::fill, AttachmentNoteCard::kCorner,
                                  pictureBox_)),
      pin_(markLabel(this)),
      comment_(markLabel(this)),
      handle_(new AttachmentDragHandle(true, this)) {
    // Covers the box's children as well: clicks on the thumbnail or the preview reach the tile.
    pictureBox_->setAttribute(Qt::WA_TransparentForMouseEvents);
    const AttachmentNoteCard card = AttachmentNoteCard::build(*this, pictureBox_);
    // Both pictures lie on the same square with no layout between them. They start hidden, and
    // showFacts then shows exactly one.
    for (QWidget* shown : {static_cast<QWidget*>(picture_), static_cast<QWidget*>(badge_)}) {
        shown->setGeometry(pictureArea());
        shown->hide();
    }
    footer_ = card.footer;
    card.left->addWidget(makeRemoveButton(u"remove_circle"));
    // The order of adding is the order in the row: pin, comment mark, grip.
    card.right->addWidget(pin_);
    card.right->addWidget(comment_);
    card.right->addWidget(handle_);
    raiseHighlight();
}

void MixedAttachmentTile::showFacts(const StoredTileFacts& facts) {
    StoredAttachmentTile::showFacts(facts);
    const AttachmentWithBlob& attachment = facts.attachment;
    // The card has no label for the name, so the tooltip carries it.
    setToolTip(plainTextToolTip(AttachmentFieldTexts::fileName(attachment.link.originalFilename)));
    const bool image = attachment.blob.isImage();
    // Both are set on each call, so that a tile whose attachment changes kind does not show two
    // pictures. Only the visible one is given the attachment.
    picture_->setVisible(image);
    badge_->setVisible(!image);
    if (image) {
        picture_->setAttachment(attachment);
    } else {
        badge_->setAttachment(attachment.blob, attachmentFileIcon(attachment.blob.mimeType, true));
    }
    footer_->setFullText(attachment.formattedSize());
    pin_->setVisible(facts.pinned);
    // A missing caption, an empty one and one of blanks alone give no mark; " draft " does, as
    // something is left after trimming.
    comment_->setVisible(!attachment.link.caption.value_or(QString()).trimmed().isEmpty());
    showMark(*pin_, QStringLiteral("push_pin"));
    showMark(*comment_, QStringLiteral("comment"));
    handle_->setActive(facts.reorderable);
}

// Holds before the tile is on screen too, as it looks at the mark's own state relative to the
// tile.
bool MixedAttachmentTile::showsPin() const { return pin_->isVisibleTo(this); }

bool MixedAttachmentTile::showsCommentMark() const { return comment_->isVisibleTo(this); }

QRect MixedAttachmentTile::highlightArea() const { return pictureArea(); }

qreal MixedAttachmentTile::highlightCorner() const { return AttachmentNoteCard::kCorner; }

PendingNoteCardTile::PendingNoteCardTile(bool showsTypeIcon, const AnimationSeams& animation, QWidget* parent)
    : PendingAttachmentTile(parent),
      picture_(new PendingAttachmentPicture(AttachmentPictureShape::fill, AttachmentNoteCard::kCorner, animation,
                                            this)) {
    const AttachmentNoteCard card = AttachmentNoteCard::build(*this, picture_);
    footer_ = card.footer;
    // typeIcon_ stays null when no icon is wanted, and showPlaceholder reads the choice from that.
    if (showsTypeIcon) {
        typeIcon_ = markLabel(this);
        card.right->addWidget(typeIcon_);
    }
}

void PendingNoteCardTile::showPlaceholder(const PendingFieldAttachment& placeholder) {
    // Kept so that changeEvent can show it again.
    placeholder_ = placeholder;
    picture_->setPlaceholder(placeholder);
    footer_->setFullText(placeholder.sizeLabel.value_or(AttachmentFieldTexts::processing()));
    // A card without the type icon ends here and gets no tooltip with the file's name either.
    if (!typeIcon_) return;
    setToolTip(plainTextToolTip(placeholder.fileName));
    showMark(*typeIcon_, attachmentFileIcon(placeholder.mimeType, true));
}

QString PendingNoteCardTile::footerText() const { return footer_->fullText(); }

void PendingNoteCardTile::changeEvent(QEvent* event) {
    // The footer may hold the translated processing text, which is looked up again here.
    if (event->type() == QEvent::LanguageChange) showPlaceholder(placeholder_);
    PendingAttachmentTile::changeEvent(event);
}

}  // namespace sk
