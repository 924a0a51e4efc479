/*
 * Lays the tutorial drawer over a host widget and keeps it fitted there. The overlay is a child of
 * the host and watches its resize events, refitting itself and the drawer each time. The drawer's
 * closeRequested is tied to close, and with WA_DeleteOnClose that ends the overlay and the drawer
 * in it.
 */
#include "ui/tutorials/tutorial_drawer_overlay.h"

#include "ui/tutorials/tutorial_drawer.h"

#include <QEvent>
#include <QPainter>

namespace sk {

TutorialDrawerOverlay::TutorialDrawerOverlay(TutorialDrawerConfig config, TutorialDrawerLanguageNotifier& language,
                                             QWidget& host)
    : QWidget(&host), host_(host), drawer_(new TutorialDrawer(std::move(config), language, this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    connect(drawer_, &TutorialDrawer::closeRequested, this, &QWidget::close);
    host_.installEventFilter(this);
    fitHost();
}

void TutorialDrawerOverlay::fitHost() {
    setGeometry(host_.rect());
    // A host 1000 wide puts the drawer at x = 560 with its full 440; one 300 wide gets a drawer of
    // 300 at x = 0.
    const int width = std::min(TutorialDrawer::kWidth, host_.width());
    drawer_->setFixedWidth(width);
    drawer_->setGeometry(host_.width() - width, 0, width, host_.height());
}

bool TutorialDrawerOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &host_ && event->type() == QEvent::Resize) fitHost();
    return QWidget::eventFilter(watched, event);
}

void TutorialDrawerOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 138));
}

void TutorialDrawerOverlay::mousePressEvent(QMouseEvent*) { close(); }

TutorialDrawerOverlay* openTutorialDrawer(TutorialDrawerLanguageNotifier& language, TutorialDrawerConfig config,
                                          QWidget& host) {
    auto* overlay = new TutorialDrawerOverlay(std::move(config), language, host);
    overlay->show();
    overlay->raise();
    // With the focus on the drawer, Escape reaches its keyPressEvent.
    overlay->drawer()->setFocus();
    return overlay;
}

}  // namespace sk
