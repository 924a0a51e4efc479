/*
 * Turns the dialog's draft into a symbol, once for saving and once for the preview. They differ
 * for overlong typed text, which saving refuses and the preview cuts.
 */
#include "ui/field_settings/class_selector/star_choice_symbol_rules.h"

#include "domain/common/unicode_text.h"
#include "domain/schema/class_selector/star_choices.h"
#include "ui/class_selector/star_choice_icons.h"
#include "ui/class_selector/star_choice_square.h"

namespace sk {
namespace {

// Trimmed after the cut, since the cut can end on a space: "ab cd" becomes "ab " and then "ab".
QString firstClusters(const QString& text) {
    return trimUnicode(graphemeClusters(text).mid(0, kMaxStarChoiceSymbolClusters).join(QString()));
}

QString symbolWhenNoneTyped(const StarChoiceSymbolDraft& draft) {
    // An edited option that had no symbol keeps none; while adding, editedSymbol is unset and the
    // value supplies it.
    if (draft.editedSymbol && draft.editedSymbol->isEmpty()) return {};
    return deriveClassSelectorStarChoiceSymbol(draft.value);
}

}  // namespace

std::optional<QString> savedStarChoiceSymbol(const StarChoiceSymbolDraft& draft) {
    if (draft.iconMode) {
        if (!draft.iconId.isEmpty()) return QStringLiteral("icon:") + draft.iconId;
        return deriveClassSelectorStarChoiceSymbol(draft.value);
    }
    const QString typed = trimUnicode(draft.typedSymbol);
    if (typed.isEmpty()) return symbolWhenNoneTyped(draft);
    // Counted after trimming, so surrounding spaces do not make a symbol too long.
    if (graphemeCount(typed) > kMaxStarChoiceSymbolClusters) return std::nullopt;
    return firstClusters(typed);
}

QString previewStarChoiceSymbol(const StarChoiceSymbolDraft& draft) {
    if (draft.iconMode && !draft.iconId.isEmpty()) return QStringLiteral("icon:") + draft.iconId;
    const QString typed = trimUnicode(draft.typedSymbol);
    if (typed.isEmpty()) return symbolWhenNoneTyped(draft);
    return firstClusters(typed);
}

double starChoicePreviewFontSize(const QString& symbol, double iconSize, double fontScale) {
    if (isStarChoiceIconSymbol(symbol)) return iconSize;
    return fontScale * starChoiceSymbolFontSize(symbol);
}

}  // namespace sk
