/*
 * Builds the empty state shown in place of a record and swaps one such widget for another in a
 * stack.
 */
#include "features/records/saved_record_empty_state.h"

#include "features/records/saved_record_detail_texts.h"

#include <QStackedWidget>

namespace sk {

EmptyState* savedRecordEmptyState(bool failed, EmptyStateVariant failedVariant, std::function<void()> goBack) {
    EmptyState::Options options;
    options.materialIcon = failed ? QStringLiteral("error_outline") : QStringLiteral("description");
    options.title = failed ? SavedRecordDetailTexts::errorLoadingRecord() : SavedRecordDetailTexts::recordNotFound();
    options.action = {SavedRecordDetailTexts::goBack(), std::move(goBack)};
    // `failedVariant` counts only for a failure; "not found" ignores it.
    options.variant = failed ? failedVariant : EmptyStateVariant::centered;
    options.modular = true;
    options.fillsViewport = true;
    return new EmptyState(options);
}

void showInPlaceOf(QStackedWidget& stack, EmptyState*& shown, EmptyState* made) {
    if (shown) {
        stack.removeWidget(shown);
        // removeWidget does not delete. Deletion waits for the event loop because the swap may be
        // running inside a signal from the old widget.
        shown->deleteLater();
    }
    shown = made;
    stack.addWidget(made);
    stack.setCurrentWidget(made);
}

}  // namespace sk
