#pragma once

#include "core/time/timestamp.h"
#include "ui/widgets/scroll/frame_ticker.h"

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

#include <memory>
#include <optional>

namespace sk {

class AppNotificationBanner;
class AppNotificationHostController;

// Lays the active in-app notification over a page: the page fills the host (below the banner's
// room, where the host makes room for it), and the banner sits at its top, `topOffset` down, kept
// `sideInset` from each side and at most `maxWidth` wide, centred. The host only shows what the host controller publishes and reports the user's
// dismissals back to it; it never queues or times anything. Several hosts may watch one
// controller (a page over the shell): each shows the same notification, and a dismissal in one
// removes it from all.
//
// When one notification follows another, the old banner fades and slides up out of its place
// while the new one fades and slides in, over 260 ms of the injected animation clock. The last
// one vanishes at once. Main thread only.
class AppNotificationHost final : public QWidget {
    Q_OBJECT
public:
    struct Options {
        int topOffset = 12;
        int sideInset = 16;
        int maxWidth = 720;
        // The page moves down while a banner shows, by the banner's height and 12 more, so that the
        // banner covers nothing of the page's top (a form's name, a list's search box). Otherwise
        // the banner stands over the page.
        bool makesRoom = false;
    };
    static constexpr int transitionMilliseconds = 260;

    // `controller` must outlive the host. The host takes ownership of `content` (may be null).
    AppNotificationHost(AppNotificationHostController& controller, QWidget* content, Options options,
                        QWidget* parent = nullptr, const AnimationSeams& seams = AnimationSeams::system());
    ~AppNotificationHost() override;

    QWidget* content() const { return content_; }
    // The banner of the notification on screen (or of the one that just ended while the next is
    // on its way); null when there is none.
    AppNotificationBanner* banner() const { return banner_; }
    // The banner on its way out during a transition; null otherwise.
    AppNotificationBanner* leavingBanner() const { return leaving_; }
    // Where the card of a banner of `height` stands when fully in.
    QRect cardPlace(int height) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void sync();
    void onFrame();
    void placeBanners();
    int cardHeightOf(const AppNotificationBanner& banner) const;
    void makeRoom();
    void finishTransition();

    AppNotificationHostController& controller_;
    QWidget* content_;
    Options options_;
    const Clock* clock_;
    std::unique_ptr<FrameTicker> ticker_;
    QVBoxLayout* layout_;
    QPointer<AppNotificationBanner> banner_;
    QPointer<AppNotificationBanner> leaving_;
    std::optional<Timestamp> transitionStart_;
    double progress_ = 1;  // of the running transition, 0 to 1 in time
};

}  // namespace sk
