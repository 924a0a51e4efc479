/*
 * Answers typed questions about one payload's members from either of two sources: the payload's
 * JSON value, or the members scanned from its text. Over a value the calls mostly go to the strict
 * reader, which throws on a wrong type. Over scanned members nothing here throws for a type: a
 * doubtful answer sets the shared unsure flag and comes back as an empty default. The caller must
 * therefore ask unsure() after its last read and, when it is set, drop the results and decode the
 * value instead.
 */
#include "application/sync/pulled_payload_reader.h"

#include "domain/common/option_readers.h"
#include "domain/common/text_form.h"
#include "domain/common/unicode_text.h"

namespace sk {
namespace {

// Both a JSON value's text form and a scanned text come through here, so the two ways of reading
// trim and parse a time alike.
std::optional<Timestamp> parsedTime(QStringView text) {
    const auto parsed = Timestamp::parseIso8601(trimUnicodeView(text));
    if (!parsed) return std::nullopt;
    return parsed->toUtc();
}

// The time of a member's text form, trimmed of Unicode blanks.
std::optional<Timestamp> timeOf(const Json& value) {
    if (value.is_null()) return std::nullopt;
    return readTextForm(value, [](QStringView text) { return parsedTime(text); });
}

// A scanned text as UTF-16: a short ASCII one (an id, a name) made from its widened bytes.
QString scannedText(const std::string& utf8) {
    return readTextForm(std::string_view(utf8), [](QStringView text) { return text.toString(); });
}

// The reader holds its payload by reference, so the null value that stands in for it over scanned
// members has to live as long as the program.
const Json& noPayload() {
    static const Json absent;
    return absent;
}

}  // namespace

PulledPayloadReader::PulledPayloadReader(const Json& payload, const Clock& clock)
    : payload_(payload), clock_(clock), strict_(JsonReader::strict(payload)) {}

// The strict reader is set over the null value only because the member needs one; each method
// turns to the scanned members before it would reach it.
PulledPayloadReader::PulledPayloadReader(const ScannedPayload& scanned, const Clock& clock)
    : payload_(noPayload()), scanned_(&scanned), clock_(clock), strict_(JsonReader::strict(noPayload())) {}

const ScannedPayload::Member* PulledPayloadReader::scannedMember(const char* key) const {
    const ScannedPayload::Member* member = scanned_->find(key);
    // The kind is tested before the value, because a text member's slot may still hold the value
    // of an earlier payload.
    if (!member || (!member->isText && member->value.is_null())) return nullptr;
    return member;
}

const Json& PulledPayloadReader::payload() const {
    if (scanned_) unsure_ = true;
    return payload_;
}

bool PulledPayloadReader::has(const char* key) const {
    if (scanned_) return scannedMember(key) != nullptr;
    return !jsonMember(payload_, key).is_null();
}

bool PulledPayloadReader::contains(const char* key) const {
    if (scanned_) return scanned_->find(key) != nullptr;
    return payload_.is_object() && payload_.contains(key);
}

QString PulledPayloadReader::requiredText(const char* key) const {
    if (!scanned_) return strict_.requiredText(key);
    const ScannedPayload::Member* member = scannedMember(key);
    // A missing or non-text member does not throw here; the second reading, over the value, raises
    // the JsonError that names the key.
    if (!member || !member->isText) return notSure<QString>();
    return scannedText(member->text);
}

std::optional<QString> PulledPayloadReader::text(const char* key) const {
    if (!scanned_) return strict_.textForm(key);
    const ScannedPayload::Member* member = scannedMember(key);
    if (!member) return std::nullopt;
    return member->isText ? scannedText(member->text) : textForm(member->value);
}

std::optional<std::int64_t> PulledPayloadReader::integer(const char* key) const {
    if (!scanned_) return strict_.integer(key);
    const ScannedPayload::Member* member = scannedMember(key);
    if (!member) return std::nullopt;
    // A text such as "5" is not converted here but leaves the reading unsure, so that the strict
    // reader decides.
    if (member->isText || !member->value.is_number()) return notSure<std::optional<std::int64_t>>();
    return asInt(member->value);
}

std::optional<double> PulledPayloadReader::real(const char* key) const {
    // Unsure even when the key is absent, so one call is enough to send the payload to the reading
    // over its value.
    if (scanned_) return notSure<std::optional<double>>();
    return strict_.real(key);
}

std::optional<std::int64_t> PulledPayloadReader::strictInteger(const char* key) const {
    if (scanned_) return notSure<std::optional<std::int64_t>>();
    const Json& value = jsonMember(payload_, key);
    if (value.is_null()) return std::nullopt;
    // Goes by the JSON type and not the amount: 5.0 is held as a floating number and is refused
    // just as 1.5 is.
    if (!value.is_number_integer())
        throw JsonError(QString::fromUtf8(key),
                        QStringLiteral("\"%1\" must be an integer, not %2")
                            .arg(QString::fromUtf8(key), QString::fromLatin1(value.type_name())));
    return value.is_number_unsigned() ? static_cast<std::int64_t>(value.get<std::uint64_t>())
                                      : value.get<std::int64_t>();
}

std::optional<bool> PulledPayloadReader::flag(const char* key) const {
    if (!scanned_) return strict_.flag(key);
    const ScannedPayload::Member* member = scannedMember(key);
    if (!member) return std::nullopt;
    if (member->isText || !member->value.is_boolean()) return notSure<std::optional<bool>>();
    return member->value.get<bool>();
}

Timestamp PulledPayloadReader::time(const char* key) const {
    if (const std::optional<Timestamp> stored = deletionTime(key)) return *stored;
    // The clock is read again on each call, so two missing times of one payload may differ
    // slightly.
    return clock_.now().toUtc();
}

std::optional<Timestamp> PulledPayloadReader::deletionTime(const char* key) const {
    if (!scanned_) return timeOf(strict_.member(key));
    const ScannedPayload::Member* member = scannedMember(key);
    if (!member) return std::nullopt;
    // A number or other non-text member still takes the way through its text form, as over a
    // value, and stays sure.
    if (!member->isText) return timeOf(member->value);
    // A payload's times are often one text (made and not changed since): it is parsed once.
    if (lastTime_.member && lastTime_.member->text == member->text) return lastTime_.time;
    // A failed parse is remembered too. The member is kept by pointer, so the scanned payload must
    // not be read anew while this reader is in use.
    lastTime_ = {member, readTextForm(std::string_view(member->text), parsedTime)};
    return lastTime_.time;
}

std::optional<std::uint32_t> PulledPayloadReader::colour(const char* key) const {
    const auto number = integer(key);
    if (!number) return std::nullopt;
    // Going through the unsigned type keeps the low 32 bits of a negative number: -16777216 gives
    // 0xFF000000.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(*number) & 0xFFFFFFFFu);
}

Json PulledPayloadReader::map(const char* key) const {
    if (scanned_) return notSure<Json>();
    return strict_.object(key);
}

const Json& PulledPayloadReader::list(const char* key) const {
    if (scanned_) {
        // notSure() would make a temporary, which the returned reference could not outlive; the
        // lasting null value is given instead.
        unsure_ = true;
        return payload_;
    }
    return strict_.array(key);
}

QStringList PulledPayloadReader::textForms(const char* key) const {
    const Json* items = nullptr;
    if (!scanned_) {
        items = &list(key);
    } else if (const ScannedPayload::Member* member = scannedMember(key)) {
        if (member->isText || !member->value.is_array()) return notSure<QStringList>();
        items = &member->value;
    } else {
        return {};
    }
    QStringList texts;
    // Over a value a missing list is null here, and looping over null yields no items.
    for (const Json& item : *items) texts.append(textForm(item));
    return texts;
}

}  // namespace sk
