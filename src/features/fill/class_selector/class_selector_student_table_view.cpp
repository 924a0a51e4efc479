#include "features/fill/class_selector/class_selector_student_table_view.h"

#include "features/fill/class_selector/cells/class_selector_cell_painting.h"
#include "features/fill/class_selector/class_selector_cell_pass.h"
#include "features/fill/class_selector/class_selector_cell_delegate.h"
#include "features/fill/class_selector/class_selector_open_rows.h"
#include "features/fill/class_selector/class_selector_page_reveal.h"
#include "features/fill/class_selector/class_selector_student_table_model.h"
#include "features/fill/class_selector/class_selector_table_clipboard.h"
#include "features/fill/class_selector/class_selector_table_header.h"
#include "features/fill/class_selector/class_selector_table_layout.h"
#include "ui/widgets/desktop/desktop_seam.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHoverEvent>
#include <QInputMethodEvent>
#include <QItemSelection>
#include <QKeyEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>

#include <algorithm>
#include <utility>

namespace sk {
namespace {

// The current form's row: a rounded box 6 px above the next, 7 px inside the student's colour
// strip at its start.
constexpr int kRowGap = 6;
constexpr int kStudentRowPadding = 7;
constexpr int kStudentBorder = ClassSelectorRowFrames::borderWidth;
constexpr int kColumnGap = 3;
constexpr int kNameAreaHeight = 50;
// Between the number and the name.
constexpr int kNumberGap = 6;
// The older form's row: a strip 4 px above the next, 8 px in from its sides, 5 px from its top
// (3 without slots) and 2 px from its foot.
constexpr int kLegacyRowGap = 4;
constexpr int kLegacyPadding = 8;

bool isLegacy(const ClassSelectorStudentTableModel& model) {
    return model.columns().form == ClassSelectorTableForm::legacy;
}

}  // namespace

ClassSelectorStudentTableView::ClassSelectorStudentTableView(ClassSelectorStudentTableModel& model,
                                                             ClassSelectorTableViewSeams seams, QWidget* parent)
    : QTableView(parent),
      model_(model),
      seams_(std::move(seams)),
      environment_{seams_.desktop, seams_.clock, seams_.animation},
      header_(new ClassSelectorTableHeader(this)),
      openRows_(new ClassSelectorOpenRows(
          *this, [this] { return rowHeight_; }, [this] { return isLegacy(model_) ? kLegacyRowGap : kRowGap; })),
      typing_(*this, [this](ClassSelectorEditorExit exit) { moveAfterEdit(exit); }),
      colors_(SchemeColors::of(this)),
      frames_(*this) {
    setHorizontalHeader(header_);
    setModel(&model_);
    setItemDelegate(new ClassSelectorCellDelegate(*this));
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setShowGrid(false);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    setTabKeyNavigation(true);
    setWordWrap(true);
    setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_Hover);
    viewport()->setAutoFillBackground(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(header_, &ClassSelectorTableHeader::sortRequested, this, &ClassSelectorStudentTableView::sortRequested);
    connect(&model_, &QAbstractItemModel::modelReset, this, &ClassSelectorStudentTableView::relayout);
    relayout();
}

ClassSelectorStudentTableView::~ClassSelectorStudentTableView() = default;

void ClassSelectorStudentTableView::setProfilePicturesShown(bool shown) {
    if (shown == pictures_) return;
    pictures_ = shown;
    viewport()->update();
}

void ClassSelectorStudentTableView::setSort(const ClassSelectorSort& sort) { header_->setSort(sort); }

void ClassSelectorStudentTableView::relayout() {
    const bool legacy = isLegacy(model_);
    const auto& answers = model_.columns().answers;
    const int width = std::max(0, viewport()->width());
    const QFont cellFont = font();
    header_->setGap(legacy ? 6 : 8);

    int fixed = 0;
    int cellHeight = 0;
    if (legacy) {
        setColumnWidth(ClassSelectorStudentTableModel::numberColumn, legacyClassSelectorNumberColumnWidth(model_.rowCount()));
        fixed += columnWidth(ClassSelectorStudentTableModel::numberColumn);
        for (int answer = 0; answer < answers.size(); ++answer) {
            const int column = model_.firstAnswerColumn() + answer;
            setColumnWidth(column, kLegacySlotColumnWidth + kLegacySlotColumnGap);
            fixed += columnWidth(column);
            cellHeight = std::max(cellHeight, answers.at(answer).cell->heightFor(kLegacySlotColumnWidth, cellFont));
        }
        if (answers.isEmpty()) fixed += kLegacyPadding;
    } else {
        setColumnWidth(ClassSelectorStudentTableModel::numberColumn,
                       kStudentBorder + kStudentRowPadding + static_cast<int>(kClassSelectorNumberColumnWidth) + kNumberGap);
        fixed += columnWidth(ClassSelectorStudentTableModel::numberColumn);
        if (model_.codeColumn() >= 0) {
            setColumnWidth(model_.codeColumn(), kColumnGap + static_cast<int>(kClassSelectorIdColumnWidth));
            fixed += columnWidth(model_.codeColumn());
        }
        for (int answer = 0; answer < answers.size(); ++answer) {
            const ClassSelectorAnswerColumn& column = answers.at(answer);
            // One answer takes the table's own layout; several keep their own widths.
            const int valueWidth =
                answers.size() == 1
                    ? static_cast<int>(resolveClassSelectorTableLayout(column.width, model_.codeColumn() >= 0,
                                                                       std::max(0, width - 2 * kStudentRowPadding))
                                           .valueWidth)
                    : column.width;
            const bool last = answer == answers.size() - 1;
            setColumnWidth(model_.firstAnswerColumn() + answer, kColumnGap + valueWidth + (last ? kStudentRowPadding : 0));
            fixed += columnWidth(model_.firstAnswerColumn() + answer);
            cellHeight = std::max(cellHeight, column.cell->heightFor(valueWidth, cellFont));
        }
    }
    setColumnWidth(ClassSelectorStudentTableModel::nameColumn, std::max(80, width - fixed));

    if (legacy) {
        const int line = QFontMetrics(cellTextFont(cellFont)).height();
        bool anyCode = false;
        for (const ClassSelectorTableRow& row : model_.rows()) anyCode |= !row.student.studentCode.value_or(QString()).trimmed().isEmpty();
        const int content = std::max(answers.isEmpty() ? 0 : kCellLineHeight, (anyCode ? 3 : 2) * line);
        rowHeight_ = (answers.isEmpty() ? 3 : 5) + content + 2 + 1 + kLegacyRowGap;
    } else {
        rowHeight_ = kStudentRowPadding + std::max(kNameAreaHeight, cellHeight) + kStudentRowPadding + 1 + kRowGap;
    }
    if (verticalHeader()->defaultSectionSize() != rowHeight_) verticalHeader()->setDefaultSectionSize(rowHeight_);
    frames_.reshape();
    verticalHeader()->setMinimumSectionSize(rowHeight_);
    placeOpenRows();
}

void ClassSelectorStudentTableView::setOpenRowWidgets(std::function<QWidget*(int row)> widgetFor) {
    openRows_->setWidgets(std::move(widgetFor));
}

void ClassSelectorStudentTableView::placeOpenRows() { openRows_->place(); }

bool ClassSelectorStudentTableView::focusNextPrevChild(bool next) {
    // Tab in an open row's widget goes to the next widget that takes the focus, as anywhere
    // else; the table's own Tab walks its answer cells.
    if (openRows_->holdsFocus()) return QWidget::focusNextPrevChild(next);
    return QTableView::focusNextPrevChild(next);
}

QSize ClassSelectorStudentTableView::sizeHint() const {
    return {QTableView::sizeHint().width(), header_->sizeHint().height() + verticalHeader()->length()};
}

QSize ClassSelectorStudentTableView::minimumSizeHint() const { return {160, sizeHint().height()}; }

QRectF ClassSelectorStudentTableView::frameRect(int row) const {
    const int top = rowViewportPosition(row);
    const int left = -horizontalOffset();
    // The header keeps the sum of its sections' widths: every row's frame spans all the columns.
    const int width = horizontalHeader()->length();
    const int gap = isLegacy(model_) ? kLegacyRowGap : kRowGap;
    return QRectF(left, top, width, rowHeight_ - gap);
}

QRect ClassSelectorStudentTableView::lookRect(const QModelIndex& index) const {
    // A ring may stand out of the cell itself (the older form's name starts where its cell does).
    const int ring = kCellFocusRingRoom;
    return index.isValid() ? cellContentRect(index).adjusted(-ring, -ring, ring, ring) : QRect();
}

void ClassSelectorStudentTableView::repaintLook(const QModelIndex& index) {
    if (index.isValid()) viewport()->update(lookRect(index));
}

QRect ClassSelectorStudentTableView::visualRect(const QModelIndex& index) const {
    if (!repaintingLooks_) return QTableView::visualRect(index);
    // Only whether the cell is shown counts then, not where its box is: the look's rectangle is
    // worked out from the row's frame.
    const bool shown = index.isValid() && index.model() == &model_ && !index.parent().isValid() &&
                       !isRowHidden(index.row()) && !isColumnHidden(index.column());
    return shown ? lookRect(index) : QRect();
}

QRegion ClassSelectorStudentTableView::visualRegionForSelection(const QItemSelection& selection) const {
    if (selectionMovesWithCursor_) return {};
    QRegion region;
    QItemSelection larger;
    for (const QItemSelectionRange& range : selection) {
        if (range.height() == 1 && range.width() == 1)
            region += lookRect(range.topLeft());
        else
            larger.append(range);
    }
    return larger.isEmpty() ? region : region + QTableView::visualRegionForSelection(larger);
}

void ClassSelectorStudentTableView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    // The selection model selects the cell the cursor goes to before it tells of the move, and
    // the move repaints the looks of the cell left and the cell reached. Anything else (a
    // selection across cells, one made while the current cell stays, a drag) repaints its own.
    const QModelIndex current = currentIndex();
    const auto atMost = [](const QItemSelection& selection, const QModelIndex& cell) {
        return selection.isEmpty() || (selection.size() == 1 && selection.first().topLeft() == cell &&
                                       selection.first().bottomRight() == cell);
    };
    const bool alongWithCursor = state() == NoState && current.isValid() && current != movedTo_ &&
                                 atMost(selected, current) && atMost(deselected, movedTo_);
    const QScopedValueRollback along(selectionMovesWithCursor_, alongWithCursor);
    QTableView::selectionChanged(selected, deselected);
}

void ClassSelectorStudentTableView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (hint == EnsureVisible && index.isValid() && !isRightToLeft() && verticalScrollBar()->maximum() == 0) {
        const int left = columnViewportPosition(index.column());
        if (left >= 0 && left + columnWidth(index.column()) <= viewport()->width()) return;
    }
    QTableView::scrollTo(index, hint);
}

QRect ClassSelectorStudentTableView::cellContentRect(const QModelIndex& index) const {
    if (!index.isValid()) return {};
    const QRectF frame = frameRect(index.row());
    const int left = columnViewportPosition(index.column());
    const int width = columnWidth(index.column());
    const bool legacy = isLegacy(model_);
    const bool hasSlots = !model_.columns().answers.isEmpty();
    const int top = static_cast<int>(frame.top()) + (legacy ? (hasSlots ? 5 : 3) : kStudentRowPadding);
    const int bottom = static_cast<int>(frame.bottom()) - (legacy ? 2 + 1 : kStudentRowPadding + 1);
    const int height = std::max(0, bottom - top);
    const int column = index.column();
    if (legacy) {
        if (column == ClassSelectorStudentTableModel::numberColumn)
            return {left + kLegacyPadding, top, std::max(0, width - 11), height};
        if (column == ClassSelectorStudentTableModel::nameColumn)
            return {left, top, std::max(0, width - kLegacyPadding), height};
        return {left, top, kLegacySlotColumnWidth, height};
    }
    if (column == ClassSelectorStudentTableModel::numberColumn)
        return {left + kStudentBorder + kStudentRowPadding, top, static_cast<int>(kClassSelectorNumberColumnWidth), height};
    if (column == ClassSelectorStudentTableModel::nameColumn) return {left, top, std::max(0, width - kColumnGap), height};
    if (column == model_.codeColumn()) return {left + kColumnGap, top, static_cast<int>(kClassSelectorIdColumnWidth), height};
    const bool last = column == model_.columnCount() - 1;
    return {left + kColumnGap, top, std::max(0, width - kColumnGap - (last ? kStudentRowPadding : 0)), height};
}

ClassSelectorCellLook ClassSelectorStudentTableView::cellLook(const QStyleOptionViewItem& option,
                                                              const QModelIndex& index) const {
    ClassSelectorCellLook look;
    look.colors = colors_;
    look.font = font();
    look.editing = index == edited_;
    look.focused = ((option.state & QStyle::State_HasFocus) && hasFocus()) || look.editing;
    look.hovered = option.state & QStyle::State_MouseOver;
    look.hasError = model_.hasError(index);
    return look;
}

void ClassSelectorStudentTableView::paintEvent(QPaintEvent* event) {
    colors_ = SchemeColors::of(this);
    QPainter painter(viewport());
    frames_.paint(painter, *event);
    QStyleOptionViewItem base;
    initViewItemOption(&base);
    paintClassSelectorCells(painter, *this, event->region(), base, hovered_);
    typing_.paint(painter, event->region());
}

bool ClassSelectorStudentTableView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    const bool triggered = trigger == AllEditTriggers || (editTriggers() & trigger);
    if (triggered && typing_.start(index, event)) return true;
    // The item view asks at every move of the cursor (CurrentChanged) and answers no, after
    // building a whole item option for its delegate: without an event for the delegate and with
    // no editor kept open in any cell, nothing starts.
    if (!triggered && !event) return false;
    return QTableView::edit(index, trigger, event);
}

bool ClassSelectorStudentTableView::event(QEvent* event) {
    // While a line is typed its editing keys are its own, before any shortcut, as in a line edit.
    if (event->type() == QEvent::ShortcutOverride && typing_.overridesShortcut(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QTableView::event(event);
}

void ClassSelectorStudentTableView::inputMethodEvent(QInputMethodEvent* event) {
    // Without a line typed in, the item view starts one (through edit) with the event's text.
    if (typing_.cell().isValid()) return typing_.inputMethod(*event);
    QTableView::inputMethodEvent(event);
}

QVariant ClassSelectorStudentTableView::inputMethodQuery(Qt::InputMethodQuery query) const {
    const QVariant typed = typing_.inputMethodQuery(query);
    return typed.isValid() ? typed : QTableView::inputMethodQuery(query);
}

bool ClassSelectorStudentTableView::viewportEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::HoverEnter:
        case QEvent::HoverMove: hovered_ = indexAt(static_cast<QHoverEvent*>(event)->position().toPoint()); break;
        case QEvent::HoverLeave:
        case QEvent::Leave: hovered_ = QPersistentModelIndex(); break;
        default: return QTableView::viewportEvent(event);
    }
    // The cells the mouse left and entered repaint their looks.
    const QScopedValueRollback looks(repaintingLooks_, true);
    return QTableView::viewportEvent(event);
}

void ClassSelectorStudentTableView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                                const QList<int>& roles) {
    const QScopedValueRollback looks(repaintingLooks_, true);
    QTableView::dataChanged(topLeft, bottomRight, roles);
}

void ClassSelectorStudentTableView::moveTo(const QModelIndex& index) {
    if (!index.isValid()) return;
    setCurrentIndex(index);
}

void ClassSelectorStudentTableView::activate(const QModelIndex& index) {
    const ClassSelectorAnswerColumn* answer = model_.answerAt(index);
    if (!answer) {
        if (index.column() == ClassSelectorStudentTableModel::nameColumn) Q_EMIT rowOpenRequested(index.row());
        return;
    }
    if (!model_.isEditable()) return;
    switch (answer->cell->input()) {
        case ClassSelectorCellInput::toggle:
            model_.writeAnswer(index, answer->cell->toggled(model_.shownAnswer(index)));
            break;
        case ClassSelectorCellInput::type:
        case ClassSelectorCellInput::open: edit(index, QAbstractItemView::AllEditTriggers, nullptr); break;
        case ClassSelectorCellInput::none: break;
    }
}

void ClassSelectorStudentTableView::keyPressEvent(QKeyEvent* event) {
    if (typing_.keyPressed(*event)) return;
    if (state() == QAbstractItemView::EditingState) return QTableView::keyPressEvent(event);
    QModelIndex current = currentIndex();
    const QString text = event->text();
    const bool typed = !text.isEmpty() && text.at(0).isPrint() && !(event->modifiers() & Qt::ControlModifier);
    // No binding of Copy or Paste types a character (each holds Ctrl, Shift+Insert or a key of
    // its own), and matching a key against them costs more than the rest of its way here.
    const bool typesCharacter = typed && !(event->modifiers() & Qt::MetaModifier);
    if (!typesCharacter && event->matches(QKeySequence::Copy)) return copySelection();
    if (!typesCharacter && event->matches(QKeySequence::Paste)) return pasteColumn();
    const int key = event->key();
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        const QModelIndex next = model_.nextAnswerCell(current, key == Qt::Key_Tab);
        if (!next.isValid()) return event->ignore();
        moveTo(next);
        return event->accept();
    }
    if (!current.isValid()) return QTableView::keyPressEvent(event);
    const ClassSelectorAnswerColumn* answer = model_.answerAt(current);
    const bool onName = current.column() == ClassSelectorStudentTableModel::nameColumn;
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (onName) return activate(current);
            if (current.row() + 1 < model_.rowCount()) moveTo(model_.index(current.row() + 1, current.column()));
            return;
        case Qt::Key_Space:
            if (onName || (answer && answer->cell->input() != ClassSelectorCellInput::type)) return activate(current);
            break;
        case Qt::Key_F4:
            if (answer && answer->cell->input() == ClassSelectorCellInput::open) return activate(current);
            break;
        case Qt::Key_Down:
            if ((event->modifiers() & Qt::AltModifier) && answer && answer->cell->input() == ClassSelectorCellInput::open)
                return activate(current);
            break;
        default: break;
    }
    if (typed) {
        if (answer && answer->cell->input() == ClassSelectorCellInput::type && model_.isEditable())
            edit(current, QAbstractItemView::AnyKeyPressed, event);
        return;
    }
    QTableView::keyPressEvent(event);
}

void ClassSelectorStudentTableView::keyReleaseEvent(QKeyEvent* event) {
    // The table's keys act when pressed, and no widget around it acts on a release: left ignored,
    // each release would go up through every widget to the window.
    event->accept();
}

void ClassSelectorStudentTableView::mousePressEvent(QMouseEvent* event) {
    if (typing_.mouse(*event)) return;
    QTableView::mousePressEvent(event);
    pressed_ = event->button() == Qt::LeftButton ? indexAt(event->position().toPoint()) : QModelIndex();
}

void ClassSelectorStudentTableView::mouseMoveEvent(QMouseEvent* event) {
    if (!typing_.mouse(*event)) QTableView::mouseMoveEvent(event);
}

void ClassSelectorStudentTableView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!typing_.mouse(*event)) QTableView::mouseDoubleClickEvent(event);
}

void ClassSelectorStudentTableView::contextMenuEvent(QContextMenuEvent* event) {
    if (!typing_.contextMenu(*event)) QTableView::contextMenuEvent(event);
}

void ClassSelectorStudentTableView::mouseReleaseEvent(QMouseEvent* event) {
    typing_.mouse(*event);
    QTableView::mouseReleaseEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || !index.isValid() || index != pressed_) return;
    pressed_ = {};
    const ClassSelectorAnswerColumn* answer = model_.answerAt(index);
    if (answer && model_.isEditable()) {
        const QRect content = cellContentRect(index);
        if (!content.contains(event->position().toPoint())) return;
        if (const auto clicked =
                answer->cell->valueClickedAt(content, event->position().toPoint(), model_.shownAnswer(index), font()))
            return void(model_.writeAnswer(index, *clicked));
    }
    activate(index);
}

void ClassSelectorStudentTableView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    repaintLook(edited_);
    edited_ = QPersistentModelIndex();
    // The focus comes back to the table from its editor, never from where the teacher moved it.
    QWidget* focused = QApplication::focusWidget();
    const bool focusWasHere = !focused || focused == this || isAncestorOf(focused) || editor->isAncestorOf(focused);
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (focusWasHere) setFocus(Qt::OtherFocusReason);
    switch (hint) {
        case QAbstractItemDelegate::SubmitModelCache: moveAfterEdit(ClassSelectorEditorExit::down); break;
        case QAbstractItemDelegate::EditNextItem: moveAfterEdit(ClassSelectorEditorExit::next); break;
        case QAbstractItemDelegate::EditPreviousItem: moveAfterEdit(ClassSelectorEditorExit::previous); break;
        default: break;
    }
}

void ClassSelectorStudentTableView::moveAfterEdit(ClassSelectorEditorExit exit) {
    const QModelIndex current = currentIndex();
    switch (exit) {
        case ClassSelectorEditorExit::down:
            if (current.row() + 1 < model_.rowCount()) moveTo(model_.index(current.row() + 1, current.column()));
            break;
        case ClassSelectorEditorExit::next: moveTo(model_.nextAnswerCell(current, true)); break;
        case ClassSelectorEditorExit::previous: moveTo(model_.nextAnswerCell(current, false)); break;
        case ClassSelectorEditorExit::stay: break;
    }
}

void ClassSelectorStudentTableView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // The cursor moved off a cell typed in (a click, an arrow up or down): its answer is kept.
    if (typing_.cell().isValid() && typing_.cell() != current) typing_.end(ClassSelectorEditorExit::stay);
    {
        const QScopedValueRollback looks(repaintingLooks_, true);
        QTableView::currentChanged(current, previous);
    }
    movedTo_ = current;
    revealCurrent();
}

void ClassSelectorStudentTableView::revealCurrent() {
    if (currentIndex().isValid()) revealInPage(*this, visualRect(currentIndex()), rowHeight_);
}

// The item view (and every widget under it) repaints the whole table on every focus change, and
// the focus goes to an editor and back at every edit; only the cells that show the focus change.
// So the focus events do their work here and go to no base.
void ClassSelectorStudentTableView::focusInEvent(QFocusEvent* event) {
    // Tab from the control before the table starts at its first answer, Shift+Tab from the one
    // after it at its last, as a walk through the cells would have left them; coming back from
    // a widget inside the table keeps the cell it left from.
    const bool tabbedIn = !focusLeftInside_ &&
                          (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason);
    if (model_.rowCount() > 0 && (tabbedIn || !currentIndex().isValid())) {
        const QModelIndex answer = model_.nextAnswerCell({}, event->reason() != Qt::BacktabFocusReason);
        if (answer.isValid())
            setCurrentIndex(answer);
        else if (!currentIndex().isValid())
            setCurrentIndex(model_.index(0, ClassSelectorStudentTableModel::nameColumn));
    }
    focusLeftInside_ = false;
    const bool typed = currentIndex().flags() & Qt::ItemIsEditable;
    if (testAttribute(Qt::WA_InputMethodEnabled) != typed) setAttribute(Qt::WA_InputMethodEnabled, typed);
    repaintFocusCells();
}

void ClassSelectorStudentTableView::focusOutEvent(QFocusEvent* event) {
    // The focus went elsewhere: a typed line ends where it is, but not for a popup or another window.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        typing_.end(ClassSelectorEditorExit::stay);
    // The application's focus widget is already the one the focus goes to. The sort headings
    // stand before the table in the Tab order, so they count as outside.
    const QWidget* to = QApplication::focusWidget();
    focusLeftInside_ = to && to != header_ && isAncestorOf(to);
    repaintFocusCells();
}

void ClassSelectorStudentTableView::repaintFocusCells() {
    repaintLook(currentIndex());
    viewport()->update(visualRegionForSelection(selectionModel()->selection()));
}

void ClassSelectorStudentTableView::updateGeometries() {
    QTableView::updateGeometries();
    // The page scrolls, never the table up and down by itself: when its own scroll bar across takes
    // the foot of its last row, reaching that row must not move every row up inside the page.
    verticalScrollBar()->setRange(0, 0);
}

void ClassSelectorStudentTableView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    relayout();
}

void ClassSelectorStudentTableView::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) relayout();
}

void ClassSelectorStudentTableView::initViewItemOption(QStyleOptionViewItem* option) const {
    QTableView::initViewItemOption(option);
    // Made once for each palette the table has, not at every paint and edit.
    const QPalette::ColorGroup current = option->palette.currentColorGroup();
    if (option->palette.cacheKey() != highlightFreeSource_) {
        highlightFreeSource_ = option->palette.cacheKey();
        highlightFree_ = option->palette;
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            highlightFree_.setColor(group, QPalette::Highlight, Qt::transparent);
    }
    option->palette = highlightFree_;
    option->palette.setCurrentColorGroup(current);
}

void ClassSelectorStudentTableView::copySelection() {
    if (const std::optional<QString> copied = copiedTableColumn(*this)) seams_.desktop.setClipboardText(*copied);
}

void ClassSelectorStudentTableView::pasteColumn() {
    if (const int skipped = pasteTableColumn(model_, currentIndex(), seams_.desktop); skipped > 0)
        Q_EMIT linesNotPasted(skipped);
}

}  // namespace sk
