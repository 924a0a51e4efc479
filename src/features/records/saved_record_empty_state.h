#pragma once

#include "ui/lists/empty_state.h"

#include <functional>

class QStackedWidget;

namespace sk {

// What a saved record's pages show without their record, filling the view in the modular look:
// "Error loading record" with an error icon (in `failedVariant`) when `failed`, else "Record not
// found" with a document icon, centred; "Go Back" runs `goBack`.
EmptyState* savedRecordEmptyState(bool failed, EmptyStateVariant failedVariant, std::function<void()> goBack);

// Puts `made` into the stack in place of `shown` (deleted later), keeps it in `shown` and shows it.
void showInPlaceOf(QStackedWidget& stack, EmptyState*& shown, EmptyState* made);

}  // namespace sk
