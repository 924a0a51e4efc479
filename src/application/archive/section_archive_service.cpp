/*
 * Builds the manifest and default file name of a package and takes finished packages out by saving
 * or sharing. saveArchive settles the path first (extension, folder, free name), then writes bytes
 * through writeAtomically or passes an already built file to moveIntoPlace. Both helpers can go
 * through a temporary file beside the target that is flushed and then renamed, so an incomplete
 * file does not appear under the final name. shareArchive loads a built file into memory before it
 * calls the share sheet. Either way the export is counted only after it succeeded.
 */
#include "application/archive/section_archive_service.h"

#include "application/archive/archive_import_turns.h"
#include "application/archive/checked_backup_records.h"

#include "application/export/export_file_names.h"
#include "application/export/export_save_dialog.h"
#include "application/export/export_share_sheet.h"
#include "application/usage/usage_stats_service.h"
#include "core/ids/uuid_source.h"
#include "core/time/clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <numeric>

#include <unistd.h>

namespace sk {
namespace {

// Written into every manifest; packages already kept by teachers carry it.
const char* const kExportedByAppVersion = "Vaso Ledger v1.0.0";

const QString kArchiveShareUnavailable = QStringLiteral("Unable to share this archive right now.");

// Replaces an existing target in one step, but fails between file systems; moveIntoPlace relies on
// that failure to start its copy.
bool renameOver(const QString& from, const QString& to) {
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

Json countsToJson(const ArchiveEntityCounts& counts) {
    Json object = Json::object();
    for (const auto& [name, count] : counts) object[name.toStdString()] = count;
    return object;
}

}  // namespace

SectionArchiveService::SectionArchiveService(SectionArchiveServiceParts parts)
    : parts_(std::move(parts)), importTurns_(std::make_unique<ArchiveImportTurns>()) {}

SectionArchiveService::~SectionArchiveService() {
    // Dropped before the wait, so that a coroutine holding a weak copy finds it expired when it
    // resumes. The wait keeps the workers from outliving the service.
    alive_.reset();
    for (QFuture<void>& work : decoding_) work.waitForFinished();
}

Json SectionArchiveService::buildManifest(const ArchiveEntityCounts& entityCounts, ArchivePackageKind kind,
                                          const Json& sections, const Json& extra) const {
    Json manifest = Json::object();
    manifest["packageKind"] = manifestValue(kind).toStdString();
    manifest["packageVersion"] = 1;
    manifest["exportId"] = parts_.ids.next().toStdString();
    manifest["exportedAt"] = parts_.clock.now().toUtc().toIso8601().toStdString();
    manifest["exportedByAppVersion"] = kExportedByAppVersion;
    manifest["entityCounts"] = countsToJson(entityCounts);
    // Anything that is no object, such as null, is stored as an empty object.
    manifest["sections"] = sections.is_object() ? sections : Json::object();
    // Applied last, so a member of `extra` named like one set above replaces it: "packageVersion"
    // 2 would win over 1.
    if (extra.is_object())
        for (const auto& [key, value] : extra.items()) manifest[key] = value;
    return manifest;
}

QString SectionArchiveService::buildDefaultFilename(ArchivePackageKind kind) const {
    QString time = parts_.clock.now().toUtc().toIso8601();
    // "2026-03-05T08:30:12.000Z" loses its fraction and zone here, then its colons, which some
    // file systems do not accept, leaving "2026-03-05T08-30-12".
    time = time.left(time.indexOf(QLatin1Char('.')));
    time.replace(QLatin1Char(':'), QLatin1Char('-'));
    return defaultFileStem(kind) + QLatin1Char('-') + time + fileExtension(kind);
}

std::int64_t SectionArchiveService::countArchiveEntities(const ArchiveEntityCounts& entityCounts) {
    // The start value sets the type of the running sum; a plain 0 would add up in int.
    return std::accumulate(entityCounts.begin(), entityCounts.end(), std::int64_t{0},
                           [](std::int64_t sum, const auto& count) { return sum + count.second; });
}

QString SectionArchiveService::ensureArchiveExtension(const QString& path, ArchivePackageKind kind) {
    const QString wanted = fileExtension(kind);
    // Without a slash lastIndexOf gives -1, so the name starts at 0.
    const qsizetype nameStart = path.lastIndexOf(QLatin1Char('/')) + 1;
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // Covers no dot at all (-1), a dot only in a folder ("/a.b/file": 2 against 5) and a leading
    // dot ("/x/.kgrp": 3 against 3); each gets the extension appended.
    if (dot <= nameStart) return path + wanted;
    if (path.mid(dot).toLower() == wanted) return path;
    return path.left(dot) + wanted;
}

Result<QString, ExportError> SectionArchiveService::saveArchive(const ArchiveExportResult& result) {
    const std::optional<QString> chosen = parts_.saveDialog.askSavePath(
        QStringLiteral("Save ") + displayName(result.kind), result.fileName, saveExtensions(result.kind).constFirst());
    // A closed dialog and an empty path both count as cancelled, before anything on disk is
    // touched.
    if (!chosen || chosen->isEmpty()) return Failure(ExportError::cancelled());
    // Comes before the search for a free name, because the new extension changes which name has to
    // be free.
    const QString fixed = ensureArchiveExtension(*chosen, result.kind);
    if (!QDir().mkpath(QFileInfo(fixed).absolutePath()))
        return Failure(ExportError::fileSave(result.fileName, QStringLiteral("the folder could not be made")));
    // The free name is chosen just before the write, so a file made meanwhile is not replaced.
    const QString path =
        resolveNonConflictingSavePath(fixed, [](const QString& candidate) { return QFileInfo::exists(candidate); });
    // A package built as a file is moved, so after a successful save `result.filePath` no longer
    // leads to it.
    const auto written = result.filePath.isEmpty() ? writeAtomically(path, result.bytes) : moveIntoPlace(result.filePath, path);
    if (written.isFailure()) return Failure(ExportError::fileSave(result.fileName, written.error()));
    recordExported(result);
    return Success(path);
}

QCoro::Task<Result<bool, ExportError>> SectionArchiveService::shareArchive(ArchiveExportResult result) {
    // `result` is this coroutine's own copy, so its bytes can be filled in below without changing
    // the caller's.
    const QString fileName = ensureArchiveExtension(result.fileName, result.kind);
    // The share sheet takes bytes: a package built through files is read for it.
    if (!result.filePath.isEmpty()) {
        QFile built(result.filePath);
        if (!built.open(QIODevice::ReadOnly)) co_return Failure(ExportError::fileShare(kArchiveShareUnavailable));
        result.bytes = built.readAll();
    }
    auto sharing = parts_.shareSheet.shareFile(fileName, result.bytes);
    const Result<bool, QString> shared = co_await sharing;
    if (shared.isFailure()) co_return Failure(ExportError::fileShare(kArchiveShareUnavailable));
    // A dismissed sheet is a success holding false, and is not counted.
    if (shared.value()) recordExported(result);
    co_return Success(shared.value());
}

void SectionArchiveService::recordExported(const ArchiveExportResult& result) {
    // Counting never fails what was saved or shared: the usage service keeps its own failures.
    if (parts_.usage) parts_.usage->recordArchiveExported(displayName(result.kind), countArchiveEntities(result.entityCounts));
}

Result<Unit, QString> SectionArchiveService::moveIntoPlace(const QString& from, const QString& path) {
    const auto rename = parts_.renameFile ? parts_.renameFile : renameOver;
    if (rename(from, path)) return Success(Unit{});
    // Another disk: copied beside the target, flushed, then renamed over it.
    const QString temporary = path + QLatin1Char('.') + parts_.ids.next() + QStringLiteral(".tmp");
    // Only the copy is removed on failure; the built package at `from` stays.
    const auto fail = [&temporary](const QString& why) {
        QFile::remove(temporary);
        return Failure(why);
    };
    if (!QFile::copy(from, temporary)) return fail(QStringLiteral("the file could not be copied into the folder"));
    QFile copied(temporary);
    // Flushed before the rename, so that after a crash the final name does not stand for content
    // that never reached the disk.
    if (!copied.open(QIODevice::ReadWrite) || ::fsync(copied.handle()) != 0)
        return fail(QStringLiteral("the file could not be flushed to disk"));
    copied.close();
    if (!rename(temporary, path)) return fail(QStringLiteral("the file could not be moved into place"));
    // The source goes last, once the target is complete. A failed removal is ignored, since the
    // package is already saved.
    QFile::remove(from);
    return Success(Unit{});
}

Result<Unit, QString> SectionArchiveService::writeAtomically(const QString& path, const QByteArray& bytes) {
    const QString temporary = path + QLatin1Char('.') + parts_.ids.next() + QStringLiteral(".tmp");
    QFile file(temporary);
    const auto fail = [&file, &temporary](const QString& why) {
        file.close();
        QFile::remove(temporary);
        return Failure(why);
    };
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return fail(file.errorString());
    // The flush hands Qt's buffer to the system and the fsync below sends it to disk; the other
    // way round, buffered bytes would be missed.
    if (file.write(bytes) != bytes.size() || !file.flush()) return fail(file.errorString());
    if (::fsync(file.handle()) != 0) return fail(QStringLiteral("the file could not be flushed to disk"));
    file.close();
    const auto rename = parts_.renameFile ? parts_.renameFile : renameOver;
    // Up to this point the target path is untouched, so a failure leaves only the temporary file
    // to remove.
    if (!rename(temporary, path)) return fail(QStringLiteral("the file could not be moved into place"));
    return Success(Unit{});
}

}  // namespace sk
