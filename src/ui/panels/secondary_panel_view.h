#pragma once

#include "ui/panels/panel_navigation.h"
#include "state/panels/panel_sources.h"
#include "ui/panels/secondary_panel_content.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace sk {

class SecondaryPanelFrame;

// What a panel's content is built from: the data it shows and where it stands.
struct PanelScope {
    PanelSources& data;
    const PanelNavigation& navigation;
};

// Makes a panel's whole content from its scope; called again after every change it watched.
using PanelContentBuilder = std::function<SecondaryPanelContent(PanelScope&)>;

// One secondary panel on screen: the frame, filled by its builder, built again (once per turn of
// the event loop) after each change of the location, of the data the builder read, of the
// wallpaper and of the language. Keeps nothing of its own between builds. Hidden, it follows
// nothing and builds again as it shows, so that a shell may keep it for when its section returns.
class SecondaryPanelView final : public QWidget {
    Q_OBJECT
public:
    // `router` must outlive the view.
    SecondaryPanelView(std::unique_ptr<PanelSources> sources, AppRouter& router, std::function<void()> onNavigate,
                       PanelContentBuilder builder, QWidget* parent = nullptr);

    SecondaryPanelFrame* frame() const { return frame_; }
    // Builds the content now (the queued builds call it too).
    void rebuild();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void scheduleRebuild();

    std::unique_ptr<PanelSources> sources_;
    PanelNavigation navigation_;
    PanelContentBuilder builder_;
    SecondaryPanelFrame* frame_;
    bool rebuildQueued_ = false;
    bool putAway_ = false;  // hidden itself: follows nothing until it shows again
};

}  // namespace sk
