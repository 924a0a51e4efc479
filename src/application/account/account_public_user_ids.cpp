// AccountService: public user ids, their availability and claims, and the metadata copy.
#include "application/account/account_service.h"
#include "application/account/hosted_json.h"

#include <stdexcept>

namespace sk {
namespace {

const QString kClaimedTryOtherPrefix = QStringLiteral("This user ID is already claimed. Try a different prefix.");

// The cases are tried in order. A blocked answer asks for another prefix even if it carries
// suggestions. Otherwise up to three suggestions are named, so a, b, c and d give "Try a, b, c.",
// and without suggestions the user is told to change the ending.
QString unavailableUserIdMessage(const AccountUserIdAvailability& answer) {
    if (answer.blocked) return kClaimedTryOtherPrefix;
    if (!answer.suggestions.isEmpty())
        return QStringLiteral("This user ID is already claimed. Try ") + answer.suggestions.mid(0, 3).join(QStringLiteral(", ")) +
               u'.';
    return QStringLiteral("This user ID is already claimed. Try a different 4-digit ending.");
}

// The procedures' one argument. (Built apart: GCC 12 cannot take a braced list inside co_await.)
Json candidateArguments(const QString& candidate) {
    Json arguments = Json::object();
    arguments["candidate_user_id"] = candidate.toStdString();
    return arguments;
}

}  // namespace

// An empty result means that the input is valid; otherwise it holds the sentence to show.
std::optional<QString> AccountService::validatePublicUserId(const AccountUserIdInput& input) {
    const std::optional<AccountUserIdValidationError> error = validateAccountUserIdInput(input);
    if (!error) return std::nullopt;
    return accountUserIdValidationMessage(*error);
}

// Invalid input fails here with its own sentence, before the server is asked.
QCoro::Task<AccountUserIdAvailability> AccountService::checkPublicUserIdAvailability(AccountUserIdInput input) {
    if (const std::optional<QString> message = validatePublicUserId(input)) throw AccountActionException(*message);
    const QString candidate = input.value();
    const Json arguments = candidateArguments(candidate);
    try {
        const Json answer = co_await withRemoteTimeout(
            client_.rpc(QStringLiteral("check_profile_user_id_availability"), arguments),
            QStringLiteral("Checking user ID availability took too long. Check your connection and try again."));
        std::optional<Json> map = normalizeMap(answer);
        if (!map) throw AccountActionException(QStringLiteral("Unable to verify that user ID right now."));
        // An answer that leaves out the candidate, or has null there, is completed with the id
        // that was asked about. Callers can then use the answer's candidate without looking back
        // at their input.
        if (!map->contains("candidate") || (*map)["candidate"].is_null()) (*map)["candidate"] = candidate.toStdString();
        co_return AccountUserIdAvailability::fromJson(*map);
    } catch (...) {
        rethrowActionError(std::current_exception(), QStringLiteral("Unable to check whether this user ID is available."));
    }
}

// Turns a taken id into an exception. On success it returns the candidate from the answer, which
// is the one to claim, and not the input's own text.
QCoro::Task<QString> AccountService::requireAvailablePublicUserId(AccountUserIdInput input) {
    const AccountUserIdAvailability answer = co_await checkPublicUserIdAvailability(std::move(input));
    if (!answer.available) throw AccountActionException(unavailableUserIdMessage(answer));
    co_return answer.candidate;
}

// Claims an id in a fixed order: a signed-in user, no id held yet, a free candidate, the claim on
// the server, then the metadata copy. The user id is permanent, so the earlier steps must all pass
// before the claim is sent.
QCoro::Task<QString> AccountService::claimPublicUserId(AccountUserIdInput input) {
    const std::optional<QString> userId = currentUserId();
    if (!userId) throw AccountActionException(QStringLiteral("Sign in before creating a permanent user ID."));
    const ProfileUserIdLookup profile = co_await readPublicUserIdForUser(*userId);
    // Only a profile that was read and holds an id stops the claim. A failed lookup does not count
    // as having one, and the decision is then left to the server's procedure.
    if (profile.succeeded && profile.publicUserId && !profile.publicUserId->isEmpty())
        throw AccountActionException(QStringLiteral("This account already has a permanent user ID."));
    const QString candidate = co_await requireAvailablePublicUserId(std::move(input));
    const Json arguments = candidateArguments(candidate);
    try {
        const Json answer = co_await withRemoteTimeout(client_.rpc(QStringLiteral("claim_profile_user_id"), arguments),
            QStringLiteral("Saving this user ID took too long. Check your connection and try again."));
        const std::optional<Json> map = normalizeMap(answer);
        // The id named in the server's answer takes precedence over the candidate. If the answer
        // is no object, lacks user_id or holds text that does not parse, the candidate is used,
        // since the call itself did not fail.
        const std::optional<AccountUserIdInput> held = AccountUserIdInput::tryParse(
            map && map->contains("user_id") ? jsonTextForm((*map)["user_id"]) : QString());
        const QString heldId = held ? held->value() : candidate;
        // This swallows its own remote failures, so an id already claimed is not reported as
        // unsaved because the copy could not be refreshed.
        co_await syncCurrentUserMetadataUserId(heldId);
        co_return heldId;
    } catch (...) {
        rethrowActionError(std::current_exception(), QStringLiteral("Unable to save this permanent user ID."));
    }
}

// The id is checked twice, once while it is being chosen and again inside claimPublicUserId. If it
// is taken in between, the claim throws and no other candidate is tried.
QCoro::Task<QString> AccountService::claimAutomaticPublicUserId() {
    const QString id = co_await createAutomaticAvailablePublicUserId();
    co_return co_await claimPublicUserId(AccountUserIdInput::fromValue(id));
}

QString AccountService::generateAutomaticPublicUserIdCandidate() { return automaticPublicUserIdCandidate(ids_.next()); }

// Each round draws a new candidate, and only a "not available" answer leads to the next round. A
// check that throws, for example on a timeout, ends the search at once.
QCoro::Task<QString> AccountService::createAutomaticAvailablePublicUserId() {
    for (int attempt = 0; attempt < kAutomaticPublicUserIdAttempts; ++attempt) {
        const AccountUserIdAvailability answer =
            co_await checkPublicUserIdAvailability(AccountUserIdInput::fromValue(generateAutomaticPublicUserIdCandidate()));
        if (answer.available) co_return answer.candidate;
    }
    throw AccountActionException(QStringLiteral("Unable to create an account identifier right now."));
}

// Keeps "could not be read" apart from "has no id": a failed request or an answer that is no array
// gives the default lookup, while a readable answer without an id gives true with no value. Remote
// failures end up in the result and not in an exception.
QCoro::Task<ProfileUserIdLookup> AccountService::readPublicUserIdForUser(QString userId) {
    std::vector<std::pair<QString, QString>> ofUser;
    ofUser.emplace_back(QStringLiteral("id"), userId);
    try {
        const Json rows = co_await withRemoteTimeout(
            client_.select(QStringLiteral("profiles"), QStringLiteral("user_id"), std::move(ofUser)),
            QStringLiteral("Loading your account profile took too long. Check your connection and try again."));
        if (!rows.is_array()) co_return ProfileUserIdLookup{};
        if (rows.empty() || !rows[0].is_object() || !rows[0].contains("user_id")) co_return ProfileUserIdLookup{true, {}};
        // Text that does not parse as a user id is reported as no id, with the lookup still marked
        // as succeeded.
        const std::optional<AccountUserIdInput> id = AccountUserIdInput::tryParse(jsonTextForm(rows[0]["user_id"]));
        co_return ProfileUserIdLookup{true, id ? std::optional<QString>(id->value()) : std::nullopt};
    } catch (...) {
        co_return ProfileUserIdLookup{};
    }
}

QCoro::Task<void> AccountService::syncCurrentUserMetadataUserId(QString publicUserId) {
    const std::optional<HostedSession> session = client_.currentSession();
    // Starts from the session's present metadata so that its other keys are sent along with the
    // new id. Without a session, or with metadata that is no object, only user_id is sent.
    Json metadata = session && session->user.userMetadata.is_object() ? session->user.userMetadata : Json::object();
    metadata["user_id"] = publicUserId.toStdString();
    try {
        co_await withRemoteTimeout(
            client_.updateUserMetadata(std::move(metadata)),
            QStringLiteral("Refreshing your account metadata took too long. Check your connection and try again."));
    } catch (...) {
        // The profile table stays the authority; the copy catches up at the next change.
    }
}

}  // namespace sk
