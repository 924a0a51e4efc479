#pragma once

#include "ui/panels/form_outline_rows.h"
#include "ui/panels/panel_icon.h"
#include "ui/panels/secondary_panel_item.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace sk {

// A tonal button of a panel (the create button, or a primary entry drawn as a button).
struct PanelButton {
    QString label;
    PanelIcon icon = PanelIcon::add;
    std::function<void()> onTap;
};

// One button of the import and export row; without `onTap` it is disabled.
struct PanelFooterButton {
    QString label;
    PanelIcon icon = PanelIcon::uploadFile;
    QString iconAsset;
    bool selected = false;
    std::function<void()> onTap;
};

// The import and export row at the very bottom.
struct PanelFooter {
    PanelFooterButton importButton;
    PanelFooterButton exportButton;
};

// A line of text in place of the list: a failure (error colour) or an empty list.
struct PanelListNote {
    QString text;
    bool error = false;
};

// A heading above the list with a count at its right ("Pro Shop", "12 forms").
struct PanelListHeader {
    QString title;
    QString trailing;
};

// A form's outline in place of the list: its rows, what choosing one does and, in the builder,
// what moving one does (a drag by its handle or Alt+Up / Alt+Down; indices counted before the row
// is taken out). Without `onReorder` the rows stay in place.
struct PanelFormOutline {
    std::vector<FormOutlineRow> rows;
    std::function<void(int row)> onActivate;
    std::function<void(int oldIndex, int newIndex)> onReorder;
};

// Everything one secondary panel shows, top to bottom: the heading over the artwork, the header
// link and primary entry tiles, the tonal buttons, the list (or the form outline, or a note in its place), the quick
// links and the footer. A divider follows the entries above the list when there are any.
struct SecondaryPanelContent {
    QString title;
    PanelIcon artwork = PanelIcon::folder;
    std::optional<SecondaryPanelItem> headerLink;
    std::optional<SecondaryPanelItem> primaryTile;
    std::optional<PanelButton> primaryButton;
    std::optional<PanelButton> actionButton;
    std::optional<PanelListHeader> listHeader;
    std::vector<SecondaryPanelItem> items;
    std::optional<PanelFormOutline> outline;  // shown instead of `items` when set
    std::optional<PanelListNote> note;
    std::vector<SecondaryPanelItem> quickLinks;
    std::optional<PanelFooter> footer;

    bool hasEntriesAboveList() const { return headerLink || primaryTile || primaryButton || actionButton; }
};

}  // namespace sk
