/*
 * Derives what a transit table's topic tabs show: the ordered pages, their labels and subtopics,
 * the next title, the deletion text and the TP route. The page lookups build on
 * resolvedTopicPages, whose list is never empty, so they take its first or last page without a
 * test. The default page id links the implied page to the subtopics that carry no page id. The
 * functions only read their arguments and return new values, leaving the table as it was.
 */
#include "state/transit/transit_topic_page_rules.h"

#include "core/time/timestamp.h"
#include "domain/common/unicode_text.h"
#include "state/panels/route_encoding.h"
#include "state/transit/transit_header_labels.h"

#include <QRegularExpression>

#include <algorithm>
#include <limits>

namespace sk {
namespace {

constexpr qsizetype kListedDeleteColumns = 6;

QString labelOr(const QString& title, const TransitTable& table, std::int64_t number) {
    const QString trimmed = trimUnicode(title);
    return trimmed.isEmpty() ? TransitTableLanguageLabels::topicPageDefaultTitle(table.tableLanguage, number) : trimmed;
}

QString shortDate(const QString& text) {
    const std::optional<Timestamp> time = Timestamp::parseIso8601(text);
    if (!time) return text;
    // Converted to local time before formatting, so the day can shift: 20:00 UTC on the 1st shows
    // as the 2nd in a UTC+8 zone.
    return time->toDateTime().toLocalTime().toString(QStringLiteral("dd/MM"));
}

}  // namespace

QString defaultTransitTopicPageId(const QString& tableId) { return tableId + QStringLiteral(":__page_default__"); }

QList<TransitTopicPage> resolvedTopicPages(const TransitTable& table) {
    if (table.topicPages.isEmpty())
        return {TransitTopicPage{defaultTransitTopicPageId(table.id), labelOr(table.topicName, table, 1), 0}};
    QList<TransitTopicPage> pages = table.topicPages;
    // Stable, so pages that share an order keep their stored sequence and the first page stays the
    // same from call to call.
    std::stable_sort(pages.begin(), pages.end(),
                     [](const TransitTopicPage& a, const TransitTopicPage& b) { return a.order < b.order; });
    return pages;
}

QString resolvedSelectedTopicPageId(const TransitTable& table, const std::optional<QString>& selected) {
    const QList<TransitTopicPage> pages = resolvedTopicPages(table);
    // An id that no longer matches a page, such as that of a deleted one, falls back to the first
    // page.
    if (selected && std::any_of(pages.cbegin(), pages.cend(), [&](const TransitTopicPage& page) { return page.id == *selected; }))
        return *selected;
    return pages.first().id;
}

QList<TransitSubtopic> transitSubtopicsForPage(const TransitTable& table, const QString& pageId) {
    const QString defaultId = defaultTransitTopicPageId(table.id);
    QList<TransitSubtopic> listed;
    // The default id stands in for a missing page id even when the table stores pages, so such a
    // subtopic is listed only when the default id is asked for.
    for (const TransitSubtopic& subtopic : table.subtopics)
        if (subtopic.pageId.value_or(defaultId) == pageId) listed.push_back(subtopic);
    std::stable_sort(listed.begin(), listed.end(),
                     [](const TransitSubtopic& a, const TransitSubtopic& b) { return a.order < b.order; });
    return listed;
}

QList<TransitSubtopic> transitSubtopicsForSelectedPage(const TransitTable& table,
                                                       const std::optional<QString>& selectedPageId) {
    return transitSubtopicsForPage(table, resolvedSelectedTopicPageId(table, selectedPageId));
}

QString topicTabLabel(const TransitTable& table, const TransitTopicPage& page) {
    // The number comes from the stored order, not from the place in the list: an untitled page
    // with order 4 is numbered 5 even if it is the second tab.
    return labelOr(page.title, table, page.order + 1);
}

QString transitTopicPageTitle(const TransitTable& table, const QString& pageId) {
    const QList<TransitTopicPage> pages = resolvedTopicPages(table);
    const auto found = std::find_if(pages.cbegin(), pages.cend(), [&](const TransitTopicPage& page) { return page.id == pageId; });
    return topicTabLabel(table, found == pages.cend() ? pages.first() : *found);
}

QString suggestNextTopicPageTitle(const TransitTable& table) {
    // The lazy first group leaves the whole trailing run of digits to the second: "Unit 12" splits
    // into "Unit " and "12", not "Unit 1" and "2".
    static const QRegularExpression numbered(QStringLiteral("^(.*?)(\\d+)(\\s*)$"));
    const QList<TransitTopicPage> pages = resolvedTopicPages(table);
    const auto match = numbered.match(trimUnicode(pages.last().title));
    if (match.hasMatch()) {
        bool parsed = false;
        const qlonglong number = match.captured(2).toLongLong(&parsed);
        // Adding one to the largest qlonglong would overflow, so that title gets the default one
        // below, as do digits too long to parse.
        if (parsed && number < std::numeric_limits<qlonglong>::max())
            return match.captured(1) + QStringLiteral("%1").arg(number + 1, match.capturedLength(2), 10, QChar('0')) +
                   match.captured(3);
    }
    return TransitTableLanguageLabels::topicPageDefaultTitle(table.tableLanguage, pages.size() + 1);
}

QStringList topicPageDeleteLines(const QString& tabLabel, const QList<TransitSubtopic>& columns) {
    QStringList lines{QStringLiteral("This will permanently delete \"") + tabLabel + QStringLiteral("\" and all of its contents."),
                      QStringLiteral("Subtopic columns to delete: ") + QString::number(columns.size())};
    for (qsizetype index = 0; index < std::min(columns.size(), kListedDeleteColumns); ++index) {
        const TransitSubtopic& column = columns[index];
        QString line = QStringLiteral("- ") + column.label;
        if (column.tarikDate) line += QStringLiteral(" (") + shortDate(*column.tarikDate) + QLatin1Char(')');
        lines.append(line);
    }
    // With 8 columns, 6 are listed and this line reads "...and 2 more"; with exactly 6 it is left
    // out.
    if (columns.size() > kListedDeleteColumns)
        lines.append(QStringLiteral("...and ") + QString::number(columns.size() - kListedDeleteColumns) + QStringLiteral(" more"));
    lines.append(QStringLiteral("Student values in those columns cannot be recovered."));
    return lines;
}

QString selectedTopicPageAfterDelete(const QList<TransitTopicPage>& pagesBefore, const QString& deletedPageId,
                                     const TransitTable& updated) {
    const auto found = std::find_if(pagesBefore.cbegin(), pagesBefore.cend(),
                                    [&](const TransitTopicPage& page) { return page.id == deletedPageId; });
    const qsizetype deletedIndex = found == pagesBefore.cend() ? 0 : found - pagesBefore.cbegin();
    const QList<TransitTopicPage> pages = resolvedTopicPages(updated);
    // Deleting index 2 selects index 1; deleting index 0 gives -1, which the clamp lifts to 0. The
    // upper bound covers an updated list that is shorter than expected, and it is at least 0
    // because resolved pages are never empty.
    return pages[std::clamp<qsizetype>(deletedIndex - 1, 0, pages.size() - 1)].id;
}

QString transitTpRoute(const TransitTable& table, const std::optional<QString>& selectedPageId) {
    QString title = trimUnicode(table.headerOverrides.value(kTransitHeaderTp));
    // An override of blanks only counts as unset.
    if (title.isEmpty()) title = defaultTransitHeaderLabel(kTransitHeaderTp, table.tableLanguage);
    const QString pageId = selectedPageId.value_or(defaultTransitTopicPageId(table.id));
    // The values are encoded one by one before joining, so that an "&" or "=" in a title does not
    // split the query.
    return QStringLiteral("/forms/table/") + encodeUriComponent(table.id) + QStringLiteral("/subpage/tp/tp?title=") + encodeUriComponent(title) +
           QStringLiteral("&topicPageId=") + encodeQueryComponent(pageId) + QStringLiteral("&topicPageTitle=") +
           encodeQueryComponent(transitTopicPageTitle(table, pageId));
}

}  // namespace sk
