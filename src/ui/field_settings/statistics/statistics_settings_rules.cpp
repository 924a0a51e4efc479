/*
 * Works out what a statistics field's settings show and what its configuration becomes after a
 * change, with no widgets and no state of its own. StatisticsSettingsView::of comes first: it
 * turns raw options and the template's fields into a working configuration, from which a source is
 * connected, items are labelled and addable values are listed. Results are returned as new values,
 * so a caller can repeat a step on newer options.
 */
#include "ui/field_settings/statistics/statistics_settings_rules.h"

#include "domain/schema/statistics/statistics_presentation.h"
#include "ui/field_settings/statistics/statistics_settings_texts.h"

#include <QHash>

namespace sk {
namespace {

constexpr std::uint32_t kNotFilledColor = 0xFF78909C;
// Reaches only the new item's id. The item is told apart by its kind, so a source value with this
// same key stays a separate candidate.
const QString kNotFilledKey = QStringLiteral("not-filled");

StatisticsFieldConfig storedConfig(const Json& options) {
    auto read = extractStatisticsFieldConfig(options);
    return read.isSuccess() ? read.value() : StatisticsFieldConfig();
}

// Must give the same text as an item's selection(), because statisticsBreakdownCandidates looks it
// up among those; otherwise values already in use would be offered again. The key "true" of a
// source value gives "sourceValue:true".
QString selectionOf(StatisticsBreakdownItemKind kind, const QString& key) {
    return statisticsBreakdownItemKindName(kind) + u':' + key;
}

}  // namespace

QString statisticsSourceDisplayLabel(const FormField& candidate) {
    const QString type = candidate.type == FormFieldType::fieldsList ? StatisticsSettingsTexts::fieldsList()
                                                                     : StatisticsSettingsTexts::classSelector();
    const QString label = candidate.label.value_or(QString()).trimmed();
    return label.isEmpty() ? type : label + QStringLiteral(" (") + type + u')';
}

QList<StatisticsConnectedFieldOption> statisticsConnectedFieldOptions(const QList<FormField>& candidates) {
    // Counted in a pass of its own, since the first of two equal labels must already get its "1".
    // With labels A, B, A the result is A 1, B, A 2.
    QHash<QString, int> occurrences;
    for (const FormField& candidate : candidates) ++occurrences[statisticsSourceDisplayLabel(candidate)];
    QHash<QString, int> numbered;
    QList<StatisticsConnectedFieldOption> options;
    for (const FormField& candidate : candidates) {
        QString label = statisticsSourceDisplayLabel(candidate);
        if (occurrences.value(label) > 1) label += u' ' + QString::number(++numbered[label]);
        options.append({candidate.id, label});
    }
    return options;
}

StatisticsSettingsView StatisticsSettingsView::of(const Json& options, const QList<FormField>& allFields,
                                                  const QString& statisticsFieldId) {
    StatisticsSettingsView view;
    const StatisticsFieldConfig stored = storedConfig(options);
    auto synchronized = synchronizeStatisticsFieldConfig(allFields, stored, statisticsFieldId);
    // A failed synchronization still leaves a usable configuration: the stored one, normalized but
    // not re-bound.
    view.working = synchronized.isSuccess() ? synchronized.value() : stored.normalized();
    auto candidates = compatibleStatisticsSourceFields(allFields, statisticsFieldId);
    if (candidates.isSuccess()) view.candidates = candidates.value();
    // Resolved from the working configuration, not the stored one, so the source agrees with what
    // the re-binding decided.
    auto source = resolveStatisticsSourceField(view.working, allFields, statisticsFieldId);
    if (source.isSuccess()) view.source = source.value();
    // Without a source, or with one whose compat configuration is missing or unreadable, the
    // options and metrics stay empty, and the section then hides every metric chip.
    if (view.source) {
        auto compat = extractStatisticsSourceCompatConfig(*view.source);
        if (compat.isSuccess() && compat.value()) {
            view.sourceOptions = statisticsSourceOptionsForConfig(*compat.value());
            view.supportedMetrics = supportedStatisticsMetricsForSourceType(compat.value()->type);
        }
    }
    return view;
}

QString StatisticsSettingsView::defaultItemLabel(const StatisticsBreakdownItemConfig& item) const {
    if (item.kind == StatisticsBreakdownItemKind::notFilled) return StatisticsSettingsTexts::notFilled();
    for (const StatisticsSourceOption& option : sourceOptions)
        if (item.sourceValueKey && option.key == *item.sourceValueKey) return option.label;
    // Also reached by an item without a sourceValueKey, as no option can match it.
    return item.label;
}

QString StatisticsSettingsView::shownItemLabel(const StatisticsBreakdownItemConfig& item) const {
    const QString label = item.label.trimmed();
    return label.isEmpty() ? defaultItemLabel(item) : label;
}

std::optional<StatisticsFieldConfig> connectStatisticsSource(const StatisticsSettingsView& view,
                                                             const QList<FormField>& allFields,
                                                             const QString& statisticsFieldId, const QString& value) {
    StatisticsFieldConfig next = view.working;
    if (value == kStatisticsNotConnectedValue) {
        next.sourceFieldId.reset();
        next.frozenSourceLabel.reset();
        return next;
    }
    for (const FormField& candidate : view.candidates) {
        if (candidate.id != value) continue;
        next.sourceFieldId = candidate.id;
        next.frozenSourceLabel = statisticsSourceDisplayLabel(candidate);
        // Runs after the new id is set, so the items are matched against the new source. A failure
        // gives none, just as an unknown value does.
        auto synchronized = synchronizeStatisticsFieldConfig(allFields, next, statisticsFieldId);
        return synchronized.isSuccess() ? std::optional(synchronized.value()) : std::nullopt;
    }
    return std::nullopt;
}

QList<StatisticsBreakdownItemConfig> moveStatisticsBreakdownItem(QList<StatisticsBreakdownItemConfig> items, int from,
                                                                 int to) {
    if (from == to || from < 0 || from >= items.size() || to < 0 || to >= items.size()) return items;
    const StatisticsBreakdownItemConfig moved = items.takeAt(from);
    // Valid even for the last position: moving 0 to 2 in A, B, C leaves B, C, and inserting at 2,
    // now the end, gives B, C, A.
    items.insert(to, moved);
    return reindexStatisticsBreakdownItems(std::move(items));
}

QList<StatisticsBreakdownItemConfig> reindexStatisticsBreakdownItems(QList<StatisticsBreakdownItemConfig> items) {
    for (qsizetype i = 0; i < items.size(); ++i) items[i].sortOrder = i;
    return items;
}

QList<StatisticsSourceOption> statisticsBreakdownCandidates(const StatisticsFieldConfig& config,
                                                            const QList<StatisticsSourceOption>& sourceOptions) {
    QSet<QString> used;
    for (const StatisticsBreakdownItemConfig& item : config.breakdownItems) used.insert(item.selection());
    QList<StatisticsSourceOption> candidates;
    // Looked up with an empty key, because such an item carries no sourceValueKey.
    if (!used.contains(selectionOf(StatisticsBreakdownItemKind::notFilled, {}))) {
        StatisticsSourceOption notFilled;
        notFilled.key = kNotFilledKey;
        // The same word in both languages: it becomes the item's stored label.
        notFilled.label = QStringLiteral("Not Filled");
        notFilled.kind = StatisticsBreakdownItemKind::notFilled;
        notFilled.colorValue = kNotFilledColor;
        candidates.append(notFilled);
    }
    for (const StatisticsSourceOption& option : sourceOptions)
        if (!used.contains(selectionOf(StatisticsBreakdownItemKind::sourceValue, option.key))) candidates.append(option);
    return candidates;
}

StatisticsBreakdownItemConfig newStatisticsBreakdownItem(const StatisticsSourceOption& candidate,
                                                         std::int64_t nowMicros, int position) {
    StatisticsBreakdownItemConfig item;
    // The time sets apart two items made for the same value. One removed and added again gets a
    // new id, so chart colours stored under the old id do not apply to it.
    item.id = statisticsBreakdownItemKindName(candidate.kind) + u'-' + candidate.key + u'-' + QString::number(nowMicros);
    item.kind = candidate.kind;
    if (candidate.kind == StatisticsBreakdownItemKind::sourceValue) item.sourceValueKey = candidate.key;
    item.label = candidate.label;
    item.enabled = true;
    item.colorValue = candidate.colorValue;
    item.sortOrder = position;
    return item;
}

}  // namespace sk
