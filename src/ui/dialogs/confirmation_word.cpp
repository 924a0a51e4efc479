/*
 * Picks the word that guards destructive actions, judges typed text against it, and repeats a
 * question step by step until one is refused.
 */
#include "ui/dialogs/confirmation_word.h"

#include "ui/texts/app_texts.h"

namespace sk {

QString destructiveConfirmationWord() {
    return AppTexts::isMalay() ? QStringLiteral("PADAM") : QStringLiteral("DELETE");
}

ConfirmationWordCheck checkConfirmationWord(const QString& typed, const QString& word) {
    const bool matches = typed.trimmed() == word;
    // Emptiness is tested before trimming, so blanks alone count as a mismatch: "  " gives {false,
    // true}, "" gives {false, false}.
    return {matches, !typed.isEmpty() && !matches};
}

bool confirmInThreeSteps(const std::function<bool(int step)>& askStep) {
    for (int step = 1; step <= kDestructiveConfirmationSteps; ++step) {
        if (!askStep(step)) return false;
    }
    return true;
}

}  // namespace sk
