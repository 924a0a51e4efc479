#pragma once

#include "application/settings/page_view_settings.h"
#include "domain/entities/class_group.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace sk {

// The classes in the order of the classes screen and of the shell's classes panel: pinned first,
// then by the sort option (names by UTF-16 code units, dates by `updatedAt`), with the stored order
// of "classes_list" laid over it (`orderPinnedList`). A new list holding every class once.
std::vector<ClassGroup> orderClassGroups(const std::vector<ClassGroup>& classes, const QStringList& storedOrder,
                                         PageSortOption sort);

// The classes the search keeps, in their given order: all for an empty query; otherwise those
// whose name, notes or code, lower-cased, contain the lower-cased query, which is not trimmed.
std::vector<ClassGroup> filterClassGroups(const std::vector<ClassGroup>& classes, const QString& query);

}  // namespace sk
