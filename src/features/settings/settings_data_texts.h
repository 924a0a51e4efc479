#pragma once

#include "application/archive/archive_package_kind.h"

#include <QCoreApplication>
#include <QString>

#include <array>

namespace sk {

// What one section deletion says: the tile's title (also the dialog's), its subtitle, the
// section's name in the outcome and the confirmation message.
struct SectionDeletionTexts {
    QString title;
    QString subtitle;
    QString sectionName;
    QString message;
};

// The sentences of the data management page, in the installed language.
class SettingsDataTexts {
    Q_DECLARE_TR_FUNCTIONS(SettingsDataTexts)
public:
    // For forms, classes, groups, records and profile.
    static SectionDeletionTexts section(ArchivePackageKind kind);
    static QString sectionDeleted(const QString& sectionName);
    static QString sectionDeletedWithIssues(const QString& sectionName, const QString& summary);
    static QString sectionDeletionFailed();

    static QString clearCacheTitle();
    static QString clearCacheSubtitle();
    static QString clearCacheMessage();
    static QString cacheCleared();
    static QString cacheClearFailed();

    static QString deleteAllTitle();
    static QString deleteAllSubtitle();
    // The three steps; the first ends with `unsyncedNote` on a line of its own when there is one.
    static std::array<QString, 3> deleteAllSteps(const QString& unsyncedNote);
    static QString allDeleted();
    static QString deleteAllFailed();

    static QString resetAllTitle();
    static QString resetAllSubtitle();
    static std::array<QString, 3> resetAllSteps(const QString& unsyncedNote);
    static QString resetDone();
    static QString resetFailed();
    static QString resetFailedAfterDeletion();
    static QString resetFailedBeforeDeletion();
    // Said in both delete-all confirmations while changes made here have not reached the account.
    static QString unsyncedChangesLost();

    static QString backupExported(const QString& savedName);
    static QString backupExportFailed();
    static QString selectedLocation();
};

// The name a saved file is reported by: its last path segment, with "\" read as "/"; `fallback`
// for a blank path; the trimmed path itself when it holds nothing but separators.
QString describeSavedArchiveDestination(const QString& path, const QString& fallback);

}  // namespace sk
