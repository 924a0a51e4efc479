/*
 * Renders a navigation failure as one line, with its path cut at the first "?" or "#": "/a?x#y"
 * becomes "/a".
 */
#include "domain/entities/navigation_error.h"

namespace sk {
QString navigationPathWithoutQuery(const QString& path) {
    for (qsizetype i = 0; i < path.size(); ++i) {
        if (path[i] == u'?' || path[i] == u'#') return path.left(i);
    }
    return path;
}

QString toText(const NavigationError& error) {
    // One arg call fills all places together, so a "%2" inside the path is not replaced.
    return QStringLiteral("NavigationError(path: %1, reason: %2, at: %3)")
        .arg(navigationPathWithoutQuery(error.requestedPath), error.reason,
             error.occurredAt.toIso8601().replace(u'T', u' '));
}

}  // namespace sk
