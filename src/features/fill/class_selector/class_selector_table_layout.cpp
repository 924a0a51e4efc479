/*
 * Works out column widths by plain arithmetic, keeping no state. The overload that takes a
 * configuration settles the preferred and total widths, then leaves the division to the one that
 * takes numbers.
 */
#include "features/fill/class_selector/class_selector_table_layout.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace sk {

double classSelectorPreferredValueWidth(ClassSelectorFieldType type) {
    switch (type) {
        case ClassSelectorFieldType::attendance: return 88;
        case ClassSelectorFieldType::dropdown: return 132;
        case ClassSelectorFieldType::starChoices: return 92;
        case ClassSelectorFieldType::numeric: return 160;
        case ClassSelectorFieldType::slider:
        case ClassSelectorFieldType::text:
        case ClassSelectorFieldType::multiCheckbox: return 220;
    }
    return 220;
}

ClassSelectorTableLayout resolveClassSelectorTableLayout(const ClassSelectorFieldConfig& config,
                                                         std::optional<double> maxWidth, double screenWidth) {
    const double width = maxWidth && std::isfinite(*maxWidth) ? *maxWidth : screenWidth - 32;
    return resolveClassSelectorTableLayout(classSelectorPreferredValueWidth(config.type), config.showStudentId, width);
}

ClassSelectorTableLayout resolveClassSelectorTableLayout(double preferredValueWidth, bool showStudentId, double width) {
    ClassSelectorTableLayout layout;
    layout.numberWidth = kClassSelectorNumberColumnWidth;
    layout.idWidth = showStudentId ? kClassSelectorIdColumnWidth : 0;
    // Held at 0, since a width of 50 with IDs shown would otherwise leave 50 - 64 = -14.
    const double available = std::max(0.0, width - (layout.numberWidth + layout.idWidth));
    // At width 300 with IDs, 236 is left and half is 118: a dropdown's 132 is cut to 118, while
    // attendance keeps its 88.
    layout.valueWidth = available <= 0 ? 0 : std::min(preferredValueWidth, available / 2);
    return layout;
}

int legacyClassSelectorNumberColumnWidth(qsizetype studentCount) {
    // Counts the digits of the written number, so 0 students has one digit and gives 31.
    const qsizetype digits = QString::number(studentCount).size();
    if (digits <= 1) return 31;
    if (digits == 2) return 35;
    if (digits == 3) return 41;
    return 47;
}

}  // namespace sk
