#pragma once

class QEvent;

namespace sk {

// Whether the event is a key press that chooses the current row of a list: Enter, Return or
// Space without modifiers other than the keypad's.
bool choosesCurrentRow(const QEvent* event);

}  // namespace sk
