/*
 * Reads the stored options of a fields list, repairs them, writes them back, and keeps answers in
 * step with the rows. Reading starts from the default configuration and overwrites what is
 * present; a value of the wrong shape either stops it with an error or falls back to a default,
 * depending on the key. Row ids tie everything together: answers, notes and input states are keyed
 * by them, so an id must come out the same on every read. Writing, row defaults and the effective
 * label go through a class selector view of the same data.
 */
#include "domain/schema/fields_list/fields_list_config.h"

#include "domain/common/damaged_value_log.h"
#include "domain/common/digest.h"
#include "domain/common/json_reader.h"
#include "domain/common/text_form.h"
#include "domain/common/unicode_text.h"

#include <QSet>

#include <cmath>

namespace sk {
namespace {

using ConfigResult = Result<FieldsListFieldConfig, OptionShapeError>;

OptionShapeError shapeError(const char* key, const char* expected) {
    return {QString::fromLatin1(key), QString::fromLatin1(expected)};
}

// Reads the text under the key into target (unchanged when absent); false when it is not text.
bool readText(const Json& map, const char* key, QString& target) {
    const Json value = jsonMember(map, key);
    // A stored null is treated like an absent key, not as a wrong type.
    if (value.is_null()) return true;
    if (!value.is_string()) return false;
    target = textForm(value);
    return true;
}

// Reads the flag under the key into target (unchanged when absent). A flag that is no boolean is
// damage and keeps the default, so one damaged flag never costs the rest of the configuration.
void readFlag(const Json& map, const char* key, bool& target) {
    const Json value = jsonMember(map, key);
    if (value.is_null()) return;
    if (value.is_boolean()) {
        target = value.get<bool>();
        return;
    }
    // Nothing has been written to target yet, so it still holds the default, which is what the log
    // entry reports.
    logDamagedStoredValueOnce(QStringLiteral("fieldsList option=") + QLatin1String(key),
                              target ? QStringLiteral("true") : QStringLiteral("false"));
}

// Position 0 with the label "Math" hashes "0|Math", and the second attempt "0|Math|1". The first
// attempt must stay without a suffix, as createFieldsListItemId uses it. Changing the seed would
// give rows stored without an id a new one and cut them off from their answers.
QString itemIdCandidate(int position, const QString& label, int attempt) {
    QString seed = QString::number(position) + QLatin1Char('|') + label;
    if (attempt > 0) seed += QLatin1Char('|') + QString::number(attempt);
    return QStringLiteral("fields-list-item-") + sha1Hex(seed).left(12);
}

ClassSelectorFieldType supportedType(ClassSelectorFieldType type) {
    return isFieldsListSupportedFieldType(type) ? type : ClassSelectorFieldType::attendance;
}

// Anything but an array gives the default rows. Entries that are not objects are skipped and do
// not use up a position: in [5, {"label": "A"}] row A gets position 0. One row that fails to read
// fails the whole list, and if all entries are skipped the normalisation supplies the default
// rows.
Result<QList<FieldsListItem>, OptionShapeError> readItems(const Json& stored) {
    if (!stored.is_array()) return Success(FieldsListFieldConfig::defaultItems());
    QList<FieldsListItem> items;
    for (const Json& entry : stored) {
        if (!entry.is_object()) continue;
        auto item = FieldsListItem::fromMap(entry, static_cast<int>(items.size()));
        if (item.isFailure()) return Failure(item.error());
        items.append(item.value());
    }
    return Success(normalizeFieldsListItems(items));
}

}  // namespace

Result<FieldsListItem, OptionShapeError> FieldsListItem::fromMap(const Json& map, int position) {
    FieldsListItem item;
    if (!map.is_object() || map.empty()) {
        // The label is the same at every position; only the id differs, because the position goes
        // into its hash.
        item.label = QStringLiteral("List Item 1");
        item.id = createFieldsListItemId(position, item.label);
        return Success(item);
    }
    const Json id = jsonMember(map, "id");
    // The id need not be stored as text, since its text form is taken. Trimming turns a blank id
    // into an empty one, which is then derived below.
    if (!id.is_null()) item.id = trimUnicode(textForm(id));
    const Json label = jsonMember(map, "label");
    if (!label.is_null()) item.label = textForm(label);
    // Must follow the reading of the label, which is part of the hash.
    if (item.id.isEmpty()) item.id = createFieldsListItemId(position, item.label);
    const Json sortOrder = jsonMember(map, "sortOrder");
    if (!sortOrder.is_null() && !sortOrder.is_number()) return Failure(shapeError("sortOrder", "a number"));
    if (sortOrder.is_number_integer()) {
        item.sortOrder = sortOrder.get<std::int64_t>();
    } else if (sortOrder.is_number_float() && std::isfinite(sortOrder.get<double>())) {
        // The fraction is cut towards zero: 2.9 becomes 2 and -2.9 becomes -2. A value that is not
        // finite leaves the sort order at 0.
        item.sortOrder = static_cast<std::int64_t>(std::trunc(sortOrder.get<double>()));
    }
    return Success(item);
}

Json FieldsListItem::toMap() const {
    return {{"id", toJson(id)}, {"label", toJson(label)}, {"sortOrder", sortOrder}};
}

QString createFieldsListItemId(int position, const QString& label) {
    return itemIdCandidate(position, label, 0);
}

// Rows are not sorted by their sort order; the incoming order stands and the sort order is
// overwritten with the position.
QList<FieldsListItem> normalizeFieldsListItems(const QList<FieldsListItem>& items) {
    if (items.isEmpty()) return FieldsListFieldConfig::defaultItems();
    QList<FieldsListItem> rows;
    QSet<QString> taken;
    for (const FieldsListItem& item : items) {
        const int position = static_cast<int>(rows.size());
        QString id = trimUnicode(item.id);
        // The earlier row keeps a shared id. If rows labelled "X" and "Y" both have the id "a", X
        // keeps it and Y gets the hash of "1|Y", then of "1|Y|1" if that is taken too. The loop is
        // skipped for an id that is neither empty nor taken.
        for (int attempt = 0; id.isEmpty() || taken.contains(id); ++attempt) {
            id = itemIdCandidate(position, item.label, attempt);
        }
        taken.insert(id);
        rows.append({id, item.label, position});
    }
    return rows;
}

// The ids depend only on position and label, so each call gives the same three ids and answers to
// default rows keep matching.
QList<FieldsListItem> FieldsListFieldConfig::defaultItems() {
    QList<FieldsListItem> items;
    for (int position = 0; position < 3; ++position) {
        const QString label = QStringLiteral("List Item %1").arg(position + 1);
        items.append({createFieldsListItemId(position, label), label, position});
    }
    return items;
}

// The order of the steps matters: the type is needed to normalise the settings, and the row note
// flag to decide about note images.
ConfigResult FieldsListFieldConfig::fromMap(const Json& options) {
    FieldsListFieldConfig config;
    if (!options.is_object() || options.empty()) return Success(config);
    const Json typeText = jsonMember(options, "fieldType");
    if (!typeText.is_null() && !typeText.is_string()) return Failure(shapeError("fieldType", "text"));
    if (typeText.is_string()) {
        // Text that names no known type and a type that rows do not support both end as
        // attendance; only a value that is not text is an error.
        config.type = supportedType(
            parseClassSelectorFieldType(textForm(typeText)).value_or(ClassSelectorFieldType::attendance));
    }
    const Json settings = jsonMember(options, "settings");
    config.settings =
        normalizeClassSelectorSettings(config.type, settings.is_object() ? settings : Json::object());
    auto items = readItems(jsonMember(options, "items"));
    if (items.isFailure()) return Failure(items.error());
    config.items = items.value();
    // In a map that holds anything, a missing "nameLabel" means an empty label. The default "List
    // Label" is therefore cleared first and survives only for an empty map.
    config.nameLabel.clear();
    for (const auto& [key, target] :
         {std::pair{"label", &config.label}, std::pair{"numberLabel", &config.numberLabel},
          std::pair{"nameLabel", &config.nameLabel}, std::pair{"noteLabel", &config.noteLabel}}) {
        if (!readText(options, key, *target)) return Failure(shapeError(key, "text"));
    }
    for (const auto& [key, target] :
         {std::pair{"allowRowNote", &config.allowRowNote},
          std::pair{"displayLabelInExport", &config.displayLabelInExport},
          std::pair{"displayDescriptionInExport", &config.displayDescriptionInExport},
          std::pair{"required", &config.required}}) {
        readFlag(options, key, *target);
    }
    const Json images = jsonMember(options, "allowNoteImageAttachments");
    // Uses allowRowNote as just read by the loop above, so it must stay below it. An image flag
    // that is no boolean counts as off, without a log entry.
    config.allowNoteImageAttachments = config.allowRowNote && images.is_boolean() && images.get<bool>();
    config.maxNoteImageAttachments =
        normalizeClassSelectorNoteImageCount(jsonMember(options, "maxNoteImageAttachments"));
    const Json frozen = jsonMember(options, "frozenLabel");
    if (!frozen.is_null() && !frozen.is_string()) return Failure(shapeError("frozenLabel", "text"));
    if (frozen.is_string()) config.frozenLabel = textForm(frozen);
    return Success(config);
}

// Written through the class selector view, so both kinds of field spell their shared keys alike.
Json FieldsListFieldConfig::toMap() const {
    // This view is const, and nlohmann's const operator[] requires the key to exist. The view must
    // therefore write each key copied below, and "frozenLabel" is tested with contains first.
    const Json view = asClassSelectorCompatConfig().toMap();
    Json map = Json::object();
    // isFieldsListOptions recognises a fields list by this version together with "items", so both
    // have to be written.
    map["version"] = 1;
    for (const char* key : {"fieldType", "label", "numberLabel", "nameLabel", "noteLabel",
                            "displayLabelInExport", "displayDescriptionInExport", "required"}) {
        map[key] = view[key];
    }
    // Taken from the member directly, because the class selector view holds this flag under
    // another name, allowStudentNote.
    map["allowRowNote"] = allowRowNote;
    for (const char* key : {"allowNoteImageAttachments", "maxNoteImageAttachments", "settings"})
        map[key] = view[key];
    Json rows = Json::array();
    // Normalised again here, so a configuration edited without calling normalized() is still
    // written with unique ids and sort orders that match the positions.
    for (const FieldsListItem& item : normalizeFieldsListItems(items)) rows.push_back(item.toMap());
    map["items"] = std::move(rows);
    if (view.contains("frozenLabel")) map["frozenLabel"] = view["frozenLabel"];
    return map;
}

// The type is settled before the settings, which are normalised for the new type and not for the
// one held before. Labels, the frozen label and the remaining flags are copied unchanged.
FieldsListFieldConfig FieldsListFieldConfig::normalized() const {
    FieldsListFieldConfig config = *this;
    config.type = supportedType(type);
    config.settings = normalizeClassSelectorSettings(config.type, settings);
    config.allowNoteImageAttachments = allowRowNote && allowNoteImageAttachments;
    config.maxNoteImageAttachments = normalizeClassSelectorNoteImageCount(maxNoteImageAttachments);
    config.items = normalizeFieldsListItems(items);
    return config;
}

// Copies the values as they are, without normalising type, settings or image count. The one rule
// applied is that note images are off when row notes are.
ClassSelectorFieldConfig FieldsListFieldConfig::asClassSelectorCompatConfig() const {
    ClassSelectorFieldConfig view;
    view.type = type;
    view.label = label;
    view.numberLabel = numberLabel;
    view.nameLabel = nameLabel;
    view.noteLabel = noteLabel;
    view.displayLabelInExport = displayLabelInExport;
    view.displayDescriptionInExport = displayDescriptionInExport;
    view.required = required;
    view.allowStudentNote = allowRowNote;
    view.allowNoteImageAttachments = allowRowNote && allowNoteImageAttachments;
    view.maxNoteImageAttachments = maxNoteImageAttachments;
    view.settings = settings;
    view.frozenLabel = frozenLabel;
    return view;
}

Json FieldsListFieldConfig::rowDefaultValue() const { return asClassSelectorCompatConfig().defaultValue(); }

FieldsListValuePayload FieldsListFieldConfig::defaultValue() const {
    FieldsListValuePayload payload;
    const Json rowDefault = rowDefaultValue();
    // Without a row default the rows get no entries at all, which matches what
    // synchronizeFieldsListValuePayload does for new rows.
    if (rowDefault.is_null()) return payload;
    for (const FieldsListItem& item : items) payload.valuesByItemId[item.id.toStdString()] = rowDefault;
    return payload;
}

QString FieldsListFieldConfig::effectiveLabel() const {
    return asClassSelectorCompatConfig().effectiveLabel();
}

ConfigResult extractFieldsListFieldConfig(const Json& options) {
    return FieldsListFieldConfig::fromMap(options);
}

bool isFieldsListSupportedFieldType(ClassSelectorFieldType type) {
    return type != ClassSelectorFieldType::dropdown;
}

Result<bool, OptionShapeError> isFieldsListOptions(const Json& options) {
    const Json version = jsonMember(options, "version");
    if (!version.is_null() && !version.is_number()) return Failure(shapeError("version", "a number"));
    // A version of 1.9 is truncated to 1 and accepted, while 2 is not. A missing version gives
    // false, not an error, and the number test comes first so that get<double>() is not called on
    // null.
    return Success(version.is_number() && std::trunc(version.get<double>()) == 1.0 &&
                   options.contains("items"));
}

QString buildFieldsListNoteAttachmentFieldId(const QString& fieldId, const QString& itemId) {
    return QStringLiteral("fields-list-note-image:") + fieldId + QLatin1Char(':') + itemId;
}

// Builds a new payload and leaves the given one untouched. The first loop also collects the row
// ids, which the two loops after it need to filter notes and input states.
FieldsListValuePayload synchronizeFieldsListValuePayload(const FieldsListFieldConfig& config,
                                                         const FieldsListValuePayload& payload) {
    const Json rowDefault = config.rowDefaultValue();
    const Json& stored = payload.valuesByItemId;
    QSet<QString> rowIds;
    FieldsListValuePayload synced;
    for (const FieldsListItem& item : config.items) {
        rowIds.insert(item.id);
        const std::string key = item.id.toStdString();
        // Tests for the key and not for null: a stored null is an answer that was cleared and must
        // not be refilled with the row default.
        if (stored.is_object() && stored.contains(key)) {
            synced.valuesByItemId[key] = stored.at(key);
        } else if (!rowDefault.is_null()) {
            synced.valuesByItemId[key] = rowDefault;
        }
    }
    for (const auto& [itemId, note] : payload.notesByItemId) {
        if (rowIds.contains(itemId)) synced.notesByItemId.insert(itemId, note);
    }
    for (const auto& [itemId, state] : payload.inputStatesByItemId) {
        if (rowIds.contains(itemId)) synced.inputStatesByItemId.insert(itemId, state);
    }
    return synced;
}

}  // namespace sk
