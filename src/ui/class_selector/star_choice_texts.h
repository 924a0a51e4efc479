#pragma once

#include <QCoreApplication>
#include <QString>

namespace sk {

// The words of the star choices cell and its menu, in the installed language.
class StarChoiceTexts {
    Q_DECLARE_TR_FUNCTIONS(StarChoiceTexts)
public:
    // An option's value as shown: trimmed, or "(no value)" when that leaves nothing.
    static QString displayValue(const QString& value);
    // "Selected star choice: " and the shown value.
    static QString selectedLabel(const QString& value);
    static QString noChoiceTooltip();
    static QString noChoiceLabel();
    // The pager square's spoken label and tooltip, with the 1-based page.
    static QString pagerLabel(int page, int pageCount);
    static QString pagerTooltip(int page, int pageCount);
};

}  // namespace sk
