#pragma once

#include "domain/common/json.h"
#include "domain/common/result.h"
#include "domain/entities/fields_list_value_payload.h"
#include "domain/entities/form_field_type.h"
#include "domain/schema/class_selector/class_selector_config.h"
#include "domain/schema/class_selector/class_selector_settings.h"
#include "domain/schema/option_shape_error.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace sk {

// One row of a fields list.
struct FieldsListItem {
    QString id;                  // unique within the list, never blank after normalisation
    QString label;               // untrimmed
    std::int64_t sortOrder = 0;  // the row's position after normalisation

    // An empty map is a row labelled "List Item 1". A blank id is derived from the row's
    // position and label. Fails when "sortOrder" is present and not a number.
    static Result<FieldsListItem, OptionShapeError> fromMap(const Json& map, int position = 0);
    // {"id", "label", "sortOrder"}.
    Json toMap() const;

    bool operator==(const FieldsListItem&) const = default;
};

// A row id: "fields-list-item-" and 12 lower-case hexadecimal digits of the SHA-1 of the row's
// position and label. It depends on nothing else, so reading the same options twice gives the
// same ids.
QString createFieldsListItemId(int position, const QString& label);

// Rows in list order with sort orders 0..n-1. A row whose id is blank or already taken by an
// earlier row gets one derived from its position and label, derived again until no row has it,
// so no two rows share an id. No rows give the default rows.
QList<FieldsListItem> normalizeFieldsListItems(const QList<FieldsListItem>& items);

// The options of a fields-list field: a table of labelled rows that each take one answer of a
// single slot type, with an optional note per row. Edit a copy, then take `normalized()`.
struct FieldsListFieldConfig {
    ClassSelectorFieldType type = ClassSelectorFieldType::attendance;  // never dropdown
    QString label;
    QString numberLabel;
    QString nameLabel = QStringLiteral("List Label");
    QString noteLabel;
    bool displayLabelInExport = false;
    bool displayDescriptionInExport = false;
    bool required = false;
    bool allowRowNote = true;
    bool allowNoteImageAttachments = false;  // always off without row notes
    int maxNoteImageAttachments = 1;         // 1..4
    Json settings = classSelectorDefaultSettingsFor(ClassSelectorFieldType::attendance);
    QList<FieldsListItem> items = defaultItems();
    std::optional<QString> frozenLabel;  // read and written, set by nothing here

    // "List Item 1" to "List Item 3".
    static QList<FieldsListItem> defaultItems();

    // An empty map is the default configuration. Fails when a label or "fieldType" is present
    // and not text, or a row's "sortOrder" not a number; anything else damaged reads as its
    // default, a flag that is no boolean logged once. "dropdown" (and "grade") read as attendance.
    static Result<FieldsListFieldConfig, OptionShapeError> fromMap(const Json& options);
    // The options map, "version" 1 first, keys in their fixed order, rows normalised.
    Json toMap() const;
    // The invariants applied to the values held: an unsupported type becomes attendance,
    // settings are normalised for the type, images are off without row notes, the image count
    // is clamped and the rows normalised (no rows give the default rows).
    FieldsListFieldConfig normalized() const;

    // The configuration seen as a class selector: how rows are validated, shown and exported.
    ClassSelectorFieldConfig asClassSelectorCompatConfig() const;
    // The answer a row starts with; null when none.
    Json rowDefaultValue() const;
    // Every row mapped to its own copy of the row default, or the empty payload without one.
    FieldsListValuePayload defaultValue() const;
    // The frozen label, else the label, else the slot type's class selector label.
    QString effectiveLabel() const;
};

// The same as FieldsListFieldConfig::fromMap.
Result<FieldsListFieldConfig, OptionShapeError> extractFieldsListFieldConfig(const Json& options);

// Every slot type but dropdown.
bool isFieldsListSupportedFieldType(ClassSelectorFieldType type);

// Whether a field's options are fields-list options: "version" with integer part 1 and an
// "items" key. Fails when "version" is present and not a number.
Result<bool, OptionShapeError> isFieldsListOptions(const Json& options);

// The attachment field id of a row note's images: "fields-list-note-image:<field>:<row>".
QString buildFieldsListNoteAttachmentFieldId(const QString& fieldId, const QString& itemId);

// The payload in step with the configuration's rows: rows keep their stored value (null
// included), new rows get their own copy of the row default (or no entry without one), and
// values, notes and states of rows that are gone are dropped.
FieldsListValuePayload synchronizeFieldsListValuePayload(const FieldsListFieldConfig& config,
                                                         const FieldsListValuePayload& payload);

}  // namespace sk
