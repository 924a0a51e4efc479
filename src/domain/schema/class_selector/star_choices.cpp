/*
 * Reads star-choice options from settings into a clean list with unique ids, and finds the option
 * a stored answer means. Lookup, paging and statistics each rebuild the list from the raw settings
 * through normalizeClassSelectorStarChoiceOptions, so they see the same ids in the same order. An
 * option without an id gets one hashed from its value, symbol and color, which is why those are
 * settled first. Answers are stored as ids, so a change to the hash seeds would detach answers
 * from options that have no id of their own in the settings.
 */
#include "domain/schema/class_selector/star_choices.h"

#include "domain/common/digest.h"
#include "domain/common/json_reader.h"
#include "domain/common/option_readers.h"
#include "domain/common/text_form.h"
#include "domain/common/unicode_text.h"

#include <QSet>

#include <algorithm>

namespace sk {
namespace {

// Counted in grapheme clusters, so an emoji built from several code points is one character and is
// not cut apart.
constexpr int kSymbolLength = 3;
constexpr int kOptionsOnOnePage = 6;
constexpr int kOptionsPerPage = 5;

QString starId(const QString& seed) { return QStringLiteral("star-") + sha1Hex(seed).left(12); }

QString firstCharacters(const QString& text) {
    // Trimming after the cut removes a space left at its end: "On Track" is cut to "On " and gives
    // "On".
    return trimUnicode(graphemeClusters(text).mid(0, kSymbolLength).join(QString()));
}

std::optional<QString> optionalChoiceText(const Json& value) {
    if (value.is_null()) return std::nullopt;
    return textForm(value);
}

// The id an option takes when an earlier option of the list already has its own.
QString uniqueRepeatedId(const QString& id, qsizetype position, const QString& value,
                         const QSet<QString>& taken) {
    // The position is the number of options accepted so far. A second option with id "a" and value
    // "Good" has the seed "a|1|Good", so the same list gives the same ids on every read.
    const QString seed = id + QLatin1Char('|') + QString::number(position) + QLatin1Char('|') + value;
    QString candidate = starId(seed);
    // A further number is added to the seed until the id is free, which covers a candidate that an
    // earlier option already uses.
    for (int attempt = 1; taken.contains(candidate); ++attempt) {
        candidate = starId(seed + QLatin1Char('|') + QString::number(attempt));
    }
    return candidate;
}

ClassSelectorStarChoiceOption readOption(const Json& item) {
    ClassSelectorStarChoiceOption option;
    option.value = optionalChoiceText(jsonMember(item, "value")).value_or(QString());
    option.outlineColorValue = normalizeClassSelectorColorValue(jsonMember(item, "outlineColorValue"));
    const Json symbol = jsonMember(item, "symbol");
    // Only a stored "" means that no symbol is wanted; a missing symbol or one of spaces is
    // derived from the value.
    const bool explicitEmpty = symbol.is_string() && symbol.get_ref<const std::string&>().empty();
    option.symbol = normalizeClassSelectorStarChoiceSymbol(optionalChoiceText(symbol), option.value, explicitEmpty);
    // Lookup compares against a trimmed key, so an id kept with outer spaces could not be found.
    option.id = trimUnicode(optionalChoiceText(jsonMember(item, "id")).value_or(QString()));
    if (option.id.isEmpty())
        option.id = createClassSelectorStarChoiceId(option.outlineColorValue, option.symbol, option.value);
    return option;
}

}  // namespace

Json ClassSelectorStarChoiceOption::toMap() const {
    Json map = Json::object();
    map["id"] = toJson(id);
    map["symbol"] = toJson(symbol);
    map["value"] = toJson(value);
    if (outlineColorValue) map["outlineColorValue"] = *outlineColorValue;
    return map;
}

// The ids are fixed words and not hashes, so they do not depend on the wording or colors given
// here.
QList<ClassSelectorStarChoiceOption> defaultClassSelectorStarChoiceOptions() {
    return {
        {QStringLiteral("star-choice-1"), QStringLiteral("EX"), QStringLiteral("Excellent"), 0xFF2E7D32},
        {QStringLiteral("star-choice-2"), QStringLiteral("OK"), QStringLiteral("On Track"), 0xFF1565C0},
        {QStringLiteral("star-choice-3"), QStringLiteral("NS"), QStringLiteral("Needs More Support"),
         0xFFC62828},
    };
}

QList<ClassSelectorStarChoiceOption> normalizeClassSelectorStarChoiceOptions(const Json& raw) {
    QList<ClassSelectorStarChoiceOption> options;
    if (!raw.is_array()) return options;
    QSet<QString> taken;
    for (const Json& item : raw) {
        // The limit counts accepted options, so items that are not maps take up no place.
        if (options.size() >= kMaxClassSelectorStarChoiceOptions) break;
        if (!item.is_object()) continue;
        ClassSelectorStarChoiceOption option = readOption(item);
        // The first holder of an id keeps it. The set must receive the final id, after any
        // replacement, or a later option could repeat it.
        if (taken.contains(option.id))
            option.id = uniqueRepeatedId(option.id, options.size(), option.value, taken);
        taken.insert(option.id);
        options.append(std::move(option));
    }
    return options;
}

QList<ClassSelectorStarChoiceOption> classSelectorStarChoiceOptionsFromSettings(const Json& settings) {
    // Settings without "options" give an empty list here, not the three default options.
    return normalizeClassSelectorStarChoiceOptions(settings.is_object() ? jsonMember(settings, "options")
                                                                        : Json());
}

QString createClassSelectorStarChoiceId(std::optional<std::uint32_t> color,
                                        const std::optional<QString>& symbol, const QString& value) {
    const QString colorText = color ? QString::number(*color) : QString();
    // The symbol is normalised without keeping an explicit empty one, so an option with symbol ""
    // and value "Good" is hashed with "Goo", just like one whose symbol is missing.
    return starId(value + QLatin1Char('|') + normalizeClassSelectorStarChoiceSymbol(symbol, value) +
                  QLatin1Char('|') + colorText);
}

QString deriveClassSelectorStarChoiceSymbol(const QString& value) {
    return firstCharacters(trimUnicode(value));
}

QString normalizeClassSelectorStarChoiceSymbol(const std::optional<QString>& symbol, const QString& value,
                                               bool preserveExplicitEmpty) {
    if (preserveExplicitEmpty && symbol && symbol->isEmpty()) return QString();
    const QString trimmed = symbol ? trimUnicode(*symbol) : QString();
    // Icon names have to leave before the cut below, which would shorten "icon:star" to "ico".
    if (trimmed.startsWith(QLatin1String("icon:"))) return trimmed;
    if (!trimmed.isEmpty()) return firstCharacters(trimmed);
    return deriveClassSelectorStarChoiceSymbol(value);
}

std::optional<ClassSelectorStarChoiceOption> resolveClassSelectorStarChoiceOption(const Json& settings,
                                                                                  const Json& storedValue) {
    if (storedValue.is_null()) return std::nullopt;
    const QString key = trimUnicode(textForm(storedValue));
    if (key.isEmpty()) return std::nullopt;
    for (const ClassSelectorStarChoiceOption& option : classSelectorStarChoiceOptionsFromSettings(settings)) {
        // The first option in list order that matches in any of the three ways wins, and the
        // comparison is exact, letter case included.
        if (option.id == key || option.value == key || option.symbol == key) return option;
    }
    return std::nullopt;
}

std::optional<QString> resolveClassSelectorStarChoiceValueLabel(const Json& settings,
                                                                const Json& storedValue) {
    const auto option = resolveClassSelectorStarChoiceOption(settings, storedValue);
    return option ? std::optional<QString>(option->value) : std::nullopt;
}

std::optional<QString> resolveClassSelectorStarChoiceSymbolLabel(const Json& settings,
                                                                 const Json& storedValue) {
    const auto option = resolveClassSelectorStarChoiceOption(settings, storedValue);
    return option ? std::optional<QString>(option->symbol) : std::nullopt;
}

int classSelectorStarChoicesPageCount(int optionCount) {
    if (optionCount < 1) return 0;
    if (optionCount <= kOptionsOnOnePage) return 1;
    // The count is held to the limit of the list, so a larger number adds no pages.
    const int shown = std::min(optionCount, kMaxClassSelectorStarChoiceOptions);
    // Rounds up: 7 options give (7 + 4) / 5 = 2 pages and 11 give 3. Six never get here, as they
    // share one page.
    return (shown + kOptionsPerPage - 1) / kOptionsPerPage;
}

int classSelectorStarChoicesInitialPage(const Json& settings, const Json& storedValue) {
    const Json startOnFirst = jsonMember(settings, "startOnFirstPage");
    if (startOnFirst.is_boolean() && startOnFirst.get<bool>()) return 0;
    const auto options = classSelectorStarChoiceOptionsFromSettings(settings);
    const int pages = classSelectorStarChoicesPageCount(static_cast<int>(options.size()));
    const auto chosen = resolveClassSelectorStarChoiceOption(settings, storedValue);
    if (!chosen || pages <= 1) return 0;
    // The chosen option comes from the same settings and ids are unique within the list, so the
    // search by id finds exactly its place.
    const auto index = std::find_if(options.begin(), options.end(),
                                    [&chosen](const auto& option) { return option.id == chosen->id; }) -
                       options.begin();
    // Index 4 is on page 0 and index 5 on page 1. With six options in all, the return above has
    // already kept index 5 on page 0.
    return std::clamp(static_cast<int>(index) / kOptionsPerPage, 0, pages - 1);
}

QList<ClassSelectorStarChoiceOption> effectiveStatisticsStarChoiceOptionsFromSettings(const Json& settings) {
    const auto options = classSelectorStarChoiceOptionsFromSettings(settings);
    QSet<QString> keys;
    bool hasEmptyOption = false;
    for (const ClassSelectorStarChoiceOption& option : options) {
        const QString value = trimUnicode(option.value);
        // An option is known by its value, or by its symbol when the value is blank; with both
        // blank it is the empty option.
        const QString key = value.isEmpty() ? trimUnicode(option.symbol) : value;
        if (!key.isEmpty()) keys.insert(key);
        hasEmptyOption = hasEmptyOption || key.isEmpty();
    }
    const QSet<QString> oneToSix = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                    QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")};
    // Only a list whose keys are exactly 1 to 6, together with an empty option, is shortened.
    // Since keys form a set, order and repeats do not matter, while one extra key such as "7"
    // returns the list whole.
    if (keys != oneToSix || !hasEmptyOption) return options;
    QList<ClassSelectorStarChoiceOption> counted;
    std::copy_if(options.begin(), options.end(), std::back_inserter(counted),
                 [](const auto& option) { return !isBlank(option.value) || !isBlank(option.symbol); });
    return counted;
}

}  // namespace sk
