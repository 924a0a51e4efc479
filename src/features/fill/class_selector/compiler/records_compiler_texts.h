#pragma once

#include <QCoreApplication>
#include <QString>

namespace sk {

// The texts of the records compiler's panel, picker and compiled values, in the installed
// language.
class RecordsCompilerTexts {
    Q_DECLARE_TR_FUNCTIONS(RecordsCompilerTexts)
public:
    // "Selected records: 2/3".
    static QString selectedRecords(int count, int maximum) {
        return tr("Selected records: %1/%2").arg(count).arg(maximum);
    }
    static QString hide() { return tr("Hide"); }
    static QString show() { return tr("Show"); }
    static QString addRecords() { return tr("Add Records"); }
    static QString onlyShortValuesHint() {
        return tr("Only records from the selected class with short Class Selector values can be compiled.");
    }
    // `The selected Record Type "Quiz" is not available on this device. ...`
    static QString sourceUnavailable(const QString& name) {
        return tr("The selected Record Type \"%1\" is not available on this device. Re-select it or import the "
                  "required form.")
            .arg(name);
    }
    static QString recordType() { return tr("Record Type"); }
    static QString noCompiledRecordsSaved() { return tr("No compiled records were saved in this record."); }
    static QString noSourceRecordsYet() { return tr("No source records selected yet."); }
    static QString loadingStudents() { return tr("Loading students"); }
    static QString errorLoadingStudents() { return tr("Error loading students"); }

    // The runtime filter.
    static QString filterRecordsBy() { return tr("Filter Records By"); }
    static QString none() { return tr("None"); }
    // "Filter: Subject"; the field's label, else "Filter Records By".
    static QString filterHeader(const QString& fieldLabel) {
        return tr("Filter: %1").arg(fieldLabel.isEmpty() ? filterRecordsBy() : fieldLabel);
    }
    static QString selectFieldFirst() { return tr("Select a field first"); }
    static QString allValues() { return tr("All Values"); }
    // What an unlabelled field of each filter type is called.
    static QString classesDropdown() { return tr("Classes Dropdown"); }
    static QString dropdown() { return tr("Dropdown"); }
    static QString radioGroup() { return tr("Radio Group"); }
    static QString textInput() { return tr("Text Input"); }

    // The picker.
    static QString selectRecordsToCompile() { return tr("Select Records To Compile"); }
    static QString fromDate() { return tr("From Date"); }
    static QString toDate() { return tr("To Date"); }
    static QString sortByDate() { return tr("Sort By Date"); }
    static QString clearFilters() { return tr("Clear filters"); }
    static QString noEligibleRecords() { return tr("No eligible saved records match the current filters."); }
    static QString errorLoadingRecords() { return tr("Error loading records"); }
    static QString cancel() { return tr("Cancel"); }
    static QString apply() { return tr("Apply"); }

    // A record chip's controls, for the screen reader and the tooltip.
    static QString removeRecord() { return tr("Remove record"); }
    static QString moveRecord() { return tr("Move record (Alt+Left, Alt+Right)"); }
};

}  // namespace sk
