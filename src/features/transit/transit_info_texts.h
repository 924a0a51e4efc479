/*
 * Gives the info drawer and its dialogs their wording through static functions, so no text is held
 * in an object. Each call looks the text up again, which is why the drawer asks for its texts anew
 * after a language change. The context decides where a translation is found: plain tr() searches
 * this class's own, TransitTexts::tr() the shared one, and a QStringLiteral is never translated.
 * Moving a text between these, or changing its English source, loses its translation until the
 * translation files follow.
 */
#pragma once

#include "features/transit/transit_texts.h"

#include <QCoreApplication>
#include <QString>

namespace sk {

// The texts of the transit editor's info drawer, its metadata dialog and the star-choice settings
// dialog, in the installed language; those that read the same in both languages are literals, and
// those the other transit pages share keep their context.
class TransitInfoTexts {
    // Gives the class a static tr() with the class name as context, without making it a QObject.
    Q_DECLARE_TR_FUNCTIONS(TransitInfoTexts)
public:
    // The drawer.
    static QString formInfo() { return tr("Form Info"); }
    static QString subtitle() { return tr("Review this transit table and adjust its export labels."); }
    static QString edit() { return TransitTexts::tr("Edit"); }
    static QString basicInformation() { return tr("Basic Information"); }
    // Stands in for an empty value in the drawer's summary rows; a row with a colour does not use
    // it.
    static QString notFilled() { return tr("Not filled"); }
    static QString formName() { return TransitTexts::tr("Form Name"); }
    static QString code() { return TransitTexts::tr("Code"); }
    static QString description() { return TransitTexts::tr("Description"); }
    static QString formColor() { return TransitTexts::tr("Form Color"); }
    // Labels the summary's class row and the third export field alike.
    static QString className() { return TransitTexts::tr("Class"); }
    static QString tableType() { return TransitTexts::tr("Table type"); }
    static QString created() { return tr("Created"); }
    static QString updated() { return tr("Updated"); }
    static QString exportAction() { return tr("Export"); }
    static QString pdfPreview() { return tr("PDF Preview"); }
    static QString pin() { return tr("Pin"); }
    static QString unpin() { return tr("Unpin"); }
    static QString duplicate() { return tr("Duplicate"); }
    static QString archive() { return tr("Archive"); }
    static QString restore() { return tr("Restore"); }
    static QString deleteAction() { return TransitTexts::tr("Delete"); }
    static QString exportSettings() { return tr("Export Settings"); }
    static QString teacherName() { return tr("Teacher Name"); }
    static QString subject() { return TransitTexts::tr("Subject"); }
    // What the drawer's actions tell.
    static QString somethingWentWrong() { return TransitTexts::tr("Something went wrong. Please try again."); }
    // The pinned, unpinned, duplicated and restored notices are literals and stay in English
    // whatever language is installed; the archived and deleted ones beside them are looked up.
    static QString tablePinned() { return QStringLiteral("Table form pinned."); }
    static QString tableUnpinned() { return QStringLiteral("Table form unpinned."); }
    static QString tableDuplicated() { return QStringLiteral("Table form duplicated."); }
    static QString tableArchived() { return tr("Table form archived."); }
    static QString tableRestored() { return QStringLiteral("Table form restored."); }
    static QString tableDeleted() { return tr("Table form deleted."); }
    static QString changesSaved() { return tr("Changes saved"); }
    static QString exportSuccessful() { return tr("Export Successful"); }
    static QString deleteTitle() { return tr("Delete transit table?"); }
    static QString deleteMessage() { return tr("All student data for this table will be permanently deleted."); }
    static QString cancel() { return TransitTexts::tr("Cancel"); }
    static QString save() { return TransitTexts::tr("Save"); }
    // The metadata dialog.
    static QString formNameHint() { return TransitTexts::tr("e.g., Weekly Progress Report"); }
    static QString formNameMissing() { return TransitTexts::tr("Please enter a form name"); }
    static QString codeHint() { return TransitTexts::tr("e.g., WPR"); }
    // The limit is written into the sentence, so another limit needs a new text and a new
    // translation.
    static QString codeTooLong() { return tr("Form code must be 3 characters or less"); }
    static QString codeInvalid() { return tr("Form code must contain only letters, numbers, or dashes"); }
    static QString descriptionHint() { return TransitTexts::tr("What is this form template for?"); }
    static QString defaultColor() { return TransitTexts::tr("Default"); }
    static QString selectColor() { return TransitTexts::tr("Select Color"); }
    // The star-choice settings dialog.
    static QString settings() { return TransitTexts::tr("Settings"); }
    static QString optionInUse() {
        // The two literals join into one source text, which is the key for its translation; the
        // line break may move, the words may not.
        return tr("Can't delete a Subtopic or TP option that is still used by saved rows or full-form defaults. Rename "
                  "it instead, or replace those values first.");
    }
    static QString symbolsClash() { return tr("Two options cannot use the same symbol."); }
};

}  // namespace sk
