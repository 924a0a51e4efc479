/*
 * Shows the edit of a saved record and passes input on to the controller, which holds the edited
 * values. Changes come back through the controller's changed signal to showState(), which shows a
 * ring until the attachments are ready, builds the form once, and after that refreshes what
 * differs from shown_, the state last put on screen. The callbacks made here ask the controller
 * when they are called, so a refresh finds the current values. The form's parts are null until it
 * is built, and showState() and retranslate() allow for that.
 */
#include "features/records/edit/saved_record_edit_content.h"

#include "domain/common/json_reader.h"
#include "domain/schema/field_value_normalization.h"
#include "features/fill/fields_list/fields_list_block.h"
#include "features/fill/class_selector/class_selector_block.h"
#include "features/fill/statistics/statistics_field_block.h"
#include "features/records/edit/saved_record_edit_texts.h"
#include "features/records/saved_record_detail_texts.h"
#include "state/fill/class_selector_sources.h"
#include "ui/fields/body/form_title_banner.h"
#include "ui/fields/body/shared_form_body.h"
#include "ui/fields/body/shared_form_field_card.h"
#include "ui/header_footer/custom_footer_section.h"
#include "ui/header_footer/custom_header_section.h"
#include "ui/lists/empty_state.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/decor/form_background_body.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/scroll/app_silky_single_child_scroll_view.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace sk {
namespace {

// These are the types whose inputs are disabled when the attachment draft could not be prepared.
bool holdsAttachments(const FormField& field) {
    return field.type == FormFieldType::image || field.type == FormFieldType::file ||
           field.type == FormFieldType::fileAndImages;
}

// The form's inputs take an empty optional for "no value", so a JSON null must not reach them as a
// value.
std::optional<Json> shownValue(const Json& value) {
    if (value.is_null()) return std::nullopt;
    return value;
}

// The common fields whose value or error differ between the two states.
QSet<QString> changedFields(const SavedRecordEditController::State& before,
                            const SavedRecordEditController::State& after) {
    QSet<QString> ids;
    // Both sides are walked because a key may be on one side only: a first value is found in the
    // later state, a cleared error in the earlier one. The set keeps an id that is met twice only
    // once.
    for (const auto* values : {&before.fill.commonValues, &after.fill.commonValues}) {
        for (auto it = values->begin(); it != values->end(); ++it) {
            const std::string& key = it.key();
            if (jsonMember(before.fill.commonValues, key.c_str()) != jsonMember(after.fill.commonValues, key.c_str()))
                ids.insert(QString::fromStdString(key));
        }
    }
    for (const auto* errors : {&before.fill.validationErrors, &after.fill.validationErrors}) {
        for (auto it = errors->cbegin(); it != errors->cend(); ++it) {
            if (before.fill.validationErrors.value(it.key()) != after.fill.validationErrors.value(it.key()))
                ids.insert(it.key());
        }
    }
    return ids;
}

}  // namespace

// Builds the frame and the ring; the form itself waits for showState(). `seams` and `cancel` are
// kept for as long as the widget lives, because the form is built later and the cancel function is
// called from the button and from Escape.
SavedRecordEditContent::SavedRecordEditContent(SavedRecordEditController& controller, SavedRecordFormBodySeams seams,
                                               std::function<void()> cancel, QWidget* parent)
    : QWidget(parent), controller_(controller), seams_(std::move(seams)), cancelEditing_(std::move(cancel)),
      shown_(controller.state()) {
    setObjectName(QStringLiteral("SavedRecordEditContent"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* page = new QWidget;
    column_ = new QVBoxLayout(page);
    column_->setContentsMargins(16, 16, 16, 16);
    column_->setSpacing(12);
    column_->addWidget(new FormTitleBanner(controller_.state().fill.formTemplate.title, page));
    stack_ = new QStackedWidget(page);
    preparing_ = new QWidget;
    auto* ring = new QProgressBar(preparing_);
    // A range from 0 to 0 turns QProgressBar into a busy indicator, as the preparation reports no
    // progress that could be shown.
    ring->setRange(0, 0);
    ring->setTextVisible(false);
    ring->setMaximumWidth(160);
    auto* centred = new QVBoxLayout(preparing_);
    centred->addWidget(ring, 0, Qt::AlignCenter);
    stack_->addWidget(preparing_);
    column_->addWidget(stack_);
    column_->addStretch(1);
    auto* scroll = new AppSilkySingleChildScrollView(page);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->widget()->setAutoFillBackground(false);  // the scroll area turned it on
    // The page is painted with the form's own background.
    const FormTemplate& form = controller_.state().fill.formTemplate;
    auto* background = new FormBackgroundBody(scroll, this);
    background->setColors(form.backgroundStartColorValue, form.backgroundEndColorValue);
    outer->addWidget(background);

    // The shortcut does not pass through the button and its enabled state, so it has to ask
    // canSave() itself.
    connect(new QShortcut(QKeySequence::Save, this), &QShortcut::activated, this, [this] {
        if (controller_.canSave()) controller_.save();
    });
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            [this] { cancelEditing_(); });
    connect(&controller_, &SavedRecordEditController::changed, this, &SavedRecordEditContent::showState);
    // The signal tells only of later changes, so the state the controller has now is shown once by
    // hand.
    showState();
}

SavedRecordEditContent::~SavedRecordEditContent() = default;

// Runs on each change of the controller's state. The signal does not say what changed, so the
// difference is worked out against `shown_`.
void SavedRecordEditContent::showState() {
    const SavedRecordEditController::State& state = controller_.state();
    if (!state.attachmentsReady) {
        stack_->setCurrentWidget(preparing_);
        shown_ = state;
        return;
    }
    if (!form_) {
        buildForm();
    } else {
        // Only these fields are refreshed, so typing in one field does not reset the inputs of the
        // others.
        const QSet<QString> changed = changedFields(shown_, state);
        if (body_) body_->refreshFields(changed);
        for (const QString& id : changed) {
            if (header_) header_->refreshField(id);
            if (footer_) footer_->refreshField(id);
        }
        // The class selector and the statistics show student values, which changedFields() does
        // not compare, so they are updated on each change.
        if (classSelector_) classSelector_->fillChanged();
        for (const QPointer<StatisticsFieldBlock>& block : statistics_) {
            if (block) block->setInputs(StatisticsFieldBlock::inputsOfFill(state.fill, controller_.students()));
        }
    }
    // Must come after the comparison: with `shown_` replaced first, changedFields() would find no
    // difference and the fields would stay as they were.
    shown_ = state;
    // There is no save button when the form has no fields, as buildForm() then returns before the
    // button row.
    if (save_) save_->setEnabled(controller_.canSave());
}

// Runs once, on the first state with attachmentsReady set. The attachment record id and the
// read-only flags are fixed here and not updated later, which works because the controller settles
// attachmentsReady and attachmentsPrepared in one change.
void SavedRecordEditContent::buildForm() {
    const SavedRecordEditController::State& state = controller_.state();
    const FormTemplate& form = state.fill.formTemplate;
    form_ = new QWidget;
    auto* layout = new QVBoxLayout(form_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    // These three functions are shared by the header, the body and the footer, so a field shows
    // the same value and error and is written the same way wherever it stands.
    const auto valueOf = [this](const FormField& field) { return shownValue(controller_.commonFieldValue(field)); };
    const auto errorOf = [this](const FormField& field) -> std::optional<QString> {
        const auto& errors = controller_.state().fill.validationErrors;
        if (!errors.contains(field.id)) return std::nullopt;
        return errors.value(field.id);
    };
    const auto write = [this](const FormField& field, const std::optional<Json>& value) {
        // A classes dropdown linked to the class selector keeps the locked class.
        if (isClassesDropdownLinkedToClassSelector(field)) return;
        // A cleared input gives an empty optional, which is stored as JSON null.
        controller_.updateCommonValue(field.id, value.value_or(Json()));
    };
    // Without fields the header, body, footer and buttons are not made and their pointers stay
    // null; this is why showState() tests each of them.
    if (form.fields.isEmpty()) {
        EmptyState::Options empty;
        empty.materialIcon = QStringLiteral("description");
        empty.title = SavedRecordDetailTexts::recordNotFound();
        layout->addWidget(new EmptyState(empty, form_));
        showForm();
        return;
    }
    if (form.headerEnabled && form.customHeaderEnabled) {
        header_ = new CustomHeaderSection(seams_.environment, seams_.headerImages, form_);
        CustomHeaderSectionArgs args;
        args.settings = form.customHeaderSettings;
        args.mode = FieldDisplayMode::fill;
        // When no draft was prepared this is the record's own id, so the read-only flag on the
        // next line keeps the record's files from being changed outside a draft.
        args.recordId = controller_.attachmentRecordId();
        args.attachmentsReadOnly = !state.attachmentsPrepared;
        args.valueResolver = valueOf;
        // The section takes a plain string here, with an empty one for "no error".
        args.errorTextResolver = [errorOf](const FormField& field) { return errorOf(field).value_or(QString()); };
        args.onValueChanged = write;
        header_->showHeader(std::move(args));
        layout->addWidget(header_);
    }

    SharedFormBodyArgs args;
    args.fields = form.fields;
    args.mode = FieldDisplayMode::fill;
    args.templateId = form.id;
    args.recordEntryId = controller_.attachmentRecordId();
    args.valueForField = valueOf;
    args.errorForField = errorOf;
    args.onFieldChanged = write;
    args.hostViews = hostViews();
    if (!state.attachmentsPrepared) {
        // The draft holds none of the record's files: their inputs show the record's, read only.
        args.decorateField = [](const FormField& field, SharedFormFieldCard* card) -> QWidget* {
            // Disabling the card is all that is done; the null return adds no widget of its own.
            if (holdsAttachments(field)) card->setEnabled(false);
            return nullptr;
        };
    }
    body_ = new SharedFormBody(std::move(args), seams_.environment, form_, seams_.animation);
    body_->setObjectName(QStringLiteral("SavedRecordEditFields"));
    layout->addWidget(body_);
    if (form.footerEnabled && form.customFooterEnabled) {
        footer_ = new CustomFooterSection(seams_.environment, form_);
        CustomFooterSectionArgs footerArgs;
        footerArgs.settings = form.customFooterSettings;
        footerArgs.mode = FieldDisplayMode::fill;
        footerArgs.templateId = form.id;
        footerArgs.recordId = controller_.attachmentRecordId();
        footerArgs.attachmentsReadOnly = !state.attachmentsPrepared;
        footerArgs.valueResolver = valueOf;
        footerArgs.errorTextResolver = [errorOf](const FormField& field) { return errorOf(field).value_or(QString()); };
        footerArgs.onValueChanged = write;
        footer_->showFooter(std::move(footerArgs));
        layout->addWidget(footer_);
    }
    layout->addWidget(buttonRow());
    // The buttons are made without text, so this has to follow buttonRow().
    retranslate();
    showForm();
}

// Added once it is whole, so that everything in it shows at once.
void SavedRecordEditContent::showForm() {
    stack_->addWidget(form_);
    stack_->setCurrentWidget(form_);
}

// Gives the form body a builder for each kind of block that needs the controller. The class
// selector and statistics builders also keep a QPointer to what they make, so that showState() can
// refresh the blocks, and one that has been deleted reads as null. The builders capture this
// widget and must not be called after it is gone.
SharedFormFieldHostViews SavedRecordEditContent::hostViews() {
    SharedFormFieldHostViews views;
    views.classSelectorBuilder = [this](const FormField& field, int ordinal) -> QWidget* {
        SavedRecordEditController& edit = controller_;
        ClassSelectorBlockArgs args;
        // The pointer stays good through later edits: the controller assigns each new state into
        // the same member, so the address does not change and the block reads current values.
        args.fillState = &edit.state().fill;
        args.field = field;
        args.label = field.label.value_or(QString());
        args.className = edit.lockedClassName();
        args.students = edit.students();
        // Without a prepared draft the note images stay away: they would go to nothing.
        args.attachmentRecordId = edit.state().attachmentsPrepared ? edit.draftRecordId() : QString();
        args.ordinal = ordinal;
        ClassSelectorBlockCallbacks& on = args.callbacks;
        on.onStudentValueChanged = [&edit](const QString& student, const QString& fieldId, const Json& value) {
            edit.updateStudentValue(student, fieldId, value);
        };
        // A paste can give each student a different value, so it becomes one update per pair:
        // three pasted cells make three updates, where the bulk callback below changes all its
        // students in one.
        on.onStudentValuesPasted = [&edit](const QString& fieldId, const QList<std::pair<QString, Json>>& values) {
            for (const auto& [student, value] : values) edit.updateStudentValue(student, fieldId, value);
        };
        on.onBulkStudentValuesChanged = [&edit](const QStringList& students, const QString& fieldId,
                                                const Json& value) {
            edit.bulkUpdateStudentValues(students, fieldId, value);
        };
        // Falls back to the field's initial value for a student who has none stored, so this may
        // show a value that the fill state does not hold.
        on.studentValueResolver = [&edit](const QString& student, const QString& fieldId) {
            return edit.studentValue(student, fieldId);
        };
        on.onStudentNoteChanged = [&edit](const QString& student, const QString& note) {
            edit.updateStudentNote(student, note);
        };
        on.studentNoteResolver = [&edit](const QString& student) {
            return edit.state().fill.studentNotes.value(student);
        };
        on.isNoteRowExpanded = [&edit](const QString& student) {
            return edit.state().fill.expandedNoteRows.contains(student);
        };
        on.onNoteRowExpandedChanged = [&edit](const QString& student, bool expanded) {
            edit.setStudentNoteRowExpanded(student, expanded);
        };
        // The attachments themselves are not part of the controller's state, so it has to be told
        // that there is something to save.
        on.onNoteAttachmentsChanged = [&edit] { edit.markChanged(); };
        auto* block = new ClassSelectorBlock(std::move(args), seams_.classSelectorSources(), seams_.environment,
                                             seams_.compiler);
        classSelector_ = block;
        return block;
    };
    views.statisticsBuilder = [this](const FormField& field, int ordinal) -> QWidget* {
        auto* block = new StatisticsFieldBlock(
            field, StatisticsFieldBlock::inputsOfFill(controller_.state().fill, controller_.students()), ordinal);
        // A form may hold more than one statistics field, so the blocks are kept in a list.
        statistics_.append(block);
        return block;
    };
    views.fieldsListBuilder = [this](const FormField& field, int ordinal) -> QWidget* {
        SavedRecordEditController& edit = controller_;
        const Json& common = edit.state().fill.commonValues;
        const auto stored = common.find(field.id.toStdString());
        // A field that was never filled in and one stored as null both go in as "no value". The
        // draft id is likewise left out when there is no prepared draft.
        FieldsListBlockInputs inputs{field,
                                     stored == common.end() || stored->is_null() ? std::nullopt : std::optional(*stored),
                                     FieldDisplayMode::fill,
                                     edit.state().attachmentsPrepared ? std::optional(edit.draftRecordId()) : std::nullopt,
                                     ordinal};
        FieldsListBlockCallbacks callbacks;
        // The id is copied into the callback, because `field` is a reference that need not outlive
        // the builder's call.
        callbacks.onChanged = [&edit, fieldId = field.id](const Json& value) { edit.updateCommonValue(fieldId, value); };
        callbacks.onAttachmentsChanged = [&edit] { edit.markChanged(); };
        return new FieldsListBlock(std::move(inputs), std::move(callbacks), seams_.environment);
    };
    return views;
}

// The row is made without a parent and gets one when buildForm() adds it to the form's layout.
QWidget* SavedRecordEditContent::buttonRow() {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->addStretch(1);
    cancel_ = new QPushButton(row);
    cancel_->setObjectName(QStringLiteral("SavedRecordEditCancel"));
    applyButtonRole(*cancel_, ButtonRole::text);
    cancel_->setIcon(materialIcon(u"close", buttonRoleForeground(ButtonRole::text)));
    save_ = new QPushButton(row);
    save_->setObjectName(QStringLiteral("SavedRecordEditSave"));
    applyButtonRole(*save_, ButtonRole::filled);
    save_->setIcon(materialIcon(u"check", buttonRoleForeground(ButtonRole::filled)));
    save_->setDefault(true);
    layout->addWidget(cancel_);
    layout->addWidget(save_);
    connect(cancel_, &QPushButton::clicked, this, [this] { cancelEditing_(); });
    // canSave() is not asked here, since showState() keeps the button disabled while it is false.
    connect(save_, &QPushButton::clicked, this, [this] { controller_.save(); });
    return row;
}

// A language change can come while the ring is still shown, before there are any buttons.
void SavedRecordEditContent::retranslate() {
    if (cancel_) cancel_->setText(SavedRecordEditTexts::cancel());
    if (save_) save_->setText(SavedRecordEditTexts::saveRecord());
}

void SavedRecordEditContent::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

}  // namespace sk
