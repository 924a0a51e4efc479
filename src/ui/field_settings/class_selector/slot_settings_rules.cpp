/*
 * Turns what is typed or ticked in a slot's settings into edits of its JSON map, and reads the map
 * back as text for the inputs. Absence carries meaning: empty texts and flags switched off are
 * erased, not stored as empty or false. Typed numbers that do not parse come back as nullopt,
 * which leaves it to the caller to skip the write.
 */
#include "ui/field_settings/class_selector/slot_settings_rules.h"

#include "domain/common/json_reader.h"
#include "domain/common/number_text.h"
#include "domain/common/option_readers.h"
#include "domain/common/text_form.h"
#include "domain/common/unicode_text.h"
#include "domain/schema/class_selector/class_selector_values.h"

#include <cmath>

namespace sk {

// "A", a blank line and " B " give ["A", "B"]; a text of blank lines alone gives an empty array,
// not null.
Json choicesFromOptionLines(const QString& text) {
    Json choices = Json::array();
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString trimmed = trimUnicode(line);
        if (!trimmed.isEmpty()) choices.push_back(toJson(trimmed));
    }
    return choices;
}

QString optionLinesOf(const Json& settings) { return asStringList(jsonMember(settings, "choices")).join(QLatin1Char('\n')); }

QString roundedBoundText(const Json& value, int whenAbsent) {
    const std::optional<double> number = asDouble(value);
    if (!number) return QString::number(whenAbsent);
    return QString::number(static_cast<long long>(std::round(*number)));
}

std::optional<double> typedBound(const QString& text) { return readRealText(text); }

std::optional<int> typedDivisions(const QString& text) {
    bool whole = false;
    // toInt() fails for "2.5", for an empty text and for a number too large for an int, so these
    // give none, as "0" and "-3" do.
    const int divisions = trimUnicode(text).toInt(&whole, 10);
    if (!whole || divisions < 1) return std::nullopt;
    return divisions;
}

void writeTypedDefault(Json& settings, const QString& text) {
    if (isBlank(text)) {
        settings.erase("defaultValue");
    } else {
        settings["defaultValue"] = toJson(text);
    }
}

Json slotDefaultOf(ClassSelectorFieldType type, const Json& settings) {
    return normalizeClassSelectorDefaultValue(type, jsonMember(settings, "defaultValue"), settings);
}

QStringList defaultChoicesAfterSelection(const QStringList& current, const QString& choice, bool selected,
                                         bool allowOnlyOne) {
    // With only one allowed, the current list is ignored. Otherwise unticking A in {A, B, A}
    // leaves {B, A}, and ticking appends without looking for a repeat.
    if (allowOnlyOne) return selected ? QStringList{choice} : QStringList();
    QStringList next = current;
    if (selected) {
        next.append(choice);
    } else {
        next.removeOne(choice);
    }
    return next;
}

void writeAllowOnlyOne(Json& settings, bool on) {
    writeSlotFlag(settings, "allowOnlyOne", on);
    if (!on) return;
    // The default is read through the normaliser with the flag already set. If that gives ["A",
    // "B"], ["A"] is stored; an empty default is left alone, and switching the flag off does not
    // touch the default.
    const Json current = slotDefaultOf(ClassSelectorFieldType::multiCheckbox, settings);
    if (current.is_array() && !current.empty()) settings["defaultValue"] = Json::array({current.front()});
}

void writeSlotFlag(Json& settings, const char* key, bool on) {
    if (on) {
        settings[key] = true;
    } else {
        settings.erase(key);
    }
}

void writeSlotText(Json& settings, const char* key, const QString& text, bool removeBlank) {
    if (text.isEmpty() || (removeBlank && isBlank(text))) {
        settings.erase(key);
    } else {
        settings[key] = toJson(text);
    }
}

QString storedSlotText(const Json& settings, const char* key) {
    const Json stored = jsonMember(settings, key);
    return stored.is_null() ? QString() : textForm(stored);
}

// Only a JSON true counts; the text "true" and the number 1 read as off.
bool slotFlagOn(const Json& settings, const char* key) { return jsonMember(settings, key) == true; }

QString slotDefaultText(const Json& normalizedDefault) {
    return normalizedDefault.is_null() ? QString() : textForm(normalizedDefault);
}

}  // namespace sk
