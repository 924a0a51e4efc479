#pragma once

#include <QLatin1String>
#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <optional>
#include <utility>

namespace sk {

// A table of an enum's values with the names they are stored and exchanged by. Names come only
// from such tables, never from the values' numbers.
template <typename Enum, std::size_t N>
using EnumNames = std::array<std::pair<Enum, const char*>, N>;

// The value's name; empty for a value the table lacks.
template <typename Enum, std::size_t N>
QString nameIn(const EnumNames<Enum, N>& names, Enum value) {
    for (const auto& [each, name] : names) {
        if (each == value) return QString::fromLatin1(name);
    }
    return {};
}

// The value of exactly that name; none for any other text.
template <typename Enum, std::size_t N>
std::optional<Enum> valueIn(const EnumNames<Enum, N>& names, QStringView name) {
    for (const auto& [each, eachName] : names) {
        if (name == QLatin1String(eachName)) return each;
    }
    return std::nullopt;
}

}  // namespace sk
