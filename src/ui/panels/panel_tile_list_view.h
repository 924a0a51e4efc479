#pragma once

#include "ui/panels/secondary_panel_item.h"

#include <QListView>

#include <vector>

namespace sk {

class SecondaryPanelItemListModel;

// A list of panel tiles over its own model and the tile delegate. A tap, or Enter on the current
// tile, runs that tile's action. With `fitsContent` the view is as tall as its tiles and never
// scrolls (the fixed entries and quick links); otherwise it scrolls per pixel.
class PanelTileListView final : public QListView {
    Q_OBJECT
public:
    explicit PanelTileListView(bool fitsContent, QWidget* parent = nullptr);

    void setItems(std::vector<SecondaryPanelItem> items);
    SecondaryPanelItemListModel* itemModel() const { return model_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The height of all its tiles together.
    int contentHeight() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void activate(const QModelIndex& index);

    SecondaryPanelItemListModel* model_;
    bool fitsContent_;
};

}  // namespace sk
