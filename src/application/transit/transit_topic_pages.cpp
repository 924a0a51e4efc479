/*
 * Gives a table without stored pages one default page whose id is derived from the table id, so
 * that page lookups and subtopics without a page id meet on the same id. Renumbering works on
 * copies and goes by list position, ignoring the old order values.
 */
#include "application/transit/transit_topic_pages.h"

#include "domain/common/unicode_text.h"

#include <QHash>

namespace sk {

QString defaultTopicPageId(const QString& tableId) { return tableId + QStringLiteral(":__page_default__"); }

QList<TransitTopicPage> materializedTopicPages(const TransitTable& table) {
    if (!table.topicPages.isEmpty()) return table.topicPages;
    const QString title = trimUnicode(table.topicName);
    return {TransitTopicPage{defaultTopicPageId(table.id),
                             title.isEmpty() ? TransitTableLanguageLabels::topicPageDefaultTitle(table.tableLanguage, 1)
                                             : title,
                             0}};
}

QString firstTopicPageId(const TransitTable& table) {
    return table.topicPages.isEmpty() ? defaultTopicPageId(table.id) : table.topicPages.front().id;
}

QString topicPageIdOf(const TransitSubtopic& subtopic, const QString& tableId) {
    return subtopic.pageId ? *subtopic.pageId : defaultTopicPageId(tableId);
}

QList<TransitSubtopic> renumberedPerPage(QList<TransitSubtopic> subtopics, const QString& tableId) {
    QHash<QString, std::int64_t> next;
    // An unseen page starts at 0 because QHash creates a missing counter with that value.
    // Subtopics on pages A, B, A get the orders 0, 0, 1.
    for (TransitSubtopic& subtopic : subtopics) subtopic.order = next[topicPageIdOf(subtopic, tableId)]++;
    return subtopics;
}

QList<TransitTopicPage> renumberedPages(QList<TransitTopicPage> pages) {
    for (qsizetype index = 0; index < pages.size(); ++index) pages[index].order = index;
    return pages;
}

}  // namespace sk
