/*
 * Shows rows of cards in a list view: the model holds the rows, a delegate measures and paints
 * them straight from the row structs, and the view turns clicks and Enter into opened. The
 * delegate reaches a row by casting the index's model, so it works only with GroupCardListModel
 * set directly on the view. The archived tag's text is kept in the delegate, not in the rows.
 */
#include "features/groups/group_card_list.h"

#include "ui/lists/modular_list_painting.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/material_icon.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace sk {
namespace {

// The space between cards is part of each row's height: sizeHint adds it and paint leaves it empty
// at the bottom.
constexpr int kGap = 8;
constexpr int kLead = 32;

class CardDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString archivedLabel;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const auto& row = static_cast<const GroupCardListModel*>(index.model())->row(index.row());
        // A row without a subtitle is 56 + 8 = 64 high, one with a subtitle 68 + 8 = 76.
        return {option.rect.width(), (row.subtitle.isEmpty() ? 56 : 68) + kGap};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const auto& row = static_cast<const GroupCardListModel*>(index.model())->row(index.row());
        const ColorScheme colors = installedColorScheme();
        const QRect card = option.rect.adjusted(0, 0, 0, -kGap);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        paintModularCard(*painter, card, modularCardColor(false, false));
        if (option.state & QStyle::State_HasFocus) {
            painter->setPen(QPen(colors.primary, 2));
            painter->setBrush(Qt::NoBrush);
            painter->drawRoundedRect(QRectF(card).adjusted(1.5, 1.5, -1.5, -1.5), 12, 12);
        }
        const QRectF lead(card.left() + 16, card.center().y() - kLead / 2.0, kLead, kLead);
        if (row.position.isEmpty()) {
            // Taking 4 off each side of the 32 square leaves a 24 icon.
            paintMaterialIcon(*painter, u"description", lead.adjusted(4, 4, -4, -4), colors.primary);
        } else {
            painter->setPen(Qt::NoPen);
            painter->setBrush(colors.primaryContainer);
            painter->drawEllipse(lead);
            painter->setPen(colors.onPrimaryContainer);
            painter->setFont(sizedFont(option.font, 13, QFont::DemiBold));
            painter->drawText(lead, Qt::AlignCenter, row.position);
        }
        int right = card.right() - 16;
        if (row.opens) {
            paintMaterialIcon(*painter, u"chevron_right", QRectF(right - 23, card.center().y() - 12, 24, 24),
                              colors.onSurfaceVariant);
            // Room for the 24 wide chevron and 8 of space before it.
            right -= 32;
        }
        const int left = int(lead.right()) + 16;
        const QFont titleFont = sizedFont(option.font, 14, QFont::DemiBold);
        const QFont smallFont = sizedFont(option.font, 12, QFont::Normal);
        const int titleHeight = QFontMetrics(titleFont).height();
        const int smallHeight = row.subtitle.isEmpty() ? 0 : QFontMetrics(smallFont).height() + 2;
        // Title and subtitle are centred as one block; without a subtitle smallHeight is 0 and the
        // title is centred alone.
        const int top = card.center().y() - (titleHeight + smallHeight) / 2;
        int titleRight = right;
        if (row.archived) {
            const QFont tagFont = sizedFont(option.font, 11, QFont::Medium);
            const int width = QFontMetrics(tagFont).horizontalAdvance(archivedLabel) + 16;
            const int titleWidth = QFontMetrics(titleFont).horizontalAdvance(row.title);
            // The tag follows the title by 12 until it would pass right; then it stops there and
            // the title is cut. With left 64, right 300 and a tag 70 wide, a title of 100 puts the
            // tag at 176; a title of 250 gives min(326, 230) = 230, leaving the title 226 - 64 =
            // 162.
            const int tagLeft = std::min(left + titleWidth + 12, right - width);
            const QRectF tag(tagLeft, top + (titleHeight - 20) / 2.0, width, 20);
            painter->setPen(Qt::NoPen);
            painter->setBrush(colors.surfaceContainerHighest);
            painter->drawRoundedRect(tag, 10, 10);
            painter->setFont(tagFont);
            painter->setPen(colors.onSurfaceVariant);
            painter->drawText(tag, Qt::AlignCenter, archivedLabel);
            titleRight = tagLeft - 4;
        }
        paintElidedLine(*painter, QRect(left, top, std::max(0, titleRight - left), titleHeight), row.title,
                        titleFont, colors.onSurface);
        if (!row.subtitle.isEmpty())
            paintElidedLine(*painter,
                            QRect(left, top + titleHeight + 2, std::max(0, right - left), smallHeight - 2),
                            row.subtitle, smallFont, colors.onSurfaceVariant);
        painter->restore();
    }
};

}  // namespace

void GroupCardListModel::setRows(std::vector<GroupCardRow> rows) {
    // A reset drops the view's current card and selection, so equal rows must not cause one.
    if (rows == rows_) return;
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int GroupCardListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant GroupCardListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    if (role == Qt::DisplayRole) return row(index.row()).title;
    if (role == Qt::AccessibleTextRole)
        return row(index.row()).title + QLatin1Char(' ') + row(index.row()).subtitle;
    return {};
}

GroupCardList::GroupCardList(QWidget* parent) : QListView(parent), model_(new GroupCardListModel(this)) {
    setModel(model_);
    setItemDelegate(new CardDelegate(this));
    setFrameShape(QFrame::NoFrame);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    connect(this, &QListView::clicked, this, [this](const QModelIndex& index) {
        if (model_->row(index.row()).opens) Q_EMIT opened(index.row());
    });
}

void GroupCardList::setRows(std::vector<GroupCardRow> rows) {
    model_->setRows(std::move(rows));
    // After a reset there is no current card; making the first one current gives the arrow keys
    // and Enter a place to start.
    if (model_->rowCount() > 0 && !currentIndex().isValid()) setCurrentIndex(model_->index(0));
}

void GroupCardList::setArchivedLabel(const QString& label) {
    static_cast<CardDelegate*>(itemDelegate())->archivedLabel = label;
    // The label is not model data, so no model signal would repaint the cards.
    viewport()->update();
}

void GroupCardList::keyPressEvent(QKeyEvent* event) {
    const QModelIndex current = currentIndex();
    if (current.isValid() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        model_->row(current.row()).opens) {
        // Handled here and not passed on, so the base view does not act on the same key press.
        Q_EMIT opened(current.row());
        return;
    }
    QListView::keyPressEvent(event);
}

}  // namespace sk
