#pragma once

#include "domain/entities/group.h"
#include "ui/lists/modular_list_item.h"

#include <QMetaType>
#include <QString>
#include <QStringList>

class QPainter;
class QPalette;
class QRect;

namespace sk {

// What a group's row shows under its title.
struct GroupRowContent {
    QString description;  // as stored; empty when blank
    QString itemCount;    // "12 items"
    QStringList linkIds;
    bool inactive = false;

    bool operator==(const GroupRowContent&) const = default;
};

// The row of a group on the groups screen: its name with " - v" and its version, the description,
// the item count and its Link IDs (at most three tags), its code avatar in its consistent colour,
// and "/groups/<id>" as where a tap leads.
ModularListItem groupListItem(const Group& group, const QStringList& linkIds);

// The height of a group's row and the painting of its text area: the title on one line (muted
// when the group is inactive), the description in at most two lines, then the count and the tags.
int groupRowHeight(const ModularListItem& item);
void paintGroupRowText(QPainter& painter, const QRect& rect, const ModularListItem& item,
                       const QPalette& palette);

}  // namespace sk

Q_DECLARE_METATYPE(sk::GroupRowContent)
