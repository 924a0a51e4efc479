/*
 * Builds the text of an open licence as a widget and draws the list rows around it. The text view
 * measures its document for a given width; the delegate adds that height to the heading's in
 * sizeHint, places the widget at the same width in updateEditorGeometry, and paints the card
 * behind it. These three steps must agree on heading height, inset and gap, or text and card drift
 * apart. The widget is looked up in the view passed to the constructor, so that must be the view
 * that shows the rows.
 */
#include "features/settings/license_package_delegate.h"

#include "features/settings/license_list_model.h"
#include "ui/cards/content_card.h"
#include "ui/theme/color_blend.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/material_icon.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QWheelEvent>

#include <cmath>

namespace sk {
namespace {

constexpr int kParagraphGap = 8;
constexpr int kIndentStep = 16;

// The paragraphs that are not blank as blocks of the document, each with its own spacing and
// indent, written straight into it (no markup to parse, however long the licence).
void writeParagraphs(QTextDocument& document, const LicensePackageBundle& bundle) {
    // The edit block groups the insertions into one change, so the document is not laid out again
    // after each paragraph.
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    bool first = true;
    for (const LicenseParagraph& paragraph : bundle.paragraphs) {
        if (paragraph.text.trimmed().isEmpty()) continue;
        QTextBlockFormat format;
        format.setBottomMargin(kParagraphGap);
        // A negative indent counts as 0; an indent of 2 gives a left margin of 32.
        format.setLeftMargin(kIndentStep * std::max(0, paragraph.indent));
        // A new document already holds one empty block. The first paragraph takes it over, since
        // insertBlock there would leave an empty line at the top.
        if (first) cursor.setBlockFormat(format);
        else cursor.insertBlock(format);
        first = false;
        cursor.insertText(paragraph.text);
    }
    cursor.endEditBlock();
}

}  // namespace

LicenseTextView::LicenseTextView(const LicensePackageBundle& bundle, QWidget* parent) : QTextEdit(parent) {
    // setReadOnly sets the interaction flags itself, so the wanted flags must be set after it.
    // With click focus, Tab does not stop in each open text.
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setFocusPolicy(Qt::ClickFocus);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The card shows through, as under a label.
    viewport()->setAutoFillBackground(false);
    setFont(sizedFont(font(), 14, QFont::Normal));
    setAccessibleName(bundle.packageName);
    // Turned off before the paragraphs are written, so the insertions leave no undo history. The
    // zero margin keeps the measured height down to the text and its own block margins.
    document()->setUndoRedoEnabled(false);
    document()->setDocumentMargin(0);
    writeParagraphs(*document(), bundle);
}

// Although const, this changes the layout of the live document when the width differs. The height
// is rounded up, so 200.3 becomes 201 and the last line is not cut off.
int LicenseTextView::heightForWidth(int width) const {
    QTextDocument& text = *document();
    // The view lays its text out at the viewport's width; measuring at the same width keeps that
    // layout for the view.
    if (text.textWidth() != width) text.setTextWidth(width);
    return int(std::ceil(text.size().height()));
}

QSize LicenseTextView::sizeHint() const {
    const int width = std::max(1, this->width());
    return {width, heightForWidth(width)};
}

// The parent gets a copy of the event with the position in its own coordinates: a point (5, 10) in
// a text placed at (16, 300) arrives as (21, 310). The parent's answer is copied back, so Qt sees
// the original as handled only if the parent handled it.
void LicenseTextView::wheelEvent(QWheelEvent* event) {
    QWidget* around = parentWidget();
    if (!around) return event->ignore();
    const QPointF at = mapTo(around, event->position().toPoint());
    QWheelEvent forwarded(at, event->globalPosition(), event->pixelDelta(), event->angleDelta(), event->buttons(),
                          event->modifiers(), event->phase(), event->inverted(), event->source());
    QCoreApplication::sendEvent(around, &forwarded);
    event->setAccepted(forwarded.isAccepted());
}

void LicenseTextView::changeEvent(QEvent* event) {
    // A new font lays the text out again at the next measure.
    if (event->type() == QEvent::FontChange) document()->setTextWidth(-1);
    QTextEdit::changeEvent(event);
}

LicensePackageDelegate::LicensePackageDelegate(QAbstractItemView& view, QObject* parent)
    : QStyledItemDelegate(parent), view_(view) {}

// Both sizeHint and paint use this, so the painted card ends exactly where the gap begins. With
// three packages the last row is 3: rows 1 and 2 get 12, row 3 gets 0.
int LicensePackageDelegate::gapAfter(const QModelIndex& index) const {
    return index.row() + 1 < index.model()->rowCount() ? kCardGap : 0;
}

// For a viewport 600 wide, a closed row is 64 + 12 = 76 high, and the last one 64. If its text is
// 200 high at width 568, an open row is 64 + 200 + 16 + 12 = 292. A row marked open that has no
// widget yet measures as closed, so the widget must be set before the row is measured.
QSize LicensePackageDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const int width = std::max(0, view_.viewport()->width());
    QWidget* widget = view_.indexWidget(index);
    if (index.data(LicenseListModel::IsIntroductionRole).toBool())
        return {width, (widget ? widget->heightForWidth(width) : 0) + 16};
    int height = kHeadingHeight;
    if (widget && index.data(LicenseListModel::ExpandedRole).toBool())
        height += widget->heightForWidth(width - 2 * kTextInset) + kTextInset;
    Q_UNUSED(option);
    return {width, height + gapAfter(index)};
}

void LicensePackageDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                  const QModelIndex& index) const {
    const QRect row = option.rect;
    if (index.data(LicenseListModel::IsIntroductionRole).toBool()) {
        // Takes off the 16 that sizeHint added under the introduction, which leaves the widget the
        // height it asked for.
        editor->setGeometry(row.adjusted(0, 0, 0, -16));
        return;
    }
    // The width the row's height was measured at, so the text is laid out once.
    const int width = std::max(0, view_.viewport()->width()) - 2 * kTextInset;
    editor->setGeometry(row.left() + kTextInset, row.top() + kHeadingHeight, width, editor->heightForWidth(width));
}

void LicensePackageDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // The introduction's own widget draws its card, so nothing is painted beneath it.
    if (index.data(LicenseListModel::IsIntroductionRole).toBool()) return;
    const ColorScheme scheme = installedColorScheme();
    const QRect cardBounds = option.rect.adjusted(0, 0, 0, -gapAfter(index));
    const QRectF card(cardBounds);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const AppTheme* theme = installedAppTheme();
    // Every closed card has the same size: it is drawn once and copied.
    paintCachedContentCard(*painter, cardBounds,
                           contentCardDecoration(scheme, theme ? theme->card.color : QColor(), installedDecorationTheme()));
    const QRectF heading(card.left(), card.top(), card.width(), kHeadingHeight);
    // The hover tint covers only the heading, even when the pointer is over the open text below
    // it.
    if (option.state & QStyle::State_MouseOver) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(withOpacity(scheme.onSurface, 0.04));
        painter->drawRoundedRect(heading.adjusted(2, 2, -2, -2), 10, 10);
    }
    if ((option.state & QStyle::State_HasFocus) && (option.state & QStyle::State_Selected)) {
        painter->setPen(QPen(scheme.primary, 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(card.adjusted(1, 1, -1, -1), 12, 12);
    }
    const qreal textLeft = heading.left() + kTextInset;
    // Leaves room for the chevron: in a card 600 wide the text runs from 16 to 552 and the 24 wide
    // icon from 560 to 584.
    const qreal textWidth = heading.width() - 2 * kTextInset - 32;
    const QFont titleFont = sizedFont(option.font, 15, QFont::DemiBold);
    const QFont subtitleFont = sizedFont(option.font, 13, QFont::Normal);
    const QFontMetrics titleMetrics(titleFont);
    const QFontMetrics subtitleMetrics(subtitleFont);
    // Centres the two lines as one group: with heights 20 and 17 they start (64 - 37) / 2 = 13.5
    // below the top.
    const qreal top = heading.top() + (kHeadingHeight - titleMetrics.height() - subtitleMetrics.height()) / 2.0;
    painter->setFont(titleFont);
    painter->setPen(scheme.onSurface);
    painter->drawText(QRectF(textLeft, top, textWidth, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      titleMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, int(textWidth)));
    painter->setFont(subtitleFont);
    painter->setPen(scheme.onSurfaceVariant);
    painter->drawText(QRectF(textLeft, top + titleMetrics.height(), textWidth, subtitleMetrics.height()),
                      Qt::AlignLeft | Qt::AlignVCenter, index.data(LicenseListModel::SubtitleRole).toString());
    const bool open = index.data(LicenseListModel::ExpandedRole).toBool();
    paintCachedMaterialIcon(*painter, open ? u"expand_less" : u"expand_more",
                      QRectF(heading.right() - kTextInset - 24, heading.center().y() - 12, 24, 24), scheme.onSurfaceVariant);
    painter->restore();
}

}  // namespace sk
