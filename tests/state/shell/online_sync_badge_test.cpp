/*
 * Checks which badge, if any, the state of online sync leads to. resolveOnlineSyncBadge takes all
 * it needs in one struct of inputs, so no account or server is involved. The cases start from a
 * signed-in user in some phase and change just the fields that matter, and a table compares the
 * resulting kind. A last test checks the message and the storage figures that a badge carries.
 */
#include "state/shell/online_sync_badge.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace sk {
namespace online_sync_badge_test {
namespace {

using Phase = AutomaticOnlineSyncPhase;
using Kind = OnlineSyncBadgeKind;

// Stands for a known server status in the cases, and the last test checks that these same figures
// reach the badge.
const OnlineSyncStorageStatus kStorage{1536, 0};

OnlineSyncBadgeInputs signedIn(Phase phase) {
    OnlineSyncBadgeInputs inputs;
    inputs.userId = QStringLiteral("u1");
    inputs.phase = phase;
    return inputs;
}

struct BadgeCase {
    std::string name;
    OnlineSyncBadgeInputs inputs;
    // No badge is an expected result of its own and is compared as strictly as a kind is.
    std::optional<Kind> kind;  // none: no badge
};

void PrintTo(const BadgeCase& row, std::ostream* out) { *out << row.name; }

// Takes the inputs by value and returns the changed copy, so that a case can be written as one
// expression inside the table.
OnlineSyncBadgeInputs edit(OnlineSyncBadgeInputs inputs, const std::function<void(OnlineSyncBadgeInputs&)>& change) {
    change(inputs);
    return inputs;
}

// The name becomes part of the test name, so each must be unique and made of letters, digits and
// underscores.
std::string badgeCaseName(const ::testing::TestParamInfo<BadgeCase>& row) { return row.param.name; }

class OnlineSyncBadgeResolutionTest : public ::testing::TestWithParam<BadgeCase> {};

TEST_P(OnlineSyncBadgeResolutionTest, TakesTheFirstRuleThatApplies) {
    const std::optional<OnlineSyncBadge> badge = resolveOnlineSyncBadge(GetParam().inputs);
    // Presence is compared first, so that the kind is read only when both sides have one. Two
    // empty results pass and skip that check.
    ASSERT_EQ(badge.has_value(), GetParam().kind.has_value());
    if (badge) {
        EXPECT_EQ(badge->kind, *GetParam().kind);
    }
}

// The account comes before the sync: offline gives a badge for a signed-in user, but none once the
// user id is reset or while the account is loading. A user id that is present but empty counts as
// not signed in.
INSTANTIATE_TEST_SUITE_P(
    Rules, OnlineSyncBadgeResolutionTest,
    ::testing::Values(
        BadgeCase{"NotSignedIn", OnlineSyncBadgeInputs{}, std::nullopt},
        BadgeCase{"SignedOutWhateverSyncSays", edit(signedIn(Phase::offline), [](auto& i) { i.userId.reset(); }),
                  std::nullopt},
        BadgeCase{"EmptyUserId", edit(signedIn(Phase::error), [](auto& i) { i.userId = QString(); }), std::nullopt},
        BadgeCase{"AccountLoading", edit(signedIn(Phase::offline), [](auto& i) { i.accountLoading = true; }),
                  std::nullopt},
        BadgeCase{"Offline", signedIn(Phase::offline), Kind::offline},
        BadgeCase{"Paused", signedIn(Phase::paused), Kind::paused},
        BadgeCase{"BootstrapOnANeverSyncedDeviceRestores", edit(signedIn(Phase::syncing), [](auto& i) {
                      i.cycleRunning = true;
                      // With no time of an earlier sync set, a pending bootstrap means that this
                      // device is being filled for the first time, hence restoring.
                      i.bootstrapPending = true;
                  }),
                  Kind::restoring},
        BadgeCase{"BootstrapAfterAnEarlierSyncSyncs", edit(signedIn(Phase::syncing), [](auto& i) {
                      i.cycleRunning = true;
                      i.bootstrapPending = true;
                      // One microsecond after the epoch is enough: that a time is present turns
                      // restoring into syncing, however old it is.
                      i.lastSuccessfulSyncAt = Timestamp::fromMicrosecondsSinceEpoch(1, true);
                  }),
                  Kind::syncing},
        BadgeCase{"RoutineCycleShowsNoBadge", edit(signedIn(Phase::syncing), [](auto& i) {
                      // The same phase as in the two cases above but without a bootstrap, so a
                      // routine sync stays silent.
                      i.cycleRunning = true;
                      i.serverStatus = kStorage;
                  }),
                  std::nullopt},
        BadgeCase{"ErrorWithMessage", edit(signedIn(Phase::error), [](auto& i) { i.lastErrorMessage = QStringLiteral("x"); }),
                  Kind::failed},
        BadgeCase{"ErrorWithoutMessageKnownStatusNothingQueued",
                  edit(signedIn(Phase::error), [](auto& i) { i.serverStatus = kStorage; }), std::nullopt},
        BadgeCase{"StatusLoadingWithoutValue", edit(signedIn(Phase::idle), [](auto& i) { i.serverStatusLoading = true; }),
                  Kind::loading},
        BadgeCase{"StatusRefreshingKeepsItsValue", edit(signedIn(Phase::idle), [](auto& i) {
                      // Loading alone gives the loading badge. With a value already there, the
                      // refresh goes on without one.
                      i.serverStatusLoading = true;
                      i.serverStatus = kStorage;
                  }),
                  std::nullopt},
        BadgeCase{"QueuedChangesWithKnownStatus", edit(signedIn(Phase::idle), [](auto& i) {
                      i.serverStatus = kStorage;
                      // Waiting needs both the queued changes and a known status; the next case
                      // drops the status and gets no badge.
                      i.pendingLocalChanges = true;
                  }),
                  Kind::waiting},
        BadgeCase{"QueuedChangesWithoutStatus", edit(signedIn(Phase::idle), [](auto& i) { i.pendingLocalChanges = true; }),
                  std::nullopt}),
    badgeCaseName);

TEST(OnlineSyncBadgeTest, AnErrorKeepsItsMessageAndWaitingItsStorage) {
    OnlineSyncBadgeInputs inputs = signedIn(Phase::error);
    inputs.lastErrorMessage = QStringLiteral("Quota reached");
    EXPECT_EQ(resolveOnlineSyncBadge(inputs)->errorMessage, QStringLiteral("Quota reached"));
    // Starts again from fresh inputs, so that the error message set above is not carried into the
    // waiting case.
    inputs = signedIn(Phase::idle);
    inputs.serverStatus = kStorage;
    inputs.pendingLocalChanges = true;
    EXPECT_EQ(resolveOnlineSyncBadge(inputs)->storage, kStorage);
}

}  // namespace
}  // namespace online_sync_badge_test
}  // namespace sk
