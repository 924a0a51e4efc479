/*
 * Checks when a signed-in user without a public id gets one claimed automatically. Account values
 * are handed to the controller, which starts its claim from a later turn of the event loop and
 * then calls back to refresh the account or to report the failure. The fixture counts those
 * callbacks, so each test delivers a series of values and reads the counts.
 */
#include "state/account/account_user_id_setup_controller.h"

#include "application/account/account_service.h"
#include "application/account/hosted_backend_fixture.h"

#include <gtest/gtest.h>

namespace sk {
namespace account_user_id_setup_controller_test {
namespace {

using testbackend::HttpResponse;

// The gate's controller over the real account service, whose claims go to the local test backend
// over loopback; the account values are handed in by hand.
class AccountUserIdSetupControllerTest : public test::HostedBackendFixture {
protected:
    AccountUserIdSetupControllerTest() {
        signIn();
    }

    AsyncValue<AuthAccount> accountOf(std::optional<QString> userId, std::optional<QString> publicId = std::nullopt) {
        AuthAccount account;
        account.userId = std::move(userId);
        account.publicUserId = std::move(publicId);
        return AsyncValue<AuthAccount>::data(account);
    }
    // Hands the value in and lets a scheduled claim run to its end.
    void deliver(const AsyncValue<AuthAccount>& value) {
        // Handling a value does not start the claim by itself. The round of events gives it the
        // chance to start; without it the wait below could see no claim in progress and end too
        // early.
        controller.handleAccountValue(value);
        QCoreApplication::processEvents();
        processEventsUntil([this] { return !controller.claimInProgress(); });
    }
    void failEveryClaim() {
        backend.addRpc("check_profile_user_id_availability",
                       [](const Json&, const QString&) { return HttpResponse::json(500, R"({"message":"boom"})"); });
    }

    AccountService service{*client, layer->appSettings(), timers, ids, clock};
    int claims = 0;
    int refreshes = 0;
    QStringList warnings;
    // Declared last, so it is destroyed before the service, counters and warnings that its
    // callbacks reach through the fixture.
    AccountUserIdSetupController controller{AccountUserIdSetupParts{
        .claimAutomaticPublicUserId = [this] {
            ++claims;
            return service.claimAutomaticPublicUserId();
        },
        .refreshAccount = [this] { ++refreshes; },
        .claimFailed = [this](const QString& failure) { warnings << failure; },
    }};
};

TEST_F(AccountUserIdSetupControllerTest, NothingIsClaimedForSignedOutLoadingOrCompleteAccounts) {
    deliver(accountOf(std::nullopt));
    deliver(AsyncValue<AuthAccount>::loading());
    deliver(AsyncValue<AuthAccount>::error("offline"));
    deliver(accountOf(teacherId, QString("guru_1234")));
    EXPECT_EQ(claims, 0);
}

TEST_F(AccountUserIdSetupControllerTest, AUserWithoutAPublicIdGetsOneClaimAfterTheFrame) {
    controller.handleAccountValue(accountOf(teacherId));
    EXPECT_EQ(claims, 0);  // not while the screen is being built
    // The same user arrives again before the first claim has run, and the two values together
    // still give one claim.
    deliver(accountOf(teacherId));
    EXPECT_EQ(claims, 1);
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(backend.profiles().publicUserIdOf(teacherId).has_value());
    // The value still has no public id, as after a slow refresh, yet the user is not claimed for
    // twice.
    deliver(accountOf(teacherId));
    EXPECT_EQ(claims, 1);
}

TEST_F(AccountUserIdSetupControllerTest, AFailedClaimWarnsOnceAndIsNotTriedAgain) {
    failEveryClaim();
    deliver(accountOf(teacherId));
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_EQ(refreshes, 0);
    deliver(accountOf(teacherId));
    EXPECT_EQ(claims, 1);
}

TEST_F(AccountUserIdSetupControllerTest, SigningOutAndBackAsTheSameUserClaimsNothingNew) {
    deliver(accountOf(teacherId));
    deliver(accountOf(std::nullopt));
    deliver(accountOf(teacherId));
    EXPECT_EQ(claims, 1);
}

TEST_F(AccountUserIdSetupControllerTest, AnotherUserGetsAClaimOfItsOwn) {
    failEveryClaim();
    deliver(accountOf(teacherId));
    // Claims are counted when asked for, so a failing backend still shows that the second user got
    // an attempt.
    deliver(accountOf(QString("another-user")));
    EXPECT_EQ(claims, 2);
    EXPECT_EQ(controller.lastScheduledUserId(), QString("another-user"));
}

}  // namespace
}  // namespace account_user_id_setup_controller_test
}  // namespace sk
