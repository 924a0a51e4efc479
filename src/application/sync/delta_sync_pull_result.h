#pragma once

#include "core/time/timestamp.h"
#include "domain/common/json.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace sk {

// One mutation another device pushed, as a pull page gives it.
struct DeltaSyncPullMutation {
    std::int64_t revision = 0;                        // a lenient integer; 0 when unreadable
    QString mutationKind = QStringLiteral("upsert");  // the text form; "upsert" when missing
    QString entityKind;                               // the text form; "" when missing
    QString entityId;                                 // the text form; "" when missing
    Json payload = Json::object();                    // an object as it is; an empty object otherwise
    std::optional<Timestamp> createdAt;               // none when missing or not ISO-8601

    bool operator==(const DeltaSyncPullMutation&) const = default;

    // Takes the payload over from `json` rather than copying it.
    static DeltaSyncPullMutation fromJson(Json json);
};

// One page of a pull: the mutations after `sinceRevision` in the server's order, complete up to
// `latestRevision`; `hasMore` when the server holds more after it.
struct DeltaSyncPullResult {
    std::int64_t sinceRevision = 0;
    std::int64_t latestRevision = 0;
    bool hasMore = false;
    std::vector<DeltaSyncPullMutation> mutations;
    std::optional<QString> bootstrapSource;
    std::optional<QString> repairReason;

    bool operator==(const DeltaSyncPullResult&) const = default;

    // "mutations" (object items of a list; others left out), "sinceRevision" and "latestRevision"
    // (lenient integers, 0 when unreadable), "hasMore" (only the boolean true), "bootstrapSource"
    // and "repairReason" (text forms; none when missing). The payloads are moved out of `json`.
    static DeltaSyncPullResult fromJson(Json json);
    // The same page read from its JSON text as it goes, without the map of each mutation made;
    // none for a text it does not read so (one that is no JSON, whose page is no map, that carries
    // an "error", or that the quick reading of parseJsonText gives up on), which is to be read
    // whole.
    static std::optional<DeltaSyncPullResult> fromJsonText(std::string_view utf8);
};

}  // namespace sk
