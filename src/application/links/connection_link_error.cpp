/*
 * Maps each error kind to its fixed sentence; `detail` is left out of the text, so it must be
 * logged separately.
 */
#include "application/links/connection_link_error.h"

namespace sk {

QString ConnectionLinkError::message() const {
    switch (kind) {
    case linkIdLimitReached:
        return QStringLiteral(
            "Delete or disconnect at least one connected form bundle before adding another one. Link IDs are "
            "limited from #A-0 to #Z-9.");
    case formsUnreadable:
        return QStringLiteral("Failed to load forms for Link ID sync.");
    case groupsUnreadable:
        return QStringLiteral("Failed to load groups for Link ID sync.");
    // Leaves the switch for the sentence at the end, which also covers a value outside the enum.
    case storageError:
        break;
    }
    return QStringLiteral("Failed to read or store the Link IDs.");
}

QString toText(const ConnectionLinkError& error) { return error.message(); }

}  // namespace sk
