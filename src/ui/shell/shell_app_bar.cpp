/*
 * Lays out one header as a row: a leading control, the title and the right buttons. showHeader()
 * keeps the header and both callbacks, and rebuild() makes the controls from them; it runs again
 * from the kept values when the language or palette changes, as icons and tooltips are fixed when
 * a control is made. Only the title widget lives through a rebuild. It paints its own text,
 * shortened to the width it is given.
 */
#include "ui/shell/shell_app_bar.h"

#include "core/logging/log.h"
#include "ui/shell/shell_app_bar_button.h"
#include "ui/shell/shell_bar_decoration.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/icons8_icon.h"
#include "ui/widgets/icons/material_icon.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace sk {

namespace {

const QString kShellAppBarLog = QStringLiteral("ShellAppBar");

// Shared by the title's sizeHint() and paintEvent(), so that it is measured in the font it is
// drawn in.
QFont appBarTitleFont(const QFont& base) {
    QFont font = base;
    font.setPixelSize(16);
    font.setWeight(QFont::DemiBold);
    return font;
}

QIcon pageIcon(const ShellHeader& header, const QColor& color) {
    return icons8Icon(header.iconAsset, header.icon, color);
}

QToolButton* leadingToolButton(const QIcon& icon, const QString& tooltip, std::function<void()> action) {
    auto* button = new QToolButton;
    button->setObjectName(QStringLiteral("ShellAppBarLeading"));
    button->setAutoRaise(true);
    button->setIcon(icon);
    button->setIconSize(QSize(24, 24));
    button->setToolTip(tooltip);
    button->setAccessibleName(tooltip);
    button->setFocusPolicy(Qt::StrongFocus);
    // The button owns its copy of the action. An empty action leaves the button enabled, and a
    // click then does nothing.
    QObject::connect(button, &QToolButton::clicked, button, [action = std::move(action)] {
        if (action) action();
    });
    return button;
}

}  // namespace

ShellAppBar::ShellAppBar(QWidget* parent)
    : QWidget(parent), row_(new QHBoxLayout(this)), title_(new ShellAppBarTitle) {
    setObjectName(QStringLiteral("ShellAppBar"));
    setFixedHeight(kHeight);
    // The 1 at the bottom keeps the controls off the border line that paintEvent() draws there.
    row_->setContentsMargins(15, 0, 15, 1);
    row_->setSpacing(0);
    title_->setObjectName(QStringLiteral("ShellAppBarTitle"));
}

void ShellAppBar::showHeader(const ShellHeader& header, std::function<void()> back, std::function<void()> menu) {
    header_ = header;
    back_ = std::move(back);
    menu_ = std::move(menu);
    // From now on changeEvent() may rebuild; before the first header there is nothing to build
    // from.
    shown_ = true;
    log(QStringLiteral("ShellAppBar.build: title=\"%1\" showBack=%2 rightButtons=%3")
            .arg(header.title, header.showBack ? QStringLiteral("true") : QStringLiteral("false"))
            .arg(header.rightButtons.size()),
        kShellAppBarLog);
    rebuild();
}

void ShellAppBar::rebuild() {
    // Deleted later because a rebuild may start inside the click of one of these very buttons.
    // They are hidden at once, or they would stay on view beside the new ones until then.
    for (QWidget* old : built_) {
        old->hide();
        old->deleteLater();
    }
    // Emptying the row below deletes only layout items, not their widgets. The title is not in
    // built_, so it remains the bar's child and is put back into the new row.
    built_.clear();
    while (row_->count() > 0) delete row_->takeAt(0);
    leadingButton_ = nullptr;

    const QColor onSurface = installedColorScheme().onSurface;
    QWidget* leading = nullptr;
    // The first match wins: the screen's own button, then back, then menu, then the bare page
    // icon. A header with both showBack and menu gets the back control. In the last case
    // leadingButton_ stays null, as a label cannot be pressed.
    if (header_.leading) {
        leadingButton_ = buildAppBarButton(*header_.leading, onSurface);
        leading = leadingButton_;
    } else if (header_.showBack) {
        const QIcon icon = header_.arrow ? materialIcon(u"arrow_back", onSurface) : pageIcon(header_, onSurface);
        leadingButton_ = leadingToolButton(icon, tr("Go back"), back_);
        leading = leadingButton_;
    } else if (header_.menu) {
        leadingButton_ = leadingToolButton(pageIcon(header_, onSurface), tr("Open navigation menu"), menu_);
        leading = leadingButton_;
    } else {
        auto* icon = new QLabel;
        icon->setObjectName(QStringLiteral("ShellAppBarPageIcon"));
        icon->setPixmap(buildIcons8Icon(header_.iconAsset, header_.icon, 24, onSurface, devicePixelRatioF()));
        leading = icon;
    }
    built_.append(leading);
    row_->addWidget(leading, 0, Qt::AlignVCenter);
    row_->addSpacing(12);
    title_->setTitle(header_.title);
    // The only stretch in the row, so the title takes the free width and pushes the right buttons
    // to the end.
    row_->addWidget(title_, 1);
    if (!header_.rightButtons.empty()) row_->addSpacing(8);
    bool first = true;
    for (const ShellAppBarButtonConfig& config : header_.rightButtons) {
        // Only a text button gets a gap before it. For text, text, icon there is 8 after the
        // title, 8 between the two texts and none before the icon.
        if (!first && config.type == ShellAppBarButtonType::text) row_->addSpacing(8);
        first = false;
        QAbstractButton* button = buildAppBarButton(config, onSurface);
        built_.append(button);
        row_->addWidget(button, 0, Qt::AlignVCenter);
    }
}

void ShellAppBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintShellBarSurface(painter, rect(), ShellBarEdge::bottom);
}

void ShellAppBar::changeEvent(QEvent* event) {
    // The glyphs are drawn in the theme's colours and the tooltips in the installed language.
    if (shown_ && (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange)) rebuild();
    QWidget::changeEvent(event);
}

ShellAppBarTitle::ShellAppBarTitle(QWidget* parent) : QWidget(parent) {
    // Together with a minimum width of 0 this lets the title grow into free space and shrink
    // before the buttons do.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void ShellAppBarTitle::setTitle(const QString& title) {
    title_ = title;
    setObjectName(QStringLiteral("shell_appbar_title"));
    setAccessibleName(title);
    // The size hint depends on the text, so the layout has to ask for it again.
    updateGeometry();
    update();
}

QSize ShellAppBarTitle::sizeHint() const {
    const QFontMetrics metrics(appBarTitleFont(font()));
    return {metrics.horizontalAdvance(title_), metrics.height()};
}

void ShellAppBarTitle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFont font = appBarTitleFont(this->font());
    painter.setFont(font);
    painter.setPen(installedColorScheme().onSurface);
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(font).elidedText(title_, Qt::ElideRight, width()));
}

}  // namespace sk
