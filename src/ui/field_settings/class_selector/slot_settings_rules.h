#pragma once

#include "domain/common/json.h"
#include "domain/entities/form_field_type.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace sk {

// What the slot settings write, apart from their widgets. Each edit works on the settings map of
// the slot as it is stored when the write happens; the configuration's normaliser runs after it.

// The "Options" text as choices: split at line breaks, each line trimmed, blank lines dropped
// (repeats are the normaliser's to drop).
Json choicesFromOptionLines(const QString& text);
// The choices one per line, as "Options" shows them.
QString optionLinesOf(const Json& settings);

// A stored slider bound as its input shows it: the nearest whole number, halves away from zero
// ("2.5" gives "3"); `whenAbsent` when the value is no number.
QString roundedBoundText(const Json& value, int whenAbsent);

// A bound typed into "Minimum Value" or "Maximum Value": a number, else none (nothing written).
std::optional<double> typedBound(const QString& text);
// "Slider Divisions": a whole number above 0, else none (nothing written).
std::optional<int> typedDivisions(const QString& text);

// A typed default value: stored as typed, or removed when it is blank after trimming, so that
// clearing the input clears the default. The normaliser turns it into the slot's kind of answer.
void writeTypedDefault(Json& settings, const QString& text);

// The slot's default as the normaliser reads it from the settings.
Json slotDefaultOf(ClassSelectorFieldType type, const Json& settings);

// The default choices of a multi-checkbox after one choice was ticked or unticked: with
// "Allow Only One", that choice alone or nothing; otherwise the list with the choice appended,
// or its first occurrence removed.
QStringList defaultChoicesAfterSelection(const QStringList& current, const QString& choice, bool selected,
                                         bool allowOnlyOne);

// "Allow Only One" set to true (keeping only the first default choice) or removed.
void writeAllowOnlyOne(Json& settings, bool on);

// What a slot's inputs show: a stored setting as text (empty when absent), whether a flag is
// stored as true, and the normalised default as text (empty when there is none).
QString storedSlotText(const Json& settings, const char* key);
bool slotFlagOn(const Json& settings, const char* key);
QString slotDefaultText(const Json& normalizedDefault);

// A flag key of a text slot set to true, or removed.
void writeSlotFlag(Json& settings, const char* key, bool on);

// A text setting stored as typed, or removed when it is empty (or blank, when `removeBlank`).
void writeSlotText(Json& settings, const char* key, const QString& text, bool removeBlank = true);

}  // namespace sk
