/*
 * Decides from the fill state which answer columns a student table gets and what heads its number
 * and name columns. A class selector configuration leads to a single answer column; without one,
 * each per-student field becomes a column of its own.
 */
#include "features/fill/class_selector/class_selector_table_columns.h"

#include "domain/schema/selector_runtime_fields.h"
#include "features/fill/class_selector/cells/class_selector_cell_builder.h"
#include "features/fill/class_selector/cells/slot_cells.h"
#include "features/fill/class_selector/class_selector_table_layout.h"
#include "features/fill/class_selector/class_selector_texts.h"

namespace sk {

ClassSelectorTableColumns classSelectorTableColumns(const InlineFillState& fill) {
    ClassSelectorTableColumns columns;
    const QList<FormField> fields = fill.perStudentFields();
    if (const std::optional<ClassSelectorFieldConfig> config = fill.classSelectorConfig()) {
        // With no per-student field, one built from the configuration stands in, so the answer
        // column still has an id and a required flag.
        const FormField runtime = fields.isEmpty() ? buildClassSelectorRuntimeField(*config) : fields.first();
        return currentClassSelectorTableColumns(*config, runtime.id, runtime.required());
    }
    columns.form = ClassSelectorTableForm::legacy;
    for (const FormField& field : fields) {
        // A missing label and an empty one both take the type's name, so the dereference is
        // reached only when a label is present.
        const QString label = field.label.value_or(QString()).isEmpty() ? displayName(field.type) : *field.label;
        columns.answers.append({field.id, label, field.required(), SlotCellBuilder::cellFor(field), kLegacySlotColumnWidth});
    }
    return columns;
}

ClassSelectorTableColumns currentClassSelectorTableColumns(const ClassSelectorFieldConfig& config,
                                                           const QString& fieldId, bool required) {
    ClassSelectorTableColumns columns;
    columns.form = ClassSelectorTableForm::current;
    columns.showCode = config.showStudentId;
    columns.noteMarks = config.allowStudentNote;
    // This is the width the type would like, such as 88 for attendance; it is not fitted to the
    // room at hand here.
    columns.answers.append({fieldId, config.effectiveLabel(), required, ClassSelectorCellBuilder::cellFor(config),
                            static_cast<int>(classSelectorPreferredValueWidth(config.type))});
    return columns;
}

QString classSelectorNumberHeading(const InlineFillState& fill) {
    // Trimming comes before the test, so a label of blanks counts as none.
    const QString label = fill.classSelectorConfig() ? fill.classSelectorConfig()->numberLabel.trimmed() : QString();
    return label.isEmpty() ? ClassSelectorTexts::number() : label;
}

QString classSelectorNameHeading(const InlineFillState& fill) {
    const QString label = fill.classSelectorConfig() ? fill.classSelectorConfig()->nameLabel.trimmed() : QString();
    return label.isEmpty() ? ClassSelectorTexts::name() : label;
}

}  // namespace sk
