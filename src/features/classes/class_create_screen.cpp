/*
 * Builds the form and the list of students to add, and keeps both in step with the controller.
 * Field edits, buttons and shortcuts call the controller, which emits changed, and showState then
 * writes its state back to the widgets. The app bar buttons are made from that state too and are
 * synced by a key. The student dialogs run modally, and what they give back goes to the
 * controller, not to the list view. The widgets have to be built before the constructor connects
 * them and first calls retranslate and showState.
 */
#include "features/classes/class_create_screen.h"

#include "features/classes/class_texts.h"
#include "ui/widgets/buttons/outlined_icon_button.h"
#include "features/classes/pending_student_dialogs.h"
#include "features/classes/pending_student_list_view.h"
#include "features/classes/student_list_dialogs.h"
#include "state/shell/deferred_app_bar_actions.h"
#include "ui/cards/content_card.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/buttons/toggle_text_button.h"
#include "ui/widgets/colour/app_color_picker_field.h"
#include "ui/widgets/desktop/desktop_seam.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/layout/form_divider.h"
#include "ui/widgets/scroll/app_silky_single_child_scroll_view.h"
#include "ui/widgets/text/app_text_field.h"
#include "ui/widgets/text/short_code_formatter.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>


namespace sk {
namespace {

QLatin1String flagText(bool flag) { return flag ? QLatin1String("true") : QLatin1String("false"); }

std::optional<QString> classErrorText(std::optional<ClassGroupError> error) {
    if (!error) return std::nullopt;
    return ClassTexts::classError(*error);
}

}  // namespace

// Members are initialised in the order they are declared, so seams_ has to come before appBar_,
// which is built from it.
ClassCreateScreen::ClassCreateScreen(std::unique_ptr<ClassCreateController> controller, ClassCreateScreenSeams seams,
                                     QWidget* parent)
    : QWidget(parent),
      controller_(std::move(controller)),
      seams_(seams),
      appBar_(new DeferredAppBarActions(seams_.appBar, kRoutePath, [this] { return appBarActions(); }, this)) {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(16);
    column->addWidget(buildForm());
    column->addWidget(buildPendingCard());
    column->addStretch();
    auto* scroll = new AppSilkySingleChildScrollView(page, {}, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    connect(controller_.get(), &ClassCreateController::changed, this, &ClassCreateScreen::showState);
    connect(name_, &AppTextField::textChanged, this, [this](const QString& text) {
        controller_->setName(text);
        // Comes after setName, because the Create button depends on the name the controller now
        // holds.
        syncAppBar();
    });
    connect(code_, &AppTextField::textChanged, controller_.get(), &ClassCreateController::setCode);
    connect(notes_, &AppTextField::textChanged, controller_.get(), &ClassCreateController::setNotes);
    connect(color_, &AppColorPickerField::colorChanged, this, [this](const QColor& colour) {
        // rgba() is unsigned, so opaque red is stored as 4294901760 and not as a negative number.
        // An invalid colour means that none is chosen.
        controller_->setColor(colour.isValid() ? std::optional<std::int64_t>(colour.rgba()) : std::nullopt);
    });
    // The new value is taken from the controller, not from the button, whose look follows in
    // showState.
    connect(active_, &QToolButton::clicked, this, [this] { controller_->setActive(!controller_->state().isActive); });
    connect(pinned_, &QToolButton::clicked, this, [this] { controller_->setPinned(!controller_->state().isPinned); });
    connect(addOne_, &QPushButton::clicked, this, &ClassCreateScreen::addOneStudent);
    connect(importFile_, &QPushButton::clicked, this, &ClassCreateScreen::importFile);
    connect(pasteList_, &QPushButton::clicked, this, &ClassCreateScreen::pasteList);
    connect(pendingList_, &PendingStudentListView::editRequested, this, &ClassCreateScreen::editStudent);
    connect(pendingList_, &PendingStudentListView::removeRequested, this,
            [this](int row) { controller_->removeStudent(static_cast<std::size_t>(row)); });

    // The shortcuts take the same way as the app bar button and so meet the same checks.
    for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(QKeySequence::Save)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &ClassCreateScreen::createClass);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &ClassCreateScreen::cancel);

    retranslate();
    showState();
    // Syncs once more when the event loop runs, after construction. With this as context the call
    // is dropped if the screen is gone by then.
    QTimer::singleShot(0, this, &ClassCreateScreen::syncAppBar);
}

ClassCreateScreen::~ClassCreateScreen() = default;

QWidget* ClassCreateScreen::pendingCard() const { return pendingCard_; }

QWidget* ClassCreateScreen::buildForm() {
    auto* form = new QWidget;
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 16, 0, 8);
    column->setSpacing(12);
    auto* names = new QHBoxLayout;
    names->setSpacing(16);
    // The check is the controller's own, so the message under the field and the verdict of create
    // follow one rule.
    name_ = outlinedTextField(1, 1, [](const QString& text) { return classErrorText(ClassCreateController::nameProblem(text)); },
                      nullptr, form);
    code_ = outlinedTextField(1, 1, [](const QString& text) { return classErrorText(ClassCreateController::codeProblem(text)); },
                      new ShortCodeFormatter(this), form);
    code_->setFixedWidth(100);
    names->addWidget(name_, 3);
    names->addWidget(code_, 0, Qt::AlignTop);
    column->addLayout(names);
    notes_ = outlinedTextField(3, 3, {}, nullptr, form);
    column->addWidget(notes_);
    // Built without text, like the buttons below; retranslate fills them in, at the start and on
    // each language change.
    colorCaption_ = dialogText({}, DialogTextStyle::small, form);
    column->addWidget(colorCaption_);
    AppColorPickerField::Options colorOptions;
    colorOptions.title = [] { return ClassTexts::tr("Class Color"); };
    colorOptions.noneLabel = ClassTexts::tr("Default");
    colorOptions.chooseLabel = ClassTexts::tr("Select Color");
    color_ = new AppColorPickerField(QColor(), std::move(colorOptions), form);
    column->addWidget(color_);
    auto* flags = new QHBoxLayout;
    active_ = new ToggleTextButton(materialIcon(u"visibility", palette().color(QPalette::WindowText)), {}, {}, form);
    pinned_ = new ToggleTextButton(materialIcon(u"push_pin", palette().color(QPalette::WindowText)), {}, {}, form);
    flags->addWidget(active_);
    flags->addWidget(pinned_);
    flags->addStretch();
    column->addLayout(flags);
    column->addWidget(formDivider(form));
    auto* adds = new QHBoxLayout;
    addOne_ = outlinedIconButton(u"person_add", {}, form);
    importFile_ = outlinedIconButton(u"upload", {}, form);
    pasteList_ = outlinedIconButton(u"content_paste", {}, form);
    adds->addWidget(addOne_);
    adds->addWidget(importFile_);
    adds->addWidget(pasteList_);
    adds->addStretch();
    column->addLayout(adds);
    return new ContentCard(form);
}

QWidget* ClassCreateScreen::buildPendingCard() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 8, 0, 8);
    auto* heading = new QHBoxLayout;
    pendingTitle_ = dialogText({}, DialogTextStyle::emphasis, content);
    pendingCount_ = dialogText({}, DialogTextStyle::small, content);
    pendingCount_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    pendingCount_->setWordWrap(false);
    heading->addWidget(pendingTitle_, 1);
    heading->addWidget(pendingCount_);
    column->addLayout(heading);
    pendingList_ = new PendingStudentListView(PendingStudentRowLook{20, true}, content);
    pendingList_->fitRows(12);
    column->addWidget(pendingList_);
    pendingCard_ = new ContentCard(content);
    return pendingCard_;
}

// Runs after every change of the state, whichever part changed, so each step has to be harmless
// when repeated.
void ClassCreateScreen::showState() {
    const ClassCreateController::State& state = controller_->state();
    const bool idle = !state.loading;
    for (QWidget* button : {static_cast<QWidget*>(addOne_), static_cast<QWidget*>(importFile_),
                            static_cast<QWidget*>(pasteList_)})
        button->setEnabled(idle);
    pendingList_->setActionsEnabled(idle);
    // Written only if it differs, so that normal typing does not reset the field; an echo that a
    // write may cause ends in setState, which ignores an equal state.
    if (code_->text() != state.code) code_->setText(state.code);
    active_->setSelected(state.isActive);
    pinned_->setSelected(state.isPinned);
    // With no students the whole card goes, heading and count included.
    pendingCard_->setVisible(!state.pending.empty());
    pendingCount_->setText(ClassTexts::studentsToAdd(static_cast<std::int64_t>(state.pending.size())));
    pendingList_->setStudents(state.pending);
    // The second half is for an error that has been corrected: the state no longer has it, but the
    // field still shows it until validated again.
    if (state.nameError || !name_->errorText().isEmpty()) name_->validate();
    if (state.codeError || !code_->errorText().isEmpty()) code_->validate();
    syncAppBar();
}

void ClassCreateScreen::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        showState();
        // The key passed to sync says nothing of the language, so it would be the same as before;
        // forgetting the last one lets the labels be made anew.
        appBar_->forget();
        syncAppBar();
    }
    QWidget::changeEvent(event);
}

// The student count is missing here because showState words it, so a language change needs both.
void ClassCreateScreen::retranslate() {
    name_->setLabelAndHint(ClassTexts::tr("Class Name"), ClassTexts::tr("e.g., Class 1A, Year 2 Science"));
    code_->setLabelAndHint(ClassTexts::tr("Code"), QStringLiteral("ABC"));
    notes_->setLabelAndHint(ClassTexts::tr("Notes (Optional)"),
                            ClassTexts::tr("Any additional information about this class"));
    colorCaption_->setText(ClassTexts::tr("Class Color"));
    active_->setText(ClassTexts::tr("Active"));
    pinned_->setText(ClassTexts::tr("Pinned"));
    addOne_->setText(ClassTexts::tr("Add 1 Student"));
    importFile_->setText(ClassTexts::tr("Import File"));
    pasteList_->setText(ClassTexts::tr("Paste Text List"));
    pendingTitle_->setText(ClassTexts::tr("Students to Add"));
}

// The key names what appBarActions reads from the state, such as "loading=false;canCreate=true".
// Anything more that the buttons come to depend on has to be added, or a change in it would go
// unnoticed.
void ClassCreateScreen::syncAppBar() {
    const ClassCreateController::State& state = controller_->state();
    appBar_->sync(QStringLiteral("loading=%1;canCreate=%2").arg(flagText(state.loading), flagText(state.canCreate())));
}

ShellAppBarActions ClassCreateScreen::appBarActions() {
    const ClassCreateController::State& state = controller_->state();
    // The actions may be held longer than the screen lives; self then reads null and a press does
    // nothing.
    QPointer<ClassCreateScreen> self(this);
    ShellAppBarActions actions;
    ShellAppBarButtonConfig close;
    close.type = ShellAppBarButtonType::icon;
    close.icon = QStringLiteral("close");
    close.tooltip = ClassTexts::tr("Cancel");
    if (!state.loading) close.onPressed = makeShellAppBarAction([self] { if (self) self->cancel(); });
    actions.leading = close;
    ShellAppBarButtonConfig create;
    create.type = ShellAppBarButtonType::text;
    create.label = ClassTexts::tr("Create Class");
    create.isLoading = state.loading;
    // A blank name or a running create leaves the button without an action.
    if (state.canCreate()) create.onPressed = makeShellAppBarAction([self] { if (self) self->createClass(); });
    actions.primary = create;
    return actions;
}

void ClassCreateScreen::createClass() {
    // The shortcuts arrive here even when the button has no action, so the test is made again.
    // Validating shows why a blank name is refused.
    if (!controller_->state().canCreate()) {
        name_->validate();
        return;
    }
    // Both fields are validated so that both messages show at once; create does its own checks and
    // decides.
    name_->validate();
    code_->validate();
    controller_->create();
}

void ClassCreateScreen::cancel() { controller_->cancel(); }

void ClassCreateScreen::addOneStudent() {
    if (controller_->state().loading) return;
    // The new student's position is the present count: with 3 pending, at 0 to 2, it gets 3.
    AddSingleStudentDialog dialog(controller_->scopeId(), static_cast<std::int64_t>(controller_->state().pending.size()),
                                  seams_.clock, this);
    QPointer<ClassCreateScreen> self(this);
    if (seams_.desktop.runModal(dialog) != QDialog::Accepted || !self || !dialog.result()) return;
    controller_->addStudents({*dialog.result()});
}

void ClassCreateScreen::pasteList() {
    if (controller_->state().loading) return;
    // The first pasted student follows the last pending one; reseed numbers them all again when
    // they are added.
    PasteStudentListDialog dialog(controller_->scopeId(), static_cast<std::int64_t>(controller_->state().pending.size()),
                                  seams_.desktop, seams_.clock, this);
    QPointer<ClassCreateScreen> self(this);
    if (seams_.desktop.runModal(dialog) != QDialog::Accepted || !self) return;
    controller_->addStudents(dialog.result());
}

void ClassCreateScreen::importFile() {
    if (controller_->state().loading) return;
    QPointer<ClassCreateScreen> self(this);
    const auto students =
        showImportStudentsDialog(this, seams_.desktop, seams_.notifications, controller_->scopeId(),
                                 static_cast<std::int64_t>(controller_->state().pending.size()), seams_.clock);
    // No value means there is nothing to add. The screen may have been closed while the dialog
    // ran, so self is tested before the controller is touched.
    if (self && students) controller_->addStudents(*students);
}

void ClassCreateScreen::editStudent(int row) {
    const auto& pending = controller_->state().pending;
    // The row is tested for being negative before it is cast, as -1 would turn into a huge index.
    if (controller_->state().loading || row < 0 || static_cast<std::size_t>(row) >= pending.size()) return;
    EditPendingStudentDialog dialog(pending[static_cast<std::size_t>(row)], this);
    QPointer<ClassCreateScreen> self(this);
    if (seams_.desktop.runModal(dialog) != QDialog::Accepted || !self || !dialog.result()) return;
    // pending is not used after the dialog, since the list behind it may have changed;
    // replaceStudent tests the row again.
    controller_->replaceStudent(static_cast<std::size_t>(row), *dialog.result());
}

}  // namespace sk
