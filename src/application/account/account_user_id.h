#pragma once

#include <QString>

#include <optional>

namespace sk {

// A public user id: 3 to 9 letters, an underscore and 4 digits ("abc_1234"), read without regard
// to case or surrounding spaces.
struct AccountUserIdInput {
    QString prefix;
    QString digits;

    // The normal form: the prefix lower-cased with every character outside a to z removed, "_",
    // and the digits with every character outside 0 to 9 removed.
    QString value() const;

    // The input of a well-formed id; none for none, blank text or a malformed id.
    static std::optional<AccountUserIdInput> tryParse(const std::optional<QString>& text);
};

}  // namespace sk
