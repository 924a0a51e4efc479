/*
 * Replaces the typed text with its filtered form and moves the cursor back if it would lie past
 * the end; every input ends up acceptable.
 */
#include "features/classes/class_code_formatter.h"

#include "features/classes/class_create_controller.h"

#include <algorithm>

namespace sk {

QValidator::State ClassCodeFormatter::validate(QString& input, int& position) const {
    const QString filtered = ClassCreateController::filteredCode(input);
    if (filtered != input) {
        input = filtered;
        position = static_cast<int>(std::min<qsizetype>(position, filtered.size()));
    }
    return Acceptable;
}

}  // namespace sk
