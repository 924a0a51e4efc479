#include "application/import/import_service.h"

#include "application/attachments/attachment_service.h"
#include "application/archive/zip_file_reader.h"
#include "application/import/file_validator.h"
#include "application/import/package_file_check.h"
#include "application/records/saved_record_service.h"
#include "application/support/event_loop_turn.h"
#include "core/logging/log.h"
#include "data/mappers/template_snapshot_mapper.h"
#include "data/repositories/attachment_link_repository.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <tuple>
#include <utility>

namespace sk {
namespace {

const QString kComponent = QStringLiteral("ImportService");

QString betweenDoubleQuotes(const QString& text) { return '"' + text + '"'; }
QString flagText(bool flag) { return flag ? QStringLiteral("true") : QStringLiteral("false"); }

std::optional<QString> textMember(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string()) return std::nullopt;
    return QString::fromStdString(found->get<std::string>());
}

QString nonEmptyText(const Json& object, const char* key) { return textMember(object, key).value_or(QString()); }

// A package's "order", cut to an integer; 0 when missing.
std::int64_t orderOf(const Json& link) {
    const auto found = link.find("order");
    if (found == link.end() || !found->is_number()) return 0;
    if (found->is_number_integer()) return found->get<std::int64_t>();
    const double order = found->get<double>();
    return std::isfinite(order) && std::abs(order) < 9e18 ? static_cast<std::int64_t>(std::trunc(order)) : 0;
}

// What decides whether a replace changes a record's attachments.
using ReplaceLinkSignature = std::tuple<QString, std::int64_t, QString, QString, QString>;  // field, order, sha, name, caption

ReplaceLinkSignature signatureOf(const AttachmentLink& link) {
    return {link.fieldId, link.order, link.sha256, link.originalFilename.value_or(QString()), link.caption.value_or(QString())};
}

ReplaceLinkSignature signatureOf(const Json& link) {
    return {nonEmptyText(link, "fieldId"), orderOf(link), nonEmptyText(link, "sha256"),
            nonEmptyText(link, "originalFilename"), nonEmptyText(link, "caption")};
}

// One link of the package whose details and blob bytes are there.
struct ReadyLink {
    std::int64_t order = 0;
    QString shownName;  // the package's file name, or the blob's SHA-256 when it names none
    QString packageSha256;  // the blob's name in the package
    NewAttachment attachment;
};

// The blob and thumbnail members that the links name and `files` does not hold yet, read into it
// from the package (a ZipFileReader or a ZipArchive); a member that is not there or does not read
// is left out (the restore then reports the blob missing). Answers the bytes it added.
template <typename Package>
qsizetype readPackagedFiles(Package& package, const QList<Json>& links, QMap<QString, QByteArray>& files) {
    qsizetype added = 0;
    const auto take = [&](const QString& path) {
        if (files.contains(path) || !package.contains(path)) return;
        auto bytes = package.read(path);
        if (bytes.isFailure()) return;
        added += bytes.value().size();
        files.insert(path, std::move(bytes.value()));
    };
    for (const Json& link : links) {
        if (const QString sha256 = nonEmptyText(link, "sha256"); !sha256.isEmpty()) take("blobs/" + sha256);
        if (const QString thumbnail = nonEmptyText(link, "thumbnailSha256"); !thumbnail.isEmpty())
            take("thumbnails/" + thumbnail);
    }
    return added;
}

// A record's link objects resolved before anything changes, field by field.
struct ResolvedLinks {
    QHash<QString, QList<ReadyLink>> readyByField;
    QStringList fieldOrder;
    QSet<QString> fieldsWithGaps;  // fields with a link that cannot be restored
    QStringList warnings;
};

ResolvedLinks resolveLinks(const QMap<QString, QByteArray>& files, const QList<Json>& links, const QString& record,
                           const QString& storedRecordId) {
    ResolvedLinks resolved;
    for (const Json& link : links) {
        const QString fieldId = nonEmptyText(link, "fieldId");
        const QString sha256 = nonEmptyText(link, "sha256");
        const QString mimeType = nonEmptyText(link, "mimeType");
        if (fieldId.isEmpty() || sha256.isEmpty() || mimeType.isEmpty()) {
            resolved.warnings.append(record + " has attachment metadata that could not be restored.");
            if (!fieldId.isEmpty()) resolved.fieldsWithGaps.insert(fieldId);
            continue;
        }
        const auto blob = files.constFind("blobs/" + sha256);
        if (blob == files.constEnd()) {
            resolved.warnings.append(record + " is missing attachment blob " + betweenDoubleQuotes(sha256) +
                                     " in the imported archive.");
            resolved.fieldsWithGaps.insert(fieldId);
            continue;
        }
        std::optional<QByteArray> thumbnail;
        if (const QString thumbnailSha = nonEmptyText(link, "thumbnailSha256"); !thumbnailSha.isEmpty()) {
            if (const auto found = files.constFind("thumbnails/" + thumbnailSha); found != files.constEnd())
                thumbnail = *found;
        }
        if (!resolved.readyByField.contains(fieldId)) resolved.fieldOrder.append(fieldId);
        const std::optional<QString> fileName = textMember(link, "originalFilename");
        resolved.readyByField[fieldId].append(ReadyLink{
            orderOf(link), fileName.value_or(sha256), sha256,
            NewAttachment{storedRecordId, fieldId, *blob, mimeType, fileName.value_or(QStringLiteral("attachment")),
                          thumbnail, textMember(link, "caption")}});
    }
    return resolved;
}

// How many blobs the import stores together before the records that name them: their files go
// to disk in one round (AttachmentService::storeBlobs). A round ends at whichever comes first, the
// count or the bytes: a round is read and written ahead while the records of the one before are
// stored, and a round of large photos would otherwise hold tens of megabytes. A round's bytes are
// the largest part of what a restore holds at once: rounds of 2 MiB rather than 4 MiB lower its
// peak by about 1 MB.
constexpr qsizetype kBlobsStoredTogether = 32;
constexpr qsizetype kBlobBytesStoredTogether = 2 << 20;

// The blobs that these records' links (each with whether a field of its record may keep its old
// links) will restore, each once, by their names in the package.
void blobsNamedBy(const QMap<QString, QByteArray>& files,
                  const std::vector<std::pair<const QList<Json>*, bool>>& recordsLinks, QStringList& named,
                  std::vector<NewBlob>& blobs) {
    for (const auto& [links, oldLinksMayStay] : recordsLinks) {
        const ResolvedLinks resolved = resolveLinks(files, *links, QString(), QString());
        for (const QString& fieldId : resolved.fieldOrder) {
            // Such a field may keep its old links and restore none of these.
            if (oldLinksMayStay && resolved.fieldsWithGaps.contains(fieldId)) continue;
            for (const ReadyLink& link : resolved.readyByField[fieldId]) {
                if (named.contains(link.packageSha256)) continue;  // a few dozen at most
                named << link.packageSha256;
                blobs.push_back({link.attachment.bytes, link.attachment.mimeType, link.attachment.thumbnailBytes});
            }
        }
    }
}

}  // namespace

struct ImportService::BlobRound {
    qsizetype end = 0;  // the records before this index
    QMap<QString, QByteArray> files;
    QStringList named;  // the blobs' names in the package, in the order of `blobs`
    std::vector<NewBlob> blobs;
    BlobFilesAhead written;
};

int ImportResult::duplicateCount() const {
    return static_cast<int>(std::count_if(records.begin(), records.end(),
                                          [](const ParsedRecord& record) { return record.existsLocally; }));
}

QString duplicateModeName(DuplicateMode mode) {
    switch (mode) {
    case DuplicateMode::skip: return QStringLiteral("skip");
    case DuplicateMode::replace: return QStringLiteral("replace");
    case DuplicateMode::duplicate: return QStringLiteral("duplicate");
    }
    return {};
}

ImportService::ImportService(SavedRecordService& records, AttachmentService& attachments, AttachmentLinkRepository* links)
    : records_(records), attachments_(attachments), links_(links) {}

std::optional<QSet<QString>> ImportService::loadExistingRecordIds() const {
    auto all = records_.getAllSavedRecordsIncludingDeleted();
    if (all.isFailure()) return std::nullopt;
    QSet<QString> ids;
    ids.reserve(static_cast<qsizetype>(all.value().size()));
    for (const SharedSavedRecord& record : all.value()) ids.insert(record->id);
    return ids;
}

ImportResult ImportService::validateFile(const QByteArray& fileBytes, const std::optional<QString>& fileName) const {
    ImportResult result;
    result.fileName = fileName;
    result.fileBytes = fileBytes;
    std::optional<SideBySidePackage> read = readRecordPackageSideBySide(fileBytes, fileName);
    // A file that this reading refuses or does not follow is decoded whole, for its fault's words.
    if (!read) return readValidated(std::move(result), FileValidator::validate(fileBytes));
    Json attachments = read->head.value("attachments", Json());
    FileValidation validation = FileValidator::validateStreamedDocument(std::move(read->head), read->recordCount,
                                                                        std::move(read->checkErrors), true);
    if (!validation.errors.isEmpty()) {
        result.errors = std::move(validation.errors);
        return result;
    }
    return withRecordsRead(std::move(result), std::move(read->records), std::move(attachments));
}

ImportResult ImportService::validatePackageFile(const RecordPackageFile& file, const std::optional<QString>& fileName) const {
    QList<ParsedRecord> records;
    ImportResult result =
        validatePackageFile(file, fileName, [&records](ParsedRecord record) { records.append(std::move(record)); });
    if (result.recordsRead) result.records = std::move(records);
    return result;
}

ImportResult ImportService::validatePackageFile(const RecordPackageFile& file, const std::optional<QString>& fileName,
                                                const ParsedRecordSink& sink) const {
    PackageFileCheck check(file, fileName, [this] { return loadExistingRecordIds(); }, sink);
    while (check.readNext()) {
    }
    return check.finish();
}

ImportResult ImportService::recheckedPackageFile(ImportResult checked, const RecordPackageFile& file) const {
    checked.packageFile = file;
    if (!loadExistingRecordIds()) {
        log(QStringLiteral("Could not load the existing record ids."), kComponent, LogLevel::warning);
        checked.errors.append(ExistingRecordsUnknownError{});
        checked.warnings.clear();
    }
    return checked;
}

ImportResult ImportService::readValidated(ImportResult result, FileValidation validation) const {
    const std::optional<QString>& fileName = result.fileName;
    if (!validation.errors.isEmpty()) {
        result.errors = std::move(validation.errors);
        return result;
    }
    ParsedRecords parsed = RecordParser::parseRecords((*validation.document)["records"], fileName);
    return withRecordsRead(std::move(result), std::move(parsed), validation.document->value("attachments", Json()));
}

ImportResult ImportService::withRecordsRead(ImportResult result, ParsedRecords parsed, Json packageAttachments) const {
    result.packageAttachments = std::move(packageAttachments);
    result.recordsRead = true;
    result.records = std::move(parsed.records);
    result.errors = std::move(parsed.errors);
    const auto existing = loadExistingRecordIds();
    if (!existing) {
        log(QStringLiteral("Could not load the existing record ids."), kComponent, LogLevel::warning);
        result.errors.append(ExistingRecordsUnknownError{});
        return result;
    }
    for (ParsedRecord& record : result.records) {
        if (!existing->contains(record.recordId)) continue;
        record.existsLocally = true;
        result.warnings.append("Record " + betweenDoubleQuotes(record.recordId) + " already exists locally");
    }
    return result;
}

struct ImportService::ImportRun {
    DuplicateMode mode;
    ImportOptions options;
    std::optional<QString> fileName;
    QSet<QString> existing;
    QHash<QString, QList<Json>> linksByRecord;
    // The package's blobs are read from it a few records' at a time: from its file, or from the
    // bytes validateFile was given (none for a package of bare JSON).
    std::optional<ZipFileReader> packageFile;
    std::optional<ZipArchive> packageBytes;
    ImportStats stats;
    // The records whose attachments were restored since their sizes were last measured, and the
    // sizes being measured meanwhile.
    QStringList unmeasured;
    std::optional<SavedRecordService::PendingSizeRefresh> measuring;
};

// One batch of records stored a step at a time, so that a caller may stop between two: the blobs
// of the next records are stored together, so that their files go to disk in one round; their
// files are written while the records before them are stored, and each is on disk before the
// record and the link that name it are stored.
class ImportService::BatchStore {
public:
    BatchStore(ImportService& service, ImportRun& run, const QList<ParsedRecord>& batch)
        : service_(service), run_(run), batch_(batch) {}

    // Stores the next record, or the next round of blobs, or reads the round after it (its files
    // are written on a worker meanwhile); false once every record is stored.
    bool storeNext();

private:
    // What a record will restore, when it is stored: its links, and whether a field of it may keep
    // its old links.
    std::optional<std::pair<const QList<Json>*, bool>> restoring(const ParsedRecord& parsed) const;
    BlobRound roundFrom(qsizetype from);
    void store(const ParsedRecord& parsed);

    ImportService& service_;
    ImportRun& run_;
    const QList<ParsedRecord>& batch_;
    // The records of a package repeat their forms' snapshots: each is mapped for the store once.
    const RepeatedSnapshotMapping snapshots_;
    StoredBlobs storedAhead_;
    // The blobs and thumbnails of the records whose blobs are stored ahead, read for them alone.
    QMap<QString, QByteArray> files_;
    std::optional<BlobRound> next_;
    qsizetype aheadUpTo_ = 0;  // the records whose blobs are stored
    qsizetype index_ = 0;      // the next record to store
};

std::optional<ImportService::ImportRun> ImportService::startImport(const ImportResult& result, DuplicateMode mode,
                                                                   const ImportOptions& options, ImportStats& stats) const {
    // What is stored here is asked again now: the store may have changed since the validation,
    // and a record must never be taken for new when the store could not say.
    auto existing = loadExistingRecordIds();
    if (!existing) {
        log(QStringLiteral("Record import stopped: the existing record ids could not be loaded."), kComponent,
            LogLevel::warning);
        stats.errors.append(ExistingRecordsUnknownError{});
        return std::nullopt;
    }
    ImportRun run{mode, options, result.fileName, std::move(*existing), {}, std::nullopt, std::nullopt, {}, {}, std::nullopt};
    if (result.packageFile) {
        auto opened = ZipFileReader::open(result.packageFile->path, result.packageFile->limits);
        if (opened.isSuccess()) run.packageFile.emplace(std::move(opened.value()));
    } else if (VasoRecPackageCodec::isZip(result.fileBytes)) {
        auto opened = ZipArchive::open(result.fileBytes, kVasoRecZipLimits);
        if (opened.isSuccess()) run.packageBytes.emplace(std::move(opened.value()));
    }
    run.linksByRecord = groupAttachmentLinks(result.packageAttachments);
    return run;
}

ImportStats ImportService::importRecords(const ImportResult& result, DuplicateMode mode, const ImportOptions& options) {
    QElapsedTimer total;
    total.start();
    log(QStringLiteral("Importing %1 record(s) with duplicateMode=%2.").arg(result.records.size()).arg(duplicateModeName(mode)),
        kComponent);
    ImportStats refused;
    std::optional<ImportRun> run = startImport(result, mode, options, refused);
    if (!run) return refused;
    importBatch(*run, result.records);
    logImportEnd(*run, total.elapsed());
    return std::move(run->stats);
}

QCoro::Task<ImportStats> ImportService::importPackageFile(const ImportResult& checked, DuplicateMode mode,
                                                         const ImportOptions& options) {
    if (!checked.packageFile || !checked.recordsRead) co_return ImportStats{};
    QElapsedTimer total;
    total.start();
    log(QStringLiteral("Importing the records of a package file in batches of %1 with duplicateMode=%2.")
            .arg(options.recordsPerBatch)
            .arg(duplicateModeName(mode)),
        kComponent);
    // A turn of the event loop comes before a step (opening the file, reading the next 64 KiB of
    // its document, storing a record or a round of blobs) once enough work passed since the last:
    // the window repaints while the import runs.
    QElapsedTimer sinceTurn;
    sinceTurn.start();
    ImportStats refused;
    std::optional<ImportRun> run = startImport(checked, mode, options, refused);
    if (!run) co_return refused;
    const qsizetype perBatch = static_cast<qsizetype>(std::max<std::size_t>(options.recordsPerBatch, 1));
    // The records read now are those the check read: the file is the one it checked. Its errors
    // and warnings are the check's, so the ones this read finds again are not repeated.
    QList<ParsedRecord> read;  // read and not stored yet
    std::optional<PackageFileCheck> check;  // opened as a step of its own
    std::optional<ImportResult> reread;  // once the file is read
    QList<ParsedRecord> batch;
    std::optional<BatchStore> storing;  // the batch, while it is stored
    bool restStored = false;
    for (;;) {
        if (sinceTurn.elapsed() >= options.workBetweenTurns.count()) {
            co_await nextEventLoopTurn(turnOwner_);
            sinceTurn.restart();
        }
        if (storing) {
            if (!storing->storeNext()) storing.reset();
        } else if (read.size() >= perBatch || (reread && reread->recordsRead && !restStored)) {
            // Full batches as they read; what is left once the file read whole, as it was checked.
            const qsizetype taken = std::min(read.size(), perBatch);
            restStored = taken < perBatch;
            batch = QList<ParsedRecord>(std::make_move_iterator(read.begin()),
                                        std::make_move_iterator(read.begin() + taken));
            read.remove(0, taken);
            storing.emplace(*this, *run, batch);
        } else if (!check) {
            check.emplace(*checked.packageFile, checked.fileName, [this] { return loadExistingRecordIds(); },
                          [&read](ParsedRecord record) { read.append(std::move(record)); });
        } else if (!reread) {
            if (!check->readNext()) reread = check->finish();
        } else {
            break;
        }
    }
    if (!reread->recordsRead) {
        // The file changed under the import: what was stored stays, the rest is not taken.
        log(QStringLiteral("Record import stopped: the package file no longer reads as it was checked."), kComponent,
            LogLevel::warning);
        run->stats.errors += reread->errors;
    }
    measureRestoredRecords(*run);
    finishMeasuring(*run);
    logImportEnd(*run, total.elapsed());
    co_return std::move(run->stats);
}

void ImportService::logImportEnd(const ImportRun& run, qint64 elapsedMs) const {
    log(QStringLiteral("Record import completed in %1ms with imported=%2, replaced=%3, skipped=%4, errors=%5.")
            .arg(elapsedMs)
            .arg(run.stats.imported)
            .arg(run.stats.replaced)
            .arg(run.stats.skipped)
            .arg(run.stats.errors.size()),
        kComponent);
}

void ImportService::importBatch(ImportRun& run, const QList<ParsedRecord>& records) {
    BatchStore batch(*this, run, records);
    while (batch.storeNext()) {
    }
    measureRestoredRecords(run);
    finishMeasuring(run);
}

std::optional<std::pair<const QList<Json>*, bool>> ImportService::BatchStore::restoring(
    const ParsedRecord& parsed) const {
    const DuplicateMode mode = run_.mode;
    const auto links = run_.linksByRecord.constFind(parsed.recordId);
    if (links == run_.linksByRecord.constEnd() || links->isEmpty()) return std::nullopt;
    const bool exists = run_.existing.contains(parsed.recordId);
    if (exists && (run_.options.skipExistingRecordIds.contains(parsed.recordId) || mode == DuplicateMode::skip))
        return std::nullopt;
    const bool duplicate = exists && mode == DuplicateMode::duplicate;
    if (parsed.record.deletedAt && !duplicate) return std::nullopt;
    return std::pair{&*links, exists && mode == DuplicateMode::replace};
}

ImportService::BlobRound ImportService::BatchStore::roundFrom(qsizetype from) {
    BlobRound round;
    std::vector<std::pair<const QList<Json>*, bool>> window;
    qsizetype blobs = 0;
    qsizetype bytes = 0;
    round.end = from;
    while (round.end < batch_.size() && blobs < kBlobsStoredTogether && bytes < kBlobBytesStoredTogether) {
        if (const auto links = restoring(batch_[round.end])) {
            window.push_back(*links);
            blobs += links->first->size();
            if (run_.packageFile) bytes += readPackagedFiles(*run_.packageFile, *links->first, round.files);
            if (run_.packageBytes) bytes += readPackagedFiles(*run_.packageBytes, *links->first, round.files);
        }
        ++round.end;
    }
    blobsNamedBy(round.files, window, round.named, round.blobs);
    if (!round.blobs.empty()) round.written = service_.attachments_.startWritingBlobFiles(round.blobs);
    return round;
}

bool ImportService::BatchStore::storeNext() {
    // The sizes of the last records are measured with those of the next round, or when the
    // import ends, so that a batch's end never waits for them.
    if (index_ == batch_.size()) return false;
    if (index_ == aheadUpTo_ && next_) {
        // The sizes of the records before these are measured together, while these are stored.
        service_.measureRestoredRecords(run_);
        BlobRound round = std::move(*next_);
        next_.reset();
        storedAhead_ = service_.storeBlobRound(round);
        files_ = std::move(round.files);
        // The blobs stored ahead are on disk now: their records and links ask only for their
        // names, so their bytes go while the next round is read.
        for (const QString& sha256 : round.named) files_["blobs/" + sha256] = QByteArray();
        aheadUpTo_ = round.end;
        return true;
    }
    if (!next_ && aheadUpTo_ < batch_.size()) {
        next_ = roundFrom(aheadUpTo_);
        return true;
    }
    store(batch_[index_++]);
    return true;
}

void ImportService::BatchStore::store(const ParsedRecord& parsed) {
    const DuplicateMode mode = run_.mode;
    const ImportOptions& options = run_.options;
    const QSet<QString>& existing = run_.existing;
    ImportStats& stats = run_.stats;
    QElapsedTimer timer;
    timer.start();
    const QString& id = parsed.recordId;
    const bool exists = existing.contains(id);
    log(QStringLiteral("Processing record %1: existsLocally=%2.").arg(id, flagText(exists)), kComponent);
    const bool replacingExisting = exists && mode == DuplicateMode::replace;
    const bool duplicate = exists && mode == DuplicateMode::duplicate;
    SavedRecord incoming = parsed.record;
    if (!options.keepSourceAndReference) {
        incoming.source = RecordSource::import_;
        if (run_.fileName) incoming.sourceReference = run_.fileName;
    }
    const QList<Json> links = run_.linksByRecord.value(id);
    if (exists && (options.skipExistingRecordIds.contains(id) || mode == DuplicateMode::skip)) {
        ++stats.skipped;
        return;
    }
    if (replacingExisting && service_.shouldSkipEquivalentReplace(links, incoming, id)) {
        log("Skipped replacing record " + id + " because incoming data and attachments are unchanged.", kComponent);
        ++stats.skipped;
        return;
    }
    log(QStringLiteral("Saving record %1 (replacingExisting=%2, duplicate=%3).")
            .arg(id, flagText(replacingExisting), flagText(duplicate)),
        kComponent);
    const auto stored = duplicate ? service_.records_.createSavedRecordFromSnapshots(incoming)
                                  : service_.records_.upsertSavedRecord(incoming);
    if (stored.isFailure()) {
        stats.errors.append(RecordValidationError{id, QStringLiteral("Failed to save record")});
        log("Failed importing record " + id + " after " + QString::number(timer.elapsed()) + "ms: " +
                toText(stored.error()),
            kComponent, LogLevel::warning);
        return;
    }
    const SavedRecord& record = stored.value();
    if (!record.deletedAt) {
        log(QStringLiteral("Restoring %1 attachment link(s) for %2.").arg(links.size()).arg(id), kComponent);
        stats.warnings += service_.restoreAttachments(files_, links, id, record.id, replacingExisting, storedAhead_);
    }
    if (!links.isEmpty()) {
        log("Refreshing vasoRec size after attachment restore for " + id + ".", kComponent);
        run_.unmeasured.append(record.id);
    }
    if (replacingExisting) {
        ++stats.replaced;
    } else {
        ++stats.imported;
    }
    log(QStringLiteral("Imported record %1 in %2ms (replacingExisting=%3, duplicate=%4, attachmentLinks=%5).")
            .arg(id)
            .arg(timer.elapsed())
            .arg(flagText(replacingExisting), flagText(duplicate))
            .arg(links.size()),
        kComponent);
}

void ImportService::measureRestoredRecords(ImportRun& run) {
    finishMeasuring(run);
    if (run.unmeasured.isEmpty()) return;
    run.measuring = records_.startRefreshingVasoRecFileSizes(run.unmeasured);
    run.unmeasured.clear();
}

void ImportService::finishMeasuring(ImportRun& run) {
    if (!run.measuring) return;
    // A size that cannot be measured leaves the record without one; that is no failure.
    (void)records_.finishRefreshingVasoRecFileSizes(std::move(*run.measuring));
    run.measuring.reset();
}

ImportService::StoredBlobs ImportService::storeBlobRound(BlobRound& round) {
    StoredBlobs stored;
    if (round.blobs.empty()) return stored;
    // The bytes go with this call: once stored, the blobs are on disk, and the next round is read
    // after it, so that one round's bytes are held at a time rather than two.
    const std::vector<NewBlob> blobs = std::exchange(round.blobs, {});
    auto answers = attachments_.storeBlobs(blobs, std::move(round.written));
    for (qsizetype i = 0; i < round.named.size(); ++i) stored.insert(round.named[i], std::move(answers[std::size_t(i)]));
    return stored;
}

QStringList ImportService::restoreAttachments(const QMap<QString, QByteArray>& files, const QList<Json>& links,
                                              const QString& incomingRecordId, const QString& storedRecordId,
                                              bool replacingLinks, const StoredBlobs& storedAhead) {
    const QString record = "Record " + betweenDoubleQuotes(incomingRecordId);
    // Every link is resolved before anything changes, field by field.
    ResolvedLinks resolved = resolveLinks(files, links, record, storedRecordId);
    QStringList warnings = resolved.warnings;

    QSet<QString> fieldsWithOldLinks;
    if (replacingLinks) {
        auto old = attachments_.getAttachmentsForRecord(storedRecordId);
        if (old.isFailure()) {
            // Without knowing what is there, nothing is replaced: the record keeps its attachments.
            warnings.append(record + " could not clear existing attachments before restore.");
            return warnings;
        }
        for (const AttachmentWithBlob& attachment : old.value()) fieldsWithOldLinks.insert(attachment.link.fieldId);
    }
    for (const QString& fieldId : resolved.fieldOrder) {
        QList<ReadyLink>& ready = resolved.readyByField[fieldId];
        if (fieldsWithOldLinks.contains(fieldId)) {
            // A field is replaced only whole: what it has stays unless all the package gives for it can be restored.
            if (resolved.fieldsWithGaps.contains(fieldId)) continue;
            if (attachments_.deleteFieldAttachments(fieldId, storedRecordId).isFailure()) {
                warnings.append(record + " could not clear existing attachments before restore.");
                continue;
            }
        }
        std::stable_sort(ready.begin(), ready.end(),
                         [](const ReadyLink& a, const ReadyLink& b) { return a.order < b.order; });
        for (const ReadyLink& link : ready) {
            const NewAttachment& attachment = link.attachment;
            const auto ahead = storedAhead.constFind(link.packageSha256);
            const bool restored =
                ahead == storedAhead.constEnd()
                    ? attachments_.addAttachment(attachment).isSuccess()
                    : ahead->isSuccess() && attachments_
                                                .addLinkAtEndOfField(attachment.recordEntryId, attachment.fieldId,
                                                                     ahead->value().sha256, attachment.originalFilename,
                                                                     attachment.caption)
                                                .isSuccess();
            if (!restored)
                warnings.append(record + " could not restore attachment " + betweenDoubleQuotes(link.shownName) + ".");
        }
    }
    return warnings;
}

bool ImportService::shouldSkipEquivalentReplace(const QList<Json>& links, const SavedRecord& incoming,
                                                const QString& recordId) {
    if (!links_) return false;
    const auto local = records_.getSavedRecord(recordId);
    if (local.isFailure()) return false;
    SavedRecord compared = incoming;
    if (local.value().sourceReference) compared.sourceReference = local.value().sourceReference;
    if (local.value().vasoRecFileSizeBytes) compared.vasoRecFileSizeBytes = local.value().vasoRecFileSizeBytes;
    if (!(compared == local.value())) return false;
    const auto localLinks = links_->getByRecordEntry(recordId);
    return localLinks.isSuccess() && areEquivalentAttachmentLinks(localLinks.value(), links);
}

QHash<QString, QList<Json>> groupAttachmentLinks(const Json& attachments) {
    QHash<QString, QList<Json>> byRecord;
    if (!attachments.is_object()) return byRecord;
    const auto list = attachments.find("links");
    if (list == attachments.end() || !list->is_array()) return byRecord;
    using Identity = std::tuple<std::optional<QString>, std::optional<QString>, std::optional<QString>,
                                std::optional<QString>, std::optional<QString>, std::optional<QString>>;
    QHash<QString, QList<Identity>> seen;
    for (const Json& link : *list) {
        if (!link.is_object()) continue;
        const QString recordId = textMember(link, "recordId").value_or(QString()).trimmed();
        if (recordId.isEmpty()) continue;
        Identity identity{textMember(link, "fieldId"),          textMember(link, "sha256"),
                          textMember(link, "mimeType"),         textMember(link, "originalFilename"),
                          textMember(link, "caption"),          textMember(link, "thumbnailSha256")};
        QList<Identity>& known = seen[recordId];
        if (known.contains(identity)) continue;
        known.append(std::move(identity));
        byRecord[recordId].append(link);
    }
    return byRecord;
}

bool areEquivalentAttachmentLinks(const std::vector<AttachmentLink>& local, const QList<Json>& incoming) {
    if (local.size() != static_cast<std::size_t>(incoming.size())) return false;
    std::vector<ReplaceLinkSignature> ours;
    std::vector<ReplaceLinkSignature> theirs;
    for (const AttachmentLink& link : local) ours.push_back(signatureOf(link));
    for (const Json& link : incoming) theirs.push_back(signatureOf(link));
    std::sort(ours.begin(), ours.end());
    std::sort(theirs.begin(), theirs.end());
    return ours == theirs;
}

}  // namespace sk
