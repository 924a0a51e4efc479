/*
 * Carries the records compiler settings between JSON and a struct, with one set of rules for
 * reading, writing and edited copies. Each text goes through
 * normalizeClassSelectorRecordsCompilerSelection, directly in fromMap and by way of normalizedText
 * for texts already held. The fields are public and may hold raw values between an edit and the
 * call of normalized, so toMap and the effective getters clean them again on their own. The custom
 * label field depends on useCustomLabel in all of these paths.
 */
#include "domain/schema/class_selector/records_compiler_config.h"

#include "domain/common/json_reader.h"
#include "domain/common/option_readers.h"

namespace sk {
namespace {

// The text is wrapped as JSON so that held texts and stored ones pass through the very same rule.
std::optional<QString> normalizedText(const std::optional<QString>& text) {
    return text ? normalizeClassSelectorRecordsCompilerSelection(toJson(*text)) : std::nullopt;
}

void writeText(Json& map, const char* key, const std::optional<QString>& text) {
    // A blank text leaves its key out instead of writing null, and fromMap then reads the absent
    // key back as none.
    if (const auto normalized = normalizedText(text)) map[key] = toJson(*normalized);
}

}  // namespace

ClassSelectorRecordsCompilerConfig ClassSelectorRecordsCompilerConfig::fromMap(const Json& map) {
    ClassSelectorRecordsCompilerConfig config;
    if (!map.is_object() || map.empty()) return config;
    const auto text = [&map](const char* key) {
        return normalizeClassSelectorRecordsCompilerSelection(jsonMember(map, key));
    };
    config.enabled = isTrueBoolean(jsonMember(map, "enabled"));
    config.maxRecords = normalizeClassSelectorRecordsCompilerMaxRecords(jsonMember(map, "maxRecords"));
    config.sourceTemplateId = text("sourceTemplateId");
    config.sourceTemplateTitle = text("sourceTemplateTitle");
    config.showDate = isTrueBoolean(jsonMember(map, "showDate"));
    config.connectedDateFieldId = text("connectedDateFieldId");
    config.filterFieldId = text("filterFieldId");
    config.useCustomLabel = isTrueBoolean(jsonMember(map, "useCustomLabel"));
    // This relies on the flag having been read just above; an id stored beside a false flag is
    // ignored.
    if (config.useCustomLabel) config.customLabelFieldId = text("customLabelFieldId");
    config.recordTypeHeaderLabel = text("recordTypeHeaderLabel");
    config.dateHeaderLabel = text("dateHeaderLabel");
    config.customLabelHeaderLabel = text("customLabelHeaderLabel");
    return config;
}

Json ClassSelectorRecordsCompilerConfig::toMap() const {
    Json map = Json::object();
    map["enabled"] = enabled;
    // The count is limited in the written map only: a held 12 is written as 9 and stays 12 in the
    // struct.
    map["maxRecords"] = normalizeClassSelectorRecordsCompilerMaxRecords(Json(maxRecords));
    writeText(map, "sourceTemplateId", sourceTemplateId);
    writeText(map, "sourceTemplateTitle", sourceTemplateTitle);
    map["showDate"] = showDate;
    writeText(map, "connectedDateFieldId", connectedDateFieldId);
    writeText(map, "filterFieldId", filterFieldId);
    map["useCustomLabel"] = useCustomLabel;
    // An id still held while the flag is off is not saved, so it is gone after the next load.
    if (useCustomLabel) writeText(map, "customLabelFieldId", customLabelFieldId);
    writeText(map, "recordTypeHeaderLabel", recordTypeHeaderLabel);
    writeText(map, "dateHeaderLabel", dateHeaderLabel);
    writeText(map, "customLabelHeaderLabel", customLabelHeaderLabel);
    return map;
}

ClassSelectorRecordsCompilerConfig ClassSelectorRecordsCompilerConfig::normalized() const {
    // Starting from a copy carries the flags over unchanged and leaves the edited object as it
    // was.
    ClassSelectorRecordsCompilerConfig config = *this;
    config.maxRecords = normalizeClassSelectorRecordsCompilerMaxRecords(Json(maxRecords));
    config.sourceTemplateId = normalizedText(sourceTemplateId);
    config.sourceTemplateTitle = normalizedText(sourceTemplateTitle);
    config.connectedDateFieldId = normalizedText(connectedDateFieldId);
    config.filterFieldId = normalizedText(filterFieldId);
    // Here the id is really dropped, whereas effectiveCustomLabelFieldId merely hides it while the
    // flag is off.
    config.customLabelFieldId = useCustomLabel ? normalizedText(customLabelFieldId) : std::nullopt;
    config.recordTypeHeaderLabel = normalizedText(recordTypeHeaderLabel);
    config.dateHeaderLabel = normalizedText(dateHeaderLabel);
    config.customLabelHeaderLabel = normalizedText(customLabelHeaderLabel);
    return config;
}

// Cleans on each call, so a title held as "  Homework  " is given as "Homework" even before
// normalized has run.
std::optional<QString> ClassSelectorRecordsCompilerConfig::effectiveSourceTemplateTitle() const {
    return normalizedText(sourceTemplateTitle);
}

std::optional<QString> ClassSelectorRecordsCompilerConfig::effectiveConnectedDateFieldId() const {
    return normalizedText(connectedDateFieldId);
}

std::optional<QString> ClassSelectorRecordsCompilerConfig::effectiveFilterFieldId() const {
    return normalizedText(filterFieldId);
}

// The held id is untouched, so setting the flag again on the same object makes it visible again,
// unless normalized ran in between.
std::optional<QString> ClassSelectorRecordsCompilerConfig::effectiveCustomLabelFieldId() const {
    return useCustomLabel ? normalizedText(customLabelFieldId) : std::nullopt;
}

std::optional<QString> ClassSelectorRecordsCompilerConfig::effectiveRecordTypeHeaderLabel() const {
    return normalizedText(recordTypeHeaderLabel);
}

std::optional<QString> ClassSelectorRecordsCompilerConfig::effectiveDateHeaderLabel() const {
    return normalizedText(dateHeaderLabel);
}

std::optional<QString> ClassSelectorRecordsCompilerConfig::effectiveCustomLabelHeaderLabel() const {
    return normalizedText(customLabelHeaderLabel);
}

}  // namespace sk
