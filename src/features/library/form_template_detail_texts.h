#pragma once

#include <QCoreApplication>
#include <QString>

namespace sk {

// The texts of the template page ("/forms/templates/<id>"), in the installed language.
class FormTemplateDetailTexts {
    Q_DECLARE_TR_FUNCTIONS(FormTemplateDetailTexts)
public:
    static QString errorLoadingTemplate() { return tr("Error loading template"); }
    static QString formNotFound() { return tr("Form not found"); }
    static QString backToForms() { return tr("Back to Forms"); }

    static QString cancel() { return tr("Cancel"); }
    static QString exportLabel() { return tr("Export"); }
    static QString saveRecord() { return tr("Save Record"); }
    static QString requiredOnly() { return tr("Required Only"); }
    static QString info() { return QStringLiteral("Info"); }

    static QString closePreviewBeforeSaving() { return tr("Close the PDF preview before saving this record."); }
    static QString discardTitle() { return tr("Discard this record?"); }
    static QString discardMessage() { return tr("Your current record draft will be discarded."); }
    static QString discardChanges() { return tr("Discard Changes"); }
    static QString failedToSave() { return QStringLiteral("Failed to save record"); }
    static QString goodJob() { return tr("Good Job!"); }
    static QString recordSaved() { return tr("Record saved successfully"); }
    static QString editedCopySaved() { return tr("Edited copy saved successfully"); }
};

}  // namespace sk
