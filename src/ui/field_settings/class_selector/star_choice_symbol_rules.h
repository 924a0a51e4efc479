#pragma once

#include <QString>

#include <optional>

namespace sk {

// How the star choice dialog turns what is typed into an option's symbol.

// The most user-perceived characters (grapheme clusters) a text symbol holds.
inline constexpr int kMaxStarChoiceSymbolClusters = 3;

// The dialog's fields as they stand.
struct StarChoiceSymbolDraft {
    bool iconMode = false;
    QString iconId;       // the chosen tile's, empty when none
    QString typedSymbol;  // "Choice Symbol" as typed
    QString value;        // "Choice Value" as typed
    // The symbol of the option being edited; none while adding.
    std::optional<QString> editedSymbol;
};

// The symbol Save stores, or none when a typed symbol is longer than three grapheme clusters (the
// dialog stays open and says so). An icon symbol is "icon:" and the icon id. A typed symbol is
// trimmed and cut to three clusters. With nothing typed the symbol comes from the value (its first
// three clusters, trimmed), unless the option being edited had none: then it stays empty.
std::optional<QString> savedStarChoiceSymbol(const StarChoiceSymbolDraft& draft);

// What the dialog's preview shows meanwhile: the same, with an overlong symbol cut to three
// clusters.
QString previewStarChoiceSymbol(const StarChoiceSymbolDraft& draft);

// The text size of a symbol in a preview box: the box's icon size for an icon symbol, otherwise
// `fontScale` times 28 for a symbol of one UTF-16 code unit, 18 for two and 14 for any other
// length (an emoji of a surrogate pair counts as two).
double starChoicePreviewFontSize(const QString& symbol, double iconSize, double fontScale);

}  // namespace sk
