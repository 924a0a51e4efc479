#pragma once

#include "domain/entities/transit/transit_table.h"

#include <QList>
#include <QString>

namespace sk {

// How a table's topic pages and subtopic columns hang together. A table that stores no pages
// still has one, its default page; every operation on pages works on the materialised list.

// The id of a table's default page: the table id followed by ":__page_default__".
QString defaultTopicPageId(const QString& tableId);

// The stored pages in their order, or, when none is stored, the default page titled with the
// trimmed topic name (the table language's "Topic 1" when that is blank) at order 0.
QList<TransitTopicPage> materializedTopicPages(const TransitTable& table);

// The id of the first page of the materialised list.
QString firstTopicPageId(const TransitTable& table);

// The page a subtopic belongs to: its page id, or the table's default page when it has none.
QString topicPageIdOf(const TransitSubtopic& subtopic, const QString& tableId);

// The subtopics in their list order with each page's subtopics numbered 0, 1, 2, ...
QList<TransitSubtopic> renumberedPerPage(QList<TransitSubtopic> subtopics, const QString& tableId);

// The pages with each page's order set to its position.
QList<TransitTopicPage> renumberedPages(QList<TransitTopicPage> pages);

}  // namespace sk
