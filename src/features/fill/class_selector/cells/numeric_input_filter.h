#pragma once

#include "domain/common/json.h"

#include <QValidator>

namespace sk {

// What a numeric answer cell lets into its box: the empty text, or digits with at most one
// decimal point when decimals are allowed (digits only when not). An edit that gives any other
// text is refused whole, the box keeping its text: no sign, space, exponent or group separator.
class NumericInputFilter final : public QValidator {
public:
    NumericInputFilter(bool allowDecimal, QObject* parent);

    static bool accepts(const QString& text, bool allowDecimal);

    State validate(QString& input, int& position) const override;

private:
    bool allowDecimal_;
};

// What a numeric cell reports for the text in its box: none (a JSON null) for a blank text; an
// integer for a text without a decimal point ("007" gives 7); a real for one with it ("2.0"
// gives 2.0, "12." gives 12.0); the text itself when it reads as no number (a lone ".").
Json numericCellValue(const QString& text);

// The character class a text answer cell lets in: letters, digits and white space with both
// "alphabetsOnly" and "numbersOnly", letters and white space with the first alone, digits with
// the second alone; empty (anything) with neither.
QString textCellCharacterClass(bool alphabetsOnly, bool numbersOnly);

}  // namespace sk
