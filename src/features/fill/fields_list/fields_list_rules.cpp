/*
 * Turns a field's options and stored answer into a configuration and payload whose rows agree, and
 * makes the edits to both. Each edit takes its configuration or payload by value and hands back
 * the changed copy, so the caller has to keep the result. Adding or removing a row touches the
 * configuration alone; answers, notes and input states stay in the payload under the row's id
 * until shownFieldsListPayload brings them in step with the rows.
 */
#include "features/fill/fields_list/fields_list_rules.h"

#include "domain/common/digest.h"

namespace sk {

FieldsListModeRules fieldsListModeRules(FieldDisplayMode mode) {
    FieldsListModeRules rules;
    rules.builder = mode == FieldDisplayMode::builder || mode == FieldDisplayMode::builderPreview;
    rules.locked = mode == FieldDisplayMode::locked;
    return rules;
}

FieldsListFieldConfig fieldsListConfigOf(const Json& options) {
    // The fallback goes through the same normalisation as options that were read, so callers can
    // count on normalised rows either way.
    return extractFieldsListFieldConfig(options)
        .getOrElse([](const OptionShapeError&) { return FieldsListFieldConfig(); })
        .normalized();
}

FieldsListValuePayload shownFieldsListPayload(const FieldsListFieldConfig& config, const std::optional<Json>& value) {
    // A missing value is read as a null Json, so an unanswered field takes the same path as a
    // stored one.
    return synchronizeFieldsListValuePayload(config, extractFieldsListValuePayload(value.value_or(Json())));
}

FieldsListValuePayload withFieldsListItemValue(FieldsListValuePayload payload, const QString& itemId, const Json& value,
                                               Timestamp now) {
    // Answers are keyed by std::string and input states by QString; both entries have to be
    // written under the same id, or the row would have an answer without being marked touched.
    payload.valuesByItemId[itemId.toStdString()] = value;
    payload.inputStatesByItemId.insert(itemId, StudentFieldInputState{true, now.toUtc()});
    return payload;
}

std::optional<FieldsListValuePayload> withFieldsListItemValues(FieldsListValuePayload payload,
                                                               const QList<std::pair<QString, Json>>& values,
                                                               Timestamp now) {
    if (values.isEmpty()) return std::nullopt;
    // The values are applied in list order, so for a row given twice the later one stands.
    for (const auto& [itemId, value] : values) payload = withFieldsListItemValue(std::move(payload), itemId, value, now);
    return payload;
}

FieldsListValuePayload withFieldsListItemNote(FieldsListValuePayload payload, const QString& itemId, const QString& text) {
    if (!text.trimmed().isEmpty()) {
        payload.notesByItemId.insert(itemId, text);
        return payload;
    }
    // The map is rebuilt without the row, the other notes going over in the order they are read.
    OrderedMap<QString> kept;
    for (const auto& [id, note] : payload.notesByItemId) {
        if (id != itemId) kept.insert(id, note);
    }
    payload.notesByItemId = std::move(kept);
    return payload;
}

bool fieldsListItemHasNote(const FieldsListValuePayload& payload, const QString& itemId) {
    const QString* note = payload.notesByItemId.find(itemId);
    return note && !note->trimmed().isEmpty();
}

QString freshFieldsListItemId(const QString& label, Timestamp now, const QSet<QString>& taken) {
    const QString seed = QString::number(now.microsecondsSinceEpoch()) + QLatin1Char('|') + label;
    // The first try hashes "time|label", the next ones "time|label|1", "time|label|2" and so on.
    // Without the attempt number a taken id would come out again each time and the loop would not
    // end.
    for (int attempt = 0;; ++attempt) {
        const QString id = QStringLiteral("fields-list-item-") +
                           sha1Hex(attempt == 0 ? seed : seed + QLatin1Char('|') + QString::number(attempt)).left(12);
        if (!taken.contains(id)) return id;
    }
}

FieldsListFieldConfig withFieldsListRowAdded(FieldsListFieldConfig config, const QString& label, const QString& id) {
    // The position is worked out before the append: with three rows there, the new one gets 3.
    config.items.append({id, label, static_cast<std::int64_t>(config.items.size())});
    config.items = normalizeFieldsListItems(config.items);
    return config;
}

FieldsListFieldConfig withFieldsListRowRelabelled(FieldsListFieldConfig config, const QString& itemId,
                                                  const QString& text) {
    const QString label = text.trimmed();
    if (label.isEmpty()) return config;
    for (FieldsListItem& item : config.items) {
        if (item.id == itemId) item.label = label;
    }
    return config;
}

FieldsListFieldConfig withoutFieldsListRow(FieldsListFieldConfig config, const QString& itemId) {
    if (!fieldsListRowRemovable(config)) return config;
    config.items.removeIf([&itemId](const FieldsListItem& item) { return item.id == itemId; });
    // Closes the gap in the positions: when the row at 1 of three goes, the one at 2 moves up to
    // 1.
    config.items = normalizeFieldsListItems(config.items);
    return config;
}

bool fieldsListRowRemovable(const FieldsListFieldConfig& config) { return config.items.size() > 1; }

}  // namespace sk
