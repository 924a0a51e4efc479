/*
 * Looks up members of a JSON map and turns them into Qt and standard types, with one policy
 * deciding what a member of the wrong kind costs. The getters that check a kind go through ofKind,
 * which finds the value with member and hands a mismatch to fault. fault returns, reports or
 * throws; a getter that gets control back sees null and gives its absent value. Checks on content,
 * such as a blank text or broken base64, come after that and stay silent. Nested readers share the
 * policy and the problems list of the reader they came from.
 */
#include "domain/common/json_reader.h"

#include "domain/common/digest.h"
#include "domain/common/option_readers.h"
#include "domain/common/text_form.h"
#include "domain/common/unicode_text.h"

#include <string_view>

namespace sk {

const Json& jsonMember(const Json& document, const char* key) {
    // Static because a reference to it is returned, and nested readers hold on to that reference
    // after this call; a local null would dangle.
    static const Json absent;
    if (!document.is_object()) return absent;
    // The first member of the key, as the library's find gives it; the key is measured once and
    // a member of another length is passed without comparing its bytes (the library measures the
    // key and compares bytes at every member).
    const std::string_view wanted(key);
    for (const auto& [name, value] : document.get_ref<const Json::object_t&>())
        if (std::string_view(name) == wanted) return value;
    return absent;
}

void JsonProblems::report(const QString& path, const QString& problem) {
    problems_.emplace_back(path, path.isEmpty() ? problem : path + QStringLiteral(": ") + problem);
}

JsonReader::JsonReader(const Json& document, QString path)
    : JsonReader(document, JsonPolicy::lenient, nullptr, std::move(path), {}) {}

JsonReader::JsonReader(const Json& document, JsonProblems& problems, QString path)
    : JsonReader(document, JsonPolicy::reporting, &problems, std::move(path), {}) {}

JsonReader JsonReader::strict(const Json& document, QString subject) {
    return JsonReader(document, JsonPolicy::strict, nullptr, {}, std::move(subject));
}

// The other ways to make a reader end here and keep one rule: the problems pointer is set under
// the reporting policy and null under the others, which is why fault and textMap use it unchecked.
JsonReader::JsonReader(const Json& document, JsonPolicy policy, JsonProblems* problems, QString path,
                       QString subject)
    : document_(document),
      policy_(policy),
      problems_(problems),
      path_(std::move(path)),
      subject_(std::move(subject)) {}

const Json& JsonReader::member(const char* key) const {
    // A null document fails here too, since null is not an object. Without a subject, or under the
    // other policies, a document that is no map just has no members.
    if (policy_ == JsonPolicy::strict && !subject_.isEmpty() && !document_.is_object())
        throw JsonError(path_, QStringLiteral("The stored %1 is not a JSON object.").arg(subject_));
    return jsonMember(document_, key);
}

QString JsonReader::memberPath(const char* key) const {
    const QString name = QString::fromUtf8(key);
    return path_.isEmpty() ? name : path_ + QLatin1Char('.') + name;
}

// Together with memberPath this places a value deep in a document: item 2 of the list "parts" has
// the path "parts[2]", and its member "name" has "parts[2].name".
QString JsonReader::elementPath(std::size_t index) const {
    return path_ + QLatin1Char('[') + QString::number(index) + QLatin1Char(']');
}

JsonReader JsonReader::nested(const char* key) const { return nested(member(key), memberPath(key)); }

// The subject goes along, so an error deep inside still names the whole stored document while the
// path gives the place.
JsonReader JsonReader::nested(const Json& value, QString path) const {
    return JsonReader(value, policy_, problems_, std::move(path), subject_);
}

void JsonReader::fault(const char* key, const char* expected) const {
    switch (policy_) {
        case JsonPolicy::lenient:
            return;
        case JsonPolicy::reporting:
            problems_->report(memberPath(key), QStringLiteral("is not ") + QString::fromLatin1(expected));
            return;
        case JsonPolicy::strict:
            if (subject_.isEmpty()) {
                // The form schema's documents call an array a list.
                const QString kind = QString::fromLatin1(expected) == QLatin1String("an array")
                                         ? QStringLiteral("a list")
                                         : QString::fromLatin1(expected);
                // The kind found is the library's own name for it, so a required number "n" that
                // is missing gives: "n" must be a number, not null.
                throw JsonError(memberPath(key), QStringLiteral("\"%1\" must be %2, not %3")
                                                     .arg(QString::fromUtf8(key), kind,
                                                          QString::fromLatin1(member(key).type_name())));
            }
            throw JsonError(memberPath(key),
                            QStringLiteral("The stored %1 has a \"%2\" that is not %3.")
                                .arg(subject_, QString::fromUtf8(key), QString::fromLatin1(expected)));
    }
}

std::optional<QString> JsonReader::text(const char* key) const {
    return jsonString(ofKind(
        key, [](const Json& v) { return v.is_string(); }, "a text"));
}

QString JsonReader::requiredText(const char* key) const {
    if (auto found = text(key)) return *found;
    // Under the strict policy text() has already thrown for a value of another kind, so reaching
    // this point means the member is missing or null.
    if (policy_ == JsonPolicy::strict && !subject_.isEmpty())
        throw JsonError(
            memberPath(key),
            QStringLiteral("The stored %1 lacks its \"%2\".").arg(subject_, QString::fromUtf8(key)));
    // text() has already reported a value of another kind; without the null check that one mistake
    // would be reported twice.
    if (member(key).is_null()) fault(key, "a text");
    return {};
}

std::optional<QString> JsonReader::nonBlankText(const char* key) const {
    auto found = text(key);
    // The text is only tested for blankness and comes back with its surrounding blanks.
    if (!found || isBlank(*found)) return std::nullopt;
    return found;
}

std::optional<QString> JsonReader::textForm(const char* key) const {
    const Json& value = member(key);
    if (value.is_null()) return std::nullopt;
    // Qualified because the method of the same name hides the free function here.
    return sk::textForm(value);
}

std::optional<QString> JsonReader::sha256(const char* key) const {
    auto found = text(key);
    if (!found || !isSha256Hex(*found)) return std::nullopt;
    return found;
}

std::optional<bool> JsonReader::flag(const char* key) const {
    const Json& value = ofKind(
        key, [](const Json& v) { return v.is_boolean(); }, "a boolean");
    // One check covers a missing member, a null and a wrong kind, as ofKind gives null for all
    // three; get<bool> on a null would throw.
    if (value.is_null()) return std::nullopt;
    return value.get<bool>();
}

std::optional<std::int64_t> JsonReader::integer(const char* key) const {
    // asInt also takes number texts, so the kind check is what keeps them out: "12" is a fault
    // here but reads as 12 through wholeNumber.
    return asInt(ofKind(
        key, [](const Json& v) { return v.is_number(); }, "a number"));
}

std::optional<std::int64_t> JsonReader::wholeNumber(const char* key) const {
    return asInt(ofKind(
        key, [](const Json& v) { return v.is_number() || v.is_string(); }, "a number"));
}

std::int64_t JsonReader::requiredInteger(const char* key) const {
    if (const auto found = integer(key)) return *found;
    fault(key, "a number");
    return 0;
}

std::optional<std::uint32_t> JsonReader::color(const char* key) const {
    const Json& value = ofKind(
        key, [](const Json& v) { return v.is_number(); }, "a number");
    return value.is_null() ? std::nullopt : normalizeClassSelectorColorValue(value);
}

std::optional<double> JsonReader::real(const char* key) const {
    const Json& value = ofKind(
        key, [](const Json& v) { return v.is_number(); }, "a number");
    if (value.is_null()) return std::nullopt;
    return value.get<double>();
}

std::optional<Timestamp> JsonReader::time(const char* key) const {
    const auto found = text(key);
    if (!found) return std::nullopt;
    return Timestamp::parseIso8601(trimUnicode(*found));
}

QStringList JsonReader::texts(const char* key) const {
    QStringList found;
    const Json& list = ofKind(
        key, [](const Json& v) { return v.is_array(); }, "an array");
    // Iterating a null value runs no rounds, so a missing or mismatched list gives an empty result
    // without a check.
    for (const Json& item : list) {
        if (auto text = jsonString(item)) found.append(*text);
    }
    return found;
}

QMap<QString, QString> JsonReader::textMap(const char* key) const { return nested(key).textMap(); }

QMap<QString, QString> JsonReader::textMap() const {
    QMap<QString, QString> found;
    // Comes before the map check so that a missing or null member is an empty map, not a fault.
    if (document_.is_null()) return found;
    if (!document_.is_object()) {
        if (policy_ == JsonPolicy::reporting)
            problems_->report(path_, QStringLiteral("is not a JSON object"));
        if (policy_ == JsonPolicy::strict)
            throw JsonError(path_, QStringLiteral("The stored %1 is not a JSON object.").arg(subject_));
        return found;
    }
    for (const auto& [name, item] : document_.items()) {
        // A null value fails here as well, though the other policies read it as the empty text.
        if (policy_ == JsonPolicy::strict && !item.is_string())
            throw JsonError(path_,
                            QStringLiteral("The stored %1 holds a value that is not a text.").arg(subject_));
        found.insert(QString::fromStdString(name), item.is_null() ? QString() : sk::textForm(item));
    }
    return found;
}

const Json& JsonReader::array(const char* key) const {
    return ofKind(
        key, [](const Json& v) { return v.is_array(); }, "an array");
}

Json JsonReader::object(const char* key) const {
    const Json& map = ofKind(
        key, [](const Json& v) { return v.is_object(); }, "a JSON object");
    // Returned by value, a deep copy of the member, because the fallback is a temporary that no
    // reference could outlive.
    return map.is_object() ? map : Json::object();
}

std::optional<QByteArray> JsonReader::byteList(const char* key) const {
    const Json& list = array(key);
    // An empty list passes this and gives empty bytes, distinct from absent.
    if (list.is_null()) return std::nullopt;
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(list.size()));
    for (const Json& item : list) {
        // One bad item rejects the whole list, since leaving it out would shift the bytes after
        // it. A real such as 1.0 is refused, and an unsigned value beyond 64-bit signed range
        // turns negative in the conversion and fails the lower bound.
        if (!item.is_number_integer() || item.get<std::int64_t>() < 0 || item.get<std::int64_t>() > 255)
            return std::nullopt;
        bytes.append(static_cast<char>(item.get<std::int64_t>()));
    }
    return bytes;
}

std::optional<QByteArray> JsonReader::bytes(const char* key) const {
    const auto found = text(key);
    if (!found || found->isEmpty()) return std::nullopt;
    // Without the abort option Qt skips characters outside the alphabet and decodes the rest, so
    // damaged text would give wrong bytes instead of none.
    auto decoded = QByteArray::fromBase64Encoding(found->toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) return std::nullopt;
    return *decoded;
}

}  // namespace sk
