/*
 * Supplies the strings of the bulk column edits through static functions, so callers need no
 * instance. Paste, Clear, Cancel and Confirm are looked up with tr() on each call and follow the
 * translator installed at that moment; every other string, Import and Extract included, is a fixed
 * literal. The count sentences only format the numbers they are given, so the caller decides which
 * one applies.
 */
#pragma once

#include <QCoreApplication>
#include <QString>

namespace sk {

// The texts of the bulk column edits: the column dialog, the confirmation and the edit-table
// page. The buttons follow the installed language; the sentences read the same in both.
class TransitBulkEditTexts {
    // Gives this plain class a static tr() with the class name as translation context, so it need
    // not be a QObject. Renaming the class changes that context and detaches existing
    // translations.
    Q_DECLARE_TR_FUNCTIONS(TransitBulkEditTexts)
public:
    static QString editsStaged() { return QStringLiteral("Edits staged for bulk confirm. Use Cancel to discard them."); }
    static QString editsApplied() { return QStringLiteral("Bulk column edits applied."); }
    static QString confirmLead() { return QStringLiteral("The following columns will be updated:"); }
    static QString confirmClosing() { return QStringLiteral("The changes are staged and will be written now if you confirm."); }
    // The column dialog.
    static QString chooseHint() {
        return QStringLiteral("Choose the value to apply to this column. Use Import if you want to paste a full list.");
    }
    static QString importAction() { return QStringLiteral("Import"); }
    static QString pasteHint() {
        return QStringLiteral("Paste one value per student. You can separate values with new lines, commas, "
                              "semicolons, pipes, or tabs.");
    }
    static QString paste() { return tr("Paste"); }
    static QString clear() { return tr("Clear"); }
    static QString pastePlaceholder() { return QStringLiteral("Paste the values here, then press Extract."); }
    static QString extract() { return QStringLiteral("Extract"); }
    static QString cancel() { return tr("Cancel"); }
    static QString confirm() { return tr("Confirm"); }
    static QString noValues() { return QStringLiteral("No values were detected."); }
    // Each arg() fills the lowest-numbered marker left, so values must come first: 18 and 25 give
    // "Detected 18 values for 25 students." No comparison is made here.
    static QString fewerValues(qsizetype values, qsizetype students) {
        return QStringLiteral("Detected %1 values for %2 students. The remaining students will be left blank.")
            .arg(values)
            .arg(students);
    }
    static QString moreValues(qsizetype values, qsizetype students) {
        return QStringLiteral("Detected %1 values for %2 students. Extra values will be ignored.").arg(values).arg(students);
    }
    static QString previewHeading(qsizetype values, qsizetype students) {
        return QStringLiteral("Preview: %1 values for %2 students").arg(values).arg(students);
    }
    static QString emptyValue() { return QStringLiteral("—"); }
    // Shown in English in both languages, like the edit-table page.
    static QString clipboardTooLarge() { return QStringLiteral("The clipboard content is too large to paste."); }
};

}  // namespace sk
