/*
 * Supplies the wording of the template page, its info drawer and their questions and
 * notifications. Nearly all texts are looked up through tr() at each call, so a caller gets the
 * language installed at that moment. A widget that keeps the returned string must ask again after
 * a language change. The mapping from error codes to sentences is the one function defined outside
 * the class body.
 */
#pragma once

#include "application/templates/form_template_error.h"

#include <QCoreApplication>
#include <QString>

namespace sk {

// The texts of the template page ("/forms/templates/<id>"), in the installed language.
class FormTemplateDetailTexts {
    // Gives this plain class a static tr() with the class name as translation context. Renaming
    // the class changes that context, and existing translations would no longer be found.
    Q_DECLARE_TR_FUNCTIONS(FormTemplateDetailTexts)
public:
    static QString errorLoadingTemplate() { return tr("Error loading template"); }
    // Same source text and context as the notFound case of formError(), so both share one
    // translation.
    static QString formNotFound() { return tr("Form not found"); }
    static QString backToForms() { return tr("Back to Forms"); }

    static QString cancel() { return tr("Cancel"); }
    // Called exportLabel, like deleteLabel further down, because `export` and `delete` are
    // reserved words in C++.
    static QString exportLabel() { return tr("Export"); }
    // Serves also as the title of the question about empty optional fields.
    static QString saveRecord() { return tr("Save Record"); }
    static QString requiredOnly() { return tr("Required Only"); }
    static QString info() { return tr("Info"); }

    // Shown when a save is asked for while the preview's state still blocks saving.
    static QString closePreviewBeforeSaving() { return tr("Close the PDF preview before saving this record."); }
    static QString discardTitle() { return tr("Discard this record?"); }
    // Forms one question with the title above and the button label below; the three should be
    // reworded together.
    static QString discardMessage() { return tr("Your current record draft will be discarded."); }
    static QString discardChanges() { return tr("Discard Changes"); }
    // Used when a failed save brings no message of its own.
    static QString failedToSave() { return QStringLiteral("Failed to save record"); }
    static QString goodJob() { return tr("Good Job!"); }
    // This or the next text is chosen by the result's savedAsEditedCopy flag, under the "Good
    // Job!" title.
    static QString recordSaved() { return tr("Record saved successfully"); }
    static QString editedCopySaved() { return tr("Edited copy saved successfully"); }

    // The info drawer (its summary's texts are the builder drawer's).
    static QString edit() { return tr("Edit"); }
    static QString pin() { return tr("Pin"); }
    static QString unpin() { return tr("Unpin"); }
    static QString duplicate() { return tr("Duplicate"); }
    // This and restore() label the confirming button of the archive question, which is one dialog
    // with two sets of texts.
    static QString archive() { return tr("Archive"); }
    static QString restore() { return tr("Restore"); }
    static QString deleteLabel() { return tr("Delete"); }
    static QString formNote() { return tr("Form Note"); }
    static QString noFormNote() { return tr("No Form Note added yet."); }

    // The drawer's actions.
    static QString templatePinned() { return tr("Template pinned"); }
    static QString templateUnpinned() { return tr("Template unpinned"); }
    static QString templateDuplicated() { return tr("Template duplicated"); }
    static QString deleteTemplateTitle() { return tr("Delete Template"); }
    static QString deleteTemplateMessage() {
        return tr("Are you sure you want to delete this template? This action cannot be undone.");
    }
    static QString deleteLinkedTitle() { return tr("Delete linked Record Type form?"); }
    static QString deleteLinkedMessage() {
        // The adjacent literals join into one source string, which is the lookup key. Changing a
        // single word makes a new key that needs its own translation.
        return tr("This form is still selected as the Record Type source by other forms. If you delete it, those "
                  "forms will show a missing Record Type dependency and Records Compiler actions will be blocked "
                  "until the source form is restored or replaced.");
    }
    static QString templateDeleted() { return tr("Template deleted"); }
    static QString archiveTitle() { return tr("Archive form"); }
    static QString archiveMessage() {
        return tr("Move this form to the Forms Archives? It stays available for exports and backups.");
    }
    static QString restoreTitle() { return tr("Restore form"); }
    static QString restoreMessage() { return tr("Restore this form to the main Forms list?"); }
    static QString formArchived() { return tr("Form archived."); }
    static QString formRestored() { return tr("Form restored."); }
    static QString exportUnavailable() { return tr("Unable to export this form right now."); }
    static QString exportSuccessful() { return tr("Export Successful"); }
    // What a failed action on a form template tells the teacher (shared with the forms library).
    static QString formError(FormTemplateError error);
};

}  // namespace sk
