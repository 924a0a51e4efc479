#pragma once

#include "domain/entities/form_field_type.h"

#include <QCoreApplication>
#include <QString>

namespace sk {

// The words the Class Selector and Fields List settings share, in the installed language.
class ClassSelectorSettingsTexts {
    Q_DECLARE_TR_FUNCTIONS(ClassSelectorSettingsTexts)
public:
    // "Checkboxes", "Dropdown", "Star Choices", "Numbers", "Slider / Range", "Text",
    // "Multi-Checkbox".
    static QString slotTypeLabel(ClassSelectorFieldType type);
    // The count followed by " selected".
    static QString selectedCount(int count);

    static QString selectFieldType() { return tr("Select Field Type"); }
    static QString fieldLabel() { return tr("Field Label"); }
    static QString numberLabel() { return tr("No. Label"); }
    static QString numberHint() { return tr("No."); }
    static QString noteLabel() { return tr("Note Label"); }
    static QString requiredField() { return tr("Required Field"); }
    static QString imageInNote() { return tr("Image In Note"); }
    static QString displayLabelInExport() { return tr("Display Label in Export"); }
    static QString displayDescriptionInExport() { return tr("Display Description in Export"); }
    static QString defaultValue() { return tr("Default Value"); }
    static QString none() { return tr("None"); }
    static QString options() { return tr("Options"); }
    static QString oneOptionPerLine() { return tr("One option per line"); }
    static QString enterEachOption() { return tr("Enter each option on a new line"); }
};

}  // namespace sk
