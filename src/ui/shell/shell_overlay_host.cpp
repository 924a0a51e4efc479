/*
 * Stacks three children in one widget: the page at the back, a scrim over all of it, and a surface
 * at the left that holds the panel. No layout manages them, so place() sets their geometry at each
 * resize and each time a panel is shown. Scrim presses and Escape arrive through the event filter,
 * which only emits closeRequested(); the panel stays until closePanel() is called.
 */
#include "ui/shell/shell_overlay_host.h"

#include "ui/theme/color_blend.h"
#include "ui/theme/theme_installer.h"

#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace sk {

namespace {

// Paints the scrim over the page, or the panel's raised surface.
class OverlayLayer final : public QWidget {
public:
    enum class Kind { scrim, surface };
    OverlayLayer(Kind kind, QWidget* parent) : QWidget(parent), kind_(kind) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (kind_ == Kind::scrim) {
            painter.fillRect(rect(), QColor(0, 0, 0, 66));
            return;
        }
        const ColorScheme scheme = installedColorScheme();
        const VasoDecorationTheme decoration = installedDecorationTheme();
        painter.fillRect(rect(), mixColors(scheme.surface, decoration.panelTint, 0.12 * decoration.intensity));
        painter.fillRect(QRect(width() - 1, 0, 1, height()), withOpacity(scheme.shadow, 0.3));
    }

private:
    Kind kind_;
};

}  // namespace

ShellOverlayHost::ShellOverlayHost(QWidget* page, QWidget* parent)
    : QWidget(parent), page_(page), scrim_(new OverlayLayer(OverlayLayer::Kind::scrim, this)),
      surface_(new OverlayLayer(OverlayLayer::Kind::surface, this)) {
    page_->setParent(this);
    scrim_->setObjectName(QStringLiteral("ShellOverlayScrim"));
    scrim_->hide();
    scrim_->installEventFilter(this);
    surface_->hide();
    auto* surfaceLayout = new QVBoxLayout(surface_);
    // Keeps the last pixel column free for the edge line the surface paints: at 340 wide, the
    // panel gets 339 and the line sits at x = 339.
    surfaceLayout->setContentsMargins(0, 0, 1, 0);
}

void ShellOverlayHost::showPanel(QWidget* panel, int width) {
    closePanel();
    panel_ = panel;
    panelWidth_ = width;
    surface_->layout()->addWidget(panel);
    place();
    scrim_->show();
    // The page was given its parent after the scrim and the surface were made, so it lies above
    // them until they are raised. The surface is raised last to end up over the scrim.
    scrim_->raise();
    surface_->show();
    surface_->raise();
    // A key press that a focused child ignores travels up through its parents, so this one filter
    // also sees Escape from inside the panel.
    panel->installEventFilter(this);
    panel->setFocus();
}

void ShellOverlayHost::closePanel() {
    // Deleted later: the panel may be the one asking, from inside a click of its own.
    if (panel_) {
        panel_->hide();
        panel_->deleteLater();
        panel_ = nullptr;
    }
    // Done even without a panel, so one deleted elsewhere leaves no scrim behind.
    scrim_->hide();
    surface_->hide();
}

void ShellOverlayHost::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void ShellOverlayHost::place() {
    page_->setGeometry(rect());
    scrim_->setGeometry(rect());
    // In a host narrower than the panel the surface stops at the edge: a 340 panel in a 320 host
    // is 320 wide.
    surface_->setGeometry(0, 0, qMin(panelWidth_, width()), height());
}

bool ShellOverlayHost::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scrim_ && event->type() == QEvent::MouseButtonPress) {
        Q_EMIT closeRequested();
        return true;
    }
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && panel_) {
        Q_EMIT closeRequested();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace sk
