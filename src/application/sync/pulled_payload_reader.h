#pragma once

#include "core/time/clock.h"
#include "core/time/timestamp.h"
#include "domain/common/json.h"
#include "domain/common/json_reader.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace sk {

// Reads the members of one payload pulled from online sync: lenient about missing keys, strict
// about types. A value of the wrong JSON type throws JsonError ("\"key\" must be a text, not
// number"), which fails the mutation and with it the pulled page. Times read in UTC; a time that
// is missing or cannot be parsed is the clock's present time.
class PulledPayloadReader {
public:
    // Borrows the payload and the clock, which must outlive the reader.
    PulledPayloadReader(const Json& payload, const Clock& clock);

    const Json& payload() const { return payload_; }
    // The key is there and not null.
    bool has(const char* key) const { return !jsonMember(payload_, key).is_null(); }
    // The key is there, null included.
    bool contains(const char* key) const { return payload_.is_object() && payload_.contains(key); }

    // Must be a text; missing, null or any other type throws.
    QString requiredText(const char* key) const;
    // Any value in its text form (the number 5 gives "5"); none for null or missing.
    std::optional<QString> text(const char* key) const;
    QString text(const char* key, const QString& fallback) const { return text(key).value_or(fallback); }
    // A number (cut toward zero) or null.
    std::optional<std::int64_t> integer(const char* key) const;
    std::int64_t integer(const char* key, std::int64_t fallback) const {
        return integer(key).value_or(fallback);
    }
    // A number as a real, or null.
    std::optional<double> real(const char* key) const;
    // An integer number (not 1.5) or null.
    std::optional<std::int64_t> strictInteger(const char* key) const;
    // true, false or null.
    std::optional<bool> flag(const char* key) const;
    bool flag(const char* key, bool fallback) const { return flag(key).value_or(fallback); }
    // The text form as ISO-8601 in UTC; the present time when null, missing or unparsable.
    Timestamp time(const char* key) const;
    // The text form as ISO-8601 in UTC; none when null, missing or unparsable.
    std::optional<Timestamp> deletionTime(const char* key) const;
    // A number or null, cut to 32 bits of ARGB.
    std::optional<std::uint32_t> colour(const char* key) const;
    // A map (copied) or null; an empty map for null or missing.
    Json map(const char* key) const;
    // A list or null; null for null or missing.
    const Json& list(const char* key) const;
    // The text forms of a list's items, in order.
    QStringList textForms(const char* key) const;

private:
    const Json& payload_;
    const Clock& clock_;
    JsonReader strict_;
};

}  // namespace sk
