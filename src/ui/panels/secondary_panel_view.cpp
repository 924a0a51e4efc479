#include "ui/panels/secondary_panel_view.h"

#include "state/panels/wallpaper_backdrop.h"
#include "ui/panels/secondary_panel_frame.h"

#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace sk {
namespace {

// The backdrop of the stored wallpaper; the custom picture's bytes are watched only when the
// settings name one.
WallpaperBackdrop watchedWallpaper(PanelSources& data) {
    const SecondaryPanelWallpaperSettings& settings = data.wallpaper();
    if (!settings.hasCustomWallpaper())
        return resolveWallpaperBackdrop(settings, WallpaperImageBytes::data(std::nullopt));
    const QString sha256 = settings.customImageSha256->trimmed();
    return resolveWallpaperBackdrop(settings, data.wallpaperImageBytes(sha256));
}

}  // namespace

SecondaryPanelView::SecondaryPanelView(std::unique_ptr<PanelSources> sources, AppRouter& router,
                                       std::function<void()> onNavigate, PanelContentBuilder builder, QWidget* parent)
    : QWidget(parent),
      sources_(std::move(sources)),
      navigation_(router, std::move(onNavigate)),
      builder_(std::move(builder)),
      frame_(new SecondaryPanelFrame(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame_);
    sources_->setOnChange([this] { scheduleRebuild(); });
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
    sources_->beginBuild();
    PanelScope scope{*sources_, navigation_};
    frame_->setContent(builder_(scope));
    frame_->setWallpaper(watchedWallpaper(*sources_));
    sources_->endBuild();
}

void SecondaryPanelView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) scheduleRebuild();
}

}  // namespace sk
