/*
 * Checks how a raw error, given as text, an exception or an exception pointer, becomes one
 * sentence fit for the user, and whether an error points to network trouble. Two tables drive the
 * bulk of it: a MessageCase row runs through userFacingErrorMessage with the shared fallback, a
 * NetworkCase row through isLikelyNetworkError. Plain tests cover what the tables don't hold:
 * absent errors without a fallback, the text an exception turns into, and exceptions kept in a
 * std::exception_ptr.
 */
#include "application/errors/user_facing_error.h"

#include "domain/common/repository_error.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace sk {
namespace user_facing_error_test {
namespace {

// Goes in as the second argument for the message table, so a row that expects it back says the
// text was blank or too technical to show, as with "TypeError: Null check operator used on a null
// value".
const QString fallback = QStringLiteral("Unable to share this class right now.");
// Expected for "JWT expired" and also for "Save failed...: status: 401": a session detail after
// the colon replaces the context sentence instead of being cut off it.
const QString sessionExpired = QStringLiteral("Your sign-in session expired. Sign in again and try again.");
// One row carries both the profiles_user_id_unique constraint and "status: 403", and expects this
// sentence. The user ID rules must therefore win over the permission rule.
const QString userIdTaken =
    QStringLiteral("This user ID is already claimed. Try a different 4-digit ending.");
const QString userIdFormat = QStringLiteral("Use 3 to 9 lowercase letters, an underscore, and 4 digits.");
const QString weakPassword = QStringLiteral("Use at least 8 characters.");
const QString tooManyAttempts = QStringLiteral("Too many attempts. Wait a moment and try again.");
const QString noPermission = QStringLiteral("You do not have permission to do that.");
// The word alone is enough: "Network settings saved" gives this sentence too, so the wording of
// other messages can trigger it.
const QString networkDown = QStringLiteral("Network unavailable. Check your connection and try again.");
const QString serverUpdating = QStringLiteral("The server is still updating. Please try again shortly.");

// One row of the message table. The name becomes the last part of the test's name, so it must be
// unique in the table and hold only letters, digits and underscores, as GoogleTest requires.
struct MessageCase {
    const char* name;
    QString message;
    QString expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// MessageCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const MessageCase& row, std::ostream* out) { *out << row.name; }

class UserFacingMessage : public testing::TestWithParam<MessageCase> {};

TEST_P(UserFacingMessage, GivesTheExpectedSentence) {
    EXPECT_EQ(userFacingErrorMessage(GetParam().message, fallback), GetParam().expected);
}

// The rows fix the order of the steps as well as the results. The "Exception: " prefix is tried
// before "Bad state: ", so "Exception: Bad state: x" gives "x" but "Bad state: Exception: x" keeps
// "Exception: x". A context before a colon survives alone when the detail is technical: "Failed to
// sync: SocketException: Connection refused" ends as "Failed to sync.", while "Unable to save:
// disk is full" stays whole. Trailing stops and blanks collapse to one stop, and a lone or
// trailing colon isn't taken as a context.
INSTANTIATE_TEST_SUITE_P(
    Cases, UserFacingMessage,
    testing::Values(
        MessageCase{"Empty", QString(), fallback}, MessageCase{"Blanks", QStringLiteral(" \t\n "), fallback},
        MessageCase{"PlainExceptionPrefixStripped", QStringLiteral("Exception: Unable to save the class."),
                    QStringLiteral("Unable to save the class.")},
        MessageCase{"LetterCaseKept", QStringLiteral("Exception: Class Name Is Taken"),
                    QStringLiteral("Class Name Is Taken")},
        MessageCase{"StateErrorPrefixStripped", QStringLiteral("Bad state: Class name is required."),
                    QStringLiteral("Class name is required.")},
        MessageCase{"PrefixesStrippedInOrder", QStringLiteral("Exception: Bad state: x"),
                    QStringLiteral("x")},
        MessageCase{"LaterPrefixDoesNotUncoverEarlierOne", QStringLiteral("Bad state: Exception: x"),
                    QStringLiteral("Exception: x")},
        MessageCase{"TechnicalOnlyByItsPrefix", QStringLiteral("FunctionException: Template not found"),
                    QStringLiteral("Template not found")},
        MessageCase{
            "DatabaseExceptionReducedToItsMessage",
            QStringLiteral("PostgrestException(message: Class not found, code: PGRST116, details: null, "
                           "hint: null)"),
            QStringLiteral("Class not found")},
        MessageCase{
            "ContextWithMissingFunction",
            QStringLiteral("Unable to load templates: FunctionException(status: 404, details: {code: "
                           "NOT_FOUND, message: Requested function was not found}, reasonPhrase: Not Found)"),
            serverUpdating},
        MessageCase{"ContextWithMissingEdgeFunction",
                    QStringLiteral("Error loading forms: Edge function failed, status: 404"), serverUpdating},
        MessageCase{"ContextWithTechnicalDetail",
                    QStringLiteral("Failed to sync: SocketException: Connection refused"),
                    QStringLiteral("Failed to sync.")},
        MessageCase{"ContextEndingInFailedWithSessionDetail", QStringLiteral("Save failed...: status: 401"),
                    sessionExpired},
        MessageCase{"ContextEndingInErrorLosesTrailingStops",
                    QStringLiteral("Class export error . . : code: 500"),
                    QStringLiteral("Class export error.")},
        MessageCase{"ContextWithPlainDetailShownWhole", QStringLiteral("Unable to save: disk is full"),
                    QStringLiteral("Unable to save: disk is full")},
        MessageCase{"LoneColon", QStringLiteral(":"), QStringLiteral(":")},
        MessageCase{"TrailingColon", QStringLiteral("x:"), QStringLiteral("x:")},
        MessageCase{"SessionRow", QStringLiteral("Exception: JWT expired"), sessionExpired},
        MessageCase{"InvalidCredentials",
                    QStringLiteral("AuthException(message: Invalid login credentials, statusCode: 400, code: "
                                   "invalid_credentials)"),
                    QStringLiteral("Email or password is incorrect.")},
        MessageCase{"EmailNotConfirmed", QStringLiteral("AuthException: Email not confirmed"),
                    QStringLiteral("Confirm your email before signing in.")},
        MessageCase{
            "UserAlreadyRegistered", QStringLiteral("User already registered"),
            QStringLiteral("This email already has an account. Sign in instead or reset the password.")},
        MessageCase{"UserIdTaken", QStringLiteral("Exception: profile_user_id_taken"), userIdTaken},
        MessageCase{
            "UserIdUniqueBeatsPermission",
            QStringLiteral("PostgrestException(message: duplicate key value violates unique constraint "
                           "\"profiles_user_id_unique\", code: 23505, details: status: 403, hint: null)"),
            userIdTaken},
        MessageCase{"UserIdKey", QStringLiteral("duplicate key user_id_key"), userIdTaken},
        MessageCase{"UserIdAlreadySet", QStringLiteral("profile_user_id_already_set"),
                    QStringLiteral("This account already has a permanent user ID.")},
        MessageCase{"UserIdInvalid", QStringLiteral("invalid_profile_user_id"), userIdFormat},
        MessageCase{"UserIdFormatCheck", QStringLiteral("violates check profiles_user_id_format_check"),
                    userIdFormat},
        MessageCase{"WeakPassword", QStringLiteral("AuthException: Weak password"), weakPassword},
        MessageCase{"PasswordShould", QStringLiteral("Password should be at least 8 characters."),
                    weakPassword},
        MessageCase{"TooManyRequests", QStringLiteral("Too Many Requests"), tooManyAttempts},
        MessageCase{"RateLimit", QStringLiteral("Email rate limit exceeded"), tooManyAttempts},
        MessageCase{"Permission", QStringLiteral("new row violates row-level security policy"), noPermission},
        MessageCase{"NetworkWordAnywhere", QStringLiteral("Network settings saved"), networkDown},
        MessageCase{"ClientException",
                    QStringLiteral("ClientException: Connection closed before full header"), networkDown},
        MessageCase{"TypeErrorIsTechnical",
                    QStringLiteral("TypeError: Null check operator used on a null value"), fallback},
        MessageCase{"MissingRelationIsTechnical",
                    QStringLiteral("Exception: relation \"public.profiles\" does not exist"), fallback}),
    [](const testing::TestParamInfo<MessageCase>& row) { return std::string(row.param.name); });

TEST(UserFacingErrorMessage, AbsentErrorGivesTheDefaultSentence) {
    // No error and no fallback: the built-in sentence is used. The sanitizing function below
    // treats a blank text the same way.
    EXPECT_EQ(userFacingErrorMessage({}), QStringLiteral("Something went wrong. Please try again."));
    EXPECT_EQ(sanitizeUserFacingErrorMessage(QStringLiteral("  ")),
              QStringLiteral("Something went wrong. Please try again."));
}

// The prefixes asserted here are ones the message rules strip again, so both sides must change
// together.
TEST(UserFacingErrorMessage, ExceptionsPrintWithTheirTypePrefix) {
    EXPECT_EQ(AnyError(StateError(QStringLiteral("m"))).textForm(), QStringLiteral("Bad state: m"));
    EXPECT_EQ(AnyError(std::runtime_error("m")).textForm(), QStringLiteral("Exception: m"));
    const StateError stateError(QStringLiteral("m"));
    // The static type is now only std::exception, so the "Bad state: " prefix has to come from
    // looking at the object's real type.
    const std::exception& caughtAsBase = stateError;
    EXPECT_EQ(AnyError(caughtAsBase).textForm(), QStringLiteral("Bad state: m"));
    EXPECT_EQ(AnyError(RepositoryError::notFound).textForm(), QStringLiteral("RepositoryError.notFound"));

    EXPECT_EQ(userFacingErrorMessage(StateError(QStringLiteral("Class name is required.")), fallback),
              QStringLiteral("Class name is required."));
    EXPECT_EQ(userFacingErrorMessage(std::runtime_error("Unable to save the class."), fallback),
              QStringLiteral("Unable to save the class."));
}

TEST(UserFacingErrorMessage, CaughtExceptionPointerKeepsItsKind) {
    std::exception_ptr caught;
    try {
        throw StateError(QStringLiteral("Class name is required."));
    } catch (...) {
        caught = std::current_exception();
    }
    EXPECT_EQ(userFacingErrorMessage(caught, fallback), QStringLiteral("Class name is required."));

    try {
        // An int is no std::exception and carries no text, so only the fallback is left.
        throw 42;
    } catch (...) {
        caught = std::current_exception();
    }
    EXPECT_EQ(userFacingErrorMessage(caught, fallback), fallback);
    // A null pointer counts as no error at all; since a fallback was given, that is used and not
    // the built-in sentence.
    EXPECT_EQ(userFacingErrorMessage(std::exception_ptr(), fallback), fallback);
}

// Holds an AnyError and not a text, so a row can also stand for an absent error or a
// std::runtime_error.
struct NetworkCase {
    const char* name;
    AnyError error;
    bool expected;
};

void PrintTo(const NetworkCase& row, std::ostream* out) { *out << row.name; }

class LikelyNetworkError : public testing::TestWithParam<NetworkCase> {};

TEST_P(LikelyNetworkError, AnswersFromTheNetworkWordsOnly) {
    EXPECT_EQ(isLikelyNetworkError(GetParam().error), GetParam().expected);
}

// The whole text is searched, whatever sentence the user would see: "Network request unauthorized
// (status: 401)" counts although it also speaks of a session, and "Failed to sync: connection
// reset by peer" counts through its detail. "Invalid JWT" has no network word, and absent, empty
// or blank errors answer false.
INSTANTIATE_TEST_SUITE_P(
    Cases, LikelyNetworkError,
    testing::Values(
        NetworkCase{"Absent", AnyError(), false}, NetworkCase{"Empty", QString(), false},
        NetworkCase{"Blanks", QStringLiteral("  \n"), false},
        NetworkCase{"Socket", QStringLiteral("SocketException: Connection refused"), true},
        NetworkCase{"HostLookup", QStringLiteral("ClientException: Failed host lookup: 'x'"), true},
        NetworkCase{"TimedOut", std::runtime_error("Request timed out"), true},
        NetworkCase{"SessionOnly", QStringLiteral("Invalid JWT"), false},
        NetworkCase{"SessionAndNetwork", QStringLiteral("Network request unauthorized (status: 401)"), true},
        NetworkCase{"ContextualMessage", QStringLiteral("Failed to sync: connection reset by peer"), true},
        NetworkCase{"PlainFailure", QStringLiteral("Class name is required."), false}),
    [](const testing::TestParamInfo<NetworkCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace user_facing_error_test
}  // namespace sk
