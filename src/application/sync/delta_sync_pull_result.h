#pragma once

#include "core/time/timestamp.h"
#include "domain/common/json.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sk {

// A pulled mutation's payload: a JSON value, or the JSON text of a map as the page brought it, made
// into its value only when the value is first read, so that a reader of the text (a new
// student's) makes no value of it. It reads as the value it holds; copies keep the text and the
// value made so far. One thread at a time.
class PulledPayload {
public:
    PulledPayload() = default;
    PulledPayload(Json value) : value_(std::move(value)) {}  // NOLINT(google-explicit-constructor)
    // The map of a JSON text that JsonScanner::valueText has checked.
    static PulledPayload ofMapText(std::string_view utf8);

    const Json& json() const;
    operator const Json&() const { return json(); }  // NOLINT(google-explicit-constructor)
    // Whether the value is a map, read without making it.
    bool isMap() const { return !text_.empty() || json().is_object(); }
    // The text the map came as; empty when it came as a value.
    std::string_view mapText() const { return text_; }

    friend bool operator==(const PulledPayload& a, const PulledPayload& b) { return a.json() == b.json(); }
    friend bool operator==(const PulledPayload& a, const Json& b) { return a.json() == b; }

private:
    std::string text_;
    // Made from the text when first read.
    mutable std::optional<Json> value_ = Json::object();
};

// One mutation another device pushed, as a pull page gives it.
struct DeltaSyncPullMutation {
    std::int64_t revision = 0;                        // a lenient integer; 0 when unreadable
    QString mutationKind = QStringLiteral("upsert");  // the text form; "upsert" when missing
    QString entityKind;                               // the text form; "" when missing
    QString entityId;                                 // the text form; "" when missing
    PulledPayload payload;                            // an object as it is; an empty object otherwise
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
