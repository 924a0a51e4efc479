#pragma once

#include "application/settings/page_view_settings.h"
#include "domain/entities/group.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace sk {

// The groups in the order of the groups screen and of the shell's groups panel: pinned first, then
// by the sort option (names by UTF-16 code units, dates by `updatedAt`), with the stored order of
// "groups_list" laid over it (`orderPinnedList`). A new list holding every group once.
std::vector<Group> orderGroups(const std::vector<Group>& groups, const QStringList& storedOrder, PageSortOption sort);

// The groups the search keeps, in their given order. The query is trimmed first; nothing left
// keeps all. Otherwise those whose name, code, description or one of whose item texts, lower-cased,
// contain the lower-cased query.
std::vector<Group> filterGroups(const std::vector<Group>& groups, const QString& query);

}  // namespace sk
