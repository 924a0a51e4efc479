/*
 * Builds a centred, scrollable message with two buttons that drive the router. The constructor
 * lays out the widgets without texts or icons, then restyle() and retranslate() fill them in.
 * changeEvent() calls the same two methods again when the palette or the language changes, so
 * whatever depends on either belongs there and not in the constructor.
 */
#include "ui/router/navigation_fallback_page.h"

#include "ui/router/navigation_fallback_badge.h"
#include "ui/theme/widget_palette.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/icons/material_icon.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace sk {

namespace {

constexpr int kColumnWidth = 480;

}  // namespace

// The labels and buttons start without a parent; the layouts they are added to hand them to the
// page's widget tree, which then deletes them.
NavigationFallbackPage::NavigationFallbackPage(AppRouter& router, std::function<QString()> homeRoute, QWidget* parent)
    : QWidget(parent), heading_(new QLabel), message_(new QLabel), back_(new QPushButton), home_(new QPushButton) {
    setObjectName(QStringLiteral("NavigationFallbackPage"));
    auto* column = new QWidget;
    column->setMaximumWidth(kColumnWidth);
    auto* content = new QVBoxLayout(column);
    content->setSpacing(16);
    content->addWidget(new NavigationFallbackBadge, 0, Qt::AlignHCenter);

    heading_->setObjectName(QStringLiteral("NavigationFallbackHeading"));
    QFont headingFont = heading_->font();
    // Scales the label's own font, so a 10 pt default gives a 16 pt heading.
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.6);
    headingFont.setWeight(QFont::DemiBold);
    heading_->setFont(headingFont);
    heading_->setAlignment(Qt::AlignCenter);
    heading_->setWordWrap(true);
    content->addWidget(heading_);

    message_->setObjectName(QStringLiteral("NavigationFallbackMessage"));
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    content->addWidget(message_);
    content->addSpacing(8);

    back_->setObjectName(QStringLiteral("NavigationFallbackBack"));
    applyButtonRole(*back_, ButtonRole::outlined);
    home_->setObjectName(QStringLiteral("NavigationFallbackHome"));
    applyButtonRole(*home_, ButtonRole::filled);
    home_->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(back_);
    buttons->addWidget(home_);
    buttons->addStretch();
    content->addLayout(buttons);

    auto* centred = new QWidget;
    auto* centring = new QVBoxLayout(centred);
    // The column takes up to its width and the wrapped texts the height they need at that width,
    // so that nothing is squeezed onto the badge.
    auto* across = new QHBoxLayout;
    across->addStretch(1);
    // The stretch of 1000 against 1 on each side gives the column nearly all the width until it
    // reaches its maximum of 480. Beyond that the side stretches share the rest: in 1000 pixels,
    // margins aside, about 260 each.
    across->addWidget(column, 1000);
    across->addStretch(1);
    centring->addStretch();
    centring->addLayout(across);
    centring->addStretch();
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the content grow to the viewport, without which the stretches above and below would
    // have no spare height to centre the column in. In a low window the content scrolls vertically
    // instead.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(centred);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);

    // The lambdas hold the router by reference and their own copy of homeRoute, which is called at
    // the click, so the destination is the one that holds then. With the page as context, the
    // connections end when it is destroyed.
    connect(back_, &QPushButton::clicked, this, [&router, homeRoute] { router.goBack(homeRoute()); });
    connect(home_, &QPushButton::clicked, this, [&router, homeRoute] { router.go(homeRoute()); });
    restyle();
    retranslate();
}

void NavigationFallbackPage::restyle() {
    // The muted body text: the theme's on-surface-variant colour, which keeps its contrast on the
    // page's tinted background.
    const ColorScheme scheme = installedColorScheme();
    setTextColour(*message_, scheme.onSurfaceVariant);
    // Each icon is made for one given colour, so a new palette needs new icons: primary on the
    // outlined button, onPrimary on the filled one.
    back_->setIcon(materialIcon(u"arrow_back", scheme.primary));
    home_->setIcon(materialIcon(u"home", scheme.onPrimary));
}

void NavigationFallbackPage::retranslate() {
    heading_->setText(tr("Page Unavailable"));
    message_->setText(
        tr("The page you're looking for doesn't exist or has been removed. Please go back or return home."));
    back_->setText(tr("Go Back"));
    home_->setText(tr("Go Home"));
}

void NavigationFallbackPage::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    if (event->type() == QEvent::PaletteChange) restyle();
    QWidget::changeEvent(event);
}

}  // namespace sk
