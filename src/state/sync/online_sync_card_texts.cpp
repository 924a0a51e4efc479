/*
 * Turns automatic sync's state and the server's status into the words and values the sync settings
 * page shows. The functions keep no state: each takes its data, and where it yields text also the
 * language flag, and picks one of two literals through syncText. Activity rows come from a lookup
 * table, the phase line from a switch. The latest-state summary carries raw values, and
 * formatSyncTimestamp can turn its time into text. Missing data is answered with an empty optional
 * or the word for unknown.
 */
#include "state/sync/online_sync_card_texts.h"

#include "domain/text/date_pattern_format.h"

#include <algorithm>

namespace sk {
namespace {

// The pointers refer to string literals, which live as long as the program, so a row owns nothing.
// The two texts are UTF-8 and the icon name is UTF-16, each null-terminated, as the QString
// conversions below expect.
struct ActivityCodeLook {
    AutomaticOnlineSyncActivityCode code;
    const char* english;
    const char* malay;
    const char16_t* icon;
};

// Row order matters in one place: the lookup falls back to the last row when a code has none. The
// syncError row must therefore stay last, and new codes go above it.
constexpr ActivityCodeLook kActivityLooks[] = {
    {AutomaticOnlineSyncActivityCode::localChangesQueued, "Queued local teaching-data changes",
     "Perubahan data pengajaran tempatan telah dibariskan", u"edit_note"},
    {AutomaticOnlineSyncActivityCode::automaticSyncPaused, "Paused automatic sync on this device",
     "Sinkron automatik dijeda pada peranti ini", u"pause_circle"},
    {AutomaticOnlineSyncActivityCode::automaticSyncResumed, "Resumed automatic sync on this device",
     "Sinkron automatik disambung semula pada peranti ini", u"play_circle"},
    {AutomaticOnlineSyncActivityCode::uploadedLocalChanges, "Uploaded queued local changes",
     "Perubahan tempatan yang dibariskan telah dimuat naik", u"cloud_upload"},
    {AutomaticOnlineSyncActivityCode::seededRemoteSnapshot, "Uploaded the first cloud snapshot from this device",
     "Salinan awan pertama daripada peranti ini telah dimuat naik", u"cloud_done"},
    {AutomaticOnlineSyncActivityCode::appliedLatestSnapshot, "Applied the latest cloud snapshot",
     "Salinan awan terbaharu telah diterapkan", u"download_done"},
    {AutomaticOnlineSyncActivityCode::mergedAndUploaded, "Merged cloud changes and uploaded local winners",
     "Perubahan awan telah digabungkan dan pemenang tempatan telah dimuat naik", u"merge"},
    // Its own text: a review still waits for the teacher, so nothing has been merged yet.
    {AutomaticOnlineSyncActivityCode::reviewRequired, "Cloud changes need your review before they can be merged",
     "Perubahan awan perlu disemak sebelum boleh digabungkan", u"sync"},
    {AutomaticOnlineSyncActivityCode::syncError, "Automatic sync failed", "Sinkron automatik gagal", u"sync_problem"},
};

}  // namespace

QString syncText(bool malay, const char* english, const char* malayText) {
    return QString::fromUtf8(malay ? malayText : english);
}

// The switch has no default label, so a compiler can warn when a phase is added without a case
// here.
std::optional<QString> buildAutomaticOnlineSyncStatusMessage(const AutomaticOnlineSyncState& state, bool malay) {
    switch (state.phase) {
    case AutomaticOnlineSyncPhase::checkingAccess:
        return syncText(malay, "Checking account access for Online Sync...",
                    "Meneliti akses akaun untuk Sinkronisasi Dalam Talian...");
    case AutomaticOnlineSyncPhase::disabled:
        return syncText(malay, "Online Sync is disabled for this build.",
                    "Sinkronisasi Dalam Talian dinyahaktifkan untuk binaan ini.");
    case AutomaticOnlineSyncPhase::signedOut:
        return syncText(malay, "Sign in before using Online Sync and cloud backup on this account.",
                    "Log masuk sebelum menggunakan Sinkronisasi Dalam Talian dan sandaran awan pada akaun ini.");
    case AutomaticOnlineSyncPhase::paused:
        return syncText(malay,
                    "Automatic sync is paused on this device. Local teaching-data changes will stay queued until "
                    "you resume it.",
                    "Sinkron automatik dijeda pada peranti ini. Perubahan data pengajaran tempatan akan kekal "
                    "beratur sehingga anda menyambung semulanya.");
    case AutomaticOnlineSyncPhase::offline:
        return syncText(malay,
                    "Automatic sync is waiting for the network to return. Queued teaching-data changes will retry "
                    "automatically when this device reconnects.",
                    "Sinkron automatik sedang menunggu rangkaian kembali. Perubahan data pengajaran yang beratur "
                    "akan cuba semula secara automatik apabila peranti ini bersambung semula.");
    case AutomaticOnlineSyncPhase::idle:
        // Idle is worth a line only while changes wait; otherwise the empty result tells the page
        // to show nothing.
        if (!state.pendingLocalChanges) return std::nullopt;
        return syncText(malay, "Local teaching-data changes are queued for the next cloud sync.",
                    "Perubahan data pengajaran tempatan sedang beratur untuk sinkron awan seterusnya.");
    case AutomaticOnlineSyncPhase::syncing:
        // Without an earlier successful sync this run is worded as a restore, with the assurance
        // that local data stays usable. Once a time is recorded, the ordinary checking text is
        // used.
        if (!state.lastSuccessfulSyncAt) {
            return syncText(malay, "Restore in progress. Local data stays available while cloud sync catches up.",
                        "Pemulihan sedang berjalan. Data tempatan kekal boleh digunakan sementara sinkron awan "
                        "mengejar semula.");
        }
        return syncText(malay, "Automatic sync is checking for cloud changes and local updates.",
                    "Sinkron automatik sedang menyemak perubahan awan dan kemas kini tempatan.");
    case AutomaticOnlineSyncPhase::error:
        // The stored message is passed on as it is, whatever `malay` says, and an absent one gives
        // no line.
        return state.lastErrorMessage;
    }
    // Every case above returns, so only a phase value without a case gets here, and it shows no
    // line.
    return std::nullopt;
}

AutomaticOnlineSyncActivityLabel automaticOnlineSyncActivityLabel(const AutomaticOnlineSyncActivityEntry& entry,
                                                                  bool malay) {
    // A linear search is enough for so short a table; the first row with the entry's code wins.
    const auto* look = std::find_if(std::begin(kActivityLooks), std::end(kActivityLooks),
                                    [&entry](const ActivityCodeLook& candidate) { return candidate.code == entry.code; });
    // The end position must not be dereferenced, so a code without a row takes the last one and
    // reads as a failed sync.
    if (look == std::end(kActivityLooks)) look = std::end(kActivityLooks) - 1;
    QString text = syncText(malay, look->english, look->malay);
    // An absent detail and one of spaces only both end up empty here, so neither leaves a dangling
    // colon. A detail of " 3 classes " on an upload gives "Uploaded queued local changes: 3
    // classes".
    const QString detail = entry.detail.value_or(QString()).trimmed();
    if (!detail.isEmpty()) text += QStringLiteral(": ") + detail;
    return {text, QString::fromUtf16(look->icon)};
}

// The sources are tried from the most exact to the least: the snapshot's own record first, then
// the bare revision number combined with what the device list can tell.
std::optional<LatestSyncedStateSummary> resolveLatestSyncedState(const std::optional<OnlineSyncStatus>& status) {
    if (!status) return std::nullopt;
    if (const auto& snapshot = status->latestSnapshot) {
        return LatestSyncedStateSummary{snapshot->revision, snapshot->deviceLabel, snapshot->createdAt,
                                        snapshot->sizeBytes};
    }
    // With no snapshot, a revision of zero or less counts as nothing stored, so the page gets no
    // summary rather than one for revision 0.
    if (status->latestRevision <= 0) return std::nullopt;
    const auto& devices = status->devices;
    // The label should name the device that pushed this very revision. With latestRevision 7 and
    // devices last pushed at 5, 7 and 7, the second one is taken.
    auto device = std::find_if(devices.begin(), devices.end(), [&status](const OnlineSyncDeviceSummary& candidate) {
        return candidate.lastPushedRevision == status->latestRevision;
    });
    // With an empty list begin() equals end(), so `device` may still be the end position
    // afterwards; the check before its use below is needed for that.
    if (device == devices.end()) device = devices.begin();
    // The size stays empty on this path, because only a snapshot carries one.
    LatestSyncedStateSummary summary{status->latestRevision, std::nullopt, status->lastPushAt, std::nullopt};
    if (device != devices.end()) {
        summary.deviceLabel = device->deviceLabel;
        // The device's last sighting merely fills a gap: a push time from the status is never
        // replaced by it.
        if (!summary.uploadedAt) summary.uploadedAt = device->lastSeenAt;
    }
    return summary;
}

QString formatSyncTimestamp(const std::optional<Timestamp>& time, bool malay) {
    // Prepared up front because both the early return and the formatter call use it.
    const QString unknown = syncText(malay, "unknown", "tidak diketahui");
    if (!time) return unknown;
    // The time is converted to local before formatting, so the hour shown is that of this device's
    // time zone; the last argument selects the language of the formatted text.
    return formatDateTimeWithPattern(time->toLocal(), QStringLiteral("d MMM y, h:mm a"), unknown,
                                     malay ? QStringLiteral("ms") : QStringLiteral("en"));
}

}  // namespace sk
