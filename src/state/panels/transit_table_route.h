#pragma once

#include "domain/entities/transit/transit_table.h"

#include <QString>

#include <optional>

namespace sk {

// The table-form path the forms panel is on: "/forms/table/<tableId>" or
// "/forms/table/<tableId>/subpage/<columnType>/<columnId>".
struct TransitTableRouteInfo {
    QString tableId;
    std::optional<QString> columnType;
    std::optional<QString> columnId;

    bool operator==(const TransitTableRouteInfo&) const = default;
};

// The table route of a path without its query; none for "/forms/table/new" and every other path.
std::optional<TransitTableRouteInfo> parseTransitTableRoute(const QString& path);

// Whether the path belongs to the form builder or a form's fill ("/forms/new", a template and its
// editor, a table subpage's full form), where the forms panel shows the form's outline.
bool isFormSubpagePath(const QString& path);

// "<tableId>:__page_default__": the page of the subtopics of a table without topic pages.
QString defaultTransitTopicPageId(const QString& tableId);

// The subtopics listed under the table's selected topic page (the first page when none is
// selected or the selected one is gone), by their order. A table without topic pages has one
// page, the default one, which holds the subtopics without a page id.
QList<TransitSubtopic> transitSubtopicsForSelectedPage(const TransitTable& table,
                                                       const std::optional<QString>& selectedPageId);

// The title of the topic page `pageId` (the first page when no page has that id): its trimmed
// title, else "Topic <n>" ("Topik <n>") in the table's language. Without topic pages the table's
// trimmed topic name, else "Topic 1".
QString transitTopicPageTitle(const TransitTable& table, const QString& pageId);

// Where the TP tile leads: "/forms/table/<id>/subpage/tp/tp?title=...&topicPageId=...&topicPageTitle=...".
// The title is the table's "header.tp" override when set, else "TP" for a Malay table and "ML"
// for an English one; the page is the selected one, else the default page id.
QString transitTpRoute(const TransitTable& table, const std::optional<QString>& selectedPageId);

// The label of the table's primary entry: its template name; else the class name with the
// subject in brackets (or alone); else the subject; else `fallback`.
QString transitTablePanelLabel(const TransitTable& table, const std::optional<QString>& className,
                               const QString& fallback);

}  // namespace sk
