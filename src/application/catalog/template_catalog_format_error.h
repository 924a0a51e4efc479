#pragma once

#include <QString>

#include <utility>

namespace sk {

// Why a catalog document (a manifest, an entry, a starter package's form) could not be read: a
// missing or unreadable value (`format`, with the sentence callers show) or a value of the wrong
// JSON kind where a number or a flag belongs (`type`).
struct TemplateCatalogFormatError {
    enum class Kind { format, type };

    Kind kind = Kind::format;
    QString message;

    static TemplateCatalogFormatError format(QString message) { return {Kind::format, std::move(message)}; }
    static TemplateCatalogFormatError type(QString message) { return {Kind::type, std::move(message)}; }

    bool operator==(const TemplateCatalogFormatError&) const = default;
};

inline QString toText(const TemplateCatalogFormatError& error) { return error.message; }

}  // namespace sk
