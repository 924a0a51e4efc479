#pragma once

#include "application/export/pdf/saved_record_pdf_exporter.h"
#include "domain/entities/saved_record.h"

#include <QByteArray>
#include <QObject>
#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>

namespace sk {

// The PDF preview sheet of a saved record: generating, then the PDF, or the failure.
struct SavedRecordPdfPreviewState {
    bool isOpen = false;
    bool isLoading = false;
    std::optional<QByteArray> pdfBytes;
    bool failed = false;  // the sheet says "PDF preview could not be generated for this record."

    bool operator==(const SavedRecordPdfPreviewState&) const = default;
};

// Makes the preview of a record once per opening, with the saved-record exporter and its default
// options (the exporter renders its pages in background workers). A result that arrives after the
// sheet closed, or after a newer opening, is dropped; an export that fails or throws ends in the
// failure. Main thread only; a controller destroyed while it waits does nothing more.
class SavedRecordPdfPreviewController final : public QObject {
    Q_OBJECT
public:
    explicit SavedRecordPdfPreviewController(SavedRecordPdfRender render, QObject* parent = nullptr);

    const SavedRecordPdfPreviewState& state() const { return state_; }

    // Opens the sheet and generates the record's PDF; completes when it is shown, failed or dropped.
    QCoro::Task<> open(SavedRecord record);
    void close();

signals:
    void changed();

private:
    void setState(SavedRecordPdfPreviewState next);

    SavedRecordPdfRender render_;
    SavedRecordPdfPreviewState state_;
    std::uint64_t generation_ = 0;
};

}  // namespace sk
