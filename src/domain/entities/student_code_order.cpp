/*
 * Reads student codes as numbers and compares two codes. compareStudentCodes trims both texts,
 * settles blanks, then has readStudentCodeNumber try each one; two numbers go on to
 * compareCodeNumbers, while other pairs are settled on the spot. The reader tries the special
 * words, then whole numbers, then readUnsignedReal, and a finite text that ends up as a double
 * gets its value from nearestDouble.
 */
#include "domain/entities/student_code_order.h"

#include "domain/common/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace sk {
namespace {

// ASCII digits alone, where QChar::isDigit would also take the digits of other scripts; the
// arithmetic on `unicode() - '0'` and the conversion to Latin-1 rely on this.
bool isDecimalDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

bool isHexDigit(QChar c) {
    return isDecimalDigit(c) || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

bool allOf(QStringView text, bool (*test)(QChar)) {
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), test);
}

double withSign(bool negative, double magnitude) { return negative ? -magnitude : magnitude; }

// The text's value as the nearest double, or, when from_chars finds it out of range, the infinity
// or zero it tends to. `decimalOrder` says which: positive when the value is at least one.
double nearestDouble(QStringView digits, std::chars_format format, bool negative, long long decimalOrder) {
    // from_chars takes neither a leading "+" nor a "0x" prefix, so callers pass the text without
    // them; what is left is ASCII, which Latin-1 holds without loss.
    const std::string latin = digits.toLatin1().toStdString();
    double value = 0;
    const auto [end, error] = std::from_chars(latin.data(), latin.data() + latin.size(), value, format);
    // from_chars leaves `value` untouched when the number is out of range, so without this branch
    // an overflow would read as 0.
    if (error == std::errc::result_out_of_range) {
        value = decimalOrder > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return withSign(negative, value);
}

// A real by the grammar of the header, without its sign; none when the text does not follow it.
std::optional<double> readUnsignedReal(QStringView text, bool negative) {
    qsizetype at = 0;
    qsizetype integerDigits = 0;
    while (at < text.size() && isDecimalDigit(text[at])) ++at, ++integerDigits;
    qsizetype fractionDigits = 0;
    if (at < text.size() && text[at] == QLatin1Char('.')) {
        ++at;
        while (at < text.size() && isDecimalDigit(text[at])) ++at, ++fractionDigits;
    }
    if (integerDigits + fractionDigits == 0) return std::nullopt;
    const qsizetype mantissaEnd = at;
    long long exponent = 0;
    if (at < text.size() && (text[at] == QLatin1Char('e') || text[at] == QLatin1Char('E'))) {
        ++at;
        const bool negativeExponent = at < text.size() && text[at] == QLatin1Char('-');
        if (at < text.size() && (text[at] == QLatin1Char('-') || text[at] == QLatin1Char('+'))) ++at;
        const qsizetype exponentStart = at;
        while (at < text.size() && isDecimalDigit(text[at])) {
            // The cap keeps a long run of exponent digits from overflowing. Only the order uses
            // this number; from_chars reads the exponent from the text itself.
            exponent = std::min(exponent * 10 + (text[at].unicode() - '0'), 1'000'000'000LL);
            ++at;
        }
        if (at == exponentStart) return std::nullopt;
        if (negativeExponent) exponent = -exponent;
    }
    if (at != text.size()) return std::nullopt;

    // Where the first significant digit stands, in powers of ten, decides overflow from underflow.
    const QStringView mantissa = text.first(mantissaEnd);
    // For "0.001e400" the first significant digit is at index 4 and integerDigits is 1, so
    // zerosAfterPoint is 4 - 1 - 1 = 2 and the order is 400 - 2 = 398: an infinity. For "1e-400"
    // one digit stands before the point and the order is 1 - 400 = -399: a zero.
    qsizetype firstSignificant = 0;
    while (firstSignificant < mantissa.size() &&
           (mantissa[firstSignificant] == QLatin1Char('0') || mantissa[firstSignificant] == QLatin1Char('.'))) {
        ++firstSignificant;
    }
    const qsizetype significantBeforePoint =
        integerDigits - std::min<qsizetype>(firstSignificant, integerDigits);
    const qsizetype zerosAfterPoint = std::max<qsizetype>(0, firstSignificant - integerDigits - 1);
    const long long order = significantBeforePoint > 0 ? significantBeforePoint + exponent : exponent - zerosAfterPoint;
    return nearestDouble(text, std::chars_format::general, negative, order);
}

// Needs just `<`, and false goes before true, which the blank and NaN checks use. A NaN passed
// here would tie with everything, so compareReals settles it first.
template <class T>
int threeWay(T a, T b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

int compareReals(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return threeWay(std::isnan(a), std::isnan(b));
    if (a == b) return threeWay(std::signbit(b), std::signbit(a));  // -0.0 before 0.0
    return threeWay(a, b);
}

// Exact: no rounding of the whole number to a double. A whole zero counts as +0.
int compareWholeWithReal(std::int64_t whole, double real) {
    if (std::isnan(real)) return -1;
    constexpr double twoTo63 = 9223372036854775808.0;
    // These two bounds make the cast below defined: the doubles left run from -2^63, which fits,
    // up to but not including 2^63, which does not.
    if (real >= twoTo63) return -1;
    if (real < -twoTo63) return 1;
    const double integral = std::trunc(real);
    const auto integralWhole = static_cast<std::int64_t>(integral);
    // Whole parts compare as integers: 9007199254740993 against 9007199254740992.0 gives 1, where
    // converting the whole number to a double would make them tie.
    if (whole != integralWhole) return threeWay(whole, integralWhole);
    // With equal whole parts the fraction decides. trunc rounds towards zero, so the fraction has
    // the sign of the real: 2 goes before 2.5, and -2 goes after -2.5.
    const double fraction = real - integral;
    if (fraction != 0) return fraction > 0 ? -1 : 1;
    return real == 0 && std::signbit(real) ? 1 : 0;
}

int compareCodeNumbers(const StudentCodeNumber& a, const StudentCodeNumber& b) {
    const auto* wholeA = std::get_if<std::int64_t>(&a);
    const auto* wholeB = std::get_if<std::int64_t>(&b);
    if (wholeA && wholeB) return threeWay(*wholeA, *wholeB);
    if (wholeA) return compareWholeWithReal(*wholeA, std::get<double>(b));
    // The helper takes the whole number first, so the arguments are swapped and its answer
    // negated.
    if (wholeB) return -compareWholeWithReal(*wholeB, std::get<double>(a));
    return compareReals(std::get<double>(a), std::get<double>(b));
}

}  // namespace

std::optional<StudentCodeNumber> readStudentCodeNumber(QStringView code) {
    const bool negative = code.startsWith(QLatin1Char('-'));
    const QStringView body = code.mid(negative || code.startsWith(QLatin1Char('+')) ? 1 : 0);
    if (body == QLatin1String("NaN")) return StudentCodeNumber(std::numeric_limits<double>::quiet_NaN());
    if (body == QLatin1String("Infinity")) {
        return StudentCodeNumber(withSign(negative, std::numeric_limits<double>::infinity()));
    }
    const bool hexadecimal = body.startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
    const QStringView digits = hexadecimal ? body.mid(2) : body;
    if (hexadecimal ? allOf(digits, isHexDigit) : allOf(digits, isDecimalDigit)) {
        if (const auto whole = readIntegerText(code)) return StudentCodeNumber(*whole);
        // Beyond 64 bits, so at least one: from_chars can only overflow.
        return StudentCodeNumber(
            nearestDouble(digits, hexadecimal ? std::chars_format::hex : std::chars_format::general, negative, 1));
    }
    if (hexadecimal) return std::nullopt;
    if (const auto real = readUnsignedReal(body, negative)) return StudentCodeNumber(*real);
    return std::nullopt;
}

int compareStudentCodes(const std::optional<QString>& a, const std::optional<QString>& b) {
    const QString left = a.value_or(QString()).trimmed();
    const QString right = b.value_or(QString()).trimmed();
    if (left.isEmpty() || right.isEmpty()) return threeWay(left.isEmpty(), right.isEmpty());
    const std::optional<StudentCodeNumber> leftNumber = readStudentCodeNumber(left);
    const std::optional<StudentCodeNumber> rightNumber = readStudentCodeNumber(right);
    // A code such as "2E1" reads as 20 and goes before "21", while "7A" is no number and goes
    // after both.
    if (leftNumber && rightNumber) return compareCodeNumbers(*leftNumber, *rightNumber);
    if (leftNumber || rightNumber) return leftNumber ? -1 : 1;
    return threeWay(left.toLower(), right.toLower());
}

}  // namespace sk
