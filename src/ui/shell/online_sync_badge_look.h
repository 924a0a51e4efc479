#pragma once

#include "state/shell/online_sync_badge.h"

#include <QColor>
#include <QString>

namespace sk {

// How a sync badge shows: its colour, glyph, short code, whether a progress ring replaces the
// glyph, and the tooltip ("Online Sync", a line break, then the message) in the installed language.
struct OnlineSyncBadgeLook {
    QColor color;
    QString glyph;  // a Material icon
    QString code;
    bool busy = false;
    QString tooltip;
};

OnlineSyncBadgeLook onlineSyncBadgeLook(const OnlineSyncBadge& badge);

}  // namespace sk
