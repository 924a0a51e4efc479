/*
 * Two modal dialogs around the same PendingStudentForm: one creates a student from a seed, the
 * other edits a copy of an existing one. Both keep the starting student as a base, let the form
 * check the name, and on success store the form's values laid over that base in result_ before
 * accepting. result_ stays empty until then, so a dialog that was cancelled yields no student. The
 * edit dialog also redraws its preview circle whenever the form reports an edit.
 */
#include "features/classes/pending_student_dialogs.h"

#include "core/time/clock.h"
#include "features/classes/pending_student_form.h"
#include "features/classes/pending_student_list_view.h"
#include "ui/colour/color_values.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/tags/student_avatar.h"
#include "ui/theme/box_look.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/widget_palette.h"
#include "ui/widgets/text/app_text_field.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace sk {

AddSingleStudentDialog::AddSingleStudentDialog(std::optional<QString> classScopeId, std::int64_t rosterPosition,
                                               const Clock& clock, QWidget* parent)
    : QDialog(parent) {
    // The id is the clock's microsecond count as text, taken when the dialog opens and not when
    // "Add" is pressed. A clock at 1700000000000000 gives "1700000000000000".
    seed_.id = QString::number(clock.now().microsecondsSinceEpoch());
    seed_.classScopeId = std::move(classScopeId);
    seed_.rosterPosition = rosterPosition;
    setWindowTitle(tr("Add 1 Student"));
    setMinimumWidth(420);
    auto* column = dialogColumn(*this, 16);
    column->addWidget(dialogText(windowTitle(), DialogTextStyle::title, this));
    form_ = new PendingStudentForm(seed_, this);
    column->addWidget(form_);
    const DialogFootButtons foot = dialogFootButtons(*this);
    foot.cancel->setText(tr("Cancel"));
    foot.confirm->setText(tr("Add"));
    add_ = foot.confirm;
    column->addLayout(foot.row);
    connect(add_, &QPushButton::clicked, this, [this] {
        if (!form_->checkName()) return;
        // applyTo copies the seed first, so the id, class scope and roster position set above
        // reach the result. It is stored before accept so that it is there once the dialog reports
        // acceptance.
        result_ = form_->applyTo(seed_);
        accept();
    });
}

EditPendingStudentDialog::EditPendingStudentDialog(PendingStudent student, QWidget* parent)
    : QDialog(parent), student_(std::move(student)) {
    setWindowTitle(tr("Edit"));
    setMinimumWidth(420);
    auto* column = dialogColumn(*this, 16);
    column->addWidget(dialogText(windowTitle(), DialogTextStyle::title, this));
    preview_ = new QLabel(this);
    preview_->setFixedSize(48, 48);
    preview_->setAlignment(Qt::AlignCenter);
    column->addWidget(preview_, 0, Qt::AlignHCenter);
    form_ = new PendingStudentForm(student_, this);
    column->addWidget(form_);
    const DialogFootButtons foot = dialogFootButtons(*this);
    foot.cancel->setText(tr("Cancel"));
    foot.confirm->setText(tr("Save"));
    save_ = foot.confirm;
    column->addLayout(foot.row);
    connect(form_, &PendingStudentForm::edited, this, &EditPendingStudentDialog::showPreview);
    connect(save_, &QPushButton::clicked, this, [this] {
        if (!form_->checkName()) return;
        result_ = form_->applyTo(student_);
        accept();
    });
    // No edit has happened yet, so the first preview is drawn by hand from the form's starting
    // values.
    showPreview();
}

// Runs the form's values through the same avatar look as the list rows, so preview and row agree
// on the colour. A blank name falls back to the stored one, because the default colour of a
// student in a class is worked out from the name.
QColor EditPendingStudentDialog::previewColor() const {
    PendingStudent shown = form_->applyTo(student_);
    if (shown.displayName.isEmpty()) shown.displayName = student_.displayName;
    return studentAvatarColor(pendingStudentAvatarLook(shown, 24));
}

// Follows the same fallback as the colour: " ana" gives "A", a blank field gives the stored name's
// initial, and "?" remains when both are empty.
QString EditPendingStudentDialog::previewLetter() const {
    QString name = form_->nameField()->text().trimmed();
    if (name.isEmpty()) name = student_.displayName;
    return name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper();
}

void EditPendingStudentDialog::showPreview() {
    const QColor colour = previewColor();
    preview_->setText(previewLetter());
    preview_->setFont(sizedFont(preview_->font(), 16, QFont::Medium));
    // The corner value 24 is half the label's fixed 48 pixels, which makes the box a circle; the
    // two sizes have to change together. The text colour is then picked to suit the fill.
    setBoxLook(*preview_, {colour, Qt::transparent, 24});
    setTextColour(*preview_, getTextColorForBackground(colour));
}

}  // namespace sk
