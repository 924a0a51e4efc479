/*
 * Builds the cards of stored and pending files on one shared column layout and one painted
 * background. The constructors create the child widgets and pass them to fileCardColumn; the
 * stored card then adds a foot with the pin and the grip. showFacts and showPlaceholder fill the
 * widgets and may be called again at any time with new data. The pending card keeps its last
 * placeholder, so that a language change can show it again in the new language.
 */
#include "ui/fields/attachments/file_tiles.h"

#include "ui/fields/attachments/attachment_field_texts.h"
#include "ui/fields/attachments/attachment_pictures.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/text/elided_text_label.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace sk {
namespace {

constexpr int kFileCardPadding = 10;
constexpr qreal kFileCardCorner = 12;
constexpr int kBadgeSide = 54;
// The page of a file (42 by 56) stands a little taller than the square it is centred in.
constexpr int kBadgeHeight = 56;
constexpr int kFilePinSide = 16;
constexpr int kTypeIconSide = 20;
constexpr int kNamePx = 14;
constexpr int kDetailPx = 12;

// The card both file tiles are drawn on.
void paintFileCard(QWidget& tile) {
    // Read at each paint, so a newly installed scheme shows with the next repaint.
    const ColorScheme scheme = installedColorScheme();
    QPainter painter(&tile);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(scheme.outlineVariant, 1));
    painter.setBrush(scheme.surfaceContainerLowest);
    // A pen 1 wide is centred on its path, so the path is drawn in by half a pixel. On a tile 100
    // wide it runs from 0.5 to 99.5 and the line fills whole pixels from 0 to 100; without this
    // its outer half would be cut off.
    painter.drawRoundedRect(QRectF(tile.rect()).adjusted(0.5, 0.5, -0.5, -0.5), kFileCardCorner, kFileCardCorner);
}



ElidedTextLabel* fileNameLabel(QWidget* parent) {
    auto* name = new ElidedTextLabel({}, 2, QPalette::WindowText, parent);
    name->setTextFont(sizedFont(name->textFont(), kNamePx, QFont::Medium));
    return name;
}

QLabel* detailLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    // Text that looks like markup is shown as it is written.
    label->setTextFormat(Qt::PlainText);
    // The width of the text does not count towards the layout, otherwise a long MIME type would
    // hold the card open wider than its place.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    useMutedText(*label, kDetailPx);
    return label;
}

QLabel* iconLabel(QWidget* parent, int side) {
    auto* icon = new QLabel(parent);
    icon->setFixedSize(side, side);
    return icon;
}

void showIcon(QLabel& label, const QString& icon, int side) {
    // The pixmap is asked for at the label's pixel density: a side of 16 at a ratio of 2 gives 32
    // device pixels, which keeps the icon sharp.
    label.setPixmap(materialIcon(icon, installedColorScheme().primary).pixmap(QSize(side, side), label.devicePixelRatioF()));
}

// The MIME type on one line, cut at the label's width.
void showMimeType(QLabel& label, const std::optional<QString>& mimeType) {
    // A missing type and an empty one are treated alike: the label is hidden and the layout gives
    // it no room. The tooltip holds the whole type for when the line is cut.
    const QString text = mimeType.value_or(QString());
    label.setVisible(!text.isEmpty());
    label.setToolTip(plainTextToolTip(text));
    label.setText(text);
}

QWidget* badgeBox(QWidget* content, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setFixedSize(kBadgeSide, kBadgeHeight);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    // Adding the content to the layout makes it a child of the box, though the caller created it
    // under the tile.
    layout->addWidget(content);
    return box;
}

// The layout both file cards share: a row of the picture, the name and the widget at its end,
// then the size and the MIME type; the column is left open for the foot.
QVBoxLayout* fileCardColumn(QWidget& tile, QWidget* picture, QWidget* name, QWidget* end, QWidget* size,
                            QWidget* mimeType) {
    // The card's own size hint is ignored both ways, so long names cannot stretch it; its size
    // comes from the layout it stands in.
    tile.setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    auto* column = new QVBoxLayout(&tile);
    column->setContentsMargins(kFileCardPadding, kFileCardPadding, kFileCardPadding, kFileCardPadding);
    column->setSpacing(4);
    auto* top = new QHBoxLayout;
    top->setSpacing(10);
    top->addWidget(badgeBox(picture, &tile), 0, Qt::AlignTop);
    // The name alone has a stretch factor and takes the width that the picture and the end widget
    // leave.
    top->addWidget(name, 1, Qt::AlignTop);
    top->addWidget(end, 0, Qt::AlignTop);
    column->addLayout(top);
    column->addWidget(size);
    column->addWidget(mimeType);
    // Takes up the spare height, which pushes a foot added later to the bottom edge.
    column->addStretch(1);
    return column;
}

}  // namespace

FileAttachmentTile::FileAttachmentTile(const AttachmentService& attachments, QWidget* parent)
    : StoredAttachmentTile(parent),
      badge_(new FilePreviewBadge(attachments, AttachmentPictureShape::page, kFileCardCorner, this)),
      name_(fileNameLabel(this)),
      size_(detailLabel(this)),
      mimeType_(detailLabel(this)),
      pin_(iconLabel(this, kFilePinSide)),
      handle_(new AttachmentDragHandle(false, this)) {
    QVBoxLayout* column = fileCardColumn(*this, badge_, name_, makeRemoveButton(u"close"), size_, mimeType_);
    auto* foot = new QHBoxLayout;
    foot->addWidget(pin_);
    foot->addStretch(1);
    foot->addWidget(handle_);
    column->addLayout(foot);
    // Comes last, because Qt stacks children created later above the earlier ones.
    raiseHighlight();
}

void FileAttachmentTile::showFacts(const StoredTileFacts& facts) {
    // The base class takes the facts first; then each part is set again, so that nothing of
    // earlier facts stays on a reused tile.
    StoredAttachmentTile::showFacts(facts);
    const AttachmentWithBlob& attachment = facts.attachment;
    badge_->setAttachment(attachment.blob, attachmentFileIcon(attachment.blob.mimeType, false));
    name_->setText(AttachmentFieldTexts::fileName(attachment.link.originalFilename));
    size_->setText(attachment.formattedSize());
    showMimeType(*mimeType_, attachment.blob.mimeType);
    pin_->setVisible(facts.pinned);
    // Drawn anew on each call, as the pixmap holds the colour of the scheme installed at that
    // time.
    showIcon(*pin_, QStringLiteral("push_pin"), kFilePinSide);
    handle_->setActive(facts.reorderable);
}

// Asks whether the pin would show if the tile did; isVisible() would be false for as long as the
// tile itself is not on screen.
bool FileAttachmentTile::showsPin() const { return pin_->isVisibleTo(this); }

qreal FileAttachmentTile::highlightCorner() const { return kFileCardCorner; }

void FileAttachmentTile::paintEvent(QPaintEvent*) { paintFileCard(*this); }

PendingFileAttachmentTile::PendingFileAttachmentTile(const AnimationSeams& animation, QWidget* parent)
    : PendingAttachmentTile(parent),
      picture_(new PendingAttachmentPicture(AttachmentPictureShape::page, kFileCardCorner, animation, this)),
      name_(fileNameLabel(this)),
      icon_(iconLabel(this, kTypeIconSide)),
      size_(detailLabel(this)),
      mimeType_(detailLabel(this)) {
    // The type icon stands where the stored card has its remove button. The returned column is not
    // needed, since this card has no foot.
    fileCardColumn(*this, picture_, name_, icon_, size_, mimeType_);
}

void PendingFileAttachmentTile::showPlaceholder(const PendingFieldAttachment& placeholder) {
    // Kept for changeEvent, which has no other source for the data.
    placeholder_ = placeholder;
    picture_->setPlaceholder(placeholder);
    name_->setText(placeholder.fileName);
    showIcon(*icon_, attachmentFileIcon(placeholder.mimeType, false), kTypeIconSide);
    // Without a size label the translated processing text stands in, and this is why a language
    // change must fill the card again.
    size_->setText(placeholder.sizeLabel.value_or(AttachmentFieldTexts::processing()));
    showMimeType(*mimeType_, placeholder.mimeType);
}

void PendingFileAttachmentTile::paintEvent(QPaintEvent*) { paintFileCard(*this); }

void PendingFileAttachmentTile::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) showPlaceholder(placeholder_);
    PendingAttachmentTile::changeEvent(event);
}

}  // namespace sk
