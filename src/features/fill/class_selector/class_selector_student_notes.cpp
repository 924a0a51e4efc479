#include "features/fill/class_selector/class_selector_student_notes.h"

#include "features/fill/class_selector/class_selector_block_controller.h"
#include "features/fill/class_selector/class_selector_student_note_row.h"
#include "features/fill/class_selector/class_selector_student_table_model.h"
#include "ui/widgets/text/app_text_field.h"

#include <QTimer>

namespace sk {

ClassSelectorStudentNotes::ClassSelectorStudentNotes(ClassSelectorBlockController& controller,
                                                     ClassSelectorStudentTableModel& model, QObject* parent)
    : QObject(parent), controller_(controller), model_(model) {}

ClassSelectorStudentNotes::~ClassSelectorStudentNotes() {
    // The table owns the rows it took in; those it never took are ours.
    for (const QPointer<ClassSelectorStudentNoteRow>& row : std::as_const(rows_)) {
        if (row && !row->parentWidget()) delete row.data();
    }
}

QWidget* ClassSelectorStudentNotes::openRow(int row) {
    if (!controller_.allowsStudentNotes() || row < 0 || row >= model_.rows().size()) return nullptr;
    const ClassSelectorTableRow& shown = model_.rows().at(row);
    if (!controller_.isRowOpen(shown.student.id)) return nullptr;
    ClassSelectorStudentNoteRow* note = rowFor(shown.student.id);
    const auto config = controller_.effectiveFillState().classSelectorConfig();
    note->setLabel(config ? config->noteLabel : QString());
    note->setNote(controller_.studentNote(shown.student.id));
    note->setStudentColor(shown.color);
    if (focusPending_ == shown.student.id) {
        focusPending_.clear();
        // Once the table has laid it out and shown it.
        QTimer::singleShot(0, note, [note] { note->editor()->input()->setFocus(Qt::OtherFocusReason); });
    }
    return note;
}

void ClassSelectorStudentNotes::focusWhenShown(const QString& studentId) { focusPending_ = studentId; }

ClassSelectorStudentNoteRow* ClassSelectorStudentNotes::noteOf(const QString& studentId) const {
    return rows_.value(studentId);
}

ClassSelectorStudentNoteRow* ClassSelectorStudentNotes::rowFor(const QString& studentId) {
    if (ClassSelectorStudentNoteRow* made = rows_.value(studentId)) return made;
    auto* note = new ClassSelectorStudentNoteRow(studentId, controller_.isEditable());
    connect(note, &ClassSelectorStudentNoteRow::noteEdited, this,
            [this](const QString& id, const QString& text) { controller_.writeNote(id, text); });
    rows_.insert(studentId, note);
    return note;
}

}  // namespace sk
