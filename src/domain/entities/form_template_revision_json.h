#pragma once

#include "domain/common/json.h"
#include "domain/entities/form_template_revision.h"

namespace sk {

// Keys in this order: "version", "timestamp" (ISO-8601 in UTC), "kind", "summary", then
// "authorName", "authorDeviceId" and "authorUserId", each only when present.
Json formTemplateRevisionToJson(const FormTemplateRevision& revision);

// Reads that form leniently: any kind but exactly "edited" reads as created; a missing or
// unreadable timestamp takes the clock's time; a missing version is 1 and a real one is cut to
// an integer; a blank summary becomes "Saved changes" or "Created form" by kind; blank author
// texts are absent. Throws JsonError when "version" is present and not a number.
FormTemplateRevision formTemplateRevisionFromJson(const Json& json, const Clock& clock);

}  // namespace sk
