/*
 * Chooses between a singular and a plural text by the count; 0 takes the plural.
 */
#include "features/fill/class_selector/class_selector_texts.h"

namespace sk {

QString ClassSelectorTexts::linesNotPasted(int count) {
    if (count == 1) return tr("1 line could not be pasted into this column.");
    return tr("%1 lines could not be pasted into this column.").arg(count);
}

}  // namespace sk
