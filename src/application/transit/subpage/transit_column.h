#pragma once

#include "domain/common/json.h"
#include "domain/entities/transit/transit_table.h"

#include <QList>
#include <QString>

#include <optional>

namespace sk {

// What a column subpage's location names: "/forms/table/<tableId>/subpage/<columnType>/<columnId>"
// with the query's "topicPageId" and "topicPageTitle" (none when absent).
struct TransitColumnRoute {
    QString tableId;
    QString columnType;  // "tp" for a page's TP column; anything else is a subtopic column
    QString columnId;    // the subtopic's id; carried but unused for a TP column
    std::optional<QString> topicPageId;
    std::optional<QString> topicPageTitle;

    bool isTpColumn() const { return columnType == QLatin1String("tp"); }
    bool operator==(const TransitColumnRoute&) const = default;
};

// One column of a table as its subpage shows it, resolved once from the route and the table.
struct TransitColumn {
    bool tp = false;
    QString columnId;
    // The page it belongs to: a TP column's page is the route's trimmed "topicPageId" when a page
    // has it, a subtopic column's the subtopic's page when it exists; else the first page.
    TransitTopicPage page;
    // The page's trimmed title, else the route's trimmed "topicPageTitle", else "Topic <order + 1>"
    // in the table's language.
    QString pageTitle;
    // Where its values and notes live in the sheet: "__tp__:" and the resolved page's id for a TP
    // column (every read and write, batch or single, uses that page), the subtopic id otherwise.
    QString key;
    // A TP column: the trimmed "header.tp" override, else "TP" (Malay table) or "ML" (English
    // table); a subtopic column: the subtopic's label as stored, `missingSubtopicLabel` when it
    // is gone.
    QString label;
    Json starChoiceSettings;  // the table's normalised TP or subtopic settings

    bool operator==(const TransitColumn&) const = default;
};

TransitColumn resolveTransitColumn(const TransitTable& table, const TransitColumnRoute& route,
                                   const QString& missingSubtopicLabel);

// The subtopics of the column's page, by order.
QList<TransitSubtopic> transitColumnPageSubtopics(const TransitTable& table, const TransitColumn& column);

// The ids of what is built for a column of table T with key K.
QString transitColumnFieldId(const QString& columnKey);            // "transit-column-field-" + K
QString transitColumnStatisticsFieldId(const QString& columnKey);  // "transit-column-statistics-" + K
QString transitSubpageTemplateId(const QString& tableId,
                                 const QString& columnKey);  // "transit-subpage-template-" + T + "-" + K
// "transit-subpage-" + T + "-" + K, every character but A-Z, a-z, 0-9, "_" and "-" made "_": the
// record entry the column's note images are linked to.
QString transitSubpageAttachmentEntryId(const QString& tableId, const QString& columnKey);
// "transit-saved-subpage-tp" / "transit-saved-subpage-rpm", titled "TP" / "RPM".
QString transitSavedSubpageTemplateId(bool tpColumn);
QString transitSavedSubpageTemplateTitle(bool tpColumn);

// The location of the column's full form: the path's segments percent-encoded, then
// "?topicPageId=" and "&topicPageTitle=" with the resolved page as query components.
QString transitColumnFullFormRoute(const QString& tableId, const TransitColumnRoute& route,
                                   const TransitColumn& column);

}  // namespace sk
