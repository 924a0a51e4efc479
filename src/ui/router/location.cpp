/*
 * Splits location texts into path and query, and looks up or drops query parameters while the
 * stored query stays in its written, still encoded form.
 */
#include "ui/router/location.h"

#include <QUrl>
#include <QUrlQuery>

namespace sk {

Location Location::parse(const QString& text) {
    const QString withoutFragment = text.section(QLatin1Char('#'), 0, 0);
    const qsizetype mark = withoutFragment.indexOf(QLatin1Char('?'));
    if (mark < 0) return {withoutFragment, {}};
    // Only the first "?" splits: "/a?b?c" gives the query "b?c".
    return {withoutFragment.left(mark), withoutFragment.mid(mark + 1)};
}

QString Location::text() const { return query.isEmpty() ? path : path + QLatin1Char('?') + query; }

std::optional<QString> Location::queryValue(const QString& name) const {
    // QUrlQuery keeps "+" as it is; a plus meant as a plus arrives as "%2B".
    QString spaced = query;
    // Done before any decoding, so that a "%2B" is not yet a plus and survives.
    spaced.replace(QLatin1Char('+'), QStringLiteral("%20"));
    const QUrlQuery items(spaced);
    if (!items.hasQueryItem(name)) return std::nullopt;
    return items.queryItemValue(name, QUrl::FullyDecoded);
}

Location Location::withoutQueryItem(const QString& name) const {
    QStringList kept;
    for (const QString& item : query.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        // The key is decoded for the comparison only. Dropping "a" from "a=1&b=2&a=3" removes both
        // and leaves "b=2".
        const QString key = QUrl::fromPercentEncoding(item.section(QLatin1Char('='), 0, 0).toUtf8());
        if (key != name) kept << item;
    }
    return {path, kept.join(QLatin1Char('&'))};
}

}  // namespace sk
