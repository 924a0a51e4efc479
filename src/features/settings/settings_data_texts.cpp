/*
 * Supplies the wording of the data page, its confirmation dialogs and its notifications, and
 * shortens a saved path for display. The texts come from functions and not from constants, so tr()
 * answers in the language in use at the time of the call; a caller that keeps a string across a
 * language change keeps the old language. Longer messages are put together from translated pieces
 * by bulletList() and withNote(), which add only line breaks and bullet signs.
 */
#include "features/settings/settings_data_texts.h"

namespace sk {
namespace {

// Each bullet starts a line of its own: heading "H" with "a" and "b" gives "H", "• a" and "• b" on
// three lines. An empty list gives the heading alone, with no line break after it.
QString bulletList(const QString& heading, const QStringList& bullets) {
    QString text = heading;
    for (const QString& bullet : bullets) text += QStringLiteral("\n• ") + bullet;
    return text;
}

// Sets the note off with a blank line. An empty note adds nothing, so callers can pass the result
// of unsyncedNote() without testing it.
QString withNote(QString text, const QString& note) {
    if (!note.isEmpty()) text += QStringLiteral("\n\n") + note;
    return text;
}

}  // namespace

// The four values are filled in by position: the title of tile and dialog, the tile's subtitle,
// the section name used in the result messages, and the dialog's message. All four are strings, so
// two of them swapped would still compile and show up only on screen.
SectionDeletionTexts SettingsDataTexts::section(ArchivePackageKind kind) {
    switch (kind) {
        case ArchivePackageKind::forms:
            return {tr("Delete Forms"),
                    tr("Deletes form templates and drafts but keeps saved records readable through snapshots."),
                    tr("Forms"),
                    tr("This permanently deletes all forms and form drafts. Saved records will remain available.")};
        case ArchivePackageKind::classes:
            return {tr("Delete Classes"),
                    tr("Deletes classes and students but keeps saved records readable through snapshots."),
                    tr("Classes"),
                    tr("This permanently deletes all classes and students. Saved records will remain available.")};
        case ArchivePackageKind::groups:
            return {tr("Delete Groups"),
                    tr("Deletes all groups even if some are still linked. Any affected fields will show REQUIRE GROUP "
                       "LINK until they are relinked."),
                    tr("Groups"),
                    tr("This permanently deletes all groups. Fields that still reference a deleted group will show "
                       "REQUIRE GROUP LINK until they are edited and linked to a new group.")};
        case ArchivePackageKind::records:
            return {tr("Delete Saved Records"),
                    tr("Deletes saved records and removes record-owned blobs from disk while preserving assets still "
                       "used by your profile."),
                    tr("Saved Records"),
                    tr("This permanently deletes all saved records, record entries, and record attachment metadata. "
                       "Stored blobs that are still used by your profile will be kept.")};
        case ArchivePackageKind::profile:
        case ArchivePackageKind::master: break;
    }
    // The profile's texts stand after the switch so that every path returns a value. master ends
    // up here as well, so a caller that means all data must use the deleteAll texts instead.
    return {tr("Delete Personal Profile"),
            tr("Resets theme, language, home personalization, and other personal app preferences without touching "
               "academic data."),
            tr("Personal Profile"),
            tr("This permanently resets your theme, language, home personalization, school logo, and other personal "
               "app preferences. Forms, classes, groups, and saved records will not be changed.")};
}

//: %1 is the section's name, such as Forms.
QString SettingsDataTexts::sectionDeleted(const QString& sectionName) { return tr("%1 deleted successfully.").arg(sectionName); }
// Both values go into one arg() call, which replaces the markers in a single pass. A summary or
// name that itself contains "%1" or "%2" is therefore shown as it stands, which chained arg()
// calls would not promise.
QString SettingsDataTexts::sectionDeletedWithIssues(const QString& sectionName, const QString& summary) {
    //: %1 is the section's name, %2 the problems met on the way.
    return tr("%1 deleted. %2").arg(sectionName, summary);
}
// Stands in for the raw error text when a section's deletion fails; the caller passes it to the
// sanitizer as the fallback sentence.
QString SettingsDataTexts::sectionDeletionFailed() { return tr("Unable to complete this data action right now."); }

QString SettingsDataTexts::clearCacheTitle() { return tr("Clear Cache"); }
QString SettingsDataTexts::clearCacheSubtitle() { return tr("Free up space by clearing cached data"); }
QString SettingsDataTexts::clearCacheMessage() { return tr("This will clear cached data. Your records will not be affected."); }
QString SettingsDataTexts::cacheCleared() { return tr("Cache cleared!"); }
QString SettingsDataTexts::cacheClearFailed() { return tr("Unable to clear cached data."); }

QString SettingsDataTexts::deleteAllTitle() { return tr("Delete All Data"); }
QString SettingsDataTexts::deleteAllSubtitle() { return tr("Permanently delete all local app data on this device"); }

// Gives the three messages in the order the dialog takes them. Only the first lists what will be
// lost, and only the last carries the note about unsynced changes, so that it stands in the final
// confirmation.
std::array<QString, 3> SettingsDataTexts::deleteAllSteps(const QString& unsyncedNote) {
    const QString first =
        tr("Are you absolutely sure you want to delete all local app data on this device? This action cannot be "
           "undone, but your Supabase account will remain available.") +
        QStringLiteral("\n\n") +
        bulletList(tr("This will permanently delete:"),
                   {tr("All classes and students"), tr("All saved record entries"),
                    tr("All form templates, drafts, and saved records"), tr("All attachments")});
    return {first,
            tr("This action will permanently delete all your local data on this device. This cannot be undone."),
            withNote(tr("Final confirmation: all local data on this device will be permanently deleted. Your Supabase "
                        "account will remain available. Are you absolutely certain?"),
                     unsyncedNote)};
}
QString SettingsDataTexts::allDeleted() { return tr("All local data has been deleted from this device"); }
QString SettingsDataTexts::deleteAllFailed() { return tr("Error deleting local data. Please try again."); }

QString SettingsDataTexts::resetAllTitle() { return tr("Delete All & Reset All"); }
QString SettingsDataTexts::resetAllSubtitle() {
    return tr("Delete all local data, sign out this device, and return to first-launch setup while keeping your "
              "server-side account intact");
}

// Has the same three-step form as deleteAllSteps(), but the first message also advises an export
// and its list adds the sign-in session and the onboarding state, which this action clears besides
// the data. A change to what the reset clears belongs in this list too.
std::array<QString, 3> SettingsDataTexts::resetAllSteps(const QString& unsyncedNote) {
    const QString first =
        tr("This will erase all local app data on this device, sign out the current session, reset onboarding, and "
           "return the app to its first-launch state. Your Supabase account will stay linked to the signed-in "
           "email.") +
        QStringLiteral("\n\n") +
        tr("Recommended first: export a full backup if you may need to restore this device later.") +
        QStringLiteral("\n\n") +
        bulletList(tr("This will permanently reset:"),
                   {tr("All classes and students"), tr("All saved record entries"),
                    tr("All form templates, drafts, and saved records"), tr("All attachments"),
                    tr("The current sign-in session on this device"), tr("Onboarding completion and app setup state")});
    return {first,
            tr("This action will permanently delete all your local data, sign you out of this device, and reset "
               "startup state. Your server-side account will remain available."),
            withNote(tr("Final confirmation: all local data will be deleted, you will be signed out, and the app will "
                        "return to first-launch setup. Are you absolutely certain?"),
                     unsyncedNote)};
}
QString SettingsDataTexts::resetDone() { return tr("All local data was deleted and the app was reset"); }
QString SettingsDataTexts::resetFailed() { return tr("Error resetting the app. Please try again."); }
// Chosen when the deletion had finished and a later step threw. It must not suggest that the data
// is still there, which is why it differs from the sentence for a failure before that point.
QString SettingsDataTexts::resetFailedAfterDeletion() {
    return tr("Local data was deleted, but the reset could not finish cleanly. Restart the app and try Delete All & "
              "Reset All again to finish clearing startup state.");
}
// Chosen when the run stopped before the deletion was reported as finished, so neither the
// sign-out nor the reset steps were started.
QString SettingsDataTexts::resetFailedBeforeDeletion() {
    return tr("Unable to delete all local data and reset this device right now.");
}
// Passed as the note to the two step lists, and only when changes are waiting; otherwise they get
// an empty string.
QString SettingsDataTexts::unsyncedChangesLost() {
    return tr("Changes on this device that have not reached your account yet will be lost.");
}

QString SettingsDataTexts::backupExported(const QString& savedName) {
    //: %1 is the saved file's name.
    return tr("Full backup exported successfully as %1. Personal profile, forms, classes, groups, and saved records "
              "were included.")
        .arg(savedName);
}
QString SettingsDataTexts::backupExportFailed() { return tr("Unable to export the full backup right now."); }
QString SettingsDataTexts::selectedLocation() { return tr("the selected location"); }

// Cuts a path down to its last part: "C:\Backups\full.kall" becomes "C:/Backups/full.kall" and
// then "full.kall". An empty or blank path gives the fallback.
QString describeSavedArchiveDestination(const QString& path, const QString& fallback) {
    // replace() changes the string it is called on, so it works on a copy of the const path. With
    // one kind of separator left, a single split handles both styles.
    const QString normalized = QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')).trimmed();
    if (normalized.isEmpty()) return fallback;
    const QStringList parts = normalized.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Empty parts are skipped, so "/a/b/" gives "b" and not an empty name. A path of separators
    // alone, such as "/", leaves no parts and is returned as it is, because last() must not be
    // called on an empty list.
    return parts.isEmpty() ? normalized : parts.last();
}

}  // namespace sk
