#pragma once

#include "state/tutorials/tutorial_drawer_language.h"
#include "ui/tutorials/tutorial_guide_catalog.h"

#include <QWidget>

namespace sk {

class TutorialDrawer;

// The tutorial drawer shown over a page: it covers its host with a dimming scrim and holds the
// drawer against the host's right edge, full height, following the host's size. A click on the
// scrim, the drawer's close button or Escape closes it; closing deletes the overlay.
class TutorialDrawerOverlay final : public QWidget {
    Q_OBJECT
public:
    TutorialDrawerOverlay(TutorialDrawerConfig config, TutorialDrawerLanguageNotifier& language, QWidget& host);

    TutorialDrawer* drawer() const { return drawer_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void fitHost();

    QWidget& host_;
    TutorialDrawer* drawer_;
};

// Opens the drawer with the guides over `host` (the shell's page area or its window) and gives it
// the keyboard focus. `language` must outlive it. The shell asks tutorialDrawerConfigForRoute for
// `config` and offers the drawer only where that gives guides.
TutorialDrawerOverlay* openTutorialDrawer(TutorialDrawerLanguageNotifier& language, TutorialDrawerConfig config,
                                          QWidget& host);

}  // namespace sk
