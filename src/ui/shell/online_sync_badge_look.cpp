/*
 * Turns the state of online sync into what its badge displays: a colour, an icon name, a short
 * code, a busy flag and a longer message. The switch on the badge's kind picks these values, and
 * lookWithMessage assembles them under a common title. Nothing is stored between calls, so a new
 * look has to be requested when the badge or the language changes.
 */
#include "ui/shell/online_sync_badge_look.h"

#include "application/storage/storage_info.h"

#include <QCoreApplication>

namespace sk {

namespace {

// Each text is translated when asked for, not once at start, so a look built after a language
// change uses the new language.
class OnlineSyncBadgeTexts {
    Q_DECLARE_TR_FUNCTIONS(OnlineSyncBadgeTexts)
public:
    static QString title() { return tr("Online Sync"); }
    static QString offline() {
        return tr("Automatic sync is waiting for the network to return. Queued teaching-data changes will retry "
                  "automatically when this device reconnects.");
    }
    static QString paused() {
        return tr("Automatic sync is paused on this device. Local teaching-data changes will stay queued until you "
                  "resume it.");
    }
    static QString restoring() {
        return tr("Restore in progress. Local data stays available while cloud sync catches up.");
    }
    static QString syncing() { return tr("Automatic sync is checking for cloud changes and local updates."); }
    static QString loading() { return tr("Loading Online Sync status..."); }
    static QString waiting() { return tr("Local teaching-data changes are queued for the next cloud sync."); }
    // The trailing space is part of the translated text and separates it from the amount that
    // storageLine appends.
    static QString attachmentStorage() { return tr("Attachment storage "); }
};

const QColor kSyncOrange(0xF5, 0x7C, 0x00);
const QColor kSyncBlueGrey(0x60, 0x7D, 0x8B);
const QColor kSyncBlue(0x19, 0x76, 0xD2);
const QColor kSyncRed(0xD3, 0x2F, 0x2F);

// When the status is absent, a default constructed one supplies both amounts, so the line is still
// written. The used amount comes first and the budget after the slash.
QString storageLine(const std::optional<OnlineSyncStorageStatus>& storage) {
    const OnlineSyncStorageStatus amounts = storage.value_or(OnlineSyncStorageStatus{});
    return OnlineSyncBadgeTexts::attachmentStorage() + StorageInfo::formatBytes(amounts.storageUsedBytes) +
           QStringLiteral(" / ") + StorageInfo::formatBytes(amounts.storageBudgetBytes);
}

// Puts the title on a line of its own above the message. The glyph and code are converted as
// Latin-1, so they should stay plain ASCII; the code is not translated.
OnlineSyncBadgeLook lookWithMessage(QColor color, const char* glyph, const char* code, bool busy,
                                    const QString& message) {
    return {color, QLatin1String(glyph), QLatin1String(code), busy,
            OnlineSyncBadgeTexts::title() + QLatin1Char('\n') + message};
}

}  // namespace

// Restoring, syncing and loading set the busy flag; the other kinds leave it off. Restoring and
// syncing also share colour and icon, and differ in code and message.
OnlineSyncBadgeLook onlineSyncBadgeLook(const OnlineSyncBadge& badge) {
    using Kind = OnlineSyncBadgeKind;
    switch (badge.kind) {
        case Kind::offline:
            return lookWithMessage(kSyncOrange, "wifi_off_rounded", "OFF", false, OnlineSyncBadgeTexts::offline());
        case Kind::paused:
            return lookWithMessage(kSyncBlueGrey, "pause_circle_outline_rounded", "PAUSE", false,
                                   OnlineSyncBadgeTexts::paused());
        case Kind::restoring:
            return lookWithMessage(kSyncBlue, "cloud_sync_rounded", "REST", true, OnlineSyncBadgeTexts::restoring());
        case Kind::syncing:
            return lookWithMessage(kSyncBlue, "cloud_sync_rounded", "SYNC", true, OnlineSyncBadgeTexts::syncing());
        // The message comes from the badge itself and is shown as received, without translation.
        // If it is empty, the title is followed by a blank line.
        case Kind::failed: return lookWithMessage(kSyncRed, "sync_problem_rounded", "ERR", false, badge.errorMessage);
        case Kind::loading:
            return lookWithMessage(kSyncBlueGrey, "cloud_sync_rounded", "...", true, OnlineSyncBadgeTexts::loading());
        case Kind::waiting:
            // The one kind that reads the storage amounts. Its message has two lines, so with the
            // title the text runs to three.
            return lookWithMessage(kSyncBlue, "cloud_upload_outlined", "WAIT", false,
                                   OnlineSyncBadgeTexts::waiting() + QLatin1Char('\n') + storageLine(badge.storage));
    }
    // Reached only if the kind holds a value outside the enumerators; the look is then default
    // constructed.
    return {};
}

}  // namespace sk
