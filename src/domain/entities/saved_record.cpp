/*
 * Gives the saved-record types their names, texts and equality, and turns the field snapshots kept
 * in a record back into form fields. That conversion resolves the stored type text first, through
 * aliases and then the type names; the type found then steers the label fallback and the required
 * state. The option helpers report an absent value as none, which lets the conversion move on to
 * its next source. The class-data checks at the end resolve types by the same route.
 */
#include "domain/entities/saved_record.h"

#include "domain/common/damaged_value_log.h"
#include "domain/common/enum_names.h"
#include "domain/common/json_reader.h"
#include "domain/common/text_form.h"
#include "domain/common/unicode_text.h"
#include "domain/schema/class_selector/class_selector_config.h"
#include "domain/schema/fields_list/fields_list_config.h"

#include <array>
#include <utility>

namespace sk {
namespace {

// Serves both directions, recordStatusName and parseRecordStatusName, so changing a text here also
// changes which stored names can still be read.
constexpr EnumNames<RecordStatus, 3> kStatusNames{{
    {RecordStatus::draft, "draft"},
    {RecordStatus::complete, "complete"},
    {RecordStatus::archived, "archived"},
}};

// The enum value names; the package form writes "import" for `import_`.
constexpr EnumNames<RecordSource, 3> kSourceNames{{
    {RecordSource::manual, "manual"},
    {RecordSource::import_, "import_"},
    {RecordSource::sync, "sync"},
}};

// The text form of an option, trimmed; none when it is absent or empty.
std::optional<QString> trimmedOptionText(const FieldSnapshot& snapshot, const char* key) {
    // Only an object is searched; for any other kind both sides are end(), and the next line
    // returns none.
    const auto found = snapshot.options.is_object() ? snapshot.options.find(key) : snapshot.options.end();
    if (found == snapshot.options.end() || found->is_null()) return std::nullopt;
    QString text = trimUnicode(textForm(*found));
    // Tested after trimming, so an option of nothing but spaces counts as absent too.
    if (text.isEmpty()) return std::nullopt;
    return text;
}

// A flag of the snapshot's options; none when absent. A value that is no boolean is damage and
// counts as absent, so one damaged field never fails the export or listing that reads it.
std::optional<bool> flagOption(const FieldSnapshot& snapshot, const char* key) {
    const Json& value = jsonMember(snapshot.options, key);
    if (value.is_null()) return std::nullopt;
    if (value.is_boolean()) return value.get<bool>();
    // The entry names the field and the option, but not the damaged value itself.
    logDamagedStoredValueOnce(QStringLiteral("field=") + snapshot.id + QStringLiteral(" option=") + QLatin1String(key),
                              QStringLiteral("absent"));
    return std::nullopt;
}

// The required flag as the two boolean options give it, for snapshots whose requiredness name is
// missing or unknown.
bool legacyRequiredOf(const FieldSnapshot& snapshot, FormFieldType type) {
    // For these three types the flags are not even read: a stored "required": true still gives
    // false.
    if (type == FormFieldType::classSelector || type == FormFieldType::fieldsList ||
        type == FormFieldType::statistics) {
        return false;
    }
    // The test is whether a flag exists, not whether it is true. With "fieldRequired": false and
    // "required": true the result is false; with "fieldRequired": "yes" the text is logged as
    // damage and "required" decides.
    if (const auto flag = flagOption(snapshot, "fieldRequired")) return *flag;
    if (const auto flag = flagOption(snapshot, "required")) return *flag;
    return false;
}

// A blank label of a class selector or fields list means "the configuration's own label";
// any other field keeps its label as saved, spaces included.
QString fallbackLabelOf(const FieldSnapshot& snapshot, FormFieldType type) {
    if (type == FormFieldType::classSelector) {
        return extractClassSelectorFieldConfig(snapshot.options).effectiveLabel();
    }
    if (type == FormFieldType::fieldsList) {
        // Damaged options are shown under the default configuration's label.
        return extractFieldsListFieldConfig(snapshot.options)
            .getOrElse([](const OptionShapeError&) { return FieldsListFieldConfig(); })
            .effectiveLabel();
    }
    return snapshot.label;
}

}  // namespace

QString recordStatusName(RecordStatus status) { return nameIn(kStatusNames, status); }

std::optional<RecordStatus> parseRecordStatusName(const QString& name) { return valueIn(kStatusNames, name); }

QString recordSourceName(RecordSource source) {
    // The table holds "import_", so this case must be caught before the lookup.
    return source == RecordSource::import_ ? QStringLiteral("import") : nameIn(kSourceNames, source);
}

std::optional<RecordSource> parseRecordSourceName(const QString& name) {
    // Both spellings are read: "import" here and "import_" through the table.
    if (name == QLatin1String("import")) return RecordSource::import_;
    return valueIn(kSourceNames, name);
}

QString toText(RecordStatus status) { return QStringLiteral("RecordStatus.") + nameIn(kStatusNames, status); }

// Goes to the table directly, so import_ gives "RecordSource.import_", not the "import" of
// recordSourceName.
QString toText(RecordSource source) { return QStringLiteral("RecordSource.") + nameIn(kSourceNames, source); }

bool FieldSnapshot::operator==(const FieldSnapshot& other) const {
    return id == other.id && label == other.label && description == other.description && type == other.type &&
           jsonContentEquals(options, other.options);
}

bool TemplateSnapshot::operator==(const TemplateSnapshot& other) const {
    // The list is kept by hand: a member left out would let two differing snapshots compare equal.
    // Comparing fields brings in FieldSnapshot's own operator, and with it the options of each
    // field.
    return title == other.title && code == other.code && version == other.version &&
           description == other.description && colorValue == other.colorValue &&
           authorName == other.authorName && createdAt == other.createdAt && fields == other.fields &&
           formNote == other.formNote && headerEnabled == other.headerEnabled &&
           headerImage == other.headerImage && customHeaderEnabled == other.customHeaderEnabled &&
           headerImagePickEnabled == other.headerImagePickEnabled &&
           customHeaderSettings == other.customHeaderSettings &&
           headerFirstPageOnly == other.headerFirstPageOnly &&
           headerDividerEnabled == other.headerDividerEnabled &&
           headerPaddingEnabled == other.headerPaddingEnabled && headerPaddingPx == other.headerPaddingPx &&
           headerDividerLengthPercent == other.headerDividerLengthPercent &&
           headerDividerColorValue == other.headerDividerColorValue && footerEnabled == other.footerEnabled &&
           customFooterEnabled == other.customFooterEnabled &&
           footerImagePickEnabled == other.footerImagePickEnabled &&
           customFooterSettings == other.customFooterSettings && footerImage == other.footerImage &&
           footerFirstPageOnly == other.footerFirstPageOnly &&
           footerDividerEnabled == other.footerDividerEnabled &&
           footerPaddingEnabled == other.footerPaddingEnabled && footerPaddingPx == other.footerPaddingPx &&
           footerDividerLengthPercent == other.footerDividerLengthPercent &&
           footerDividerColorValue == other.footerDividerColorValue &&
           pageNumbersEnabled == other.pageNumbersEnabled && showFormTitleInPdf == other.showFormTitleInPdf &&
           backgroundStartColorValue == other.backgroundStartColorValue &&
           backgroundEndColorValue == other.backgroundEndColorValue &&
           headerHeightPt == other.headerHeightPt && footerHeightPt == other.footerHeightPt &&
           oneLineExportHeightPt == other.oneLineExportHeightPt;
}

bool SavedRecord::operator==(const SavedRecord& other) const {
    // The whole template snapshot takes part, so records with the same values but another header
    // colour or title differ. So do records that differ only in vasoRecFileSizeBytes.
    return id == other.id && savedAt == other.savedAt && status == other.status && source == other.source &&
           sourceReference == other.sourceReference && editedFromRecordId == other.editedFromRecordId &&
           editedFromSavedAt == other.editedFromSavedAt && deletedAt == other.deletedAt &&
           templateRefId == other.templateRefId && classRefId == other.classRefId &&
           templateSnapshot == other.templateSnapshot && classSnapshot == other.classSnapshot &&
           students == other.students && jsonContentEquals(valuesByStudentId, other.valuesByStudentId) &&
           jsonContentEquals(commonValues, other.commonValues) &&
           notesByStudentId == other.notesByStudentId &&
           inputStatesByStudentId == other.inputStatesByStudentId &&
           vasoRecFileSizeBytes == other.vasoRecFileSizeBytes;
}

std::optional<FormFieldType> parseFieldSnapshotType(const QString& type) {
    // Several aliases share one type, such as "numeric", "integer" and "float" for number, so the
    // stored text cannot be recovered from the type. The array size must match the number of rows.
    static const std::array<std::pair<const char*, FormFieldType>, 11> kAliases{{
        {"text", FormFieldType::textInput},
        {"textarea", FormFieldType::textInput},
        {"boolean", FormFieldType::checkbox},
        {"multiselect", FormFieldType::checkboxGroup},
        {"list", FormFieldType::checkboxGroup},
        {"select", FormFieldType::dropdown},
        {"radio", FormFieldType::radioGroup},
        {"datetime", FormFieldType::dateTime},
        {"numeric", FormFieldType::number},
        {"integer", FormFieldType::number},
        {"float", FormFieldType::number},
    }};
    for (const auto& [alias, aliased] : kAliases) {
        // The match is exact and case-sensitive: "Text" is no alias and goes on to
        // parseFormFieldTypeName. As aliases are tried first, one would win over a type name of
        // the same spelling.
        if (type == QLatin1String(alias)) return aliased;
    }
    return parseFormFieldTypeName(type);
}

std::optional<FormField> fieldSnapshotToFormField(const FieldSnapshot& snapshot) {
    const auto type = parseFieldSnapshotType(snapshot.type);
    // Without a type neither the label fallback nor the required state can be worked out, so there
    // is no field at all and callers must expect none.
    if (!type) return std::nullopt;

    FormField field;
    field.id = snapshot.id;
    field.type = *type;
    const QString trimmedLabel = trimUnicode(snapshot.label);
    // Blankness is judged on the trimmed text: " Age " becomes "Age", while a label of two spaces
    // goes to the fallback, which for a number field hands the two spaces back.
    field.label = trimmedLabel.isEmpty() ? fallbackLabelOf(snapshot, *type) : trimmedLabel;
    const QString trimmedDescription = trimUnicode(snapshot.description.value_or(QString()));
    // The snapshot's own description wins; the option is read only when that is missing or blank.
    // With both blank the field has no description.
    field.description =
        trimmedDescription.isEmpty() ? trimmedOptionText(snapshot, "description") : trimmedDescription;
    field.moreInfo = trimmedOptionText(snapshot, "moreInfo");
    // Copied whole, so the keys read here, such as "moreInfo", stay in the options as well.
    field.options = snapshot.options;
    // Each converted field gets 0, so sorting by order cannot restore their sequence; that has to
    // come from the snapshot list.
    field.order = 0;

    const bool legacyRequired = legacyRequiredOf(snapshot, *type);
    // The contains check must come first: operator[] on a const JSON object needs the key to
    // exist.
    const auto storedName = snapshot.options.is_object() && snapshot.options.contains("fieldRequiredness")
                                ? std::optional<QString>(textForm(snapshot.options["fieldRequiredness"]))
                                : std::nullopt;
    // A stored name that parses wins over the old flags. Otherwise the flag and the type decide
    // together: a text field with only "required": true is resolved from legacyRequired being
    // true.
    field.storedRequiredness = parseFormFieldRequirementState(storedName)
                                   .value_or(resolveLegacyFormFieldRequirementState(legacyRequired, *type));
    // Where the old flag counts, its effect is already in storedRequiredness, so the field's own
    // flag stays false even for options with "required": true.
    field.legacyRequired = false;
    return field;
}

bool savedRecordHasClassSelectorField(const SavedRecord& record) {
    for (const FieldSnapshot& field : record.templateSnapshot.fields) {
        // An optional is compared with a type here, so a type text that cannot be parsed is simply
        // no match, and the search goes on.
        if (parseFieldSnapshotType(field.type) == FormFieldType::classSelector) return true;
    }
    return false;
}

// Both parts are needed: a class snapshot does not count when the template has no class selector,
// nor does a class selector without a snapshot.
bool savedRecordHasReusableClassData(const SavedRecord& record) {
    return savedRecordHasClassSelectorField(record) && record.classSnapshot.has_value();
}

}  // namespace sk
