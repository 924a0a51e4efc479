/*
 * Percent-encodes text through QUrl, whose output is pure ASCII, so fromLatin1 loses nothing.
 */
#include "domain/common/uri_components.h"

#include <QUrl>

namespace sk {

QString encodeUriComponent(const QString& text) {
    return QString::fromLatin1(QUrl::toPercentEncoding(text, "!~*'()"));
}

QString encodeQueryComponent(const QString& text) {
    // A literal "+" is already "%2B" here, so it stays distinct from a blank.
    return QString::fromLatin1(QUrl::toPercentEncoding(text, " "))
        .replace(QLatin1Char(' '), QLatin1Char('+'));
}

}  // namespace sk
