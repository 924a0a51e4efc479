/*
 * Turns keys, clicks, hover and focus on an attachment tile into signals and visual feedback, and
 * supplies the drag grip and text helpers that go with it. The tile emits requests to open, remove
 * or move and leaves carrying them out to whoever is connected. A derived tile creates its
 * children first and then calls raiseHighlight, since the overlay exists from the start and
 * children made later would cover it. Hover and focus changes repaint only that overlay, which
 * reads the tile's state as it paints.
 */
#include "ui/fields/attachments/attachment_tile.h"

#include "ui/fields/attachments/attachment_field_texts.h"
#include "ui/theme/color_blend.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/material_icon.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace sk {
namespace {

constexpr int kRemoveIcon = 18;
constexpr int kHandleGlyph = 16;
constexpr double kHandleSurfaceOpacity = 0.82;
constexpr double kInactiveHandleOpacity = 0.45;

}  // namespace

// The focus ring and the hover tint, painted over the tile's children.
class StoredAttachmentTile::Highlight final : public QWidget {
public:
    explicit Highlight(StoredAttachmentTile& tile) : QWidget(&tile), tile_(tile) {
        // The overlay covers the whole tile, so without this it would catch the presses meant for
        // the tile and its buttons.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const bool focused = tile_.hasFocus();
        if (!focused && !tile_.hovered_) return;
        const ColorScheme scheme = installedColorScheme();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal corner = tile_.highlightCorner();
        QPainterPath shape;
        // The ring's pen is 2 wide and centred on the path; moving the path in by 1 keeps the
        // outer half from being cut off at the edge.
        shape.addRoundedRect(QRectF(tile_.highlightArea()).adjusted(1, 1, -1, -1), corner, corner);
        // Focus and hover do not add up: a focused tile gets the 0.10 tint whether or not the
        // pointer is over it, and 0.06 is for hover alone.
        painter.fillPath(shape, withOpacity(scheme.onSurface, focused ? 0.10 : 0.06));
        if (!focused) return;
        painter.setPen(QPen(scheme.primary, 2));
        painter.drawPath(shape);
    }

private:
    StoredAttachmentTile& tile_;
};

StoredAttachmentTile::StoredAttachmentTile(QWidget* parent) : QWidget(parent), highlight_(new Highlight(*this)) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

// Takes over the facts and brings the remove button and the accessible name in line with them. It
// also runs on a language change with the stored facts, so it has to stay repeatable.
void StoredAttachmentTile::showFacts(const StoredTileFacts& facts) {
    facts_ = facts;
    if (remove_) remove_->setVisible(facts.editable && facts.removable);
    const QString name = AttachmentFieldTexts::fileName(facts.attachment.link.originalFilename);
    setAccessibleName(name);
}

void StoredAttachmentTile::raiseHighlight() {
    highlight_->setGeometry(rect());
    highlight_->raise();
}

QToolButton* StoredAttachmentTile::makeRemoveButton(QStringView icon) {
    remove_ = new QToolButton(this);
    remove_->setObjectName(QStringLiteral("attachment-remove"));
    remove_->setAutoRaise(true);
    remove_->setFocusPolicy(Qt::NoFocus);
    // Without a cursor of its own the button would inherit the tile's pointing hand.
    remove_->setCursor(Qt::ArrowCursor);
    remove_->setIconSize(QSize(kRemoveIcon, kRemoveIcon));
    // The icon's name is kept because the picture has its colour baked in and must be made again
    // when the palette changes.
    removeIcon_ = icon.toString();
    remove_->setIcon(materialIcon(removeIcon_, installedColorScheme().error));
    remove_->setToolTip(AttachmentFieldTexts::remove());
    remove_->setAccessibleName(AttachmentFieldTexts::remove());
    // Stays hidden until showFacts finds the attachment both editable and removable, so the button
    // has to be made before the facts are shown.
    remove_->hide();
    connect(remove_, &QToolButton::clicked, this, &StoredAttachmentTile::removeRequested);
    return remove_;
}

// Delete and Backspace count only where the remove button is shown. isVisibleTo(this) asks about
// the button relative to the tile, so a hidden ancestor does not alter the answer. Keys that match
// no branch go to QWidget, which lets them travel on to the parent; only handled ones reach accept
// at the end.
void StoredAttachmentTile::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // Alt must be the only modifier. The move branches come first, and the step is -1 towards the
    // start of the list and 1 towards its end.
    if (event->modifiers() == Qt::AltModifier && (key == Qt::Key_Left || key == Qt::Key_Up)) {
        Q_EMIT moveRequested(-1);
    } else if (event->modifiers() == Qt::AltModifier && (key == Qt::Key_Right || key == Qt::Key_Down)) {
        Q_EMIT moveRequested(1);
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
        Q_EMIT tapped();
    } else if ((key == Qt::Key_Delete || key == Qt::Key_Backspace) && remove_ && remove_->isVisibleTo(this)) {
        Q_EMIT removeRequested();
    } else {
        return QWidget::keyPressEvent(event);
    }
    event->accept();
}

void StoredAttachmentTile::mouseReleaseEvent(QMouseEvent* event) {
    // A release outside the tile is no tap, so a press can be called off by moving the pointer
    // away before letting go.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        event->accept();
        Q_EMIT tapped();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void StoredAttachmentTile::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    highlight_->update();
    QWidget::enterEvent(event);
}

void StoredAttachmentTile::leaveEvent(QEvent* event) {
    hovered_ = false;
    highlight_->update();
    QWidget::leaveEvent(event);
}

void StoredAttachmentTile::focusInEvent(QFocusEvent* event) {
    highlight_->update();
    QWidget::focusInEvent(event);
}

void StoredAttachmentTile::focusOutEvent(QFocusEvent* event) {
    highlight_->update();
    QWidget::focusOutEvent(event);
}

void StoredAttachmentTile::changeEvent(QEvent* event) {
    // The remove icon is drawn in the error colour of the scheme installed when it was made, so a
    // new palette needs a new icon.
    if (event->type() == QEvent::PaletteChange && remove_)
        remove_->setIcon(materialIcon(removeIcon_, installedColorScheme().error));
    if (event->type() == QEvent::LanguageChange) {
        if (remove_) {
            remove_->setToolTip(AttachmentFieldTexts::remove());
            remove_->setAccessibleName(AttachmentFieldTexts::remove());
        }
        // The call is virtual, so a derived tile that overrides showFacts renews its own texts
        // here too.
        showFacts(facts_);
    }
    QWidget::changeEvent(event);
}

void StoredAttachmentTile::resizeEvent(QResizeEvent* event) {
    // Keeps the overlay as large as the tile. A derived tile that overrides resizeEvent has to
    // call this one, or ring and tint keep the old size.
    highlight_->setGeometry(rect());
    QWidget::resizeEvent(event);
}

// The paragraph makes Qt read the tooltip as rich text, and the escaping inside it makes angle
// brackets and ampersands in a name appear as typed; the pre style keeps runs of spaces and
// prevents wrapping. Empty text returns early, because an empty paragraph would still be a
// non-empty tooltip.
QString plainTextToolTip(const QString& text) {
    if (text.isEmpty()) return {};
    return QStringLiteral("<p style=\"white-space:pre\">") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

void useMutedText(QWidget& widget, int pixelSize, QFont::Weight weight) {
    widget.setFont(sizedFont(widget.font(), pixelSize, weight));
    // The theme's palette gives placeholder text the on-surface-variant colour.
    widget.setForegroundRole(QPalette::PlaceholderText);
}

AttachmentDragHandle::AttachmentDragHandle(bool dimsWhenOff, QWidget* parent)
    : QWidget(parent), dimsWhenOff_(dimsWhenOff) {
    setFixedSize(kSide, kSide);
    // Matches the initial active_ of false. It has to be set here, since setActive(false) on a new
    // grip returns early without touching it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void AttachmentDragHandle::setActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    setAttribute(Qt::WA_TransparentForMouseEvents, !active);
    if (active) {
        setCursor(Qt::OpenHandCursor);
    } else {
        unsetCursor();
    }
    update();
}

void AttachmentDragHandle::paintEvent(QPaintEvent*) {
    const ColorScheme scheme = installedColorScheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(scheme.surface, kHandleSurfaceOpacity));
    const QRectF pill(rect());
    // Rounded by half the height: at 20 by 20 the radius is 10, which makes the pill a full
    // circle.
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    const QColor glyph =
        dimsWhenOff_ && !active_ ? withOpacity(scheme.onSurface, kInactiveHandleOpacity) : scheme.onSurface;
    QRectF icon(0, 0, kHandleGlyph, kHandleGlyph);
    icon.moveCenter(pill.center());
    paintMaterialIcon(painter, u"drag_indicator", icon, glyph);
}

}  // namespace sk
