/*
 * Looks up the home notes page's translated words through `tr` at the moment of the call, so a
 * text already set on a widget keeps its old language until it is asked for again.
 */
#include "features/home/home_notes_texts.h"

namespace sk {

QString HomeNotesTexts::title() { return tr("Home Notes"); }
QString HomeNotesTexts::line() { return tr("Keep lightweight personal tasks and reminders close to the Homepage."); }
QString HomeNotesTexts::hint() { return tr("Write a quick task or reminder..."); }
QString HomeNotesTexts::addNote() { return tr("Add Note"); }

// Zero and one have texts of their own, so they are tested before the general one; only that one
// puts the number in place of `%1`.
QString HomeNotesTexts::completedCount(int count) {
    if (count == 0) return tr("No completed");
    return count == 1 ? tr("1 completed") : tr("%1 completed").arg(count);
}

QString HomeNotesTexts::clearCompleted() { return tr("Clear Completed"); }
QString HomeNotesTexts::editNote() { return tr("Edit Note"); }
QString HomeNotesTexts::deleteNote() { return tr("Delete Note"); }
QString HomeNotesTexts::moreActions() { return tr("More actions"); }
QString HomeNotesTexts::addFailed() { return tr("Unable to add note."); }
QString HomeNotesTexts::updateFailed() { return tr("Unable to update note."); }
QString HomeNotesTexts::deleteFailed() { return tr("Unable to delete note."); }
QString HomeNotesTexts::clearFailed() { return tr("Unable to clear completed notes."); }

}  // namespace sk
