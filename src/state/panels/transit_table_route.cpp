#include "state/panels/transit_table_route.h"

#include "state/panels/route_encoding.h"

#include <QRegularExpression>

#include <algorithm>

namespace sk {
namespace {

QList<TransitTopicPage> pagesByOrder(const TransitTable& table) {
    QList<TransitTopicPage> pages = table.topicPages;
    std::stable_sort(pages.begin(), pages.end(),
                     [](const TransitTopicPage& a, const TransitTopicPage& b) { return a.order < b.order; });
    return pages;
}

QString pageTitleOr(const QString& title, const TransitTable& table, std::int64_t number) {
    const QString trimmed = title.trimmed();
    return trimmed.isEmpty() ? TransitTableLanguageLabels::topicPageDefaultTitle(table.tableLanguage, number) : trimmed;
}

}  // namespace

std::optional<TransitTableRouteInfo> parseTransitTableRoute(const QString& path) {
    if (path == QStringLiteral("/forms/table/new")) return std::nullopt;
    static const QRegularExpression subpage(QStringLiteral("^/forms/table/([^/]+)/subpage/([^/]+)/([^/]+)$"));
    static const QRegularExpression table(QStringLiteral("^/forms/table/([^/]+)$"));
    if (const auto match = subpage.match(path); match.hasMatch())
        return TransitTableRouteInfo{match.captured(1), match.captured(2), match.captured(3)};
    if (const auto match = table.match(path); match.hasMatch())
        return TransitTableRouteInfo{match.captured(1), std::nullopt, std::nullopt};
    return std::nullopt;
}

bool isFormSubpagePath(const QString& path) {
    static const QRegularExpression templatePage(QStringLiteral("^/forms/templates/[^/]+(?:/edit)?$"));
    static const QRegularExpression fullForm(QStringLiteral("^/forms/table/[^/]+/subpage/[^/]+/[^/]+/full-form$"));
    return path == QStringLiteral("/forms/new") || templatePage.match(path).hasMatch() || fullForm.match(path).hasMatch();
}

QString defaultTransitTopicPageId(const QString& tableId) { return tableId + QStringLiteral(":__page_default__"); }

QList<TransitSubtopic> transitSubtopicsForSelectedPage(const TransitTable& table,
                                                       const std::optional<QString>& selectedPageId) {
    const QString defaultId = defaultTransitTopicPageId(table.id);
    const QList<TransitTopicPage> pages = pagesByOrder(table);
    QString pageId = pages.isEmpty() ? defaultId : pages.first().id;
    if (selectedPageId && std::any_of(pages.cbegin(), pages.cend(),
                                      [&](const TransitTopicPage& page) { return page.id == *selectedPageId; }))
        pageId = *selectedPageId;
    QList<TransitSubtopic> listed;
    for (const TransitSubtopic& subtopic : table.subtopics)
        if (subtopic.pageId.value_or(defaultId) == pageId) listed.push_back(subtopic);
    std::stable_sort(listed.begin(), listed.end(),
                     [](const TransitSubtopic& a, const TransitSubtopic& b) { return a.order < b.order; });
    return listed;
}

QString transitTopicPageTitle(const TransitTable& table, const QString& pageId) {
    const QList<TransitTopicPage> pages = pagesByOrder(table);
    if (pages.isEmpty()) return pageTitleOr(table.topicName, table, 1);
    const auto found = std::find_if(pages.cbegin(), pages.cend(), [&](const TransitTopicPage& page) { return page.id == pageId; });
    const TransitTopicPage& page = found == pages.cend() ? pages.first() : *found;
    return pageTitleOr(page.title, table, page.order + 1);
}

QString transitTpRoute(const TransitTable& table, const std::optional<QString>& selectedPageId) {
    QString title = table.headerOverrides.value(QStringLiteral("header.tp")).trimmed();
    if (title.isEmpty())
        title = table.tableLanguage == TransitTableLanguage::bahasaMelayu ? QStringLiteral("TP") : QStringLiteral("ML");
    const QString pageId = selectedPageId.value_or(defaultTransitTopicPageId(table.id));
    return QStringLiteral("/forms/table/") + table.id + QStringLiteral("/subpage/tp/tp?title=") + encodeUriComponent(title) +
           QStringLiteral("&topicPageId=") + encodeQueryComponent(pageId) + QStringLiteral("&topicPageTitle=") +
           encodeQueryComponent(transitTopicPageTitle(table, pageId));
}

QString transitTablePanelLabel(const TransitTable& table, const std::optional<QString>& className,
                               const QString& fallback) {
    const QString name = table.templateName.trimmed();
    if (!name.isEmpty()) return name;
    const QString subject = table.subjectName.trimmed();
    const QString classText = className.value_or(QString()).trimmed();
    if (!classText.isEmpty()) return subject.isEmpty() ? classText : classText + QStringLiteral(" (") + subject + QLatin1Char(')');
    return subject.isEmpty() ? fallback : subject;
}

}  // namespace sk
