/*
 * Keeps the rows of a home list in a model and shows them in a scrolling view, drawn as tiles or
 * as a timeline depending on the look. New rows go from the list to its model, which picks between
 * an in-place change and a reset, and a layout this leaves pending runs before the call returns.
 * Clicks and the opening keys both end in `open`, which emits the row's route. The key helpers
 * build the string that a row's drawn picture is kept under.
 */
#include "features/home/home_row_list.h"

#include "features/home/home_row_delegates.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/painting/cached_picture.h"
#include "ui/widgets/scroll/app_silky_scroll.h"

#include <QKeyEvent>
#include <QStringBuilder>

#include <algorithm>
#include <QScrollBar>

namespace sk {

void HomeRowListModel::setRows(std::vector<HomeListRow> rows) {
    if (rows == rows_) return;
    // Routes are compared in order and the lengths count too: a, b against b, a or against a, b, c
    // are other items.
    const bool sameItems = std::equal(rows.begin(), rows.end(), rows_.begin(), rows_.end(),
                                      [](const HomeListRow& a, const HomeListRow& b) { return a.route == b.route; });
    if (sameItems) {
        // Only the words moved on (a new minute, a rename): the keyboard keeps its row.
        rows_ = std::move(rows);
        // The range is never empty here, as two empty lists are equal and have returned above.
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, 0));
        return;
    }
    // A reset makes the view forget its current row, so it is kept for lists whose items differ.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int HomeRowListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

QVariant HomeRowListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const HomeListRow& row = rowAt(index.row());
    switch (role) {
        case Qt::DisplayRole: return row.title;
        case Qt::AccessibleTextRole:
            return row.trailing.isEmpty() ? row.title + QStringLiteral(", ") + row.subtitle
                                          : row.title + QStringLiteral(", ") + row.subtitle + QStringLiteral(", ") + row.trailing;
        case SubtitleRole: return row.subtitle;
        case TrailingRole: return row.trailing;
        case RouteRole: return row.route;
        default: return {};
    }
}

void prepareHomeListView(QListView& view, const AnimationSeams& seams) {
    new AppSilkyScroll(&view, seams);
    view.setFrameShape(QFrame::NoFrame);
    view.setTabKeyNavigation(true);
    view.setSelectionMode(QAbstractItemView::NoSelection);
    // Scrolling by item, the other mode, would jump a whole row at a time.
    view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setMouseTracking(true);
    view.setUniformItemSizes(false);
    view.viewport()->setAutoFillBackground(false);
    view.setAutoFillBackground(false);
}

const QString& HomeRowLook::keyFor(const QFont& font) {
    const ColorScheme scheme = installedColorScheme();
    const std::array<QColor, 3> colours{scheme.surfaceContainerLow, scheme.onSurface, scheme.onSurfaceVariant};
    // The empty key marks the first call, when there is nothing to compare with yet.
    if (key_.isEmpty() || font != font_ || colours != colours_) {
        font_ = font;
        colours_ = colours;
        const QChar apart(0x1f);
        key_ = font.key() % apart % pictureColorKey(colours[0]) % apart % pictureColorKey(colours[1]) % apart %
               pictureColorKey(colours[2]);
    }
    return key_;
}

// The route is not painted and so not in the key: rows that look alike share one key whatever they
// open.
QString homeRowPictureKey(const HomeListRow& row, const QString& look) {
    // Without a separator, title "ab" with subtitle "c" would give the same key as "a" with "bc".
    const QChar apart(0x1f);
    if (!row.avatar) return look % apart % row.icon % apart % row.title % apart % row.subtitle % apart % row.trailing;
    // An avatar without a colour adds an empty part, which stays distinct from the "0" of a colour
    // whose value is 0.
    return look % apart % row.icon % apart % row.title % apart % row.subtitle % apart % row.trailing % apart %
           row.avatar->text % apart % row.avatar->colorSeed % apart %
           (row.avatar->color ? QString::number(*row.avatar->color) : QString());
}

bool opensHomeRow(const QKeyEvent& event) {
    const int key = event.key();
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

HomeRowList::HomeRowList(Look look, const AnimationSeams& seams, QWidget* parent) : QListView(parent), look_(look) {
    prepareHomeListView(*this, seams);
    setModel(&model_);
    applyLook();
    connect(this, &QListView::clicked, this, &HomeRowList::open);
}

void HomeRowList::setLook(Look look) {
    if (look == look_) return;
    look_ = look;
    applyLook();
}

void HomeRowList::applyLook() {
    // The view doesn't delete a delegate it is given another for, so the old one is removed below,
    // but only if this view is its parent. On the first call that is the view's built-in delegate.
    QAbstractItemDelegate* previous = itemDelegate();
    if (look_ == Look::tiles) {
        setItemDelegate(new HomeListTileDelegate(this));
    } else {
        setItemDelegate(new HomeTimelineDelegate(this));
    }
    if (previous && previous->parent() == this) previous->deleteLater();
    // The two delegates give rows different heights, so positions worked out with the old one no
    // longer hold.
    doItemsLayout();
}

void HomeRowList::setRows(std::vector<HomeListRow> rows) {
    model_.setRows(std::move(rows));
    // Laid out now rather than on the view's next turn, so that the rows are painted in the same
    // pass as the rest of the page's change instead of in one of their own.
    executeDelayedItemsLayout();
}

// Empty when the model has no such row.
QRect HomeRowList::rowRect(int row) const { return visualRect(model_.index(row, 0)); }

void HomeRowList::keyPressEvent(QKeyEvent* event) {
    // With no current row, the key goes on to the view's own handling.
    if (opensHomeRow(*event) && currentIndex().isValid()) {
        open(currentIndex());
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

void HomeRowList::resizeEvent(QResizeEvent* event) {
    QListView::resizeEvent(event);
    // The timeline's rows wrap their subtitles to the width.
    if (look_ == Look::timeline) scheduleDelayedItemsLayout();
}

void HomeRowList::open(const QModelIndex& index) {
    if (index.isValid()) Q_EMIT opened(index.data(HomeRowListModel::RouteRole).toString());
}

}  // namespace sk
