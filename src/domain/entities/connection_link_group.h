#pragma once

#include "core/time/timestamp.h"
#include "domain/common/json.h"
#include "domain/common/json_error.h"
#include "domain/common/result.h"

#include <QString>
#include <QStringList>

namespace sk {

// One Link-ID group: forms that share groups, linked under a Link ID such as "#A-1". The
// connection link service keeps the list under "connection_link_groups_v2" and rewrites it
// only when a recomputed group differs from the stored one.
struct ConnectionLinkGroup {
    QString ownerFormId;
    QString linkId;
    QStringList formIds;
    QStringList groupIds;
    Timestamp createdAt;  // when the Link ID was assigned

    bool operator==(const ConnectionLinkGroup&) const = default;
};

}  // namespace sk
