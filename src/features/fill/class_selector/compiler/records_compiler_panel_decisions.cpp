/*
 * Makes the panel's decisions without touching a widget: what there is to show, and which payload
 * an action leads to. resolveRecordsCompilerContext derives the source form, headers, filter
 * choices and eligible records from the inputs, and persistRecordsCompilerFilter checks a new
 * filter against that context. The functions that filter, remove or move start from a copy of the
 * current payload, while buildRecordsCompilerPayload makes its records afresh from the selected
 * ones. Results are returned and the inputs stay unchanged, so the caller has to hand the new
 * payload on.
 */
#include "features/fill/class_selector/compiler/records_compiler_panel_decisions.h"

#include "core/logging/log.h"
#include "domain/text/class_selector_value_text.h"
#include "domain/text/compiled_class_selector_text.h"
#include "features/fill/class_selector/compiler/records_compiler_texts.h"

namespace sk {
namespace {

const QString kCompilerDecisionsLog = QStringLiteral("RecordsCompiler");

// Blank and missing both become nullopt, so the callers can chain fallbacks with a plain test: "
// Date " gives "Date", "   " gives none.
std::optional<QString> trimmedNonBlank(const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    const QString trimmed = text->trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

// The trimmed label of the first field with that id and a label that is not blank.
std::optional<QString> labelOfField(const QList<FormField>& fields, const std::optional<QString>& fieldId) {
    if (!fieldId) return std::nullopt;
    for (const FormField& field : fields) {
        if (field.id != *fieldId) continue;
        if (const auto label = trimmedNonBlank(field.label)) return label;
    }
    return std::nullopt;
}

// The rule of labelOfField, applied to the fields frozen in a saved record: a match with a blank
// label does not end the search.
std::optional<QString> labelOfSnapshotField(const QList<FieldSnapshot>& fields, const QString& fieldId) {
    for (const FieldSnapshot& field : fields) {
        if (field.id != fieldId) continue;
        if (const auto label = trimmedNonBlank(field.label)) return label;
    }
    return std::nullopt;
}

// With the switch off a field id still present in the configuration is ignored, so what depends on
// the custom label sees no field.
std::optional<QString> customLabelFieldOf(const ClassSelectorRecordsCompilerConfig& config) {
    return config.useCustomLabel ? trimmedNonBlank(config.customLabelFieldId) : std::nullopt;
}

OrderedMap<QString> withoutKeys(const OrderedMap<QString>& labels, const QList<std::optional<QString>>& keys) {
    OrderedMap<QString> kept;
    for (const auto& [id, label] : labels) {
        // An unset key equals no id, so callers can pass optional field ids as they are and an
        // empty one removes nothing.
        if (!keys.contains(std::optional<QString>(id))) kept.insert(id, label);
    }
    return kept;
}

// This comparison is exact, unlike matchesConfiguredFilter: "exam" is not found in a list that
// holds only "Exam".
bool isFilterValueOf(const QStringList& values, const std::optional<QString>& value) {
    return value && values.contains(*value);
}

}  // namespace

RecordsCompilerFilterChoice RecordsCompilerFilterChoice::fromPayload(const ClassSelectorRecordsCompilerPayload& payload) {
    return {trimmedNonBlank(payload.filterFieldId), trimmedNonBlank(payload.filterValue)};
}

// The choice gives way only when the stored filter itself differs between the two payloads. A
// payload that differs just in its records leaves the teacher's choice as it is.
RecordsCompilerFilterChoice RecordsCompilerFilterChoice::followed(const ClassSelectorRecordsCompilerPayload& previous,
                                                                  const ClassSelectorRecordsCompilerPayload& next) const {
    if (previous.filterFieldId != next.filterFieldId || previous.filterValue != next.filterValue) return fromPayload(next);
    return *this;
}

std::optional<QString> RecordsCompilerContext::sourceId() const {
    return source ? std::optional<QString>(source->id) : std::nullopt;
}

std::optional<QString> RecordsCompilerContext::sourceTitle() const {
    return source ? std::optional<QString>(source->title) : std::nullopt;
}

QList<SavedRecord> savedRecordsOf(const SavedRecordList& list) {
    QList<SavedRecord> records;
    records.reserve(static_cast<qsizetype>(list.size()));
    for (const SharedSavedRecord& record : list) {
        // Null entries are skipped, so the result can be shorter than the list; the rest are
        // copied out of their shared pointers.
        if (record) records.append(*record);
    }
    return records;
}

QString orNoneForLog(const std::optional<QString>& text) {
    return text && !text->isEmpty() ? *text : QStringLiteral("(none)");
}

// The order matters, since later steps read what earlier ones put into the context: the source
// first, then headers, field labels and eligible records, and last the filter field and its
// values. Null templates leave the source empty.
RecordsCompilerContext resolveRecordsCompilerContext(const RecordsCompilerPanelInputs& inputs,
                                                     const RecordsCompilerFilterChoice& choice,
                                                     const QList<FormTemplate>* templates,
                                                     const QList<SavedRecord>* activeRecords,
                                                     const ClassSelectorRecordsCompilerService& service) {
    const ClassSelectorRecordsCompilerConfig& config = inputs.config;
    RecordsCompilerContext context;
    if (templates) context.source = service.resolveEffectiveSourceTemplate(service.availableSourceTemplates(*templates), config);
    context.customLabelHeader = resolveRecordsCompilerCustomLabelHeader(config, context.source);
    // The header stored in the payload stands in when the source is not found or has no label for
    // the field.
    if (!context.customLabelHeader) context.customLabelHeader = trimmedNonBlank(inputs.payload.customLabelHeader);
    context.dateHeader = resolveRecordsCompilerDateHeader(config, inputs.payload, context.source);
    const ClassSelectorRecordsCompilerService::FilterTypeNames names{
        RecordsCompilerTexts::classesDropdown(), RecordsCompilerTexts::dropdown(), RecordsCompilerTexts::radioGroup(),
        RecordsCompilerTexts::textInput()};
    // Fields that already serve as the custom label or the connected date are not offered as
    // filters.
    context.filterFieldLabels = withoutKeys(
        service.filterFieldLabelsForTemplate(context.source ? &*context.source : nullptr, names),
        {customLabelFieldOf(config), trimmedNonBlank(config.connectedDateFieldId)});
    // An unset list means that the records or the class are not known, which differs from an empty
    // list, where the records were looked through and none fitted.
    if (activeRecords && inputs.selectedClassId) {
        context.eligible = service.eligibleRecords(*activeRecords, context.sourceId(), context.sourceTitle(),
                                                   *inputs.selectedClassId, inputs.selectedClassName);
    }
    context.effectiveFilterField = choice.fieldId;
    // A lone filter field takes effect without being chosen; with two or more, none does until the
    // teacher picks one. A chosen field is not checked against the offered ones here,
    // persistRecordsCompilerFilter does that.
    if (!context.effectiveFilterField && context.filterFieldLabels.size() == 1)
        context.effectiveFilterField = context.filterFieldLabels.begin()->first;
    if (context.effectiveFilterField)
        context.filterValues = service.resolveFilterValues(context.eligible.value_or(QList<SavedRecord>()),
                                                           *context.effectiveFilterField);
    // Taken over as chosen, even if it is not among filterValues.
    context.selectedFilterValue = choice.value;
    // Ids and counts only: class names and titles stay out of the log.
    log(QStringLiteral("Panel build: fieldId=") + orNoneForLog(inputs.fieldId) + QStringLiteral(" selectedClassId=") +
            orNoneForLog(inputs.selectedClassId) + QStringLiteral(" effectiveSourceTemplateId=") +
            orNoneForLog(context.sourceId()) + QStringLiteral(" selectedCount=") +
            QString::number(inputs.payload.records.size()),
        kCompilerDecisionsLog, LogLevel::fine);
    return context;
}

// Four sources in falling rank: the configured header, the date field's label in the source form,
// the header stored in the payload, and "Date". Blank ones are passed over, so the result is never
// blank.
QString resolveRecordsCompilerDateHeader(const ClassSelectorRecordsCompilerConfig& config,
                                         const ClassSelectorRecordsCompilerPayload& payload,
                                         const std::optional<FormTemplate>& source) {
    if (const auto configured = trimmedNonBlank(config.dateHeaderLabel)) return *configured;
    const auto stored = [&payload] { return trimmedNonBlank(payload.dateHeader).value_or(QStringLiteral("Date")); };
    const std::optional<QString> dateField = trimmedNonBlank(config.connectedDateFieldId);
    if (!dateField) return stored();
    if (source) {
        if (const auto label = labelOfField(source->fields, dateField)) return *label;
    }
    return stored();
}

// Gives none without a source form, which leaves the fallback to the caller.
std::optional<QString> resolveRecordsCompilerCustomLabelHeader(const ClassSelectorRecordsCompilerConfig& config,
                                                               const std::optional<FormTemplate>& source) {
    const std::optional<QString> field = customLabelFieldOf(config);
    if (!field || !source) return std::nullopt;
    return labelOfField(source->fields, field);
}

std::optional<QString> resolveCustomLabelHeaderFromRecords(const ClassSelectorRecordsCompilerConfig& config,
                                                           const QList<SavedRecord>& records) {
    const std::optional<QString> field = customLabelFieldOf(config);
    if (!field) return std::nullopt;
    // The first record in list order with a label for the field decides; a different label in a
    // later record is not looked at.
    for (const SavedRecord& record : records) {
        if (const auto label = labelOfSnapshotField(record.templateSnapshot.fields, *field)) return label;
    }
    return std::nullopt;
}

// Tries the label offered now, then the stored label, then the text behind the colon of the stored
// header, and at last the id itself. A result is thus missing only when the id is missing or
// blank.
std::optional<QString> resolvePersistedFilterFieldLabel(const OrderedMap<QString>& filterFieldLabels,
                                                        const ClassSelectorRecordsCompilerPayload& payload,
                                                        const std::optional<QString>& fieldId) {
    if (!fieldId) return std::nullopt;
    if (const QString* offered = filterFieldLabels.find(*fieldId)) {
        if (const auto label = trimmedNonBlank(*offered)) return label;
    }
    if (const auto stored = trimmedNonBlank(payload.filterFieldLabel)) return stored;
    if (payload.filterHeader) {
        const qsizetype colon = payload.filterHeader->indexOf(QLatin1Char(':'));
        // "Filter: Level" gives "Level", and only the first colon splits, so "Filter: A: B" gives
        // "A: B". In "Filter:" the colon is at 6 and the size is 7, so there is nothing behind it
        // to take.
        if (colon >= 0 && colon + 1 < payload.filterHeader->size()) {
            if (const auto after = trimmedNonBlank(payload.filterHeader->mid(colon + 1))) return after;
        }
    }
    return trimmedNonBlank(fieldId);
}

bool matchesConfiguredFilter(const SavedRecord& record, const ClassSelectorRecordsCompilerService& service,
                             const std::optional<QString>& fieldId, const std::optional<QString>& value) {
    // Half a filter is no filter: without a field or a value every record matches. With both, a
    // record that has no value for the field fails, and "Exam" matches "exam".
    if (!fieldId || !value) return true;
    const std::optional<QString> recordValue = service.resolveFilterValue(record, *fieldId);
    return recordValue && recordValue->toLower() == value->toLower();
}

ClassSelectorRecordsCompilerPayload persistRecordsCompilerFilter(const RecordsCompilerPanelInputs& inputs,
                                                                 const RecordsCompilerContext& context,
                                                                 const ClassSelectorRecordsCompilerService& service,
                                                                 const std::optional<QString>& fieldId,
                                                                 const std::optional<QString>& value) {
    // A field that is not offered is dropped, and the value goes with it, because the value below
    // is accepted only together with a field.
    const std::optional<QString> field =
        fieldId && context.filterFieldLabels.contains(*fieldId) ? fieldId : std::nullopt;
    const QList<SavedRecord> eligible = context.eligible.value_or(QList<SavedRecord>());
    // The value must be one that the eligible records give for this field, so a value left over
    // from another field is not stored.
    const std::optional<QString> chosen =
        field && isFilterValueOf(service.resolveFilterValues(eligible, *field), value) ? value : std::nullopt;
    ClassSelectorRecordsCompilerPayload next = inputs.payload;
    // Records are thinned out only by a complete filter; choosing just a field keeps them all.
    if (field && chosen) {
        next.records.clear();
        for (const ClassSelectorCompiledRecordSnapshot& compiled : inputs.payload.records) {
            const auto source = std::find_if(eligible.cbegin(), eligible.cend(), [&compiled](const SavedRecord& record) {
                return record.id == compiled.sourceRecordId;
            });
            // A compiled record whose source is not among the eligible ones stays, as there is
            // nothing to judge it by. With sources valued "Exam", "Quiz" and one not found, the
            // filter "Exam" keeps the first and the third, logged as kept=2/3.
            if (source == eligible.cend() || matchesConfiguredFilter(*source, service, field, chosen))
                next.records.append(compiled);
        }
    }
    const QString* label = field ? context.filterFieldLabels.find(*field) : nullptr;
    // All four filter members are written together so that none is left from the earlier filter. A
    // field without an accepted value keeps its id and label but clears header and value.
    next.filterFieldId = field;
    next.filterFieldLabel = label ? std::optional<QString>(*label) : std::nullopt;
    next.filterHeader = chosen ? std::optional<QString>(RecordsCompilerTexts::filterHeader(label ? label->trimmed() : QString()))
                               : std::nullopt;
    next.filterValue = chosen;
    log(QStringLiteral("Runtime filter chosen: fieldId=") + orNoneForLog(inputs.fieldId) + QStringLiteral(" filterField=") +
            orNoneForLog(field) + QStringLiteral(" hasValue=") + (chosen ? QStringLiteral("true") : QStringLiteral("false")) +
            QStringLiteral(" kept=") + QString::number(next.records.size()) + QLatin1Char('/') +
            QString::number(inputs.payload.records.size()),
        kCompilerDecisionsLog);
    return next;
}

ClassSelectorRecordsCompilerPayload withoutCompiledRecord(const ClassSelectorRecordsCompilerPayload& payload, int index) {
    ClassSelectorRecordsCompilerPayload next = payload;
    // An index out of range gives back an unchanged copy.
    if (index >= 0 && index < next.records.size()) next.records.removeAt(index);
    return next;
}

ClassSelectorRecordsCompilerPayload withCompiledRecordMoved(const ClassSelectorRecordsCompilerPayload& payload, int from,
                                                            int to) {
    ClassSelectorRecordsCompilerPayload next = payload;
    const int count = static_cast<int>(next.records.size());
    // Both indexes must be valid before the list may move anything. The target is the place after
    // the move: 0 to 2 turns A, B, C into B, C, A.
    if (from < 0 || from >= count || to < 0 || to >= count || from == to) return next;
    next.records.move(from, to);
    return next;
}

// The order of the selection becomes the order of the compiled records, and records compiled
// earlier survive only if they are selected again.
ClassSelectorRecordsCompilerPayload buildRecordsCompilerPayload(const QList<SavedRecord>& selected,
                                                                const RecordsCompilerPanelInputs& inputs,
                                                                const ClassSelectorRecordsCompilerService& service,
                                                                const RecordsCompilerSelectionHeaders& headers) {
    const ClassSelectorRecordsCompilerConfig& config = inputs.config;
    const ClassSelectorRecordsCompilerPayload& current = inputs.payload;
    ClassSelectorRecordsCompilerPayload payload;
    // These fallbacks test whether a header is set, not whether it is blank, so an empty text that
    // is set still wins over the later sources.
    payload.customLabelHeader = headers.customLabelHeader ? headers.customLabelHeader : current.customLabelHeader;
    if (!payload.customLabelHeader) payload.customLabelHeader = resolveCustomLabelHeaderFromRecords(config, selected);
    payload.filterFieldId = headers.filterFieldId ? headers.filterFieldId : current.filterFieldId;
    payload.filterFieldLabel = headers.filterFieldLabel ? headers.filterFieldLabel : current.filterFieldLabel;
    // Field and label fall back to the current payload, but value and header do not: a selection
    // made without a filter value clears both.
    payload.filterHeader = headers.filterValue ? headers.filterHeader : std::nullopt;
    payload.filterValue = headers.filterValue;
    payload.dateHeader = headers.dateHeader;
    const std::optional<QString> customLabelField = customLabelFieldOf(config);
    const std::optional<QString> dateField = trimmedNonBlank(config.connectedDateFieldId);
    for (const SavedRecord& record : selected) {
        ClassSelectorCompiledRecordSnapshot compiled;
        compiled.sourceRecordId = record.id;
        compiled.recordTypeLabel = service.resolveRecordTypeLabel(record);
        compiled.customLabel = customLabelField ? service.resolveCustomLabelValue(record, customLabelField) : std::nullopt;
        compiled.connectedDate = service.resolveConnectedDateValue(record, dateField);
        compiled.savedAt = record.savedAt;
        const std::optional<FieldSnapshot> sourceField = service.resolveSourceClassSelectorField(record);
        // Set exactly when sourceField is, which is why the dereference in the student loop is
        // allowed only inside its sourceField check. The options come from the record's own field.
        const std::optional<ClassSelectorFieldConfig> sourceConfig =
            sourceField ? std::optional(extractClassSelectorFieldConfig(sourceField->options)) : std::nullopt;
        // The current students decide the entries: each gets one even if the record knows nothing
        // of them, and a student found only in the record is left out.
        for (const Student& student : inputs.students) {
            QString value;
            bool touched = false;
            if (sourceField) {
                const std::string key = student.id.toStdString();
                const Json& all = record.valuesByStudentId;
                const auto answers = all.find(key);
                Json answer = nullptr;
                // A student without an entry, or with one that is no object, goes on with a null
                // answer instead of stopping the build.
                if (answers != all.end() && answers->is_object()) {
                    if (const auto field = answers->find("field"); field != answers->end()) answer = *field;
                }
                // What is frozen is the formatted and shortened text, so the full answer cannot be
                // read back from the compiled record.
                value = truncateCompiledClassSelectorStudentValue(formatClassSelectorStudentValue(*sourceConfig, answer));
                if (const FieldInputStates* states = record.inputStatesByStudentId.find(student.id)) {
                    if (const StudentFieldInputState* state = states->find(sourceField->id)) touched = state->touched;
                }
            }
            // Without a source field the student still gets an entry, with an empty value and
            // untouched.
            compiled.valuesByStudentId.insert(student.id, value);
            compiled.touchedByStudentId.insert(student.id, touched);
        }
        payload.records.append(std::move(compiled));
    }
    return payload;
}

}  // namespace sk
