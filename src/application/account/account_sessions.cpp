// AccountService: who is signed in, signing up, in and out.
#include "application/account/account_service.h"
#include "application/account/auth_redirect_registration.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>

#include <deque>
#include <memory>

namespace sk {
namespace {

// A time-out never shows this sentence as it stands. It contains "took too long", so the catch
// block of signUp recognises it and throws kSignUpOutcomeOpen in its place.
const QString kAccountCreationTooSlow =
    QStringLiteral("Account creation took too long. Check your connection and try again.");
const QString kSignUpOutcomeOpen = QStringLiteral(
    "Unable to confirm whether the account was created. If you just tried this once already, try signing in "
    "with the same email before retrying.");
const QString kUserIdGoneAfterSignUp = QStringLiteral(
    "Your account was created, but that user ID is no longer available. Sign in and choose another permanent user "
    "ID.");

// Only the message is lower-cased, so a needle with a capital letter would never match. One needle
// found anywhere in the message is enough, which makes the wording of the sentences part of the
// control flow: rewording one can change how its failure is handled.
bool messageContainsAny(const AccountActionException& error, std::initializer_list<QLatin1String> needles) {
    const QString lowered = error.message().toLower();
    for (const QLatin1String& needle : needles)
        if (lowered.contains(needle)) return true;
    return false;
}

// Tells a refused id from other failures by its sentence alone. For example "This user ID is
// already claimed. Try a different prefix." matches twice, by "already claimed" and by "different
// prefix".
bool isUserIdUnavailableError(const AccountActionException& error) {
    return messageContainsAny(error, {QLatin1String("already claimed"), QLatin1String("already has a permanent user id"),
                                      QLatin1String("different prefix")});
}

// A hint value that means yes: a flag, a non-zero number, or "true", "1" or "yes".
bool hintSaysYes(const SettingValue& value) {
    // The value's kind is tried in turn, and the first kind that fits decides: a stored false flag
    // or a zero answers no at once. Text outside the three words, and a value of no known kind,
    // also mean no.
    if (const std::optional<bool> flag = value.flag()) return *flag;
    if (const std::optional<std::int64_t> number = value.integer()) return *number != 0;
    if (const std::optional<QString> text = value.text()) {
        const QString word = text->trimmed().toLower();
        return word == u"true" || word == u"1" || word == u"yes";
    }
    return false;
}

// One listener of watchAccount: the sign-in changes waiting to be resolved, taken one at a time.
struct AccountWatch : std::enable_shared_from_this<AccountWatch> {
    // Borrowed, so the service must outlive every watch that may still resolve an account.
    AccountService* service = nullptr;
    WatchHandlers<AuthAccount> handlers;
    // An entry without a user stands for being signed out and keeps its place in the order like
    // the others.
    std::deque<std::optional<HostedUser>> waiting;
    // True while a drain is running. It keeps a second drain from starting, which could overtake
    // the first and deliver accounts out of order.
    bool resolving = false;
    // Set once when the subscription ends and never reset; a running drain looks at it again after
    // each wait.
    bool stopped = false;
    QObject context;  // the client's signal reaches this watch only while it lives

    void take(std::optional<HostedUser> user) {
        waiting.push_back(std::move(user));
        // While a drain is suspended the new entry is only queued, and that drain's loop picks it
        // up. The task is not awaited: a QCoro coroutine starts at once and runs on after its task
        // object is dropped.
        if (!resolving) drain(shared_from_this());
    }

    // Static, with the watch passed as a shared pointer by value, so that the coroutine itself
    // owns a reference. The watch then stays alive across the wait below even when the
    // subscription is dropped meanwhile.
    static QCoro::Task<void> drain(std::shared_ptr<AccountWatch> self) {
        self->resolving = true;
        while (!self->stopped && !self->waiting.empty()) {
            // Taken out of the queue before the wait, because further changes may be added at
            // either end while this one is being resolved.
            std::optional<HostedUser> user = std::move(self->waiting.front());
            self->waiting.pop_front();
            // Stays the default, signed-out account when the entry has no user; no profile read is
            // made then.
            AuthAccount account;
            if (user) account = co_await self->service->resolveAccountFor(std::move(*user));
            // The subscription may have ended during the wait, and its handler must not be called
            // after that.
            if (self->stopped) break;
            if (self->handlers.onValue) self->handlers.onValue(std::move(account));
        }
        self->resolving = false;
    }
};

}  // namespace

// Works on the sentence, not on the failure's kind. Any sentence that asks the teacher to check
// the connection therefore counts, including the time-out sentences in this file.
bool AccountService::shouldSuggestSigningInAfterSignUpFailure(const AccountActionException& error) {
    return messageContainsAny(error, {QLatin1String("took too long"), QLatin1String("timed out"),
                                      QLatin1String("network"), QLatin1String("socket"),
                                      QLatin1String("connection")});
}

std::optional<QString> AccountService::currentUserId() const {
    const std::optional<HostedSession> session = client_.currentSession();
    // A session whose user id is empty counts as no session, so callers need not test for an empty
    // id.
    if (!session || session->user.id.isEmpty()) return std::nullopt;
    return session->user.id;
}

bool AccountService::readLocalPasswordLinkHint(const QString& userId) const {
    const QString trimmed = userId.trimmed();
    if (trimmed.isEmpty()) return false;
    // The id is trimmed before it joins the key, so " u1 " and "u1" share one hint. A failed read
    // counts as no hint and is not reported.
    const Result<SettingValue, RepositoryError> stored = settings_.read(kPasswordLinkedSettingPrefix + trimmed);
    return stored.isSuccess() && hintSaysYes(stored.value());
}

AuthAccount AccountService::withPasswordLinkHint(AuthAccount account) const {
    // An account without a user, or one that already supports password credentials, is returned
    // untouched and the settings are not read.
    if (!account.userId || account.supportsPasswordCredentials()) return account;
    if (readLocalPasswordLinkHint(*account.userId)) account.linkedProviders.append(QStringLiteral("email"));
    return account;
}

AuthAccount AccountService::currentAccount() const {
    const std::optional<HostedSession> session = client_.currentSession();
    if (!session) return {};
    return withPasswordLinkHint(AuthAccount::fromUser(session->user));
}

// Takes the user by value, since a reference could dangle once the coroutine is suspended. The
// password hint is applied before the wait, the profile's id after it.
QCoro::Task<AuthAccount> AccountService::resolveAccountFor(HostedUser user) {
    AuthAccount account = withPasswordLinkHint(AuthAccount::fromUser(user));
    const ProfileUserIdLookup profile = co_await readPublicUserIdForUser(user.id);
    // The profile table is the authority; a failed read leaves the metadata's id.
    if (profile.succeeded) account.publicUserId = profile.publicUserId;
    co_return account;
}

WatchSubscription AccountService::watchAccount(WatchHandlers<AuthAccount> handlers) {
    auto watch = std::make_shared<AccountWatch>();
    watch->service = this;
    watch->handlers = std::move(handlers);
    // The callbacks hold the watch weakly. A strong reference here would sit in a connection of
    // the watch's own context object and keep the watch alive for as long as the connection lasts.
    std::weak_ptr<AccountWatch> weak = watch;
    QObject::connect(&client_, &HostedBackendClient::authStateChanged, &watch->context,
                     [this, weak](AuthChange, const std::optional<HostedSession>& session) {
                         const std::shared_ptr<AccountWatch> live = weak.lock();
                         if (!live || live->stopped) return;
                         // A signal without a session is not taken as a sign-out by itself: the
                         // client's present session is asked for first.
                         std::optional<HostedSession> current = session ? session : client_.currentSession();
                         live->take(current ? std::optional<HostedUser>(current->user) : std::nullopt);
                     });
    // The first event, the session of the moment, through the event loop like every other.
    QMetaObject::invokeMethod(
        &watch->context,
        [this, weak] {
            const std::shared_ptr<AccountWatch> live = weak.lock();
            if (!live || live->stopped) return;
            const std::optional<HostedSession> session = client_.currentSession();
            // The session is read when this call runs, not when watchAccount was called, and goes
            // ahead of the changes still waiting in the queue.
            live->waiting.push_front(session ? std::optional<HostedUser>(session->user) : std::nullopt);
            if (!live->resolving) AccountWatch::drain(live);
        },
        Qt::QueuedConnection);
    return WatchSubscription(watch, [watch] {
        // Both callbacks above and the drain test this flag, so it also silences a resolution that
        // is under way and holds its own reference to the watch.
        watch->stopped = true;
        QObject::disconnect(&watch->context, nullptr, nullptr, nullptr);
    });
}

QCoro::Task<void> AccountService::signUp(QString email, QString password) {
    const QString address = requireValidEmail(email);
    if (password.size() < 8) throw AccountActionException(QStringLiteral("Use at least 8 characters."));
    // This lookup and the choice of an id stand outside the try block: no account has been
    // requested yet, so their failures must not turn into the advice to sign in first.
    const AccountEmailStatus status = co_await lookupEmailStatus(address);
    if (status.exists && status.emailConfirmed)
        throw AccountActionException(QStringLiteral("This email has already been claimed."));
    if (status.exists)
        throw AccountActionException(QStringLiteral(
            "This email is still waiting for confirmation. Check the inbox before trying again."));
    // Chosen before the sign-up because the id travels in the new user's metadata.
    const QString chosenId = co_await createAutomaticAvailablePublicUserId();
    try {
        Json metadata = Json::object();
        metadata["user_id"] = chosenId.toStdString();
        const SignUpAnswer answer = co_await withRemoteTimeout(
            client_.signUp(address, password, std::move(metadata), kAuthRedirectUrl),
            kAccountCreationTooSlow);
        // A user without identities is taken to mean that the address already belongs to an
        // account. The sentence holds none of the words that
        // shouldSuggestSigningInAfterSignUpFailure looks for, so it passes the catch block
        // unchanged.
        if (answer.user && (!answer.user->identities.is_array() || answer.user->identities.empty()))
            throw AccountActionException(QStringLiteral(
                "This email is already linked to an existing account. Sign in with Google or use your email password "
                "instead."));
        co_await finalizeSignedUpPublicUserId(chosenId);
    } catch (...) {
        // The inner try first gives every failure the one type AccountActionException, so that its
        // sentence can be examined. A time-out while the id is being claimed ends here too.
        try {
            rethrowActionError(std::current_exception(), QStringLiteral("Unable to create account."));
        } catch (const AccountActionException& error) {
            // The account may exist after all: signing in is safer than a second sign-up.
            if (shouldSuggestSigningInAfterSignUpFailure(error)) throw AccountActionException(kSignUpOutcomeOpen);
            throw;
        }
    }
}

QCoro::Task<void> AccountService::finalizeSignedUpPublicUserId(QString chosenId) {
    // Without a session the backend waits for the e-mail to be confirmed: nothing to claim yet.
    const std::optional<QString> userId = currentUserId();
    if (!userId) co_return;
    const ProfileUserIdLookup profile = co_await readPublicUserIdForUser(*userId);
    // The account exists by now, so a failed profile read leaves the id unclaimed instead of
    // failing the sign-up.
    if (!profile.succeeded) co_return;
    // The row already holds the chosen id, so only the metadata is brought into line. A missing id
    // never equals the chosen one and falls to the next branch.
    if (profile.publicUserId == chosenId) {
        co_await syncCurrentUserMetadataUserId(chosenId);
    } else if (!profile.publicUserId || profile.publicUserId->isEmpty()) {
        try {
            co_await claimPublicUserId(AccountUserIdInput::fromValue(chosenId));
        } catch (const AccountActionException& error) {
            // Only a refused id gets the sentence that the account was created; other failures go
            // on to the catch block of signUp.
            if (isUserIdUnavailableError(error)) throw AccountActionException(kUserIdGoneAfterSignUp);
            throw;
        }
    } else {
        // The profile already holds a different id. That one is kept, and the metadata's chosen id
        // is overwritten with it.
        co_await syncCurrentUserMetadataUserId(*profile.publicUserId);
    }
}

QCoro::Task<void> AccountService::signIn(QString email, QString password) {
    const QString address = requireValidEmail(email);
    // Only an empty password is refused; the minimum length in signUp applies to new accounts.
    if (password.isEmpty()) throw AccountActionException(QStringLiteral("Enter your password."));
    const AccountEmailStatus status = co_await lookupEmailStatus(address);
    if (!status.exists) throw AccountActionException(QStringLiteral("This email does not exist."));
    try {
        co_await withRemoteTimeout(client_.signInWithPassword(address, password),
                                   QStringLiteral("The sign-in request took too long. Check your connection and try again."));
    } catch (...) {
        rethrowActionError(std::current_exception(), QStringLiteral("Unable to sign in."));
    }
}

QCoro::Task<void> AccountService::signInWithGoogle() {
    // Tells whether the browser was opened, not whether anyone signed in. A false answer is
    // reported after the try block, apart from a request that failed.
    bool opened = false;
    try {
        opened = co_await withRemoteTimeout(
            client_.signInWithOAuth(QStringLiteral("google"), kAuthRedirectUrl),
            QStringLiteral("Google sign-in took too long to start. Check your connection and try again."));
    } catch (...) {
        rethrowActionError(std::current_exception(), QStringLiteral("Unable to start Google sign in."));
    }
    if (!opened) throw AccountActionException(QStringLiteral("Unable to open Google sign-in."));
}

QCoro::Task<void> AccountService::signOut() {
    // Cleared before the request, so the pending reset is gone even when signing out fails or
    // takes too long.
    clearPasswordResetPending();
    co_await withRemoteTimeout(client_.signOut(),
                               QStringLiteral("Signing out took too long. Check your connection and try again."));
}

}  // namespace sk
