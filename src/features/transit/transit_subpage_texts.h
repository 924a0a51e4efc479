/*
 * Supplies the labels and messages of the column page as translatable strings; each call runs tr()
 * anew, so after a language change a caller has to fetch its texts again instead of keeping the
 * old QString.
 */
#pragma once

#include <QCoreApplication>
#include <QString>

namespace sk {

// The texts of a transit column's own page.
class TransitSubpageTexts {
    Q_DECLARE_TR_FUNCTIONS(TransitSubpageTexts)
public:
    static QString fillFullForm() { return tr("Fill Full Form"); }
    static QString exportColumn() { return tr("Export"); }
    static QString save() { return tr("Save"); }
    static QString showStatisticsInExport() { return tr("Show Statistics In Export"); }
    static QString recordSaved() { return tr("Record saved successfully"); }
    static QString goodJob() { return tr("Good Job!"); }
    static QString subtopicLabel() { return tr("Subtopic label"); }
    static QString statistics() { return tr("Statistics"); }
};

}  // namespace sk
