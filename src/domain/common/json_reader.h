#pragma once

#include "core/time/timestamp.h"
#include "domain/common/json.h"
#include "domain/common/json_error.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <type_traits>

namespace sk {

// The value under the key; null when the document is no map or lacks the key. Every reader of
// a JSON member finds it through this.
const Json& jsonMember(const Json& document, const char* key);

// What a reader does with a member that is present but of another kind than it asks for. A
// missing member and a null are never a fault: they read as absent (or as the fallback).
enum class JsonPolicy {
    // Reads it as absent, or as far as the lenient rule of the kind takes it (below), and says
    // nothing. The readers of entity JSON, options and packages that a Part lets fall back.
    lenient,
    // Reads it as absent and reports it into a problems list under its path: "path: is not a
    // text". The stored app-state documents, where the caller decides what a report costs.
    reporting,
    // Throws JsonError under its path. Over a stored document (a reader given a subject, such as
    // "transit table") a document that is no map and a missing required member fail too, in the
    // words "The stored <subject> has a \"key\" that is not a text."; without a subject the words
    // are "\"key\" must be a text, not number".
    strict,
};

// Reads the members of one JSON document under one policy. It borrows the document (and the
// problems list), which must outlive it; it is cheap to make and to copy.
//
// The kinds, and what the lenient policy makes of other values:
// - text: a JSON text as it stands (text form: any value as its text).
// - flag: a boolean.
// - integer: a number cut toward zero (beyond 64 bits, the nearest 64-bit value).
// - whole number: an integer, or a text of a whole number, trimmed ("12", "0x1F"; not "2.5"),
//   as asInt reads it; a text that is no whole number reads as absent, silently.
// - colour: an integer within ARGB32 (0..0xFFFFFFFF); a number outside reads as absent, silently.
// - real: any number as a real (a number text is not one).
// - time: an ISO-8601 text, trimmed, in UTC (no zone means local time); a text that does not
//   parse reads as absent under every policy.
// - list: a JSON list, whose items of the wrong kind are left out.
class JsonReader {
public:
    // The lenient reader; `path` is where the document sits, for the paths of nested readers.
    explicit JsonReader(const Json& document, QString path = {});
    // The reporting reader, reporting into `problems`.
    JsonReader(const Json& document, JsonProblems& problems, QString path = {});
    // The strict reader; see JsonPolicy::strict for the subject.
    static JsonReader strict(const Json& document, QString subject = {});

    JsonPolicy policy() const { return policy_; }
    const Json& document() const { return document_; }
    const QString& path() const { return path_; }

    // The member's value as it stands; null when absent. Under the strict policy over a stored
    // document, a document that is no map throws.
    const Json& member(const char* key) const;
    bool has(const char* key) const { return !member(key).is_null(); }
    // "path.key" ("key" at the top), and "path[index]".
    QString memberPath(const char* key) const;
    QString elementPath(std::size_t index) const;
    // The lenient reader over the same document, for members that a reporting or strict
    // document lets fall back silently.
    JsonReader lenient() const { return JsonReader(document_, path_); }
    // A reader of the same policy over the member, at its path.
    JsonReader nested(const char* key) const;
    JsonReader nested(const Json& value, QString path) const;

    std::optional<QString> text(const char* key) const;
    QString text(const char* key, const QString& fallback) const { return text(key).value_or(fallback); }
    // The text; absent or null fails like a value of the wrong kind ("lacks its \"key\"" when
    // strict over a stored document), and reads as the empty text when the policy lets it.
    QString requiredText(const char* key) const;
    // The text when it is not blank; a blank text reads as absent, silently.
    std::optional<QString> nonBlankText(const char* key) const;
    // Any value in its text form (textForm: a number in decimal, a list as "[a, b]"), untrimmed;
    // none when absent or null. Never a fault: every kind has a text form.
    std::optional<QString> textForm(const char* key) const;
    // A SHA-256 as 64 lower-case hex digits; any other text reads as absent, silently, so a hash
    // read from outside can never steer a path.
    std::optional<QString> sha256(const char* key) const;

    std::optional<bool> flag(const char* key) const;
    bool flag(const char* key, bool fallback) const { return flag(key).value_or(fallback); }

    std::optional<std::int64_t> integer(const char* key) const;
    std::int64_t integer(const char* key, std::int64_t fallback) const {
        return integer(key).value_or(fallback);
    }
    std::optional<std::int64_t> wholeNumber(const char* key) const;
    std::int64_t wholeNumber(const char* key, std::int64_t fallback) const {
        return wholeNumber(key).value_or(fallback);
    }
    // The number; absent or null fails like a value of the wrong kind, and reads as 0 when the
    // policy lets it.
    std::int64_t requiredInteger(const char* key) const;
    std::optional<std::uint32_t> color(const char* key) const;
    std::optional<double> real(const char* key) const;

    std::optional<Timestamp> time(const char* key) const;

    // A list of texts; items of another kind left out.
    QStringList texts(const char* key) const;
    // A map of texts: each key to its value's text form, the empty text for null; a value that
    // is no map reads as an empty map. Strictly every value must be a text. The first form reads
    // the member, the second the reader's document itself.
    QMap<QString, QString> textMap(const char* key) const;
    QMap<QString, QString> textMap() const;
    // The list as it stands; null when absent or of another kind.
    const Json& array(const char* key) const;
    // A map as it stands; an empty map otherwise.
    Json object(const char* key) const;
    // A list of byte values 0..255; any other list reads as absent, silently.
    std::optional<QByteArray> byteList(const char* key) const;
    // Standard base64 text decoded; an empty text or one that is not base64 reads as absent, silently.
    std::optional<QByteArray> bytes(const char* key) const;

    // Calls `read(const JsonReader& item)` for each map of the list under the key, in order, with a
    // reader of this policy at the item's path; other items are left out. A value that is no list
    // is left out silently when `nonListIsFault` is false.
    template <typename Read>
    void forEachObject(const char* key, Read&& read, bool nonListIsFault = true) const {
        const Json& list = member(key);
        if (list.is_null()) return;
        if (!list.is_array()) {
            if (nonListIsFault) fault(key, "an array");
            return;
        }
        const JsonReader items = nested(list, memberPath(key));
        for (std::size_t index = 0; index < list.size(); ++index) {
            if (list[index].is_object()) read(items.nested(list[index], items.elementPath(index)));
        }
    }

    // The maps of the list under the key, each read by `read`, which takes the item's reader
    // (`const JsonReader&`) or the item itself (`const Json&`) and gives a T.
    template <typename T, typename Read>
    QList<T> list(const char* key, Read&& read) const {
        QList<T> items;
        forEachObject(key, [&](const JsonReader& item) {
            if constexpr (std::is_invocable_v<Read&, const JsonReader&>)
                items.append(read(item));
            else
                items.append(read(item.document()));
        });
        return items;
    }

private:
    JsonReader(const Json& document, JsonPolicy policy, JsonProblems* problems, QString path,
               QString subject);

    // Applies the policy to a member of the wrong kind; `expected` is "a text", "a number"...
    void fault(const char* key, const char* expected) const;
    // The member when it is of the kind `is` checks; null after the policy for any other kind.
    template <typename Is>
    const Json& ofKind(const char* key, Is&& is, const char* expected) const {
        static const Json absent;
        const Json& value = member(key);
        if (value.is_null() || is(value)) return value;
        fault(key, expected);
        return absent;
    }

    const Json& document_;
    JsonPolicy policy_;
    JsonProblems* problems_;
    QString path_;
    QString subject_;
};

}  // namespace sk
