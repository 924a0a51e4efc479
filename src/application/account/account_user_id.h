#pragma once

#include "domain/common/json.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace sk {

// A text that is no public user id at all; its message is "Invalid account user_id format.".
class AccountUserIdFormatError : public std::invalid_argument {
public:
    AccountUserIdFormatError() : std::invalid_argument("Invalid account user_id format.") {}
};

// A public user id: 3 to 9 letters, an underscore and 4 digits ("abc_1234"), read without regard
// to case or surrounding spaces. Built by hand (a form's two fields) it may hold anything; the
// normal forms keep only what counts.
struct AccountUserIdInput {
    QString prefix;
    QString digits;

    bool operator==(const AccountUserIdInput&) const = default;

    // The prefix lower-cased with every character outside a to z removed.
    QString normalizedPrefix() const;
    // The digits with every character outside 0 to 9 removed.
    QString normalizedDigits() const;
    // The normal form: the normalised prefix, "_" and the normalised digits.
    QString value() const;

    // The input of a well-formed id (trimmed and lower-cased first); throws AccountUserIdFormatError
    // otherwise.
    static AccountUserIdInput fromValue(const QString& text);
    // The input of a well-formed id; none for none, blank text or a malformed id.
    static std::optional<AccountUserIdInput> tryParse(const std::optional<QString>& text);
};

enum class AccountUserIdValidationError { prefixTooShort, prefixTooLong, prefixInvalid, prefixBlocked, digitsIncomplete };
// "AccountUserIdValidationError." and the value's name.
QString toText(AccountUserIdValidationError error);

// The first rule the input breaks, in the order: prefix length, prefix letters, blocked prefix,
// four digits; none for a valid input.
std::optional<AccountUserIdValidationError> validateAccountUserIdInput(const AccountUserIdInput& input);

// Whether the prefix (normalised first) is kept from users: it holds "quenn", or letters matching
// "halvo.*rix". The empty prefix is not blocked.
bool isBlockedAccountUserIdPrefix(const QString& prefix);

// The sentence a teacher reads for a validation error.
QString accountUserIdValidationMessage(AccountUserIdValidationError error);

// The backend's answer to an availability check.
struct AccountUserIdAvailability {
    QString candidate;
    bool available = false;
    QStringList suggestions;  // empty texts dropped
    bool blocked = false;

    bool operator==(const AccountUserIdAvailability&) const = default;

    // Reads the answer object; absent members take their defaults. Throws std::invalid_argument
    // (a "TypeError: ..." text, which the sentence rules take for technical) when "available",
    // "suggestions" or "blocked" holds a value of the wrong kind.
    static AccountUserIdAvailability fromJson(const Json& answer);
};

// The automatic id made from a UUID's text: "acct", five letters from its first five hexadecimal
// characters (character code modulo 26 into a to z) and "_" with four digits from the next four
// (character code modulo 10). Dashes are ignored.
QString automaticPublicUserIdCandidate(const QString& uuid);

}  // namespace sk
