/*
 * Replaces each edit with what filterTypedShortCode() keeps of it and accepts the result.
 */
#include "ui/widgets/text/short_code_input_formatter.h"

#include "domain/schema/short_code.h"

#include <algorithm>

namespace sk {

QValidator::State ShortCodeInputFormatter::validate(QString& input, int& position) const {
    const QString filtered = filterTypedShortCode(input);
    if (filtered != input) {
        input = filtered;
        // When four characters are cut to three, a cursor at 4 moves to 3.
        position = static_cast<int>(std::min<qsizetype>(position, filtered.size()));
    }
    return Acceptable;
}

}  // namespace sk
