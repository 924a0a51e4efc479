/*
 * Rewrites the edited text to what typedShortCode() keeps of it and accepts the result, pulling
 * the cursor back if it would lie past the end.
 */
#include "ui/widgets/text/short_code_formatter.h"

#include "domain/schema/short_code.h"

#include <algorithm>

namespace sk {

QValidator::State ShortCodeFormatter::validate(QString& input, int& position) const {
    const QString filtered = typedShortCode(input);
    if (filtered != input) {
        input = filtered;
        position = static_cast<int>(std::min<qsizetype>(position, filtered.size()));
    }
    return Acceptable;
}

}  // namespace sk
