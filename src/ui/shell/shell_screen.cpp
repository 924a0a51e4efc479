#include "ui/shell/shell_screen.h"

#include "ui/shell/shell_desktop_layout.h"
#include "ui/shell/shell_mobile_layout.h"
#include "ui/shell/shell_tablet_layout.h"
#include "ui/theme/color_blend.h"
#include "ui/theme/theme_installer.h"

#include <QEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace sk {

ShellScreen::ShellScreen(ShellServices services, ShellCollaborators collaborators, QWidget* pages, QWidget* parent)
    : QWidget(parent), collaborators_(std::move(collaborators)),
      feed_(services.router, services.actions, services.folder, std::move(services.titles),
            collaborators_.hasTutorials),
      context_{services.router, feed_, services.folder, services.syncInputs, services.schoolLogo,
               services.notifications, collaborators_},
      pages_(pages) {
    setObjectName(QStringLiteral("ShellScreen"));
    // The window may get narrower than the layout on screen needs: a narrower layout takes over.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setAttribute(Qt::WA_OpaquePaintEvent);
    pages_->setParent(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    connect(&feed_, &ShellHeaderFeed::changed, this, [this] {
        if (layout_) layout_->refresh();
    });
    // The frame is made at the first resize, which comes before the shell is first shown: only
    // then is its width known, and a frame made for a guess would be made again at once.
}

ShellScreen::~ShellScreen() {
    // The layout goes first: its widgets follow the feed and the context.
    delete layout_.data();
}

void ShellScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    useLayout(shellLayoutForWidth(event->size().width()));
}

void ShellScreen::useLayout(ShellLayout next) {
    if (layout_ && layout_->shellLayout() == next) return;
    // The pages stay: only the frame around them is made again.
    pages_->setParent(this);
    pages_->hide();
    delete layout_.data();
    switch (next) {
        case ShellLayout::mobile: layout_ = new ShellMobileLayout(context_, pages_); break;
        case ShellLayout::tablet: layout_ = new ShellTabletLayout(context_, pages_); break;
        case ShellLayout::desktop: layout_ = new ShellDesktopLayout(context_, pages_); break;
    }
    QWidget::layout()->addWidget(layout_);
    // The new frame takes the whole shell now, not at the next turn of the event loop: the window's
    // first frame is painted before then and would show it at a child's default size. A layout
    // sizes only shown widgets, and the frame would be shown in that later turn too.
    layout_->show();
    QWidget::layout()->activate();
}

void ShellScreen::paintEvent(QPaintEvent*) {
    // The shell paints the window's colour itself wherever its backdrop does not cover it, so the
    // window and the hosts around the shell are not filled first under it at every paint.
    QPainter painter(this);
    const VasoDecorationTheme decoration = installedDecorationTheme();
    if (decoration.intensity <= 0) {
        painter.fillRect(rect(), palette().window());
        return;
    }
    const ColorScheme scheme = installedColorScheme();
    const QColor topLeft = mixColors(scheme.surface, decoration.panelTint, 0.2 * decoration.intensity);
    const QColor bottomRight = mixColors(scheme.surface, decoration.artworkTint, 0.14 * decoration.intensity);
    if (topLeft.alpha() < 255 || bottomRight.alpha() < 255) painter.fillRect(rect(), palette().window());
    // The backdrop covers whole pixels: it is filled as a plain rectangle, with the same pixels as
    // through the antialiasing rasterizer and at less cost; only the round tint needs that.
    QLinearGradient backdrop(rect().topLeft(), rect().bottomRight());
    backdrop.setColorAt(0, topLeft);
    backdrop.setColorAt(1, bottomRight);
    painter.fillRect(rect(), backdrop);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(decoration.selectedTint, 0.22 * decoration.intensity));
    painter.drawEllipse(QRectF(width() + 80 - 260, -110, 260, 260));
}

void ShellScreen::changeEvent(QEvent* event) {
    // Labels and titles come in the installed language, glyphs in the theme's colours.
    if (layout_ && (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange)) {
        layout_->refresh();
    }
    if (event->type() == QEvent::LanguageChange) feed_.reloadTitle();
    QWidget::changeEvent(event);
}

}  // namespace sk
