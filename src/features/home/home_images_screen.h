#pragma once

#include "core/time/clock.h"
#include "features/home/home_images_controller.h"
#include "features/home/widgets/home_image_picture.h"
#include "state/home/home_dashboard_sources.h"
#include "ui/widgets/scroll/frame_ticker.h"

#include <QWidget>

#include <memory>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace sk {

class AppSkeletonizer;
class HomeImagePreview;
class HomeImagesList;
class HomeImagesListModel;
class HomePanelEmptyState;

struct HomeImagesScreenSeams {
    HomeImagesSeams actions;
    HomeImagePictureSeams pictures;
    const Clock& clock;
    AnimationSeams animation = AnimationSeams::system();
};

// The home images page, "/home/images": the header card (how many images, "Active" when one is,
// "Upload Images"), the active image's card with its full picture 180 high, then every image as
// a row, newest first; "No images yet" with its own "Upload Images" without images. Both upload
// buttons stay disabled while an upload runs. Every change goes through the dashboard's notifier.
class HomeImagesScreen final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kActivePictureHeight = 180;

    HomeImagesScreen(std::unique_ptr<HomeDashboardSources> sources, HomeImagesScreenSeams seams,
                     QWidget* parent = nullptr);
    ~HomeImagesScreen() override;

    HomeImagesController& controller() { return *controller_; }
    QPushButton* uploadButton() const { return upload_; }
    QPushButton* emptyUploadButton() const { return emptyUpload_; }
    HomeImagesList* imageList() const { return list_; }
    // The active image's picture; hidden without an active image.
    HomeImagePreview* activePreview() const { return activePreview_; }
    QWidget* activeCard() const { return activeCard_; }
    QStringList chipTexts() const;
    bool showsSkeleton() const;
    bool showsFailure() const;
    bool showsEmptyState() const;
    HomePanelEmptyState* emptyState() const { return empty_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void showState();
    void showUploadState();
    void retranslate();
    void restyle();
    void openRow(int row);
    void startUpload();
    QWidget* buildHeader();
    QWidget* buildActiveCard();

    std::unique_ptr<HomeDashboardSources> sources_;
    HomeImagesScreenSeams seams_;
    std::unique_ptr<HomeImagesController> controller_;
    QStackedWidget* stack_;
    AppSkeletonizer* skeleton_;
    QLabel* title_ = nullptr;
    QLabel* line_ = nullptr;
    QLabel* countChip_ = nullptr;
    QLabel* activeChip_ = nullptr;
    QPushButton* upload_ = nullptr;
    QWidget* activeCard_ = nullptr;
    QLabel* activeHeading_ = nullptr;
    HomeImagePreview* activePreview_ = nullptr;
    QLabel* activeName_ = nullptr;
    QLabel* activeTime_ = nullptr;
    QStackedWidget* body_;
    HomeImagesListModel* model_;
    HomeImagesList* list_;
    HomePanelEmptyState* empty_;
    QPushButton* emptyUpload_;
    HomePanelEmptyState* failure_;
};

}  // namespace sk
