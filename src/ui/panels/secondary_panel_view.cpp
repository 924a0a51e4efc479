#include "ui/panels/secondary_panel_view.h"

#include "state/panels/panel_source_providers.h"
#include "state/panels/wallpaper_backdrop.h"
#include "state/providers/settings_providers.h"
#include "ui/panels/secondary_panel_frame.h"

#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace sk {
namespace {

// The backdrop of the stored wallpaper; the custom picture's bytes are watched only when the
// settings name one.
WallpaperBackdrop watchedWallpaper(PanelWatcher& data) {
    const SecondaryPanelWallpaperSettings& settings = data.watch(secondaryPanelWallpaperProvider).state();
    if (!settings.hasCustomWallpaper())
        return resolveWallpaperBackdrop(settings, WallpaperImageBytes::data(std::nullopt));
    const QString sha256 = settings.customImageSha256->trimmed();
    return resolveWallpaperBackdrop(settings, data.watch(secondaryPanelWallpaperImageBytesProvider(sha256)).value());
}

}  // namespace

SecondaryPanelView::SecondaryPanelView(ProviderContainer& providers, AppRouter& router, std::function<void()> onNavigate,
                                       PanelContentBuilder builder, QWidget* parent)
    : QWidget(parent),
      watcher_(providers, [this] { scheduleRebuild(); }),
      navigation_(router, std::move(onNavigate)),
      builder_(std::move(builder)),
      frame_(new SecondaryPanelFrame(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame_);
    connect(&router, &AppRouter::changed, this, &SecondaryPanelView::scheduleRebuild);
    rebuild();
}

void SecondaryPanelView::scheduleRebuild() {
    if (rebuildQueued_) return;
    rebuildQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        rebuildQueued_ = false;
        rebuild();
    });
}

void SecondaryPanelView::rebuild() {
    watcher_.beginBuild();
    PanelScope scope{watcher_, navigation_};
    frame_->setContent(builder_(scope));
    frame_->setWallpaper(watchedWallpaper(watcher_));
    watcher_.endBuild();
}

void SecondaryPanelView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) scheduleRebuild();
}

}  // namespace sk
