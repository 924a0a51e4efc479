/*
 * Covers the permanent public user ids of the account service: checking whether one is free,
 * claiming one, making one automatically and reading it back. A claim needs a signed-in account
 * without an id and runs the availability check first, so replacing the backend's answer to that
 * check steers both. Ids that break a local rule are refused before any request is made, which the
 * tests show by counting calls to the procedures. An automatic id is found by repeated checks with
 * a fixed limit. Failures are compared by the sentence the user would read.
 */
#include "application/account/account_service.h"

#include "application/account/hosted_backend_fixture.h"

#include <gtest/gtest.h>

namespace sk {
namespace account_public_user_ids_test {
namespace {

using testbackend::HttpRequest;
using testbackend::HttpResponse;

// Starts signed out; a test that claims an id has to call signIn() itself.
class AccountPublicUserIdsTest : public test::HostedBackendFixture {
protected:
    // The availability procedure answers every check with `answer`.
    void answerAvailabilityWith(const char* answer) {
        // The lambda copies only the pointer and runs later, when a request comes in, so the text
        // must outlive the call. String literals, as passed here, do.
        backend.addRpc("check_profile_user_id_availability",
                       [answer](const Json&, const QString&) { return HttpResponse::json(200, answer); });
    }

    AccountService service{*client, layer->appSettings(), timers, ids, clock};
};

// One backend answer with what the check must report and what a claim must then say; an empty
// message means that the claim succeeds.
struct AvailabilityCase {
    const char* name;
    const char* answer;
    bool available;
    const char* unavailableMessage;  // what claiming the id says
};
void PrintTo(const AvailabilityCase& row, std::ostream* out) { *out << row.name; }

class AvailabilityAnswerTest : public AccountPublicUserIdsTest, public ::testing::WithParamInterface<AvailabilityCase> {};

// Feeds the same answer to a check and to a claim, so that the two read it alike.
TEST_P(AvailabilityAnswerTest, ReadsTheAnswerAndNamesTheWayOut) {
    const AvailabilityCase& row = GetParam();
    answerAvailabilityWith(row.answer);
    const AccountUserIdAvailability answer =
        test::awaitOrThrow(service.checkPublicUserIdAvailability(AccountUserIdInput::fromValue("guru_1234")));
    EXPECT_EQ(answer.candidate, "guru_1234");  // the requested id when the answer names none
    EXPECT_EQ(answer.available, row.available);
    // The check above works signed out; the claim below does not, hence the sign-in between them.
    signIn();
    EXPECT_EQ(actionFailureOf(service.claimPublicUserId(AccountUserIdInput::fromValue("guru_1234"))),
              row.unavailableMessage);
}

// Covers the order in which the advice is chosen. A blocked id asks for another prefix even though
// a suggestion came along. Otherwise up to three suggestions are named, so of guru_1235 to
// guru_1239 the last two are left out. Without suggestions, another 4-digit ending is advised.
INSTANTIATE_TEST_SUITE_P(
    Cases, AvailabilityAnswerTest,
    ::testing::Values(
        AvailabilityCase{"Available", R"({"available":true})", true, ""},
        AvailabilityCase{"Blocked", R"({"available":false,"blocked":true,"suggestions":["a_1111"]})", false,
                         "This user ID is already claimed. Try a different prefix."},
        AvailabilityCase{"FiveSuggestions",
                         R"({"available":false,"suggestions":["guru_1235","guru_1236","guru_1237","guru_1238","guru_1239"]})",
                         false, "This user ID is already claimed. Try guru_1235, guru_1236, guru_1237."},
        AvailabilityCase{"NoSuggestions", R"({"available":false})", false,
                         "This user ID is already claimed. Try a different 4-digit ending."}),
    [](const ::testing::TestParamInfo<AvailabilityCase>& row) { return std::string(row.param.name); });

// The id is asked for with a capital and still meets the taken guru_1234, so capitals do not make
// a different id. As guru_1235 is taken too, the first free ending is 1236.
TEST_F(AccountPublicUserIdsTest, TheTestBackendSuggestsFreeEndingsForATakenId) {
    backend.profiles().takePublicUserId("guru_1234");
    backend.profiles().takePublicUserId("guru_1235");
    const AccountUserIdAvailability answer =
        test::awaitOrThrow(service.checkPublicUserIdAvailability(AccountUserIdInput::fromValue("Guru_1234")));
    EXPECT_FALSE(answer.available);
    // value(0) gives an empty string on an empty list, so a missing suggestion fails the check
    // without reading past the end.
    EXPECT_EQ(answer.suggestions.value(0), "guru_1236");
    EXPECT_EQ(answer.suggestions.size(), 5);
}

TEST_F(AccountPublicUserIdsTest, InvalidIdsAndOddAnswersFailWithTheirSentences) {
    // This prefix is refused locally with the same sentence as a taken one. The count of 0 below
    // shows that the backend was never asked.
    EXPECT_EQ(actionFailureOf(service.checkPublicUserIdAvailability({"quennet", "1234"})),
              "This user ID is already claimed. Try a different prefix.");
    EXPECT_EQ(backend.routes().requestCount("rest.rpc"), 0);
    // Two kinds of odd answer get different sentences: an array is no object at all, while the
    // second answer is an object whose available is text and not a boolean.
    answerAvailabilityWith(R"([1,2])");
    EXPECT_EQ(actionFailureOf(service.checkPublicUserIdAvailability({"guru", "1234"})), "Unable to verify that user ID right now.");
    answerAvailabilityWith(R"({"available":"yes"})");
    EXPECT_EQ(actionFailureOf(service.checkPublicUserIdAvailability({"guru", "1234"})),
              "Unable to check whether this user ID is available.");
}

// The id is kept in two places, the profile and the user_metadata of the account, and both must
// agree after a claim. Leading zeros have to survive, so the ending is handled as text: 0007 must
// not become 7.
TEST_F(AccountPublicUserIdsTest, AClaimHoldsTheIdAtTheBackendAndInTheMetadata) {
    signIn();
    EXPECT_EQ(test::awaitOrThrow(service.claimPublicUserId(AccountUserIdInput::fromValue("guru_0007"))), "guru_0007");
    EXPECT_EQ(backend.profiles().publicUserIdOf(teacherId), "guru_0007");
    EXPECT_EQ(backend.auth().userRecord(teacherId)["user_metadata"]["user_id"], "guru_0007");
    const ProfileUserIdLookup read = test::awaitOrThrow(service.readPublicUserIdForUser(teacherId));
    EXPECT_TRUE(read.succeeded);
    EXPECT_EQ(read.publicUserId, "guru_0007");
}

// The backend accepts the claim but does not name the id, so the service falls back to the one it
// asked for rather than failing.
TEST_F(AccountPublicUserIdsTest, AClaimAnswerWithoutAnIdGivesTheCandidate) {
    backend.addRpc("claim_profile_user_id", [](const Json&, const QString&) { return HttpResponse::json(200, "{}"); });
    signIn();
    EXPECT_EQ(test::awaitOrThrow(service.claimPublicUserId(AccountUserIdInput::fromValue("guru_0007"))), "guru_0007");
}

TEST_F(AccountPublicUserIdsTest, ClaimsNeedASignInAndAnAccountWithoutAnId) {
    EXPECT_EQ(actionFailureOf(service.claimPublicUserId(AccountUserIdInput::fromValue("guru_0007"))),
              "Sign in before creating a permanent user ID.");
    // Set before signing in, so the account already owns an id when the second claim is made.
    backend.profiles().setProfile(teacherId, QString("guru_0001"));
    signIn();
    EXPECT_EQ(actionFailureOf(service.claimPublicUserId(AccountUserIdInput::fromValue("guru_0007"))),
              "This account already has a permanent user ID.");
    // Covers both refusals above: neither the missing sign-in nor the existing id led to a
    // procedure call.
    EXPECT_EQ(backend.routes().requestCount("rest.rpc"), 0);
}

// The id is made by the service, so its exact value is not fixed; it must parse as a valid id,
// carry the acct prefix and be the one stored in the profile.
TEST_F(AccountPublicUserIdsTest, AnAutomaticIdIsClaimedForTheSignedInAccount) {
    signIn();
    const QString id = test::awaitOrThrow(service.claimAutomaticPublicUserId());
    EXPECT_TRUE(AccountUserIdInput::tryParse(id).has_value());
    EXPECT_TRUE(id.startsWith("acct"));
    EXPECT_EQ(backend.profiles().publicUserIdOf(teacherId), id);
}

// With each candidate reported as taken, the search must stop by itself. It makes one request per
// candidate and gives up after the twelfth.
TEST_F(AccountPublicUserIdsTest, TwelveUnavailableAnswersEndTheAttempts) {
    answerAvailabilityWith(R"({"available":false})");
    EXPECT_EQ(actionFailureOf(service.createAutomaticAvailablePublicUserId()), "Unable to create an account identifier right now.");
    EXPECT_EQ(backend.routes().requestCount("rest.rpc"), 12);
}

TEST_F(AccountPublicUserIdsTest, ATimeOutOnTheThirdCheckEndsTheAttemptsWithItsSentence) {
    // Captured by reference in the route, so it has to stay alive as long as requests can arrive.
    int checks = 0;
    // The first two checks are answered as taken, which moves the search on, and the third gets no
    // answer.
    backend.routes().add("rest.rpc.check", "POST", "/rest/v1/rpc/check_profile_user_id_availability",
                         [&checks](const HttpRequest&) -> std::optional<HttpResponse> {
                             if (++checks == 3) return std::nullopt;  // held
                             return HttpResponse::json(200, R"({"available":false})");
                         });
    QCoro::Task<QString> pending = service.createAutomaticAvailablePublicUserId();
    // The timers may only be moved once the third check is open; moved earlier, they would not
    // time out that request.
    ASSERT_TRUE(processEventsUntil([&] { return checks == 3; }));
    timers.advanceMilliseconds(20'000);
    EXPECT_EQ(actionFailureOf(std::move(pending)),
              "Checking user ID availability took too long. Check your connection and try again.");
    // Still 3: a time-out ends the search and does not count as one more taken id to step past.
    EXPECT_EQ(checks, 3);
}

// Separates two outcomes a caller must not mix up: succeeded with no id means the account has
// none, while succeeded false means that nothing is known.
TEST_F(AccountPublicUserIdsTest, AFailedOrMissingProfileReadIsNoInformation) {
    signIn();
    EXPECT_EQ(test::awaitOrThrow(service.readPublicUserIdForUser(teacherId)).succeeded, true);
    EXPECT_EQ(test::awaitOrThrow(service.readPublicUserIdForUser(teacherId)).publicUserId, std::nullopt);
    // A stored value that is not a valid id is read as no id, so malformed text never reaches the
    // caller.
    backend.profiles().setProfile(teacherId, QString("not an id"));
    EXPECT_EQ(test::awaitOrThrow(service.readPublicUserIdForUser(teacherId)).publicUserId, std::nullopt);
    backend.routes().failRequests("rest.select", 503);
    EXPECT_FALSE(test::awaitOrThrow(service.readPublicUserIdForUser(teacherId)).succeeded);
}

}  // namespace
}  // namespace account_public_user_ids_test
}  // namespace sk
