/*
 * Gives the saved record screens their wording, each text looked up through tr() at the moment of
 * the call. Nothing is cached, so a widget that asks again after a language change gets the new
 * language, while one that keeps the returned string goes on showing the old one; the drawer and
 * the empty state are rebuilt for that reason. Texts that carry a value are joined from translated
 * pieces around it, so the spaces and punctuation at the edges of those pieces are part of the
 * wording.
 */
#pragma once

#include <QCoreApplication>
#include <QString>

namespace sk {

// The texts of a saved record's page, its PDF preview sheet and its details drawer, in the
// installed language.
class SavedRecordDetailTexts {
    // Gives this plain class a static tr() without making it a QObject. The class name is the
    // translation context and the English text the key, so changing either one leaves existing
    // translations unmatched until they are updated too.
    Q_DECLARE_TR_FUNCTIONS(SavedRecordDetailTexts)
public:
    // The page.
    static QString exportLabel() { return tr("Export"); }
    static QString pdfPreview() { return tr("PDF Preview"); }
    static QString generatingPdf() { return tr("Generating PDF..."); }
    static QString previewFailed() { return tr("PDF preview could not be generated for this record."); }
    static QString recordNotFound() { return tr("Record not found"); }
    static QString errorLoadingRecord() { return tr("Error loading record"); }
    static QString goBack() { return tr("Go Back"); }
    static QString recordDetails() { return tr("Record Details"); }
    static QString info() { return tr("Info"); }

    // The drawer.
    static QString drawerSubtitle() { return tr("Template snapshot and actions for this saved record."); }
    static QString basicInformation() { return tr("Basic Information"); }
    static QString formTemplate() { return tr("Form Template"); }
    static QString code() { return tr("Code"); }
    static QString version() { return tr("Version"); }
    static QString authorName() { return tr("Author Name"); }
    static QString created() { return tr("Created"); }
    static QString saved() { return tr("Saved"); }
    static QString editedFrom() { return tr("Edited from"); }
    // The drawer falls back to this when a record names the one it was edited from but holds no
    // saved time for it.
    static QString editedCopy() { return tr("Edited copy"); }
    // The trailing space matters: the drawer appends the formatted date directly, and a
    // translation without the space would run into it.
    static QString savedRecordFrom() { return tr("Saved record from "); }
    static QString fields() { return tr("Fields"); }
    // The number comes first and the translated piece brings its own leading space: 12 gives "12
    // fields". QString::number adds no digit grouping, so 1200 gives "1200 fields".
    static QString fieldCount(qsizetype count) { return QString::number(count) + tr(" fields"); }
    static QString notFilled() { return tr("Not filled"); }
    static QString editRecord() { return tr("Edit Record"); }
    static QString reuseDataInForm() { return tr("Reuse Data in Form"); }
    static QString createFormFromRecord() { return tr("Create Form From This Record"); }
    static QString createClassFromRecord() { return tr("Create Class From This Record"); }
    static QString archive() { return tr("Archive"); }
    static QString restore() { return tr("Restore"); }
    static QString deleteLabel() { return tr("Delete"); }
    static QString description() { return tr("Description"); }
    static QString formNotes() { return tr("Form Notes"); }
    static QString noFormNotes() { return tr("No Form Notes saved with this record."); }
    static QString cancel() { return tr("Cancel"); }

    // The actions' questions and outcomes.
    static QString archiveTitle() { return tr("Archive record"); }
    static QString archiveMessage() {
        return tr("Move this saved record to Records Archives? It will still be included in exports and backups.");
    }
    static QString restoreTitle() { return tr("Restore record"); }
    static QString restoreMessage() { return tr("Restore this saved record to the main Records list?"); }
    static QString recordArchived() { return tr("Record archived."); }
    static QString recordRestored() { return tr("Record restored."); }
    // Shared by archiving and restoring, so it names neither.
    static QString updateFailed() { return tr("Unable to update this record."); }
    static QString deleteTitle() { return tr("Delete Record"); }
    static QString deleteMessage() {
        return tr("Are you sure you want to delete this record? This action cannot be undone.");
    }
    static QString recordDeleted() { return tr("Record deleted"); }
    static QString deleteFailed() { return tr("Error deleting record"); }
    static QString createFormTitle() { return tr("Create Form From Record"); }
    static QString createFormMessage() { return tr("Create a new form from this saved record and open it immediately?"); }
    // "A matching form already exists for "<title>". Create another copy anyway? ..."
    static QString matchingFormMessage(const QString& title) {
        // The title stands in quotes between two translated pieces: Science gives "A matching form
        // already exists for "Science". Create another copy anyway?" and the rest. Since the parts
        // are joined and not filled in with arg(), a "%1" inside a title stays as typed.
        return tr("A matching form already exists for ") + QLatin1Char('"') + title + QLatin1Char('"') +
               tr(". Create another copy anyway? The new form will use a Duplicate suffix.");
    }
    static QString createForm() { return tr("Create Form"); }
    // The confirm button of both the form and the class question when a match exists; otherwise
    // the button reads "Create Form" or "Create Class".
    static QString duplicate() { return tr("Duplicate"); }
    // Covers a failed search for matches as well as a failed creation.
    static QString createFormFailed() { return tr("Could not create a form from this record."); }
    static QString createClassTitle() { return tr("Create Class From Record"); }
    static QString createClassMessage() {
        return tr("Create a new class from this saved record and open it immediately?");
    }
    static QString matchingClassMessage(const QString& className) {
        return tr("A matching class already exists for ") + QLatin1Char('"') + className + QLatin1Char('"') +
               tr(". Create another copy anyway? The new class will use a Duplicate suffix.");
    }
    static QString createClass() { return tr("Create Class"); }
    static QString createClassFailed() { return tr("Could not create a class from this record."); }
};

}  // namespace sk
