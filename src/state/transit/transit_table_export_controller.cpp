/*
 * Runs table exports one at a time as a coroutine and publishes progress as a State value.
 * exportSelected marks the state busy, awaits the service, then records an error or passes on the
 * result. State changes go through setState, which stays silent when the new value equals the old
 * one.
 */
#include "state/transit/transit_table_export_controller.h"

#include "domain/common/unicode_text.h"

#include <QPointer>

namespace sk {

TransitTableExportController::TransitTableExportController(const TransitTableExportService& exports,
                                                           TransitTableExportInput input, QObject* parent)
    : QObject(parent), exports_(exports), input_(std::move(input)) {}

TransitTableExportSummary TransitTableExportController::summary() const {
    const bool blankSubject = trimUnicode(input_.table.subjectName).isEmpty();
    return {blankSubject ? input_.className : input_.table.subjectName, input_.className, input_.students.size(),
            input_.table.subtopics.size() + 3};
}

void TransitTableExportController::select(TransitTableExportFormat format) {
    State next = state_;
    next.selected = format;
    next.error.reset();
    setState(std::move(next));
}

QCoro::Task<> TransitTableExportController::exportSelected() {
    if (state_.exporting || closed_) co_return;
    State next = state_;
    next.exporting = true;
    next.error.reset();
    setState(std::move(next));
    QPointer<TransitTableExportController> self(this);
    auto exporting = exports_.exportTable(state_.selected, input_);
    const Result<TransitTableExportResult, ExportError> exported = co_await std::move(exporting);
    // `self` is tested first because the controller may be destroyed during the await, and reading
    // closed_ would then touch freed memory.
    if (!self || closed_) co_return;
    // Copied afresh, since select() may have changed the format while the export ran.
    next = state_;
    next.exporting = false;
    if (exported.isFailure()) next.error = exported.error().message();
    setState(std::move(next));
    // Emitted after setState, so listeners already see `exporting` as false.
    if (exported.isSuccess()) Q_EMIT finished(exported.value());
}

void TransitTableExportController::close() { closed_ = true; }

void TransitTableExportController::setState(State next) {
    if (next == state_) return;
    state_ = std::move(next);
    Q_EMIT changed();
}

}  // namespace sk
