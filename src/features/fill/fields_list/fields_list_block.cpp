/*
 * Shows a fields list as a card with a title, row buttons and a student table whose rows stand for
 * the list's items. The controller holds the state: buttons, keys and table edits call it, and its
 * change signal leads to a refresh that brings title, columns and rows in line with that state.
 * The table model gets its answers through callbacks into the controller and the open rows. A
 * request for focus waits in the controller until the block is visible.
 */
#include "features/fill/fields_list/fields_list_block.h"

#include "features/fill/class_selector/class_selector_bulk_edit_run.h"
#include "features/fill/class_selector/class_selector_student_table_model.h"
#include "features/fill/class_selector/class_selector_student_table_view.h"
#include "features/fill/class_selector/class_selector_table_header.h"
#include "features/fill/class_selector/class_selector_table_columns.h"
#include "features/fill/class_selector/class_selector_texts.h"
#include "features/fill/fields_list/fields_list_open_rows.h"
#include "features/fill/fields_list/fields_list_texts.h"
#include "ui/cards/content_card.h"
#include "ui/colour/color_palettes.h"
#include "ui/colour/scheme_colors.h"
#include "ui/fields/body/field_card_text.h"
#include "ui/fields/field_input_environment.h"
#include "ui/fields/form_field_card_meta_row.h"
#include "state/notifications/app_notification_service.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/text/elided_text_label.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace sk {
namespace {

// The card's insets: 5 at the sides, 7 above and below.
constexpr QMargins kFieldsListCardPadding(5, 7, 5, 7);

// Leaves the text and the icon out: retranslate sets them, and sets them again when the language
// or the palette changes.
QToolButton* fieldsListRowButton(QWidget* parent, const char* name) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setIconSize(QSize(18, 18));
    return button;
}

// Borrows the student table's row type, with the item's id and label in place of the student's id
// and name. Rows keep the order of config.items; the sort order only gives the number shown, so 0
// shows as 1. The colour is asked for by id alone, so a new label does not enter into it.
QList<ClassSelectorTableRow> tableRowsOf(const FieldsListFieldConfig& config) {
    QList<ClassSelectorTableRow> rows;
    for (const FieldsListItem& item : config.items) {
        ClassSelectorTableRow row;
        row.student.id = item.id;
        row.student.displayName = item.label;
        row.number = static_cast<int>(item.sortOrder) + 1;
        row.color = getConsistentColor(item.id);
        rows.append(std::move(row));
    }
    return rows;
}

}  // namespace

// Shares the controller with whoever passes it in, so state and a waiting focus request can
// outlive this block and serve the next one.
FieldsListBlock::FieldsListBlock(std::shared_ptr<FieldsListBlockController> controller,
                                 const FieldInputEnvironment& environment, QWidget* parent)
    : QWidget(parent), controller_(std::move(controller)), environment_(environment) {
    build();
}

// Makes a controller of its own, on the environment's clock, and then goes through the constructor
// above.
FieldsListBlock::FieldsListBlock(FieldsListBlockInputs inputs, FieldsListBlockCallbacks callbacks,
                                 const FieldInputEnvironment& environment, QWidget* parent)
    : FieldsListBlock(std::make_shared<FieldsListBlockController>(std::move(inputs), std::move(callbacks),
                                                                  environment.clock),
                      environment, parent) {}

// Left to Qt, the children would be deleted in the order they joined the block. openRows_ joins
// before the card that holds the table, so it would go first.
FieldsListBlock::~FieldsListBlock() {
    // The table goes first: it owns the row panels the open rows hand it.
    delete table_;
}

// The steps depend on each other: the model needs the answer callbacks, the table needs the model,
// and the first refresh touches nearly all of the widgets and so has to come at the end.
void FieldsListBlock::build() {
    FieldsListBlockController& c = *controller_;
    setObjectName(QStringLiteral("fields-list-") + c.inputs().field.id);
    ClassSelectorTableAnswers answers;
    // The unnamed second argument is the column, which is not needed here: the controller is asked
    // by item id alone.
    answers.valueOf = [this](const QString& itemId, const QString&) { return controller_->valueOf(itemId); };
    answers.errorOf = [](const QString&, const QString&) -> std::optional<QString> { return std::nullopt; };
    answers.hasNote = [this](const QString& itemId) {
        // openRows_ is assigned further down, after the model has taken these callbacks, so this
        // one must not be called before then.
        return controller_->hasNote(itemId) || openRows_->hasImages(itemId);
    };
    // A row is open for either of two reasons: its id is in openRows while row notes are allowed,
    // or its label is being edited. With notes turned off, ids left in openRows no longer open
    // their rows, but relabelling still does.
    answers.isOpen = [this](const QString& itemId) {
        const auto& state = controller_->state();
        return (state.config.allowRowNote && state.openRows.contains(itemId)) || state.editedLabel == itemId;
    };
    answers.write = [this](const QString& itemId, const QString&, const Json& value) {
        controller_->writeValue(itemId, value);
    };
    answers.writeColumn = [this](const QString&, const QList<std::pair<QString, Json>>& values) {
        controller_->writeValues(values);
    };
    model_ = new ClassSelectorStudentTableModel(std::move(answers), this);
    openRows_ = new FieldsListOpenRows(c, environment_, this);
    // Images count towards hasNote above, so the model has to ask for its answers again when they
    // change.
    connect(openRows_, &FieldsListOpenRows::imagesChanged, model_, &ClassSelectorStudentTableModel::refreshAnswers);
    connect(openRows_, &FieldsListOpenRows::storedImagesChanged, this, [this] {
        if (const auto& changed = controller_->callbacks().onAttachmentsChanged) changed();
    });

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    const FormField& field = c.inputs().field;
    // Starts empty; refresh fills the title in from the field.
    title_ = new ElidedTextLabel({}, 2, QPalette::WindowText);
    column->addWidget(new FormFieldCardMetaRow(
        title_, nullptr, {.ordinal = c.inputs().ordinal, .moreInfo = field.moreInfo, .description = field.description},
        content));

    // The three buttons share one holder so that refresh can show or hide them together.
    rowButtons_ = new QWidget(content);
    auto* buttons = new QHBoxLayout(rowButtons_);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(4);
    addRow_ = fieldsListRowButton(rowButtons_, "fields-list-add-row");
    editRow_ = fieldsListRowButton(rowButtons_, "fields-list-edit-row");
    removeRow_ = fieldsListRowButton(rowButtons_, "fields-list-remove-row");
    buttons->addWidget(addRow_);
    buttons->addWidget(editRow_);
    buttons->addWidget(removeRow_);
    buttons->addStretch(1);
    column->addWidget(rowButtons_);
    connect(addRow_, &QToolButton::clicked, this, &FieldsListBlock::addRow);
    connect(editRow_, &QToolButton::clicked, this, &FieldsListBlock::editCurrentRow);
    connect(removeRow_, &QToolButton::clicked, this, &FieldsListBlock::removeCurrentRow);

    table_ = new ClassSelectorStudentTableView(
        *model_, ClassSelectorTableViewSeams{environment_.desktop, environment_.clock, AnimationSeams::system()}, content);
    table_->setObjectName(QStringLiteral("fields-list-table"));
    // Lets eventFilter see the row keys before the table handles them itself.
    table_->installEventFilter(this);
    column->addWidget(table_);
    table_->setOpenRowWidgets([this](int row) -> QWidget* {
        // A row outside the model gets no panel instead of an out-of-range read.
        if (row < 0 || row >= model_->rowCount()) return nullptr;
        const ClassSelectorTableRow& shown = model_->rows().at(row);
        return openRows_->openRow(shown.student.id, shown.color);
    });
    connect(table_, &ClassSelectorStudentTableView::rowOpenRequested, this, [this](int row) {
        const QString itemId = model_->rows().at(row).student.id;
        // Has to be tested before the toggle: an id not yet in openRows means the row is about to
        // open, and only then should focus move into it. After the toggle the test would come out
        // the other way.
        if (!controller_->state().openRows.contains(itemId)) openRows_->focusWhenShown(itemId);
        controller_->toggleRow(itemId);
    });
    connect(&table_->tableHeader(), &ClassSelectorTableHeader::answerHeadingActivated, this,
            &FieldsListBlock::openBulkEdit);
    connect(table_, &ClassSelectorStudentTableView::linesNotPasted, this,
            [this](int count) { environment_.notifications.showWarning(ClassSelectorTexts::linesNotPasted(count)); });
    connect(table_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        removeRow_->setEnabled(fieldsListRowRemovable(controller_->state().config));
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new ContentCard(content, kFieldsListCardPadding, this));
    // From here on a change in the controller runs refresh; the direct call below does the same
    // once for the state it already holds.
    connect(&c, &FieldsListBlockController::changed, this, &FieldsListBlock::refresh);
    retranslate();
    refresh();
}

// Safe to repeat at will, as it derives everything from the controller's state. Columns come
// before rows, and the open panels are placed after both.
void FieldsListBlock::refresh() {
    const FieldsListBlockController& c = *controller_;
    showFieldCardTitle(*title_, c.inputs().field);
    const FieldsListModeRules rules = c.rules();
    rowButtons_->setVisible(rules.editsRows());
    removeRow_->setEnabled(fieldsListRowRemovable(c.state().config));
    refreshColumns();
    QList<ClassSelectorTableRow> rows = tableRowsOf(c.state().config);
    // A new value leaves ids, labels, numbers and colours as they were, so the rows compare equal
    // and only the answers are read again. Adding or relabelling an item makes them differ and
    // replaces the rows.
    if (rows != model_->rows()) model_->setRows(std::move(rows));
    else model_->refreshAnswers();
    // Has to follow the model update, because the callback for open rows looks the item's id up in
    // the model by row number.
    table_->placeOpenRows();
    takeFocusRequestSoon();
}

// The timer has this block as its context, so it does not fire once the block is destroyed.
// Several calls may be queued; one that finds no request does nothing.
void FieldsListBlock::takeFocusRequestSoon() {
    // Once laid out and shown: a block the host has let go (and made anew for its new options)
    // leaves the request to the new one.
    QTimer::singleShot(0, this, [this] {
        // Visibility is tested before the request is taken, since a hidden block that took it
        // would use it up without being able to focus a row.
        if (!isVisible()) return;
        if (const std::optional<QString> itemId = controller_->takeFocusRequest()) focusRow(*itemId);
    });
}

// A refresh that ran while the block was hidden left its request waiting, so showing the block
// tries again.
void FieldsListBlock::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    takeFocusRequestSoon();
}

// Labels and editability are set on each call, whereas the columns are built again only when the
// config, apart from its items, has changed.
void FieldsListBlock::refreshColumns() {
    const FieldsListFieldConfig& config = controller_->state().config;
    const FieldsListModeRules rules = controller_->rules();
    const QString number = config.numberLabel.trimmed();
    const QString name = config.nameLabel.trimmed();
    // A label that is blank after trimming falls back to the standard wording.
    table_->tableHeader().setLabels({number.isEmpty() ? ClassSelectorTexts::number() : number,
                                     name.isEmpty() ? FieldsListTexts::listLabel() : name, QString(), false,
                                     !rules.locked});
    model_->setEditable(rules.cellsEditable());
    Json from = config.toMap();
    from.erase("items");  // the rows are the model's rows, not its columns
    // Adding or relabelling a row changes nothing in this reduced map, so such a change stops here
    // and the model keeps its columns.
    if (from == columnsFrom_) return;
    columnsFrom_ = std::move(from);
    // The class selector's own code makes the columns, from a config translated for it. What
    // differs for a fields list is set afterwards: no code column, and note marks only where row
    // notes are allowed.
    ClassSelectorTableColumns columns = currentClassSelectorTableColumns(
        config.asClassSelectorCompatConfig(), controller_->inputs().field.id, config.required);
    columns.showCode = false;
    columns.noteMarks = config.allowRowNote;
    model_->setColumns(std::move(columns));
}

// Runs for a new palette as well as a new language, because the icons are drawn in the scheme's
// colours.
void FieldsListBlock::retranslate() {
    const SchemeColors colors = SchemeColors::of(this);
    addRow_->setText(FieldsListTexts::addRow());
    addRow_->setIcon(materialIcon(u"add", colors.primary));
    editRow_->setText(FieldsListTexts::editRowLabel());
    editRow_->setIcon(materialIcon(u"edit", colors.onSurfaceVariant));
    removeRow_->setText(FieldsListTexts::removeRow());
    removeRow_->setIcon(materialIcon(u"delete", colors.onSurfaceVariant));
    // The keys named in these tips are the ones eventFilter handles; change both together.
    addRow_->setToolTip(FieldsListTexts::addRow() + QStringLiteral(" (Insert)"));
    editRow_->setToolTip(FieldsListTexts::editRowLabel() + QStringLiteral(" (F2)"));
    removeRow_->setToolTip(FieldsListTexts::removeRow() + QStringLiteral(" (Delete)"));
}

// Without a valid current index the first row counts as current, so the buttons have a row to work
// on before one is chosen. An empty list gives an empty id, which the callers take as nothing to
// do.
QString FieldsListBlock::currentItemId() const {
    const QList<ClassSelectorTableRow>& rows = model_->rows();
    if (rows.isEmpty()) return {};
    const QModelIndex current = table_->currentIndex();
    return rows.at(current.isValid() ? current.row() : 0).student.id;
}

void FieldsListBlock::openBulkEdit(int answerColumn) {
    const FieldsListBlockController& c = *controller_;
    const FieldsListFieldConfig& config = c.state().config;
    // The column index is checked against the model's present answer columns, as at() below must
    // not be given one past the end.
    if (!c.rules().bulkEdit() || config.items.isEmpty() || answerColumn >= model_->columns().answers.size()) return;
    const ClassSelectorAnswerColumn column = model_->columns().answers.at(answerColumn);
    ClassSelectorBulkEditRequest request{config.asClassSelectorCompatConfig(), column.fieldId, column.cell, {}, {}};
    // Ids and answers are filled in step, so entry i of one belongs to entry i of the other.
    for (const FieldsListItem& item : config.items) {
        request.rows.ids << item.id;
        request.rows.answers << c.valueOf(item.id);
    }
    request.wording = {FieldsListTexts::setForAllListItems(config.effectiveLabel()),
                       FieldsListTexts::listItemsAtOnce(static_cast<int>(config.items.size())),
                       FieldsListTexts::listItemsHaveAnswers(), FieldsListTexts::onlyApplyToUnanswered(),
                       FieldsListTexts::overwriteAllAnswers()};
    // If the block is deleted while the question is open, this pointer turns null and the answer
    // is dropped before controller_ is touched. An empty result writes nothing either.
    const QPointer<FieldsListBlock> alive(this);
    const auto write = askClassSelectorBulkEdit(this, environment_.desktop, table_->cellEnvironment(), request);
    if (alive && write) controller_->writeBulk(write->targets, write->value);
}

void FieldsListBlock::addRow() {
    const auto count = static_cast<int>(controller_->state().config.items.size());
    // The number in the new label comes from the count of items, not from their labels: with 3
    // items the new one gets the wording for 4.
    controller_->addRow(FieldsListTexts::listItem(count + 1));
}

void FieldsListBlock::editCurrentRow() {
    const QString itemId = currentItemId();
    if (itemId.isEmpty() || !controller_->rules().editsRows()) return;
    // Asked for before startRelabel, whose change signal can lead straight to a refresh that
    // builds the open row.
    openRows_->focusWhenShown(itemId);
    controller_->startRelabel(itemId);
}

void FieldsListBlock::removeCurrentRow() {
    const QString itemId = currentItemId();
    if (!itemId.isEmpty()) controller_->removeRow(itemId);
}

// An id that is not among the rows leaves the current cell and the focus as they are.
void FieldsListBlock::focusRow(const QString& itemId) {
    const QList<ClassSelectorTableRow>& rows = model_->rows();
    for (int row = 0; row < rows.size(); ++row) {
        if (rows.at(row).student.id != itemId) continue;
        // The name column is chosen because F2 and Delete act only there, so they work on the
        // focused row at once.
        table_->setCurrentIndex(model_->index(row, ClassSelectorStudentTableModel::nameColumn));
        table_->setFocus(Qt::OtherFocusReason);
        return;
    }
}

bool FieldsListBlock::eventFilter(QObject* watched, QEvent* event) {
    // Insert works from any column, but F2 and Delete only on the name, so in an answer cell they
    // go on to the table. When the rules do not let rows be edited, all three go on to it.
    if (watched == table_ && event->type() == QEvent::KeyPress && controller_->rules().editsRows()) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool onName = table_->currentIndex().column() == ClassSelectorStudentTableModel::nameColumn;
        // Returning true ends the key press here, even when the call found nothing to do.
        if (key->key() == Qt::Key_Insert) return addRow(), true;
        if (key->key() == Qt::Key_F2 && onName) return editCurrentRow(), true;
        if (key->key() == Qt::Key_Delete && onName) return removeCurrentRow(), true;
    }
    return QWidget::eventFilter(watched, event);
}

void FieldsListBlock::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) {
        retranslate();
        // A new language or palette leaves the config as it was, so refreshColumns would stop at
        // its comparison and keep columns made with the former texts. Clearing the remembered
        // config makes it build them again.
        columnsFrom_ = Json();
        refresh();
    }
}

}  // namespace sk
