#pragma once

#include "application/account/auth_account.h"
#include "state/account/account_general_controller.h"
#include "state/notifications/app_notification_request.h"

#include <QCoreApplication>
#include <QString>

namespace sk {

// The account page's texts, in the installed language.
class AccountGeneralTexts {
    Q_DECLARE_TR_FUNCTIONS(AccountGeneralTexts)
public:
    // What the teacher reads after an action, and how it is shown.
    struct Told {
        QString message;
        AppNotificationType type;
        bool operator==(const Told&) const = default;
    };
    static Told told(const AccountGeneralNotice& notice);

    // "Email", "Google", "Apple", "GitHub" for those providers (any letter case); any other label
    // as it is.
    static QString providerLabel(const QString& label);
    // "Signed in with " and the primary provider's label, unless that is e-mail; else "Signed in as".
    static QString signedInHeading(const AuthAccount& account);
    // "Linked sign-in methods: " and the labels joined with ", "; empty without linked methods.
    static QString linkedMethods(const AuthAccount& account);
    static QString accountLoadFailed();
    static QString editProfilePicture();

    // The support panel's sentence with the program's support handle and address.
    static QString supportHelp();
    // The second benefit's text, by the Local Sync switch.
    static QString localSyncBenefit(bool localSyncEnabled);
};

}  // namespace sk
