/*
 * Shows strings as rows of a fixed height and reports which one the user wants gone. The delegate
 * paints the rows while the list handles mouse, keys and tooltips, and both take the button's
 * place from removeButtonIn, so the drawn icon and the area that reacts stay together. A removal
 * only goes out as removeRequested with a row number; the rows stay as they are until setItems
 * brings a new set.
 */
#include "features/groups/group_item_preview_list.h"

#include "ui/colour/scheme_colors.h"
#include "ui/lists/plain_list_row.h"
#include "ui/widgets/icons/material_icon.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolTip>

#include <algorithm>

namespace sk {
namespace {

constexpr int kRowHeight = 44;
constexpr int kPreviewButtonSide = 32;
constexpr int kPreviewPadding = 8;

QRect removeButtonIn(const QRect& row) {
    // QRect::right() is the last pixel inside the row, hence the + 1. In a 300 by 44 row at 0,0
    // the button starts at x = 299 - 8 - 32 + 1 = 260 and y = 21 - 16 + 1 = 6, which leaves 8
    // pixels to its right and 6 above and below.
    return {row.right() - kPreviewPadding - kPreviewButtonSide + 1,
            row.center().y() - kPreviewButtonSide / 2 + 1, kPreviewButtonSide, kPreviewButtonSide};
}

// A row: a divider above all but the first, the text, and the close button.
class PreviewRowDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return {option.rect.width(), kRowHeight};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const SchemeColors colors = SchemeColors::of(option.palette);
        const QRect row = option.rect;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        paintPlainListRowBackdrop(*painter, option, index.row());
        QFont font = option.font;
        font.setPixelSize(14);
        painter->setFont(font);
        painter->setPen(colors.onSurface);
        // In the same 300 pixel row the text starts at 12 and is 260 - 8 - 12 = 240 wide, so it
        // ends 8 pixels before the button.
        const QRect text(row.left() + 12, row.top(), removeButtonIn(row).left() - 8 - row.left() - 12,
                         row.height());
        painter->drawText(
            text, Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetrics(font).elidedText(index.data().toString(), Qt::ElideRight, text.width()));
        paintMaterialIcon(*painter, u"close", QRectF(removeButtonIn(row)).adjusted(7, 7, -7, -7),
                          colors.onSurfaceVariant);
        painter->restore();
    }
};

}  // namespace

GroupItemPreviewList::GroupItemPreviewList(QWidget* parent)
    : QListView(parent), model_(new QStringListModel(this)) {
    setModel(model_);
    // setItemDelegate takes no ownership, and neither does setModel, so the list is made the
    // parent of both objects.
    setItemDelegate(new PreviewRowDelegate(this));
    setFrameShape(QFrame::NoFrame);
    setUniformItemSizes(true);
    // QStringListModel reports its strings as editable, so without this a double click would open
    // an editor in the row.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
}

void GroupItemPreviewList::setItems(const QStringList& items) {
    // Has to be read before setStringList, whose model reset clears the current index.
    const int current = currentIndex().row();
    model_->setStringList(items);
    // Keeps the keyboard's place after a removal: when the last of five rows goes, 4 is clamped to
    // 3. Without a current row, -1 becomes 0. An empty model is left out because the upper bound
    // would be -1, below the lower one, which std::clamp doesn't allow.
    if (model_->rowCount() > 0)
        setCurrentIndex(model_->index(std::clamp(current, 0, model_->rowCount() - 1)));
}

QRect GroupItemPreviewList::removeButtonRect(int row) const {
    return removeButtonIn(visualRect(model_->index(row)));
}

void GroupItemPreviewList::mouseReleaseEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    QListView::mouseReleaseEvent(event);
    // The signal comes last because a slot may call setItems at once, after which the index is
    // stale.
    if (index.isValid() && event->button() == Qt::LeftButton &&
        removeButtonIn(visualRect(index)).contains(event->position().toPoint()))
        Q_EMIT removeRequested(index.row());
}

void GroupItemPreviewList::keyPressEvent(QKeyEvent* event) {
    const int row = currentIndex().row();
    // Without a current row the number is -1, and the key goes on to the base class.
    if (row >= 0 && (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace)) {
        Q_EMIT removeRequested(row);
        return;
    }
    QListView::keyPressEvent(event);
}

bool GroupItemPreviewList::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        if (index.isValid() && removeButtonIn(visualRect(index)).contains(help->pos())) {
            QToolTip::showText(help->globalPos(), tr("Remove"), this);
            return true;
        }
        // Away from the button a tooltip still showing is taken down, and the event ends here
        // without reaching the base class.
        QToolTip::hideText();
        return true;
    }
    return QListView::viewportEvent(event);
}

}  // namespace sk
