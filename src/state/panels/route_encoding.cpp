/*
 * Percent-encodes text for the path segments and query values of locations.
 */
#include "state/panels/route_encoding.h"

#include <QUrl>

namespace sk {

QString encodeUriComponent(const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text, "!~*'()")); }

QString encodeQueryComponent(const QString& text) {
    // Spaces are left alone first and then become pluses; a literal plus is already %2B by then,
    // so "a b+c" gives "a+b%2Bc".
    return QString::fromLatin1(QUrl::toPercentEncoding(text, " ")).replace(QLatin1Char(' '), QLatin1Char('+'));
}

}  // namespace sk
