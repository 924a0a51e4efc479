/*
 * Checks an event's type, then its modifiers, then its key.
 */
#include "ui/lists/row_choice_keys.h"

#include <QKeyEvent>

namespace sk {

bool choosesCurrentRow(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    // The keypad's Enter arrives with KeypadModifier set, so that flag is masked out first;
    // Shift+Enter still fails.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space;
}

}  // namespace sk
