#pragma once

#include "core/time/timestamp.h"
#include "domain/common/json.h"
#include "domain/schema/fields_list/fields_list_config.h"
#include "ui/fields/field_display_mode.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace sk {

// What a fields list does in each place it is shown. Two kinds decide everything: the builder's
// (the builder's card and its preview: the rows themselves are edited, the answers stay in the
// block) and the saved record's locked one (it only reads). Fill and read-only behave alike.
//
//   behaviour                    builder modes          locked                every other mode
//   value shown                  the block's own value  the stored value      the stored value
//   a value change goes to       the block's own value  nowhere               onChanged
//   add, relabel, remove rows    yes                    no                    no
//   answer cells                 editable               read only             editable
//   bulk edit from the heading   yes                    no                    yes
//   row notes                    editable               read only             editable
//   note images                  placeholder cards      read-only input       image input
struct FieldsListModeRules {
    enum class NoteImages { placeholders, readOnlyInput, input };

    bool builder = false;
    bool locked = false;

    bool keepsValueInBlock() const { return builder; }
    bool emitsValues() const { return !builder && !locked; }
    bool editsRows() const { return builder; }
    bool cellsEditable() const { return !locked; }
    bool bulkEdit() const { return !locked; }
    bool notesEditable() const { return !locked; }
    NoteImages noteImages() const {
        return builder ? NoteImages::placeholders : locked ? NoteImages::readOnlyInput : NoteImages::input;
    }
};

FieldsListModeRules fieldsListModeRules(FieldDisplayMode mode);

// The configuration a field's options hold; the default one when they cannot be read.
FieldsListFieldConfig fieldsListConfigOf(const Json& options);

// The value as the block shows it: the stored value read leniently and brought in step with the
// configuration's rows.
FieldsListValuePayload shownFieldsListPayload(const FieldsListFieldConfig& config, const std::optional<Json>& value);

// One row's answer, the row marked touched at `now`.
FieldsListValuePayload withFieldsListItemValue(FieldsListValuePayload payload, const QString& itemId, const Json& value,
                                               Timestamp now);
// Several rows' answers in one change (a pasted column, a bulk edit), each its own copy, each row
// marked touched at `now`. None when no row is given: nothing changes then.
std::optional<FieldsListValuePayload> withFieldsListItemValues(FieldsListValuePayload payload,
                                                               const QList<std::pair<QString, Json>>& values,
                                                               Timestamp now);
// A row's note as typed: kept untrimmed when its trimmed form is not empty, removed otherwise.
// Input states are not touched by notes.
FieldsListValuePayload withFieldsListItemNote(FieldsListValuePayload payload, const QString& itemId, const QString& text);
// Whether the row's note has content (its trimmed text is not empty).
bool fieldsListItemHasNote(const FieldsListValuePayload& payload, const QString& itemId);

// A new row's id: "fields-list-item-" and 12 lower-case hexadecimal digits of the SHA-1 of the
// time and the label, derived again until it is none of `taken` (the rows there are, and those
// removed while the block lives), so a new row never takes over a removed row's answers.
QString freshFieldsListItemId(const QString& label, Timestamp now, const QSet<QString>& taken);
// The rows with `label` under `id` appended, then normalised (positions from 0).
FieldsListFieldConfig withFieldsListRowAdded(FieldsListFieldConfig config, const QString& label, const QString& id);
// The row's label from an edit: the trimmed text, or its old label when that is blank.
FieldsListFieldConfig withFieldsListRowRelabelled(FieldsListFieldConfig config, const QString& itemId,
                                                  const QString& text);
// The rows without the row; the last row is never removed.
FieldsListFieldConfig withoutFieldsListRow(FieldsListFieldConfig config, const QString& itemId);
// Whether a row may be removed: while there is more than one.
bool fieldsListRowRemovable(const FieldsListFieldConfig& config);

}  // namespace sk
