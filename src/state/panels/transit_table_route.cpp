/*
 * Reads the forms panel's position out of a route path and words the label of a table form's
 * entry. The path tests are anchored at both ends and match whole segments, so a longer path never
 * passes for a shorter one.
 */
#include "state/panels/transit_table_route.h"

#include <QRegularExpression>

namespace sk {

std::optional<TransitTableRouteInfo> parseTransitTableRoute(const QString& path) {
    // Must come before the patterns, since "new" would otherwise match as a table ID.
    if (path == QStringLiteral("/forms/table/new")) return std::nullopt;
    // The captures are passed on as they stand in the path, without percent-decoding.
    // "/forms/table/t1/subpage/topic/c2" gives t1, topic and c2; with "/full-form" appended it
    // matches neither pattern here.
    static const QRegularExpression subpage(QStringLiteral("^/forms/table/([^/]+)/subpage/([^/]+)/([^/]+)$"));
    static const QRegularExpression table(QStringLiteral("^/forms/table/([^/]+)$"));
    if (const auto match = subpage.match(path); match.hasMatch())
        return TransitTableRouteInfo{match.captured(1), match.captured(2), match.captured(3)};
    if (const auto match = table.match(path); match.hasMatch())
        return TransitTableRouteInfo{match.captured(1), std::nullopt, std::nullopt};
    return std::nullopt;
}

bool isFormSubpagePath(const QString& path) {
    // One segment after "templates", with or without "/edit", so both the template's own page and
    // its editor match.
    static const QRegularExpression templatePage(QStringLiteral("^/forms/templates/[^/]+(?:/edit)?$"));
    static const QRegularExpression fullForm(QStringLiteral("^/forms/table/[^/]+/subpage/[^/]+/[^/]+/full-form$"));
    return path == QStringLiteral("/forms/new") || templatePage.match(path).hasMatch() || fullForm.match(path).hasMatch();
}

QString transitTablePanelLabel(const TransitTable& table, const std::optional<QString>& className,
                               const QString& fallback) {
    const QString name = table.templateName.trimmed();
    if (!name.isEmpty()) return name;
    const QString subject = table.subjectName.trimmed();
    const QString classText = className.value_or(QString()).trimmed();
    // Class "5A" with subject "Maths" gives "5A (Maths)". All parts are trimmed first, so one made
    // only of spaces counts as missing.
    if (!classText.isEmpty()) return subject.isEmpty() ? classText : classText + QStringLiteral(" (") + subject + QLatin1Char(')');
    return subject.isEmpty() ? fallback : subject;
}

}  // namespace sk
