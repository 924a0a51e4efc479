#pragma once

#include <QCoreApplication>
#include <QString>

namespace sk {

// The texts of the class selector block, in the installed language.
class ClassSelectorTexts {
    Q_DECLARE_TR_FUNCTIONS(ClassSelectorTexts)
public:
    static QString classSelector() { return tr("Class Selector"); }
    static QString selectClass() { return tr("Select Class"); }
    static QString loading() { return tr("Loading..."); }
    static QString loadingClassList() { return tr("Loading class list"); }
    static QString errorLoadingClassDetails() { return tr("Error loading class details"); }
    static QString deleted() { return tr("Deleted"); }
    static QString createNewClass() { return tr("Create New Class"); }
    static QString noClassesYet() { return tr("No classes yet"); }
    static QString createFirstClass() { return tr("Create your first class to start managing students and records."); }
    static QString noteHint() { return tr("Click student's name to open note"); }
    static QString notesOptional() { return tr("Notes (Optional)"); }
    static QString addNotesAboutStudent() { return tr("Add notes about this student..."); }
    // The same in every language, as the other reorder failures.
    static QString noteImagesNotReordered() { return QStringLiteral("Unable to reorder note images right now."); }
    static QString errorLoadingStudents() { return tr("Error loading students"); }
    static QString processing() { return tr("Processing..."); }
    static QString addStudentsFirst() { return tr("Add students to this class first to fill records."); }
    static QString searchStudents() { return tr("Search students..."); }
    static QString clear() { return tr("Clear"); }
    static QString noStudentsFound() { return tr("No students found"); }
    static QString tryDifferentSearch() { return tr("Try a different search term."); }
    static QString collapseStudentList() { return tr("Collapse student list"); }
    static QString expandStudentList() { return tr("Expand student list"); }
    static QString profilePictures() { return tr("Profile Pictures"); }
    static QString brokenLink() { return tr("Broken Link"); }
    static QString name() { return tr("Name"); }
    // The number column's heading, the same in every language.
    static QString number() { return QStringLiteral("No."); }
    // "1 line could not be pasted into this column.", "3 lines could not ...".
    static QString linesNotPasted(int count);
    // The bulk edit: `Set "Score" for all students`, "This will update 3 student entries at once."
    static QString setForAllStudents(const QString& label) {
        return tr("Set \"%1\" for all students").arg(label);
    }
    static QString studentEntriesAtOnce(int count) { return tr("This will update %1 student entries at once.").arg(count); }
    static QString cancel() { return tr("Cancel"); }
    static QString apply() { return tr("Apply"); }
    static QString studentsHaveAnswers() { return tr("There are students with answers already"); }
    static QString onlyApplyToUnanswered() { return tr("Only Apply To Unanswered Students"); }
    static QString overwriteAllAnswers() { return tr("Overwrite All Students' Answers"); }
    // The builder preview's made-up class, the same in every language.
    static QString sampleClass() { return QStringLiteral("Sample Class"); }
    static QString previewImagesLine() { return tr("Students can attach between 1 and 4 images to each note."); }
    static QString addImage() { return tr("Add Image"); }
    static QString bulkEditHint() { return tr("Set one answer for all the students shown"); }
    // The menu of a line typed in a cell, as a line edit's.
    static QString undo() { return tr("&Undo"); }
    static QString redo() { return tr("&Redo"); }
    static QString cut() { return tr("Cu&t"); }
    static QString copy() { return tr("&Copy"); }
    static QString paste() { return tr("&Paste"); }
    static QString deleteText() { return tr("Delete"); }
    static QString selectAll() { return tr("Select All"); }
};

}  // namespace sk
