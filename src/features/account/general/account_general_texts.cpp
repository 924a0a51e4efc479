/*
 * Turns the account page's data into the sentences a teacher reads. An action's notice becomes a
 * message with a notification type, and an account's provider labels become a heading and a list
 * of linked methods. The functions are static and keep no state: each looks its translation up
 * when called, so a widget has to ask again after a language change. Provider names go through one
 * mapping, which keeps the heading and the list spelled alike.
 */
#include "features/account/general/account_general_texts.h"

#include "application/config/support_contacts.h"
#include "application/errors/user_facing_error.h"

#include <QStringList>

namespace sk {

// The switch has no default label, so a compiler can warn when a new kind is left out. Most kinds
// have a fixed sentence; the others build on notice.detail, which must then be filled in by
// whoever makes the notice.
AccountGeneralTexts::Told AccountGeneralTexts::told(const AccountGeneralNotice& notice) {
    using Kind = AccountGeneralNotice::Kind;
    switch (notice.kind) {
    case Kind::signedIn: return {tr("Signed in successfully!"), AppNotificationType::success};
    case Kind::accountCreated:
        return {tr("Account created. Check your email to confirm it before signing in."), AppNotificationType::success};
    case Kind::googleSignInContinues:
        return {tr("Continue in your browser to finish Google sign-in."), AppNotificationType::info};
    case Kind::passwordResetSent:
        //: %1 is the e-mail address the reset link went to.
        return {tr("Password reset instructions have been sent to %1.").arg(notice.detail), AppNotificationType::success};
    case Kind::photoSaved: return {tr("Profile picture saved."), AppNotificationType::success};
    // The detail is itself the whole message here, shown word for word, as it is for wipeFailed.
    // Only actionFailed passes its detail through the sanitizer.
    case Kind::photoNotSaved: return {notice.detail, AppNotificationType::error};
    case Kind::manageAccountContinues:
        return {tr("Continue on the Quennet website to manage this account."), AppNotificationType::info};
    case Kind::signedOut: return {tr("Signed out."), AppNotificationType::success};
    case Kind::wipedAndSignedOut: return {tr("Local data wiped. Signed out."), AppNotificationType::success};
    case Kind::wipeFailed: return {notice.detail, AppNotificationType::error};
    // The detail may be a raw error text, so it is sanitized for display, with the general
    // sentence handed over as the fallback.
    case Kind::actionFailed:
        return {sanitizeUserFacingErrorMessage(notice.detail,
                                               tr("Unable to complete this account action right now.")),
                AppNotificationType::error};
    }
    // Reached only by a value outside the enumerators handled above; it still gives an error
    // notification rather than running off the end of the function.
    return {notice.detail, AppNotificationType::error};
}

QString AccountGeneralTexts::providerLabel(const QString& label) {
    // Only the comparison uses the lower-case key. "GITHUB" gives "GitHub", while an unlisted
    // "MySSO" comes back with its own capitals.
    const QString key = label.toLower();
    if (key == u"email") return tr("Email");
    if (key == u"google") return QStringLiteral("Google");
    if (key == u"apple") return QStringLiteral("Apple");
    if (key == u"github") return QStringLiteral("GitHub");
    return label;
}

QString AccountGeneralTexts::signedInHeading(const AuthAccount& account) {
    // Compared in lower case, so "Email" and "email" both lead to the plain heading, as does an
    // account without a primary provider. "google" gives "Signed in with Google".
    const std::optional<QString> primary = account.primaryProviderLabel();
    if (primary && primary->toLower() != u"email")
        //: %1 is the sign-in provider, such as Google.
        return tr("Signed in with %1").arg(providerLabel(*primary));
    return tr("Signed in as");
}

// Labels keep their order and duplicates are not removed: "email" and "google" give "Linked
// sign-in methods: Email, Google". The signed-in card takes the empty result as the sign to show
// no panel.
QString AccountGeneralTexts::linkedMethods(const AuthAccount& account) {
    const QStringList labels = account.linkedProviderLabels();
    if (labels.isEmpty()) return {};
    QStringList shown;
    for (const QString& label : labels) shown << providerLabel(label);
    return tr("Linked sign-in methods") + QStringLiteral(": ") + shown.join(QStringLiteral(", "));
}

QString AccountGeneralTexts::accountLoadFailed() { return tr("Unable to load account state right now."); }
QString AccountGeneralTexts::editProfilePicture() { return tr("Edit profile picture"); }

QString AccountGeneralTexts::supportHelp() {
    //: %1 is the support chat handle on Telegram, %2 the support e-mail address.
    return tr("Need account or sync help? Contact %1 on Telegram or %2 by email after signing in.")
        .arg(kSupportContacts.telegramHandle, kSupportContacts.emailAddress);
}

QString AccountGeneralTexts::localSyncBenefit(bool localSyncEnabled) {
    return localSyncEnabled
               ? tr("Devices signed in to the same account can use Local Sync over the same network. Export and import "
                    "from Settings > Data remain available for manual recovery.")
               : tr("Local Sync is being finalized and remains unavailable in this release. Use Online Sync when "
                    "available, or use export and import from Settings > Data for manual transfers.");
}

}  // namespace sk
