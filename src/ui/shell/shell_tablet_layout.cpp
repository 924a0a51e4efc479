/*
 * Sets the rail beside an overlay host that holds the content made from the app bar and the pages,
 * so the panel opens over that content and leaves the rail uncovered. setPanelOpen() keeps the
 * open flag, the rail's button, the overlay and the popover padding in agreement, so opening and
 * closing go through it. refresh() only replaces the panel of an open overlay when the section has
 * changed.
 */
#include "ui/shell/shell_tablet_layout.h"

#include "ui/shell/primary_navigation_rail.h"
#include "ui/shell/shell_app_bar.h"
#include "ui/shell/shell_divider.h"
#include "ui/shell/shell_overlay_host.h"
#include "ui/views/shell_popover_viewport_padding.h"

#include <QHBoxLayout>
#include <QPointer>

namespace sk {

ShellTabletLayout::ShellTabletLayout(ShellContext& context, QWidget* pages, QWidget* parent)
    : ShellLayoutFrame(context, ShellLayout::tablet, parent), appBar_(new ShellAppBar),
      overlay_(new ShellOverlayHost(makeContent(pages, appBar_, 57))), rail_(makeRail(true)),
      padding_(new ShellPopoverViewportPadding(this)) {
    setObjectName(QStringLiteral("ShellTabletLayout"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(rail_);
    row->addWidget(new ShellDivider);
    row->addWidget(overlay_, 1);
    connect(rail_, &PrimaryNavigationRail::collapsePressed, this, [this] { setPanelOpen(!panelOpen_); });
    connect(overlay_, &ShellOverlayHost::closeRequested, this, [this] { setPanelOpen(false); });
    // setPanelOpen(false) on the layout would return at once, as panelOpen_ is already false, so
    // the rail is told directly.
    rail_->setPanelOpen(false);
    refresh();
}

void ShellTabletLayout::refresh() {
    const NavDestination destination = context_.feed.destinationFor(shellLayout());
    rail_->setSelected(destination);
    if (panelOpen_ && panelDestination_ != destination) showPanel();
    showHeader(*appBar_);
}

void ShellTabletLayout::setPanelOpen(bool open) {
    if (open == panelOpen_) return;
    panelOpen_ = open;
    rail_->setPanelOpen(open);
    if (open) {
        showPanel();
    } else {
        panelDestination_.reset();
        overlay_->closePanel();
    }
    updatePadding();
}

void ShellTabletLayout::showPanel() {
    const NavDestination destination = context_.feed.destinationFor(shellLayout());
    panelDestination_ = destination;
    // Null once the layout is deleted, so an entry's callback that outlives it does nothing.
    QPointer<ShellTabletLayout> self(this);
    overlay_->showPanel(makePanel(destination,
                                  [self] {
                                      if (self && self->panelOpen_) self->setPanelOpen(false);
                                  }),
                        kPanelWidth);
}

void ShellTabletLayout::resizeEvent(QResizeEvent* event) {
    ShellLayoutFrame::resizeEvent(event);
    updatePadding();
}

// The insets depend on both the open flag and the width, so a change of either has to end here.
void ShellTabletLayout::updatePadding() { padding_->setInsets(shellPopoverViewportPaddingForWidth(panelOpen_, width())); }

}  // namespace sk
