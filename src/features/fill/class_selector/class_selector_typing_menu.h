#pragma once

class QPoint;
class QWidget;

namespace sk {

class ClassSelectorInPlaceTyping;

// Pops up, at `at` (global), the menu a line edit shows for its text: Undo, Redo, Cut, Copy,
// Paste, Delete and Select All with their keys, each disabled while it would do nothing. The
// menu belongs to `parent`, goes away when closed, and its items are `typing`'s edits.
void popUpTypingMenu(ClassSelectorInPlaceTyping& typing, QWidget& parent, const QPoint& at);

}  // namespace sk
