#pragma once

#include <QString>

namespace sk {

// A stored option holds a value of a kind its reader cannot take (a number where a text must
// be). The template validation reports it as an invalid configuration of the field.
struct OptionShapeError {
    QString key;       // the option's key, such as "fieldType"
    QString expected;  // "text", "a boolean", "a number"

    bool operator==(const OptionShapeError&) const = default;
};

// "\"fieldType\" must be text".
inline QString toText(const OptionShapeError& error) {
    return QLatin1Char('"') + error.key + QStringLiteral("\" must be ") + error.expected;
}

}  // namespace sk
