#pragma once

#include "core/time/timestamp.h"
#include "domain/entities/app_state/home_dashboard_state.h"
#include "features/home/widgets/home_image_picture.h"
#include "ui/widgets/scroll/frame_ticker.h"

#include <QAbstractListModel>
#include <QListView>
#include <QStyledItemDelegate>

#include <functional>
#include <map>
#include <vector>

namespace sk {

// The home images page's rows, one per stored image in the stored order, each with its preview
// picture (read once per image, kept while the image is listed). A preview is read and decoded
// the first time its row is asked for it, so opening over many images decodes only the rows in
// and near sight.
class HomeImagesListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { ActiveRole = Qt::UserRole + 1, Sha256Role, TimeRole };

    // `pixelRatio` tells the pixel ratio of the screen the rows are shown on, for their thumbnails
    // drawn by the workers that decode them.
    HomeImagesListModel(HomeImageBytes bytes, std::function<qreal()> pixelRatio, QObject* parent = nullptr);

    void setImages(std::vector<HomeDashboardImage> images, const Timestamp& now);
    const std::vector<HomeDashboardImage>& images() const { return images_; }
    // The row's preview picture, its read and decode started on the first call.
    const HomeImagePicture& pictureAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

signals:
    // The row's picture was decoded, found broken or read again: what the row shows, not its data.
    void pictureChanged(int row);

private:
    HomeImageBytes bytes_;
    std::function<qreal()> pixelRatio_;
    std::vector<HomeDashboardImage> images_;
    std::map<QString, HomeImagePicture*> pictures_;
    Timestamp now_;
};

// An image row: its 84 × 84 preview, the name in bold on at most two lines with the "Active"
// chip or an empty circle, the time of its last change, then "Active" (in the primary colour)
// or "Set Active" and the delete button, on a card.
class HomeImageRowDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kPreviewSide = 84;
    static constexpr int kPreviewRadius = 12;
    static constexpr int kPadding = 12;

    using QStyledItemDelegate::QStyledItemDelegate;

    // Where a row's preview and delete button are.
    static QRect previewRect(const QRect& row);
    static QRect deleteRect(const QRect& row);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// The list of image rows: the thumbnails of the rows in sight, of those within four pages below
// and two above are decoded from the moment the rows are known and after each paint, so that a
// scroll (even a quick drag of the scroll bar) finds them ready. A click on a row's preview opens the picture, on its delete button
// deletes it, elsewhere on a row that is not active makes it active. From the keyboard, Enter
// makes the current row active, Space opens its picture and Delete deletes it.
class HomeImagesList final : public QListView {
    Q_OBJECT
public:
    HomeImagesList(HomeImagesListModel& model, const AnimationSeams& seams, QWidget* parent = nullptr);

    HomeImagesListModel& imageModel() const { return model_; }

signals:
    void activateRequested(const QString& sha256);
    void deleteRequested(const QString& sha256);
    void viewRequested(int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    static constexpr int kWarmPagesAhead = 4;
    static constexpr int kWarmPagesBehind = 2;

    // Starts the decodes of the rows in sight and near it, those in sight first.
    void warmRowsNearSight();

    HomeImagesListModel& model_;
};

}  // namespace sk
