#include "ui/notifications/app_notification_host.h"

#include "core/time/clock.h"
#include "state/notifications/app_notification_host_controller.h"
#include "ui/notifications/app_notification_banner.h"

#include <QGraphicsOpacityEffect>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace sk {
namespace {

double easeOutCubic(double t) { return 1 - std::pow(1 - t, 3); }
double easeInCubic(double t) { return t * t * t; }

// How far in a banner is, 0 (gone) to 1 (in place), at `t` of the transition: the incoming one
// on the ease-out curve, the outgoing one running back on the ease-in curve, both then shaped by
// the banner's own ease-out.
double presence(double t, bool entering) {
    return easeOutCubic(entering ? easeOutCubic(t) : easeInCubic(1 - t));
}

// Banners go away from inside their own button handlers, so they are deleted later.
void discard(QPointer<AppNotificationBanner>& banner) {
    if (!banner) return;
    banner->hide();
    banner->deleteLater();
    banner = nullptr;
}

void setPresence(AppNotificationBanner& banner, double value) {
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(banner.graphicsEffect());
    if (value >= 1) {
        banner.setGraphicsEffect(nullptr);
        return;
    }
    if (!effect) {
        effect = new QGraphicsOpacityEffect(&banner);
        banner.setGraphicsEffect(effect);
    }
    effect->setOpacity(value);
}

}  // namespace

AppNotificationHost::AppNotificationHost(AppNotificationHostController& controller, QWidget* content,
                                         Options options, QWidget* parent, const AnimationSeams& seams)
    : QWidget(parent),
      controller_(controller),
      content_(content),
      options_(options),
      clock_(seams.clock),
      ticker_(seams.makeTicker()) {
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    if (content_) layout_->addWidget(content_);
    connect(ticker_.get(), &FrameTicker::frame, this, &AppNotificationHost::onFrame);
    connect(&controller_, &AppNotificationHostController::changed, this, &AppNotificationHost::sync);
    sync();
}

AppNotificationHost::~AppNotificationHost() = default;

QRect AppNotificationHost::cardPlace(int height) const {
    const int width = std::max(0, std::min(options_.maxWidth, this->width() - 2 * options_.sideInset));
    return {(this->width() - width) / 2, options_.topOffset, width, height};
}

void AppNotificationHost::sync() {
    const auto& active = controller_.state().active;
    if (!active) {
        // A dismissal publishes the empty state first; when another notification is queued it
        // follows straight away, and the banner stays until it can hand over to it.
        if (controller_.state().queuedCount > 0 && banner_) {
            banner_->setAttribute(Qt::WA_TransparentForMouseEvents);
            return;
        }
        discard(leaving_);
        discard(banner_);
        finishTransition();
        makeRoom();
        return;
    }
    if (banner_ && banner_->notification() == *active) return;

    discard(leaving_);
    leaving_ = banner_;
    if (leaving_) leaving_->setAttribute(Qt::WA_TransparentForMouseEvents);
    banner_ = new AppNotificationBanner(*active, this);
    connect(banner_, &AppNotificationBanner::dismissRequested, &controller_, &AppNotificationHostController::dismiss);
    transitionStart_ = clock_->now();
    progress_ = 0;
    ticker_->start();
    placeBanners();
    banner_->show();
    banner_->raise();
}

void AppNotificationHost::onFrame() {
    if (!transitionStart_) return;
    const double elapsed =
        static_cast<double>(clock_->now().microsecondsSinceEpoch() - transitionStart_->microsecondsSinceEpoch()) /
        1000.0;
    progress_ = std::clamp(elapsed / transitionMilliseconds, 0.0, 1.0);
    if (progress_ >= 1) {
        discard(leaving_);
        finishTransition();
    }
    placeBanners();
}

void AppNotificationHost::finishTransition() {
    transitionStart_.reset();
    progress_ = 1;
    ticker_->stop();
}

int AppNotificationHost::cardHeightOf(const AppNotificationBanner& banner) const {
    const QMargins shadow = AppNotificationBanner::shadowMargins();
    const int outerWidth = cardPlace(0).width() + shadow.left() + shadow.right();
    const int outerHeight = banner.hasHeightForWidth() ? banner.heightForWidth(outerWidth) : banner.sizeHint().height();
    return outerHeight - shadow.top() - shadow.bottom();
}

void AppNotificationHost::placeBanners() {
    const auto place = [&](AppNotificationBanner* banner, double value) {
        if (!banner) return;
        const int cardHeight = cardHeightOf(*banner);
        const int slide = static_cast<int>(std::lround(-0.18 * cardHeight * (1 - value)));
        banner->setGeometry(cardPlace(cardHeight).translated(0, slide).marginsAdded(AppNotificationBanner::shadowMargins()));
        setPresence(*banner, value);
    };
    place(leaving_, presence(progress_, false));
    place(banner_, presence(progress_, true));
    makeRoom();
}

void AppNotificationHost::makeRoom() {
    if (!options_.makesRoom) return;
    // Room for the banner that is coming or staying, not for one on its way out.
    constexpr int kGapBelowBanner = 12;
    const bool shown = banner_ && !banner_->testAttribute(Qt::WA_TransparentForMouseEvents);
    const int room = shown ? cardPlace(cardHeightOf(*banner_)).bottom() + 1 + kGapBelowBanner : 0;
    if (layout_->contentsMargins().top() != room) layout_->setContentsMargins(0, room, 0, 0);
}

void AppNotificationHost::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeBanners();
}

}  // namespace sk
