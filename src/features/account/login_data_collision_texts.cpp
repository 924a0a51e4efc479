/*
 * Supplies the wording of the collision dialog, its wipe question and its notifications, chosen by
 * enum value where the text depends on a choice or an outcome. Each call runs tr() afresh and
 * nothing is cached, so a caller gets a new language by asking again after a language change.
 */
#include "features/account/login_data_collision_texts.h"

namespace sk {

QString LoginDataCollisionTexts::title() { return tr("Existing Local Data Detected"); }
QString LoginDataCollisionTexts::introduction() {
    return tr("This device has existing teaching records. Choose how to handle your local data before continuing with "
              "the signed-in account.");
}

// The dialog uses the same title on the tile and beside the spinner, so a wording must suit both
// places.
QString LoginDataCollisionTexts::choiceTitle(LoginDataCollisionChoice choice) {
    switch (choice) {
        case LoginDataCollisionChoice::backup: return tr("Save Backup First");
        case LoginDataCollisionChoice::sync: return tr("Sync to Account");
        case LoginDataCollisionChoice::wipe: return tr("Wipe Local Data");
    }
    // The switch has no default, which lets a compiler warn about a choice without a case; a value
    // outside the enum ends here with an empty text.
    return {};
}

QString LoginDataCollisionTexts::choiceDescription(LoginDataCollisionChoice choice) {
    switch (choice) {
        case LoginDataCollisionChoice::backup:
            return tr("Export a full backup of your local data to a file, then continue. Recommended if you want to "
                      "keep a copy of what's currently on this device.");
        case LoginDataCollisionChoice::sync:
            return tr("Upload all existing local records to your account so they become available on other devices. "
                      "Existing cloud records will be merged automatically.");
        case LoginDataCollisionChoice::wipe:
            return tr("Delete all local records from this device before continuing. If your account has Sync "
                      "enabled, cloud records will be restored on the next sync.");
    }
    return {};
}

QString LoginDataCollisionTexts::wipeConfirmTitle() { return tr("Wipe all local data?"); }
QString LoginDataCollisionTexts::wipeConfirmMessage() {
    return tr("All teaching records on this device will be permanently deleted. This cannot be undone. Continue?");
}
QString LoginDataCollisionTexts::cancel() { return tr("Cancel"); }
QString LoginDataCollisionTexts::wipeAndContinue() { return tr("Wipe & Continue"); }

// Only a failed wipe uses the detail; the other outcomes have fixed sentences and ignore it. The
// failure texts for backup and sync point to another option, which fits a dialog that stays open
// after a failure.
QString LoginDataCollisionTexts::outcome(LoginDataCollisionOutcome outcome, const QString& detail) {
    switch (outcome) {
        case LoginDataCollisionOutcome::backupSaved: return tr("Backup saved. Continuing sign-in...");
        case LoginDataCollisionOutcome::backupFailed:
            return tr("Backup could not be saved. Choose another option to continue.");
        case LoginDataCollisionOutcome::syncPrepared: return tr("Local data prepared for sync. Continuing sign-in...");
        case LoginDataCollisionOutcome::syncFailed:
            return tr("Unable to prepare local data for sync. Choose another option to continue.");
        case LoginDataCollisionOutcome::wiped: return tr("Local data wiped. Continuing sign-in...");
        // Passed on as it comes, without tr(), so the caller must supply a text ready to be shown.
        case LoginDataCollisionOutcome::wipeFailed: return detail;
    }
    // Reached only by a value outside the enum; the notification would then have no text.
    return {};
}

}  // namespace sk
