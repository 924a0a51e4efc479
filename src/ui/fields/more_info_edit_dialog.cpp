/*
 * Builds the modal dialog for a guidance note and runs it as one blocking call. The constructor
 * stacks the parts from top to bottom, and retranslate() writes the title, note and button texts,
 * at the end of construction and again when the language changes. Each edit decides anew whether
 * Save is enabled, and both ways of saving test that state before they accept. The result is read
 * from the text box only after the dialog was accepted.
 */
#include "ui/fields/more_info_edit_dialog.h"

#include "ui/dialogs/dialog_parts.h"
#include "ui/fields/more_info_section.h"
#include "ui/widgets/text/app_text_field.h"

#include <QEvent>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace sk {

MoreInfoEditDialog::MoreInfoEditDialog(const std::optional<QString>& description, const QString& initialText,
                                       QWidget* parent)
    : QDialog(parent) {
    setModal(true);
    setFixedWidth(460);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 20);
    layout->setSpacing(0);
    title_ = dialogText({}, DialogTextStyle::title, this);
    layout->addWidget(title_);
    layout->addSpacing(16);
    // Without a description, or with only blanks in it, no section is made and description_ stays
    // null, which retranslate() checks.
    const QString trimmedDescription = description.value_or(QString()).trimmed();
    if (!trimmedDescription.isEmpty()) {
        description_ = new MoreInfoSection(this);
        description_->setValue(trimmedDescription);
        layout->addWidget(description_);
        layout->addSpacing(12);
    }
    note_ = dialogText({}, DialogTextStyle::small, this);
    layout->addWidget(note_);
    layout->addSpacing(12);

    AppTextField::Options options;
    options.initialValue = initialText;
    options.autofocus = true;
    options.minLines = 5;
    options.maxLines = 8;
    options.decoration.outlined = true;
    options.decoration.hintText = tr("Add field guidance");
    options.decoration = buildAppTextFieldDecoration(AppTextFieldTheme::of(this), options.decoration);
    field_ = new AppTextField(std::move(options), this);
    layout->addWidget(field_);
    layout->addSpacing(24);

    const DialogFootButtons foot = dialogFootButtons(*this);
    cancel_ = foot.cancel;
    save_ = foot.confirm;
    // Enter makes a new line in the note; the dialog has no default button.
    save_->setDefault(false);
    // Push buttons in a dialog are auto-default unless told otherwise, so clearing the default
    // flag alone would let Save become the default button again when it takes the focus.
    save_->setAutoDefault(false);
    layout->addLayout(foot.row);
    // The shortcut does not go through the button, so without this test Ctrl+Enter would accept a
    // blank text.
    const auto saveIfAllowed = [this] {
        if (save_->isEnabled()) accept();
    };
    connect(save_, &QPushButton::clicked, this, saveIfAllowed);
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), this);
    connect(shortcut, &QShortcut::activated, this, saveIfAllowed);
    const auto recheck = [this] { save_->setEnabled(!text().trimmed().isEmpty()); };
    connect(field_, &AppTextField::textChanged, this, recheck);
    // The connection reports only later edits; this call judges the initial text, so an empty one
    // opens with Save disabled.
    recheck();
    retranslate();
}

QString MoreInfoEditDialog::text() const { return field_->text(); }

void MoreInfoEditDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QDialog::changeEvent(event);
}

// Uses the labels and both buttons without a null check, so it may run only once they are all
// made.
void MoreInfoEditDialog::retranslate() {
    setWindowTitle(tr("Details"));
    title_->setText(tr("Details"));
    if (description_) description_->setLabel(tr("Description"));
    note_->setText(tr("Add optional guidance that appears beside this field while filling or viewing the form."));
    cancel_->setText(tr("Cancel"));
    save_->setText(tr("Save"));
}

std::optional<QString> showMoreInfoEditDialog(QWidget* parent, const std::optional<QString>& description,
                                              const QString& initialText) {
    MoreInfoEditDialog dialog(description, initialText, parent);
    // The text comes back untrimmed: the blank test only governs Save, so blanks around a note are
    // kept.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.text();
}

}  // namespace sk
