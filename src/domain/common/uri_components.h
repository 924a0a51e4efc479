#pragma once

#include <QString>

namespace sk {

// A path segment or a value of a location's query, percent-encoded as UTF-8.

// Keeps letters, digits and "-_.!~*'()"; a blank becomes "%20".
QString encodeUriComponent(const QString& text);
// Keeps letters, digits and "-._~"; a blank becomes "+".
QString encodeQueryComponent(const QString& text);

}  // namespace sk
