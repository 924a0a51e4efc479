/*
 * Edits one slot of a footer block by showing the part of the form that fits the slot's type. The
 * parts for text input, label and dropdown, and in the top slot the image, are built once and then
 * shown or hidden by refresh(). Input from boxes, toggles and buttons becomes a changed copy of
 * field_, which emitField() sanitises, stores, draws and reports through fieldChanged(). A slot
 * from outside enters through showField(), which draws it without reporting it back. The tables at
 * the top tie each box and toggle to its key and texts.
 */
#include "features/builder/footer_field_editor.h"

#include "domain/common/json_reader.h"
#include "features/builder/band_editor_parts.h"
#include "features/builder/band_image_pick.h"
#include "features/builder/custom_footer_editing.h"
#include "features/builder/custom_header_editing.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/field_settings/option_flag_toggle_row.h"
#include "ui/field_settings/settings_text_field.h"
#include "ui/header_footer/custom_footer_texts.h"
#include "ui/header_footer/custom_header_texts.h"
#include "ui/header_footer/footer_default_picture.h"
#include "ui/header_footer/header_image_square.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/buttons/toggle_text_button.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/text/app_text_field.h"
#include "ui/widgets/text/deferred_text_sync.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace sk {
namespace {

using SlotType = FooterContentFieldType;
namespace opts = header_options;

// The texts are kept as functions rather than strings, so retranslate() can call them again and
// get the words of the current language.
struct FooterBoxRow {
    FooterBox box;
    const char* key;
    QString (*label)();
    QString (*hint)();
};

// The rows must stand in the order of the FooterBox enumerators, because footerBoxRowOf() uses the
// enumerator's number as the index: regexPattern has the value 5 and so finds the sixth row. A box
// added to the enum needs its row at the same place.
const FooterBoxRow kFooterBoxes[] = {
    {FooterBox::textboxName, "textboxName", &CustomHeaderTexts::textboxName, &CustomHeaderTexts::textboxNameHint},
    {FooterBox::hintText, "hintText", &CustomHeaderTexts::hintText, &CustomHeaderTexts::hintTextHint},
    {FooterBox::defaultText, "placeholder", &CustomHeaderTexts::defaultText, &CustomHeaderTexts::defaultTextHint},
    {FooterBox::minLength, "minLength", &CustomHeaderTexts::minLength, &noBandText},
    {FooterBox::maxLength, "maxLength", &CustomHeaderTexts::maxLength, &noBandText},
    {FooterBox::regexPattern, "regexPattern", &CustomHeaderTexts::regexPattern, &CustomHeaderTexts::regexPatternHint},
    {FooterBox::labelText, "text", &CustomFooterTexts::labelText, &CustomFooterTexts::displayedText},
    {FooterBox::choices, "choices", &CustomFooterTexts::dropdownChoices, &CustomFooterTexts::dropdownChoicesHint},
    {FooterBox::dropdownHint, "dropdownHint", &CustomFooterTexts::dropdownHint, &CustomFooterTexts::dropdownHintHint},
};

const FooterBoxRow& footerBoxRowOf(FooterBox box) { return kFooterBoxes[static_cast<int>(box)]; }

bool isFooterLength(FooterBox box) { return box == FooterBox::minLength || box == FooterBox::maxLength; }

// The first column is the name under which a toggle is entered in toggles_, through which
// retranslate() finds the button to give its texts to. For "dropdownReuse" that name differs from
// the option key, which is "reuse".
const BandToggleText kFooterToggleTexts[] = {
    {"required", &CustomHeaderTexts::requiredField, &CustomHeaderTexts::requiredField},
    {"alphabetsOnly", &CustomHeaderTexts::alphabetsOnly, &CustomHeaderTexts::alphabetsOnlyTooltip},
    {"numbersOnly", &CustomHeaderTexts::numbersOnly, &CustomHeaderTexts::numbersOnlyTooltip},
    {"regexFilterEnabled", &CustomHeaderTexts::regexFilter, &noBandText},
    {"reuse", &CustomHeaderTexts::reuse, &noBandText},
    {"allowUseGroup", &CustomHeaderTexts::allowUseGroup, &noBandText},
    {"firstOptionDefault", &CustomFooterTexts::firstOptionDefault, &noBandText},
    {"searchable", &CustomFooterTexts::search, &noBandText},
    {"dropdownReuse", &CustomHeaderTexts::reuse, &noBandText},
    {"cameraCapture", &CustomHeaderTexts::allowCameraCapture, &CustomHeaderTexts::allowCameraCapture},
    {"allowDefaultEdits", &CustomHeaderTexts::allowDefaultEdits, &CustomHeaderTexts::allowDefaultEditsTooltip},
};

// Pairs two flags that can't be on together: switching `key` on erases `other` from the options.
// Switching it off leaves `other` alone, so both may be off. With alphabetsOnly stored, turning
// numbersOnly on removes alphabetsOnly.
OptionFlag exclusiveFlag(const char* key, const char* other) {
    return {key, [other](Json& options, bool on) {
                if (on) options.erase(other);
            }};
}

}  // namespace

FooterFieldEditor::FooterFieldEditor(FooterContentField field, int visibleBlocks, int blockIndex, int slotIndex,
                                     QWidget* parent)
    : QWidget(parent), field_(std::move(field)), visibleBlocks_(visibleBlocks), blockIndex_(blockIndex),
      slotIndex_(slotIndex) {
    setObjectName(QStringLiteral("footer-field-editor-") + field_.id);
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(0, 6, 0, 0);
    main->setSpacing(10);
    heading_ = dialogText({}, DialogTextStyle::emphasis, this);
    main->addWidget(heading_);

    typeLabel_ = dialogText({}, DialogTextStyle::small, this);
    type_ = new QComboBox(this);
    type_->setObjectName(QStringLiteral("footer-field-type"));
    // The items start without text and carry the type's number as data. Names come from
    // retranslate(), and both the choice handler and refresh() go by the data, so a type's
    // position in the list has no meaning.
    for (const SlotType type : allowedFooterContentFieldTypes(slotIndex_)) type_->addItem({}, static_cast<int>(type));
    typeLabel_->setBuddy(type_);
    main->addWidget(typeLabel_);
    main->addWidget(type_);
    // The activated signal comes only from a choice by the user, so the setCurrentIndex() call in
    // refresh() does not lead back here.
    connect(type_, &QComboBox::activated, this, [this](int index) {
        if (index < 0) return;
        emitField(withFooterSlotType(field_, static_cast<SlotType>(type_->itemData(index).toInt())));
    });

    required_ = new ToggleTextButton(materialIcon(u"error_outline", palette().color(QPalette::PlaceholderText)), {}, {},
                                     this);
    required_->setFocusPolicy(Qt::StrongFocus);
    toggles_.insert(QStringLiteral("required"), required_);
    connect(required_, &QAbstractButton::clicked, this, [this] {
        // The button is not switched here: emitField() stores the new value and refresh() sets the
        // button from it, so the toggle shows the sanitised slot.
        FooterContentField next = field_;
        next.required = !field_.required;
        emitField(next);
    });
    main->addWidget(required_, 0, Qt::AlignLeft);

    note_ = dialogText({}, DialogTextStyle::small, this);
    main->addWidget(note_);

    textInputEditor_ = buildTextInputEditor();
    main->addWidget(textInputEditor_);
    QVBoxLayout* layout = nullptr;
    labelEditor_ = bandEditorColumn(this, &layout);
    layout->addWidget(addBox(FooterBox::labelText, labelEditor_));
    main->addWidget(labelEditor_);
    dropdownEditor_ = buildDropdownEditor();
    main->addWidget(dropdownEditor_);
    // Only slot 0 gets the image part. In the other two slots imageEditor_, square_, pick_ and
    // remove_ stay null, so code that uses them has to test imageEditor_ first, as refresh() and
    // retranslate() do.
    if (slotIndex_ == 0) {
        imageEditor_ = buildImageEditor();
        main->addWidget(imageEditor_);
    }

    // This has to come after all parts are built, because refresh() uses the regexPattern box
    // without testing that it exists.
    refresh();
    syncBoxes();
    retranslate();
}

// Creates a box with its stored text and enters it in boxes_, where syncing, retranslation and
// refresh() look for it. The text is set through the options before the signal is connected, so
// filling the box does not count as an edit.
AppTextField* FooterFieldEditor::addBox(FooterBox which, QWidget* parent) {
    AppTextField::Options options;
    options.decoration.outlined = true;
    options.initialValue = storedText(which);
    if (which == FooterBox::choices) {
        options.minLines = 3;
        options.maxLines = 4;
    }
    if (isFooterLength(which)) {
        options.inputMethodHints = Qt::ImhDigitsOnly;
        const char* key = footerBoxRowOf(which).key;
        // The validator reads field_.options when it runs, not when it is made, so it judges the
        // text against the options stored at that moment. The captured key points into the static
        // table and stays valid as long as the box.
        options.validator = [this, key](const QString& text) -> std::optional<QString> {
            if (opts::lengthTextIsValid(field_.options, key, text)) return std::nullopt;
            return CustomHeaderTexts::lengthProblem();
        };
    }
    auto* box = new AppTextField(std::move(options), parent);
    box->setObjectName(QStringLiteral("box-") + QLatin1String(footerBoxRowOf(which).key));
    connect(box, &AppTextField::textChanged, this, [this, which](const QString& text) { boxEdited(which, text); });
    boxes_.insert(which, box);
    return box;
}

// The row reports an edit to apply rather than finished options. It is applied to field_ as it is
// at the click, so changes made since the row was built are kept.
OptionFlagToggleRow* FooterFieldEditor::flagRow(QWidget* parent) {
    auto* row = new OptionFlagToggleRow(
        [this](const FieldOptionsEdit& edit, bool) { emitField(withFooterOptions(field_, edit)); }, parent);
    flagRows_.append(row);
    return row;
}

QWidget* FooterFieldEditor::buildTextInputEditor() {
    QVBoxLayout* layout = nullptr;
    QWidget* editor = bandEditorColumn(this, &layout);
    layout->addWidget(addBox(FooterBox::textboxName, editor));
    layout->addLayout(settingsFieldPair(addBox(FooterBox::hintText, editor), addBox(FooterBox::defaultText, editor)));
    layout->addLayout(settingsFieldPair(addBox(FooterBox::minLength, editor), addBox(FooterBox::maxLength, editor)));
    OptionFlagToggleRow* row = flagRow(editor);
    // Each of these two toggles names the other as its opposite, so the exclusion holds whichever
    // is pressed.
    toggles_.insert(QStringLiteral("alphabetsOnly"), row->add(u"text_fields", exclusiveFlag("alphabetsOnly", "numbersOnly")));
    toggles_.insert(QStringLiteral("numbersOnly"), row->add(u"dialpad", exclusiveFlag("numbersOnly", "alphabetsOnly")));
    toggles_.insert(QStringLiteral("regexFilterEnabled"),
                    row->add(u"code", {"regexFilterEnabled",
                                       [](Json& options, bool on) { opts::writeRegexFilter(options, on); }}));
    toggles_.insert(QStringLiteral("reuse"), row->add(u"history", {"reuse"}));
    toggles_.insert(QStringLiteral("allowUseGroup"),
                    row->add(u"groups", {"allowUseGroup",
                                         [](Json& options, bool on) { opts::writeUseGroup(options, {}, on); }}));
    layout->addWidget(row);
    layout->addWidget(addBox(FooterBox::regexPattern, editor));
    return editor;
}

QWidget* FooterFieldEditor::buildDropdownEditor() {
    QVBoxLayout* layout = nullptr;
    QWidget* editor = bandEditorColumn(this, &layout);
    layout->addWidget(addBox(FooterBox::choices, editor));
    layout->addWidget(addBox(FooterBox::dropdownHint, editor));
    OptionFlagToggleRow* row = flagRow(editor);
    toggles_.insert(QStringLiteral("firstOptionDefault"), row->add(u"looks_one", {"firstOptionDefault"}));
    toggles_.insert(QStringLiteral("searchable"), row->add(u"search", {"searchable"}));
    // This writes the same "reuse" option as the text input's toggle but needs a name of its own:
    // a second insert under "reuse" would replace the first button in toggles_, and retranslate()
    // would no longer reach it.
    toggles_.insert(QStringLiteral("dropdownReuse"), row->add(u"history", {"reuse"}));
    layout->addWidget(row);
    return editor;
}

QWidget* FooterFieldEditor::buildImageEditor() {
    QVBoxLayout* layout = nullptr;
    QWidget* editor = bandEditorColumn(this, &layout);
    const BandImagePick image = addBandImagePick(editor, layout, kImageSide);
    square_ = image.square;
    square_->setObjectName(QStringLiteral("footer-image-preview"));
    image.note->setObjectName(QStringLiteral("footer-image-note"));
    pick_ = image.pick;
    remove_ = image.remove;
    connect(pick_, &QPushButton::clicked, this, [this] {
        // The request carries the id the slot has at the click, which may differ from the one it
        // was built with.
        if (!picking_) Q_EMIT pickImageRequested(field_.id);
    });
    connect(remove_, &QPushButton::clicked, this, [this] {
        // Writing no image goes through the same path as other edits, so refresh() afterwards
        // clears the square and hides this button when no default image is read back.
        emitField(withFooterOptions(field_, [](Json& options) { footer_options::writeDefaultImage(options, std::nullopt); }));
    });
    OptionFlagToggleRow* row = flagRow(editor);
    toggles_.insert(QStringLiteral("cameraCapture"), row->add(u"photo_camera", {"cameraCapture"}));
    toggles_.insert(QStringLiteral("allowDefaultEdits"),
                    row->add(u"edit", {"allowDefaultEdits",
                                       [](Json& options, bool on) { opts::writeAllowDefaultEdits(options, on); },
                                       [](const Json& options) {
                                           // Only a stored false reads as off, so a slot that has
                                           // never had this option written shows the switch as on.
                                           return jsonMember(options, "allowDefaultEdits") != Json(false);
                                       }}));
    layout->addWidget(row);
    return editor;
}

// Choices are turned into one text by their own helper; the other boxes read their option key
// directly.
QString FooterFieldEditor::storedText(FooterBox which) const {
    if (which == FooterBox::choices) return footer_options::choicesText(field_.options);
    return opts::text(field_.options, footerBoxRowOf(which).key);
}

// Takes each text change of a box and picks the writer for its kind: lengths, choices or plain
// text. Changes that come from syncBoxes() are dropped at the start, since they only bring the box
// to what is already stored.
void FooterFieldEditor::boxEdited(FooterBox which, const QString& text) {
    if (syncing_) return;
    const char* key = footerBoxRowOf(which).key;
    if (isFooterLength(which)) {
        // The order matters: the text is written first and checked after, because the validator
        // compares against field_.options, which emitField() has just replaced.
        emitField(withFooterOptions(field_, [key, &text](Json& options) { opts::writeLength(options, key, text); }));
        boxes_.value(which)->validate();
        return;
    }
    if (which == FooterBox::choices) {
        emitField(withFooterOptions(field_, [&text](Json& options) { footer_options::writeChoices(options, text); }));
        return;
    }
    // emitField() does not write the stored text back into the box while the type stays the same,
    // so what the user typed stays in place even where the stored form differs.
    emitField(withFooterOptions(field_, [key, &text](Json& options) { opts::writeTrimmed(options, key, text); }));
}

// All edits made in this editor pass through here. The slot is sanitised for its block and
// position before it is compared, so an edit that sanitising undoes changes nothing and sends no
// signal. field_ is replaced before the signal, which lets an owner call showField() with the same
// slot at once without a second round.
void FooterFieldEditor::emitField(const FooterContentField& next) {
    const FooterContentField sanitized = sanitizedFooterSlot(next, blockIndex_, slotIndex_);
    if (sanitized == field_) return;
    const bool retyped = sanitized.type != field_.type;
    field_ = sanitized;
    refresh();
    // A new type starts from its own fresh boxes.
    if (retyped) syncBoxes();
    Q_EMIT fieldChanged(field_);
}

void FooterFieldEditor::showField(const FooterContentField& field, int visibleBlocks) {
    const bool placed = visibleBlocks != visibleBlocks_;
    visibleBlocks_ = visibleBlocks;
    // The headings name the block's position, which changes with the number of visible blocks even
    // if the slot does not. This is therefore done before the early return for an equal slot.
    if (placed) retranslate();
    if (field == field_) return;
    field_ = field;
    refresh();
    syncBoxes();
}

void FooterFieldEditor::showPicking(bool picking) {
    if (picking == picking_) return;
    picking_ = picking;
    refresh();
}

// Brings the boxes to the stored texts. The shared flag goes along so that boxEdited() can tell
// these writes from typing.
void FooterFieldEditor::syncBoxes() {
    syncBandBoxes(this, boxes_, [this](FooterBox which) { return storedText(which); }, syncing_);
}

// Sets the visible state from field_ and picking_ alone, and sends no edit of its own. It can
// therefore be called after any change, and it is also the last step of retranslate().
void FooterFieldEditor::refresh() {
    const SlotType type = field_.type;
    type_->setCurrentIndex(type_->findData(static_cast<int>(type)));
    required_->setVisible(runtimeFormFieldType(type).has_value());
    required_->setSelected(field_.required);
    note_->setVisible(type == SlotType::none || type == SlotType::emptySpace || type == SlotType::drawing);
    // The last choice is also taken for types whose note is hidden, where the text is not seen.
    note_->setText(type == SlotType::none         ? CustomFooterTexts::hiddenSlotNote()
                   : type == SlotType::emptySpace ? CustomFooterTexts::emptySlotNote()
                                                  : CustomFooterTexts::drawingNote());
    textInputEditor_->setVisible(type == SlotType::textInput);
    labelEditor_->setVisible(type == SlotType::label);
    dropdownEditor_->setVisible(type == SlotType::dropdown);
    for (OptionFlagToggleRow* row : flagRows_) row->refresh(field_.options);
    // The pattern box follows its filter switch. Hiding it leaves its text and its entry in boxes_
    // as they are, so the pattern is there again when the filter is switched back on.
    boxes_.value(FooterBox::regexPattern)->setVisible(opts::flagOn(field_.options, "regexFilterEnabled"));
    if (!imageEditor_) return;
    imageEditor_->setVisible(type == SlotType::image);
    const std::optional<FormFieldDefaultAttachment> image = footer_options::defaultImage(field_);
    remove_->setVisible(image.has_value());
    pick_->setEnabled(!picking_);
    pick_->setText(picking_ ? CustomHeaderTexts::processing() : CustomHeaderTexts::pickImage());
    const std::optional<QString> digest = image ? std::optional(image->sha256) : std::nullopt;
    // refresh() runs on every accepted edit, so the picture is made anew only when its digest
    // differs from the one shown. Typing in a box thus costs no image work.
    if (digest != shownPicture_) {
        shownPicture_ = digest;
        // The size passed is 4 * 120 = 480, four times the side of the square. Without a default
        // image a null QImage clears the square.
        square_->showPicture(image ? footerDefaultPicture(*image, 4 * kImageSide) : QImage());
    }
}

QString FooterFieldEditor::prefixed(const QString& label) const {
    return CustomFooterTexts::prefixed(visibleBlocks_, blockIndex_, label);
}

// Sets the language-dependent texts on the existing widgets, so neither the slot nor the focus is
// lost when the language changes. It also runs when the number of visible blocks changes, because
// the prefix in front of the labels depends on it.
void FooterFieldEditor::retranslate() {
    heading_->setText(prefixed(CustomFooterTexts::slotLabel(slotIndex_)));
    typeLabel_->setText(prefixed(CustomFooterTexts::slotTypeLabel(slotIndex_)));
    // Taken from the label just set, so this line must follow it or a screen reader would get the
    // previous language.
    type_->setAccessibleName(typeLabel_->text());
    for (int i = 0; i < type_->count(); ++i)
        type_->setItemText(i, CustomFooterTexts::fieldTypeName(static_cast<SlotType>(type_->itemData(i).toInt())));
    for (auto it = boxes_.cbegin(); it != boxes_.cend(); ++it) {
        const FooterBoxRow& row = footerBoxRowOf(it.key());
        it.value()->setLabelAndHint(prefixed(row.label()), row.hint());
    }
    retranslateBandToggles(kFooterToggleTexts, [this](const QString& key) { return toggle(key); });
    if (imageEditor_) {
        // The note is looked up by the object name given in buildImageEditor() and used without a
        // null test, so the two names must stay the same.
        imageEditor_->findChild<QLabel*>(QStringLiteral("footer-image-note"))->setText(CustomFooterTexts::imageNote());
        square_->setPlaceholderText(CustomHeaderTexts::addSquareImage());
        remove_->setText(CustomHeaderTexts::removeImage());
    }
    // The note of the type and the text of the pick button depend on state as well as language and
    // are set only in refresh().
    refresh();
}

void FooterFieldEditor::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

}  // namespace sk
