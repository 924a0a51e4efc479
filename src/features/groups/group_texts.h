#pragma once

#include "application/groups/group_service.h"

#include <QCoreApplication>
#include <QString>

#include <cstdint>

namespace sk {

// The texts of the groups screens that are worked out from values, in the installed language.
class GroupTexts {
    Q_DECLARE_TR_FUNCTIONS(GroupTexts)
public:
    // The one table of group errors, for the groups screen, the group detail screen and the editor.
    static QString groupError(GroupError error);
    // The message of a name-list reader's error code when the editor reads items from a file.
    static QString importError(const QString& code);

    // "No items", "1 item", "12 items".
    static QString itemCount(std::int64_t count);
    // "12 items extracted".
    static QString itemsExtracted(std::int64_t count);
    // Below the rows a usage warning shows: "...and 2 more linked fields".
    static QString moreLinkedFields(int count);
    // "Field: Teacher • Template v3".
    static QString usageDetail(const QString& fieldLabel, std::int64_t templateVersion);

    static QString unexpectedError();
};

}  // namespace sk
