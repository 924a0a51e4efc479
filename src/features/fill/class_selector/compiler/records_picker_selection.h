#pragma once

#include "features/fill/class_selector/compiler/records_compiler_panel_decisions.h"

#include <QDate>
#include <QHash>

namespace sk {

// The selection after the teacher works record `id` in the picker: a selected record leaves it;
// another is added at the end, the oldest picks dropped first until it fits `maximum`. With a
// maximum of 1 the record replaces the selection, or clears it when it was the one selected.
QStringList toggleRecordSelection(const QStringList& ids, const QString& id, int maximum);

// Whether a record saved at `savedAt` falls in the range of local days from `from` to `to`, both
// included; an open end does not limit.
bool matchesDateFilter(const Timestamp& savedAt, const std::optional<QDate>& from, const std::optional<QDate>& to);

// What the panel hands the picker when it opens: its resolved offer, fixed while the picker is
// open.
struct RecordsPickerOffer {
    OrderedMap<QString> filterFieldLabels;
    std::optional<QString> customLabelHeader;
    QString dateHeader;
    std::optional<QString> sourceId;
    std::optional<QString> sourceTitle;
    std::optional<QString> filterFieldId;
    std::optional<QString> filterValue;
};

// The picker's own choices, from opening to closing.
struct RecordsPickerChoices {
    bool sortDescending = true;
    std::optional<QDate> dateFrom;
    std::optional<QDate> dateTo;
    QStringList selectedIds;  // in the order picked
    bool operator==(const RecordsPickerChoices&) const = default;
};

// What the picker lists for its choices over the active saved records.
struct RecordsPickerListing {
    QList<SavedRecord> eligible;
    // The eligible records in the runtime filter and the date range, by save time.
    QList<SavedRecord> visible;
    // The selection kept: only records still eligible (this class, this source), in their order.
    QStringList selectedIds;
    QList<SavedRecord> selected;
    std::optional<QString> filterFieldId;  // only when offered
    std::optional<QString> filterValue;    // only when one of the eligible records' values
    std::optional<QString> filterHeader;   // while a field is set
    QHash<QString, QString> filterTexts;   // record id -> "Subject: Math", for records that have one
};

RecordsPickerListing listRecordsForPicker(const QList<SavedRecord>& activeRecords, const RecordsPickerChoices& choices,
                                          const RecordsPickerOffer& offer, const RecordsCompilerPanelInputs& inputs,
                                          const ClassSelectorRecordsCompilerService& service);

// What Apply gives: the selection cut to its newest `maxRecords` picks, compiled anew.
ClassSelectorRecordsCompilerPayload applyRecordsPicker(const RecordsPickerListing& listing,
                                                       const RecordsPickerOffer& offer,
                                                       const RecordsCompilerPanelInputs& inputs,
                                                       const ClassSelectorRecordsCompilerService& service);

// "[a, b]": the picker's log lines.
QString idListForLog(const QStringList& ids);

}  // namespace sk
