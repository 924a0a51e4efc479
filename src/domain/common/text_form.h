#pragma once

#include "domain/common/json.h"

#include <QString>
#include <QStringView>

#include <array>
#include <string>
#include <string_view>

namespace sk {

// The text form of a real: the shortest decimal that reads back to the same value, always with
// a fractional part ("5.0", "0.5"), in exponent form from 1e21 up and below 1e-6 in magnitude
// ("1e+21", "1.5e-7"). Not-a-number and the infinities give "NaN", "Infinity", "-Infinity".
QString realTextForm(double value);

// The text form of any JSON-like value: a text unchanged, an integer in decimal, a real as
// realTextForm, "true" or "false", a list as "[a, b]", a map as "{key: value}" in key order,
// and an absent value (JSON null) as "null".
QString textForm(const Json& value);

// Calls `read` with the text form of the value (or of a text's UTF-8 bytes) as UTF-16 and gives
// what it answers. A short ASCII text (an id, every time the program writes) is widened where it
// lies, without a text made for it; any other value goes through textForm.
template <class Read>
auto readTextForm(std::string_view utf8, Read&& read) {
    constexpr std::size_t kShort = 64;
    if (utf8.size() <= kShort) {
        // Widened in one pass, left at the first byte that is not ASCII; only the bytes widened
        // are ever read.
        std::array<char16_t, kShort> wide;
        std::size_t widened = 0;
        for (; widened < utf8.size(); ++widened) {
            const auto byte = static_cast<unsigned char>(utf8[widened]);
            if (byte >= 0x80) break;
            wide[widened] = char16_t(byte);
        }
        if (widened == utf8.size()) return read(QStringView(wide.data(), qsizetype(widened)));
    }
    const QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    return read(QStringView(text));
}
template <class Read>
auto readTextForm(const Json& value, Read&& read) {
    if (value.is_string()) return readTextForm(std::string_view(value.get_ref<const std::string&>()), read);
    const QString text = textForm(value);
    return read(QStringView(text));
}

}  // namespace sk
