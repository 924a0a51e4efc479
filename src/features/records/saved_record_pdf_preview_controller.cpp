/*
 * Runs the preview as a small state machine: open() publishes loading, awaits the render, then
 * publishes the bytes or the failure. A generation counter shared by open() and close() decides
 * whether an answer is still wanted.
 */
#include "features/records/saved_record_pdf_preview_controller.h"

#include <QPointer>


namespace sk {

SavedRecordPdfPreviewController::SavedRecordPdfPreviewController(SavedRecordPdfRender render, QObject* parent)
    : QObject(parent), render_(std::move(render)) {}

QCoro::Task<> SavedRecordPdfPreviewController::open(SavedRecord record) {
    const std::uint64_t generation = ++generation_;
    setState({.isOpen = true, .isLoading = true});
    QPointer<SavedRecordPdfPreviewController> self(this);
    // If open() took generation 6 and close() then made it 7, this turns false: the render is told
    // to stop and its answer is dropped below. self is tested first, since the controller may be
    // gone.
    const auto current = [self, generation] { return self && self->generation_ == generation; };
    std::optional<Result<SavedRecordPdf, SavedRecordPdfExportError>> rendered;
    try {
        // Held in a local: the task must not be a temporary of the awaiting expression.
        auto rendering = render_(std::move(record), SavedRecordPdfOptions{}, [current] { return !current(); });
        rendered.emplace(co_await rendering);
    } catch (...) {
        rendered.reset();
    }
    std::optional<QByteArray> bytes;
    if (rendered && rendered->isSuccess()) bytes = rendered->value().bytes;
    if (!current()) co_return;
    if (bytes) {
        setState({.isOpen = true, .isLoading = false, .pdfBytes = std::move(bytes)});
    } else {
        setState({.isOpen = true, .isLoading = false, .failed = true});
    }
}

void SavedRecordPdfPreviewController::close() {
    ++generation_;
    setState({});
}

void SavedRecordPdfPreviewController::setState(SavedRecordPdfPreviewState next) {
    // Opening again while still loading gives an equal state, so no signal goes out although the
    // generation has moved on.
    if (next == state_) return;
    state_ = std::move(next);
    Q_EMIT changed();
}

}  // namespace sk
