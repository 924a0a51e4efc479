#pragma once

#include "borvstore/binary/object.h"

#include <memory>
#include <string>
#include <string_view>

namespace borv {

// An integer of any size, kept as its canonical decimal text ("-12345", "0"). The store only
// carries such numbers; arithmetic belongs to whoever uses them.
class BigInt final : public Object {
public:
    // Accepts an optional minus sign and decimal digits; leading zeros and "-0" are normalised.
    // Throws FormatError for anything else.
    static std::shared_ptr<BigInt> parse(std::string_view text);

    const std::string& decimal() const { return decimal_; }

    bool equals(const Object& other) const override;
    std::size_t hash() const override;
    std::string toString() const override { return decimal_; }

private:
    explicit BigInt(std::string decimal) : decimal_(std::move(decimal)) {}
    std::string decimal_;
};

}  // namespace borv
