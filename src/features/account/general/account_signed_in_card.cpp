/*
 * Builds the signed-in account card once and then redraws it from controller states. showState
 * copies the state into shown_ and fills every part that depends on it, while retranslate sets the
 * fixed texts and replays shown_, so a language change needs no new state from the controller.
 * Presses change nothing here: they leave as signals, and the card looks different only when the
 * next state arrives. The linked methods panel is the one part created and destroyed along the
 * way.
 */
#include "features/account/general/account_signed_in_card.h"

#include "features/account/general/account_choice_tile.h"
#include "features/account/general/account_general_texts.h"
#include "ui/account/account_profile_avatar.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/views/adaptive_info_panel.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/icons/material_icon.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace sk {
namespace {

// Makes a small wrapping label in the placeholder colour for the heading and confirmation lines.
// Mouse events pass through it to the widget beneath.
QLabel* signedInMutedLine(QWidget* parent, int pixelSize) {
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    label->setFont(sizedFont(label->font(), pixelSize, QFont::Normal));
    label->setForegroundRole(QPalette::PlaceholderText);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

}  // namespace

AccountSignedInCard::AccountSignedInCard(StoredPictureSource& stored, RemoteImageSource& remote, QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 12, 0, 12);
    column->setSpacing(14);

    auto* top = new QHBoxLayout;
    top->setSpacing(16);
    avatar_ = new AccountProfileAvatar(32, stored, remote, this);
    avatar_->setTappable(true);
    top->addWidget(avatar_, 0, Qt::AlignTop);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    heading_ = signedInMutedLine(this, 13);
    email_ = new QLabel(this);
    email_->setFont(sizedFont(email_->font(), 18, QFont::DemiBold));
    // Lets the teacher select the address with the mouse and copy it.
    email_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    confirmation_ = signedInMutedLine(this, 12);
    lines->addWidget(heading_);
    lines->addWidget(email_);
    lines->addWidget(confirmation_);
    top->addLayout(lines, 1);
    column->addLayout(top);

    // An empty layout that holds the panel's place between the top row and Manage Account. The
    // panel comes and goes inside it, so the order of the column stays the same.
    linkedPlace_ = new QVBoxLayout;
    linkedPlace_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(linkedPlace_);

    manage_ = new AccountChoiceTile({.trailingIcon = QStringLiteral("chevron_right")}, this);
    column->addWidget(manage_);

    signOut_ = new QPushButton(this);
    applyButtonRole(*signOut_, ButtonRole::outlined);
    signOut_->setAutoDefault(false);
    column->addWidget(signOut_);

    connect(avatar_, &QAbstractButton::clicked, this, &AccountSignedInCard::avatarTapped);
    connect(manage_, &QPushButton::clicked, this, &AccountSignedInCard::manageRequested);
    connect(signOut_, &QPushButton::clicked, this, &AccountSignedInCard::signOutRequested);
    // Must come after every widget exists, because it writes to them, and through showState it
    // also draws the default state.
    retranslate();
}

void AccountSignedInCard::showState(const AccountGeneralController::State& state) {
    // retranslate passes shown_ itself, so state can be the very member assigned here; the state
    // type must survive self-assignment.
    shown_ = state;
    // While the account has no data an empty one stands in, which leaves the e-mail line at "-"
    // and the confirmation line at whatever a default account says.
    const AuthAccount account = state.account.hasData() ? state.account.data() : AuthAccount{};
    // Two kinds of absence end up as the same nullopt: a photo state without data, and a loaded
    // state that holds no stored photo.
    const std::optional<AccountProfilePhoto> photo = state.photo.hasData() ? state.photo.data() : std::nullopt;
    const ColorScheme scheme = installedColorScheme();
    avatar_->setLook({.imageSha256 = photo ? photo->selectedImageSha256 : std::nullopt,
                      .onlineImageUrl = signedInCardOnlinePhotoUrl(account, photo),
                      .fallbackIcon = QStringLiteral("person"),
                      .isLoading = state.photo.isLoading(),
                      .tooltip = AccountGeneralTexts::editProfilePicture(),
                      .backgroundColor = scheme.primaryContainer,
                      .foregroundColor = scheme.onPrimaryContainer});
    avatar_->setEnabled(!state.busy);
    heading_->setText(AccountGeneralTexts::signedInHeading(account));
    email_->setText(account.email && !account.email->isEmpty() ? *account.email : QStringLiteral("-"));
    confirmation_->setText(account.emailConfirmed ? tr("Email confirmed") : tr("Email confirmation pending"));
    const QString linked = AccountGeneralTexts::linkedMethods(account);
    // States also arrive for changes that leave this text alone, such as busy turning on, and
    // those keep the existing panel. A language change alters the translated prefix, so it counts
    // as a new text.
    if (linked != linkedText_) {
        // The information panel shows one message: a new one takes a new panel.
        linkedText_ = linked;
        // Deleting the widget also takes it out of linkedPlace_, and deleting null on the first
        // pass does nothing. The pointer is cleared because no new panel follows when the text is
        // empty.
        delete linkedPanel_;
        linkedPanel_ = nullptr;
        if (!linked.isEmpty()) {
            linkedPanel_ = new AdaptiveInfoPanel(
                {.glyph = materialIcon(u"link", installedColorScheme().onSurfaceVariant), .message = linked}, this);
            linkedPlace_->addWidget(linkedPanel_);
            // Makes the panel visible at once when the card is already on screen; otherwise it
            // appears together with the card.
            linkedPanel_->show();
        }
    }
    manage_->setEnabled(!state.busy);
    signOut_->setEnabled(!state.busy);
}

void AccountSignedInCard::retranslate() {
    manage_->setTexts(tr("Manage Account"), tr("Open the website to manage account settings."));
    signOut_->setText(tr("Sign Out"));
    signOut_->setIcon(materialIcon(u"logout", installedColorScheme().primary));
    showState(shown_);
}

void AccountSignedInCard::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

}  // namespace sk
