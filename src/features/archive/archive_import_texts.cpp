/*
 * Supplies the wording of the import page, its safety backup question and its result messages,
 * each as a function that looks the text up when called. A label already set on a widget therefore
 * keeps its old language until the text is fetched again, which the screen does by rebuilding
 * itself on a language change. Texts with values keep numbered placeholders in the translated
 * sentence, so a translation can move them. The English text is the lookup key, so editing it
 * detaches existing translations.
 */
#include "features/archive/archive_import_texts.h"

namespace sk {

QString ArchiveImportTexts::packageLabel(ArchivePackageKind kind) {
    switch (kind) {
        case ArchivePackageKind::forms:
            return tr("Forms");
        case ArchivePackageKind::classes:
            return tr("Classes");
        case ArchivePackageKind::groups:
            return tr("Groups");
        case ArchivePackageKind::records:
            return tr("Records");
        case ArchivePackageKind::profile:
            return tr("Personal Profile");
        case ArchivePackageKind::master:
            // Leaves the switch for the return below it. With no default case, a compiler that
            // warns about unhandled enumerators can point out a newly added kind here.
            break;
    }
    return tr("Full Backup Archive");
}

// The adjacent literals join into one string, and so into one translation key, wherever the lines
// are broken. The extensions are written into the sentences, so a changed extension has to be
// changed here as well as in saveExtensions().
QString ArchiveImportTexts::importDescription(ArchivePackageKind kind) {
    switch (kind) {
        case ArchivePackageKind::forms:
            return tr(
                "Validate and import .kfrm files before restoring form templates and any packaged shared "
                "groups.");
        case ArchivePackageKind::classes:
            return tr("Validate and import .kcls files before restoring classes and their students.");
        case ArchivePackageKind::groups:
            return tr("Validate and import .kgrp files before restoring reusable shared lists.");
        case ArchivePackageKind::records:
            return tr(
                "Validate and import .krcd archives before restoring saved records and imported record "
                "files.");
        case ArchivePackageKind::profile:
            return tr(
                "Validate and import a .kapp personal profile package before restoring theme settings, "
                "language, "
                "home personalization, account profile picture, and other personal app preferences.");
        case ArchivePackageKind::master:
            break;
    }
    return tr(
        "Validate a .kall full backup before choosing which sections should be restored on this device. Full "
        "backups include your personal profile, forms, classes, groups, and saved records; cache and other "
        "auxiliary app data are excluded.");
}

// Reads the same saveExtensions() list that the page tests dropped files against, so the text
// names what a drop accepts. The entries carry no dot, so one is added: a lone "kfrm" becomes
// ".kfrm", and several are joined with " or ".
QString ArchiveImportTexts::extensionList(ArchivePackageKind kind) {
    QStringList dotted;
    for (const QString& extension : saveExtensions(kind)) dotted << QLatin1Char('.') + extension;
    return dotted.join(QStringLiteral(" or "));
}

QString ArchiveImportTexts::archiveFile() { return tr("Archive File"); }
QString ArchiveImportTexts::chooseArchive() { return tr("Choose Archive"); }
QString ArchiveImportTexts::chooseDifferentFile() { return tr("Choose Different File"); }
QString ArchiveImportTexts::importArchive() { return tr("Import Archive"); }
QString ArchiveImportTexts::importing() { return tr("Importing..."); }
QString ArchiveImportTexts::emptyTitle() { return tr("Choose an archive to import"); }

// The extension is filled in after translation, so one translated sentence serves every kind.
QString ArchiveImportTexts::emptyMessage(ArchivePackageKind kind) {
    //: %1 is the file extension, such as .kfrm.
    return tr("Select a %1 file to validate its contents before anything is restored on this device.")
        .arg(extensionList(kind));
}

// Expects a time already formatted for display; it is inserted unchanged.
QString ArchiveImportTexts::exported(const QString& time) {
    //: %1 is the date and time the package was made.
    return tr("Exported %1").arg(time);
}

QString ArchiveImportTexts::warnings() { return tr("Warnings"); }
QString ArchiveImportTexts::errors() { return tr("Errors"); }
QString ArchiveImportTexts::existingItems() { return tr("Existing Items"); }
// Items are matched by ID, not by name, and the three choices below differ in what happens on such
// a match.
QString ArchiveImportTexts::existingItemsHint() {
    return tr("Choose how matching IDs should be handled during import.");
}
QString ArchiveImportTexts::skipTitle() { return tr("Skip existing"); }
QString ArchiveImportTexts::skipSubtitle() {
    return tr("Leave local items untouched and import only new ones.");
}
QString ArchiveImportTexts::replaceTitle() { return tr("Replace existing"); }
QString ArchiveImportTexts::replaceSubtitle() {
    return tr("Overwrite matching local items with archive content.");
}
QString ArchiveImportTexts::duplicateTitle() { return tr("Import as copies"); }
// Unlike the other two choices, this one keeps both: the local item stays and the imported one
// gets a new ID.
QString ArchiveImportTexts::duplicateSubtitle() {
    return tr("Create new IDs for imported items that already exist.");
}
QString ArchiveImportTexts::restoreSections() { return tr("Restore Sections"); }
QString ArchiveImportTexts::restoreSectionsHint() {
    return tr("Choose which sections from the full backup should be restored.");
}

QString ArchiveImportTexts::safetyTitle() { return tr("Create Safety Backup First?"); }
QString ArchiveImportTexts::safetyMessage() {
    return tr(
        "A full backup restore can replace local sections on this device. Create a fresh safety backup now "
        "before continuing with the restore.");
}
// This and the next two labels correspond to the three values of PreRestoreDecision.
QString ArchiveImportTexts::cancel() { return tr("Cancel"); }
QString ArchiveImportTexts::continueWithoutBackup() { return tr("Continue Without Backup"); }
QString ArchiveImportTexts::createSafetyBackup() { return tr("Create Safety Backup"); }

QString ArchiveImportTexts::safetyBackupExported(const QString& name) {
    //: %1 is the saved backup's file name.
    return tr("Safety backup exported as %1.").arg(name);
}

// This text and the next one both state that the restore was not started, so they fit only where
// the import ends before anything is restored.
QString ArchiveImportTexts::safetyBackupCancelled() {
    return tr("Safety backup was cancelled. Restore was not started.");
}
QString ArchiveImportTexts::safetyBackupFailed() {
    return tr("Unable to create a safety backup right now. Restore was not started.");
}

// Concerns reading the file itself, while the next text concerns the archive; keeping them apart
// tells the teacher which of the two failed.
QString ArchiveImportTexts::unreadableFile() { return tr("The selected file could not be read."); }
QString ArchiveImportTexts::unreadableArchive() { return tr("Unable to read the selected archive."); }
QString ArchiveImportTexts::importFailed() { return tr("Unable to import this archive right now."); }

// Each arg() call replaces the lowest placeholder number still left, so the calls must follow the
// order of the numbers. For Forms with 3, 1 and 0 the result is "Forms: 3 imported, 1 skipped, 0
// replaced". The label goes in first and must hold no placeholder of its own, or the next call
// would fill that one too.
QString ArchiveImportTexts::kindSummary(const QString& label, qint64 imported, qint64 skipped,
                                        qint64 replaced) {
    //: %1 is a section such as Forms; then the numbers imported, skipped and replaced.
    return tr("%1: %2 imported, %3 skipped, %4 replaced").arg(label).arg(imported).arg(skipped).arg(replaced);
}

// buildImportSummary() falls back to this when no kind has a count and there is no error to show
// instead.
QString ArchiveImportTexts::nothingImported() { return tr("Nothing was imported."); }

// Expects the number left over after the errors already listed: with five errors and three shown,
// 2. The count is inserted as a plain number and does not select a plural form, hence the "(s)".
QString ArchiveImportTexts::moreIssues(qsizetype count) {
    //: %1 counts the errors not shown.
    return tr("%1 more issue(s) occurred during import.").arg(count);
}

}  // namespace sk
