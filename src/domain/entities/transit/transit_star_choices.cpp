#include "domain/entities/transit/transit_star_choices.h"

#include "domain/common/json_reader.h"
#include "domain/common/unicode_text.h"
#include "domain/schema/class_selector/class_selector_settings.h"

#include <array>
#include <cstdint>

namespace sk {
namespace {

constexpr std::int64_t kGrey = 0xFF9E9E9E;

Json option(const char* id, const char* symbol, const QString& value, std::int64_t outline) {
    return Json{
        {"id", id}, {"symbol", symbol}, {"value", value.toStdString()}, {"outlineColorValue", outline}};
}

Json document(Json options) {
    return Json{{"options", std::move(options)},
                {"defaultValue", nullptr},
                {"emptyOutlineColorValue", kGrey},
                {"startOnFirstPage", true}};
}

// The option maps of a normalised document, in order.
Json optionsOf(const Json& settings) {
    if (!settings.is_object()) return Json::array();
    const auto found = settings.find("options");
    if (found == settings.end() || !found->is_array()) return Json::array();
    Json options = Json::array();
    for (const Json& each : *found) {
        if (each.is_object()) options.push_back(each);
    }
    return options;
}

std::optional<QString> symbolOfId(const Json& settings, const std::optional<QString>& id) {
    if (!id || id->isEmpty()) return std::nullopt;
    for (const Json& each : optionsOf(settings)) {
        if (JsonReader(each).text("id", {}) == *id) return JsonReader(each).text("symbol", {});
    }
    return std::nullopt;
}

bool storedValueHasId(const Json& settings, const QString& storedValue, const char* id) {
    return resolveTransitStarChoiceIdForStoredValue(settings, storedValue) == QLatin1String(id);
}

}  // namespace

Json defaultTransitSubtopicStarChoiceSettings(TransitTableLanguage language) {
    const bool english = language == TransitTableLanguage::english;
    return document(Json::array({
        option("subtopic-mastered", "/", english ? QStringLiteral("Mastered") : QStringLiteral("Menguasai"),
               0xFF4CAF50),
        option("subtopic-blank", "",
               english ? QStringLiteral("Not Mastered") : QStringLiteral("Belum Menguasai"), 0xFFF44336),
        option("subtopic-absent", "TH", english ? QStringLiteral("Absent") : QStringLiteral("Tidak Hadir"),
               0xFFFF9800),
    }));
}

Json defaultTransitTpStarChoiceSettings() {
    static const std::array<std::pair<const char*, std::int64_t>, 6> kLevels{{
        {"6", 0xFF00BCD4},
        {"5", 0xFF4CAF50},
        {"4", 0xFF8BC34A},
        {"3", 0xFFFFC107},
        {"2", 0xFFFF9800},
        {"1", 0xFFF44336},
    }};
    Json options = Json::array();
    for (const auto& [level, outline] : kLevels) {
        options.push_back(
            option(("tp-" + std::string(level)).c_str(), level, QString::fromLatin1(level), outline));
    }
    options.push_back(option("tp-blank", "", QString(), kGrey));
    return document(std::move(options));
}

// A stored document is cleaned as a class selector's star choices are, so the lookups below
// always meet well-formed options; keys it lacks take the general star-choice defaults.
Json normalizeTransitSubtopicStarChoiceSettings(const Json& settings, TransitTableLanguage language) {
    if (!settings.is_object() || settings.empty()) return defaultTransitSubtopicStarChoiceSettings(language);
    return normalizeClassSelectorSettings(ClassSelectorFieldType::starChoices, settings);
}

Json normalizeTransitTpStarChoiceSettings(const Json& settings) {
    if (!settings.is_object() || settings.empty()) return defaultTransitTpStarChoiceSettings();
    return normalizeClassSelectorSettings(ClassSelectorFieldType::starChoices, settings);
}

QString resolveTransitStoredValueFromStarChoiceId(const Json& settings, const std::optional<QString>& id) {
    return symbolOfId(settings, id).value_or(QString());
}

std::optional<QString> resolveTransitStarChoiceIdForStoredValue(const Json& settings,
                                                                const QString& storedValue) {
    const QString trimmedStored = trimUnicode(storedValue);
    for (const Json& each : optionsOf(settings)) {
        const QString value = JsonReader(each).text("value", {});
        const QString symbol = JsonReader(each).text("symbol", {});
        if (value == storedValue || trimUnicode(value) == trimmedStored || symbol == storedValue ||
            trimUnicode(symbol) == trimmedStored) {
            return JsonReader(each).text("id", {});
        }
    }
    return std::nullopt;
}

QString canonicalizeTransitStoredChoiceValue(const Json& settings, const QString& storedValue) {
    const auto symbol = symbolOfId(settings, resolveTransitStarChoiceIdForStoredValue(settings, storedValue));
    return symbol.value_or(trimUnicode(storedValue));
}

bool hasTransitStarChoiceId(const Json& settings, const QString& id) {
    return symbolOfId(settings, id).has_value();
}

std::optional<QString> resolveTransitDefaultStarChoiceId(const Json& settings) {
    const auto defaultValue = settings.is_object() && settings.contains("defaultValue")
                                  ? jsonString(settings["defaultValue"])
                                  : std::nullopt;
    if (!defaultValue) return std::nullopt;
    const QString wanted = trimUnicode(*defaultValue);
    if (wanted.isEmpty()) return std::nullopt;
    for (const Json& each : optionsOf(settings)) {
        if (trimUnicode(JsonReader(each).text("id", {})) == wanted ||
            trimUnicode(JsonReader(each).text("value", {})) == wanted ||
            trimUnicode(JsonReader(each).text("symbol", {})) == wanted) {
            return JsonReader(each).text("id", {});
        }
    }
    return std::nullopt;
}

QString resolveTransitDefaultStoredValueFromSettings(const Json& settings, const QString& fallback) {
    return symbolOfId(settings, resolveTransitDefaultStarChoiceId(settings)).value_or(fallback);
}

bool isTransitStoredSubtopicMasteredValue(const TransitTable& table, const QString& storedValue) {
    return storedValueHasId(table.resolvedSubtopicStarChoiceSettings(), storedValue, "subtopic-mastered");
}

bool isTransitStoredSubtopicAbsentValue(const TransitTable& table, const QString& storedValue) {
    return isTransitStoredSubtopicAbsentValue(table.resolvedSubtopicStarChoiceSettings(), storedValue);
}

bool isTransitStoredSubtopicAbsentValue(const Json& subtopicSettings, const QString& storedValue) {
    return storedValueHasId(subtopicSettings, storedValue, "subtopic-absent");
}

QString resolveTransitDefaultSubtopicStoredValue(const TransitTable& table) {
    return resolveTransitDefaultStoredValueFromSettings(table.resolvedSubtopicStarChoiceSettings(),
                                                        QStringLiteral("/"));
}

QString resolveTransitDefaultTpStoredValue(const TransitTable& table) {
    return resolveTransitDefaultStoredValueFromSettings(table.resolvedTpStarChoiceSettings(), QString());
}

}  // namespace sk
