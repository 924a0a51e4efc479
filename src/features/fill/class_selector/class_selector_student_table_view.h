#pragma once

#include "features/fill/class_selector/cells/class_selector_cell.h"
#include "features/fill/class_selector/class_selector_in_place_typing.h"
#include "features/fill/class_selector/class_selector_row_frames.h"
#include "features/fill/class_selector/class_selector_student_rows.h"
#include "ui/widgets/scroll/frame_ticker.h"

#include <QPalette>
#include <QTableView>

#include <functional>
#include <optional>

namespace sk {

class ClassSelectorOpenRows;
class ClassSelectorStudentTableModel;
class ClassSelectorTableHeader;

// What the table reaches beyond its model: the clipboard and the dialogs, the time, animations.
struct ClassSelectorTableViewSeams {
    DesktopSeam& desktop;
    const Clock& clock;
    AnimationSeams animation;
};

// The students of a class selector with their answers: one row per student, framed in the
// student's colour, as tall as all its rows (the page around it scrolls), the columns laid out
// for the table's width. Everything works from the keyboard:
// - the arrows move between cells, Tab and Shift+Tab between answer cells (then out of the table);
// - typing, F2 or a click edits a number or text, Space or a click flips a check box, F4, Space or
//   a click opens a chooser (list, star menu, slider, rating, date and time picker); Enter ends an
//   edit and moves down, Escape cancels it;
// - Enter or Space on a name opens or closes its row (rowOpenRequested) where rows open; an open
//   row shows the widget its host gives (setOpenRowWidgets) under the student's line, across the
//   table, and grows by its height; those widgets are the only ones in the table;
// - Ctrl+C copies the selected cells of the current column, one text per line; Ctrl+V pastes a
//   spreadsheet column down the current column from the current student in one write, and
//   reports the lines it could not take (linesNotPasted).
// A read-only table (the model's) copies only.
class ClassSelectorStudentTableView final : public QTableView {
    Q_OBJECT
public:
    ClassSelectorStudentTableView(ClassSelectorStudentTableModel& model, ClassSelectorTableViewSeams seams,
                                  QWidget* parent = nullptr);
    ~ClassSelectorStudentTableView() override;

    ClassSelectorStudentTableModel& tableModel() const { return model_; }
    ClassSelectorTableHeader& tableHeader() const { return *header_; }
    void setProfilePicturesShown(bool shown);
    bool profilePicturesShown() const { return pictures_; }
    void setSort(const ClassSelectorSort& sort);

    // `widgetFor(row)` answers the widget an open row shows under its student's line, or none for
    // a closed row; the table takes the widgets in, lays them out and hides those no row shows.
    void setOpenRowWidgets(std::function<QWidget*(int row)> widgetFor);
    // Asks again which rows are open (after the host's state changed) and lays them out.
    void placeOpenRows();

    // The row's frame (its rounded box, or its bordered strip) in the viewport's coordinates.
    QRectF frameRect(int row) const;
    // Where a cell's content goes inside its row frame, in the viewport's coordinates.
    QRect cellContentRect(const QModelIndex& index) const;
    ClassSelectorCellLook cellLook(const QStyleOptionViewItem& option, const QModelIndex& index) const;
    const ClassSelectorCellEnvironment& cellEnvironment() const { return environment_; }
    // The colours of the paint under way.
    const SchemeColors& paintColors() const { return colors_; }
    int rowHeight() const { return rowHeight_; }
    // The cell being edited, typed in place or under its open editor; none when none is.
    void setEditedCell(const QModelIndex& index) { edited_ = index; }
    // What is typed in the cell being typed in; null while none is.
    const TypedCellText* typedText() const { return typing_.text(); }

    // Where a cell's look can change: its content and the focus ring just around it, which may
    // stand out of the cell. The row's frame and the gaps between cells look the same whatever the
    // cell shows, so a repaint of the cell (its answer, the focus, the selection, the mouse over
    // it) leaves them as they are.
    QRect lookRect(const QModelIndex& index) const;
    void repaintLook(const QModelIndex& index);
    // The cell's box; while the item view repaints a cell whose data, cursor or mouse moved, its
    // look's rectangle.
    QRect visualRect(const QModelIndex& index) const override;
    // The page scrolls the table up and down, never the table itself: a cell wholly in view
    // across is left where it is, with no repaint (its caller repaints what changed).
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // While a line is typed, what it holds and where its cursor stands.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

signals:
    void rowOpenRequested(int row);
    void sortRequested(ClassSelectorSortColumn column);
    void linesNotPasted(int count);

protected:
    using QTableView::edit;
    // A line of a number or a text is typed in its own cell; every other edit opens its editor.
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    bool event(QEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles = {}) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void changeEvent(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    // The cells paint their own selection and focus; the style draws no highlight under them.
    void initViewItemOption(QStyleOptionViewItem* option) const override;
    // A selection of one cell (the one the cursor moves to) repaints where its look changes.
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    // A plain move of the cursor takes its one-cell selection along, and the move's repaint of the
    // cell left and the cell reached (currentChanged, at once after) covers the selection's.
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

private:
    void relayout();
    // What a key or a click on the current cell does, when it does more than move.
    void activate(const QModelIndex& index);
    void copySelection();
    void pasteColumn();
    void moveTo(const QModelIndex& index);
    // Where the cursor goes after an edit of the current cell ends.
    void moveAfterEdit(ClassSelectorEditorExit exit);
    void revealCurrent();
    void repaintFocusCells();

    ClassSelectorStudentTableModel& model_;
    ClassSelectorTableViewSeams seams_;
    ClassSelectorCellEnvironment environment_;
    ClassSelectorTableHeader* header_;
    ClassSelectorOpenRows* openRows_;
    bool pictures_ = false;
    int rowHeight_ = 64;
    QModelIndex pressed_;
    // The cell under the mouse, as the item view follows it for its own painting.
    QPersistentModelIndex hovered_;
    QPersistentModelIndex edited_;
    ClassSelectorInPlaceTyping typing_;
    // Whether the focus last went from the table to a widget inside it (an open row, an editor).
    bool focusLeftInside_ = false;
    // While the item view repaints cells their looks changed in (visualRect's).
    bool repaintingLooks_ = false;
    // The current cell as the last move of the cursor left it (its look repainted as current).
    QPersistentModelIndex movedTo_;
    // While the selection moves along with the cursor: its regions are the move's to repaint.
    bool selectionMovesWithCursor_ = false;
    // Read once per paint: every cell of it paints in these colours.
    SchemeColors colors_;
    ClassSelectorRowFrames frames_;
    // The table's palette without a highlight colour, and the key of the palette it was made from.
    mutable QPalette highlightFree_;
    mutable std::optional<qint64> highlightFreeSource_;
};

}  // namespace sk
