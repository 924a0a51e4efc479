/*
 * Works out what a transit grid cell holds and how the grid lays out and sorts itself, from values
 * passed in and without keeping any state. Both cell resolvers walk the same layers, from unsaved
 * edits through the stored row to seeded form values and a default, and stop at the first layer
 * that answers, tagging the value with its source. They differ in whether a stored empty text
 * counts as an answer. The remaining functions take plain arguments and return widths, orders,
 * levels, dates, dialog lines or routes, so they can be called in any order.
 */
#include "state/transit/transit_cell_values.h"

#include "application/transit/transit_sheet_keys.h"
#include "core/time/timestamp.h"
#include "domain/common/unicode_text.h"
#include "domain/entities/transit/transit_star_choices.h"
#include "state/panels/route_encoding.h"
#include "state/transit/transit_topic_page_rules.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace sk {
namespace {

// A missing sheet, a missing key and a JSON null all read as "nothing seeded". A value that
// jsonString does not give as text comes back as its JSON dump, so a stored number 3 yields "3".
std::optional<QString> sharedText(const std::optional<TransitSheet>& sheet, const QString& key) {
    if (!sheet || !sheet->subtopicSharedFormValues.is_object()) return std::nullopt;
    const auto found = sheet->subtopicSharedFormValues.find(key.toStdString());
    if (found == sheet->subtopicSharedFormValues.end() || found->is_null()) return std::nullopt;
    if (const std::optional<QString> text = jsonString(*found)) return text;
    return QString::fromStdString(found->dump());
}

}  // namespace

const TransitStudentRow* transitStoredRow(const std::optional<TransitSheet>& sheet, const QString& studentId) {
    if (!sheet) return nullptr;
    const auto found = sheet->rows.constFind(studentId);
    return found == sheet->rows.cend() ? nullptr : &found.value();
}


QString transitCellSourceName(TransitCellSource source) {
    switch (source) {
        case TransitCellSource::pending: return QStringLiteral("pending");
        case TransitCellSource::persisted: return QStringLiteral("persisted");
        case TransitCellSource::seededDefault: return QStringLiteral("seededDefault");
        case TransitCellSource::tableDefault: return QStringLiteral("default");
    }
    // Reached only by a value outside the enumerators; having no default case lets the compiler
    // warn when a new source is added.
    return {};
}

TransitCellValue resolvedSubtopicValue(const TransitTable& table, const std::optional<TransitSheet>& sheet,
                                       const TransitPendingRowEdits& pending, const QString& studentId,
                                       const QString& subtopicId) {
    // A student with pending edits in other columns only falls through to the stored row, because
    // both the student and the column must be found.
    if (const auto edits = pending.constFind(studentId); edits != pending.cend())
        if (const auto edit = edits->constFind(subtopicId); edit != edits->cend())
            return {edit.value(), TransitCellSource::pending};
    // The test is whether the key exists, not whether it has text, so a cell that was cleared and
    // saved stays empty instead of showing the seeded value again.
    if (const TransitStudentRow* row = transitStoredRow(sheet, studentId))
        if (const auto stored = row->subtopicValues.constFind(subtopicId); stored != row->subtopicValues.cend())
            return {stored.value(), TransitCellSource::persisted};
    if (const auto seeded = sharedText(sheet, subtopicFullFormMetaStorageKey(subtopicId, kTransitInitialValueMetaKey)))
        return {*seeded, TransitCellSource::seededDefault};
    // Only student growth tables have a default option to show; other tables give empty text under
    // the same tableDefault source.
    if (table.tableType == TransitTableType::studentGrowth)
        return {resolveTransitDefaultSubtopicStoredValue(table), TransitCellSource::tableDefault};
    return {QString(), TransitCellSource::tableDefault};
}

TransitCellValue resolvedTpValue(const TransitTable& table, const std::optional<TransitSheet>& sheet,
                                 const TransitPendingRowEdits& pending, const QString& studentId,
                                 const QString& pageId) {
    if (const auto edits = pending.constFind(studentId); edits != pending.cend())
        if (const auto edit = edits->constFind(TransitStudentRow::tpColumnKeyForPage(pageId)); edit != edits->cend())
            return {edit.value(), TransitCellSource::pending};
    if (const TransitStudentRow* row = transitStoredRow(sheet, studentId)) {
        std::optional<QString> stored;
        // A page entry hides the row's tpValue even when it is empty: the value then counts as not
        // stored and the lookup goes on to the page's seeded TP.
        if (const auto byPage = row->tpValuesByPageId.constFind(pageId); byPage != row->tpValuesByPageId.cend())
            stored = byPage.value();
        else if (pageId == defaultTransitTopicPageId(table.id))
            stored = row->tpValue;
        if (stored && !stored->isEmpty()) return {*stored, TransitCellSource::persisted};
    }
    // A seeded TP and the empty text are both reported as tableDefault, unlike the subtopic
    // resolver, which marks its seeded value.
    return {sharedText(sheet, topicPageMetaStorageKey(pageId)).value_or(QString()), TransitCellSource::tableDefault};
}

QString transitColumnStoredValue(const TransitTable& table, const std::optional<TransitSheet>& sheet,
                                 const TransitColumn& column, const QString& studentId) {
    // No pending edits are passed in, so the result reflects the sheet, its seeds and the table's
    // default; a caller holding unsaved values must look at those first.
    if (!column.tp) return resolvedSubtopicValue(table, sheet, {}, studentId, column.columnId).value;
    const TransitStudentRow* row = transitStoredRow(sheet, studentId);
    if (!row) return {};
    if (const auto byPage = row->tpValuesByPageId.constFind(column.page.id); byPage != row->tpValuesByPageId.cend())
        return byPage.value();
    // The TP branch stops at the row: unlike resolvedTpValue it does not consult the page's seeded
    // TP, and an empty page value is returned as it is.
    return column.page.id == defaultTransitTopicPageId(table.id) ? row->tpValue : QString();
}

QString transitChoiceIdForStoredValue(const Json& settings, const QString& storedValue) {
    return resolveTransitStarChoiceIdForStoredValue(settings, storedValue).value_or(QString());
}

QString transitStoredValueFromChoiceId(const Json& settings, const QString& choiceId) {
    return resolveTransitStoredValueFromStarChoiceId(settings, choiceId);
}

TransitGridWidths transitGridWidths(qsizetype subtopicCount, double available) {
    TransitGridWidths widths;
    widths.subtopic = subtopicCount == 1 || subtopicCount == 2 ? 1.3 * 144 / double(subtopicCount) : 1.3 * 48;
    const double avail = std::max(0.0, available - 8);
    // With 3 subtopics and 800 available, avail is 792 and fixed is 35 + 187.2 + 56 + 78 + 18 =
    // 374.2, which leaves 417.8 for the name. With 400 available only 17.8 would be left, so the
    // name takes its minimum of 120 and the total of 494.2 no longer fits.
    const double fixed = kTransitNumberColumnWidth + double(subtopicCount) * widths.subtopic + kTransitActionColumnWidth +
                         kTransitTpColumnWidth + kTransitSpacerColumnWidth;
    widths.name = fixed < avail ? std::max(kTransitMinimumNameWidth, avail - fixed) : kTransitMinimumNameWidth;
    // The name is computed by subtracting fixed and is added back here, so the spare half pixel
    // also absorbs floating point rounding.
    widths.fits = widths.name + fixed <= avail + 0.5;
    return widths;
}

std::optional<bool> nextTransitSortDirection(std::optional<bool> current) {
    if (!current) return true;
    if (*current) return false;
    return std::nullopt;
}

std::vector<Student> orderedTransitStudents(std::vector<Student> students, std::optional<bool> numberAscending,
                                            std::optional<bool> nameAscending) {
    // Descending order swaps the operands rather than reversing the result, so students with equal
    // keys keep their incoming order in both directions.
    if (numberAscending) {
        const bool up = *numberAscending;
        std::stable_sort(students.begin(), students.end(), [up](const Student& a, const Student& b) {
            return up ? a.sortOrder < b.sortOrder : b.sortOrder < a.sortOrder;
        });
    } else if (nameAscending) {
        const bool up = *nameAscending;
        std::stable_sort(students.begin(), students.end(), [up](const Student& a, const Student& b) {
            return up ? a.displayName < b.displayName : b.displayName < a.displayName;
        });
    }
    return students;
}

QString calculateTransitTpValue(const TransitTable& table, const QStringList& values) {
    const qsizetype total = values.size();
    if (total == 0) return {};
    const qsizetype mastered = std::count_if(values.cbegin(), values.cend(), [&](const QString& value) {
        return isTransitStoredSubtopicMasteredValue(table, value);
    });
    if (mastered == 0) return QStringLiteral("1");
    // For example, 3 mastered of 10 gives 1.8 and so level 2, while 3 of 4 gives 4.5 and so level
    // 5. Both counts are converted to double first, since an integer division would drop the
    // fraction.
    const double level = std::ceil(double(mastered) / double(total) * 6);
    return QString::number(std::clamp(static_cast<int>(level), 1, 6));
}

QDate transitSubtopicDatePickerStart(const std::optional<QString>& tarikDate, const QDate& today) {
    static const QDate first(2000, 1, 1);
    static const QDate last(2100, 1, 1);
    QDate start = today;
    if (tarikDate)
        if (const std::optional<Timestamp> time = Timestamp::parseIso8601(*tarikDate))
            start = time->toDateTime().toLocalTime().date();
    // The clamp covers `today` as well as a parsed date, so the result lies in the range whichever
    // one was used.
    return std::clamp(start, first, last);
}

QStringList subtopicDeletionLines(const TransitTable& table, const QStringList& markedIds) {
    QStringList lines{QStringLiteral("The following subtopic columns will be deleted:")};
    // Going through the table rather than markedIds means that an id the table does not hold adds
    // no line, and an id marked twice adds one.
    for (const TransitSubtopic& subtopic : table.subtopics) {
        if (!markedIds.contains(subtopic.id)) continue;
        QString date;
        if (subtopic.tarikDate && !subtopic.tarikDate->isEmpty()) {
            const std::optional<Timestamp> time = Timestamp::parseIso8601(*subtopic.tarikDate);
            // The day is the local one: a time of 22:30 UTC on 4 March prints as 05/03 where local
            // time is three hours ahead.
            date = time ? time->toDateTime().toLocalTime().toString(QStringLiteral("dd/MM")) : *subtopic.tarikDate;
        }
        lines.append(QStringLiteral("- ") + subtopic.label + QStringLiteral(" (") + date + QLatin1Char(')'));
    }
    lines.append(QStringLiteral("Confirming this will permanently remove these columns. They cannot be recovered."));
    return lines;
}

QString transitSubtopicSubpageRoute(const QString& tableId, const QString& subtopicId, const QString& label) {
    // Each part is encoded on its own, so a "/" in an id or an "&" in a label cannot be taken for
    // route syntax.
    return QStringLiteral("/forms/table/") + encodeUriComponent(tableId) + QStringLiteral("/subpage/subtopic/") +
           encodeUriComponent(subtopicId) + QStringLiteral("?title=") + encodeUriComponent(label);
}

QString transitEditTableRoute(const QString& tableId, const QString& pageId) {
    QString route = QStringLiteral("/forms/table/") + encodeUriComponent(tableId) + QStringLiteral("/edit-table");
    if (!isBlank(pageId)) route += QStringLiteral("?pageId=") + encodeUriComponent(pageId);
    return route;
}

}  // namespace sk
