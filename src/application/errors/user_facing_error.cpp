/*
 * Turns the text of a caught error into a sentence fit for the user, or into the caller's
 * fallback. The rules run in a fixed order and the first match answers: a "context: detail"
 * message, an expired session, the table of known backend texts, a refused permission, a network
 * failure. Text that no rule knows loses its prefixes and is shown, unless it still looks
 * technical. Matching goes by substrings and nothing is kept between calls, so the order alone
 * decides when several rules fit. The network rule also answers by itself, as a yes or no.
 */
#include "application/errors/user_facing_error.h"

#include <initializer_list>
#include <optional>

namespace sk {
namespace {

// The backend's texts arrive in English whatever the interface language, so the rules match
// lower-cased English substrings.
using Needles = std::initializer_list<QLatin1String>;

constexpr QLatin1String sessionExpired("Your sign-in session expired. Sign in again and try again.");
constexpr QLatin1String serverUpdating("The server is still updating. Please try again shortly.");
constexpr QLatin1String userIdTaken("This user ID is already claimed. Try a different 4-digit ending.");
constexpr QLatin1String userIdFormat("Use 3 to 9 lowercase letters, an underscore, and 4 digits.");
constexpr QLatin1String weakPassword("Use at least 8 characters.");
constexpr QLatin1String tooManyAttempts("Too many attempts. Wait a moment and try again.");

// The needle has to be lower case, because it is looked for in lowered text and a capital letter
// in it would never match. When a text holds several needles, the earlier row wins.
struct SentenceRow {
    QLatin1String needle;
    QLatin1String sentence;
};

// Checked in this order, after the session rule and before the permission and network rules.
constexpr SentenceRow sentenceRows[] = {
    {QLatin1String("invalid login credentials"), QLatin1String("Email or password is incorrect.")},
    {QLatin1String("email not confirmed"), QLatin1String("Confirm your email before signing in.")},
    {QLatin1String("user already registered"),
     QLatin1String("This email already has an account. Sign in instead or reset the password.")},
    {QLatin1String("profile_user_id_taken"), userIdTaken},
    {QLatin1String("profiles_user_id_unique"), userIdTaken},
    {QLatin1String("user_id_key"), userIdTaken},
    {QLatin1String("profile_user_id_already_set"),
     QLatin1String("This account already has a permanent user ID.")},
    {QLatin1String("invalid_profile_user_id"), userIdFormat},
    {QLatin1String("profiles_user_id_format_check"), userIdFormat},
    {QLatin1String("weak password"), weakPassword},
    {QLatin1String("password should"), weakPassword},
    {QLatin1String("too many requests"), tooManyAttempts},
    {QLatin1String("rate limit"), tooManyAttempts},
};

// Removed in this order, each at most once, so "Exception: Bad state: x" loses both.
constexpr QLatin1String knownPrefixes[] = {
    QLatin1String("Exception: "),
    QLatin1String("AuthException: "),
    QLatin1String("PostgrestException(message: "),
    QLatin1String("StorageException(message: "),
    QLatin1String("StorageException: "),
    QLatin1String("FunctionException: "),
    QLatin1String("ClientException: "),
    QLatin1String("Bad state: "),
};

// Lowers the text itself, so callers may pass any case, but the needles have to be lower case
// already.
bool containsAny(const QString& text, Needles needles) {
    const QString lowered = text.toLower();
    for (const QLatin1String& needle : needles)
        if (lowered.contains(needle)) return true;
    return false;
}

// A bare 401 does not count; the number matches only after "status" or "code". The word
// "unauthorized" and any mention of an access or refresh token do.
bool looksLikeSessionError(const QString& text) {
    return containsAny(
        text,
        {QLatin1String("invalid jwt"), QLatin1String("jwt expired"), QLatin1String("missing jwt"),
         QLatin1String("auth session missing"), QLatin1String("status: 401"), QLatin1String("status 401"),
         QLatin1String("code: 401"), QLatin1String("unauthorized"), QLatin1String("access token"),
         QLatin1String("refresh token"), QLatin1String("session has expired")});
}

// Asked after the session rule, so a text with both "unauthorized" and "forbidden" leads to the
// sign-in sentence.
bool looksLikePermissionError(const QString& text) {
    return containsAny(text, {QLatin1String("forbidden"), QLatin1String("permission denied"),
                              QLatin1String("row-level security"), QLatin1String("status: 403"),
                              QLatin1String("status 403")});
}

// The needles are broad: any text with the word "network" matches, and so does every
// "ClientException", whatever its message says.
bool looksLikeNetworkError(const QString& text) {
    return containsAny(
        text, {QLatin1String("network"), QLatin1String("socketexception"), QLatin1String("connection closed"),
               QLatin1String("connection reset"), QLatin1String("timed out"),
               QLatin1String("failed host lookup"), QLatin1String("clientexception")});
}

// Decides whether a text is unfit to show. The colon in "status:" and "code:" matters: "code: 42"
// is technical, "The code is wrong" is not.
bool looksTechnical(const QString& text) {
    if (containsAny(text, {QLatin1String("functionexception"),
                           QLatin1String("postgrestexception"),
                           QLatin1String("authexception"),
                           QLatin1String("storageexception"),
                           QLatin1String("clientexception"),
                           QLatin1String("socketexception"),
                           QLatin1String("reasonphrase"),
                           QLatin1String("status:"),
                           QLatin1String("code:"),
                           QLatin1String("{code"),
                           QLatin1String("typeerror"),
                           QLatin1String("type '"),
                           QLatin1String("null check operator"),
                           QLatin1String("lateinitializationerror"),
                           QLatin1String("stack trace"),
                           QLatin1String("stacktrace"),
                           QLatin1String("invalid jwt"),
                           QLatin1String("jwt expired"),
                           QLatin1String("auth session missing"),
                           QLatin1String("unexpected null value"),
                           QLatin1String("schema cache"),
                           QLatin1String("could not find the table")}))
        return true;
    // A database error about a missing relation: 'relation "x" does not exist'.
    const QString lowered = text.toLower();
    // Both parts are required, so an ordinary sentence such as "The class does not exist" can
    // still be shown.
    return lowered.contains(QLatin1String("relation \"")) &&
           lowered.contains(QLatin1String("does not exist"));
}

// Needs one match from each list: a function error with "status: 404" qualifies, while a storage
// error with the same status does not.
bool looksLikeMissingFunctionError(const QString& text) {
    return containsAny(text, {QLatin1String("functionexception"), QLatin1String("edge function")}) &&
           containsAny(text,
                       {QLatin1String("not_found"), QLatin1String("requested function was not found"),
                        QLatin1String("status: 404"), QLatin1String("status 404"),
                        QLatin1String("reasonphrase: not found"), QLatin1String("reason phrase: not found")});
}

// The spaces inside the needles keep the match to whole words: "Upload failed" and "Error while
// saving" pass, "Errors found" does not.
bool looksLikeUserContext(const QString& text) {
    const QString lowered = text.toLower();
    return lowered.startsWith(QLatin1String("unable to ")) ||
           lowered.startsWith(QLatin1String("failed to ")) || lowered.startsWith(QLatin1String("error ")) ||
           lowered.endsWith(QLatin1String(" failed")) || lowered.endsWith(QLatin1String(" error"));
}

QString stripKnownPrefixes(QString text) {
    // One pass in table order, case-sensitive and only at the start of the text. In "Bad state:
    // Exception: x" the first prefix goes and "Exception: x" remains, since its row has already
    // been passed.
    for (const QLatin1String& prefix : knownPrefixes)
        if (text.startsWith(prefix)) text.remove(0, prefix.size());
    // What follows ", code:" in a backend exception's text is its machine fields.
    const QLatin1String codeField(", code:");
    // For example, "PostgrestException(message: duplicate key, code: 42)" has lost its prefix by
    // now and is cut to "duplicate key". The last ", code:" is taken, so an earlier one inside the
    // message survives.
    if (text.endsWith(QLatin1Char(')')) && text.contains(codeField))
        text.truncate(text.lastIndexOf(codeField));
    return text.trimmed();
}

// A sentence the program built as "what the user was doing: technical detail" shows only the
// first half, unless the detail says which of two known failures it was.
std::optional<QString> sanitizeContextualTechnicalMessage(const QString& message) {
    const qsizetype colon = message.indexOf(QLatin1Char(':'));
    // Passes on a message without a colon (-1), with nothing before it, or with nothing after it.
    if (colon <= 0 || colon == message.size() - 1) return std::nullopt;
    QString context = message.left(colon).trimmed();
    const QString detail = message.mid(colon + 1).trimmed();
    // A readable detail is worth keeping: "Unable to save: the name is taken" leaves here and is
    // later shown whole.
    if (context.isEmpty() || detail.isEmpty() || !looksTechnical(detail)) return std::nullopt;
    // Removes trailing dots and spaces so that "Upload failed." is recognised by its ending and
    // the dot added below is not doubled.
    while (!context.isEmpty() && (context.back() == QLatin1Char('.') || context.back().isSpace()))
        context.chop(1);
    if (!looksLikeUserContext(context)) return std::nullopt;
    if (looksLikeSessionError(detail)) return QString(sessionExpired);
    if (looksLikeMissingFunctionError(detail)) return QString(serverUpdating);
    // Other technical details are dropped, network ones too: "Unable to save: SocketException:
    // timed out" becomes "Unable to save." By contrast, "Unable to save: connection reset" has no
    // technical marker, so it goes on to the general rules and gets the network sentence.
    return context + QLatin1Char('.');
}

}  // namespace

QString defaultUserFacingErrorMessage() { return QStringLiteral("Something went wrong. Please try again."); }

QString userFacingErrorMessage(const AnyError& error, const QString& fallback) {
    return sanitizeUserFacingErrorMessage(error.textForm(), fallback);
}

QString sanitizeUserFacingErrorMessage(const QString& message, const QString& fallback) {
    const QString trimmed = message.trimmed();
    // Covers an absent error as well, whose text form is empty.
    if (trimmed.isEmpty()) return fallback;
    if (auto contextual = sanitizeContextualTechnicalMessage(trimmed)) return *contextual;

    const QString stripped = stripKnownPrefixes(trimmed);
    // The full text is searched along with the stripped one because a prefix can be the only clue:
    // "ClientException: x" strips to "x", yet has to count as a network failure. The newline keeps
    // a needle from matching across the join.
    const QString search = trimmed.toLower() + QLatin1Char('\n') + stripped.toLower();
    if (looksLikeSessionError(search)) return sessionExpired;
    for (const SentenceRow& row : sentenceRows)
        if (search.contains(row.needle)) return row.sentence;
    if (looksLikePermissionError(search)) return QStringLiteral("You do not have permission to do that.");
    if (looksLikeNetworkError(search))
        return QStringLiteral("Network unavailable. Check your connection and try again.");

    // Stripping can leave nothing: "PostgrestException(message: , code: 42)" has only machine
    // fields after its prefix.
    if (stripped.isEmpty()) return fallback;
    // Both forms have to look technical. "StorageException: The file is too large" does so only
    // through its prefix, so the stripped sentence is shown.
    if (looksTechnical(trimmed) && looksTechnical(stripped)) return fallback;
    return stripped;
}

// Applies the network rule without those that precede it in the sentences: "jwt expired,
// connection closed" is true here, although its sentence asks for a new sign-in. An absent or
// blank error is false.
bool isLikelyNetworkError(const AnyError& error) {
    const QString& raw = error.textForm();
    if (raw.trimmed().isEmpty()) return false;
    return looksLikeNetworkError(raw.toLower() + QLatin1Char('\n') + stripKnownPrefixes(raw).toLower());
}

}  // namespace sk
