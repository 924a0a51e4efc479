#pragma once

#include "application/attachments/attachment_service.h"
#include "application/export/export_error.h"
#include "application/export/exported_file.h"
#include "application/records/record_package_sizer.h"
#include "core/time/clock.h"
#include "domain/common/result.h"
#include "domain/entities/saved_record.h"
#include "domain/entities/saved_record_list.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace sk {

// The application text that packages for the teacher carry as "exportedFrom".
inline const QString kVasoRecExportedFrom = QStringLiteral("Vaso Ledger v1.0.0");

// Saved records as one record package (".krcd") with the files attached to their fields. The
// package document lists the records in the given order (at most kMaxExportedRecords, with a
// warning past them) and, when any record has attachments, one link object per distinct link
// ("recordId", "fieldId", "sha256", "mimeType", "originalFilename", "order", then
// "thumbnailSha256" and "caption" when set); the blob and thumbnail bytes follow once each,
// however many links name them. It finishes whatever the attachments' state: a record whose links
// cannot be listed gives "Attachments for record <id> could not be exported.", a blob whose bytes
// are gone gives "Attachment blob <sha256> was missing during export." for each link that names
// it (the link stays), and a thumbnail that cannot be read is left out quietly.
//
// Without an `exportedFrom` text the package has no "exportedFrom" key: that is the package whose
// length a saved record keeps as its package size. Main thread (the attachment store's); the
// references must outlive the exporter.
class VasoRecExporter final : public RecordPackageSizer {
public:
    VasoRecExporter(const AttachmentService& attachments, const Clock& clock,
                    std::optional<QString> exportedFrom = std::nullopt)
        : attachments_(attachments), clock_(clock), exportedFrom_(std::move(exportedFrom)) {}

    // `noRecords` for an empty list; `fileCreation` ("VasoRec archive encoding failed: ...") when
    // the ZIP cannot be written.
    [[nodiscard]] Result<ExportedFile, ExportError> exportRecords(const QList<SavedRecord>& records) const;

    // Goes through records in a package's order, handing them to `take` a batch at a time until it
    // answers false; false when they could not be read.
    using RecordBatches = std::function<bool(const std::function<bool(const SavedRecordList&)>& take)>;
    struct WrittenRecords {
        std::int64_t count = 0;
        QStringList warnings;
    };

    // Every record, however many (a backup's records child: no record may be left out), as a
    // package written to `targetPath` through the file-backed ZIP writer: the package document
    // written record by record into a file beside it as the batches come, blobs and thumbnails
    // streamed from the attachment store's files, none of them held whole, nor more records than
    // a batch. The same bytes and warnings as exportRecords of the records in that order would
    // give; `noRecords` when there is none, `fileCreation` when the file cannot be written or the
    // records cannot be read (nothing of it is left).
    [[nodiscard]] Result<WrittenRecords, ExportError> exportAllRecordsToFile(const RecordBatches& records,
                                                                            const QString& targetPath) const;

    // The byte length of the package of each record alone (exportRecords of that record), the
    // packages encoded side by side on worker threads.
    std::vector<Result<std::int64_t, ExportError>> packageSizesBytes(const QList<SavedRecord>& records) const override;
    // The attachment store read now; the packages encoded meanwhile, four at a time.
    PendingSizes startPackageSizes(const QList<SavedRecord>& records) const override;

private:
    const AttachmentService& attachments_;
    const Clock& clock_;
    std::optional<QString> exportedFrom_;
};

}  // namespace sk
