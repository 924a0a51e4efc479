/*
 * Asks for a fixed word to be typed before data is destroyed, in one dialog or in a run of three.
 * Both forms share one constructor: a step number adds the step lines and changes the confirm
 * button's text, and no number gives the single form. Each text change goes through recheck(),
 * which updates the field's error and the confirm button together. The free functions at the end
 * run the dialogs by exec() or through the DesktopSeam and take only Accepted as consent; each
 * step gets a new dialog, so the word is typed afresh.
 */
#include "ui/dialogs/destructive_confirmation_dialog.h"

#include "ui/dialogs/confirmation_word.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/theme/color_blend.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/desktop/desktop_seam.h"
#include "ui/widgets/text/app_text_field.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace sk {

// The constructor is private, so std::make_unique could not call it; hence the explicit new, here
// and in keyword().
std::unique_ptr<DestructiveConfirmationDialog> DestructiveConfirmationDialog::step(int step, const QString& title,
                                                                                   const QString& message,
                                                                                   QWidget* parent, bool signedIn) {
    return std::unique_ptr<DestructiveConfirmationDialog>(
        new DestructiveConfirmationDialog(step, title, message, parent, signedIn));
}

std::unique_ptr<DestructiveConfirmationDialog> DestructiveConfirmationDialog::keyword(const QString& actionLabel,
                                                                                      const QString& message,
                                                                                      QWidget* parent, bool signedIn) {
    return std::unique_ptr<DestructiveConfirmationDialog>(
        new DestructiveConfirmationDialog(std::nullopt, actionLabel, message, parent, signedIn));
}

// word_ is read once and kept for the dialog's life. The hint, the notice and the checks all use
// this copy, so they still agree if the language changes while the dialog is open.
DestructiveConfirmationDialog::DestructiveConfirmationDialog(std::optional<int> step, const QString& title,
                                                             const QString& message, QWidget* parent, bool signedIn)
    : QDialog(parent), step_(step), signedIn_(signedIn), word_(destructiveConfirmationWord()) {
    // A popup window closes on a press outside it, which rejects the dialog as Escape does; the
    // press itself goes nowhere, so it never also works the control beneath it.
    setWindowFlags(Qt::Popup);
    setAttribute(Qt::WA_NoMouseReplay);
    setModal(true);
    setWindowTitle(title);
    // No spacing in the column, because the gaps between the parts differ and are added one by
    // one.
    auto* layout = dialogColumn(*this, 0);

    title_ = dialogText(title, DialogTextStyle::title, this);
    layout->addWidget(title_);
    // The keyword form leaves both labels null, so code that uses them has to test step_ first.
    // Their texts start empty and are filled in by retranslate().
    if (step_) {
        stepLabel_ = dialogText({}, DialogTextStyle::emphasis, this);
        stepNumber_ = dialogText({}, DialogTextStyle::small, this);
        layout->addSpacing(8);
        layout->addWidget(stepLabel_);
        layout->addSpacing(8);
        layout->addWidget(stepNumber_);
    }
    layout->addSpacing(16);
    layout->addWidget(dialogText(message, DialogTextStyle::body, this));
    layout->addSpacing(16);
    // buildNotice() also sets notice_, which retranslate() writes to, so it has to run before that
    // call at the end.
    layout->addWidget(buildNotice());
    layout->addSpacing(16);

    AppTextField::Options field;
    field.autofocus = true;
    field.decoration.outlined = true;
    field.decoration.labelText = tr("Confirmation word");
    field.decoration.hintText = word_;
    field.decoration = buildAppTextFieldDecoration(AppTextFieldTheme::of(this), field.decoration);
    // An empty field gives no error, so the dialog does not open with a complaint; the confirm
    // button is disabled then all the same.
    field.validator = [this](const QString& typed) -> std::optional<QString> {
        if (checkConfirmationWord(typed, word_).showsMismatch) return tr("Must match exactly");
        return std::nullopt;
    };
    field_ = new AppTextField(std::move(field), this);
    layout->addWidget(field_);
    layout->addSpacing(24);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cancel_ = new QPushButton(this);
    // Keeps Cancel from taking over as the default button when it has the focus, so Enter stays
    // with confirm_.
    cancel_->setAutoDefault(false);
    applyButtonRole(*cancel_, ButtonRole::text);
    confirm_ = new QPushButton(this);
    confirm_->setDefault(true);
    applyButtonRole(*confirm_, ButtonRole::danger);
    buttons->addWidget(cancel_);
    buttons->addSpacing(8);
    buttons->addWidget(confirm_);
    layout->addLayout(buttons);

    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    // The word is checked again at the click, so accepting does not depend on the button's enabled
    // state being up to date.
    connect(confirm_, &QPushButton::clicked, this, [this] {
        if (checkConfirmationWord(field_->text(), word_).canConfirm) accept();
    });
    connect(field_, &AppTextField::textChanged, this, &DestructiveConfirmationDialog::recheck);
    // Both run once by hand, after the widgets they use exist: the labels and buttons have no text
    // yet, and no textChanged has come to disable the confirm button for the empty field.
    retranslate();
    recheck();
    setMinimumWidth(420);
}

QWidget* DestructiveConfirmationDialog::buildNotice() {
    auto* box = new DialogNoticeBox(this);
    notice_ = box->text();
    return box;
}

QLineEdit* DestructiveConfirmationDialog::wordField() const { return field_->lineEdit(); }

QString DestructiveConfirmationDialog::fieldError() const { return field_->errorText(); }

// With the word DELETE, an empty field means no error and a disabled button, "delete" an error and
// a disabled button, and " DELETE " no error and an enabled button.
void DestructiveConfirmationDialog::recheck() {
    field_->validate();
    confirm_->setEnabled(checkConfirmationWord(field_->text(), word_).canConfirm);
}

// Qt sends LanguageChange when a translator is installed or removed. The title and message are the
// caller's strings and stay as they were given.
void DestructiveConfirmationDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QDialog::changeEvent(event);
}

void DestructiveConfirmationDialog::retranslate() {
    //: %1 is the confirmation word, DELETE or its translation.
    notice_->setText(signedIn_ ? tr("Type \"%1\" to confirm this action.").arg(word_)
                               : tr("You are not signed in. Type \"%1\" to confirm this action.").arg(word_));
    cancel_->setText(tr("Cancel"));
    if (!step_) {
        confirm_->setText(tr("Confirm"));
        return;
    }
    // Step 2 reads "Are you really sure?", "Step 2 of 3" and "Continue to Step 3"; step 3 is the
    // last, so its button reads "Confirm".
    const int n = *step_;
    stepLabel_->setText(n == 1 ? tr("Are you sure?") : n == 2 ? tr("Are you really sure?") : tr("Are you really really sure?"));
    //: %1 is this step's number, %2 the number of steps.
    stepNumber_->setText(tr("Step %1 of %2").arg(n).arg(kDestructiveConfirmationSteps));
    //: %1 is the next step's number.
    confirm_->setText(n < kDestructiveConfirmationSteps ? tr("Continue to Step %1").arg(n + 1) : tr("Confirm"));
}

// Steps count from 1 and the array from 0, so step 1 takes stepMessages[0]. The array size of 3
// has to equal kDestructiveConfirmationSteps; a larger step count would read past its end.
bool showDestructiveActionConfirmationDialog(QWidget* parent, const QString& title,
                                             const std::array<QString, 3>& stepMessages) {
    return confirmInThreeSteps([&](int step) {
        const auto dialog = DestructiveConfirmationDialog::step(step, title, stepMessages[std::size_t(step - 1)], parent);
        return dialog->exec() == QDialog::Accepted;
    });
}

// The title comes from actionLabel. No sign-in state is passed, so the default of false picks the
// notice.
bool showDestructiveKeywordConfirmationDialog(QWidget* parent, const QString& message, const QString& actionLabel) {
    const auto dialog = DestructiveConfirmationDialog::keyword(actionLabel, message, parent);
    return dialog->exec() == QDialog::Accepted;
}

// The dialog is local to the callback, so one step is destroyed before the next is built. A result
// other than Accepted ends the run with false.
bool confirmDestructiveAction(DesktopSeam& desktop, QWidget* parent, const QString& title,
                              const std::array<QString, 3>& stepMessages, bool signedIn) {
    return confirmInThreeSteps([&](int step) {
        const auto dialog =
            DestructiveConfirmationDialog::step(step, title, stepMessages[std::size_t(step - 1)], parent, signedIn);
        return desktop.runModal(*dialog) == QDialog::Accepted;
    });
}

bool confirmDestructiveKeyword(DesktopSeam& desktop, QWidget* parent, const QString& message,
                               const QString& actionLabel, bool signedIn) {
    const auto dialog = DestructiveConfirmationDialog::keyword(actionLabel, message, parent, signedIn);
    return desktop.runModal(*dialog) == QDialog::Accepted;
}

}  // namespace sk
