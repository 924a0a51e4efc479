#include "application/sync/pulled_payload_reader.h"

#include "domain/common/text_form.h"
#include "domain/common/unicode_text.h"

namespace sk {
namespace {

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

}  // namespace

PulledPayloadReader::PulledPayloadReader(const Json& payload, const Clock& clock)
    : payload_(payload), clock_(clock), strict_(JsonReader::strict(payload)) {}

QString PulledPayloadReader::requiredText(const char* key) const { return strict_.requiredText(key); }

std::optional<QString> PulledPayloadReader::text(const char* key) const { return strict_.textForm(key); }

std::optional<std::int64_t> PulledPayloadReader::integer(const char* key) const {
    return strict_.integer(key);
}

std::optional<double> PulledPayloadReader::real(const char* key) const { return strict_.real(key); }

std::optional<std::int64_t> PulledPayloadReader::strictInteger(const char* key) const {
    const Json& value = jsonMember(payload_, key);
    if (value.is_null()) return std::nullopt;
    if (!value.is_number_integer())
        throw JsonError(QString::fromUtf8(key),
                        QStringLiteral("\"%1\" must be an integer, not %2")
                            .arg(QString::fromUtf8(key), QString::fromLatin1(value.type_name())));
    return value.is_number_unsigned() ? static_cast<std::int64_t>(value.get<std::uint64_t>())
                                      : value.get<std::int64_t>();
}

std::optional<bool> PulledPayloadReader::flag(const char* key) const { return strict_.flag(key); }

Timestamp PulledPayloadReader::time(const char* key) const {
    if (const std::optional<Timestamp> stored = deletionTime(key)) return *stored;
    return clock_.now().toUtc();
}

std::optional<Timestamp> PulledPayloadReader::deletionTime(const char* key) const {
    return timeOf(strict_.member(key));
}

std::optional<std::uint32_t> PulledPayloadReader::colour(const char* key) const {
    const auto number = integer(key);
    if (!number) return std::nullopt;
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(*number) & 0xFFFFFFFFu);
}

Json PulledPayloadReader::map(const char* key) const { return strict_.object(key); }

const Json& PulledPayloadReader::list(const char* key) const { return strict_.array(key); }

QStringList PulledPayloadReader::textForms(const char* key) const {
    QStringList texts;
    for (const Json& item : list(key)) texts.append(textForm(item));
    return texts;
}

}  // namespace sk
