/*
 * Gives the transit table pages their wording as static functions that return a QString. Texts in
 * tr() are looked up in the installed translator at the call, with the English source as key and
 * as fallback; texts in QStringLiteral stay English whatever the language. A caller that keeps a
 * returned string must ask again after a language change.
 */
#pragma once

#include <QCoreApplication>
#include <QString>

namespace sk {

// The texts of the transit table pages that code names, in the installed language.
class TransitTexts {
    // Gives tr() to a class that is no QObject. Translations are filed under the context
    // TransitTexts, so another name here would miss them.
    Q_DECLARE_TR_FUNCTIONS(TransitTexts)
public:
    static QString failedToCreateTable() { return tr("Failed to create table. Try again."); }
    static QString somethingWentWrong() { return tr("Something went wrong. Please try again."); }
    static QString transitForm() { return tr("Transit Form"); }
    static QString loading() { return tr("Loading..."); }
    static QString failedToLoadTable() { return tr("Failed to load transit table."); }
    static QString tableNotFound() { return tr("Transit table not found."); }
    static QString noStudents() { return tr("No students in this class."); }
    static QString failedToLoadStudents() { return tr("Failed to load students."); }
    static QString addTopicTab() { return tr("Add topic tab"); }
    static QString failedToCreateTopicTab() { return tr("Failed to create the topic tab."); }
    static QString failedToUpdateSubject() { return tr("Failed to update subject. Try again."); }
    static QString cancel() { return tr("Cancel"); }
    static QString deleteAction() { return tr("Delete"); }
    static QString info() { return tr("Info"); }
    // The grid's buttons.
    static QString settings() { return tr("Settings"); }
    static QString editAll() { return tr("Edit All"); }
    static QString closeMode() { return QStringLiteral("Close"); }
    static QString editColumn() { return tr("Edit"); }
    // Fixed English, unlike deleteAction(), which has the same source text but goes through tr().
    static QString deleteColumn() { return QStringLiteral("Delete"); }
    static QString confirm() { return tr("Confirm"); }
    static QString save() { return tr("Save"); }
    static QString add() { return tr("Add"); }
    static QString editTable() { return QStringLiteral("Edit Table"); }
    static QString calc() { return QStringLiteral("Calc."); }
    static QString rpm() { return QStringLiteral("RPM"); }
    static QString exportColumn() { return QStringLiteral("Export"); }
    // Automatic TP.
    static QString calculateTpTitle() { return tr("Calculate TP automatically?"); }
    static QString calculateTpMessage() {
        // The whole sentence is the lookup key, so a change of wording here, even of a space,
        // needs the translation files to match.
        return tr("This will calculate TP for all students based on how many \"/\" marks they have in their subtopic columns.");
    }
    static QString existingTpTitle() { return QStringLiteral("Existing TP scores found"); }
    static QString existingTpMessage() {
        // The two literals join into one string; the space that ends the first keeps "all" and
        // "with" apart.
        return QStringLiteral("Some students already have TP scores. Choose whether to keep filled scores or replace them all "
                              "with the new calculation.");
    }
    static QString onlyFillEmpty() { return QStringLiteral("Only Fill Empty Scores"); }
    static QString fillAndReplaceAll() { return QStringLiteral("Fill & Replace All Scores"); }
    static QString tpCalculated() { return QStringLiteral("TP scores calculated automatically."); }
    // Subtopic columns.
    static QString maximumColumns() { return tr("Maximum of 9 columns reached."); }
    static QString failedToAddSubtopic() { return tr("Failed to add subtopic."); }
    static QString deleteSubtopic() { return tr("Delete subtopic"); }
    static QString editSubtopicLabel() { return tr("Edit subtopic label"); }
    static QString deleteSubtopicLead() { return QStringLiteral("The following subtopic columns will be deleted:"); }
    static QString deleteSubtopicWarning() {
        return QStringLiteral("Confirming this will permanently remove these columns. They cannot be recovered.");
    }
};

}  // namespace sk
