#pragma once

#include "application/compiler/class_selector_records_compiler_service.h"
#include "domain/entities/class_group.h"
#include "domain/entities/saved_record_list.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace sk {

// What a records compiler panel is given by the block that places it. A new set comes with every
// change of the fill; the panel never writes it.
struct RecordsCompilerPanelInputs {
    QString fieldId;  // for log lines; "" when the caller has none
    ClassSelectorRecordsCompilerConfig config;
    // Whose values are compiled: the fill passes the active students of the chosen class.
    QList<Student> students;
    ClassSelectorRecordsCompilerPayload payload;
    std::optional<QString> selectedClassId;
    // Matches records that carry no class id; none when the class is not a usable one.
    std::optional<QString> selectedClassName;
    std::optional<QString> validationError;
    // A stored value looked at: nothing can be changed.
    bool locked = false;
    // Whether the picker shows the chips of its selection.
    bool showSelectedRecordsHeader = true;
};

// The teacher's runtime filter choice in the panel: a field of the source form and one of its
// values, trimmed, none when blank.
struct RecordsCompilerFilterChoice {
    std::optional<QString> fieldId;
    std::optional<QString> value;

    static RecordsCompilerFilterChoice fromPayload(const ClassSelectorRecordsCompilerPayload& payload);
    // The choice to keep when the panel gets `next` after `previous`: taken from `next` again only
    // when its stored filter field or value differs, else the one made here stays.
    RecordsCompilerFilterChoice followed(const ClassSelectorRecordsCompilerPayload& previous,
                                         const ClassSelectorRecordsCompilerPayload& next) const;
    bool operator==(const RecordsCompilerFilterChoice&) const = default;
};

// Everything the panel shows and offers, worked out from its inputs, the filter choice and what is
// loaded. Templates and records that are still loading, or failed, count as none.
struct RecordsCompilerContext {
    std::optional<FormTemplate> source;  // the source form, when it is on this device
    std::optional<QString> customLabelHeader;
    QString dateHeader;                     // never empty
    OrderedMap<QString> filterFieldLabels;  // field id -> label, without the date and label fields
    // The eligible records of the chosen class and source; none while the records are not loaded
    // or no class is chosen.
    std::optional<QList<SavedRecord>> eligible;
    std::optional<QString> effectiveFilterField;  // the chosen one, else the only one offered
    QStringList filterValues;                     // of the eligible records for that field
    std::optional<QString> selectedFilterValue;

    bool sourceResolves() const { return source.has_value(); }
    std::optional<QString> sourceId() const;
    std::optional<QString> sourceTitle() const;
};

RecordsCompilerContext resolveRecordsCompilerContext(const RecordsCompilerPanelInputs& inputs,
                                                     const RecordsCompilerFilterChoice& choice,
                                                     const QList<FormTemplate>* templates,
                                                     const QList<SavedRecord>* activeRecords,
                                                     const ClassSelectorRecordsCompilerService& service);

// The header of the compiled dates: the configured one; without a connected date field the stored
// one, else "Date"; the source's label of that field; the stored one; "Date".
QString resolveRecordsCompilerDateHeader(const ClassSelectorRecordsCompilerConfig& config,
                                         const ClassSelectorRecordsCompilerPayload& payload,
                                         const std::optional<FormTemplate>& source);
// The source's trimmed label of the custom-label field, while the custom label is on.
std::optional<QString> resolveRecordsCompilerCustomLabelHeader(const ClassSelectorRecordsCompilerConfig& config,
                                                               const std::optional<FormTemplate>& source);
// The same over the template snapshots of the records, the first label found.
std::optional<QString> resolveCustomLabelHeaderFromRecords(const ClassSelectorRecordsCompilerConfig& config,
                                                           const QList<SavedRecord>& records);
// The label a stored filter field goes by: the offered one, the stored label, what follows the
// first ":" of the stored header, the id itself; the first that is not blank, trimmed.
std::optional<QString> resolvePersistedFilterFieldLabel(const OrderedMap<QString>& filterFieldLabels,
                                                        const ClassSelectorRecordsCompilerPayload& payload,
                                                        const std::optional<QString>& fieldId);
// Whether the record's value of the field equals the value, letter case aside; true without a
// field or a value.
bool matchesConfiguredFilter(const SavedRecord& record, const ClassSelectorRecordsCompilerService& service,
                             const std::optional<QString>& fieldId, const std::optional<QString>& value);

// The payload after a filter choice: the field only when offered, the value only when one of the
// eligible records' values; with both, compiled records whose eligible source record does not
// match are dropped (those whose source is no longer eligible stay). Headers stay.
ClassSelectorRecordsCompilerPayload persistRecordsCompilerFilter(const RecordsCompilerPanelInputs& inputs,
                                                                 const RecordsCompilerContext& context,
                                                                 const ClassSelectorRecordsCompilerService& service,
                                                                 const std::optional<QString>& fieldId,
                                                                 const std::optional<QString>& value);

// The compiled records without record `index`, or with record `from` moved to `to` (its final
// place); everything else stays.
ClassSelectorRecordsCompilerPayload withoutCompiledRecord(const ClassSelectorRecordsCompilerPayload& payload, int index);
ClassSelectorRecordsCompilerPayload withCompiledRecordMoved(const ClassSelectorRecordsCompilerPayload& payload, int from,
                                                            int to);

// What Apply of the picker gives for its selection.
struct RecordsCompilerSelectionHeaders {
    std::optional<QString> customLabelHeader;
    QString dateHeader;
    std::optional<QString> filterFieldId;
    std::optional<QString> filterFieldLabel;
    std::optional<QString> filterHeader;
    std::optional<QString> filterValue;
};

// One compiled record per saved record, in the given order, over the panel's students: each
// student's answer in the record's own class selector, formatted as its cells show it and cut to
// five user-perceived characters, with its touched flag; the headers as given, falling back to
// the stored payload's (the custom label's then to the records' own).
ClassSelectorRecordsCompilerPayload buildRecordsCompilerPayload(const QList<SavedRecord>& selected,
                                                                const RecordsCompilerPanelInputs& inputs,
                                                                const ClassSelectorRecordsCompilerService& service,
                                                                const RecordsCompilerSelectionHeaders& headers);

// The records of a stored list, as the compiler's rules take them.
QList<SavedRecord> savedRecordsOf(const SavedRecordList& list);

// "(none)" for none, else the text; the panel's and the picker's log lines.
QString orNoneForLog(const std::optional<QString>& text);

}  // namespace sk
