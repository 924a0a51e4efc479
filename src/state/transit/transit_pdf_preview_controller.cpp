/*
 * Keeps the state of a PDF preview as one value that is replaced as a whole, with changed() raised
 * only when the new value differs. open() waits for the bytes and ends the generating phase the
 * state starts in. savePdf() and runAction() then put their work between beginExport() and
 * endExport(), where the saving flag acts as the lock that turns a second export away.
 */
#include "state/transit/transit_pdf_preview_controller.h"

#include <QPointer>

namespace sk {

TransitPdfPreviewController::TransitPdfPreviewController(const TransitTableExportService& exports,
                                                         std::function<QString()> suggestedName, QObject* parent)
    : QObject(parent), exports_(exports), suggestedName_(std::move(suggestedName)) {}

bool TransitPdfPreviewController::canExport() const {
    return !closed_ && state_.bytes && !state_.generating && !state_.saving;
}

QCoro::Task<> TransitPdfPreviewController::open(QCoro::Task<std::optional<QByteArray>> pending) {
    QPointer<TransitPdfPreviewController> self(this);
    std::optional<QByteArray> bytes = co_await std::move(pending);
    // The controller may be destroyed while the coroutine waits, so the QPointer is tested before
    // any member, closed_ included, is read.
    if (!self || closed_) co_return;
    State next = state_;
    next.generating = false;
    next.bytes = std::move(bytes);
    next.problem = next.bytes ? TransitPdfPreviewProblem::none : TransitPdfPreviewProblem::generation;
    setState(std::move(next));
}

QCoro::Task<> TransitPdfPreviewController::savePdf() {
    if (!beginExport()) co_return;
    const auto saved = exports_.savePdf(suggestedName_ ? suggestedName_() : QString(), *state_.bytes);
    endExport(saved.isSuccess() ? TransitPdfPreviewProblem::none : TransitPdfPreviewProblem::save);
}

QCoro::Task<> TransitPdfPreviewController::runAction(TransitPreviewExportAction action) {
    if (!action || !beginExport()) co_return;
    QPointer<TransitPdfPreviewController> self(this);
    // The action is a by-value parameter and so lives in the coroutine's frame; whatever it
    // captured stays alive until the awaited task has finished.
    auto running = action();
    const Result<Unit, QString> done = co_await std::move(running);
    if (!self || closed_) co_return;
    if (done.isFailure()) endExport(TransitPdfPreviewProblem::action, done.error());
    else endExport(TransitPdfPreviewProblem::none);
}

void TransitPdfPreviewController::close() { closed_ = true; }

bool TransitPdfPreviewController::beginExport() {
    if (!canExport()) return false;
    State next = state_;
    next.saving = true;
    next.problem = TransitPdfPreviewProblem::none;
    // Clearing the old error with the problem keeps text from an earlier failure out of the new
    // run.
    next.actionError.clear();
    setState(std::move(next));
    return true;
}

void TransitPdfPreviewController::endExport(TransitPdfPreviewProblem problem, QString actionError) {
    State next = state_;
    next.saving = false;
    next.problem = problem;
    next.actionError = std::move(actionError);
    setState(std::move(next));
}

void TransitPdfPreviewController::setState(State next) {
    if (next == state_) return;
    state_ = std::move(next);
    Q_EMIT changed();
}

}  // namespace sk
