#include "ui/shell/shell_desktop_layout.h"

#include "ui/shell/primary_navigation_rail.h"
#include "ui/shell/shell_app_bar.h"
#include "ui/shell/shell_divider.h"
#include "ui/views/shell_popover_viewport_padding.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace sk {

ShellDesktopLayout::ShellDesktopLayout(ShellContext& context, QWidget* pages, QWidget* parent)
    : ShellLayoutFrame(context, ShellLayout::desktop, parent), appBar_(new ShellAppBar),
      content_(makeContent(pages, appBar_, 57)), rail_(makeRail(false)), panelSlot_(new QWidget),
      padding_(new ShellPopoverViewportPadding(this)) {
    setObjectName(QStringLiteral("ShellDesktopLayout"));
    panelSlot_->setObjectName(QStringLiteral("ShellPanelSlot"));
    panelSlot_->setFixedWidth(kPanelWidth);
    auto* slotLayout = new QVBoxLayout(panelSlot_);
    slotLayout->setContentsMargins(0, 0, 0, 0);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(rail_);
    row->addWidget(new ShellDivider);
    row->addWidget(panelSlot_);
    row->addWidget(new ShellDivider);
    row->addWidget(content_, 1);
    refresh();
}

void ShellDesktopLayout::refresh() {
    const NavDestination destination = context_.feed.destinationFor(shellLayout());
    rail_->setSelected(destination);
    if (panelDestination_ != destination) {
        // The new panel follows what it shows before the last one lets go of what it followed,
        // so that nothing both read is dropped in between.
        QWidget*& kept = keptPanels_[destination];
        if (kept) {
            kept->show();
        } else {
            // Always shown: there is nothing to close after an entry navigates.
            kept = makePanel(destination, [] {});
            panelSlot_->layout()->addWidget(kept);
        }
        // Put away, not deleted: the panel may be the one asking, from inside a click of its
        // own, and its section may come back.
        if (panel_) panel_->hide();
        panel_ = kept;
        panelDestination_ = destination;
    }
    showHeader(*appBar_);
}

void ShellDesktopLayout::resizeEvent(QResizeEvent* event) {
    ShellLayoutFrame::resizeEvent(event);
    padding_->setInsets(shellPopoverViewportPaddingForWidth(false, width()));
}

}  // namespace sk
