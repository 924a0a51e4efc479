#include "state/home/home_screen_controller.h"

#include <algorithm>
#include <cmath>

namespace sk {

const std::vector<HomeListSection>& sectionsOf(HomeListCard card) {
    static const std::vector<HomeListSection> activity{HomeListSection::timeline, HomeListSection::forms,
                                                       HomeListSection::records};
    static const std::vector<HomeListSection> collections{HomeListSection::classes, HomeListSection::groups};
    return card == HomeListCard::activity ? activity : collections;
}

HomeScreenController::HomeScreenController(std::unique_ptr<HomeScreenSources> sources, const Clock& clock,
                                           TimerSource& timers, QObject* parent)
    : QObject(parent), sources_(std::move(sources)), clock_(clock), timers_(timers) {
    connect(sources_.get(), &HomeScreenSources::changed, this, &HomeScreenController::takeSourceChange);
    state_.content = deriveHomeScreenState(sources_->values(), usage_);
    state_.now = clock_.now();
    refresh_ = timers_.callAfter(kLabelRefresh, [this] { refreshLabels(); });
}

HomeScreenController::~HomeScreenController() = default;

HomeListSection HomeScreenController::sectionOf(HomeListCard card) const {
    return card == HomeListCard::activity ? state_.view.activity : state_.view.collections;
}

void HomeScreenController::chooseSection(HomeListSection section) {
    State next = state_;
    const auto& activity = sectionsOf(HomeListCard::activity);
    if (std::find(activity.begin(), activity.end(), section) != activity.end()) {
        next.view.activity = section;
    } else {
        next.view.collections = section;
    }
    setState(std::move(next));
}

void HomeScreenController::showFeaturedPage(int page) {
    State next = state_;
    next.view.featuredPage = std::clamp(page, 0, kFeaturedPanelCount - 1);
    setState(std::move(next));
}

void HomeScreenController::reportPictureRatio(double ratio) {
    if (!std::isfinite(ratio) || ratio <= 0) return;
    if (std::abs(ratio - state_.view.featuredAspectRatio) < kRatioStep) return;
    State next = state_;
    next.view.featuredAspectRatio = ratio;
    setState(std::move(next));
}

void HomeScreenController::takeSourceChange() {
    if (!state_.content.loading) {
        deriveContent();
        return;
    }
    // The sources' first values come in queued calls of their own, one after another, once the
    // page is made: the content is worked out and the page built once, after the last of them,
    // rather than at the first with the others missing and again at each of the others. That
    // build also comes after the calls the window's first frame queued.
    if (firstDerivationPlanned_) return;
    firstDerivationPlanned_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            firstDerivationPlanned_ = false;
            deriveContent();
        },
        Qt::QueuedConnection);
}

void HomeScreenController::deriveContent() {
    State next = state_;
    next.content = deriveHomeScreenState(sources_->values(), usage_);
    next.now = clock_.now();
    setState(std::move(next));
}

void HomeScreenController::refreshLabels() {
    refresh_ = timers_.callAfter(kLabelRefresh, [this] { refreshLabels(); });
    State next = state_;
    next.now = clock_.now();
    setState(std::move(next));
}

void HomeScreenController::setState(State next) {
    if (next == state_) return;
    state_ = std::move(next);
    Q_EMIT changed();
}

}  // namespace sk
