/*
 * Supplies the builder's wording, looked up through tr at each call rather than kept, so a caller
 * gets the translation installed at that moment. Most functions return one fixed text; the others
 * choose by error or insert values. The English literals double as translation keys: rewording one
 * leaves its old translation unmatched, and the English shows until the translator's file is
 * updated.
 */
#include "features/builder/form_builder_texts.h"

namespace sk {

// The limits named here (200 characters, 3 characters, 2 MB) are part of the literals, so a
// changed limit must be changed in the text as well.
QString FormBuilderTexts::templateError(FormTemplateError error) {
    switch (error) {
        case FormTemplateError::titleEmpty: return tr("Please enter a form name");
        case FormTemplateError::titleTooLong: return tr("Name is too long (max 200 characters)");
        case FormTemplateError::codeTooLong: return tr("Form code must be 3 characters or less");
        case FormTemplateError::codeInvalid: return tr("Form code must contain only letters, numbers, or dashes");
        case FormTemplateError::imageTooLarge: return tr("Image file is too large (max 2 MB)");
        case FormTemplateError::validationFailed: return tr("Please check your input");
        case FormTemplateError::notFound: return tr("Form not found");
        case FormTemplateError::alreadyExists: return tr("A form with this name already exists");
        // These two errors leave the switch and share the general storage text below it. Without a
        // default label, the compiler can warn when a new error has no case.
        case FormTemplateError::storageError:
        case FormTemplateError::connectionLinkLimitReached: break;
    }
    return tr("Storage error. Please try again.");
}

// Both values go into a single arg call, which replaces the markers in one pass. A field labelled
// "Score %2" with the type "Quiz" therefore keeps its "%2" as typed; chained arg calls would put
// the type into the label too.
QString FormBuilderTexts::recordsCompilerSourceMissing(const QString& fieldLabel, const QString& recordType) {
    //: The field's name, then the form it compiles records of, in double quotes.
    return tr("%1 cannot be saved because Record Type \"%2\" is not available on this device.")
        .arg(fieldLabel, recordType);
}

QString FormBuilderTexts::recordsCompilerLabel() { return tr("Records Compiler"); }
QString FormBuilderTexts::recordTypeLabel() { return tr("Record Type"); }
QString FormBuilderTexts::untitledForm() { return tr("Untitled Form"); }
QString FormBuilderTexts::formSaved() { return tr("Form saved successfully!"); }
QString FormBuilderTexts::noteImagesProcessing() { return tr("Please wait until image and file processing finishes."); }
QString FormBuilderTexts::noteImageIncomplete() { return tr("Attach an image or delete this block before saving."); }
QString FormBuilderTexts::saveBlockedTitle() { return tr("Can't save Record Type source changes"); }

QString FormBuilderTexts::saveBlockedMessage() {
    // The adjacent literals join into one key, so each piece but the last needs its trailing
    // blank.
    return tr("Other forms currently use this form as their Record Type source. Saving these changes would break "
              "those Records Compiler links. Restore a compatible Class Selector source, or update the dependent "
              "forms first.");
}

QString FormBuilderTexts::unsavedChangesTitle() { return tr("Unsaved Changes"); }
QString FormBuilderTexts::unsavedChangesMessage() { return tr("You have unsaved changes. What would you like to do?"); }
QString FormBuilderTexts::discardChanges() { return tr("Discard Changes"); }
QString FormBuilderTexts::deleteFieldTitle() { return tr("Delete Field"); }
QString FormBuilderTexts::deleteFieldMessage() { return tr("Are you sure you want to delete this field?"); }
QString FormBuilderTexts::deleteLabel() { return tr("Delete"); }
QString FormBuilderTexts::cancel() { return tr("Cancel"); }
QString FormBuilderTexts::save() { return tr("Save"); }
QString FormBuilderTexts::formInfo() { return tr("Form Info"); }
QString FormBuilderTexts::addField() { return tr("Add Field"); }
QString FormBuilderTexts::noFieldsYet() { return tr("No fields added yet"); }

// The button's label is inserted through addField, so the hint names the button as it reads in the
// current language, in English: Click "Add Field" to start building your form.
QString FormBuilderTexts::noFieldsHint() {
    //: The quoted part is the label of the Add Field button.
    return tr("Click \"%1\" to start building your form").arg(addField());
}

QString FormBuilderTexts::backToForms() { return tr("Back to Forms"); }
QString FormBuilderTexts::tryAgain() { return tr("Try Again"); }
QString FormBuilderTexts::createNewForm() { return tr("Create New Form"); }

}  // namespace sk
