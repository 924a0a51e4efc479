#include "ui/panels/secondary_panel_view.h"

#include "state/panels/wallpaper_backdrop.h"
#include "ui/panels/form_outline_list_view.h"
#include "ui/panels/panel_tile_list_view.h"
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
    if (putAway_ || rebuildQueued_) return;
    rebuildQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        rebuildQueued_ = false;
        if (!putAway_) rebuild();
    });
}

void SecondaryPanelView::rebuild() {
    sources_->beginBuild();
    PanelScope scope{*sources_, navigation_};
    frame_->setContent(builder_(scope));
    frame_->setWallpaper(watchedWallpaper(*sources_));
    sources_->endBuild();
}

void SecondaryPanelView::showEvent(QShowEvent* event) {
    if (putAway_) {
        putAway_ = false;
        rebuild();
        // Back at the top, as a panel made anew would stand.
        frame_->listView()->scrollToTop();
        frame_->outlineView()->scrollToTop();
    }
    QWidget::showEvent(event);
}

void SecondaryPanelView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Only a panel hidden itself is put away, not one inside a window that hides.
    if (!isHidden() || !testAttribute(Qt::WA_WState_ExplicitShowHide)) return;
    // An empty build lets go of everything the last one followed, as a panel that went would,
    // and what it shows is made again from the present when it comes back.
    sources_->beginBuild();
    sources_->endBuild();
    putAway_ = true;
}

void SecondaryPanelView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) scheduleRebuild();
}

}  // namespace sk
