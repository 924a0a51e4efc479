/*
 * Maps a field's configured type to the function that makes its answer cell, handing on the whole
 * configuration.
 */
#include "features/fill/class_selector/cells/class_selector_cell_builder.h"

#include "features/fill/class_selector/cells/answer_cells.h"

namespace sk {

SharedClassSelectorCell ClassSelectorCellBuilder::cellFor(const ClassSelectorFieldConfig& config) {
    switch (config.type) {
        case ClassSelectorFieldType::attendance: return makeAttendanceCell(config);
        case ClassSelectorFieldType::dropdown: return makeDropdownCell(config);
        case ClassSelectorFieldType::starChoices: return makeStarChoicesAnswerCell(config);
        case ClassSelectorFieldType::numeric: return makeNumericCell(config);
        case ClassSelectorFieldType::slider: return makeSliderCell(config);
        case ClassSelectorFieldType::text: return makeTextCell(config);
        case ClassSelectorFieldType::multiCheckbox: return makeMultiCheckboxCell(config);
    }
    // Reached only by a type value outside the cases above. Leaving out a default lets compilers
    // with switch warnings point to an enumerator that has no case.
    return makeTextCell(config);
}

}  // namespace sk
