/*
 * Turns the current fill into PDF bytes without storing a record, and publishes the progress as
 * one state value that views can follow. A run passes readiness, snapshot, composition and
 * rendering in that order, and a step that fails ends it before the next one starts. The run's
 * number is the state shared by openPreview, cancel and the check handed to the renderer. The
 * provider at the end binds the render function to the application's exporter.
 */
#include "state/fill/inline_fill_pdf_preview.h"

#include "core/logging/log.h"
#include "state/providers/export_providers.h"
#include "state/providers/record_service_providers.h"

#include <QPointer>

#include <exception>

namespace sk {
namespace {

const QString kPreviewLog = QStringLiteral("InlineFillPdfPreviewController");

}  // namespace

InlineFillPdfPreviewController::InlineFillPdfPreviewController(InlineFillController& fill,
                                                               const SavedRecordService& records,
                                                               SavedRecordPdfRender render)
    : fill_(fill), records_(records), render_(std::move(render)) {}

SavedRecordPdfOptions InlineFillPdfPreviewController::previewOptions(const QString& draftRecordId) {
    SavedRecordPdfOptions options;
    options.includeSummaryPage = false;
    options.attachmentRecordIdOverride = draftRecordId;
    return options;
}

void InlineFillPdfPreviewController::setState(InlineFillPdfPreviewState next) {
    // An equal state emits nothing, so cancelling a closed preview advances the generation without
    // waking the views.
    if (next == state_) return;
    state_ = std::move(next);
    Q_EMIT changed();
}

void InlineFillPdfPreviewController::cancel() {
    ++generation_;
    setState(InlineFillPdfPreviewState::closed());
}

QCoro::Task<> InlineFillPdfPreviewController::openPreview(InlineFillPdfPreviewMessages messages) {
    // Taken before anything else, so a run still waiting for its render finds its own number
    // outdated when it resumes.
    const std::uint64_t generation = ++generation_;
    setState(InlineFillPdfPreviewState::generating());

    // Nothing is awaited from here up to the render, so these steps need no check for a newer run.
    if (!fill_.evaluateSubmissionReadiness().isReady()) {
        setState(InlineFillPdfPreviewState::error(messages.notReady));
        co_return;
    }
    const InlineFillSubmissionSnapshotResult built = fill_.buildSubmissionSnapshot(messages.classNotFound);
    if (!built.snapshot) {
        setState(InlineFillPdfPreviewState::error(built.message.value_or(messages.generationFailed)));
        co_return;
    }
    const QString draftRecordId = built.snapshot->draftRecordId;
    // The snapshot holds values only; the form itself comes from the live fill state.
    const SavedRecordFill recordFill = built.snapshot->recordFill(fill_.state().formTemplate);
    auto composed = records_.composeSavedRecord(recordFill);
    if (composed.isFailure()) {
        log(QStringLiteral("openPreview: record not composed | templateId=") + recordFill.formTemplate.id, kPreviewLog,
            LogLevel::warning, toText(composed.error()));
        setState(InlineFillPdfPreviewState::error(composed.error() == SavedRecordError::studentsRequired
                                                      ? messages.notReady
                                                      : messages.generationFailed));
        co_return;
    }

    QPointer<InlineFillPdfPreviewController> self(this);
    // The null test comes first because isCurrent reads a member. With run 1 waiting and run 2
    // opened, generation_ is 2, so run 1 compares 1 with 2 and counts as cancelled.
    const auto isCancelled = [self, generation] { return !self || !self->isCurrent(generation); };
    std::optional<Result<SavedRecordPdf, SavedRecordPdfExportError>> rendered;
    QString failure;
    // Both the call and the wait may throw. The text is only kept here, so that a stale run's
    // failure reaches neither the log nor the state.
    try {
        auto rendering = render_(std::move(composed.value()), previewOptions(draftRecordId), isCancelled);
        rendered.emplace(co_await rendering);
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    } catch (...) {
        failure = QStringLiteral("unknown error");
    }
    // Has to precede every use of a member: the controller may have been destroyed during the
    // wait.
    if (isCancelled()) co_return;
    if (!rendered) {
        log(QStringLiteral("openPreview: render failed"), kPreviewLog, LogLevel::warning, failure);
        setState(InlineFillPdfPreviewState::error(messages.generationFailed));
        co_return;
    }
    if (rendered->isFailure()) {
        const SavedRecordPdfExportError& error = rendered->error();
        // The inner failure is read only when the error is not a cancellation.
        setState(error.cancelled() ? InlineFillPdfPreviewState::closed()
                                   : InlineFillPdfPreviewState::error(error.failure->message()));
        co_return;
    }
    setState(InlineFillPdfPreviewState::ready(rendered->value().bytes, rendered->value().warnings));
}

const NotifierProvider<InlineFillPdfPreviewController> inlineFillPdfPreviewProvider(
    "inlineFillPdfPreviewProvider",
    [](Ref& ref) {
        // Read, not watched: the session and the exporter live for the run.
        const SavedRecordPdfExporter& exporter = ref.read(savedRecordPdfExporterProvider);
        return std::make_unique<InlineFillPdfPreviewController>(
            ref.read(inlineFillControllerProvider), ref.read(savedRecordServiceProvider),
            [&exporter](SavedRecord record, SavedRecordPdfOptions options, PdfExportCancelCheck isCancelled) {
                return exporter.exportSingle(std::move(record), std::move(options), std::move(isCancelled));
            });
    },
    ProviderOptions{.autoDispose = true});

}  // namespace sk
