/*
 * Parses, normalises, validates and generates public user ids such as "abc_1234", and reads the
 * backend's answer on whether one is available. Text enters through a strict parser that accepts
 * only the complete form, while separately entered fields are kept as typed and reduced to their
 * normal form each time they are used. Validation works on that normal form and reports the first
 * broken rule, which is then turned into a sentence. Nothing here sends a request or keeps state
 * between calls apart from the compiled patterns.
 */
#include "application/account/account_user_id.h"

#include "application/account/hosted_json.h"

#include <QRegularExpression>

namespace sk {
namespace {

// Lower-cases before filtering, so capitals survive as small letters while digits, punctuation and
// accented letters vanish: "Ab-C1" becomes "abc".
QString normalizedPrefixOf(const QString& prefix) {
    QString letters;
    for (const QChar c : prefix.toLower())
        if (c >= u'a' && c <= u'z') letters += c;
    return letters;
}

// A missing or null member reads as false. Any other value that is not a boolean throws, even 0 or
// the text "true".
bool optionalFlag(const Json& answer, const char* key) {
    const auto found = answer.find(key);
    if (found == answer.end() || found->is_null()) return false;
    if (!found->is_boolean()) throw std::invalid_argument(std::string("TypeError: the availability answer's ") + key + " is not a boolean");
    return found->get<bool>();
}

}  // namespace

QString AccountUserIdInput::normalizedPrefix() const { return normalizedPrefixOf(prefix); }

// Compares with the characters 0 to 9 instead of asking for any Unicode digit, so digits of other
// scripts are dropped: "12-3 4" becomes "1234".
QString AccountUserIdInput::normalizedDigits() const {
    QString numbers;
    for (const QChar c : digits)
        if (c >= u'0' && c <= u'9') numbers += c;
    return numbers;
}

// Not necessarily a well-formed id: two empty fields give "_". Validate the input before sending
// this.
QString AccountUserIdInput::value() const { return normalizedPrefix() + u'_' + normalizedDigits(); }

AccountUserIdInput AccountUserIdInput::fromValue(const QString& text) {
    // The anchors demand the whole text: " ABC_1234 " gives "abc" and "1234", while "ab_1234" and
    // "abc_12345" throw. Blocked prefixes are not looked for here, so a parsed id may still fail
    // validation.
    static const QRegularExpression form(QStringLiteral("^([a-z]{3,9})_([0-9]{4})$"));
    const QRegularExpressionMatch match = form.match(text.trimmed().toLower());
    if (!match.hasMatch()) throw AccountUserIdFormatError();
    return AccountUserIdInput{match.captured(1), match.captured(2)};
}

std::optional<AccountUserIdInput> AccountUserIdInput::tryParse(const std::optional<QString>& text) {
    if (!text || text->trimmed().isEmpty()) return std::nullopt;
    // Only the format error becomes an empty result; any other exception passes through.
    try {
        return fromValue(*text);
    } catch (const AccountUserIdFormatError&) {
        return std::nullopt;
    }
}

QString toText(AccountUserIdValidationError error) {
    switch (error) {
        case AccountUserIdValidationError::prefixTooShort: return QStringLiteral("AccountUserIdValidationError.prefixTooShort");
        case AccountUserIdValidationError::prefixTooLong: return QStringLiteral("AccountUserIdValidationError.prefixTooLong");
        case AccountUserIdValidationError::prefixInvalid: return QStringLiteral("AccountUserIdValidationError.prefixInvalid");
        case AccountUserIdValidationError::prefixBlocked: return QStringLiteral("AccountUserIdValidationError.prefixBlocked");
        case AccountUserIdValidationError::digitsIncomplete:
            return QStringLiteral("AccountUserIdValidationError.digitsIncomplete");
    }
    return {};
}

std::optional<AccountUserIdValidationError> validateAccountUserIdInput(const AccountUserIdInput& input) {
    static const QRegularExpression prefixForm(QStringLiteral("^[a-z]{3,9}$"));
    static const QRegularExpression digitsForm(QStringLiteral("^[0-9]{4}$"));
    // The rules see the normalised fields, so "Ab1" counts as the two letters "ab" and is reported
    // as too short.
    const QString prefix = input.normalizedPrefix();
    const QString digits = input.normalizedDigits();
    if (prefix.size() < 3) return AccountUserIdValidationError::prefixTooShort;
    if (prefix.size() > 9) return AccountUserIdValidationError::prefixTooLong;
    if (!prefixForm.match(prefix).hasMatch()) return AccountUserIdValidationError::prefixInvalid;
    if (isBlockedAccountUserIdPrefix(prefix)) return AccountUserIdValidationError::prefixBlocked;
    // Exactly four digits are required, so five digits give digitsIncomplete as well.
    if (!digitsForm.match(digits).hasMatch()) return AccountUserIdValidationError::digitsIncomplete;
    return std::nullopt;
}

bool isBlockedAccountUserIdPrefix(const QString& prefix) {
    // The ".*" also matches nothing, so both "halvorix" and "halvoxrix" are caught. Normalising
    // first means that "Halvo-Rix" is caught too.
    static const QRegularExpression halvoRix(QStringLiteral("halvo.*rix"));
    const QString normalized = normalizedPrefixOf(prefix);
    if (normalized.isEmpty()) return false;
    return halvoRix.match(normalized).hasMatch() || normalized.contains(QStringLiteral("quenn"));
}

QString accountUserIdValidationMessage(AccountUserIdValidationError error) {
    switch (error) {
        case AccountUserIdValidationError::prefixTooShort:
        case AccountUserIdValidationError::prefixTooLong:
            return QStringLiteral("Use 3 to 9 lowercase letters before the underscore.");
        case AccountUserIdValidationError::prefixInvalid:
            return QStringLiteral("Use lowercase letters only before the underscore.");
        case AccountUserIdValidationError::prefixBlocked:
            // isUserIdUnavailableError in account_sessions.cpp searches messages for "already
            // claimed" and "different prefix", both of which occur here; keep them when rewording.
            return QStringLiteral("This user ID is already claimed. Try a different prefix.");
        case AccountUserIdValidationError::digitsIncomplete:
            return QStringLiteral("Enter all 4 digits after the underscore.");
    }
    return {};
}

AccountUserIdAvailability AccountUserIdAvailability::fromJson(const Json& answer) {
    AccountUserIdAvailability availability;
    // Takes a value of any kind through its text form, unlike the members below, which throw on a
    // wrong kind.
    if (const auto candidate = answer.find("candidate"); candidate != answer.end())
        availability.candidate = jsonTextForm(*candidate);
    availability.available = optionalFlag(answer, "available");
    availability.blocked = optionalFlag(answer, "blocked");
    // Null counts as absent and leaves the list empty; any other value that is not a list throws.
    if (const auto suggestions = answer.find("suggestions"); suggestions != answer.end() && !suggestions->is_null()) {
        if (!suggestions->is_array()) throw std::invalid_argument("TypeError: the availability answer's suggestions are not a list");
        for (const Json& suggestion : *suggestions)
            if (const QString text = jsonTextForm(suggestion); !text.isEmpty()) availability.suggestions.append(text);
    }
    return availability;
}

QString automaticPublicUserIdCandidate(const QString& uuid) {
    // Works on a copy, because remove changes the string in place.
    const QString hex = QString(uuid).remove(u'-');
    QString id = QStringLiteral("acct");
    // For a UUID beginning "12345678-9", the characters 1 to 5 have codes 49 to 53, which modulo
    // 26 give 23, 24, 25, 0 and 1: "xyzab". With "acct" the prefix has nine letters, the most that
    // validation allows. A text that is too short gives a shorter id, not an error.
    for (int i = 0; i < 5 && i < hex.size(); ++i) id += QChar(u'a' + hex[i].unicode() % 26);
    id += u'_';
    // In the same example the characters 6 to 9 have codes 54 to 57, which modulo 10 give "4567",
    // so the id is "acctxyzab_4567".
    for (int i = 5; i < 9 && i < hex.size(); ++i) id += QChar(u'0' + hex[i].unicode() % 10);
    return id;
}

}  // namespace sk
