/*
 * Converts one history entry of a template to JSON and back. The reader settles the kind first,
 * since the default summary depends on it, and fills gaps from the clock and fixed texts. An
 * object holding just "kind": "edited" becomes version 1, stamped with the clock's time and
 * summarised as "Saved changes".
 */
#include "domain/entities/form_template_revision_json.h"

#include "domain/common/json_fields.h"
#include "domain/common/json_reader.h"
#include "domain/common/option_readers.h"
#include "domain/common/text_form.h"

namespace sk {

Json formTemplateRevisionToJson(const FormTemplateRevision& revision) {
    Json json = Json::object();
    json["version"] = revision.version;
    json["timestamp"] = timeToJson(revision.timestamp);
    json["kind"] = toJson(formTemplateRevisionKindName(revision.kind));
    json["summary"] = toJson(revision.summary);
    if (revision.authorName) json["authorName"] = toJson(*revision.authorName);
    if (revision.authorDeviceId) json["authorDeviceId"] = toJson(*revision.authorDeviceId);
    if (revision.authorUserId) json["authorUserId"] = toJson(*revision.authorUserId);
    return json;
}

FormTemplateRevision formTemplateRevisionFromJson(const Json& json, const Clock& clock) {
    FormTemplateRevision revision;
    const Json kind = jsonMember(json, "kind");
    // Compares the value's text form exactly, so "Edited" reads as created.
    revision.kind = !kind.is_null() && textForm(kind) == QLatin1String("edited")
                        ? FormTemplateRevisionKind::edited
                        : FormTemplateRevisionKind::created;
    const Json timestamp = jsonMember(json, "timestamp");
    std::optional<Timestamp> parsed;
    // A value that is not a text is parsed through its text form too, and a failed parse ends in
    // the same clock fallback as a missing one.
    if (!timestamp.is_null()) parsed = Timestamp::parseIso8601(textForm(timestamp));
    revision.timestamp = parsed ? parsed->toUtc() : clock.now().toUtc();
    // The strict reader is used for this member alone; it is what makes a version of the wrong
    // kind throw while the other members fall back.
    revision.version = JsonReader::strict(json).integer("version").value_or(1);
    revision.summary =
        trimmedString(jsonMember(json, "summary"))
            .value_or(revision.kind == FormTemplateRevisionKind::edited ? QStringLiteral("Saved changes")
                                                                        : QStringLiteral("Created form"));
    revision.authorName = normalizeClassSelectorRecordsCompilerSelection(jsonMember(json, "authorName"));
    revision.authorDeviceId =
        normalizeClassSelectorRecordsCompilerSelection(jsonMember(json, "authorDeviceId"));
    revision.authorUserId = normalizeClassSelectorRecordsCompilerSelection(jsonMember(json, "authorUserId"));
    return revision;
}

}  // namespace sk
