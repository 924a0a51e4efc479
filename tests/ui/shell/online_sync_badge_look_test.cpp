/*
 * Checks how onlineSyncBadgeLook turns a badge kind, a failure text and the storage figures into
 * the badge's code, colour, busy flag and tooltip. One test walks a table of kinds, the other
 * reads the storage line out of the tooltip.
 */
#include "ui/shell/online_sync_badge_look.h"

#include <gtest/gtest.h>

namespace sk {
namespace online_sync_badge_look_test {
namespace {

TEST(OnlineSyncBadgeLookTest, EachBadgeHasItsCodeColourAndMessage) {
    using K = OnlineSyncBadgeKind;
    const struct {
        K kind;
        const char* code;
        QRgb color;
        bool busy;
        const char* message;
    } rows[] = {
        {K::offline, "OFF", 0xFFF57C00, false, "Automatic sync is waiting for the network to return."},
        {K::paused, "PAUSE", 0xFF607D8B, false, "Automatic sync is paused on this device."},
        {K::restoring, "REST", 0xFF1976D2, true, "Restore in progress."},
        {K::syncing, "SYNC", 0xFF1976D2, true, "Automatic sync is checking for cloud changes and local updates."},
        {K::failed, "ERR", 0xFFD32F2F, false, "Quota reached"},
        {K::loading, "...", 0xFF607D8B, true, "Loading Online Sync status..."},
        {K::waiting, "WAIT", 0xFF1976D2, false, "Local teaching-data changes are queued for the next cloud sync."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.code);
        // Every row passes the same failure text but only the failed row expects it, so the text
        // taking the place of another kind's message is caught.
        const OnlineSyncBadgeLook look =
            onlineSyncBadgeLook({row.kind, QStringLiteral("Quota reached"), OnlineSyncStorageStatus{}});
        EXPECT_EQ(look.code, QLatin1String(row.code));
        EXPECT_EQ(look.color.rgba(), row.color);
        EXPECT_EQ(look.busy, row.busy);
        EXPECT_TRUE(look.tooltip.startsWith(QStringLiteral("Online Sync\n") + QLatin1String(row.message)));
    }
}

TEST(OnlineSyncBadgeLookTest, WaitingNamesTheAttachmentStorageUsedAndBudget) {
    const OnlineSyncBadgeLook look =
        onlineSyncBadgeLook({OnlineSyncBadgeKind::waiting, {}, OnlineSyncStorageStatus{1536, 0}});
    // The tooltip's lines are heading, message and storage, so index 2 is the storage: 1536 / 1024
    // gives 1.5 KB. With fewer lines value(2) is an empty string and the check fails without an
    // out-of-range read.
    EXPECT_EQ(look.tooltip.split(QLatin1Char('\n')).value(2), QStringLiteral("Attachment storage 1.5 KB / 0 B"));
}

}  // namespace
}  // namespace online_sync_badge_look_test
}  // namespace sk
