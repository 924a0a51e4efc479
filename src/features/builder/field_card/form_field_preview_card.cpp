/*
 * Lays a settings card over a live display card and keeps both in step with the builder's field
 * and the teacher's unsaved typing. State comes in through setArgs and is pushed to the parts by
 * refresh; edits go out through FieldCardEdits and the callbacks, and the builder is expected to
 * answer with setArgs again. Keystrokes take a shorter path that touches only the display card.
 * The preview's value, whether it was touched and whether the settings are expanded live in the
 * card itself, and reset when another field id arrives.
 */
#include "features/builder/field_card/form_field_preview_card.h"

#include "domain/entities/form_field_equality.h"
#include "domain/schema/text_input_suggestion_source.h"
#include "features/builder/field_card/field_card_edits.h"
#include "features/builder/field_card/field_card_host_views.h"
#include "features/builder/field_card/field_card_preview_rules.h"
#include "features/builder/field_card/form_field_preview_header.h"
#include "ui/cards/content_card.h"
#include "ui/field_settings/field_type_settings_section.h"
#include "ui/field_settings/form_field_middle_settings.h"
#include "ui/fields/body/shared_form_field_card.h"
#include "ui/fields/form_field_ordinal.h"
#include "ui/widgets/decor/thin_divider.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace sk {
namespace {

constexpr QMargins kSettingsCardPadding(15, 10, 15, 14);
// Used both between the two cards and as the margin under the display card.
constexpr int kCardGap = 8;

}  // namespace

// Members are initialized in the order they are declared, so the host view closures are made
// before edits_ exists. That works because they capture only the card and read edits_ when they
// are called; none of them may run during the initializer list.
FormFieldPreviewCard::FormFieldPreviewCard(FormFieldPreviewCardArgs args,
                                           FormFieldPreviewCardCallbacks callbacks,
                                           const FieldInputEnvironment& environment,
                                           const ClassSelectorRecordsCompilerService& compilers,
                                           QWidget* dragHandle, QWidget* parent)
    : QWidget(parent),
      args_(std::move(args)),
      callbacks_(std::move(callbacks)),
      environment_(environment),
      hostViews_(builderCardHostViews(
          [this] { return args_.allFields; }, environment_, compilers,
          [this] {
              // Any mode other than builder becomes builderPreview here, locked and readOnly
              // included, which differs from what displayMode gives the display card.
              return args_.mode == FieldDisplayMode::builder ? FieldDisplayMode::builder
                                                             : FieldDisplayMode::builderPreview;
          },
          [this](const Json& options) {
              // Through the card's working options, so the settings below keep the new rows.
              edits_->updateOptions([options](Json& edited) { edited = options; });
          })),
      edits_(new FieldCardEdits(args_.field,
                                {callbacks_.onLabelChanged, callbacks_.onDescriptionChanged,
                                 callbacks_.onMoreInfoChanged, callbacks_.onFieldOptionsChanged},
                                this)),
      previewValue_(args_.field.defaultValue) {
    edits_->description().setKeyHandler(
        [this](QKeyEvent& event, QWidget& input) { return handleDescriptionKey(event, input); });

    auto* settings = new QWidget;
    auto* settingsColumn = new QVBoxLayout(settings);
    settingsColumn->setContentsMargins(0, 0, 0, 0);
    settingsColumn->setSpacing(12);
    header_ = new FormFieldPreviewHeader(args_.field, args_.ordinal, expanded_, edits_->moreInfo(),
                                         dragHandle, settings);
    divider_ = new ThinDivider(settings);
    body_ = new FormFieldMiddleSettings(settingsInputs(), settings);
    settingsColumn->addWidget(header_);
    settingsColumn->addWidget(divider_);
    settingsColumn->addWidget(body_);
    settingsCard_ = new ContentCard(settings, kSettingsCardPadding, this);
    displayCard_ = new SharedFormFieldCard(displayCardArgs(), hostViews_, environment_, QMargins(), this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, kCardGap);
    column->setSpacing(kCardGap);
    column->addWidget(settingsCard_);
    column->addWidget(displayCard_);

    connect(header_, &FormFieldPreviewHeader::expandToggled, this, &FormFieldPreviewCard::toggleExpanded);
    connect(header_, &FormFieldPreviewHeader::duplicateChosen, this, [this] {
        if (callbacks_.onDuplicate) callbacks_.onDuplicate();
    });
    connect(header_, &FormFieldPreviewHeader::deleteChosen, this, [this] {
        if (callbacks_.onDelete) callbacks_.onDelete();
    });
    connect(header_, &FormFieldPreviewHeader::moreInfoSaved, this, &FormFieldPreviewCard::saveMoreInfo);
    connect(header_, &FormFieldPreviewHeader::moreInfoCleared, this, &FormFieldPreviewCard::clearMoreInfo);
    connect(edits_, &FieldCardEdits::textsChanged, this, &FormFieldPreviewCard::refreshDisplayCard);
    connect(edits_, &FieldCardEdits::focusChanged, this,
            &FormFieldPreviewCard::scheduleFlushIfInputsUnfocused);
    // An option update sent with rebuild false leaves the settings and the display card as they
    // are; only true runs refresh.
    connect(edits_, &FieldCardEdits::optionsUpdated, this, [this](bool rebuild) {
        if (rebuild) refresh();
    });
    nameParts();
    // Sets the first visibility as well: a card created while previewing or dragged starts with
    // its settings card hidden.
    refresh();
}

// QWidget deletes the child widgets after this class's members are already gone. A focus or text
// signal sent at that point would run slots that read destroyed members, so the connections are
// cut first.
FormFieldPreviewCard::~FormFieldPreviewCard() {
    // The inputs go with the card's widgets; their going commits nothing.
    disconnect(edits_, nullptr, this, nullptr);
}

void FormFieldPreviewCard::setArgs(FormFieldPreviewCardArgs args) {
    // The cheap path comes first: a card moved from number 3 to 4 by an insertion above it keeps
    // its widgets and its preview as they are.
    if (onlyRenumbers(args)) return renumber(std::move(args));
    const FormFieldPreviewCardArgs previous = std::exchange(args_, std::move(args));
    const bool sameField = args_.field.id == previous.field.id;
    if (sameField) {
        edits_->followField(args_.field);
        // The preview's own value survives other changes: with "abc" filled in, a new label leaves
        // "abc", while a default changed from "x" to "y" replaces it with "y".
        if (args_.field.defaultValue != previous.field.defaultValue) previewValue_ = args_.field.defaultValue;
        // Both fields are captured by value, because args_ may already hold a later field when the
        // frame comes.
        environment_.frames.afterFrame(this, [this, before = previous.field, after = args_.field] {
            edits_->showChangedTexts(before, after);
        });
    }
    // Runs only on the switch into previewing. args_ already says previewing, so a commit callback
    // that calls setArgs again with that state does not enter this block a second time.
    if (!previous.isPreviewing && args_.isPreviewing) {
        // The builder's preview shows what is typed: it is committed now, before the settings go.
        for (SettingsTextController* text :
             {&edits_->label(), &edits_->description(), &edits_->moreInfo(), &edits_->defaultText()})
            text->unfocus();
        // Committed here directly, since the path through the focus change would wait two more
        // frames.
        edits_->commitLabel();
        edits_->commitDescription();
        edits_->commitMoreInfo();
        edits_->commitDefaultText();
    }
    // Another field takes over the card: its value, touched mark, texts and object names all have
    // to change together, or the new field would show the old one's state.
    if (!sameField) {
        previewValue_ = args_.field.defaultValue;
        interacted_ = false;
        expanded_ = true;
        edits_->resetToField(args_.field);
        nameParts();
        environment_.frames.afterFrame(this, [this] { edits_->showFieldTexts(); });
    }
    refresh();
    // A statistics field's preview counts its source, another field of the template.
    if (sameField && args_.field.type == FormFieldType::statistics && args_.allFields != previous.allFields)
        displayCard_->rebuildHostView();
}

// Leaves out the ordinal and allFields on purpose, as those are what renumber handles. A resend
// with nothing changed passes too. A new member of the args that affects the display must be
// compared here, or its change would skip refresh.
bool FormFieldPreviewCard::onlyRenumbers(const FormFieldPreviewCardArgs& next) const {
    return sameFieldApartFromOrder(next.field, args_.field) && next.mode == args_.mode &&
           next.templateId == args_.templateId && next.isPreviewing == args_.isPreviewing &&
           next.isDragging == args_.isDragging;
}

void FormFieldPreviewCard::renumber(FormFieldPreviewCardArgs next) {
    // Compared before args_ is replaced, since next is moved from just below. Field types whose
    // settings do not read the other fields skip the rest.
    const bool otherFieldsChanged =
        fieldTypeSettingsReadAllFields(next.field.type) && next.allFields != args_.allFields;
    args_ = std::move(next);
    edits_->followField(args_.field);
    header_->ordinalBadge()->setOrdinal(args_.ordinal);
    displayCard_->setOrdinal(args_.ordinal);
    if (!otherFieldsChanged) return;
    // Some settings read the other fields (a Class Selector to link to), as does a statistics
    // field's preview (its source); they are shown again in place.
    if (settingsCardShown() && expanded_) body_->setInputs(settingsInputs());
    if (args_.field.type == FormFieldType::statistics) displayCard_->rebuildHostView();
}

void FormFieldPreviewCard::flushPendingEdits() { edits_->flushPendingEdits(); }

bool FormFieldPreviewCard::settingsCardShown() const {
    return showsBuilderSettingsCard(args_.mode, args_.isPreviewing, args_.isDragging);
}

FieldDisplayMode FormFieldPreviewCard::displayMode() const {
    return previewDisplayMode(args_.mode, args_.isDragging);
}

std::optional<QString> FormFieldPreviewCard::validationError() const {
    return previewValidationError(settingsCardShown(), args_.field, interacted_, previewValue_);
}

// The options come from edits_ and not from args_.field, so the settings show the card's working
// copy, including changes the builder has not handed back yet.
FieldSettingsInputs FormFieldPreviewCard::settingsInputs() {
    FieldSettingsInputs inputs;
    inputs.field = args_.field;
    inputs.allFields = args_.allFields;
    inputs.isRequired = args_.field.required();
    inputs.options = edits_->options();
    inputs.controllers = edits_->settingsControllers();
    inputs.onOptionsChanged = [this](const FieldOptionsEdit& edit, bool rebuild) {
        edits_->updateOptions(edit, rebuild);
    };
    // The builder is told first; if it answers at once with setArgs, setValue still has the last
    // word on the preview's value. Changing the default also counts as touching the preview.
    inputs.onDefaultValueChanged = [this](bool value) {
        if (callbacks_.onDefaultValueChanged) callbacks_.onDefaultValueChanged(Json(value));
        setValue(Json(value));
    };
    inputs.onRequiredChanged = callbacks_.onRequiredChanged;
    inputs.environment = &environment_;
    return inputs;
}

// Gathers the preview's whole state anew at each call. The field comes from edits_, which is how
// typing that is not committed yet reaches the display card.
SharedFormFieldCardArgs FormFieldPreviewCard::displayCardArgs() {
    SharedFormFieldCardArgs card;
    card.field = edits_->displayField(args_.isDragging);
    card.ordinal = args_.ordinal;
    card.value = previewValue_;
    card.errorText = validationError();
    card.mode = displayMode();
    card.templateId = args_.templateId;
    card.onChanged = [this](const std::optional<Json>& value) { setValue(value); };
    card.onInteraction = [this] { markInteracted(); };
    card.onTextInputSuggestionSourceSelected = [this](const TextInputSuggestionSourceSelection& selection) {
        // Passing true asks for a rebuild, so the settings card also shows the source picked in
        // the preview.
        edits_->updateOptions(
            [selection](Json& options) { applyTextInputSuggestionSourceSelection(options, selection); },
            true);
    };
    return card;
}

// While the settings card is hidden its parts are not updated, and while collapsed the body is
// not. Code that changes the mode, the dragging state or expanded_ must therefore end here, or the
// parts would come back with old contents.
void FormFieldPreviewCard::refresh() {
    const bool shown = settingsCardShown();
    settingsCard_->setVisible(shown);
    if (shown) {
        header_->setField(args_.field, args_.ordinal, expanded_);
        divider_->setVisible(expanded_);
        body_->setVisible(expanded_);
        if (expanded_) body_->setInputs(settingsInputs());
    }
    refreshDisplayCard();
}

// Connected on its own to textsChanged, so that a keystroke does not hand new inputs to the
// settings being typed in.
void FormFieldPreviewCard::refreshDisplayCard() { displayCard_->setArgs(displayCardArgs()); }

void FormFieldPreviewCard::nameParts() {
    settingsCard_->setObjectName(QStringLiteral("field-settings-card-") + args_.field.id);
    displayCard_->setObjectName(QStringLiteral("field-display-card-") + args_.field.id);
}

// Marks the preview as touched before refreshing: clearing a required text gives an empty value
// with interacted_ true, so the error appears in the same pass.
void FormFieldPreviewCard::setValue(const std::optional<Json>& value) {
    previewValue_ = value;
    interacted_ = true;
    refresh();
}

void FormFieldPreviewCard::markInteracted() {
    // Later interactions change nothing, so they cost no refresh.
    if (interacted_) return;
    interacted_ = true;
    refresh();
}

void FormFieldPreviewCard::toggleExpanded() {
    expanded_ = !expanded_;
    refresh();
}

// Commits at once instead of waiting for the delayed flush that follows a loss of focus.
void FormFieldPreviewCard::saveMoreInfo() {
    edits_->moreInfo().unfocus();
    edits_->commitMoreInfo();
}

void FormFieldPreviewCard::clearMoreInfo() {
    SettingsTextController& moreInfo = edits_->moreInfo();
    // Stops only when both the text and the field's note are missing. A note typed but not
    // committed is still cleared, and an emptied text over a stored note is still committed.
    if (moreInfo.text().isEmpty() && !args_.field.moreInfo) return;
    moreInfo.setText({});
    saveMoreInfo();
}

void FormFieldPreviewCard::scheduleFlushIfInputsUnfocused() {
    // The focus went to another input of the same card, so the texts stay uncommitted.
    if (edits_->anyInputFocused()) return;
    // Two frames later, when the focus has settled wherever it went.
    environment_.frames.afterFrame(this, [this] {
        // Asked again after the second frame: moving from the label to the description can leave
        // no input focused for a moment, and that must not commit half-finished edits.
        environment_.frames.afterFrame(this, [this] {
            if (!edits_->anyInputFocused()) edits_->flushPendingEdits();
        });
    });
}

// Returns true for a key it has dealt with and false for one it leaves alone. Key_Return is the
// main key and Key_Enter the one on the keypad; both act alike.
bool FormFieldPreviewCard::handleDescriptionKey(QKeyEvent& event, QWidget& input) {
    if (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter) return false;
    if (!event.modifiers().testFlag(Qt::ShiftModifier)) {
        // Leaving the input is enough here, as the focus change starts the delayed flush that
        // commits the text.
        edits_->description().unfocus();
        return true;
    }
    auto* editor = qobject_cast<QPlainTextEdit*>(&input);
    if (!editor) return false;
    // textCursor() gives a copy, so the moved cursor has to be set back on the editor for the
    // caret to follow the new line.
    QTextCursor cursor = editor->textCursor();
    cursor.insertText(QStringLiteral("\n"));
    editor->setTextCursor(cursor);
    return true;
}

}  // namespace sk
