/*
 * Checks the text of a numeric cell while it is edited, turns the finished text into the value to
 * report, and gives text cells their allowed characters. What accepts lets through may still be no
 * number, so numericCellValue has a fallback for it.
 */
#include "features/fill/class_selector/cells/numeric_input_filter.h"

#include "domain/common/number_text.h"

#include <QRegularExpression>

namespace sk {

NumericInputFilter::NumericInputFilter(bool allowDecimal, QObject* parent)
    : QValidator(parent), allowDecimal_(allowDecimal) {}

bool NumericInputFilter::accepts(const QString& text, bool allowDecimal) {
    if (text.isEmpty()) return true;
    static const QRegularExpression decimal(QStringLiteral("^[0-9]*\\.?[0-9]*$"));
    static const QRegularExpression whole(QStringLiteral("^[0-9]*$"));
    return (allowDecimal ? decimal : whole).match(text).hasMatch();
}

// There is no Intermediate state: a half-typed "12." or "." already counts as Acceptable when
// decimals are allowed, and anything else is refused on the spot.
QValidator::State NumericInputFilter::validate(QString& input, int&) const {
    return accepts(input, allowDecimal_) ? Acceptable : Invalid;
}

Json numericCellValue(const QString& text) {
    if (text.trimmed().isEmpty()) return Json();
    if (const std::optional<Json> number = readNumberText(text)) return *number;
    return Json(text.toStdString());
}

QString textCellCharacterClass(bool alphabetsOnly, bool numbersOnly) {
    if (alphabetsOnly && numbersOnly) return QStringLiteral("[A-Za-z0-9\\s]");
    if (alphabetsOnly) return QStringLiteral("[A-Za-z\\s]");
    if (numbersOnly) return QStringLiteral("[0-9]");
    return {};
}

}  // namespace sk
