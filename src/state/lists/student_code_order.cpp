/*
 * Orders two student codes by value where they have one and by text otherwise. Both are trimmed
 * and blanks settled first; then each is read as a number, and the outcome decides whether the
 * pair is compared by value, by kind or as lower-cased text. Nothing but the patterns, built once,
 * is kept between calls.
 */
#include "state/lists/student_code_order.h"

#include <QRegularExpression>

#include <cmath>
#include <cstdint>
#include <limits>
#include <variant>

namespace sk {
namespace {

// A code read as a number: a whole number when it fits 64 bits, else a floating-point one.
using CodeNumber = std::variant<std::int64_t, double>;

std::optional<CodeNumber> readCodeNumber(const QString& code) {
    static const QRegularExpression decimalInteger(QStringLiteral("^[+-]?[0-9]+$"));
    static const QRegularExpression hexInteger(QStringLiteral("^([+-]?)0[xX]([0-9a-fA-F]+)$"));
    static const QRegularExpression real(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
    static const QRegularExpression special(QStringLiteral("^([+-]?)(NaN|Infinity)$"));
    bool ok = false;
    // Tried before `real`, which matches plain digits too: as doubles 9007199254740992 and
    // 9007199254740993 would tie, while as 64-bit integers they stay apart.
    if (decimalInteger.match(code).hasMatch()) {
        const qlonglong whole = code.toLongLong(&ok);
        if (ok) return CodeNumber(static_cast<std::int64_t>(whole));
        return CodeNumber(code.toDouble());  // too large for 64 bits
    }
    if (const auto hex = hexInteger.match(code); hex.hasMatch()) {
        const qulonglong magnitude = hex.captured(2).toULongLong(&ok, 16);
        // The limit keeps the negation below from overflowing; a larger hexadecimal code, such as
        // 0x8000000000000000, is not read as a number and sorts as text.
        if (!ok || magnitude > static_cast<qulonglong>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        const auto value = static_cast<std::int64_t>(magnitude);
        return CodeNumber(hex.captured(1) == QLatin1String("-") ? -value : value);
    }
    if (real.match(code).hasMatch()) return CodeNumber(code.toDouble());
    if (const auto word = special.match(code); word.hasMatch()) {
        if (word.captured(2) == QLatin1String("NaN")) return CodeNumber(std::numeric_limits<double>::quiet_NaN());
        const double infinity = std::numeric_limits<double>::infinity();
        return CodeNumber(word.captured(1) == QLatin1String("-") ? -infinity : infinity);
    }
    return std::nullopt;
}

template <class T>
int threeWay(T a, T b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

int compareNumbers(const CodeNumber& a, const CodeNumber& b) {
    if (const auto* x = std::get_if<std::int64_t>(&a)) {
        if (const auto* y = std::get_if<std::int64_t>(&b)) return threeWay(*x, *y);
    }
    const auto asReal = [](const CodeNumber& n) {
        return std::visit([](auto v) { return static_cast<long double>(v); }, n);
    };
    const long double x = asReal(a);
    const long double y = asReal(b);
    // Comparisons with NaN are false, which threeWay would report as a tie with any number;
    // comparing the two flags puts NaN last instead.
    if (std::isnan(x) || std::isnan(y)) return threeWay(std::isnan(x), std::isnan(y));
    if (x == y) return threeWay(std::signbit(y), std::signbit(x));  // -0.0 before 0.0
    return threeWay(x, y);
}

}  // namespace

int compareStudentCodes(const std::optional<QString>& a, const std::optional<QString>& b) {
    const QString left = a.value_or(QString()).trimmed();
    const QString right = b.value_or(QString()).trimmed();
    // true counts as greater than false, so the blank side goes last and two blanks give 0.
    if (left.isEmpty() || right.isEmpty()) return threeWay(left.isEmpty(), right.isEmpty());
    const std::optional<CodeNumber> leftNumber = readCodeNumber(left);
    const std::optional<CodeNumber> rightNumber = readCodeNumber(right);
    // By value 9 goes before 10 and 007 ties with 7; as text 10 would come before 9.
    if (leftNumber && rightNumber) return compareNumbers(*leftNumber, *rightNumber);
    if (leftNumber || rightNumber) return leftNumber ? -1 : 1;
    return threeWay(left.toLower(), right.toLower());
}

}  // namespace sk
