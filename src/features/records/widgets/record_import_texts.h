/*
 * Gathers the wording of the import flow in static functions, shared by the controller and the
 * sheet's widgets. Each call looks its text up anew, so a caller that asks again after a language
 * change gets the new language; a string kept from before stays as it was.
 */
#pragma once

#include "application/import/import_service.h"

#include <QCoreApplication>
#include <QString>

namespace sk {

// The texts of the "Import Records" sheet, in the installed language.
class RecordImportTexts {
    // Gives a class that is no QObject its tr(). The name in brackets is the context under which
    // translations are filed, so changing it would lose them.
    Q_DECLARE_TR_FUNCTIONS(RecordImportTexts)
public:
    static QString title() { return tr("Import Records"); }
    static QString selectArchive() { return tr("Select a Record Archive"); }
    static QString selectArchiveText() { return tr("Import records from a .krcd archive exported from this app."); }
    static QString browseFiles() { return tr("Browse Files"); }
    static QString validating() { return tr("Validating file..."); }
    static QString errorReadingFile() { return tr("Error reading file"); }
    static QString removeFile() { return tr("Remove file"); }
    // The file dialog's one filter.
    static QString archiveFilter() { return tr("Record archives (*.krcd)"); }

    static QString validationResults() { return tr("Validation Results"); }
    // The number is filled in after translation, so a translation may put %1 wherever its grammar
    // wants it.
    static QString recordsFound(int count) { return tr("%1 records found").arg(count); }
    static QString duplicatesFound(int count) { return tr("%1 duplicates found").arg(count); }
    static QString errorsFound(int count) { return tr("%1 errors found").arg(count); }
    static QString validationErrors() { return tr("Validation Errors"); }
    static QString moreErrors(int count) { return tr("...and %1 more errors").arg(count); }

    static QString duplicateHandling() { return tr("Duplicate Handling"); }
    static QString duplicateQuestion() {
        return tr("Some records already exist locally. How should they be handled?");
    }
    static QString modeTitle(DuplicateMode mode);
    static QString modeDescription(DuplicateMode mode);

    static QString importButton(int count) { return tr("Import %1 Records").arg(count); }
    static QString importing() { return tr("Importing..."); }
    static QString importedSummary(int imported, int skipped) {
        // 7 and 3 give "Imported 7 records (3 skipped)": the first arg fills %1, the second %2.
        return tr("Imported %1 records (%2 skipped)").arg(imported).arg(skipped);
    }

    // "1023 B", "1.0 KB", "1.0 MB": one decimal, 1,024 to the KB.
    static QString fileSize(std::int64_t bytes);
};

}  // namespace sk
