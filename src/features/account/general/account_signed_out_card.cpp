/*
 * Builds the signed-out account card and keeps it in step with the controller's state. Typing and
 * presses go out as signals, and the controller's answer comes back through showState, which
 * writes the fields, the password's visibility and the enabled controls. The loop does not feed
 * itself, because the fields report only what the user types and are rewritten only when their
 * text differs from the state. A language change sets the fixed texts again and replays the last
 * state.
 */
#include "features/account/general/account_signed_out_card.h"

#include "features/account/general/account_general_texts.h"
#include "ui/account/account_profile_avatar.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/views/google_sign_in_button.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/text/app_text_field.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace sk {

AccountSignedOutCard::AccountSignedOutCard(StoredPictureSource& stored, RemoteImageSource& remote, QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 12, 0, 12);
    column->setSpacing(12);
    avatar_ = new AccountProfileAvatar(44, stored, remote, this);
    avatar_->setTappable(true);
    column->addWidget(avatar_, 0, Qt::AlignHCenter);
    title_ = new QLabel(this);
    title_->setFont(sizedFont(title_->font(), 22, QFont::Medium));
    title_->setAlignment(Qt::AlignHCenter);
    column->addWidget(title_);
    subtitle_ = new QLabel(this);
    subtitle_->setAlignment(Qt::AlignHCenter);
    subtitle_->setWordWrap(true);
    subtitle_->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(subtitle_);
    google_ = new GoogleSignInButton(this);
    column->addWidget(google_);

    AppTextField::Options email;
    email.inputMethodHints = Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase;
    email_ = new AppTextField(email, this);
    column->addWidget(email_);
    auto* passwordRow = new QHBoxLayout;
    passwordRow->setSpacing(4);
    AppTextField::Options password;
    // These hints tell input methods not to predict or remember the password. Whether it is masked
    // on screen is decided separately, by the echo mode set in showState.
    password.inputMethodHints = Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText;
    password_ = new AppTextField(password, this);
    passwordRow->addWidget(password_, 1);
    toggle_ = new QToolButton(this);
    toggle_->setAutoRaise(true);
    toggle_->setIconSize(QSize(20, 20));
    passwordRow->addWidget(toggle_, 0, Qt::AlignVCenter);
    column->addLayout(passwordRow);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    signIn_ = new QPushButton(this);
    applyButtonRole(*signIn_, ButtonRole::filled);
    create_ = new QPushButton(this);
    applyButtonRole(*create_, ButtonRole::outlined);
    for (QPushButton* button : {signIn_, create_}) {
        button->setAutoDefault(false);
        // With the Ignored policy a button's own text width no longer counts, so the stretch
        // factors below decide alone. In a row 232 wide, 12 go to the spacing and the remaining
        // 220 split 10 to 12, giving 100 and 120.
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }
    buttons->addWidget(signIn_, 10);
    buttons->addWidget(create_, 12);
    column->addLayout(buttons);
    forgot_ = new QPushButton(this);
    applyButtonRole(*forgot_, ButtonRole::text);
    forgot_->setAutoDefault(false);
    column->addWidget(forgot_, 0, Qt::AlignHCenter);

    connect(avatar_, &QAbstractButton::clicked, this, &AccountSignedOutCard::avatarTapped);
    connect(google_, &QPushButton::clicked, this, &AccountSignedOutCard::googleRequested);
    // textEdited fires for the user's edits but not for setText, unlike textChanged. With
    // textChanged, each text written by showState would be sent back to the controller as an edit.
    connect(email_->lineEdit(), &QLineEdit::textEdited, this, &AccountSignedOutCard::emailEdited);
    connect(password_->lineEdit(), &QLineEdit::textEdited, this, &AccountSignedOutCard::passwordEdited);
    // The press only asks for a change. The field and the icon switch when a state with the other
    // passwordHidden value reaches showState.
    connect(toggle_, &QToolButton::clicked, this, &AccountSignedOutCard::passwordToggleRequested);
    connect(signIn_, &QPushButton::clicked, this, &AccountSignedOutCard::signInRequested);
    connect(create_, &QPushButton::clicked, this, &AccountSignedOutCard::createAccountRequested);
    connect(forgot_, &QPushButton::clicked, this, &AccountSignedOutCard::forgotPasswordRequested);
    retranslate();
    showState(shown_);
}

void AccountSignedOutCard::showState(const AccountGeneralController::State& state) {
    // During retranslate the argument is shown_ itself, so this can be a self-assignment.
    shown_ = state;
    const std::optional<AccountProfilePhoto> photo = state.photo.hasData() ? state.photo.data() : std::nullopt;
    // Only a stored picture can appear here: no online address is passed, as there is no signed-in
    // account to take one from.
    avatar_->setLook({.imageSha256 = photo ? photo->selectedImageSha256 : std::nullopt,
                      .fallbackIcon = QStringLiteral("person_outline"),
                      .isLoading = state.photo.isLoading(),
                      .tooltip = AccountGeneralTexts::editProfilePicture()});
    avatar_->setEnabled(!state.busy);
    google_->setBusy(state.busy);
    google_->setEnabled(!state.busy);
    // Setting the text of a line edit moves its cursor to the end, so writing back an equal text
    // after each keystroke would disturb someone typing in the middle. A different text, such as
    // one cleared by the controller, is taken over.
    if (email_->text() != state.email) email_->setText(state.email);
    if (password_->text() != state.password) password_->setText(state.password);
    password_->lineEdit()->setEchoMode(state.passwordHidden ? QLineEdit::Password : QLineEdit::Normal);
    const QColor iconColour = installedColorScheme().onSurfaceVariant;
    // The icon and the tooltip name what a press will do, not the present state: a hidden password
    // shows "visibility" and "Show password".
    toggle_->setIcon(materialIcon(state.passwordHidden ? u"visibility" : u"visibility_off", iconColour));
    toggle_->setToolTip(state.passwordHidden ? tr("Show password") : tr("Hide password"));
    // The button has an icon and no text, so screen readers need this name.
    toggle_->setAccessibleName(toggle_->toolTip());
    // The list spells out QWidget* because its members have different pointer types, from which no
    // common type could be deduced. The two text fields are not in it and stay editable while an
    // action runs.
    for (QWidget* control : std::initializer_list<QWidget*>{toggle_, signIn_, create_, forgot_})
        control->setEnabled(!state.busy);
}

// Ends in showState because the tooltips of the avatar and the password toggle are translated
// there.
void AccountSignedOutCard::retranslate() {
    title_->setText(tr("Not signed in"));
    subtitle_->setText(tr("Sign in to unlock additional features"));
    email_->setLabelAndHint(tr("Email"), tr("Enter your email"));
    password_->setLabelAndHint(tr("Password"), tr("Enter your password"));
    const QColor onFilled = installedColorScheme().onPrimary;
    signIn_->setIcon(materialIcon(u"login", onFilled));
    signIn_->setText(tr("Sign In"));
    create_->setText(tr("Create Account"));
    // The button can be narrower than its text, since its width ignores the text; the tooltip
    // gives the caption in full.
    create_->setToolTip(create_->text());
    forgot_->setText(tr("Forgot password?"));
    showState(shown_);
}

void AccountSignedOutCard::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

}  // namespace sk
