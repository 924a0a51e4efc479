#pragma once

#include "features/fill/class_selector/cells/class_selector_cell.h"
#include "features/fill/class_selector/cells/typed_cell_text.h"

#include <QKeySequence>
#include <QPersistentModelIndex>
#include <QRegion>
#include <QElapsedTimer>
#include <QTimer>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

class QContextMenuEvent;
class QEvent;
class QInputMethodEvent;
class QKeyEvent;
class QMouseEvent;
class QPainter;

namespace sk {

class ClassSelectorStudentTableView;

// A number or a text of one line typed in the table's own cell, with no box over it: the table
// keeps the focus, hands its keys and input method events here, and this paints the text, the
// cursor and the selection where the cell leaves its text out while it is edited. Every change is
// written to the model at once; Enter, Tab and Shift+Tab end the edit (`ended` says where the
// table goes), Escape gives back the answer the edit started from. What may be typed, and the
// value a text stands for, are the cell's (TypedCellOptions); the rules of a line's cursor are
// TypedCellText's.
class ClassSelectorInPlaceTyping {
public:
    ClassSelectorInPlaceTyping(ClassSelectorStudentTableView& view, std::function<void(ClassSelectorEditorExit)> ended);
    ~ClassSelectorInPlaceTyping();

    // The cell typed in; invalid while none is.
    QModelIndex cell() const;
    const TypedCellText* text() const;
    // Starts typing in `index` when its cell types a line in place, with its text selected; a key
    // or an input method's text that started it goes in. False (nothing started) otherwise.
    bool start(const QModelIndex& index, const QEvent* first);
    // A key while typing; false for one it leaves to the table (the moves up and down the class,
    // which first end the edit).
    bool keyPressed(const QKeyEvent& key);
    // Whether a shortcut check for `key` is the typing's to answer: the keys of a line edit.
    bool overridesShortcut(const QKeyEvent& key) const;
    void inputMethod(const QInputMethodEvent& event);
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const;
    // The mouse in the cell typed in, as in a line edit: a press puts the cursor at its place
    // (Shift keeps the selection's anchor), a drag then moves the selection's other end, and a
    // double-click selects a word. False for an event that is not the line's.
    bool mouse(const QMouseEvent& event);
    // One of a line edit's edits (Undo, Redo, Cut, Copy, Paste, Delete, Select All and the
    // deleting of a word), from its key or its menu.
    void perform(QKeySequence::StandardKey edit);
    // Whether `edit` would do anything now (a menu's item is shown disabled when not).
    bool canPerform(QKeySequence::StandardKey edit) const;
    // Pops up a line edit's menu of edits for a right click in the cell typed in, or the menu key;
    // false (nothing shown) otherwise.
    bool contextMenu(const QContextMenuEvent& event);
    // Ends the edit, its answer kept, and the table goes by `exit`.
    void end(ClassSelectorEditorExit exit);
    // Ends the edit and gives back the answer it started from.
    void cancel();
    void paint(QPainter& painter, const QRegion& region) const;

private:
    struct Session;
    // Where the line's text goes in the viewport, and the box it shows in.
    QRect lineRect() const;
    QRect shownRect() const;
    int cursorInLayout() const;
    // The place in the text nearest to `position` (the viewport's).
    int cursorAt(const QPoint& position) const;
    // Where the cursor stands in the laid out line (laid out again after a change), the scroll
    // kept for a line `width` wide.
    int cursorX(int width) const;
    // Shows the cursor and starts its blink again.
    void wake();
    void changed();
    void stopped();

    ClassSelectorStudentTableView& view_;
    std::function<void(ClassSelectorEditorExit)> ended_;
    // The cursor blinks as a line edit's does, started again at every key: the timer is not
    // started again at every key (that costs about as much as typing the key's character), but
    // when it runs out within a half period of the last key it waits out the rest of it.
    QTimer blink_;
    QElapsedTimer sinceKey_;
    std::unique_ptr<Session> session_;
};

}  // namespace sk
