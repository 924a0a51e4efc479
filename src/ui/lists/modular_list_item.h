#pragma once

#include "state/lists/modular_list_rules.h"

#include <QColor>
#include <QMargins>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class QPainter;
class QPalette;
class QRect;

namespace sk {

// One item of a modular list as the screen hands it over: a plain value, copied freely.
struct ModularListItem {
    QString id;             // unique in the list; keys selection, drafts and removal
    QString title;          // shown (unless the screen paints its own title) and read out
    ItemMetadata metadata;  // bands, pills, subtitle and icon
    QString avatarCode;     // the code avatar's text, when the list shows avatars
    QColor avatarColor;     // the avatar's border; unset: the theme's primary
    QString route;          // where a tap leads (the location is replaced); empty: nowhere
    QVariant payload;       // what the screen's own painters read

    bool operator==(const ModularListItem&) const = default;
};

// Paints what a screen shows of an item inside `rect`: a row's title area, or a grid card's body.
using ModularItemPainter =
    std::function<void(QPainter& painter, const QRect& rect, const ModularListItem& item, const QPalette& palette)>;

// How a list screen shows its items.
struct ModularListOptions {
    std::optional<QString> listKey;         // edit mode and the stored order; none: never edited
    std::optional<QString> selectionScope;  // "bulk-selection:..."; none: no long-press selection
    bool removable = false;                 // edit mode offers a remove button on movable rows
    bool showsAvatars = false;              // rows lead with a code avatar (36, 3 characters, border 5)
    bool grid = false;                      // cards in a grid outside edit mode
    double maxCardWidth = 360;
    int cardHeight = 132;
    QMargins padding{9, 0, 9, 12};
    ModularItemPainter titlePainter;  // none: the title in one line
    ModularItemPainter cardPainter;   // none: the title and subtitle
    // Paints the whole text area of a row (from the avatar to the trailing controls, the row's full
    // height) in place of the title and subtitle; none: the title (or titlePainter) over the subtitle.
    ModularItemPainter rowTextPainter;
    // A list of ticked rows: a tap, Enter or Space on a row hands its id here instead of leading to
    // its route; none: rows lead to their routes.
    std::function<void(const QString& id)> toggle;
    // A row's height for its item; none: every row is 72 high.
    std::function<int(const ModularListItem& item)> rowHeight;
};

}  // namespace sk
