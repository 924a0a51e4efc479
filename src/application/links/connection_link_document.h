#pragma once

#include "data/repositories/app_settings_store.h"
#include "domain/entities/connection_link_group.h"

#include <QString>

#include <vector>

namespace sk {

// The stored Link-ID groups: under "connection_link_groups_v2" of the settings, the JSON text of
// an array with one object per group, sorted by Link ID.

inline const QString kConnectionLinkGroupsKey = QStringLiteral("connection_link_groups_v2");

// The groups of a stored value, sorted by Link ID, leaving out those with a blank Link ID. Nothing
// stored, a blank text, a text that is not JSON, JSON that is not an array, or an array with an
// object that cannot be read, all read as no groups; elements that are not objects are passed
// over. A damaged document is thus never fatal: the next synchronisation writes a fresh one.
std::vector<ConnectionLinkGroup> readConnectionLinkGroups(const SettingValue& stored);

// The value to store for the groups, in their order.
SettingValue connectionLinkGroupsValue(const std::vector<ConnectionLinkGroup>& groups);

}  // namespace sk
