#pragma once

#include "application/export/pdf/saved_record_pdf_exporter.h"
#include "application/export/pdf/saved_record_pdf_options.h"
#include "application/records/saved_record_service.h"
#include "domain/common/result.h"
#include "domain/entities/saved_record.h"
#include "state/fill/inline_fill_controller.h"
#include "state/providers/kit/notifier_provider.h"
#include "state/providers/kit/provider_state.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <optional>

namespace sk {

enum class InlineFillPdfPreviewStatus { idle, generating, ready, error };

// The fill's PDF preview as the preview pane shows it. Only four states occur: closed (not
// open, idle), generating, ready (the PDF and the exporter's warnings) and error (the message).
struct InlineFillPdfPreviewState {
    bool isOpen = false;
    InlineFillPdfPreviewStatus status = InlineFillPdfPreviewStatus::idle;
    std::optional<QByteArray> pdfBytes;
    QStringList warnings;
    std::optional<QString> errorMessage;

    static InlineFillPdfPreviewState closed() { return {}; }
    static InlineFillPdfPreviewState generating() {
        return {.isOpen = true, .status = InlineFillPdfPreviewStatus::generating};
    }
    static InlineFillPdfPreviewState ready(QByteArray bytes, QStringList warnings) {
        return {.isOpen = true, .status = InlineFillPdfPreviewStatus::ready, .pdfBytes = std::move(bytes),
                .warnings = std::move(warnings)};
    }
    static InlineFillPdfPreviewState error(QString message) {
        return {.isOpen = true, .status = InlineFillPdfPreviewStatus::error, .errorMessage = std::move(message)};
    }

    // The fill may not be saved, thrown away or left while a preview is made or shown.
    bool blocksSaving() const { return isOpen || status == InlineFillPdfPreviewStatus::generating; }

    bool operator==(const InlineFillPdfPreviewState&) const = default;
};

// The sentences a preview that cannot be made shows, in the teacher's language.
struct InlineFillPdfPreviewMessages {
    QString classNotFound;     // the chosen class cannot be read
    QString generationFailed;  // anything else went wrong
    QString notReady;          // the fill is not ready to be saved
};

// The PDF that the fill session would export, before anything is saved: the readiness check,
// the submission snapshot, a record composed (never stored) from it, and that record rendered by
// the saved-record exporter with the attachments of the unsaved fill (the draft record's), so the
// preview is page for page the PDF the saved record will give.
//
// Only the newest preview writes: each one carries the generation it started with, which
// openPreview and cancel advance, and checks it after every wait; the exporter asks the same
// check between its steps and stops once it fails. Destroying the controller (its provider is
// dropped once no view watches it) makes every preview in flight stale as well, so nothing writes
// afterwards. Main thread only.
class InlineFillPdfPreviewController final : public ProviderState {
public:
    // Everything given must outlive the controller.
    InlineFillPdfPreviewController(InlineFillController& fill, const SavedRecordService& records,
                                   SavedRecordPdfRender render);

    const InlineFillPdfPreviewState& state() const { return state_; }

    // Starts over (every earlier preview becomes stale) and ends ready, in error, or closed when
    // the exporter reports that it was cancelled. Errors: a fill that is not ready, a record that
    // would hold nothing: `notReady`; a chosen class that cannot be read: `classNotFound` (or the
    // snapshot's own message); an export error: its own message; anything else:
    // `generationFailed`. Completes when the preview is ready, failed or abandoned.
    QCoro::Task<> openPreview(InlineFillPdfPreviewMessages messages);
    // Closes the preview at once; a preview in flight writes nothing and its export stops at its
    // next check.
    void cancel();

    // The exporter's defaults without the summary page, with the attachments read from the draft
    // record.
    static SavedRecordPdfOptions previewOptions(const QString& draftRecordId);

private:
    void setState(InlineFillPdfPreviewState next);
    bool isCurrent(std::uint64_t generation) const { return generation == generation_; }

    InlineFillController& fill_;
    const SavedRecordService& records_;
    SavedRecordPdfRender render_;
    InlineFillPdfPreviewState state_;
    std::uint64_t generation_ = 0;
};

// The preview of the one fill session over the saved-record PDF exporter; starts closed and is
// dropped once no view watches it.
extern const NotifierProvider<InlineFillPdfPreviewController> inlineFillPdfPreviewProvider;

}  // namespace sk
