/*
 * Checks the wording of the sync card: a status line for each phase, a label with an icon for each
 * activity, the choice of the latest synced state, and timestamps in local time. The functions
 * under test take plain values and return plain values, so the tests need no controller, server or
 * call order. A boolean argument picks the language, false for English and true for Malay. A
 * result without a value means that the card has nothing to say there.
 */
#include "state/sync/online_sync_card_texts.h"

#include "support/time_zone_guard.h"

#include <gtest/gtest.h>

namespace sk {
namespace {

// Takes well-formed ISO 8601 literals only, since the parse result is dereferenced without a
// check.
Timestamp at(const char* iso) { return *Timestamp::parseIso8601(QString::fromLatin1(iso)); }

// Sets the phase and leaves the other fields at their defaults. The cases below count on that: no
// pending changes, no earlier sync and no error message.
AutomaticOnlineSyncState inPhase(AutomaticOnlineSyncPhase phase) {
    AutomaticOnlineSyncState state;
    state.phase = phase;
    return state;
}

// The phase alone does not settle the line. Idle speaks only when changes are pending, syncing
// reads as a restore until a first sync has succeeded, and error repeats the stored message or
// stays silent without one.
TEST(AutomaticOnlineSyncStatusMessageTest, EachPhaseSaysItsLineOrNothing) {
    struct Case {
        const char* name;
        AutomaticOnlineSyncState state;
        // No value means that no line is shown.
        std::optional<QString> english;
    };
    AutomaticOnlineSyncState idlePending = inPhase(AutomaticOnlineSyncPhase::idle);
    idlePending.pendingLocalChanges = true;
    AutomaticOnlineSyncState syncingAgain = inPhase(AutomaticOnlineSyncPhase::syncing);
    // An earlier success is what separates an ordinary sync from the first one, which is described
    // as a restore.
    syncingAgain.lastSuccessfulSyncAt = at("2025-03-04T14:05:00Z");
    AutomaticOnlineSyncState failed = inPhase(AutomaticOnlineSyncPhase::error);
    failed.lastErrorMessage = QStringLiteral("The server refused the upload.");
    const Case cases[] = {
        {"checking", inPhase(AutomaticOnlineSyncPhase::checkingAccess), QStringLiteral("Checking account access for Online Sync...")},
        {"disabled", inPhase(AutomaticOnlineSyncPhase::disabled), QStringLiteral("Online Sync is disabled for this build.")},
        {"idle, nothing pending", inPhase(AutomaticOnlineSyncPhase::idle), std::nullopt},
        {"idle, pending", idlePending, QStringLiteral("Local teaching-data changes are queued for the next cloud sync.")},
        {"first sync", inPhase(AutomaticOnlineSyncPhase::syncing),
         QStringLiteral("Restore in progress. Local data stays available while cloud sync catches up.")},
        {"later sync", syncingAgain, QStringLiteral("Automatic sync is checking for cloud changes and local updates.")},
        {"error with message", failed, QStringLiteral("The server refused the upload.")},
        {"error without message", inPhase(AutomaticOnlineSyncPhase::error), std::nullopt},
        {"unknown phase", inPhase(static_cast<AutomaticOnlineSyncPhase>(42)), std::nullopt},
    };
    // The whole table runs in English, and the Malay wording is sampled after it.
    for (const Case& each : cases) {
        EXPECT_EQ(buildAutomaticOnlineSyncStatusMessage(each.state, false), each.english) << each.name;
    }
    EXPECT_EQ(buildAutomaticOnlineSyncStatusMessage(idlePending, true),
              QStringLiteral("Perubahan data pengajaran tempatan sedang beratur untuk sinkron awan seterusnya."));
    EXPECT_EQ(buildAutomaticOnlineSyncStatusMessage(inPhase(AutomaticOnlineSyncPhase::offline), true),
              QStringLiteral("Sinkron automatik sedang menunggu rangkaian kembali. Perubahan data pengajaran yang "
                             "beratur akan cuba semula secara automatik apabila peranti ini bersambung semula."));
}

// Nine codes are each tried with three details. Empty and blank details add nothing to the text,
// while " x " is trimmed and appended as ": x".
TEST(AutomaticOnlineSyncActivityLabelTest, EveryCodeHasItsTextAndIconAndATrimmedDetail) {
    struct Case {
        AutomaticOnlineSyncActivityCode code;
        const char* english;
        const char* icon;
    };
    const Case cases[] = {
        {AutomaticOnlineSyncActivityCode::localChangesQueued, "Queued local teaching-data changes", "edit_note"},
        {AutomaticOnlineSyncActivityCode::automaticSyncPaused, "Paused automatic sync on this device", "pause_circle"},
        {AutomaticOnlineSyncActivityCode::automaticSyncResumed, "Resumed automatic sync on this device", "play_circle"},
        {AutomaticOnlineSyncActivityCode::uploadedLocalChanges, "Uploaded queued local changes", "cloud_upload"},
        {AutomaticOnlineSyncActivityCode::seededRemoteSnapshot, "Uploaded the first cloud snapshot from this device", "cloud_done"},
        {AutomaticOnlineSyncActivityCode::appliedLatestSnapshot, "Applied the latest cloud snapshot", "download_done"},
        {AutomaticOnlineSyncActivityCode::mergedAndUploaded, "Merged cloud changes and uploaded local winners", "merge"},
        {AutomaticOnlineSyncActivityCode::reviewRequired, "Cloud changes need your review before they can be merged", "sync"},
        {AutomaticOnlineSyncActivityCode::syncError, "Automatic sync failed", "sync_problem"},
    };
    for (const Case& each : cases) {
        for (const char* detail : {"", "  ", " x "}) {
            const AutomaticOnlineSyncActivityEntry entry{each.code, at("2025-03-04T14:05:00Z"), QString::fromLatin1(detail)};
            // Builds the expected text from the same rule: a detail that trims to nothing leaves
            // out the colon as well.
            const QString expected = QString::fromLatin1(each.english) +
                                     (QString::fromLatin1(detail).trimmed().isEmpty() ? QString() : QStringLiteral(": x"));
            EXPECT_EQ(automaticOnlineSyncActivityLabel(entry, false),
                      (AutomaticOnlineSyncActivityLabel{expected, QString::fromLatin1(each.icon)}))
                << each.english << " / '" << detail << "'";
        }
    }
    // A detail that is missing altogether must act like an empty one, here checked together with
    // the Malay text.
    const AutomaticOnlineSyncActivityEntry review{AutomaticOnlineSyncActivityCode::reviewRequired, at("2025-03-04T14:05:00Z"),
                                                  std::nullopt};
    EXPECT_EQ(automaticOnlineSyncActivityLabel(review, true).text,
              QStringLiteral("Perubahan awan perlu disemak sebelum boleh digabungkan"));
}

// The last sighting matters as the fallback time, used when the status carries no time of the last
// push.
OnlineSyncDeviceSummary device(const char* label, std::optional<std::int64_t> pushed, const char* seen) {
    OnlineSyncDeviceSummary summary;
    summary.deviceLabel = QString::fromLatin1(label);
    summary.lastPushedRevision = pushed;
    summary.lastSeenAt = at(seen);
    return summary;
}

// The sources are tried in order: a snapshot first, then the device that pushed the latest
// revision, then the first device in the list. Without a status, or at revision 0, there is no
// state to name.
TEST(ResolveLatestSyncedStateTest, TakesTheSnapshotElseTheDeviceOfTheLatestRevision) {
    EXPECT_EQ(resolveLatestSyncedState(std::nullopt), std::nullopt);

    // The latest revision keeps its default of 0, which outweighs the device that claims to have
    // pushed revision 3.
    OnlineSyncStatus empty;
    empty.devices = {device("Laptop", 3, "2025-03-01T08:00:00Z")};
    EXPECT_EQ(resolveLatestSyncedState(empty), std::nullopt) << "revision 0 names no state, devices or not";

    // The devices pushed 3 and 5, but the latest revision is 7, so neither matches. The nearer
    // one, Desk, gets no preference: Laptop is taken because it comes first.
    OnlineSyncStatus pushedElsewhere;
    pushedElsewhere.latestRevision = 7;
    pushedElsewhere.devices = {device("Laptop", 3, "2025-03-01T08:00:00Z"), device("Desk", 5, "2025-03-02T08:00:00Z")};
    EXPECT_EQ(resolveLatestSyncedState(pushedElsewhere),
              (LatestSyncedStateSummary{7, QStringLiteral("Laptop"), at("2025-03-01T08:00:00Z"), std::nullopt}))
        << "no device pushed the revision: the first one is named, with its last sighting";

    // Desk now matches revision 7 and is picked although it is second. The time is that of the
    // last push, 3 March, and not its sighting on 2 March.
    OnlineSyncStatus pushedByDesk = pushedElsewhere;
    pushedByDesk.devices[1].lastPushedRevision = 7;
    pushedByDesk.lastPushAt = at("2025-03-03T09:30:00Z");
    EXPECT_EQ(resolveLatestSyncedState(pushedByDesk),
              (LatestSyncedStateSummary{7, QStringLiteral("Desk"), at("2025-03-03T09:30:00Z"), std::nullopt}));

    // The revision is reported even when there is no device to credit, with label, time and size
    // left without a value.
    OnlineSyncStatus noDevices;
    noDevices.latestRevision = 2;
    EXPECT_EQ(resolveLatestSyncedState(noDevices), (LatestSyncedStateSummary{2, std::nullopt, std::nullopt, std::nullopt}));

    // The snapshot wins although its revision 6 is older than the 7 that Desk pushed. Its label,
    // time and size are taken along, so nothing is mixed in from the devices.
    OnlineSyncStatus withSnapshot = pushedByDesk;
    OnlineSyncSnapshotSummary snapshot;
    snapshot.revision = 6;
    snapshot.deviceLabel = QStringLiteral("Tablet");
    snapshot.createdAt = at("2025-02-28T10:00:00Z");
    snapshot.sizeBytes = 2048;
    withSnapshot.latestSnapshot = snapshot;
    EXPECT_EQ(resolveLatestSyncedState(withSnapshot),
              (LatestSyncedStateSummary{6, QStringLiteral("Tablet"), at("2025-02-28T10:00:00Z"), 2048}));
}

// Kuala Lumpur is eight hours ahead of UTC: 14:05 becomes 10:05 PM and 01:05 becomes 9:05 AM, with
// no leading zero on day or hour. A missing time gives a word in the chosen language, not an empty
// text.
TEST(FormatSyncTimestampTest, WritesLocalTimeOrUnknown) {
    // Has to be set before the first call, since the result depends on the local zone and would
    // otherwise vary with the machine.
    test::TimeZoneGuard zone("Asia/Kuala_Lumpur");
    EXPECT_EQ(formatSyncTimestamp(at("2025-03-04T14:05:00Z"), false), QStringLiteral("4 Mar 2025, 10:05 PM"));
    EXPECT_EQ(formatSyncTimestamp(at("2025-03-04T01:05:00Z"), true), QStringLiteral("4 Mac 2025, 9:05 AM"));
    EXPECT_EQ(formatSyncTimestamp(std::nullopt, false), QStringLiteral("unknown"));
    EXPECT_EQ(formatSyncTimestamp(std::nullopt, true), QStringLiteral("tidak diketahui"));
}

}  // namespace
}  // namespace sk
