#pragma once

#include "state/account/login_data_collision_controller.h"

#include <QCoreApplication>
#include <QString>

namespace sk {

// The texts of the login data collision dialog and its wipe confirmation, in the current language.
class LoginDataCollisionTexts {
    Q_DECLARE_TR_FUNCTIONS(LoginDataCollisionTexts)
public:
    static QString title();
    static QString introduction();
    // The choice's tile title (also its busy label) and description.
    static QString choiceTitle(LoginDataCollisionChoice choice);
    static QString choiceDescription(LoginDataCollisionChoice choice);
    static QString wipeConfirmTitle();
    static QString wipeConfirmMessage();
    static QString cancel();
    static QString wipeAndContinue();
    // The notification of an outcome; a failed wipe shows its own sentences.
    static QString outcome(LoginDataCollisionOutcome outcome, const QString& detail);
};

}  // namespace sk
