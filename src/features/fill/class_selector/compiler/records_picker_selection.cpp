/*
 * Works out what the records picker shows and what it gives back, keeping nothing between calls. A
 * listing starts from the records the service finds eligible, keeps the picks and the filter that
 * still hold among them, then narrows and sorts the visible ones. Applying takes such a finished
 * listing, so that has to be built first, from the same offer and inputs. It compiles the
 * listing's picks, not its visible records.
 */
#include "features/fill/class_selector/compiler/records_picker_selection.h"

#include "core/logging/log.h"
#include "features/fill/class_selector/compiler/records_compiler_texts.h"

#include <algorithm>

namespace sk {

QStringList toggleRecordSelection(const QStringList& ids, const QString& id, int maximum) {
    // With a maximum of 1, working b over [a] gives [b], and working b again gives []. The branch
    // also keeps a maximum of 0 or less away from the loop below, whose condition would hold even
    // for an empty list.
    if (maximum <= 1) return !ids.isEmpty() && ids.first() == id ? QStringList() : QStringList{id};
    QStringList next = ids;
    // removeAll returns how many entries went, so a count above 0 means the id was selected and
    // has now been taken out.
    if (next.removeAll(id) > 0) return next;
    while (next.size() >= maximum) next.removeFirst();
    // The loop has left room for one more: with a maximum of 3, adding d to [a, b, c] drops a and
    // gives [b, c, d].
    next.append(id);
    return next;
}

bool matchesDateFilter(const Timestamp& savedAt, const std::optional<QDate>& from, const std::optional<QDate>& to) {
    // The save time becomes a local day before comparing, so a record saved at 23:30 local time
    // belongs to that day even where the UTC date is already the next one.
    const QDate day = savedAt.toDateTime().toLocalTime().date();
    if (from && day < *from) return false;
    if (to && day > *to) return false;
    return true;
}

QString idListForLog(const QStringList& ids) { return QLatin1Char('[') + ids.join(QStringLiteral(", ")) + QLatin1Char(']'); }

RecordsPickerListing listRecordsForPicker(const QList<SavedRecord>& activeRecords, const RecordsPickerChoices& choices,
                                          const RecordsPickerOffer& offer, const RecordsCompilerPanelInputs& inputs,
                                          const ClassSelectorRecordsCompilerService& service) {
    RecordsPickerListing listing;
    const QString classId = inputs.selectedClassId.value_or(QString());
    log(QStringLiteral("Dialog data loaded: totalSavedRecords=") + QString::number(activeRecords.size()) +
            QStringLiteral(" for selectedClassId=") + orNoneForLog(inputs.selectedClassId),
        QStringLiteral("RecordsCompiler"), LogLevel::fine);
    listing.eligible = service.eligibleRecords(activeRecords, offer.sourceId, offer.sourceTitle, classId,
                                               inputs.selectedClassName);
    // Goes through the picks, not the eligible records, so both lists come out in picking order
    // and entry i of one matches entry i of the other. applyRecordsPicker relies on that order to
    // find the newest picks.
    for (const QString& id : choices.selectedIds) {
        const auto record = std::find_if(listing.eligible.cbegin(), listing.eligible.cend(),
                                         [&id](const SavedRecord& eligible) { return eligible.id == id; });
        if (record == listing.eligible.cend()) continue;
        listing.selectedIds.append(id);
        listing.selected.append(*record);
    }
    // A field that is not among the offered labels is dropped, and without a field the value, the
    // header and the texts below stay unset too.
    if (offer.filterFieldId && offer.filterFieldLabels.contains(*offer.filterFieldId)) listing.filterFieldId = offer.filterFieldId;
    const QString* label = listing.filterFieldId ? offer.filterFieldLabels.find(*listing.filterFieldId) : nullptr;
    if (listing.filterFieldId && offer.filterValue &&
        service.resolveFilterValues(listing.eligible, *listing.filterFieldId).contains(*offer.filterValue))
        listing.filterValue = offer.filterValue;
    if (listing.filterFieldId) listing.filterHeader = RecordsCompilerTexts::filterHeader(label ? label->trimmed() : QString());
    for (const SavedRecord& record : listing.eligible) {
        if (listing.filterFieldId) {
            // Label "Subject" and value " Math " give "Subject: Math"; a blank label gives just
            // "Math", and a blank value gets no entry.
            const QString value = service.resolveFilterValue(record, *listing.filterFieldId).value_or(QString()).trimmed();
            const QString fieldLabel = label ? label->trimmed() : QString();
            if (!value.isEmpty())
                listing.filterTexts.insert(record.id, fieldLabel.isEmpty() ? value : fieldLabel + QStringLiteral(": ") + value);
        }
        // The filter and the dates narrow only the visible list: a pick they hide stays in the
        // selection gathered above.
        if (matchesConfiguredFilter(record, service, listing.filterFieldId, listing.filterValue) &&
            matchesDateFilter(record.savedAt, choices.dateFrom, choices.dateTo))
            listing.visible.append(record);
    }
    // Descending swaps the operands instead of negating the result, which keeps the ordering
    // strict; with the stable sort, records saved at the same time stay in their eligible order in
    // both directions.
    std::stable_sort(listing.visible.begin(), listing.visible.end(),
                     [descending = choices.sortDescending](const SavedRecord& a, const SavedRecord& b) {
                         return descending ? b.savedAt < a.savedAt : a.savedAt < b.savedAt;
                     });
    const auto dayOrNone = [](const std::optional<QDate>& day) {
        return day ? day->toString(Qt::ISODate) : QStringLiteral("(none)");
    };
    log(QStringLiteral("Dialog filter result: eligibleRecords=") + QString::number(listing.visible.size()) +
            QStringLiteral(" selectedIds=") + idListForLog(listing.selectedIds) + QStringLiteral(" dateFrom=") +
            dayOrNone(choices.dateFrom) + QStringLiteral(" dateTo=") + dayOrNone(choices.dateTo) +
            QStringLiteral(" filterField=") + orNoneForLog(listing.filterFieldId) + QStringLiteral(" filterValue=") +
            (listing.filterValue ? QStringLiteral("(set)") : QStringLiteral("(all)")),
        QStringLiteral("RecordsCompiler"), LogLevel::fine);
    return listing;
}

ClassSelectorRecordsCompilerPayload applyRecordsPicker(const RecordsPickerListing& listing,
                                                       const RecordsPickerOffer& offer,
                                                       const RecordsCompilerPanelInputs& inputs,
                                                       const ClassSelectorRecordsCompilerService& service) {
    // At least one pick is kept even when the configured maximum is 0 or less. The newest picks
    // are at the end, so 5 picks with a maximum of 3 skip the first 2.
    const qsizetype keep = std::max(1, inputs.config.maxRecords);
    const QList<SavedRecord> selected =
        listing.selected.size() <= keep ? listing.selected : listing.selected.mid(listing.selected.size() - keep);
    const QString* label = listing.filterFieldId ? offer.filterFieldLabels.find(*listing.filterFieldId) : nullptr;
    // The filter header goes along only when a filter value is set, while the field id goes along
    // whenever the listing has one.
    return buildRecordsCompilerPayload(
        selected, inputs, service,
        {offer.customLabelHeader, offer.dateHeader, listing.filterFieldId,
         label ? std::optional<QString>(*label) : std::nullopt, listing.filterValue ? listing.filterHeader : std::nullopt,
         listing.filterValue});
}

}  // namespace sk
