#pragma once

#include "core/time/clock.h"
#include "core/time/timestamp.h"
#include "domain/common/json.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace sk {

// How a revision came about: the template's creation or one saved edit.
enum class FormTemplateRevisionKind { created, edited };

// "created" or "edited".
QString formTemplateRevisionKindName(FormTemplateRevisionKind kind);

// "FormTemplateRevisionKind." followed by the name.
QString toText(FormTemplateRevisionKind kind);

// One entry of a template's history, oldest first in the template.
struct FormTemplateRevision {
    std::int64_t version = 1;  // the template version this revision produced
    Timestamp timestamp;       // UTC
    FormTemplateRevisionKind kind = FormTemplateRevisionKind::created;
    QString summary;  // never empty once read
    std::optional<QString> authorName;
    std::optional<QString> authorDeviceId;
    std::optional<QString> authorUserId;  // the hosted account of the author, when signed in

    bool operator==(const FormTemplateRevision&) const = default;
};

// Keys in this order: "version", "timestamp" (ISO-8601 in UTC), "kind", "summary", then
// "authorName", "authorDeviceId" and "authorUserId", each only when present.
Json formTemplateRevisionToJson(const FormTemplateRevision& revision);

// Reads that form leniently: any kind but exactly "edited" reads as created; a missing or
// unreadable timestamp takes the clock's time; a missing version is 1 and a real one is cut to
// an integer; a blank summary becomes "Saved changes" or "Created form" by kind; blank author
// texts are absent. Throws JsonTypeError when "version" is present and not a number.
FormTemplateRevision formTemplateRevisionFromJson(const Json& json, const Clock& clock);

}  // namespace sk
