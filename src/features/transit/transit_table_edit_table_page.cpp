/*
 * Waits for the table and the students, then shows a grid in which one topic page's cells are
 * edited. refresh() runs on each change of the sources until it can create the controller; build()
 * then adds the grid page, the app bar buttons and the connection to showState(). The controller
 * holds the edits, the model presents them to the view, and pastes go straight to the controller.
 * confirm() passes the controller's result to the `handBack` seam, while cancel() leaves without
 * it.
 */
#include "features/transit/transit_table_edit_table_page.h"

#include "features/transit/transit_bulk_edit_texts.h"
#include "features/transit/transit_edit_table_model.h"
#include "features/transit/transit_paste_buttons.h"
#include "features/transit/transit_texts.h"
#include "state/shell/deferred_app_bar_actions.h"
#include "state/transit/transit_edit_table_controller.h"
#include "state/transit/transit_editor_sources.h"
#include "ui/colour/scheme_colors.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/widgets/desktop/desktop_seam.h"

#include <QFrame>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace sk {

using Status = TransitEditTableController::Status;

TransitTableEditTablePage::TransitTableEditTablePage(std::unique_ptr<TransitEditorSources> sources,
                                                     std::optional<QString> pageId,
                                                     TransitTableEditTablePageSeams seams, QWidget* parent)
    : QWidget(parent), sources_(std::move(sources)), pageId_(std::move(pageId)), seams_(std::move(seams)) {
    pages_ = new QStackedWidget(this);
    message_ = new QLabel(pages_);
    message_->setAlignment(Qt::AlignCenter);
    // Index 0 of the stack, shown while loading, on an error or for a missing table; build() adds
    // the grid as index 1.
    pages_->addWidget(message_);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(pages_);
    auto* confirmKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), this);
    connect(confirmKey, &QShortcut::activated, this, &TransitTableEditTablePage::confirm);
    auto* cancelKey = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(cancelKey, &QShortcut::activated, this, &TransitTableEditTablePage::cancel);
    connect(sources_.get(), &TransitEditorSources::changed, this, &TransitTableEditTablePage::refresh);
    // The sources may already hold their data, in which case no further `changed` need come.
    refresh();
}

// Defined here because the header only forward-declares what the unique_ptr members own, and
// deleting needs the complete types.
TransitTableEditTablePage::~TransitTableEditTablePage() = default;

// The id "t1" gives "/forms/table/t1/edit-table". The page id is not part of the path, and build()
// registers the app bar actions under this same path.
QString TransitTableEditTablePage::routePath(const QString& tableId) {
    return QStringLiteral("/forms/table/") + tableId + QStringLiteral("/edit-table");
}

void TransitTableEditTablePage::refresh() {
    if (controller_) return;  // the grid is made once, from what the page had when it opened
    // The checks run in order, table before students, and each one that fails leaves its text on
    // the message page and returns. With the table loaded and the students still loading, the
    // loading text stays until the next `changed` repeats the whole test.
    const auto table = sources_->table();
    if (table.isLoading()) return message_->setText(TransitTexts::loading());
    if (table.hasError()) return message_->setText(table.errorMessage());
    if (!table.data()) return message_->setText(TransitTexts::tableNotFound());
    const auto& students = sources_->students();
    if (students.isLoading()) return message_->setText(TransitTexts::loading());
    if (students.hasError()) return message_->setText(students.errorMessage());
    // The table is dereferenced here, which the test for missing data above allows. A page opened
    // without a page id passes an empty string.
    controller_ = std::make_unique<TransitEditTableController>(*table.data(), sources_->sheet(), students.data(),
                                                               pageId_.value_or(QString()));
    build();
}

// Needs controller_, to which body() connects Clear and from which it makes the model. It runs
// once, as refresh() stops as soon as the controller exists.
void TransitTableEditTablePage::build() {
    pages_->addWidget(body());
    pages_->setCurrentIndex(1);
    connect(controller_.get(), &TransitEditTableController::changed, this, &TransitTableEditTablePage::showState);
    appBarActions_ = new DeferredAppBarActions(seams_.appBar, routePath(sources_->tableId()), [this] {
        // The button actions hold this guarded pointer, so a press that arrives after the page is
        // gone does nothing.
        QPointer<TransitTableEditTablePage> self(this);
        ShellAppBarButtonConfig cancel;
        cancel.icon = QStringLiteral("close");
        cancel.tooltip = TransitTexts::cancel();
        cancel.onPressed = makeShellAppBarAction([self] {
            if (self) self->cancel();
        });
        ShellAppBarButtonConfig confirm;
        confirm.type = ShellAppBarButtonType::text;
        confirm.label = TransitTexts::confirm();
        confirm.isTonal = true;
        confirm.onPressed = makeShellAppBarAction([self] {
            if (self) self->confirm();
        });
        ShellAppBarActions actions;
        actions.leading = cancel;
        actions.primary = confirm;
        return std::optional(actions);
    }, this);
    appBarActions_->sync(QStringLiteral("ready"));
    // Nothing has been reported yet, so this hides the empty message labels and sets the banner
    // from the cells as loaded.
    showState();
    // Starts at the first editable cell with the focus in the grid, so Ctrl+V right after opening
    // works and pastes from row 0, editable column 0.
    grid_->setCurrentIndex(model_->index(0, TransitEditTableModel::kFirstEditableColumn));
    grid_->setFocus();
}

QWidget* TransitTableEditTablePage::body() {
    auto* page = new QWidget(pages_);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(16, 12, 16, 12);
    auto* divider = new QFrame(page);
    divider->setFrameShape(QFrame::HLine);
    column->addWidget(divider);
    column->addWidget(dialogText(QStringLiteral("Paste copied Excel Transit Form data into the grid below, or edit the "
                                                "cells directly. No. and student names stay fixed in the table layout."),
                                 DialogTextStyle::body, page));
    const TransitPasteButtons buttons = transitPasteButtons(page);
    paste_ = buttons.paste;
    clear_ = buttons.clear;
    column->addLayout(buttons.row);
    connect(paste_, &QPushButton::clicked, this, &TransitTableEditTablePage::pasteAtCurrentCell);
    connect(clear_, &QPushButton::clicked, controller_.get(), &TransitEditTableController::clear);
    status_ = dialogText(QString(), DialogTextStyle::body, page);
    statusError_ = dialogText(QString(), DialogTextStyle::error, page);
    banner_ = dialogText(QString(), DialogTextStyle::error, page);
    column->addWidget(status_);
    column->addWidget(statusError_);
    column->addWidget(banner_);

    model_ = new TransitEditTableModel(*controller_, page);
    model_->setErrorColour(SchemeColors::of(this).error);
    grid_ = new QTableView(page);
    grid_->setModel(model_);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setFixedHeight(46);
    grid_->verticalHeader()->setDefaultSectionSize(48);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Typing, a double click or the platform's edit key opens a cell; a single click only moves
    // the current cell.
    grid_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                           QAbstractItemView::EditKeyPressed);
    grid_->setColumnWidth(0, 48);
    grid_->setColumnWidth(1, 160);
    // The last column is slightly narrower: with eight columns, index 7 gets 84 and the editable
    // ones before it 88. Columns 0 and 1 have their own widths above.
    for (int each = TransitEditTableModel::kFirstEditableColumn; each < model_->columnCount(); ++each)
        grid_->setColumnWidth(each, each == model_->columnCount() - 1 ? 84 : 88);
    auto* pasteKey = new QShortcut(QKeySequence::Paste, grid_);
    // Limits the shortcut to the grid and its children, so Ctrl+V with the focus elsewhere on the
    // page does not paste into the cells.
    pasteKey->setContext(Qt::WidgetWithChildrenShortcut);
    connect(pasteKey, &QShortcut::activated, this, &TransitTableEditTablePage::pasteAtCurrentCell);
    column->addWidget(grid_, 1);
    return page;
}

// Redraws the messages from the controller's state. One text is chosen and goes to either the
// plain or the error label, and the other is emptied and hidden, which statusBox() relies on to
// tell them apart. With Status::none both are hidden.
void TransitTableEditTablePage::showState() {
    const TransitEditTableController::State& state = controller_->state();
    QString status;
    switch (state.status) {
        case Status::none: break;
        case Status::noTableRows: status = QStringLiteral("No table rows were detected in the clipboard content."); break;
        case Status::pastedRows:
            // One row reads "Pasted 1 row into the table.", three read "Pasted 3 rows into the
            // table."
            status = QStringLiteral("Pasted %1 row%2 into the table.")
                         .arg(state.pastedRows)
                         .arg(state.pastedRows == 1 ? QString() : QStringLiteral("s"));
            break;
        case Status::noEditedCells: status = QStringLiteral("No edited cells were detected to apply."); break;
        case Status::clipboardTooLarge: status = TransitBulkEditTexts::clipboardTooLarge(); break;
    }
    // A paste that found no rows is an error; the other messages inform.
    const bool error = state.status == Status::noTableRows || state.status == Status::clipboardTooLarge;
    status_->setText(error ? QString() : status);
    status_->setVisible(!error && !status.isEmpty());
    statusError_->setText(error ? status : QString());
    statusError_->setVisible(error);
    // Counted apart from the status, so the banner can stand beside either message. The text is
    // set even for 0, but the label is then hidden.
    const qsizetype invalid = controller_->invalidCount();
    banner_->setText(QStringLiteral("%1 invalid cell%2 will be converted into blank when you confirm.")
                         .arg(invalid)
                         .arg(invalid == 1 ? QString() : QStringLiteral("s")));
    banner_->setVisible(invalid > 0);
}

void TransitTableEditTablePage::pasteAtCurrentCell() {
    if (!controller_) return;
    const QModelIndex current = grid_->currentIndex();
    const int row = current.isValid() ? current.row() : 0;
    // The controller counts columns from the first editable one, the view from the left edge. If
    // kFirstEditableColumn is 2, view column 4 becomes 2, and view column 1 would become -1 and is
    // raised to 0, so a paste on a student's name starts at the first editable cell. Without a
    // current cell it starts at 0, 0.
    const int column = current.isValid() ? std::max(0, current.column() - TransitEditTableModel::kFirstEditableColumn) : 0;
    controller_->pasteAt(row, column, seams_.desktop.clipboardText());
}

void TransitTableEditTablePage::confirm() {
    // The shortcut exists from the start, so it can fire while the page still loads and there is
    // nothing to confirm.
    if (!controller_) return;
    // A cell still being typed in counts: its editor commits as it loses the focus.
    grid_->setFocus();
    // Without a result from apply() the page stays open. The hand-back is the last step because it
    // leaves the page.
    if (const auto columns = controller_->apply()) seams_.handBack(*columns);
}

// Does not ask for the controller, so Escape also leaves while the page is loading or shows an
// error.
void TransitTableEditTablePage::cancel() {
    if (seams_.leave) seams_.leave();
}

}  // namespace sk
