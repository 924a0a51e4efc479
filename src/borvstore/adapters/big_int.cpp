/*
 * Reduces decimal text to one canonical spelling per number, so that equality and hashing can work
 * on the text alone.
 */
#include "borvstore/adapters/big_int.h"

#include "borvstore/borv_error.h"

#include <algorithm>
#include <functional>

namespace borv {

std::shared_ptr<BigInt> BigInt::parse(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    std::string_view digits = negative ? text.substr(1) : text;
    if (digits.empty() ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        throw FormatError("Invalid big integer: \"" + std::string(text) + "\".");
    // "-007" has its first significant digit at index 2 of "007" and becomes "-7". Text of zeros
    // alone, such as "-000", gives "0" without the sign, so zero has a single form.
    const auto firstSignificant = digits.find_first_not_of('0');
    if (firstSignificant == std::string_view::npos) return std::shared_ptr<BigInt>(new BigInt("0"));
    digits.remove_prefix(firstSignificant);
    return std::shared_ptr<BigInt>(new BigInt((negative ? "-" : "") + std::string(digits)));
}

bool BigInt::equals(const Object& other) const {
    const auto* that = dynamic_cast<const BigInt*>(&other);
    return that && decimal_ == that->decimal_;
}

std::size_t BigInt::hash() const { return std::hash<std::string>{}(decimal_); }

}  // namespace borv
