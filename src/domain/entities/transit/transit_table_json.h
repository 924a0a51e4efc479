#pragma once

#include "domain/common/json.h"
#include "domain/entities/transit/transit_table.h"

namespace sk {

// A topic page is {"id", "title", "order"}; a subtopic {"id", "label", "order"}, then
// "tarikDate" and "pageId" when present. The stored table keeps its lists in the same form.
Json transitTopicPageToJson(const TransitTopicPage& page);
Json transitSubtopicToJson(const TransitSubtopic& subtopic);

// One key per field, named as the field and in its order; optional fields only when present,
// times as UTC ISO-8601 texts, enums by name. The readers are lenient: a missing table code
// takes the topic name, an unknown language `bahasaMelayu`, the form-details flag defaults to
// true, the schema version to 1, a missing time to the epoch; list items that are no maps are
// left out.
Json transitTableToJson(const TransitTable& table);
TransitTable transitTableFromJson(const Json& json);

}  // namespace sk
