/*
 * Carries a sheet's stored star choice values over from one version of the settings to the next,
 * and tells whether the sheet still uses options that were dropped. Stored values are not option
 * ids, so each is first resolved to an id through the previous settings, and that id is then
 * looked up among the removed ids or in the next settings. Both operations share one walk over the
 * rows and the shared initial values, with subtopic and TP values each judged by their own
 * settings.
 */
#include "application/transit/transit_star_choice_migration.h"

#include "application/transit/transit_sheet_keys.h"
#include "domain/entities/transit/transit_star_choices.h"

#include <functional>
#include <string>

namespace sk {
namespace {

// Settings without an options array give an empty set, and entries that are not objects or lack a
// string id are skipped.
QSet<QString> optionIds(const Json& settings) {
    QSet<QString> ids;
    const auto options = settings.find("options");
    if (options == settings.end() || !options->is_array()) return ids;
    for (const Json& option : *options) {
        if (!option.is_object()) continue;
        if (const auto id = option.find("id"); id != option.end() && id->is_string())
            ids.insert(QString::fromStdString(id->get<std::string>()));
    }
    return ids;
}

// Matched against the end of a shared key, as in "column:s1:meta:__meta_initial_value__", so the
// column id does not matter.
const std::string& subtopicInitialValueSuffix() {
    static const std::string suffix = (QStringLiteral(":meta:") + kTransitInitialValueMetaKey).toStdString();
    return suffix;
}

const std::string& tpInitialValueSuffix() {
    static const std::string suffix = (QStringLiteral(":meta:") + kTransitInitialTpValueMetaKey).toStdString();
    return suffix;
}

// Visits each stored value with the kind it is of; a visit answering true stops the walk (and the
// answer is then true). A visit may change the value it is handed.
enum class ValueKind { subtopic, tp };
using Visit = std::function<bool(ValueKind kind, QString& value)>;

bool visitRow(TransitStudentRow& row, const Visit& visit) {
    for (QString& value : row.subtopicValues) {
        if (visit(ValueKind::subtopic, value)) return true;
    }
    // The plain TP value is visited apart from the page values, so the copy of the first page's
    // value is handled as well.
    if (visit(ValueKind::tp, row.tpValue)) return true;
    for (QString& value : row.tpValuesByPageId) {
        if (visit(ValueKind::tp, value)) return true;
    }
    return false;
}

bool visitShared(Json& shared, const Visit& visit) {
    if (!shared.is_object()) return false;
    for (auto& [key, value] : shared.items()) {
        // Only string values under an initial-value key are visited; the column's other settings
        // and form fields are passed over.
        if (!value.is_string()) continue;
        ValueKind kind;
        if (key.ends_with(subtopicInitialValueSuffix())) kind = ValueKind::subtopic;
        else if (key.ends_with(tpInitialValueSuffix())) kind = ValueKind::tp;
        else continue;
        QString text = QString::fromStdString(value.get<std::string>());
        const QString before = text;
        // A visit that stops the walk leaves before the write-back below, so a change it made to
        // the text would be lost.
        if (visit(kind, text)) return true;
        if (text != before) value = toJson(text);
    }
    return false;
}

}  // namespace

// Compares ids only: with a, b, c before and a, c, d after, the result is b. An option that keeps
// its id but changes its symbol is not removed.
QSet<QString> removedStarChoiceOptionIds(const Json& next, const Json& previous) {
    return optionIds(previous).subtract(optionIds(next));
}

bool sheetUsesRemovedStarChoiceOptions(const TransitSheet& sheet, const TransitStarChoices& previous,
                                       const QSet<QString>& removedSubtopicIds, const QSet<QString>& removedTpIds) {
    if (removedSubtopicIds.isEmpty() && removedTpIds.isEmpty()) return false;
    const Visit usesRemoved = [&](ValueKind kind, QString& value) {
        const bool subtopic = kind == ValueKind::subtopic;
        const QSet<QString>& removed = subtopic ? removedSubtopicIds : removedTpIds;
        // A kind with no removed options is answered without resolving the value.
        if (removed.isEmpty()) return false;
        // The value was stored under the previous settings, and the next ones may no longer know
        // it. A value that resolves to no option does not count as use.
        const auto id = resolveTransitStarChoiceIdForStoredValue(subtopic ? previous.subtopic : previous.tp, value);
        return id && removed.contains(*id);
    };
    TransitSheet copy = sheet;  // the visits take values by reference; this one changes none
    for (TransitStudentRow& row : copy.rows) {
        if (visitRow(row, usesRemoved)) return true;
    }
    return visitShared(copy.subtopicSharedFormValues, usesRemoved);
}

bool migrateSheetStoredStarChoiceValues(TransitSheet& sheet, const TransitStarChoices& next,
                                        const TransitStarChoices& previous, const Timestamp& now) {
    bool changedHere = false;
    const Visit migrate = [&](ValueKind kind, QString& value) {
        const bool subtopic = kind == ValueKind::subtopic;
        const Json& after = subtopic ? next.subtopic : next.tp;
        const auto id = resolveTransitStarChoiceIdForStoredValue(subtopic ? previous.subtopic : previous.tp, value);
        // Values that name no previous option, or one whose id is gone from the next settings,
        // stay exactly as stored.
        if (!id || !hasTransitStarChoiceId(after, *id)) return false;
        // If option "a" was stored as "X" before and is stored as "Y" now, "X" resolves to "a" and
        // is rewritten as "Y".
        const QString symbol = resolveTransitStoredValueFromStarChoiceId(after, id);
        if (symbol != value) {
            value = symbol;
            changedHere = true;
        }
        // Answering false keeps the walk going, so every value gets its turn.
        return false;
    };
    bool changed = false;
    for (TransitStudentRow& row : sheet.rows) {
        // Reset for each row, so that only rows with a rewritten value get the new time.
        changedHere = false;
        visitRow(row, migrate);
        if (changedHere) row.rowUpdatedAt = now;
        changed |= changedHere;
    }
    changedHere = false;
    visitShared(sheet.subtopicSharedFormValues, migrate);
    changed |= changedHere;
    // A change in the shared values alone moves the sheet's time but no row's, and without a
    // change no time moves.
    if (changed) sheet.sheetUpdatedAt = now;
    return changed;
}

}  // namespace sk
