/*
 * Builds the group editor's form and keeps it in step with a GroupEditorController, which holds
 * the edited values. Input goes from the fields, buttons and item list to the controller's
 * setters; the view comes back when changed runs showState, which redraws page, fields, list and
 * app bar from the state. In edit mode a change in the sources runs readStored, which passes the
 * stored group to the controller. Pasting and importing open dialogs first and append only what
 * was confirmed. The widgets must be built before connectInputs, retranslate and showState, which
 * use them unchecked.
 */
#include "features/groups/group_editor_screen.h"

#include "application/import/student_import.h"
#include "features/groups/group_item_dialogs.h"
#include "features/groups/group_item_list_view.h"
#include "features/groups/group_texts.h"
#include "state/notifications/app_notification_service.h"
#include "state/panels/panel_sources.h"
#include "state/shell/deferred_app_bar_actions.h"
#include "ui/cards/content_card.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/loading/media_processing_loading_indicator.h"
#include "ui/theme/box_look.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/buttons/outlined_icon_button.h"
#include "ui/widgets/buttons/toggle_text_button.h"
#include "ui/widgets/colour/app_color_picker_field.h"
#include "ui/widgets/desktop/desktop_seam.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/layout/flow_layout.h"
#include "ui/widgets/layout/form_divider.h"
#include "ui/widgets/scroll/app_silky_single_child_scroll_view.h"
#include "ui/widgets/text/app_text_field.h"
#include "ui/widgets/text/short_code_formatter.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>

#include <utility>

namespace sk {
namespace {

QLatin1String signatureFlag(bool flag) { return flag ? QLatin1String("true") : QLatin1String("false"); }

// No error stays an empty optional, which is how the field validators report that a text is fine.
std::optional<QString> errorText(std::optional<GroupError> error) {
    if (!error) return std::nullopt;
    return GroupTexts::groupError(*error);
}

// QLabel paints its text with the WindowText role. The label's palette is copied and changed in
// that role alone, so its other colours stay.
void tint(QLabel& label, const QColor& color) {
    QPalette colours = label.palette();
    colours.setColor(QPalette::WindowText, color);
    label.setPalette(colours);
}

// The teacher picks one item-list file (TXT, CSV, XLSX or XLS) through the desktop.
PickStudentListFile itemListFilePicker(DesktopSeam& desktop, QWidget* parent) {
    // The returned function may run after the parent is gone, so it holds a QPointer, which turns
    // null by itself. The desktop is held by reference and has to outlive the function.
    QPointer<QWidget> owner(parent);
    return [&desktop, owner]() -> std::optional<QString> {
        QStringList patterns;
        // Extensions come without their dot: "txt" and "csv" become "*.txt *.csv" between the
        // brackets of the filter text.
        for (const QString& extension : StudentImportUtils::fileExtensions())
            patterns << QStringLiteral("*.") + extension;
        const QStringList picked = desktop.openFiles(
            owner,
            {GroupTexts::tr("Import File"), {}, {GroupTexts::tr("Item lists (%1)").arg(patterns.join(' '))}},
            false);
        if (picked.isEmpty()) return std::nullopt;
        return picked.first();
    };
}

}  // namespace

// appBar_ asks controller_ for its route while the members are being initialised, so controller_
// has to stay declared before it in the class. The body keeps a fixed order too: pages,
// connections, texts, the stored group, then the first showState.
GroupEditorScreen::GroupEditorScreen(std::unique_ptr<GroupEditorController> controller,
                                     std::unique_ptr<PanelSources> sources, GroupEditorScreenSeams seams,
                                     QWidget* parent)
    : QWidget(parent),
      controller_(std::move(controller)),
      sources_(std::move(sources)),
      seams_(seams),
      appBar_(new DeferredAppBarActions(
          seams_.appBar, controller_->routePath(), [this] { return appBarActions(); }, this)) {
    // The stack holds three pages, the form, the loading indicator and a message, and showState
    // picks one by the controller's phase.
    pages_ = new QStackedWidget(this);
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 16);
    column->addWidget(buildForm());
    column->addStretch();
    formPage_ = new AppSilkySingleChildScrollView(page, {}, pages_);
    pages_->addWidget(formPage_);
    loadingPage_ = new QWidget(pages_);
    auto* loadingColumn = new QVBoxLayout(loadingPage_);
    loadingColumn->addWidget(new MediaProcessingLoadingIndicator(40, {}, {}, loadingPage_), 0,
                             Qt::AlignCenter);
    pages_->addWidget(loadingPage_);
    messagePage_ = dialogText({}, DialogTextStyle::emphasis, pages_);
    messagePage_->setAlignment(Qt::AlignCenter);
    pages_->addWidget(messagePage_);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(pages_);

    connectInputs();
    // These keys reach save directly, whatever the app bar's button allows at that moment, so save
    // and the controller make their own checks.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(QKeySequence::Save)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &GroupEditorScreen::save);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &GroupEditorScreen::cancel);

    retranslate();
    // The callback is set before the first read, so an answer that comes later is not missed. A
    // new group has nothing to read.
    if (controller_->isEditMode()) {
        sources_->setOnChange([this] { readStored(); });
        readStored();
    }
    // changed fires only when the state differs. A new group, or a first read that still reports
    // loading, sends no signal, and without this call the widgets would not reflect the state yet.
    showState();
    QTimer::singleShot(0, this, &GroupEditorScreen::syncAppBar);
}

// The callback captures this. It is cleared while the members still exist, so a change reported
// during destruction cannot reach a half-destroyed screen.
GroupEditorScreen::~GroupEditorScreen() { sources_->setOnChange({}); }

QWidget* GroupEditorScreen::currentPage() const { return pages_->currentWidget(); }

void GroupEditorScreen::connectInputs() {
    connect(controller_.get(), &GroupEditorController::changed, this, &GroupEditorScreen::showState);
    connect(name_, &AppTextField::textChanged, controller_.get(), &GroupEditorController::setName);
    connect(code_, &AppTextField::textChanged, controller_.get(), &GroupEditorController::setCode);
    connect(description_, &AppTextField::textChanged, controller_.get(),
            &GroupEditorController::setDescription);
    connect(color_, &AppColorPickerField::colorChanged, this, [this](const QColor& colour) {
        // An invalid colour means the default one and is passed on as none. rgba() is an unsigned
        // 32-bit value, so in 64 bits opaque red, 0xFFFF0000, stays the positive number
        // 4294901760.
        controller_->setColor(colour.isValid() ? std::optional<std::int64_t>(colour.rgba()) : std::nullopt);
    });
    // The click sends the opposite of the controller's flag and does not read the button's own
    // look, which showState sets afterwards from the state.
    connect(active_, &QToolButton::clicked, this,
            [this] { controller_->setActive(!controller_->state().isActive); });
    connect(pinned_, &QToolButton::clicked, this,
            [this] { controller_->setPinned(!controller_->state().isPinned); });
    connect(add_, &QPushButton::clicked, controller_.get(), &GroupEditorController::addItem);
    connect(importFile_, &QPushButton::clicked, this, &GroupEditorScreen::importItems);
    connect(pasteList_, &QPushButton::clicked, this, &GroupEditorScreen::pasteItems);
    connect(items_, &GroupItemListView::editRequested, this, [this](int row) {
        controller_->startEditing(static_cast<std::size_t>(row));
        QPointer<GroupEditorScreen> self(this);
        // startEditing updates the list through showState. The focus waits for the next turn of
        // the event loop, when that update is over, and is dropped if the screen is gone by then.
        QTimer::singleShot(0, this, [self, row] {
            if (self) self->items_->focusEditor(row);
        });
    });
    connect(items_, &GroupItemListView::doneRequested, this,
            [this](int row) { controller_->finishEditing(static_cast<std::size_t>(row)); });
    connect(items_, &GroupItemListView::removeRequested, this,
            [this](int row) { controller_->removeItem(static_cast<std::size_t>(row)); });
    // Both positions are passed on unchanged. moveItem already allows for the gap a downward move
    // leaves, so correcting the target here too would land the item one row short.
    connect(items_, &GroupItemListView::moveRequested, this, [this](int from, int to) {
        controller_->moveItem(static_cast<std::size_t>(from), static_cast<std::size_t>(to));
    });
    connect(items_, &GroupItemListView::textEdited, this, [this](int row, const QString& text) {
        controller_->setItemText(static_cast<std::size_t>(row), text);
    });
}

// Labels, hints and headings are created empty and filled by retranslate, so the first build and a
// change of language take the same path. Add the text of a new label there, not here.
QWidget* GroupEditorScreen::buildForm() {
    auto* form = new QWidget;
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 12, 0, 12);
    column->setSpacing(12);
    auto* head = new QHBoxLayout;
    heading_ = dialogText({}, DialogTextStyle::title, form);
    active_ = new ToggleTextButton(materialIcon(u"visibility", palette().color(QPalette::WindowText)), {}, {},
                                   form);
    pinned_ =
        new ToggleTextButton(materialIcon(u"push_pin", palette().color(QPalette::WindowText)), {}, {}, form);
    head->addWidget(heading_, 1);
    head->addWidget(active_);
    head->addWidget(pinned_);
    column->addLayout(head);

    auto* names = new QHBoxLayout;
    names->setSpacing(16);
    // The validators call the same static checks as the controller's save, so the message at a
    // field and the refusal of a save follow one rule.
    name_ = outlinedTextField(
        1, 1, [](const QString& text) { return errorText(GroupEditorController::nameProblem(text)); },
        nullptr, form);
    code_ = outlinedTextField(
        1, 1, [](const QString& text) { return errorText(GroupEditorController::codeProblem(text)); },
        new ShortCodeFormatter(this), form);
    // A line edit cuts longer text to this length, whether it is typed, pasted or set by
    // showState.
    code_->lineEdit()->setMaxLength(3);
    code_->setFixedWidth(100);
    names->addWidget(name_, 1);
    names->addWidget(code_, 0, Qt::AlignTop);
    column->addLayout(names);
    description_ = outlinedTextField(3, 3, {}, nullptr, form);
    column->addWidget(description_);
    colorCaption_ = dialogText({}, DialogTextStyle::small, form);
    column->addWidget(colorCaption_);
    AppColorPickerField::Options colorOptions;
    colorOptions.title = [] { return GroupTexts::tr("Group color"); };
    colorOptions.noneLabel = GroupTexts::tr("Default");
    colorOptions.chooseLabel = GroupTexts::tr("Select Color");
    color_ = new AppColorPickerField(QColor(), std::move(colorOptions), form);
    column->addWidget(color_);
    column->addWidget(formDivider(form));
    column->addWidget(buildItemsEditor(form));
    return new ContentCard(form);
}

QWidget* GroupEditorScreen::buildItemsEditor(QWidget* parent) {
    auto* editor = new QWidget(parent);
    auto* column = new QVBoxLayout(editor);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // The three buttons wrap onto a second line in a narrow window.
    auto* buttons = new QWidget(editor);
    auto* flow = new FlowLayout(buttons, 8, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    add_ = outlinedIconButton(u"add", {}, buttons);
    importFile_ = outlinedIconButton(u"upload", {}, buttons);
    pasteList_ = outlinedIconButton(u"content_paste", {}, buttons);
    flow->addWidget(add_);
    flow->addWidget(importFile_);
    flow->addWidget(pasteList_);
    column->addWidget(buttons);
    itemsHeading_ = dialogText({}, DialogTextStyle::entryTitle, editor);
    column->addWidget(itemsHeading_);
    itemsBox_ = new QFrame(editor);
    itemsBox_->setObjectName(QStringLiteral("groupItemsBox"));
    itemsBox_->setContentsMargins(1, 1, 1, 1);
    auto* boxColumn = new QVBoxLayout(itemsBox_);
    boxColumn->setContentsMargins(4, 4, 4, 4);
    // The list and the notice for an empty list are two pages of one stack, so showState can swap
    // them without touching the frame around them.
    itemsBody_ = new QStackedWidget(itemsBox_);
    items_ = new GroupItemListView(itemsBody_);
    itemsBody_->addWidget(items_);
    noItems_ = dialogText({}, DialogTextStyle::body, itemsBody_);
    noItems_->setAlignment(Qt::AlignCenter);
    // Keeps the notice at least one row high, so the box does not collapse when the last item is
    // removed.
    noItems_->setMinimumHeight(GroupItemListView::kRowHeight);
    itemsBody_->addWidget(noItems_);
    boxColumn->addWidget(itemsBody_);
    column->addWidget(itemsBox_);
    itemsHelp_ = dialogText({}, DialogTextStyle::small, editor);
    column->addWidget(itemsHelp_);
    itemError_ = dialogText({}, DialogTextStyle::error, editor);
    column->addWidget(itemError_);
    return editor;
}

// For edit mode only, since groupId() is dereferenced unchecked. showStored runs after endBuild,
// so the redraw it can set off happens outside the beginBuild and endBuild pair.
void GroupEditorScreen::readStored() {
    sources_->beginBuild();
    const AsyncValue<std::optional<Group>> stored = sources_->fetchedGroup(*controller_->groupId());
    sources_->endBuild();
    controller_->showStored(stored);
}

// Brings the whole view in line with the state instead of tracking what changed, so a caller need
// not know what differs and may call it again at any time once the widgets exist.
void GroupEditorScreen::showState() {
    using Phase = GroupEditorController::Phase;
    const GroupEditorController::State& state = controller_->state();
    switch (state.phase) {
        case Phase::editing:
            pages_->setCurrentWidget(formPage_);
            break;
        case Phase::loading:
            pages_->setCurrentWidget(loadingPage_);
            break;
        case Phase::loadFailed:
        case Phase::notFound:
        case Phase::left:
            // For Phase::left the message is blank: the page is shown only until the controller's
            // delayed navigation runs.
            messagePage_->setText(state.phase == Phase::loadFailed ? GroupTexts::tr("Error loading groups")
                                  : state.phase == Phase::notFound
                                      ? GroupTexts::groupError(GroupError::notFound)
                                      : QString());
            pages_->setCurrentWidget(messagePage_);
            break;
    }
    // Fields are written only where they differ. Setting a line edit's text moves its cursor to
    // the end, so rewriting equal text after each keystroke would pull the cursor away from
    // someone typing in the middle of a word.
    if (name_->text() != state.name) name_->setText(state.name);
    if (code_->text() != state.code) code_->setText(state.code);
    if (description_->text() != state.description) description_->setText(state.description);
    // Reverses the conversion made in connectInputs: the number is narrowed to 32 bits again, and
    // none becomes an invalid QColor.
    const QColor colour = state.color ? QColor::fromRgba(static_cast<QRgb>(*state.color)) : QColor();
    if (color_->color() != colour) color_->setColor(colour);
    const bool idle = !state.loading;
    // The list's type is spelled out because the controls are of different classes, from which no
    // common element type could be deduced. The controller refuses the same actions during a save;
    // disabling the controls makes that visible.
    for (QWidget* control : std::initializer_list<QWidget*>{active_, pinned_, add_, importFile_, pasteList_})
        control->setEnabled(idle);
    active_->setSelected(state.isActive);
    pinned_->setSelected(state.isPinned);
    items_->setItems(state.items);
    items_->setActionsEnabled(idle);
    // The cast gives both branches one pointer type, which the conditional operator needs.
    itemsBody_->setCurrentWidget(state.items.empty() ? static_cast<QWidget*>(noItems_) : items_);
    // The list sized its rows while it may have been the hidden page: the box around it asks again.
    itemsBody_->updateGeometry();

    const ColorScheme scheme = installedColorScheme();
    // The one item error drives the heading, the help line, the frame and the error text together,
    // so clearing it in the controller resets all four. While hidden, the error label takes no
    // room in the layout.
    const bool failed = state.itemError.has_value();
    tint(*itemsHeading_, failed ? scheme.error : scheme.onSurface);
    tint(*itemsHelp_, failed ? scheme.error : scheme.onSurfaceVariant);
    setBoxLook(*itemsBox_, {Qt::transparent, failed ? scheme.error : scheme.outlineVariant, 12});
    itemError_->setText(state.itemError.value_or(QString()));
    itemError_->setVisible(failed);
    // A field that still shows an error is validated even when the state has none, since that is
    // how an old message goes away. This comes after the texts are written, so that the new text
    // is the one judged.
    if (state.nameError || !name_->errorText().isEmpty()) name_->validate();
    if (state.codeError || !code_->errorText().isEmpty()) code_->validate();
    syncAppBar();
}

// A page can be shown more than once. The flag is set on the first showing, so coming back to the
// page does not take the keyboard from another field. In edit mode the name is not focused at all.
void GroupEditorScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A new group's name takes the keyboard once the page is on screen.
    if (controller_->isEditMode() || std::exchange(nameFocused_, true)) return;
    // The focus is set once the show event has been handled. The line edit is the timer's context,
    // so the call is dropped if the field is destroyed first.
    QTimer::singleShot(0, name_->lineEdit(),
                       [field = name_->lineEdit()] { field->setFocus(Qt::OtherFocusReason); });
}

void GroupEditorScreen::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        // showState follows because the message page and the field errors get their texts there
        // and need the new language as well. The app bar's signature holds no language and would
        // look unchanged, so forget has to come before the sync.
        retranslate();
        showState();
        appBar_->forget();
        syncAppBar();
    }
    QWidget::changeEvent(event);
}

void GroupEditorScreen::retranslate() {
    heading_->setText(controller_->isEditMode() ? GroupTexts::tr("Edit Group")
                                                : GroupTexts::tr("Create New Group"));
    active_->setText(GroupTexts::tr("Active"));
    pinned_->setText(GroupTexts::tr("Pinned"));
    name_->setLabelAndHint(GroupTexts::tr("Group name"), GroupTexts::tr("Teachers"));
    code_->setLabelAndHint(GroupTexts::tr("Code"), QStringLiteral("ABC"));
    description_->setLabelAndHint(GroupTexts::tr("Description (optional)"),
                                  GroupTexts::tr("Explain what this list is used for."));
    colorCaption_->setText(GroupTexts::tr("Group color"));
    add_->setText(GroupTexts::tr("Add"));
    importFile_->setText(GroupTexts::tr("Import File"));
    pasteList_->setText(GroupTexts::tr("Paste Text List"));
    itemsHeading_->setText(GroupTexts::tr("Items"));
    noItems_->setText(GroupTexts::groupError(GroupError::itemEmpty));
    itemsHelp_->setText(GroupTexts::tr("Each line becomes a dropdown choice in the exact order shown here."));
}

// The signature carries the values that appBarActions reads. A new group without a name gives
// "loading=false;canSave=false;editing=false", and its first letter turns canSave to true.
// Anything further that the actions come to depend on has to be added here, or its change would
// leave the signature as it was.
void GroupEditorScreen::syncAppBar() {
    const GroupEditorController::State& state = controller_->state();
    appBar_->sync(QStringLiteral("loading=%1;canSave=%2;editing=%3")
                      .arg(signatureFlag(state.loading), signatureFlag(state.canSave()),
                           signatureFlag(controller_->isEditMode())));
}

ShellAppBarActions GroupEditorScreen::appBarActions() {
    const GroupEditorController::State& state = controller_->state();
    // The actions are handed to the app bar and may be kept longer than the screen lives, so each
    // one tests this pointer before it calls back.
    QPointer<GroupEditorScreen> self(this);
    ShellAppBarActions actions;
    ShellAppBarButtonConfig close;
    close.type = ShellAppBarButtonType::icon;
    close.icon = QStringLiteral("close");
    close.tooltip = GroupTexts::tr("Cancel");
    if (!state.loading)
        close.onPressed = makeShellAppBarAction([self] {
            if (self) self->cancel();
        });
    actions.leading = close;
    ShellAppBarButtonConfig save;
    save.type = ShellAppBarButtonType::text;
    save.label = controller_->isEditMode() ? GroupTexts::tr("Save") : GroupTexts::tr("Create Group");
    save.isLoading = state.loading;
    // canSave is false during a save as well, so the button then shows its loading state and has
    // no action to press.
    if (state.canSave())
        save.onPressed = makeShellAppBarAction([self] {
            if (self) self->save();
        });
    actions.primary = save;
    return actions;
}

void GroupEditorScreen::save() {
    // The controller's own save checks only whether one is running. Without this test, a shortcut
    // pressed after the group went away would still send the loaded name and items to the service.
    if (controller_->state().phase != GroupEditorController::Phase::editing) return;
    // Both fields are validated before the controller decides, so a bad name and a bad code show
    // their messages together.
    name_->validate();
    code_->validate();
    controller_->save();
}

// Escape and the app bar's close button both end here; the controller ignores them while a save
// runs.
void GroupEditorScreen::cancel() { controller_->cancel(); }

void GroupEditorScreen::pasteItems() {
    if (controller_->state().loading) return;
    // The dialog returns only when it is closed, and the screen may be destroyed in the meantime,
    // so self is tested before any member is used.
    QPointer<GroupEditorScreen> self(this);
    const std::optional<QStringList> pasted = showPasteGroupItemsDialog(this, seams_.desktop);
    // No value means that nothing was confirmed. Trimming, dropping repeats and replacing the
    // placeholder are left to appendItems.
    if (self && pasted) controller_->appendItems(*pasted);
}

void GroupEditorScreen::importItems() {
    if (controller_->state().loading) return;
    // Two dialogs can open in turn, the file picker and the preview, and self is tested after each
    // one before the screen is used again.
    QPointer<GroupEditorScreen> self(this);
    const StudentImportResult read = StudentImportUtils::importFromFile(
        itemListFilePicker(seams_.desktop, this), NameListKind::groupItems);
    // An empty result ends the import without a message. A read error is reported and ends it
    // before the preview opens, so only names that were read without an error are offered for
    // confirmation.
    if (!self || read.isEmpty()) return;
    if (read.errorCode) {
        AppNotificationService(seams_.notifications).showError(GroupTexts::importError(*read.errorCode));
        return;
    }
    const std::optional<QStringList> confirmed =
        showGroupImportPreviewDialog(this, seams_.desktop, read.names);
    if (self && confirmed) controller_->appendItems(*confirmed);
}

}  // namespace sk
