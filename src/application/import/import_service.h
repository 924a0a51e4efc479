#pragma once

#include "application/archive/vasorec_package_codec.h"
#include "application/attachments/attachment_error.h"
#include "application/import/file_validator.h"
#include "application/import/import_error.h"
#include "application/import/record_parser.h"
#include "domain/common/json.h"
#include "domain/common/result.h"
#include "domain/entities/attachment.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace sk {

class AttachmentLinkRepository;
class AttachmentService;
class SavedRecordService;

// A record package read from a file one member at a time (a backup's records child, which may be
// far larger than a file the teacher picks): the file and the ZIP limits it is read within.
struct RecordPackageFile {
    QString path;
    ZipLimits limits;
};

// What validateFile found in a record package: the records that read (each marked when its id
// is stored here already, deleted records included), every problem, one "Record "<id>" already
// exists locally" warning per such record, and the file's name and bytes, kept for importRecords.
struct ImportResult {
    QList<ParsedRecord> records;
    ImportErrors errors;
    QStringList warnings;
    std::optional<QString> fileName;
    QByteArray fileBytes;
    // Set by validatePackageFile: the package stays in its file (`fileBytes` is empty).
    std::optional<RecordPackageFile> packageFile;
    // The package's "attachments" object, so that importRecords reads each record's blobs alone
    // from the file or the bytes, and never decodes the whole package again.
    Json packageAttachments;
    // The document passed its checks and its records were read: those that read are in
    // `records`, or went one by one to the caller's sink (validatePackageFile).
    bool recordsRead = false;

    bool isValid() const { return errors.isEmpty(); }
    int duplicateCount() const;
};

// What happens to an incoming record whose id is stored here already.
enum class DuplicateMode { skip, replace, duplicate };

// "skip", "replace", "duplicate".
QString duplicateModeName(DuplicateMode mode);

// What importRecords did: records stored (new ones and copies), skipped, replaced, and the
// problems of single records, in the order they arose.
struct ImportStats {
    int imported = 0;
    int skipped = 0;
    int replaced = 0;
    ImportErrors errors;
    QStringList warnings;
};

// How importRecords treats the records it stores.
struct ImportOptions {
    // Records of these ids that are stored here already are skipped whatever the mode; records of
    // these ids that are not here are imported as any other.
    QSet<QString> skipExistingRecordIds;
    // Keep each record's own source and source reference (a restore of the teacher's own data)
    // instead of marking it imported from the file.
    bool keepSourceAndReference = false;
    // importPackageFile reads the package's records again and stores them this many at a time:
    // enough for a round of photos stored together, few enough that a batch held costs little.
    std::size_t recordsPerBatch = 64;
    // importPackageFile gives the event loop a turn between its steps once this much work passed
    // since the last: short enough that the window repaints while a restore stores its records,
    // long enough that the turns cost nothing that shows.
    std::chrono::milliseconds workBetweenTurns{50};
};

// Brings the saved records of a record package (".krcd") into the store, in two calls:
// validateFile checks the file, reads its records and marks those stored here already; the
// caller shows that, and importRecords stores them by a duplicate mode, restores their
// attachments from the package's blobs and reports counts, errors and warnings. One bad record
// never stops the others, and nothing already written is undone.
//
// What it guards: a record is overwritten only in mode replace, and only after the store said
// again, at import time, which records it holds (when it cannot tell, nothing is written). An
// attachment of a replaced record goes only when the package's attachments of that field can
// all be restored (their details and blob bytes are there); otherwise the field keeps what it has,
// with a warning. A replace that would change nothing (the same record apart from its source
// reference and package size, and the same links by field, blob, file name, caption and order) is
// skipped. Links restore with their captions, in their package order within each field.
//
// Logs under "ImportService". Main thread only (the stores'); each call but importPackageFile is
// done when it returns.
// The references must outlive the service; without `links` a replace is never skipped as unchanged.
class ImportService {
public:
    ImportService(SavedRecordService& records, AttachmentService& attachments, AttachmentLinkRepository* links);

    // Never fails for a bad file: its problems are the result's errors (and then it holds no
    // records). A named file's records carry the name as their source reference. When the store
    // cannot list its records, the result holds ExistingRecordsUnknownError.
    ImportResult validateFile(const QByteArray& fileBytes, const std::optional<QString>& fileName) const;

    // The same checks over a package file, read within `file.limits` and with no cap on the
    // number of records or on the file's size (a backup's records child carries every record).
    // The package document is read as it inflates, one record at a time: only its other members,
    // the records that read and one "already exists" warning per stored one are held.
    ImportResult validatePackageFile(const RecordPackageFile& file, const std::optional<QString>& fileName) const;
    // The same, with each record that reads (marked when stored here) handed to `sink` as soon as
    // it is read instead of kept in the result, for a caller that keeps less of it. When the
    // result's `recordsRead` is false the file failed its checks afterwards: whatever the sink
    // got must be dropped.
    using ParsedRecordSink = std::function<void(ParsedRecord record)>;
    ImportResult validatePackageFile(const RecordPackageFile& file, const std::optional<QString>& fileName,
                                     const ParsedRecordSink& sink) const;

    // What validatePackageFile would answer now for `file`, whose bytes are those that `checked`
    // (its answer with a sink, which found no problem) was read from: the file is not read again,
    // only what the store holds is asked again (when it cannot say, the same error and log line).
    // The warnings stay those of the earlier check.
    ImportResult recheckedPackageFile(ImportResult checked, const RecordPackageFile& file) const;

    // Stores the result's records (those that read; a failed validation holds none).
    ImportStats importRecords(const ImportResult& result, DuplicateMode mode, const ImportOptions& options = {});
    // The same for a package file that validatePackageFile checked with a sink (so `checked` holds
    // none of its records): they are read from the file again and stored in batches of
    // `options.recordsPerBatch` as they read, so that little more than a batch is held. Stores the
    // same records with the same counts, errors and warnings as importRecords over the records
    // that validation read; a check that failed (`recordsRead` false) stores nothing. It gives the
    // event loop a turn between its steps (reading the next 64 KiB of the file, storing a batch)
    // once `options.workBetweenTurns` passed since the last, so that the window repaints
    // meanwhile; `checked` and `options` must outlive it.
    QCoro::Task<ImportStats> importPackageFile(const ImportResult& checked, DuplicateMode mode,
                                               const ImportOptions& options);

private:
    // What one import keeps from its start to its end: the records stored here when it began, the
    // package's links and blobs (or the file they are read from), and what it did so far.
    struct ImportRun;
    // Starts an import of the result's package; nullopt (and the error in `stats`) when the store
    // cannot say which records it holds.
    std::optional<ImportRun> startImport(const ImportResult& result, DuplicateMode mode, const ImportOptions& options,
                                         ImportStats& stats) const;
    // A batch of records stored a step at a time, so that a caller may stop between two.
    class BatchStore;
    // The same stored at once.
    void importBatch(ImportRun& run, const QList<ParsedRecord>& records);
    // Stores the sizes measured since the last call, and starts measuring again the package sizes
    // of the records whose attachments were restored since then, side by side, while the import
    // goes on.
    void measureRestoredRecords(ImportRun& run);
    // Waits for the sizes being measured and stores them.
    void finishMeasuring(ImportRun& run);
    void logImportEnd(const ImportRun& run, qint64 elapsedMs) const;

    ImportResult readValidated(ImportResult result, FileValidation validation) const;
    // The result of a package that passed its checks, with the records that read, marked when
    // stored here.
    ImportResult withRecordsRead(ImportResult result, ParsedRecords parsed, Json packageAttachments) const;
    // What storing the blobs of the package's files answered, by their names in the package.
    using StoredBlobs = QHash<QString, Result<AttachmentBlob, AttachmentError>>;

    std::optional<QSet<QString>> loadExistingRecordIds() const;
    // The records whose blobs are stored together, with their package files and those blobs,
    // whose files are written ahead while the records before them are imported.
    struct BlobRound;
    // Stores the round's blobs, once their files are written, and lets their bytes go.
    StoredBlobs storeBlobRound(BlobRound& round);
    // Restores the links, each to its blob in `storedAhead`, or (one not there) stored now.
    QStringList restoreAttachments(const QMap<QString, QByteArray>& files, const QList<Json>& links,
                                   const QString& incomingRecordId, const QString& storedRecordId,
                                   bool replacingLinks, const StoredBlobs& storedAhead);
    bool shouldSkipEquivalentReplace(const QList<Json>& links, const SavedRecord& incoming, const QString& recordId);

    SavedRecordService& records_;
    AttachmentService& attachments_;
    AttachmentLinkRepository* links_;
    // The turns of the event loop of a package file's import end with the service: an import
    // suspended when it goes is never resumed.
    QObject turnOwner_;
};

// The package's link objects by record id ("recordId" trimmed; elements without one, or that
// are no objects, are left out), each record's in package order with repeats of the same field,
// blob, MIME type, file name, caption and thumbnail dropped. Empty without an "attachments"
// object holding a "links" list.
QHash<QString, QList<Json>> groupAttachmentLinks(const Json& attachments);

// The local links and the package's link objects of one record describe the same attachments:
// the same field, blob, file name, caption and order (missing texts counting as empty, a missing
// order as 0), whatever their sequence. MIME types and thumbnails are not compared.
bool areEquivalentAttachmentLinks(const std::vector<AttachmentLink>& local, const QList<Json>& incoming);

}  // namespace sk
