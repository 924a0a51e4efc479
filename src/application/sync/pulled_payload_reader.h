#pragma once

#include "application/sync/scanned_payload.h"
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
    // The same reading over the members of a payload read from its text, for what a reading of
    // them is sure to read alike: a text where a text is asked for, a list of texts, a number, a
    // boolean, null. Anything else (a member of another kind, where the reading over the value
    // would throw or convert, or a call for the map itself) reads as absent and makes the reading
    // unsure: the payload is then to be read as its value.
    PulledPayloadReader(const ScannedPayload& scanned, const Clock& clock);

    // Whether a reading over scanned members met what it is not sure of; never over a value.
    bool unsure() const { return unsure_; }

    const Json& payload() const;
    // The key is there and not null.
    bool has(const char* key) const;
    // The key is there, null included.
    bool contains(const char* key) const;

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
    // The scanned member, when it is not null; none when absent or null.
    const ScannedPayload::Member* scannedMember(const char* key) const;
    // Marks the reading unsure; gives what an absent member reads as.
    template <class T>
    T notSure() const {
        unsure_ = true;
        return T{};
    }

    // The time last read from a scanned text member, with that member.
    struct ParsedTime {
        const ScannedPayload::Member* member = nullptr;
        std::optional<Timestamp> time;
    };

    const Json& payload_;
    const ScannedPayload* scanned_ = nullptr;
    mutable bool unsure_ = false;
    mutable ParsedTime lastTime_;
    const Clock& clock_;
    JsonReader strict_;
};

}  // namespace sk
