#pragma once

#include "domain/entities/form_field_type.h"
#include "domain/schema/class_selector/class_selector_config.h"

#include <QtGlobal>

#include <optional>

namespace sk {

// The widths, in logical pixels, of a current-layout student table: the number column, the ID
// column (0 when IDs are hidden) and the answer column.
struct ClassSelectorTableLayout {
    double numberWidth = 0;
    double idWidth = 0;
    double valueWidth = 0;

    bool operator==(const ClassSelectorTableLayout&) const = default;
};

inline constexpr double kClassSelectorNumberColumnWidth = 22;
inline constexpr double kClassSelectorIdColumnWidth = 42;

// The answer column an answer of the type would like: attendance 88, dropdown 132, star choices
// 92, numeric 160, slider, text and multi-checkbox 220.
double classSelectorPreferredValueWidth(ClassSelectorFieldType type);

// The layout within `maxWidth` (none, or not a finite number: `screenWidth` less 32): 22 for the
// number, 42 for the ID when the configuration shows IDs, and for the answer the preferred width
// but at most half of what the number and ID leave (0 when they leave nothing).
ClassSelectorTableLayout resolveClassSelectorTableLayout(const ClassSelectorFieldConfig& config,
                                                         std::optional<double> maxWidth, double screenWidth);

// The same from the answer's preferred width and whether IDs show.
ClassSelectorTableLayout resolveClassSelectorTableLayout(double preferredValueWidth, bool showStudentId, double width);

// The number column of the older two-slot table, by the digits of the student count: 1 digit 31,
// 2 digits 35, 3 digits 41, more 47.
int legacyClassSelectorNumberColumnWidth(qsizetype studentCount);
// Each slot column of the older table, and the space after every slot column but the last.
inline constexpr int kLegacySlotColumnWidth = 100;
inline constexpr int kLegacySlotColumnGap = 8;

}  // namespace sk
