#pragma once

#include "domain/common/json.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace sk {

// One mark of a star-choice scale. A student's answer stores its id.
struct ClassSelectorStarChoiceOption {
    QString id;
    // Up to three user-perceived characters, "icon:" and an icon id, or empty.
    QString symbol;
    QString value;                                   // the mark in words, untrimmed
    std::optional<std::uint32_t> outlineColorValue;  // ARGB

    // {"id", "symbol", "value", "outlineColorValue" only when set}.
    Json toMap() const;
};

// The scale a new star-choice slot starts with: "star-choice-1" to "star-choice-3", EX, OK, NS.
QList<ClassSelectorStarChoiceOption> defaultClassSelectorStarChoiceOptions();

// The most options one scale holds; later ones are dropped.
inline constexpr int kMaxClassSelectorStarChoiceOptions = 45;

// Cleans a stored "options" list: anything but a list gives no options, items that are not
// maps are skipped, at most 45 are taken, symbols are cut to three characters (an absent
// symbol is derived from the value, an explicitly empty one stays empty), colours are read
// leniently, and every option gets an id that no earlier option of the list has. A missing id
// is derived from the option's content, a repeated one from the id, the position and the value;
// a derived id that is itself taken is derived again until it is free. The same list always
// gives the same ids.
QList<ClassSelectorStarChoiceOption> normalizeClassSelectorStarChoiceOptions(const Json& raw);

// The normalised options of settings["options"].
QList<ClassSelectorStarChoiceOption> classSelectorStarChoiceOptionsFromSettings(const Json& settings);

// "star-" and 12 lower-case hexadecimal digits of the SHA-1 of the option's content: the same
// value, symbol and colour always give the same id.
QString createClassSelectorStarChoiceId(std::optional<std::uint32_t> color,
                                        const std::optional<QString>& symbol, const QString& value);

// The symbol proposed for a value text: its first three characters, trimmed ("On Track" gives
// "On").
QString deriveClassSelectorStarChoiceSymbol(const QString& value);

// The symbol an option shows: "icon:..." unchanged, else the first three characters of the
// trimmed symbol, else the symbol derived from the value. With preserveExplicitEmpty, a symbol
// given as the empty text stays empty.
QString normalizeClassSelectorStarChoiceSymbol(const std::optional<QString>& symbol, const QString& value,
                                               bool preserveExplicitEmpty = false);

// The option a stored answer names: the first whose id, value or symbol equals the answer's
// trimmed text. None for an absent or blank answer or when no option matches.
std::optional<ClassSelectorStarChoiceOption> resolveClassSelectorStarChoiceOption(const Json& settings,
                                                                                  const Json& storedValue);
std::optional<QString> resolveClassSelectorStarChoiceValueLabel(const Json& settings,
                                                                const Json& storedValue);
std::optional<QString> resolveClassSelectorStarChoiceSymbolLabel(const Json& settings,
                                                                 const Json& storedValue);

// Pages of the option picker: one page for up to six options, pages of five beyond that (at
// most nine pages); none for no options.
int classSelectorStarChoicesPageCount(int optionCount);

// The page the picker opens on: the page of the current answer, or the first page when
// "startOnFirstPage" is true or nothing is chosen.
int classSelectorStarChoicesInitialPage(const Json& settings, const Json& storedValue);

// The options statistics count. A scale of exactly the marks "1" to "6" leaves out its options
// that have neither value nor symbol; any other scale counts every option.
QList<ClassSelectorStarChoiceOption> effectiveStatisticsStarChoiceOptionsFromSettings(const Json& settings);

}  // namespace sk
