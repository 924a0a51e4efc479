/*
 * Lets the teacher edit a student's notes and passes the text to a callback that stores it. The
 * dialog closes as accepted only when the callback returns true; after a failure it stays open
 * with the typed text.
 */
#include "features/students/student_notes_dialog.h"

#include "features/classes/class_texts.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/widgets/text/app_text_field.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace sk {
namespace {

constexpr int kFieldWidth = 400;

}  // namespace

StudentNotesDialog::StudentNotesDialog(const QString& notes, std::function<bool(const QString& typed)> save, QWidget* parent)
    : QDialog(parent), store_(std::move(save)) {
    setModal(true);
    setWindowTitle(ClassTexts::tr("Edit Notes"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 20);
    layout->setSpacing(16);
    // Reads windowTitle(), so the window title must be set before this line.
    layout->addWidget(dialogText(windowTitle(), DialogTextStyle::title, this));
    AppTextField::Options options;
    options.initialValue = notes;
    options.decoration.outlined = true;
    options.decoration.hintText = ClassTexts::tr("Add notes about this student...");
    options.minLines = 4;
    options.maxLines = 6;
    options.autofocus = true;
    notes_ = new AppTextField(std::move(options), this);
    notes_->setFixedWidth(kFieldWidth);
    // Tab moves on to the next widget instead of putting a tab character into the notes.
    notes_->plainTextEdit()->setTabChangesFocus(true);
    layout->addWidget(notes_);
    const DialogFootButtons foot = dialogFootButtons(*this);
    cancel_ = foot.cancel;
    save_ = foot.confirm;
    cancel_->setText(ClassTexts::tr("Cancel"));
    save_->setText(ClassTexts::tr("Save"));
    // In a field of many lines Enter starts a line; Ctrl+Enter saves.
    save_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
    connect(save_, &QPushButton::clicked, this, [this] {
        QPointer<StudentNotesDialog> self(this);
        // An empty callback counts as not stored, so the dialog stays open.
        const bool stored = store_ && store_(notes_->text());
        // The callback is outside code that may lead to the dialog's deletion, so self is checked
        // before accept().
        if (self && stored) accept();
    });
    layout->addLayout(foot.row);
}

}  // namespace sk
