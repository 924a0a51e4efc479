#pragma once

#include "domain/schema/class_selector/class_selector_config.h"
#include "features/fill/class_selector/cells/class_selector_cell.h"

namespace sk {

// The one place that turns a class selector's configuration (current layout) into its answer
// cell. What each slot type shows and reports:
//   attendance     a check box; Space or a click reports true or false (never none)
//   dropdown       the answer when it is one of the "choices", else nothing chosen; F4 opens the
//                  list (220 px wide); the chosen text is reported
//   starChoices    the star-choice square; F4 opens the radial menu (on the chosen option's page
//                  unless "startOnFirstPage"); the picked option's id is reported
//   numeric        the number as plain text between "prefix" and "suffix"; typing reports at
//                  every key: none for a blank box, an integer for a text without a point ("007"
//                  gives 7), a real with one ("2.0"), the text itself when it reads as no number
//                  ("."); only digits and, with "allowDecimal" (on unless false), one point get in
//   slider         a slider over "min".."max" (1 and 5) snapping to "divisions" (4) when there
//                  are any, its value labelled with no decimals then, else with one; the arrows
//                  of its editor report each step as a real
//   text           the stored text as it is, else the default, else the "placeholder" as real
//                  text; "textboxName" on the outline, "hintText" while empty, "maxLength",
//                  "multiline" (3 lines), "alphabetsOnly" and "numbersOnly" filters; every
//                  change reports the whole text
//   multiCheckbox  one check box row (or with "tagStyle" one chip) per choice; ticking adds the
//                  choice at the end of the list, unticking drops it; with "allowOnlyOne" the
//                  list holds only the choice ticked last
// A locked table shows the same cells and changes nothing; that is the table's part.
class ClassSelectorCellBuilder {
public:
    static SharedClassSelectorCell cellFor(const ClassSelectorFieldConfig& config);
};

}  // namespace sk
