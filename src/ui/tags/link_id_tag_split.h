#pragma once

#include <QStringList>

#include <optional>

namespace sk {

// Which Link IDs a tag list shows as tags and how many it counts in its "+n" tag.
struct LinkIdTagSplit {
    QStringList shown;
    qsizetype hiddenCount = 0;
    bool operator==(const LinkIdTagSplit&) const = default;
};

// The first `maximum` Link IDs (the maximum clamped to 0..their number), all of them without a
// maximum; the rest are hidden.
LinkIdTagSplit splitLinkIdTags(const QStringList& linkIds, std::optional<int> maximum);

}  // namespace sk
