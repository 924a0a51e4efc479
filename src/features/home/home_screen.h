#pragma once

#include "features/home/home_featured.h"
#include "state/home/home_layout.h"
#include "state/home/home_screen_controller.h"
#include "ui/widgets/scroll/frame_ticker.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QScrollArea;
class QStackedWidget;

namespace sk {

class AppSkeletonizer;
class GuidedTutorialTarget;
class HomeFeaturedCard;
class HomeFeaturedCarousel;
class HomeListPanelCard;
class HomeQuickStartCard;

struct HomeScreenSeams {
    std::function<void(const QString& location)> go;  // the router's go
    AnimationSeams animation = AnimationSeams::system();
    HomeImagePanelSeams images;
    TimerSource* timers = nullptr;  // the featured panels' hide timers
};

// The home page, "/home": the quick-start cards, the featured panels and the two list cards,
// side by side when the page is at least 960 wide and wider than high, else stacked in one
// scrolling column with the featured panels as a carousel; the skeleton while every source loads.
// It shows its controller's state and writes nothing; every tap goes to a location.
class HomeScreen final : public QWidget {
    Q_OBJECT
public:
    HomeScreen(std::unique_ptr<HomeScreenController> controller, HomeScreenSeams seams, QWidget* parent = nullptr);
    ~HomeScreen() override;

    HomeScreenController& controller() { return *controller_; }
    const HomeLayout& layoutShown() const { return layout_; }
    bool showsSkeleton() const;
    AppSkeletonizer* skeleton() const { return skeleton_; }
    // The list cards, made with the first page (null while the skeleton has shown alone).
    HomeListPanelCard* activityCard() const { return activity_; }
    HomeListPanelCard* collectionsCard() const { return collections_; }
    // The compact layout's carousel; null in the wide one.
    HomeFeaturedCarousel* carousel() const;
    // The featured panel's card in the layout shown (made now when the carousel has not yet).
    HomeFeaturedCard* featuredCard(HomeFeaturedPanel panel);
    std::vector<HomeQuickStartCard*> quickStartCards() const;
    QScrollArea* scrollArea() const { return scroll_; }
    GuidedTutorialTarget* tourTarget() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void customEvent(QEvent* event) override;

private:
    void showState();
    // The page of the layout's kind, then its sizes.
    void buildPage(const HomeLayout& layout);
    void applySizes(const HomeLayout& layout);
    void makeListCards();
    void fillQuickStart();
    // With `holdListBodies` (the first page, until it is laid out) the list cards show their titles
    // and menus alone; a card held stays so until `showHeldListBodies` or its later turn fills it.
    void showPanels(bool holdListBodies);
    void showListCard(HomeListPanelCard& card);
    // The first page's list card bodies that it shows at once are filled now, those below what it
    // shows after its first frame has been painted.
    void showHeldListBodies();
    HomeFeaturedCard* madeFeaturedCard(HomeFeaturedPanel panel) const;
    void showFeatured(HomeFeaturedCard& card);
    QWidget* featuredRow();
    QWidget* quickStartTarget();

    std::unique_ptr<HomeScreenController> controller_;
    HomeScreenSeams seams_;
    QStackedWidget* stack_;
    AppSkeletonizer* skeleton_;
    QScrollArea* scroll_ = nullptr;
    HomeListPanelCard* activity_ = nullptr;
    HomeListPanelCard* collections_ = nullptr;
    QPointer<HomeFeaturedCarousel> carousel_;
    QPointer<QWidget> quickStartHolder_;
    QPointer<QWidget> featuredRow_;
    std::vector<QPointer<HomeFeaturedCard>> featuredCards_;
    QPointer<GuidedTutorialTarget> tourTarget_;
    HomeLayout layout_;
    bool built_ = false;
    std::vector<HomeListPanelCard*> heldListBodies_;
    std::vector<HomeQuickStartStep> shownSteps_;
    Timestamp shownNow_;
};

}  // namespace sk
