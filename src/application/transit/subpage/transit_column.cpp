/*
 * Resolves a column's route against its table, then derives ids, the page's subtopics and the full
 * form's location. resolveTransitColumn comes first, because the functions for subtopics and
 * location take its result. Inside it the page is settled before the title and the key, which are
 * built from it. A page or subtopic that cannot be found leads to a fallback, not to an error.
 */
#include "application/transit/subpage/transit_column.h"

#include "application/transit/transit_topic_pages.h"
#include "domain/common/uri_components.h"
#include "domain/entities/transit/transit_sheet.h"

#include <algorithm>

namespace sk {
namespace {

// The pointer leads into the table's own list, so it holds only while the table lives and its
// subtopics are unchanged.
const TransitSubtopic* findSubtopic(const TransitTable& table, const QString& id) {
    const auto found = std::find_if(table.subtopics.cbegin(), table.subtopics.cend(),
                                    [&id](const TransitSubtopic& subtopic) { return subtopic.id == id; });
    return found == table.subtopics.cend() ? nullptr : &*found;
}

// The list must not be empty, since an unknown id is answered with its first page.
TransitTopicPage pageWithId(const QList<TransitTopicPage>& pages, const QString& id) {
    const auto found = std::find_if(pages.cbegin(), pages.cend(),
                                    [&id](const TransitTopicPage& page) { return page.id == id; });
    return found == pages.cend() ? pages.first() : *found;
}

QString columnLabel(const TransitTable& table, bool tp, const TransitSubtopic* subtopic,
                    const QString& missingSubtopicLabel) {
    if (!tp) return subtopic ? subtopic->label : missingSubtopicLabel;
    // An override of blanks only counts as none, and the language then decides.
    const QString override = table.headerOverrides.value(QStringLiteral("header.tp")).trimmed();
    if (!override.isEmpty()) return override;
    return table.tableLanguage == TransitTableLanguage::bahasaMelayu ? QStringLiteral("TP")
                                                                     : QStringLiteral("ML");
}

}  // namespace

TransitColumn resolveTransitColumn(const TransitTable& table, const TransitColumnRoute& route,
                                   const QString& missingSubtopicLabel) {
    TransitColumn column;
    column.tp = route.isTpColumn();
    column.columnId = route.columnId;
    QList<TransitTopicPage> pages = materializedTopicPages(table);
    // Sorting has to come before pageWithId, whose fallback is the first page. Pages of equal
    // order keep the sequence they had.
    std::stable_sort(pages.begin(), pages.end(),
                     [](const TransitTopicPage& a, const TransitTopicPage& b) { return a.order < b.order; });
    const TransitSubtopic* subtopic = column.tp ? nullptr : findSubtopic(table, route.columnId);
    // A TP column trusts the route's page id, while a subtopic column ignores it and asks the
    // subtopic itself, or takes the default page when the subtopic is gone.
    const QString wanted =
        column.tp ? route.topicPageId.value_or(QString()).trimmed()
                  : (subtopic ? topicPageIdOf(*subtopic, table.id) : defaultTopicPageId(table.id));
    column.page = pageWithId(pages, wanted);
    column.pageTitle = column.page.title.trimmed();
    if (column.pageTitle.isEmpty()) column.pageTitle = route.topicPageTitle.value_or(QString()).trimmed();
    // Orders count from 0 and titles from 1, so an untitled page of order 2 is numbered 3.
    if (column.pageTitle.isEmpty())
        column.pageTitle =
            TransitTableLanguageLabels::topicPageDefaultTitle(table.tableLanguage, column.page.order + 1);
    // Built from the page found and not from the id asked for: a route naming an unknown page uses
    // the key of the first page.
    column.key = column.tp ? TransitStudentRow::tpColumnKeyForPage(column.page.id) : route.columnId;
    column.label = columnLabel(table, column.tp, subtopic, missingSubtopicLabel);
    column.starChoiceSettings =
        column.tp ? table.resolvedTpStarChoiceSettings() : table.resolvedSubtopicStarChoiceSettings();
    return column;
}

QList<TransitSubtopic> transitColumnPageSubtopics(const TransitTable& table, const TransitColumn& column) {
    QList<TransitSubtopic> subtopics;
    for (const TransitSubtopic& subtopic : table.subtopics) {
        // Uses the same page lookup as resolveTransitColumn, so that a subtopic and its column
        // agree on the page.
        if (topicPageIdOf(subtopic, table.id) == column.page.id) subtopics.append(subtopic);
    }
    std::stable_sort(subtopics.begin(), subtopics.end(),
                     [](const TransitSubtopic& a, const TransitSubtopic& b) { return a.order < b.order; });
    return subtopics;
}

QString transitColumnFieldId(const QString& columnKey) {
    return QStringLiteral("transit-column-field-") + columnKey;
}

QString transitColumnStatisticsFieldId(const QString& columnKey) {
    return QStringLiteral("transit-column-statistics-") + columnKey;
}

QString transitSubpageTemplateId(const QString& tableId, const QString& columnKey) {
    return QStringLiteral("transit-subpage-template-") + tableId + u'-' + columnKey;
}

QString transitSubpageAttachmentEntryId(const QString& tableId, const QString& columnKey) {
    QString id = QStringLiteral("transit-subpage-") + tableId + u'-' + columnKey;
    // Replaced one for one, so the length stays the same: a key "__tp__:p1" ends as "__tp___p1".
    // Letters outside ASCII are replaced as well.
    for (QChar& c : id) {
        const char16_t u = c.unicode();
        const bool kept = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ||
                          u == '_' || u == '-';
        if (!kept) c = u'_';
    }
    return id;
}

QString transitSavedSubpageTemplateId(bool tpColumn) {
    return tpColumn ? QStringLiteral("transit-saved-subpage-tp")
                    : QStringLiteral("transit-saved-subpage-rpm");
}

QString transitSavedSubpageTemplateTitle(bool tpColumn) {
    return tpColumn ? QStringLiteral("TP") : QStringLiteral("RPM");
}

QString transitColumnFullFormRoute(const QString& tableId, const TransitColumnRoute& route,
                                   const TransitColumn& column) {
    // The column's type and id come from the route, but the page id and title come from the
    // resolved column, so the full form gets the page actually shown even when the route named
    // none.
    return QStringLiteral("/forms/table/") + encodeUriComponent(tableId) + QStringLiteral("/subpage/") +
           encodeUriComponent(route.columnType) + u'/' + encodeUriComponent(route.columnId) +
           QStringLiteral("/full-form?topicPageId=") + encodeQueryComponent(column.page.id) +
           QStringLiteral("&topicPageTitle=") + encodeQueryComponent(column.pageTitle);
}

}  // namespace sk
