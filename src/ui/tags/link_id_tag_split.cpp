/*
 * Cuts a list of Link IDs into a shown head and a hidden count: five with a maximum of 3 give
 * three shown and 2 hidden.
 */
#include "ui/tags/link_id_tag_split.h"

#include <algorithm>

namespace sk {

LinkIdTagSplit splitLinkIdTags(const QStringList& linkIds, std::optional<int> maximum) {
    const qsizetype shown = maximum ? std::clamp<qsizetype>(*maximum, 0, linkIds.size()) : linkIds.size();
    return {linkIds.mid(0, shown), linkIds.size() - shown};
}

}  // namespace sk
