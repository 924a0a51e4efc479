/*
 * Wraps a button so that clicking it opens or closes a menu, with an arrow, lined up with the
 * button's right edge. Entries are turned into rows of the same index, and choosing one closes the
 * menu and emits selected() with the entry's value. The menu is built on first use; until then
 * setEntries() only stores.
 */
#include "ui/popover/app_anchor_menu_button.h"

#include "ui/popover/anchor_choice_list.h"

#include <QAbstractButton>
#include <QVBoxLayout>

namespace sk {
namespace {

// An entry without a valid value gives a disabled row even when marked enabled, as there would be
// nothing to emit. Each entry gives one row, dividers included, so choose() can index entries_ by
// row.
std::vector<AnchorChoiceRow> menuRows(const std::vector<AppAnchorMenuEntry>& entries) {
    std::vector<AnchorChoiceRow> rows;
    rows.reserve(entries.size());
    for (const AppAnchorMenuEntry& entry : entries) {
        rows.push_back({entry.label.value_or(QString()), entry.icon, entry.enabled && entry.value.isValid(),
                        entry.selected, entry.destructive, entry.divider});
    }
    return rows;
}

}  // namespace

AppAnchorMenuButton::AppAnchorMenuButton(QAbstractButton* trigger, std::vector<AppAnchorMenuEntry> entries,
                                         int menuWidth, QWidget* parent)
    : QWidget(parent), trigger_(trigger), entries_(std::move(entries)), menuWidth_(menuWidth) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(trigger_);
    // Focus given to this wrapper goes on to the button.
    setFocusProxy(trigger_);
    connect(trigger_, &QAbstractButton::clicked, this, &AppAnchorMenuButton::toggle);
}

// The popover belongs to the window, so it has to be deleted here.
AppAnchorMenuButton::~AppAnchorMenuButton() { delete popover_; }

AnchoredPopover& AppAnchorMenuButton::popover() {
    if (!popover_) makeMenu();
    return *popover_;
}

AnchorChoiceList& AppAnchorMenuButton::list() {
    if (!popover_) makeMenu();
    return *list_;
}

void AppAnchorMenuButton::makeMenu() {
    list_ = new AnchorChoiceList(AnchorChoiceList::Look::menu);
    list_->setRows(menuRows(entries_));
    AnchoredPopover::Options options;
    options.placement = {AnchoredPopoverPlacement::Side::below, AnchoredPopoverPlacement::Alignment::end, 8};
    options.preferredWidth = menuWidth_;
    options.arrow = true;
    // The button is the anchor, so pressing it is not taken as a press outside; the click that
    // follows closes the menu through toggle().
    popover_ = new AnchoredPopover(trigger_, list_, options);
    connect(list_, &AnchorChoiceList::activated, this, &AppAnchorMenuButton::choose);
}

void AppAnchorMenuButton::setEntries(std::vector<AppAnchorMenuEntry> entries) {
    entries_ = std::move(entries);
    if (!popover_) return;
    list_->setRows(menuRows(entries_));
    // New rows may change the height, so an open menu is placed again.
    if (popover_->isShowing()) popover_->recalculatePosition();
}

void AppAnchorMenuButton::toggle() {
    // Has to come before list_ is used, since it builds the list when there is none.
    AnchoredPopover& menu = popover();
    if (!menu.isShowing()) list_->resetCurrentRow();
    menu.togglePopover();
}

void AppAnchorMenuButton::choose(int row) {
    // Copied first, so the value holds even if a slot on popoverHidden() or selected() replaces
    // the entries.
    const QVariant value = entries_[row].value;
    popover_->hidePopover();
    Q_EMIT selected(value);
}

}  // namespace sk
