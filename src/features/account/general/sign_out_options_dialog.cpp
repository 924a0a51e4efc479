/*
 * Lets the teacher choose what happens to the local data before signing out, and only records the
 * answer: neither the wipe nor the sign-out happens here. Each tile stores its choice and accepts,
 * while Cancel rejects and leaves the choice empty, so the caller should read choice() once the
 * dialog has closed. Texts are kept apart from construction so that a language change can set them
 * again while the dialog is open.
 */
#include "features/account/general/sign_out_options_dialog.h"

#include "features/account/general/account_choice_tile.h"

#include "ui/dialogs/dialog_parts.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/buttons/button_role.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace sk {

SignOutOptionsDialog::SignOutOptionsDialog(QWidget* parent) : QDialog(parent) {
    setModal(true);
    setMaximumWidth(480);
    QVBoxLayout* column = dialogColumn(*this, 14);
    // The labels start empty; retranslate, at the end of the constructor, gives them their first
    // texts.
    title_ = dialogText({}, DialogTextStyle::title, this);
    column->addWidget(title_);
    text_ = dialogText({}, DialogTextStyle::body, this);
    column->addWidget(text_);
    const ColorScheme scheme = installedColorScheme();
    // The error colour on both icon and title sets the choice that deletes data apart from the one
    // that keeps it.
    wipe_ = new AccountChoiceTile({.leadingIcon = QStringLiteral("cleaning_services"),
                                   .leadingColour = scheme.error,
                                   .titleColour = scheme.error},
                                  this);
    keep_ = new AccountChoiceTile({.leadingIcon = QStringLiteral("save"), .leadingColour = scheme.primary}, this);
    column->addWidget(wipe_);
    column->addWidget(keep_);
    auto* foot = new QHBoxLayout;
    foot->addStretch(1);
    cancel_ = new QPushButton(this);
    applyButtonRole(*cancel_, ButtonRole::text);
    // Buttons in a QDialog are auto-default unless told otherwise, which would let Enter press
    // Cancel while the focus is elsewhere.
    cancel_->setAutoDefault(false);
    foot->addWidget(cancel_);
    column->addLayout(foot);
    connect(wipe_, &QPushButton::clicked, this, [this] { choose(SignOutDataChoice::wipe); });
    connect(keep_, &QPushButton::clicked, this, [this] { choose(SignOutDataChoice::keep); });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    // Writes to the labels, both tiles and the button, so it has to follow their creation.
    retranslate();
    wipe_->setFocus();
}

// The one place that sets choice_. It does so before accept, so a caller woken by the closing
// dialog already finds the value.
void SignOutOptionsDialog::choose(SignOutDataChoice choice) {
    choice_ = choice;
    accept();
}

void SignOutOptionsDialog::retranslate() {
    setWindowTitle(tr("Sign Out Options"));
    title_->setText(tr("Sign Out Options"));
    text_->setText(tr("Choose what to do with your local teaching data before signing out."));
    wipe_->setTexts(tr("Wipe Data & Sign Out"),
                    tr("Delete all local records from this device before signing out. Your cloud data will be safe "
                       "and can be restored when you sign in again."));
    keep_->setTexts(tr("Keep Data & Sign Out"), tr("Keep your local teaching data on this device. You can continue "
                                                   "working on it when you sign in again."));
    cancel_->setText(tr("Cancel"));
}

// The texts are replaced first and the event then goes on to QDialog for its own handling.
void SignOutOptionsDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QDialog::changeEvent(event);
}

}  // namespace sk
