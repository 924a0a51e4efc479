#pragma once

#include "features/fill/class_selector/cells/class_selector_cell.h"
#include "features/fill/class_selector/class_selector_bulk_edit.h"
#include "features/fill/class_selector/class_selector_bulk_edit_dialog.h"

#include <optional>

class QWidget;

namespace sk {

class DesktopSeam;

// One bulk edit of an answer column, as the value heading asks for it.
struct ClassSelectorBulkEditRequest {
    ClassSelectorFieldConfig config;
    QString fieldId;
    SharedClassSelectorCell cell;
    ClassSelectorBulkRows rows;  // the rows shown, in the order shown
    ClassSelectorBulkWording wording;
};

// Runs the bulk edit's dialog over `parent` through the desktop's modal dialogs, and the
// apply-mode question when "Apply" finds rows that have answered, and gives what to write; none
// when nothing is to be written (Cancel, a dialog dismissed, or `parent` gone meanwhile). Its log
// lines, under "class_selector.block", name the field, the rows and the kind of value, never the
// answers themselves.
std::optional<ClassSelectorBulkWrite> askClassSelectorBulkEdit(QWidget* parent, DesktopSeam& desktop,
                                                                const ClassSelectorCellEnvironment& environment,
                                                                const ClassSelectorBulkEditRequest& request);

}  // namespace sk
