/*
 * Checks the stored options of class selector and fields list fields, and the Records Compiler
 * settings of class selectors. Much of it works on the raw JSON rather than on the cleaned
 * configuration, because reading repairs repeated or missing ids and would hide them. A fields
 * list is turned into a temporary class selector field, so that both kinds share the star choice
 * checks. Each entry point returns phrases for a caller to show, and an empty list when it has
 * nothing to report or the field is not its concern.
 */
#include "domain/common/json.h"
#include "domain/common/json_reader.h"
#include "domain/common/option_readers.h"
#include "domain/common/text_form.h"
#include "domain/common/unicode_text.h"
#include "domain/schema/class_selector/class_selector_config.h"
#include "domain/schema/class_selector/star_choices.h"
#include "domain/schema/field_checks/field_schema_checks.h"
#include "domain/schema/fields_list/fields_list_config.h"

#include <QSet>

namespace sk {
namespace {

// The trimmed text form of the entry's value under the key; empty when absent.
QString entryText(const Json& entry, const char* key) {
    return trimUnicode(JsonReader(entry).textForm(key).value_or(QString()));
}

// Cuts by user-perceived characters, not by QChar, so an emoji or a letter with combining marks is
// never split. A text shorter than the count comes back whole.
QString firstGraphemes(const QString& text, qsizetype count) {
    return graphemeClusters(text).mid(0, count).join(QString());
}

// What tells two star choices apart on the grid: the symbol shown and its outline colour.
QString symbolAndColorKey(const QString& symbol, const QString& value, const Json& outlineColor) {
    // The value stands in for an empty symbol, so a choice with only the value "Excellent" and one
    // with the symbol "Exc" share the key "Exc|"; a colour read as 255 makes it "Exc|255". An
    // unreadable colour counts as none here and is reported on its own by the caller.
    QString key;
    if (symbol.startsWith(QStringLiteral("icon:")))
        key = symbol;
    else
        key = firstGraphemes(symbol.isEmpty() ? value : symbol, 3);
    const std::optional<std::uint32_t> color = normalizeClassSelectorColorValue(outlineColor);
    return key + QLatin1Char('|') + (color ? QString::number(*color) : QString());
}

QStringList starChoiceProblems(const Json& options) {
    QStringList problems;
    const Json storedSettings = jsonMember(options, "settings");
    // Settings or entries of the wrong kind are replaced by empty ones, so they are checked like a
    // scale without options.
    const Json settings = storedSettings.is_object() ? storedSettings : Json::object();
    const Json storedEntries = jsonMember(settings, "options");
    const Json entries = storedEntries.is_array() ? storedEntries : Json::array();
    // Going over the limit does not end the check: entries past the 45th are examined as well.
    if (entries.size() > static_cast<std::size_t>(kMaxClassSelectorStarChoiceOptions))
        problems << QStringLiteral("cannot have more than 45 star choices");
    QSet<QString> ids;
    QSet<QString> combinations;
    for (const Json& entry : entries) {
        if (!entry.is_object()) {
            problems << QStringLiteral("has a star choice option that is not a map");
            continue;
        }
        const QString id = entryText(entry, "id");
        const QString value = entryText(entry, "value");
        const QString symbol = entryText(entry, "symbol");
        const Json outlineColor = jsonMember(entry, "outlineColorValue");
        // Blank is tested before repeated, so several entries without an id are each reported as
        // missing one, never as duplicates, even though the empty text also enters the set.
        if (id.isEmpty())
            problems << QStringLiteral("has a star choice without an id");
        else if (ids.contains(id))
            problems << QStringLiteral("has duplicate star choice ids");
        ids.insert(id);
        const QString combination = symbolAndColorKey(symbol, value, outlineColor);
        if (combinations.contains(combination))
            problems << QStringLiteral("has duplicate star choice symbol and color combinations");
        combinations.insert(combination);
        // The length is measured on the whole stored symbol, since the key above has already cut
        // it to three. Icon symbols are exempt because an icon id may be longer.
        if (!symbol.isEmpty() && !symbol.startsWith(QStringLiteral("icon:")) && graphemeCount(symbol) > 3)
            problems << QStringLiteral("has a star choice symbol longer than 3 grapheme clusters");
        if (hasInvalidClassSelectorColorValue(outlineColor))
            problems << QStringLiteral("has a star choice with an invalid outline color");
    }
    if (hasInvalidClassSelectorColorValue(jsonMember(settings, "emptyOutlineColorValue")))
        problems << QStringLiteral("has an invalid empty star outline color");
    const Json defaultValue = jsonMember(settings, "defaultValue");
    // The default is looked up in the settings as the reader returns them, not in the raw entries
    // walked above. A blank default means that none is set and is skipped.
    if (trimmedString(defaultValue) && !resolveClassSelectorStarChoiceOption(
                                           extractClassSelectorFieldConfig(options).settings, defaultValue))
        problems << QStringLiteral("has a star choice default value that does not match an option id");
    return problems;
}

// Stored rows that name the same id (before reading derives fresh ids for repeats).
bool hasRepeatedStoredItemIds(const Json& storedItems) {
    if (!storedItems.is_array()) return false;
    QSet<QString> ids;
    int position = 0;
    for (const Json& entry : storedItems) {
        if (!entry.is_object()) continue;
        // The position advances for each map, including one that then fails to read, while entries
        // that are not maps take no position.
        const auto item = FieldsListItem::fromMap(entry, position++);
        if (item.isFailure()) continue;
        if (ids.contains(item.value().id)) return true;
        ids.insert(item.value().id);
    }
    return false;
}

}  // namespace

bool hasInvalidClassSelectorColorValue(const Json& value) {
    // Null and blank text mean "no colour", which is allowed; only a value that is present and
    // cannot be read is invalid.
    if (value.is_null() || (value.is_string() && !trimmedString(value))) return false;
    return !normalizeClassSelectorColorValue(value);
}

QStringList classSelectorSchemaProblems(const FormField& field) {
    // Legacy two-slot options are read as they are; only the current layout is checked.
    if (!isClassSelectorV3Options(field.options)) return {};
    const std::optional<QString> typeName = jsonString(field.option("fieldType"));
    const std::optional<ClassSelectorFieldType> type = parseClassSelectorFieldType(typeName);
    if (!type) return {QStringLiteral("has an unknown class selector field type")};
    // Only star choices have settings that are checked here; other known types pass.
    if (*type != ClassSelectorFieldType::starChoices) return {};
    return starChoiceProblems(field.options);
}

QStringList fieldsListSchemaProblems(const FormField& field) {
    const auto layout = isFieldsListOptions(field.options);
    const auto config = extractFieldsListFieldConfig(field.options);
    // An unreadable layout, another layout and an unreadable configuration share one message.
    // Returning here also guards config.value() below, which needs a successful read.
    if (layout.isFailure() || !layout.value() || config.isFailure())
        return {QStringLiteral("has an invalid fields list configuration")};
    QStringList problems;
    // Uses the stored "items" rather than the configuration just read, whose ids are already made
    // distinct.
    if (hasRepeatedStoredItemIds(field.option("items")))
        problems << QStringLiteral("has duplicate list item ids");
    // The check called below looks only at the options; id, type, order and required merely
    // complete the temporary field.
    FormField asClassSelector;
    asClassSelector.id = field.id;
    asClassSelector.type = FormFieldType::classSelector;
    asClassSelector.order = 0;
    asClassSelector.setRequired(false);
    asClassSelector.options = config.value().asClassSelectorCompatConfig().toMap();
    problems << classSelectorSchemaProblems(asClassSelector);
    return problems;
}

QStringList recordsCompilerSchemaProblems(const FormField& field) {
    if (field.type != FormFieldType::classSelector || !isClassSelectorV3Options(field.options)) return {};
    const ClassSelectorRecordsCompilerConfig compiler =
        extractClassSelectorFieldConfig(field.options).recordsCompiler;
    // With the compiler switched off, incomplete settings are no problem.
    if (!compiler.enabled) return {};
    QStringList problems;
    // The reader keeps both texts trimmed and drops blank ones.
    if (!compiler.sourceTemplateId && !compiler.effectiveSourceTemplateTitle())
        problems << QStringLiteral("requires a record type source form for Records Compiler");
    // The label field is needed only when a custom label is switched on. This check is independent
    // of the one above, so both problems can be returned together.
    if (compiler.useCustomLabel && !compiler.effectiveCustomLabelFieldId())
        problems << QStringLiteral("requires a connected label field for Records Compiler");
    return problems;
}

}  // namespace sk
