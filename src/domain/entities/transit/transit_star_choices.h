#pragma once

#include "domain/common/json.h"
#include "domain/entities/transit/transit_table.h"

#include <QString>

#include <optional>

namespace sk {

// The star-choice settings of a table's cells. A stored cell value is the symbol of the chosen
// option: by default "/" (mastered), "" (not mastered) or "TH" (absent) for subtopics and "6"
// down to "1" or "" for the TP column.

// The default documents, already in their normalised form: keys "options", "defaultValue"
// (null), "emptyOutlineColorValue" and "startOnFirstPage", each option with "id", "symbol",
// "value" and "outlineColorValue".
Json defaultTransitSubtopicStarChoiceSettings(TransitTableLanguage language);
Json defaultTransitTpStarChoiceSettings();

// An empty map gives the default document; any other map is normalised as a class selector's
// star-choice settings (keys it lacks take the general star-choice defaults, never the transit
// ones).
Json normalizeTransitSubtopicStarChoiceSettings(const Json& settings, TransitTableLanguage language);
Json normalizeTransitTpStarChoiceSettings(const Json& settings);

// The functions below take normalised documents.

// The symbol of the option with exactly this id; the empty text for none, an empty id or an
// unknown id.
QString resolveTransitStoredValueFromStarChoiceId(const Json& settings, const std::optional<QString>& id);

// The first option whose value or symbol equals the stored value, as given or both trimmed.
std::optional<QString> resolveTransitStarChoiceIdForStoredValue(const Json& settings,
                                                                const QString& storedValue);

// The symbol of the matching option; the stored value trimmed when none matches.
QString canonicalizeTransitStoredChoiceValue(const Json& settings, const QString& storedValue);

bool hasTransitStarChoiceId(const Json& settings, const QString& id);

// The option the document's "defaultValue" names by trimmed id, value or symbol; none when it
// names none or is blank.
std::optional<QString> resolveTransitDefaultStarChoiceId(const Json& settings);
QString resolveTransitDefaultStoredValueFromSettings(const Json& settings, const QString& fallback);

// The stored value means the option "subtopic-mastered" ("subtopic-absent") of the table.
bool isTransitStoredSubtopicMasteredValue(const TransitTable& table, const QString& storedValue);
bool isTransitStoredSubtopicAbsentValue(const TransitTable& table, const QString& storedValue);
// The same given the table's resolved subtopic settings, for a caller that asks about many values.
bool isTransitStoredSubtopicAbsentValue(const Json& subtopicSettings, const QString& storedValue);

// A new cell's value: the default option's symbol, else "/" for subtopics and "" for TP.
QString resolveTransitDefaultSubtopicStoredValue(const TransitTable& table);
QString resolveTransitDefaultTpStoredValue(const TransitTable& table);

}  // namespace sk
