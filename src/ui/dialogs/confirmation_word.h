#pragma once

#include <QString>

#include <functional>

namespace sk {

// The word a teacher types to confirm an action that destroys data: "PADAM" while the Malay
// texts are installed, "DELETE" otherwise.
QString destructiveConfirmationWord();

// How the word field judges what was typed.
struct ConfirmationWordCheck {
    bool canConfirm = false;    // the text, trimmed, is the word exactly (letter case counts)
    bool showsMismatch = false;  // the field is not empty and does not hold the word
    bool operator==(const ConfirmationWordCheck&) const = default;
};
ConfirmationWordCheck checkConfirmationWord(const QString& typed, const QString& word);

// Asks the three steps of a destructive action in turn; `askStep` shows step 1, 2 or 3 and says
// whether it was confirmed. The first step not confirmed ends the procedure with false and the
// later steps are never asked; true only after all three.
inline constexpr int kDestructiveConfirmationSteps = 3;
bool confirmInThreeSteps(const std::function<bool(int step)>& askStep);

}  // namespace sk
