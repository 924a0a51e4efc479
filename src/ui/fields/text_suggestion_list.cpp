/*
 * Shows text suggestions as rows of one or two lines and reports the one chosen, by mouse or by
 * keys handed in through handleKey. The string model holds the raw suggestions; the delegate swaps
 * the reserved entry for its translated label only for measuring and painting, so the signal
 * carries the raw entry. Row heights depend on the width of the list, and sizeHint adds them up
 * with the same delegate that paints them. The delegate's measuring and painting must therefore
 * agree on paddings and icon size.
 */
#include "ui/fields/text_suggestion_list.h"

#include "ui/colour/scheme_colors.h"
#include "ui/theme/color_blend.h"
#include "ui/widgets/icons/material_icon.h"

#include <QPainter>
#include <QStringListModel>
#include <QStyledItemDelegate>
#include <QTextLayout>

namespace sk {
namespace {

constexpr int suggestionListPadding = 8;
constexpr int rowPaddingX = 12;
constexpr int rowPaddingY = 10;
constexpr int suggestionIconSize = 20;
constexpr int iconGap = 12;

// Translated at each call, so the label is in the current language whenever the row is painted.
QString createNewClassText() { return TextSuggestionList::tr("Create New Class"); }

// The text of a row, cut after two lines with an ellipsis on the second.
QStringList twoLines(const QString& text, const QFont& font, int width) {
    // QTextLayout finds where the first line breaks at this width; the second line is then built
    // from all the remaining text.
    QTextLayout layout(text, font);
    layout.beginLayout();
    QStringList lines;
    const QFontMetrics metrics(font);
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        if (lines.size() == 1) {
            // Takes everything from the start of the second line, not just what fits, so that the
            // ellipsis appears when more follows. simplified() turns line breaks inside the rest
            // into spaces.
            lines.append(metrics.elidedText(text.mid(line.textStart()).simplified(), Qt::ElideRight, width));
            break;
        }
        lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

class SuggestionRowDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Measured without laying the text out: a row takes two lines when its text is wider than one.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // A 300 px row leaves 300 - 24 - 20 - 12 = 244 px for text, the width paint uses too. The
        // floor of 40 covers a list that has no width yet, where the sum would be negative.
        const int textWidth = std::max(40, option.rect.width() - 2 * rowPaddingX - suggestionIconSize - iconGap);
        const QFontMetrics metrics(option.font);
        const int lines = metrics.horizontalAdvance(shownText(index)) > textWidth ? 2 : 1;
        const int height = std::max(suggestionIconSize, lines * metrics.height());
        // With a line height of 17 px, one line gives max(20, 17) + 20 = 40 px and two lines give
        // 34 + 20 = 54 px.
        return {option.rect.width(), height + 2 * rowPaddingY};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const SchemeColors scheme = SchemeColors::of(option.widget);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const bool highlighted = option.state & (QStyle::State_Selected | QStyle::State_MouseOver);
        if (highlighted) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(withOpacity(scheme.primary, option.state & QStyle::State_Selected ? 0.12 : 0.06));
            painter->drawRoundedRect(QRectF(option.rect).adjusted(0, 1, 0, -1), 10, 10);
        }
        // Tested on the raw entry, not on the label, so a suggestion that merely reads like the
        // label keeps the arrow.
        const bool reserved = index.data().toString() == kCreateNewClassSuggestion;
        const QRect content = option.rect.adjusted(rowPaddingX, rowPaddingY, -rowPaddingX, -rowPaddingY);
        // Centred on the first text line rather than on the row, so the icon stays beside the
        // start of a two-line text.
        const QRect icon(content.left(), content.top() + (QFontMetrics(option.font).height() - suggestionIconSize) / 2, suggestionIconSize,
                         suggestionIconSize);
        paintMaterialIcon(*painter, reserved ? u"add_circle" : u"subdirectory_arrow_right", icon,
                          reserved ? scheme.primary : scheme.onSurfaceVariant);
        painter->setPen(scheme.onSurface);
        painter->setFont(option.font);
        const int textLeft = icon.right() + 1 + iconGap;
        // The 1 makes up for right() being the last pixel inside: in a 300 px row at x 0 this is
        // 288 - 44 = 244.
        const int textWidth = content.right() + 1 - textLeft;
        int y = content.top();
        const QFontMetrics metrics(option.font);
        for (const QString& line : twoLines(shownText(index), option.font, textWidth)) {
            painter->drawText(QRect(textLeft, y, textWidth, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter, line);
            y += metrics.height();
        }
        painter->restore();
    }

private:
    static QString shownText(const QModelIndex& index) {
        const QString text = index.data().toString();
        return text == kCreateNewClassSuggestion ? createNewClassText() : text;
    }
};

}  // namespace

TextSuggestionList::TextSuggestionList(QWidget* parent) : QListView(parent), model_(new QStringListModel(this)) {
    setModel(model_);
    setItemDelegate(new SuggestionRowDelegate(this));
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    // Rows differ in height, so the view must not apply the first row's size to all.
    setUniformItemSizes(false);
    // A new width can turn one line into two, so the rows are laid out again on each resize.
    setResizeMode(QListView::Adjust);
    // A long list is laid out in pieces while the event loop idles, not inside the keystroke.
    setLayoutMode(QListView::Batched);
    setBatchSize(40);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setViewportMargins(suggestionListPadding, suggestionListPadding, suggestionListPadding, suggestionListPadding);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    setFrameShape(QFrame::NoFrame);
    connect(this, &QListView::clicked, this,
            [this](const QModelIndex& index) { Q_EMIT suggestionChosen(index.data().toString()); });
}

void TextSuggestionList::setSuggestions(const QStringList& suggestions) {
    // An unchanged list returns early and keeps the highlighted row; setStringList resets the
    // model and would drop it.
    if (suggestions == model_->stringList()) return;
    model_->setStringList(suggestions);
    // The preferred height depends on the rows, so layouts have to ask for sizeHint again.
    updateGeometry();
}

QStringList TextSuggestionList::suggestions() const { return model_->stringList(); }

// False leaves the key to the caller: with no rows, for other keys, and for Enter while nothing is
// highlighted.
bool TextSuggestionList::handleKey(int key) {
    const int rows = model_->rowCount();
    if (rows == 0) return false;
    const int current = currentIndex().isValid() ? currentIndex().row() : -1;
    if (key == Qt::Key_Down || key == Qt::Key_Up) {
        // No highlight counts as -1, so the first Down goes to row 0. Both ends hold: with 3 rows,
        // Down from row 2 gives min(2, 3) = 2.
        const int next = key == Qt::Key_Down ? std::min(rows - 1, current + 1) : std::max(0, current - 1);
        setCurrentIndex(model_->index(next));
        scrollTo(currentIndex());
        return true;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && current >= 0) {
        Q_EMIT suggestionChosen(model_->index(current).data().toString());
        return true;
    }
    return false;
}

QSize TextSuggestionList::sizeHint() const {
    int height = 2 * suggestionListPadding;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // Rows are measured at the viewport's present width because their line count depends on it.
    option.rect = QRect(0, 0, std::max(0, viewport()->width()), 0);
    // Rows beyond what the popover can show need no measuring.
    for (int row = 0; row < model_->rowCount() && height <= kSuggestionPopoverMaxHeight; ++row)
        height += itemDelegate()->sizeHint(option, model_->index(row)).height();
    // With rows of 40 px the loop goes 16, 56 and on to 296, adds an eighth row for 336 and stops,
    // giving 338. The hint can thus pass kSuggestionPopoverMaxHeight and is not capped here.
    return {QListView::sizeHint().width(), height + 2};
}

}  // namespace sk
