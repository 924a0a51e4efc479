#include "features/home/home_screen.h"

#include "features/home/home_dashboard_skeleton.h"
#include "features/home/home_featured.h"
#include "features/home/home_list_panel_card.h"
#include "features/home/home_quick_start_card.h"
#include "features/home/home_row_words.h"
#include "features/home/home_texts.h"
#include "ui/loading/app_skeletonizer.h"
#include "ui/tutorials/guided_tutorial_target.h"
#include "ui/widgets/scroll/app_silky_single_child_scroll_view.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QEvent>
#include <QScrollBar>
#include <QStackedWidget>

#include <algorithm>

namespace sk {
namespace {

std::vector<HomeListRow> homeRowsFor(HomeListSection section, const HomeScreenController::State& state) {
    const HomeScreenState& content = state.content;
    switch (section) {
        case HomeListSection::timeline: return homeTimelineRowsOf(content.timeline, state.now);
        case HomeListSection::forms: return homeListRowsOf(content.recentForms, state.now);
        case HomeListSection::records: return homeListRowsOf(content.recentRecords, state.now);
        case HomeListSection::classes: return homeListRowsOf(content.recentClasses, state.now);
        case HomeListSection::groups: return homeListRowsOf(content.recentGroups, state.now);
    }
    return {};
}

// The page's rows are as high as the home layout makes them, so the page is as high at every
// width. Saying so spares the layouts above it from laying its texts out at the width of its size
// hint, which it is never shown at, only to learn a height the scroll area has no use for; its
// own layout still lays its rows out at the width they are shown at.
class HomeScrollPage final : public QWidget {
public:
    bool hasHeightForWidth() const override { return false; }
    QSize sizeHint() const override { return layout()->sizeHint(); }
};

// Posted at low priority, as the repaint a change asks for is, so that it comes after that frame.
const QEvent::Type kShowHeldListBodies = QEvent::Type(QEvent::registerEventType());

}  // namespace

HomeScreen::HomeScreen(std::unique_ptr<HomeScreenController> controller, HomeScreenSeams seams, QWidget* parent)
    : QWidget(parent), controller_(std::move(controller)), seams_(std::move(seams)) {
    stack_ = new QStackedWidget(this);
    skeleton_ = makeHomeDashboardSkeleton(seams_.animation);
    stack_->addWidget(skeleton_);
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(stack_);

    connect(controller_.get(), &HomeScreenController::changed, this, &HomeScreen::showState);
    showState();
}

HomeScreen::~HomeScreen() {
    // The cards move between the layouts' pages; whichever page holds them deletes them.
    for (HomeListPanelCard* card : {activity_, collections_}) {
        if (card && !card->parent()) delete card;
    }
}

HomeFeaturedCarousel* HomeScreen::carousel() const { return carousel_; }

HomeFeaturedCard* HomeScreen::featuredCard(HomeFeaturedPanel panel) {
    if (carousel_) return carousel_->card(panel);
    return madeFeaturedCard(panel);
}

HomeFeaturedCard* HomeScreen::madeFeaturedCard(HomeFeaturedPanel panel) const {
    if (carousel_) return carousel_->madeCard(panel);
    const std::size_t at = std::size_t(panel);
    return at < featuredCards_.size() ? featuredCards_[at].data() : nullptr;
}

GuidedTutorialTarget* HomeScreen::tourTarget() const { return tourTarget_; }

bool HomeScreen::showsSkeleton() const { return stack_->currentWidget() == skeleton_; }

std::vector<HomeQuickStartCard*> HomeScreen::quickStartCards() const {
    if (!quickStartHolder_) return {};
    const QList<HomeQuickStartCard*> cards = quickStartHolder_->findChildren<HomeQuickStartCard*>();
    return {cards.begin(), cards.end()};
}

void HomeScreen::showState() {
    const HomeScreenController::State& state = controller_->state();
    skeleton_->setSkeletonEnabled(state.content.loading);
    if (state.content.loading) {
        stack_->setCurrentWidget(skeleton_);
        return;
    }
    const HomeLayout layout = homeLayoutFor(width(), height(), quickStartRowHeight(state.content.quickStart),
                                            state.view.featuredAspectRatio);
    const bool firstPage = !built_;
    const bool building = firstPage || layout.wide != layout_.wide;
    if (building) {
        buildPage(layout);
    } else if (layout != layout_) {
        applySizes(layout);
    }
    if (!HomeQuickStartCard::sameCards(state.content.quickStart, shownSteps_)) {
        fillQuickStart();
    } else if (state.content.quickStart != shownSteps_ || state.now != shownNow_) {
        // Other previews or a new minute: the same cards show them, and the keyboard stays where it is.
        shownSteps_ = state.content.quickStart;
        shownNow_ = state.now;
        const std::vector<HomeQuickStartCard*> cards = quickStartCards();
        for (std::size_t i = 0; i < std::min(cards.size(), shownSteps_.size()); ++i)
            cards[i]->refreshPreviews(shownSteps_[i], state.now);
    }
    if (carousel_) carousel_->showPage(state.view.featuredPage);
    // The list cards keep their heights whatever their bodies show, so the first page is laid out
    // before their bodies are filled; a body the page shows below its view is then filled after
    // the page's first frame rather than before it.
    showPanels(firstPage);
    if (building) {
        // Shown only once it holds its cards at their sizes, and sized and asked to place its
        // scroll bar now (a scroll area shows the bar a turn of the event loop after its range
        // changes), so that the page is painted once, at the width the bar leaves, rather than
        // full width first and again a turn later. A page that may scroll mostly does (the
        // compact one always but in a very tall window): it is laid out with the bar shown, at
        // the width the bar leaves, and the bar then shows only as needed; laid out at the full
        // width first, it would be laid out again at once.
        const bool mayScroll = scroll_->verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded;
        if (mayScroll) scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        stack_->addWidget(scroll_);
        stack_->setCurrentWidget(scroll_);
        scroll_->setGeometry(stack_->contentsRect());
        if (mayScroll) scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        QEvent request(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(scroll_, &request);
        if (firstPage) showHeldListBodies();
    }
}

void HomeScreen::buildPage(const HomeLayout& layout) {
    // The list cards live on from page to page with their section and rows; they are made with
    // the first page rather than with the skeleton, which shows before them.
    if (!built_) makeListCards();
    built_ = true;
    activity_->setParent(nullptr);
    collections_->setParent(nullptr);
    if (scroll_) {
        stack_->removeWidget(scroll_);
        scroll_->deleteLater();
    }
    auto* page = new HomeScrollPage;
    auto* column = new QVBoxLayout(page);
    column->setSpacing(0);
    quickStartHolder_ = new QWidget;
    auto* holder = new QVBoxLayout(quickStartHolder_);
    holder->setContentsMargins(0, 0, 0, 0);
    shownSteps_.clear();
    auto* panels = new QBoxLayout(layout.wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    panels->setSpacing(HomeLayout::kGap);
    panels->addWidget(activity_, 1);
    panels->addWidget(collections_, 1);
    if (layout.wide) {
        column->setContentsMargins(HomeLayout::kWideSidePadding, HomeLayout::kWideTopPadding, HomeLayout::kWideSidePadding,
                                   HomeLayout::kWideBottomPadding);
        column->addWidget(quickStartTarget());
        column->addSpacing(HomeLayout::kGap);
        featuredRow_ = featuredRow();
        column->addWidget(featuredRow_);
        column->addSpacing(HomeLayout::kGap);
        carousel_ = nullptr;
    } else {
        column->setContentsMargins(HomeLayout::kCompactPadding, HomeLayout::kCompactPadding, HomeLayout::kCompactPadding,
                                   HomeLayout::kCompactPadding);
        carousel_ = new HomeFeaturedCarousel({seams_.animation, seams_.images, seams_.timers});
        connect(carousel_, &HomeFeaturedCarousel::pictureRatioMeasured, controller_.get(),
                &HomeScreenController::reportPictureRatio);
        connect(carousel_, &HomeFeaturedCarousel::pageChosen, controller_.get(), &HomeScreenController::showFeaturedPage);
        connect(carousel_, &HomeFeaturedCarousel::opened, this, [this](const QString& route) { seams_.go(route); });
        connect(carousel_, &HomeFeaturedCarousel::cardMade, this,
                [this](HomeFeaturedPanel panel) { showFeatured(*carousel_->madeCard(panel)); });
        carousel_->showPage(controller_->state().view.featuredPage);
        column->addWidget(carousel_);
        column->addSpacing(HomeLayout::kCompactPadding);
        column->addWidget(quickStartTarget());
        column->addSpacing(HomeLayout::kCompactPadding);
    }
    column->addLayout(panels);
    column->addStretch(1);
    auto* scroll = new AppSilkySingleChildScrollView(page, {}, nullptr, seams_.animation);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll_ = scroll;
    applySizes(layout);
}

void HomeScreen::applySizes(const HomeLayout& layout) {
    layout_ = layout;
    for (HomeListPanelCard* card : {activity_, collections_}) card->setFixedHeight(layout.listPanelHeight);
    if (layout.wide) {
        quickStartHolder_->setFixedHeight(layout.quickStartHeight);
        featuredRow_->setFixedHeight(layout.featuredHeight);
    } else {
        carousel_->setFeaturedHeight(layout.featuredHeight);
    }
    scroll_->setVerticalScrollBarPolicy(layout.scrolls ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void HomeScreen::makeListCards() {
    activity_ = new HomeListPanelCard(HomeListCard::activity, seams_.animation);
    collections_ = new HomeListPanelCard(HomeListCard::collections, seams_.animation);
    for (HomeListPanelCard* card : {activity_, collections_}) {
        connect(card, &HomeListPanelCard::sectionChosen, controller_.get(), &HomeScreenController::chooseSection);
        connect(card, &HomeListPanelCard::opened, this, [this](const QString& route) { seams_.go(route); });
    }
}

QWidget* HomeScreen::quickStartTarget() {
    // The guided tour points at the quick start as the home page.
    tourTarget_ = new GuidedTutorialTarget(quickStartHolder_, HomeTexts::tourTitle());
    return tourTarget_;
}

QWidget* HomeScreen::featuredRow() {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(HomeLayout::kGap);
    featuredCards_.clear();
    for (const HomeFeaturedPanel panel : {HomeFeaturedPanel::image, HomeFeaturedPanel::notes}) {
        auto* card = new HomeFeaturedCard(panel, {seams_.animation, seams_.images, seams_.timers});
        connect(card, &HomeFeaturedCard::pictureRatioMeasured, controller_.get(), &HomeScreenController::reportPictureRatio);
        featuredCards_.emplace_back(card);
        connect(card, &HomeFeaturedCard::opened, this, [this](const QString& route) { seams_.go(route); });
        layout->addWidget(card, 1);
    }
    return row;
}

void HomeScreen::fillQuickStart() {
    const HomeScreenController::State& state = controller_->state();
    shownSteps_ = state.content.quickStart;
    shownNow_ = state.now;
    QLayout* holder = quickStartHolder_->layout();
    while (QLayoutItem* item = holder->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    QWidget* cards = homeQuickStartCards(shownSteps_, state.now, layout_.wide,
                                         [this](const QString& route) { seams_.go(route); });
    holder->addWidget(cards);
    // Made apart from a page already showing, they show now rather than a turn later; on a page
    // still to be shown they show with it, laid out once at its width rather than first at their own.
    if (quickStartHolder_->isVisible()) cards->show();
}

void HomeScreen::showPanels(bool holdListBodies) {
    if (holdListBodies) heldListBodies_ = {activity_, collections_};
    for (HomeListPanelCard* card : {activity_, collections_}) {
        // A body held for after the first frame is filled then, from the state of that moment.
        if (std::ranges::find(heldListBodies_, card) != heldListBodies_.end()) {
            card->showSection(controller_->sectionOf(card->card()));
        } else {
            showListCard(*card);
        }
    }
    for (const HomeFeaturedPanel panel : {HomeFeaturedPanel::image, HomeFeaturedPanel::notes}) {
        if (HomeFeaturedCard* card = madeFeaturedCard(panel)) showFeatured(*card);
    }
}

void HomeScreen::showListCard(HomeListPanelCard& card) {
    const HomeListSection section = controller_->sectionOf(card.card());
    card.show(section, homeRowsFor(section, controller_->state()));
}

void HomeScreen::showHeldListBodies() {
    const QWidget* view = scroll_->viewport();
    std::vector<HomeListPanelCard*> below;
    for (HomeListPanelCard* card : heldListBodies_) {
        const QWidget* body = card->body();
        if (QRect(body->mapTo(view, QPoint(0, 0)), body->size()).intersects(view->rect())) {
            showListCard(*card);
        } else {
            below.push_back(card);
        }
    }
    heldListBodies_ = std::move(below);
    if (!heldListBodies_.empty())
        QCoreApplication::postEvent(this, new QEvent(kShowHeldListBodies), Qt::LowEventPriority);
}

void HomeScreen::customEvent(QEvent* event) {
    if (event->type() != kShowHeldListBodies) return QWidget::customEvent(event);
    for (HomeListPanelCard* card : heldListBodies_) showListCard(*card);
    heldListBodies_.clear();
}

void HomeScreen::showFeatured(HomeFeaturedCard& card) {
    const HomeScreenController::State& state = controller_->state();
    if (card.panel() == HomeFeaturedPanel::image) {
        card.showImagePanel(state.content.imagePanel);
    } else {
        card.showNotes(state.content.notes, homeListRowsOf(state.content.recentClasses, state.now), state.now);
    }
}

void HomeScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    showState();
}

void HomeScreen::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange && built_) {
        if (tourTarget_) tourTarget_->setTitle(HomeTexts::tourTitle());
        shownSteps_.clear();
        showState();
    }
    QWidget::changeEvent(event);
}

}  // namespace sk
