/*
 * Turns one value of the signed-in account into the step the session gate takes.
 * AccountValueUser::of() first reduces the value to settled or not and a trimmed id;
 * decideAccountChange() then tests the cases in order, and the first match decides.
 */
#include "state/account/account_change_decision.h"

namespace sk {

AccountValueUser AccountValueUser::of(const AsyncValue<AuthAccount>& value) {
    if (!value.hasData()) return {};
    const std::optional<QString>& id = value.data().userId;
    if (!id || id->trimmed().isEmpty()) return {true, std::nullopt};
    return {true, id->trimmed()};
}

QString accountChangeActionName(AccountChangeAction action) {
    switch (action) {
        case AccountChangeAction::ignore: return QStringLiteral("ignore");
        case AccountChangeAction::signedOut: return QStringLiteral("signedOut");
        case AccountChangeAction::sameUser: return QStringLiteral("sameUser");
        case AccountChangeAction::explicitSignIn: return QStringLiteral("explicitSignIn");
        case AccountChangeAction::backfill: return QStringLiteral("backfill");
    }
    return {};
}

AccountChangeAction decideAccountChange(const std::optional<QString>& previousUserId, const AccountValueUser& next,
                                        bool firstCall, const std::optional<QString>& lastBootstrappedUserId) {
    if (!next.settled) return AccountChangeAction::ignore;
    if (!next.userId) return AccountChangeAction::signedOut;
    // Both ids must match: a user seen before but not yet worked for goes on to backfill.
    if (next.userId == previousUserId && next.userId == lastBootstrappedUserId) return AccountChangeAction::sameUser;
    // None before and "a" now: on the first call backfill, later an explicit sign-in.
    if (!firstCall && !previousUserId) return AccountChangeAction::explicitSignIn;
    return AccountChangeAction::backfill;
}

}  // namespace sk
