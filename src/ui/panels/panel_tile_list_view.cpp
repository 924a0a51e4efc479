#include "ui/panels/panel_tile_list_view.h"

#include "ui/panels/secondary_panel_item_delegate.h"
#include "ui/panels/secondary_panel_item_list_model.h"

#include <QScrollBar>
#include <QStyle>

namespace sk {

PanelTileListView::PanelTileListView(bool fitsContent, QWidget* parent)
    : QListView(parent), model_(new SecondaryPanelItemListModel(this)), fitsContent_(fitsContent) {
    setModel(model_);
    setItemDelegate(new SecondaryPanelItemDelegate(this));
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::NoSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setMouseTracking(true);
    setAttribute(Qt::WA_TranslucentBackground);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    setFrameShape(QFrame::NoFrame);
    if (fitsContent_) {
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    } else {
        verticalScrollBar()->setSingleStep(12);
    }
    // A click activates the tile once: through `activated` where the style activates on a single
    // click, else through `clicked`; Enter always comes as `activated`.
    connect(this, &QListView::clicked, this, [this](const QModelIndex& index) {
        if (!style()->styleHint(QStyle::SH_ItemView_ActivateItemOnSingleClick, nullptr, this)) activate(index);
    });
    connect(this, &QListView::activated, this, &PanelTileListView::activate);
}

void PanelTileListView::setItems(std::vector<SecondaryPanelItem> items) {
    model_->setItems(std::move(items));
    executeDelayedItemsLayout();
    if (fitsContent_) {
        setFixedHeight(contentHeight());
        updateGeometry();
    }
    setVisible(model_->rowCount() > 0 || !fitsContent_);
}

void PanelTileListView::activate(const QModelIndex& index) {
    if (!index.isValid()) return;
    // Copied first: the action may navigate, and the panel then gives this view new tiles.
    const std::function<void()> action = model_->item(index.row()).onTap;
    if (action) action();
}

int PanelTileListView::contentHeight() const {
    int height = 0;
    for (int row = 0; row < model_->rowCount(); ++row) height += sizeHintForRow(row);
    return height;
}

QSize PanelTileListView::sizeHint() const {
    return fitsContent_ ? QSize(QListView::sizeHint().width(), contentHeight()) : QListView::sizeHint();
}

QSize PanelTileListView::minimumSizeHint() const {
    return fitsContent_ ? QSize(0, contentHeight()) : QSize(0, 0);
}

void PanelTileListView::resizeEvent(QResizeEvent* event) {
    QListView::resizeEvent(event);
    // Tile heights follow the width (two-line titles); lay them out again now, before the next
    // paint: left to the view's timer, the layout lands after the panel's first paint and has the
    // whole panel drawn a second time.
    scheduleDelayedItemsLayout();
    executeDelayedItemsLayout();
    if (fitsContent_) setFixedHeight(contentHeight());
}

}  // namespace sk
