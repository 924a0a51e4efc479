/*
 * Makes, fills and keeps a note row for each class selector student whose row is opened, with an
 * image part where images are allowed. openRow() turns a table row into a student id through the
 * model, gets the note from rowFor(), which makes it on first use, and fills it again from the
 * controller. Edits go the other way, from the note's signal to writeNote(). Notes and images are
 * kept by student id rather than row index, so sorting or filtering the table cannot mix them up.
 * The field id from imageFieldIdOf() decides both whether a new note gets images and whether
 * hasImages() looks for them.
 */
#include "features/fill/class_selector/class_selector_student_notes.h"

#include "application/attachments/attachment_service.h"
#include "domain/schema/class_selector/class_selector_values.h"
#include "features/fill/class_selector/class_selector_block_controller.h"
#include "features/fill/class_selector/class_selector_note_images.h"
#include "features/fill/class_selector/class_selector_student_note_row.h"
#include "features/fill/class_selector/class_selector_student_table_model.h"
#include "state/attachments/pending_field_attachments.h"
#include "state/fields/attachment_field_controller.h"
#include "ui/fields/attachments/attachment_input_environment.h"
#include "ui/fields/field_input_environment.h"
#include "ui/fields/attachments/attachment_tile_area.h"
#include "ui/widgets/text/app_text_field.h"

#include <QTimer>
#include <QToolButton>

namespace sk {

// The controller and the model are held by reference too, so both must stay alive for as long as
// these methods can be called.
ClassSelectorStudentNotes::ClassSelectorStudentNotes(ClassSelectorBlockController& controller,
                                                     ClassSelectorStudentTableModel& model,
                                                     const FieldInputEnvironment& environment, QObject* parent)
    : QObject(parent), controller_(controller), model_(model), environment_(environment) {
    // An image being prepared for a note marks it, whether or not the note was opened here.
    if (environment_.attachments)
        connect(&environment_.attachments->services.placeholders, &ProviderState::changed, this,
                &ClassSelectorStudentNotes::imagesChanged);
}

ClassSelectorStudentNotes::~ClassSelectorStudentNotes() {
    // The table owns the rows it took in; those it never took are ours.
    for (const QPointer<ClassSelectorStudentNoteRow>& row : std::as_const(rows_)) {
        // Rows are made without a parent, so a null parentWidget() means that no widget took the
        // row in. A row the table has already deleted leaves a null QPointer here, which prevents
        // a second delete.
        if (row && !row->parentWidget()) delete row.data();
    }
}

QWidget* ClassSelectorStudentNotes::openRow(int row) {
    // The bounds are checked before at(), which needs a valid index.
    if (!controller_.allowsStudentNotes() || row < 0 || row >= model_.rows().size()) return nullptr;
    const ClassSelectorTableRow& shown = model_.rows().at(row);
    if (!controller_.isRowOpen(shown.student.id)) return nullptr;
    ClassSelectorStudentNoteRow* note = rowFor(shown.student.id);
    // Label, text and colour are set at every call, since a kept note may be older than the
    // current configuration, answer or row colour.
    const auto config = controller_.effectiveFillState().classSelectorConfig();
    note->setLabel(config ? config->noteLabel : QString());
    note->setNote(controller_.studentNote(shown.student.id));
    note->setStudentColor(shown.color);
    // The request is used up by the first call that matches it, so later refreshes do not pull the
    // focus back. The note is the timer's context: if it is deleted first, nothing runs.
    if (focusPending_ == shown.student.id) {
        focusPending_.clear();
        // Once the table has laid it out and shown it.
        QTimer::singleShot(0, note, [note] { note->editor()->input()->setFocus(Qt::OtherFocusReason); });
    }
    return note;
}

// Holds one student at a time: a second request made before the first is met replaces it.
void ClassSelectorStudentNotes::focusWhenShown(const QString& studentId) { focusPending_ = studentId; }

ClassSelectorStudentNoteRow* ClassSelectorStudentNotes::noteOf(const QString& studentId) const {
    return rows_.value(studentId);
}

// Null for a note never opened, and for one made while imageFieldIdOf() gave no id.
ClassSelectorNoteImages* ClassSelectorStudentNotes::imagesOf(const QString& studentId) const {
    return images_.value(studentId);
}

// A returned id also promises that the configuration and environment_.attachments exist:
// hasImages() and rowFor() dereference them on the strength of it, so neither test may be dropped
// here.
std::optional<QString> ClassSelectorStudentNotes::imageFieldIdOf(const QString& studentId) const {
    const auto config = controller_.effectiveFillState().classSelectorConfig();
    const std::optional<QString> fieldId = controller_.classSelectorFieldId();
    if (!config || !config->allowStudentNote || !config->allowNoteImageAttachments || !environment_.attachments ||
        !fieldId || fieldId->trimmed().isEmpty() || controller_.args().attachmentRecordId.isEmpty())
        return std::nullopt;
    return buildClassSelectorNoteAttachmentFieldId(*fieldId, studentId);
}

bool ClassSelectorStudentNotes::hasImages(const QString& studentId) const {
    const std::optional<QString> fieldId = imageFieldIdOf(studentId);
    if (!fieldId) return false;
    // Once an opened note's controller has loaded, its answer stands alone. Until then the store
    // is asked, so a note still loading is not taken for an empty one.
    if (const ClassSelectorNoteImages* images = images_.value(studentId); images && images->controller().isLoaded())
        return images->hasImages();
    // A note never opened here: what the store holds, and what is being prepared for it.
    const QString& record = controller_.args().attachmentRecordId;
    const AttachmentFieldServices& services = environment_.attachments->services;
    if (services.placeholders.countForField(*fieldId, record) > 0) return true;
    const auto stored = services.attachments.getAttachmentsForField(*fieldId, record);
    // A failed read counts as no images.
    return stored.isSuccess() && !stored.value().empty();
}

// Returns the same note for a student as long as that note lives. If it was deleted, its QPointer
// is null and a new one takes its place under the same id.
ClassSelectorStudentNoteRow* ClassSelectorStudentNotes::rowFor(const QString& studentId) {
    if (ClassSelectorStudentNoteRow* made = rows_.value(studentId)) return made;
    auto* note = new ClassSelectorStudentNoteRow(studentId, controller_.isEditable());
    connect(note, &ClassSelectorStudentNoteRow::noteEdited, this,
            [this](const QString& id, const QString& text) { controller_.writeNote(id, text); });
    rows_.insert(studentId, note);
    if (const std::optional<QString> fieldId = imageFieldIdOf(studentId)) {
        const auto config = controller_.effectiveFillState().classSelectorConfig();
        auto* images = new ClassSelectorNoteImages(
            {controller_.args().attachmentRecordId, *fieldId, config->maxNoteImageAttachments, controller_.isEditable()},
            *environment_.attachments, environment_.desktop, environment_.notifications, *note);
        note->setImageParts(images->addButton(), images->list());
        // A change in the controller can only alter the marks, so it raises imagesChanged alone. A
        // change from the images object itself raises both signals, imagesChanged first, as the
        // connections are made in that order.
        connect(&images->controller(), &AttachmentFieldController::changed, this,
                &ClassSelectorStudentNotes::imagesChanged);
        connect(images, &ClassSelectorNoteImages::changed, this, &ClassSelectorStudentNotes::imagesChanged);
        connect(images, &ClassSelectorNoteImages::changed, this, &ClassSelectorStudentNotes::storedImagesChanged);
        images_.insert(studentId, images);
    }
    return note;
}

}  // namespace sk
