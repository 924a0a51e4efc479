#pragma once

#include "domain/entities/transit/transit_table.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace sk {

// How a transit table's topic pages read on screen: one set of rules for the editor, its tab
// strip, its subpages and the secondary panel. A table that stores no pages shows one implied
// page, its default page, which holds the subtopics without a page id.

// "<tableId>:__page_default__".
QString defaultTransitTopicPageId(const QString& tableId);

// The stored pages sorted by order (stable); without stored pages the implied page at order 0,
// titled with the trimmed topic name, else "Topic 1" ("Topik 1") in the table's language. Never
// empty.
QList<TransitTopicPage> resolvedTopicPages(const TransitTable& table);

// `selected` when one of the resolved pages has that id, else the first resolved page's id.
QString resolvedSelectedTopicPageId(const TransitTable& table, const std::optional<QString>& selected);

// The subtopics of the page (a subtopic without a page id on the default page), by order.
QList<TransitSubtopic> transitSubtopicsForPage(const TransitTable& table, const QString& pageId);

// The subtopics of the selected page as resolved above.
QList<TransitSubtopic> transitSubtopicsForSelectedPage(const TransitTable& table,
                                                       const std::optional<QString>& selectedPageId);

// A tab's label: the page's trimmed title, else "Topic <order + 1>" in the table's language.
QString topicTabLabel(const TransitTable& table, const TransitTopicPage& page);

// The label of the resolved page `pageId`, or of the first page when no page has that id.
QString transitTopicPageTitle(const TransitTable& table, const QString& pageId);

// The title of a page added after the last: the last title's trailing number plus one, padded
// with zeros to the digits it had ("Unit 09" gives "Unit 10", "Week 007" "Week 008"), trailing
// blanks kept; else "Topic <pages + 1>" in the table's language.
QString suggestNextTopicPageTitle(const TransitTable& table);

// The lines of "Delete topic tab?" for the page with the given tab label and columns: the
// sentence, the count, up to 6 columns as "- <label> (<dd/MM>)" (the date text itself when it
// reads as no time, nothing without a date), "...and <n> more", and the closing warning.
// Dates are shown in local time.
QStringList topicPageDeleteLines(const QString& tabLabel, const QList<TransitSubtopic>& columns);

// The page selected after `deletedPageId` went: of the updated table's resolved pages the one
// just before the deleted page's index among `pagesBefore` (the first when it was first or not
// there), kept within the list.
QString selectedTopicPageAfterDelete(const QList<TransitTopicPage>& pagesBefore, const QString& deletedPageId,
                                     const TransitTable& updated);

// Where the TP tile leads: "/forms/table/<id>/subpage/tp/tp?title=...&topicPageId=...&topicPageTitle=...".
// The title is the table's "header.tp" override when set, else "TP" for a Malay table and "ML"
// for an English one; the page is the selected one, else the default page id.
QString transitTpRoute(const TransitTable& table, const std::optional<QString>& selectedPageId);

}  // namespace sk
