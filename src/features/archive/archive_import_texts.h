#pragma once

#include "application/archive/archive_package_kind.h"

#include <QCoreApplication>
#include <QString>

namespace sk {

// The sentences of the archive import page, in the installed language.
class ArchiveImportTexts {
    Q_DECLARE_TR_FUNCTIONS(ArchiveImportTexts)
public:
    // "Forms", "Classes", "Groups", "Records", "Personal Profile", "Full Backup Archive".
    static QString packageLabel(ArchivePackageKind kind);
    // What the action card says the page does for the kind.
    static QString importDescription(ArchivePackageKind kind);
    // The kind's extensions, each with its dot, joined with " or ".
    static QString extensionList(ArchivePackageKind kind);

    static QString archiveFile();
    static QString chooseArchive();
    static QString chooseDifferentFile();
    static QString importArchive();
    static QString importing();
    static QString emptyTitle();
    static QString emptyMessage(ArchivePackageKind kind);
    static QString exported(const QString& time);
    static QString warnings();
    static QString errors();
    static QString existingItems();
    static QString existingItemsHint();
    static QString skipTitle();
    static QString skipSubtitle();
    static QString replaceTitle();
    static QString replaceSubtitle();
    static QString duplicateTitle();
    static QString duplicateSubtitle();
    static QString restoreSections();
    static QString restoreSectionsHint();

    static QString safetyTitle();
    static QString safetyMessage();
    static QString cancel();
    static QString continueWithoutBackup();
    static QString createSafetyBackup();
    static QString safetyBackupExported(const QString& name);
    static QString safetyBackupCancelled();
    static QString safetyBackupFailed();

    static QString unreadableFile();
    static QString unreadableArchive();
    static QString importFailed();
    // "Forms: 3 imported, 1 skipped, 0 replaced".
    static QString kindSummary(const QString& label, qint64 imported, qint64 skipped, qint64 replaced);
    static QString nothingImported();
    static QString moreIssues(qsizetype count);
};

}  // namespace sk
