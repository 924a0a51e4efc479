#pragma once

#include "application/templates/form_template_error.h"

#include <QCoreApplication>
#include <QString>

namespace sk {

// The form builder's texts, in the installed language: one context for the translator.
class FormBuilderTexts {
    Q_DECLARE_TR_FUNCTIONS(FormBuilderTexts)
public:
    // What a failed save or load tells the teacher, by error.
    static QString templateError(FormTemplateError error);
    // "<label> cannot be saved because Record Type "<type>" is not available on this device."
    static QString recordsCompilerSourceMissing(const QString& fieldLabel, const QString& recordType);
    static QString recordsCompilerLabel();
    static QString recordTypeLabel();

    static QString untitledForm();
    static QString formSaved();
    static QString noteImagesProcessing();
    static QString noteImageIncomplete();
    static QString saveBlockedTitle();
    static QString saveBlockedMessage();

    static QString unsavedChangesTitle();
    static QString unsavedChangesMessage();
    static QString discardChanges();
    static QString deleteFieldTitle();
    static QString deleteFieldMessage();
    static QString deleteLabel();

    static QString cancel();
    static QString save();
    static QString formInfo();
    static QString addField();
    static QString noFieldsYet();
    static QString noFieldsHint();
    static QString backToForms();
    static QString tryAgain();
    // The stand-in entry of the forms page.
    static QString createNewForm();
};

}  // namespace sk
