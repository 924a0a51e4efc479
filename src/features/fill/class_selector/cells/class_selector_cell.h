#pragma once

#include "domain/common/json.h"
#include "features/fill/class_selector/cells/typed_cell_options.h"
#include "ui/colour/scheme_colors.h"

#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QPainter;

namespace sk {

class Clock;
class DesktopSeam;
struct AnimationSeams;

// How an answer cell is worked, from the keyboard and the pointer alike.
enum class ClassSelectorCellInput {
    none,    // nothing to change here (an attachment slot, a slot without choices)
    toggle,  // Space or a click flips it (attendance, toggle, checkbox)
    type,    // typing, F2, or a click edits its text (numbers and texts)
    open,    // F4, Space or a click opens its chooser (choices, stars, slider, rating, date and time)
};

// What a cell is painted with, besides its value.
struct ClassSelectorCellLook {
    SchemeColors colors;
    QFont font;            // the view's font; cells size it themselves
    bool focused = false;  // the table's current cell, while the table has the focus
    bool hovered = false;
    bool hasError = false;  // a validation message for this student and field
    bool editing = false;   // its editor is open over it: a typed cell leaves its text to the editor
};

// Where the table goes when an editor is done: nowhere, down to the same answer of the next
// student (Enter), or to the next or previous answer cell (Tab, Shift+Tab).
enum class ClassSelectorEditorExit { stay, down, next, previous };

// What an open editor tells the table: each new value at once (a keystroke, a pick), that it is
// done and where to go, or that it was cancelled (Escape, a chooser closed without a pick), so the
// value it started from goes back.
struct ClassSelectorEditorCallbacks {
    std::function<void(const Json&)> changed;
    std::function<void(ClassSelectorEditorExit)> finished;
    std::function<void()> cancelled;
};

// What editors reach beyond their cell: the modal dialogs, the time "now" and the animations.
struct ClassSelectorCellEnvironment {
    DesktopSeam& desktop;
    const Clock& clock;
    const AnimationSeams& seams;
};

// The widget a table puts over a cell while it is edited. start() runs once it is placed and
// shown: a chooser opens its list or dialog, a text editor takes the focus. An editor reports through its callbacks; it never writes a value anywhere itself.
class ClassSelectorCellEditor : public QWidget {
    Q_OBJECT
public:
    explicit ClassSelectorCellEditor(ClassSelectorEditorCallbacks callbacks, QWidget* parent)
        : QWidget(parent), callbacks_(std::move(callbacks)) {}

    virtual void start() {}
    // It finished or was cancelled; it reports nothing more.
    bool isDone() const { return done_; }

protected:
    // Each reaches the table at most until the editor is done; later calls do nothing.
    void report(const Json& value) {
        if (!done_ && callbacks_.changed) callbacks_.changed(value);
    }
    void finish(ClassSelectorEditorExit exit) {
        if (done_) return;
        done_ = true;
        if (callbacks_.finished) callbacks_.finished(exit);
    }
    void cancel() {
        if (done_) return;
        done_ = true;
        if (callbacks_.cancelled) callbacks_.cancelled();
    }

private:
    ClassSelectorEditorCallbacks callbacks_;
    bool done_ = false;
};

// One kind of answer cell: how a stored value is shown, painted, copied and pasted, and the
// editor that changes it. A cell holds its configuration only and no value; the table hands it
// the value of each student. Cells are shared by every row of a column.
class ClassSelectorCell {
public:
    virtual ~ClassSelectorCell() = default;

    virtual ClassSelectorCellInput input() const = 0;
    // The stored value brought into the form the cell shows (a null for no answer).
    virtual Json shownValue(const Json& stored) const = 0;
    // What a copy puts on the clipboard and an assistive reader hears, for a shown value.
    virtual QString displayText(const Json& shown) const = 0;
    // A pasted text read as the cell takes a typed or chosen value; none when it does not fit.
    virtual std::optional<Json> valueFromText(const QString& text) const = 0;
    // The value after Space or a click on a toggle cell.
    virtual Json toggled(const Json& shown) const { return shown; }
    // The height the cell needs at `width`.
    virtual int heightFor(int width, const QFont& font) const = 0;
    // Paints the cell filling `rect` (already inside the row's frame).
    virtual void paint(QPainter& painter, const QRect& rect, const Json& shown, const ClassSelectorCellLook& look) const = 0;
    // The editor of a type or open cell, starting from the shown value; null for other cells.
    virtual ClassSelectorCellEditor* createEditor(QWidget* parent, const Json& shown, ClassSelectorEditorCallbacks callbacks,
                                                  const ClassSelectorCellEnvironment& environment) const {
        (void)parent, (void)shown, (void)callbacks, (void)environment;
        return nullptr;
    }
    // How a type cell's single line is typed in the table's own cell, starting from the shown
    // value (`font` is the table's); none for other cells and for a text of several lines,
    // which its editor's box takes.
    virtual std::optional<TypedCellOptions> typedInPlace(const Json& shown, const QFont& font) const {
        (void)shown, (void)font;
        return std::nullopt;
    }
    // A click at `position` (in the cell's coordinates, `rect` being the cell) on a cell that
    // changes at once where it is clicked (a rating star, a check box of a list); none when the
    // click only opens the editor.
    virtual std::optional<Json> valueClickedAt(const QRect& rect, const QPoint& position, const Json& shown,
                                               const QFont& font) const {
        (void)rect, (void)position, (void)shown, (void)font;
        return std::nullopt;
    }
};

using SharedClassSelectorCell = std::shared_ptr<const ClassSelectorCell>;

}  // namespace sk
