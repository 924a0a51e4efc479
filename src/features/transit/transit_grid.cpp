/*
 * Shows a transit sheet in a table whose first two columns stay in place while the rest scrolls
 * sideways. A second table over the left edge draws the pinned columns; it shares the model,
 * delegate and selection, and its clicks and wheel turns are led back to the grid. Mouse and
 * keyboard both end in activate() or in the same signals, so the grid asks for edits instead of
 * writing to the model. The model in turn says which label is being edited, and relayout() has the
 * open editor follow it after the current event.
 */
#include "features/transit/transit_grid.h"

#include "domain/entities/transit/transit_sheet.h"
#include "features/transit/transit_grid_delegate.h"
#include "state/transit/transit_cell_values.h"
#include "ui/class_selector/star_choices_menu.h"
#include "ui/class_selector/star_choices_menu_geometry.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/scroll/app_silky_two_dimensional_scroll.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>

#include <cmath>

namespace sk {
namespace {

using Kind = TransitGridModel::Kind;

Kind kindOf(const QModelIndex& index) { return index.data(TransitGridModel::KindRole).value<Kind>(); }

bool isLabel(Kind kind) { return kind == Kind::headerLabel || kind == Kind::subject || kind == Kind::subtopicLabel; }

}  // namespace

// Sets up the grid and its pinned copy alike, so that a cell looks and scrolls the same in either.
// The closing relayout() is needed because the model may already hold a page, for which no reset
// signal will come.
TransitGrid::TransitGrid(TransitGridModel& model, const AnimationSeams& animation, QWidget* parent)
    : QTableView(parent),
      model_(model),
      frozen_(new QTableView(this)),
      delegate_(new TransitGridDelegate(*this)),
      animation_(animation),
      scheme_(installedColorScheme()) {
    for (QTableView* view : {static_cast<QTableView*>(this), frozen_}) {
        view->setModel(&model_);
        view->setItemDelegate(delegate_);
        view->horizontalHeader()->hide();
        view->verticalHeader()->hide();
        view->setShowGrid(false);
        view->setWordWrap(true);
        view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setMouseTracking(true);
        view->viewport()->setAttribute(Qt::WA_Hover);
    }
    // With one selection model the current cell is common to both tables, so arrow keys can move
    // between pinned and scrolling columns. The pinned table takes no focus, which leaves all key
    // handling to the grid.
    frozen_->setSelectionModel(selectionModel());
    frozen_->setFocusPolicy(Qt::NoFocus);
    frozen_->setFrameShape(QFrame::NoFrame);
    frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->viewport()->installEventFilter(this);
    // The cells below it are the same: only the rows' ends would differ in colour.
    frozen_->viewport()->setAutoFillBackground(false);
    frozen_->setAutoFillBackground(false);
    // Bars that are always shown keep the viewport's size independent of the column widths.
    // Otherwise a bar coming or going in relayout() could change the very width it calculates
    // from.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabKeyNavigation(true);
    setFrameShape(QFrame::NoFrame);
    scroll_ = new AppSilkyTwoDimensionalScroll(this, animation_);
    // The two vertical bars drive each other. This does not loop, because a scroll bar emits
    // valueChanged only when its value really changes.
    connect(frozen_->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(), &QScrollBar::setValue);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, frozen_->verticalScrollBar(), &QScrollBar::setValue);
    connect(&model_, &QAbstractItemModel::modelReset, this, &TransitGrid::relayout);
    // Changes that start below the header rows need only the views' own repaint, which saves a new
    // layout for each chosen cell.
    connect(&model_, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& topLeft) {
        if (topLeft.row() < TransitGridModel::kHeaderRows) {
            relayout();  // the spans and widths follow the page and its modes
        }
    });
    connect(delegate_, &TransitGridDelegate::editorCommitted, this, &TransitGrid::editCommitted);
    connect(delegate_, &TransitGridDelegate::editorCancelled, this, &TransitGrid::editCancelled);
    relayout();
}

TransitGrid::~TransitGrid() = default;

// Recomputes spans, column widths and row heights for both tables from the model and the
// viewport's width. It runs on a model reset, a header change and a resize, and it is also what
// starts the search for the label to edit.
void TransitGrid::relayout() {
    const int columns = model_.columnCount();
    const int rows = model_.rowCount();
    const qsizetype subtopics = model_.subtopics().size();
    // The vertical scroll bar always takes its place.
    const TransitGridWidths widths = transitGridWidths(subtopics, viewport()->width());
    fits_ = widths.fits;
    // The order must match the model's columns: number, name, subtopics, action, tp, spacer. Three
    // subtopics give 2 + 3 + 3 = 8 widths.
    QList<double> columnWidths{kTransitNumberColumnWidth, widths.name};
    for (qsizetype each = 0; each < subtopics; ++each) columnWidths.append(widths.subtopic);
    columnWidths << kTransitActionColumnWidth << kTransitTpColumnWidth << kTransitSpacerColumnWidth;
    for (QTableView* view : {static_cast<QTableView*>(this), frozen_}) {
        view->clearSpans();
        // In these rectangles x is the column and y the row: (2, 0, 3, 1) joins three columns of
        // row 0, starting at column 2. Old spans are cleared first, as they would otherwise stay
        // when the page changes.
        for (const QRect& span : model_.spans()) view->setSpan(span.y(), span.x(), span.height(), span.width());
        // Rounded where the edges fall, so that the fractions add up.
        double edge = 0;
        // Three columns of 10.4 have their edges at 10.4, 20.8 and 31.2, rounded to 10, 21 and 31,
        // so they become 10, 11 and 10 wide. Rounding each width alone would give 30 and lose a
        // pixel.
        for (int column = 0; column < columns && column < columnWidths.size(); ++column) {
            const int start = int(std::lround(edge));
            edge += columnWidths[column];
            view->setColumnWidth(column, int(std::lround(edge)) - start);
        }
        for (int row = 0; row < rows; ++row) view->setRowHeight(row, model_.rowHeightOf(row));
    }
    for (int column = 0; column < columns; ++column) frozen_->setColumnHidden(column, column > TransitGridModel::kNameColumn);
    placeFrozen();
    syncEditor();
    viewport()->update();
    frozen_->viewport()->update();
}

// Lays the pinned table exactly over the grid's own first two columns, so it must run after their
// widths are set. The offset by the frame is needed because it is a child of the grid, not of the
// viewport.
void TransitGrid::placeFrozen() {
    const int pinned = columnWidth(TransitGridModel::kNumberColumn) + columnWidth(TransitGridModel::kNameColumn);
    frozen_->setGeometry(frameWidth(), frameWidth(), pinned, viewport()->height());
    frozen_->verticalScrollBar()->setValue(verticalScrollBar()->value());
    frozen_->raise();
}

StarChoicesMenu* TransitGrid::choicesMenu() const { return menu_.data(); }

QWidget* TransitGrid::labelEditor() const {
    if (!editing_.isValid()) return nullptr;
    return viewFor(editing_)->indexWidget(editing_);
}

// The pinned columns exist in both tables, but only the upper one is seen there. Editors and cell
// rectangles must therefore come from this view, or they would lie hidden beneath it.
QTableView* TransitGrid::viewFor(const QModelIndex& index) const {
    return index.column() <= TransitGridModel::kNameColumn ? frozen_ : const_cast<TransitGrid*>(this);
}

// Brings the open editor in line with the model's EditingRole. Several calls before the timer
// fires end in one pass, which reads the model as it is then.
void TransitGrid::syncEditor() {
    // After the frame: an editor that reported its text is never closed inside its own signal.
    if (editorSyncPlanned_) return;
    editorSyncPlanned_ = true;
    QTimer::singleShot(0, this, [this] {
        editorSyncPlanned_ = false;
        QModelIndex wanted;
        // Only header rows are searched, and the first cell found wins, so one label at most has
        // an editor.
        for (int row = 0; row < TransitGridModel::kHeaderRows && !wanted.isValid(); ++row)
            for (int column = 0; column < model_.columnCount() && !wanted.isValid(); ++column)
                if (model_.index(row, column).data(TransitGridModel::EditingRole).toBool()) wanted = model_.index(row, column);
        if (wanted == editing_) return;
        // The focus is noted before the editor closes, since afterwards nothing tells where it
        // was. It returns to the grid only if the editor had it and no other label follows, so
        // that typing elsewhere is not interrupted.
        const bool hadFocus = labelEditor() && labelEditor()->hasFocus();
        if (editing_.isValid()) viewFor(editing_)->closePersistentEditor(editing_);
        editing_ = wanted;
        if (!wanted.isValid()) {
            if (hadFocus) setFocus(Qt::OtherFocusReason);
            return;
        }
        viewFor(wanted)->openPersistentEditor(wanted);
        if (auto* editor = qobject_cast<QLineEdit*>(labelEditor())) {
            editor->setFocus(Qt::OtherFocusReason);
            editor->selectAll();
        }
    });
}

// Both viewports are mapped to the grid's coordinates, so callers need not know which table a cell
// is drawn in.
QRect TransitGrid::cellRectInGrid(const QModelIndex& index) const {
    QTableView* view = viewFor(index);
    const QRect rect = view->visualRect(index);
    return QRect(view->viewport()->mapTo(this, rect.topLeft()), rect.size());
}

// The common end of clicks and of the Space, Enter and F4 keys. A long press matters only for a
// subtopic's label and date, where it asks for the options or for clearing the date; staged ones
// ignore both kinds of press.
void TransitGrid::activate(const QModelIndex& index, bool longPress) {
    if (!index.isValid()) return;
    const Kind kind = kindOf(index);
    const bool staged = index.data(TransitGridModel::StagedRole).toBool();
    const QString key = index.data(TransitGridModel::KeyRole).toString();
    switch (kind) {
        case Kind::subtopicValue:
        case Kind::tpValue: openChoices(index); break;
        case Kind::button:
            Q_EMIT buttonPressed(index.data(TransitGridModel::ButtonRole).value<TransitGridModel::Button>(), index);
            break;
        case Kind::headerLabel:
        case Kind::subject: Q_EMIT editRequested(index); break;
        case Kind::subtopicLabel:
            if (staged) break;
            if (longPress) Q_EMIT optionsRequested(key);
            else Q_EMIT editRequested(index);
            break;
        case Kind::subtopicDate:
            if (staged) break;
            if (longPress) Q_EMIT dateClearRequested(key);
            else Q_EMIT dateRequested(key);
            break;
        default: break;
    }
}

void TransitGrid::openChoices(const QModelIndex& index) {
    const Kind kind = kindOf(index);
    const QList<ClassSelectorStarChoiceOption>& options = model_.optionsFor(kind);
    // One menu at a time: while it exists, a further click opens nothing.
    if (menu_ || options.isEmpty()) return;
    const QRect cell = cellRectInGrid(index);
    // The anchor is a square of at most 38 that leaves 4 free on each side. A cell of 60 by 40
    // gives min(38, 52, 32) = 32.
    const double side = std::min({38.0, cell.width() - 8.0, cell.height() - 8.0});
    const QPoint corner = mapTo(window(), cell.center());
    // The added half moves from the corner of the centre pixel to its middle: a centre at x = 100
    // with side 32 gives an anchor from 84.5 to 116.5.
    const QRectF anchor(corner.x() + 0.5 - side / 2, corner.y() + 0.5 - side / 2, side, side);
    const QString choice = index.data(TransitGridModel::ChoiceIdRole).toString();
    const std::optional<QString> chosen = choice.isEmpty() ? std::nullopt : std::optional(choice);
    const bool showAll = kind == Kind::tpValue;
    StarChoicesMenu::Options menuOptions{options, chosen, showAll,
                                         starChoicesMenuInitialPage(options, chosen, showAll, true)};
    // Student and column are kept as ids rather than as the index, so the pick still names the
    // right cell if rows move while the menu is open.
    const QString studentId = index.data(TransitGridModel::StudentIdRole).toString();
    const QString columnKey = index.data(TransitGridModel::KeyRole).toString();
    menu_ = new StarChoicesMenu(window(), anchor, std::move(menuOptions), animation_);
    connect(menu_, &StarChoicesMenu::picked, this,
            [this, studentId, columnKey](const QString& optionId) { Q_EMIT cellChosen(studentId, columnKey, optionId); });
    connect(menu_, &StarChoicesMenu::closed, this, [this] { setFocus(Qt::PopupFocusReason); });
    menu_->show();
}

// Handles the keys that act on the current cell and leaves the rest, arrows and Tab among them, to
// QTableView. A key that does not suit the cell's kind also goes there.
void TransitGrid::keyPressEvent(QKeyEvent* event) {
    const QModelIndex current = currentIndex();
    const Kind kind = current.isValid() ? kindOf(current) : Kind::empty;
    switch (event->key()) {
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_F4:
            if (current.isValid()) {
                activate(current);
                return;
            }
            break;
        case Qt::Key_F2:
            if (isLabel(kind) && !current.data(TransitGridModel::StagedRole).toBool()) {
                Q_EMIT editRequested(current);
                return;
            }
            break;
        case Qt::Key_Delete:
            if (kind == Kind::subtopicDate && !current.data(TransitGridModel::StagedRole).toBool()) {
                Q_EMIT dateClearRequested(current.data(TransitGridModel::KeyRole).toString());
                return;
            }
            break;
        case Qt::Key_Menu:
        case Qt::Key_F10:
            // The Menu key works alone, while F10 counts only together with Shift.
            if (kind == Kind::subtopicLabel && (event->key() == Qt::Key_Menu || event->modifiers() & Qt::ShiftModifier) &&
                !current.data(TransitGridModel::StagedRole).toBool()) {
                Q_EMIT optionsRequested(current.data(TransitGridModel::KeyRole).toString());
                return;
            }
            break;
        default: break;
    }
    QTableView::keyPressEvent(event);
}

// Remembers the cell and time for release(). A disabled cell does not become current, but the grid
// still takes the focus.
void TransitGrid::press(const QModelIndex& index, ulong timestamp) {
    pressed_ = index;
    pressedAt_ = timestamp;
    if (index.isValid() && (model_.flags(index) & Qt::ItemIsEnabled)) setCurrentIndex(index);
    setFocus(Qt::MouseFocusReason);
}

// Acts only when the button comes up over the cell where it went down, so dragging away cancels
// the click. A long press is recognised at release and not while the button is held.
void TransitGrid::release(const QModelIndex& index, ulong timestamp) {
    if (!index.isValid() || index != pressed_) return;
    pressed_ = QPersistentModelIndex();
    activate(index, timestamp >= pressedAt_ + kLongPressMs);
}

void TransitGrid::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QTableView::mousePressEvent(event);
    press(indexAt(event->position().toPoint()), event->timestamp());
}

void TransitGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QTableView::mouseReleaseEvent(event);
    release(indexAt(event->position().toPoint()), event->timestamp());
}

// Gives left clicks on the pinned table the same press() and release() as the grid's own. Other
// buttons go on to the pinned table itself.
bool TransitGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == frozen_->viewport()) {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton) return false;
            const QModelIndex index = frozen_->indexAt(mouse->position().toPoint());
            if (event->type() == QEvent::MouseButtonPress) press(index, mouse->timestamp());
            else release(index, mouse->timestamp());
            return true;
        }
        // The second press of a double click arrives as this event. Swallowing it leaves pressed_
        // empty after a completed first click, so the second release does not activate the cell
        // again.
        if (event->type() == QEvent::MouseButtonDblClick) return true;
        if (event->type() == QEvent::Wheel) {
            QApplication::sendEvent(viewport(), event);
            return true;
        }
    }
    return QTableView::eventFilter(watched, event);
}

// QTableView knows nothing of the pinned table and takes a cell beneath it for visible, so the
// horizontal position is corrected afterwards.
void TransitGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
    const int horizontal = horizontalScrollBar()->value();
    QTableView::scrollTo(index, hint);
    if (index.column() <= TransitGridModel::kNameColumn) {
        horizontalScrollBar()->setValue(horizontal);  // the pinned columns never scroll sideways
        return;
    }
    const int pinned = columnWidth(TransitGridModel::kNumberColumn) + columnWidth(TransitGridModel::kNameColumn);
    const int left = visualRect(index).left();
    // With 200 pinned and the cell's left edge at 150, the bar goes back by 50 and the cell starts
    // right beside the pinned columns. This relies on scrolling by pixels.
    if (left < pinned) horizontalScrollBar()->setValue(horizontalScrollBar()->value() - (pinned - left));
}

void TransitGrid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    relayout();
}

// The scheme was taken at construction, so it must be read again before both tables repaint.
void TransitGrid::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        scheme_ = installedColorScheme();
        viewport()->update();
        frozen_->viewport()->update();
    }
    QTableView::changeEvent(event);
}

}  // namespace sk
