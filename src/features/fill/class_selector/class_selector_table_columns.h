#pragma once

#include "features/fill/class_selector/class_selector_student_table_model.h"
#include "state/fill/inline_fill_state.h"

#include <QString>

namespace sk {

// The columns of a class selector's student table, from the fill state it shows:
// - current layout: the answer of the first per-student field ("field"), headed by the
//   configuration's effective label and marked required as that field is, in the cell of its
//   slot type (ClassSelectorCellBuilder); the ID column when the configuration shows IDs; the
//   note marks after the names when it allows notes;
// - older layout: one column per slot field that has a type, headed by its label, else the name
//   of its field type, in the slot cell of its type (SlotCellBuilder), 100 px wide.
ClassSelectorTableColumns classSelectorTableColumns(const InlineFillState& fill);

// The current layout's columns for a configuration: one answer column for `fieldId`, headed by
// the effective label, in the cell of the slot type.
ClassSelectorTableColumns currentClassSelectorTableColumns(const ClassSelectorFieldConfig& config,
                                                           const QString& fieldId, bool required);

// The headings of the number and name columns: the configuration's "No." and "Name" labels
// trimmed, else "No." (in every language) and "Name" in the installed language.
QString classSelectorNumberHeading(const InlineFillState& fill);
QString classSelectorNameHeading(const InlineFillState& fill);

}  // namespace sk
