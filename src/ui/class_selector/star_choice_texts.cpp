#include "ui/class_selector/star_choice_texts.h"

namespace sk {

QString StarChoiceTexts::displayValue(const QString& value) {
    const QString trimmed = value.trimmed();
    return trimmed.isEmpty() ? tr("(no value)") : trimmed;
}

QString StarChoiceTexts::selectedLabel(const QString& value) {
    //: %1 is the chosen option's value.
    return tr("Selected star choice: %1").arg(displayValue(value));
}

QString StarChoiceTexts::noChoiceTooltip() { return tr("No star choice selected"); }

QString StarChoiceTexts::noChoiceLabel() { return tr("No star choice selected. Open star choices."); }

QString StarChoiceTexts::pagerLabel(int page, int pageCount) {
    //: %1 is the current page, %2 the number of pages.
    return tr("Open next star choices page. Current page %1 of %2.").arg(page).arg(pageCount);
}

QString StarChoiceTexts::pagerTooltip(int page, int pageCount) {
    //: %1 is the current page, %2 the number of pages.
    return tr("Next page. Currently page %1 of %2.").arg(page).arg(pageCount);
}

}  // namespace sk
