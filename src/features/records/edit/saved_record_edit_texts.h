/*
 * Gathers the wording of the record edit page in static functions, each looked up through Qt's
 * translation system at the moment of the call.
 */
#pragma once

#include <QCoreApplication>
#include <QString>

namespace sk {

// The texts of a saved record's edit page, in the installed language.
class SavedRecordEditTexts {
    // Gives the class a static tr() without making it a QObject. The class name given here is the
    // translation context, so renaming the class detaches its existing translations.
    Q_DECLARE_TR_FUNCTIONS(SavedRecordEditTexts)
public:
    static QString cancel() { return tr("Cancel"); }
    static QString saveRecord() { return tr("Save Record"); }
    static QString attachmentsNotLoaded() { return tr("Could not load this record's attachments for editing."); }
    static QString fieldRequired() { return tr("This field is required"); }
    static QString invalidFormat() { return tr("Invalid format"); }
    static QString invalidRegexPattern() { return tr("Invalid regex pattern"); }
    static QString finishRequiredFields() {
        return tr("Finish the required fields and fix any validation errors before continuing.");
    }
    static QString errorSavingRecord() { return tr("Error saving record"); }
    static QString attachmentsNotFinalized() { return tr("Record updated, but attachments could not be finalized."); }
    static QString recordUpdated() { return tr("Record updated successfully"); }
};

}  // namespace sk
