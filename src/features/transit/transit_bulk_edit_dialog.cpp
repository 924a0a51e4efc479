/*
 * Lets the user set the values of a whole column of rows, either by picking one star choice or by
 * importing pasted text. The dialog has three pages: picking, pasting and a numbered preview. The
 * controller holds the mode, step, text and message, and each changed() signal leads to showState,
 * which selects the page and refills the widgets. The two foot buttons are shared by the pages, so
 * pressPrimary and reject first look at the state to know what a press means. The result is put in
 * values_ before the dialog is accepted.
 */
#include "features/transit/transit_bulk_edit_dialog.h"

#include "domain/schema/class_selector/star_choices.h"
#include "features/transit/transit_bulk_edit_texts.h"
#include "features/transit/transit_paste_buttons.h"
#include "ui/class_selector/star_choices_cell.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/desktop/desktop_seam.h"

#include <QHBoxLayout>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QKeyEvent>
#include <QStackedWidget>
#include <QStringListModel>
#include <QVBoxLayout>

namespace sk {

using Mode = TransitBulkEditDialogController::Mode;
using Step = TransitBulkEditDialogController::Step;
using MessageKind = TransitBulkEditDialogController::MessageKind;

namespace {

// These values double as the indexes in pages_, so the pages have to be inserted in this order.
enum BulkEditDialogPage { kEditPage, kInputPage, kPreviewPage };

}  // namespace

TransitBulkEditDialog::TransitBulkEditDialog(const QString& label, Json settings, const QStringList& currentValues,
                                             DesktopSeam& desktop, QWidget* parent)
    : QDialog(parent), controller_(std::move(settings), currentValues), desktop_(desktop) {
    setModal(true);
    setWindowTitle(label);
    resize(760, 560);
    QVBoxLayout* layout = dialogColumn(*this, 16);
    layout->addWidget(dialogText(label, DialogTextStyle::title, this));
    pages_ = new QStackedWidget(this);
    pages_->insertWidget(kEditPage, editPage());
    pages_->insertWidget(kInputPage, inputPage());
    pages_->insertWidget(kPreviewPage, previewPage());
    layout->addWidget(pages_, 1);

    const DialogFootButtons foot = dialogFootButtons(*this);
    cancel_ = foot.cancel;
    primary_ = foot.confirm;
    // Removes any connection already made from Cancel to this dialog, so that one click runs
    // reject() once. During an import a second call would ask the controller to go back twice.
    disconnect(cancel_, nullptr, this, nullptr);
    connect(cancel_, &QPushButton::clicked, this, &TransitBulkEditDialog::reject);
    import_ = new QPushButton(TransitBulkEditTexts::importAction(), this);
    applyButtonRole(*import_, ButtonRole::outlined);
    import_->setIcon(materialIcon(u"download", buttonRoleForeground(ButtonRole::outlined)));
    // Keeps Import from becoming the button that Enter presses when it has the focus or comes next
    // to it.
    import_->setAutoDefault(false);
    foot.row->insertWidget(foot.row->indexOf(primary_), import_);
    connect(import_, &QPushButton::clicked, &controller_, &TransitBulkEditDialogController::beginImport);
    connect(primary_, &QPushButton::clicked, this, &TransitBulkEditDialog::pressPrimary);
    layout->addLayout(foot.row);

    connect(&controller_, &TransitBulkEditDialogController::changed, this, &TransitBulkEditDialog::showState);
    // The controller has not signalled anything yet, so the first page is filled by hand.
    showState();
}

// Needs controller_ to be ready, as both the options and the first selection come from it.
QWidget* TransitBulkEditDialog::editPage() {
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(dialogText(TransitBulkEditTexts::chooseHint(), DialogTextStyle::body, page));
    StarChoicesCell::Options options;
    options.options = classSelectorStarChoiceOptionsFromSettings(controller_.settings());
    options.value = controller_.state().chosenChoiceId;
    options.showAllOptions = true;
    picker_ = new StarChoicesCell(options, page);
    connect(picker_, &StarChoicesCell::picked, this, [this](const QString& id) { controller_.choose(id); });
    column->addWidget(picker_, 0, Qt::AlignLeft);
    column->addStretch();
    return page;
}

QWidget* TransitBulkEditDialog::inputPage() {
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(dialogText(TransitBulkEditTexts::pasteHint(), DialogTextStyle::body, page));
    const TransitPasteButtons buttons = transitPasteButtons(page);
    paste_ = buttons.paste;
    clear_ = buttons.clear;
    column->addLayout(buttons.row);
    // The clipboard text is not put in the field directly: it goes to the controller and comes
    // back through showState. An empty clipboard is passed as no value.
    connect(paste_, &QPushButton::clicked, this, [this] {
        const QString text = desktop_.clipboardText();
        controller_.paste(text.isEmpty() ? std::nullopt : std::optional<QString>(text));
    });
    connect(clear_, &QPushButton::clicked, &controller_, &TransitBulkEditDialogController::clear);
    pasteField_ = new QPlainTextEdit(page);
    pasteField_->setFixedHeight(260);
    pasteField_->setPlaceholderText(TransitBulkEditTexts::pastePlaceholder());
    // Tab moves on to the next widget instead of typing a tab, so the keyboard can leave the
    // field.
    pasteField_->setTabChangesFocus(true);
    // showState also triggers this signal when it fills the field. Comparing with the controller's
    // text keeps that from being reported back as an edit.
    connect(pasteField_, &QPlainTextEdit::textChanged, this, [this] {
        if (pasteField_->toPlainText() != controller_.state().pasteText) controller_.editText(pasteField_->toPlainText());
    });
    // Lets eventFilter see the key presses before the text field handles them.
    pasteField_->installEventFilter(this);
    column->addWidget(pasteField_);
    message_ = dialogText(QString(), DialogTextStyle::error, page);
    column->addWidget(message_);
    column->addStretch();
    return page;
}

QWidget* TransitBulkEditDialog::previewPage() {
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    previewHeading_ = dialogText(QString(), DialogTextStyle::body, page);
    column->addWidget(previewHeading_);
    previewModel_ = new QStringListModel(page);
    previewList_ = new QListView(page);
    previewList_->setModel(previewModel_);
    previewList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    previewList_->setFrameShape(QFrame::StyledPanel);
    column->addWidget(previewList_, 1);
    return page;
}

// Accepts the picked values on the first page, extracts the pasted text on the second, and accepts
// the imported values on the third. If the controller gives no preview result, nothing happens and
// the dialog stays open.
void TransitBulkEditDialog::pressPrimary() {
    const TransitBulkEditDialogController::State& state = controller_.state();
    if (state.mode == Mode::edit) {
        values_ = controller_.chosenValues();
        accept();
    } else if (state.step == Step::input) {
        controller_.extract();
    } else if (const std::optional<QStringList> preview = controller_.previewResult()) {
        values_ = preview;
        accept();
    }
}

bool TransitBulkEditDialog::eventFilter(QObject* watched, QEvent* event) {
    // Enter makes a new line in the paste field; Ctrl+Enter extracts.
    if (watched == pasteField_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Return and the keypad's Enter are different keys in Qt, so both are tested. The modifier
        // test looks at the Ctrl bit alone, so Ctrl+Shift+Enter counts too.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() & Qt::ControlModifier) {
            pressPrimary();
            // Reports the key as handled, otherwise the field would still receive it.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Escape arrives here as well as Cancel, since QDialog calls this virtual method for it. Only in
// edit mode does the dialog close, with values_ cleared; during an import the controller steps
// back and the dialog stays open.
void TransitBulkEditDialog::reject() {
    if (controller_.state().mode == Mode::edit) {
        values_.reset();
        QDialog::reject();
        return;
    }
    controller_.goBack();
}

// Only the messages about too few or too many values carry the two counts. Without a message the
// text is empty, and showState hides the label.
QString TransitBulkEditDialog::messageText() const {
    const auto& message = controller_.state().message;
    if (!message) return {};
    switch (message->kind) {
        case MessageKind::noValues: return TransitBulkEditTexts::noValues();
        case MessageKind::fewerValues: return TransitBulkEditTexts::fewerValues(message->values, message->students);
        case MessageKind::moreValues: return TransitBulkEditTexts::moreValues(message->values, message->students);
        case MessageKind::clipboardTooLarge: return TransitBulkEditTexts::clipboardTooLarge();
    }
    return {};
}

void TransitBulkEditDialog::showState() {
    const TransitBulkEditDialogController::State& state = controller_.state();
    // The step counts only outside edit mode: edit mode shows the picker whatever the step is.
    const int page = state.mode == Mode::edit ? kEditPage : state.step == Step::input ? kInputPage : kPreviewPage;
    pages_->setCurrentIndex(page);
    picker_->setValue(state.chosenChoiceId);
    // Writing an unchanged text would reset the cursor and the undo history on each keystroke, as
    // typing leads back here through the controller.
    if (pasteField_->toPlainText() != state.pasteText) pasteField_->setPlainText(state.pasteText);
    message_->setText(messageText());
    message_->setVisible(state.message.has_value());
    QStringList lines;
    for (qsizetype i = 0; i < state.previewValues.size(); ++i)
        lines.append(QString::number(i + 1) + QStringLiteral(". ") +
                     (state.previewValues.at(i).isEmpty() ? TransitBulkEditTexts::emptyValue() : state.previewValues.at(i)));
    previewModel_->setStringList(lines);
    previewHeading_->setText(TransitBulkEditTexts::previewHeading(state.previewValues.size(), controller_.rowCount()));

    import_->setVisible(page == kEditPage);
    cancel_->setText(TransitBulkEditTexts::cancel());
    primary_->setText(page == kEditPage    ? QStringLiteral("OK")
                      : page == kInputPage ? TransitBulkEditTexts::extract()
                                           : TransitBulkEditTexts::confirm());
    // Only the preview can disable the button; on the paste page it stays enabled, and a problem
    // with the text is shown as a message.
    primary_->setEnabled(page != kPreviewPage || state.confirmAllowed);
    // The focus follows the page on every update, so after Paste or Clear changes the state,
    // typing continues in the text field.
    if (page == kEditPage) picker_->setFocus();
    else if (page == kInputPage) pasteField_->setFocus();
    else previewList_->setFocus();
}

}  // namespace sk
