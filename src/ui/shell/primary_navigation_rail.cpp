/*
 * Builds the rail as one column and turns the clicks of its buttons into the rail's own signals.
 * The constructor makes an item for each destination first, then places them, since item() only
 * looks up what is already in the array. Texts and the collapse button's icon are set in
 * retranslate(), which runs at the end of construction, when the panel opens or closes, and when
 * the language or palette changes. The sync badge and the logo follow their own notifiers, so the
 * rail passes these on and does not listen to them.
 */
#include "ui/shell/primary_navigation_rail.h"

#include "ui/shell/nav_rail_item.h"
#include "ui/shell/online_sync_indicator_button.h"
#include "ui/shell/school_logo_button.h"
#include "ui/shell/shell_destinations.h"
#include "ui/shell/shell_divider.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/material_icon.h"

#include <QEvent>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace sk {

namespace {

// The sections of the scrolling list, in their order; Account stands above it and Shop below.
constexpr std::array<NavDestination, 6> kListedDestinations = {
    NavDestination::home,   NavDestination::forms,   NavDestination::classes,
    NavDestination::groups, NavDestination::records, NavDestination::settings,
};

}  // namespace

PrimaryNavigationRail::PrimaryNavigationRail(const ValueNotifier<OnlineSyncBadgeInputs>& syncInputs,
                                             const ValueNotifier<SchoolLogoPicture>& schoolLogo,
                                             bool withCollapseButton, QWidget* parent)
    : QWidget(parent), sync_(new OnlineSyncIndicatorButton(syncInputs)), logo_(new SchoolLogoButton(schoolLogo)) {
    setObjectName(QStringLiteral("PrimaryNavigationRail"));
    setFixedWidth(kWidth);
    // The items are made without a parent and get one when a layout takes them. A new destination
    // must therefore also be placed below, either by itself or through kListedDestinations.
    for (NavDestination destination : kNavDestinations) {
        const NavDestinationLook look = navDestinationLook(destination);
        auto* item = new NavRailItem(look.glyph, look.selectedGlyph, look.asset);
        item->setObjectName(QStringLiteral("ShellRailItem-") + navDestinationName(destination));
        connect(item, &QAbstractButton::clicked, this, [this, destination] { Q_EMIT destinationSelected(destination); });
        // Stored under the same index that item() reads, so the order of kNavDestinations does not
        // matter here.
        items_[branchIndex(destination)] = item;
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 5, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(item(NavDestination::account), 0, Qt::AlignHCenter);
    auto* divider = new ShellDivider(Qt::Horizontal);
    layout->addSpacing(4);
    auto* dividerRow = new QHBoxLayout;
    dividerRow->setContentsMargins(10, 0, 10, 0);
    dividerRow->addWidget(divider);
    layout->addLayout(dividerRow);
    layout->addSpacing(6);

    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("ShellRailList"));
    auto* listLayout = new QVBoxLayout(list);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(3);
    for (NavDestination destination : kListedDestinations) listLayout->addWidget(item(destination), 0, Qt::AlignHCenter);
    // Takes the spare height below the last item, so that the items stay together at the top of a
    // tall rail.
    listLayout->addStretch();
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("ShellRailScroll"));
    scroll->setFocusPolicy(Qt::NoFocus);  // its buttons take the focus; scrolling follows them
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // No bar is shown, as it would take width from the 70 of the rail; the list still scrolls by
    // wheel and by focus.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setWidget(list);
    // The viewport and the list stay unfilled so that the surface painted by paintEvent() shows
    // through. For the list this must come after setWidget(), which turns its background filling
    // on.
    scroll->viewport()->setAutoFillBackground(false);
    list->setAutoFillBackground(false);
    // The only stretch in the column: the list takes the height left over, which holds the
    // controls after it at the foot, and it is the part that gives way when the window is low.
    layout->addWidget(scroll, 1);

    // Without the button collapse_ stays null, so collapseButton() may return null and
    // retranslate() checks for it.
    if (withCollapseButton) {
        collapse_ = new QToolButton;
        collapse_->setObjectName(QStringLiteral("ShellRailCollapseButton"));
        collapse_->setAutoRaise(true);
        collapse_->setIconSize(QSize(24, 24));
        connect(collapse_, &QToolButton::clicked, this, &PrimaryNavigationRail::collapsePressed);
        layout->addWidget(collapse_, 0, Qt::AlignHCenter);
        layout->addSpacing(16);
    }
    connect(sync_, &QAbstractButton::clicked, this, &PrimaryNavigationRail::syncPressed);
    // No spacing is added after the badge: its own height includes the free space below, which
    // goes away with it when it is hidden.
    layout->addWidget(sync_, 0, Qt::AlignHCenter);
    layout->addWidget(item(NavDestination::shop), 0, Qt::AlignHCenter);
    layout->addSpacing(8);
    connect(logo_, &QAbstractButton::clicked, this, &PrimaryNavigationRail::logoPressed);
    layout->addWidget(logo_, 0, Qt::AlignHCenter);
    layout->addSpacing(8);
    retranslate();
}

void PrimaryNavigationRail::setSelected(NavDestination destination) {
    // Visits every item, so the one selected before is cleared in the same pass.
    for (NavDestination each : kNavDestinations) item(each)->setSelected(each == destination);
}

void PrimaryNavigationRail::setPanelOpen(bool open) {
    // Kept, so that a later change of language or palette rebuilds the button with the right
    // direction.
    panelOpen_ = open;
    retranslate();
}

void PrimaryNavigationRail::retranslate() {
    for (NavDestination destination : kNavDestinations) item(destination)->setLabel(localizedDestinationLabel(destination));
    if (collapse_) {
        // The icon is made in a colour of the current theme, so it has to be made again when the
        // palette changes, not only when the panel opens or closes.
        collapse_->setIcon(materialIcon(panelOpen_ ? u"chevron_left_rounded" : u"chevron_right_rounded",
                                        installedColorScheme().onSurfaceVariant));
        collapse_->setToolTip(panelOpen_ ? tr("Collapse panel") : tr("Expand panel"));
        collapse_->setAccessibleName(collapse_->toolTip());
    }
}

void PrimaryNavigationRail::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), installedColorScheme().surface);
}

void PrimaryNavigationRail::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) retranslate();
    QWidget::changeEvent(event);
}

}  // namespace sk
