#pragma once

#include "ui/panels/panel_navigation.h"
#include "ui/panels/panel_watcher.h"
#include "ui/panels/secondary_panel_content.h"

#include <QWidget>

#include <functional>

namespace sk {

class SecondaryPanelFrame;

// What a panel's content is built from: the data it watches and where it stands.
struct PanelScope {
    PanelWatcher& data;
    const PanelNavigation& navigation;
};

// Makes a panel's whole content from its scope; called again after every change it watched.
using PanelContentBuilder = std::function<SecondaryPanelContent(PanelScope&)>;

// One secondary panel on screen: the frame, filled by its builder, built again (once per turn of
// the event loop) after each change of the location, of the data the builder read, of the
// wallpaper and of the language. Keeps nothing of its own between builds.
class SecondaryPanelView final : public QWidget {
    Q_OBJECT
public:
    // `providers` and `router` must outlive the view.
    SecondaryPanelView(ProviderContainer& providers, AppRouter& router, std::function<void()> onNavigate,
                       PanelContentBuilder builder, QWidget* parent = nullptr);

    SecondaryPanelFrame* frame() const { return frame_; }
    // Builds the content now (the queued builds call it too).
    void rebuild();

protected:
    void changeEvent(QEvent* event) override;

private:
    void scheduleRebuild();

    PanelWatcher watcher_;
    PanelNavigation navigation_;
    PanelContentBuilder builder_;
    SecondaryPanelFrame* frame_;
    bool rebuildQueued_ = false;
};

}  // namespace sk
