/*
 * Turns the options of a list field into a settings column and sends each user change back into
 * those options. Data goes round in one direction: refresh() reads the options into config_ and
 * fills the widgets from it, and a widget's callback goes through write(), which hands
 * inputs_.onOptionsChanged a function that alters the options map. config_ is only the copy on
 * display, so a change shows up there with the next refresh(). Texts are set separately in
 * retranslate(), which also runs when the language changes.
 */
#include "ui/field_settings/class_selector/fields_list_settings_section.h"

#include "ui/dialogs/dialog_parts.h"
#include "ui/field_settings/class_selector/class_selector_settings_texts.h"
#include "ui/field_settings/class_selector/class_selector_slot_settings.h"
#include "ui/field_settings/class_selector/settings_count_slider.h"
#include "ui/field_settings/class_selector/settings_toggle.h"
#include "ui/field_settings/class_selector/slot_label_inputs.h"
#include "ui/popover/app_anchor_dropdown_field.h"
#include "ui/widgets/buttons/toggle_text_button.h"
#include "ui/widgets/layout/flow_layout.h"
#include "ui/widgets/text/app_text_field.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace sk {
namespace {

// The order here is the order of the choices in the type dropdown.
constexpr ClassSelectorFieldType kListSlotTypes[] = {
    ClassSelectorFieldType::attendance, ClassSelectorFieldType::starChoices, ClassSelectorFieldType::numeric,
    ClassSelectorFieldType::slider,     ClassSelectorFieldType::text,        ClassSelectorFieldType::multiCheckbox};

// Each choice pairs a type name, which the dropdown's callback parses back into a type, with a
// label for the user. The labels depend on the language, so retranslate() builds the list again.
std::vector<AppAnchorDropdownOption> listSlotTypeChoices() {
    std::vector<AppAnchorDropdownOption> choices;
    for (const ClassSelectorFieldType type : kListSlotTypes)
        choices.push_back({classSelectorFieldTypeName(type), ClassSelectorSettingsTexts::slotTypeLabel(type)});
    return choices;
}

// Both the display and write() read options through this function, so they agree on what
// unreadable options mean.
FieldsListFieldConfig fieldsListConfigOf(const Json& options) {
    auto read = extractFieldsListFieldConfig(options);
    return read.isSuccess() ? read.value() : FieldsListFieldConfig();
}

}  // namespace

// The widgets are created without texts or stored values; the two calls at the end of the body
// supply both. The callbacks capture this and use inputs_ when they run, so they follow the inputs
// of the latest refresh().
FieldsListSettingsSection::FieldsListSettingsSection(const FieldSettingsInputs& inputs, QWidget* parent)
    : FieldSettingsSection(parent),
      inputs_(inputs),
      config_(fieldsListConfigOf(inputs.options)),
      intro_(dialogText({}, DialogTextStyle::small, this)),
      type_(new AppAnchorDropdownField(listSlotTypeChoices(), {}, {}, this)),
      labels_(new SlotLabelInputs(
          [this](SlotLabelInputs::Label label, const QString& text) {
              // Label and text are captured by value because the change is handed on to the
              // options callback and must not depend on the reference passed in here. Typing
              // passes false for rebuild, while the toggles, the type and the image count pass
              // true.
              write(
                  [label, text](FieldsListFieldConfig& config) {
                      switch (label) {
                      case SlotLabelInputs::Label::number: config.numberLabel = text; break;
                      case SlotLabelInputs::Label::name: config.nameLabel = text; break;
                      case SlotLabelInputs::Label::field: config.label = text; break;
                      case SlotLabelInputs::Label::note: config.noteLabel = text; break;
                      }
                  },
                  false);
          },
          this)),
      noteImages_(new SettingsCountSlider(
          1, 4,
          [this](int count) { write([count](FieldsListFieldConfig& config) { config.maxNoteImageAttachments = count; }, true); },
          this)),
      rowNoteHint_(dialogText({}, DialogTextStyle::small, this)) {
    // The check compares with config_, the type on display, and a text that does not parse as a
    // type is dropped before anything is written.
    type_->setOnChanged([this](const QVariant& chosen) {
        const std::optional<ClassSelectorFieldType> type = parseClassSelectorFieldType(chosen.toString());
        // An empty choice, or the type already shown, changes nothing.
        if (!type || *type == config_.type) return;
        // Type and settings are replaced together, since the settings belong to one slot type.
        // Going from slider to text, for example, puts the text defaults in place of the slider's
        // settings, while this change leaves labels and toggles alone.
        write(
            [type = *type](FieldsListFieldConfig& config) {
                config.type = type;
                config.settings = classSelectorDefaultSettingsFor(type);
            },
            true);
    });
    // Builds the click handler for one flag of the configuration. It inverts the value found in
    // the options when the change runs, not the one on display, so two clicks applied before a
    // refresh turn false into true and back into false.
    const auto flip = [this](bool FieldsListFieldConfig::*flag) {
        return [this, flag] { write([flag](FieldsListFieldConfig& config) { config.*flag = !(config.*flag); }, true); };
    };
    required_ = makeSettingsToggle(u"label_important_outlined", flip(&FieldsListFieldConfig::required), this);
    rowNote_ = makeSettingsToggle(u"sticky_note_2_outlined", flip(&FieldsListFieldConfig::allowRowNote), this);
    displayLabel_ = makeSettingsToggle(u"title_outlined", flip(&FieldsListFieldConfig::displayLabelInExport), this);
    displayDescription_ =
        makeSettingsToggle(u"short_text_outlined", flip(&FieldsListFieldConfig::displayDescriptionInExport), this);
    imageInNote_ = makeSettingsToggle(u"add_photo_alternate_outlined",
                                      flip(&FieldsListFieldConfig::allowNoteImageAttachments), this);
    auto* toggles = new QWidget(this);
    auto* flow = new FlowLayout(toggles, 8, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    for (ToggleTextButton* toggle : {required_, rowNote_, displayLabel_, displayDescription_, imageInNote_})
        flow->addWidget(toggle);

    // The slot settings work on the list seen as a Class Selector; only its settings come back.
    slot_ = new ClassSelectorSlotSettings(
        {[this](const SlotSettingsEdit& edit, bool rebuild) {
             // The edit reaches only config.settings; the rest of the configuration comes from the
             // options as write() reads them.
             write([edit](FieldsListFieldConfig& config) { edit(config.settings); }, rebuild);
         },
         inputs.environment},
        config_.asClassSelectorCompatConfig(), this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(intro_);
    column->addWidget(type_);
    column->addWidget(labels_);
    column->addWidget(toggles);
    column->addWidget(noteImages_);
    column->addWidget(rowNoteHint_);
    column->addWidget(slot_);
    // Both calls stay at the end because they use the toggles and slot_ without null checks. Texts
    // go first, so the dropdown has its choices before refresh() selects one.
    retranslate();
    refresh(inputs);
}

// Takes over the new inputs whole, including the callback that later writes use.
void FieldsListSettingsSection::refresh(const FieldSettingsInputs& inputs) {
    inputs_ = inputs;
    config_ = fieldsListConfigOf(inputs_.options);
    type_->setValue(classSelectorFieldTypeName(config_.type));
    labels_->show({config_.numberLabel, config_.nameLabel, config_.label, config_.noteLabel});
    // The hint of this label names the slot type, so it has to follow each refresh and not just a
    // change of language.
    labels_->field(SlotLabelInputs::Label::field)
        ->setLabelAndHint(ClassSelectorSettingsTexts::fieldLabel(), ClassSelectorSettingsTexts::slotTypeLabel(config_.type));
    showSettingsToggle(*required_, config_.required);
    showSettingsToggle(*rowNote_, config_.allowRowNote);
    showSettingsToggle(*displayLabel_, config_.displayLabelInExport);
    showSettingsToggle(*displayDescription_, config_.displayDescriptionInExport);
    // Unlike the other toggles, this one is also given allowRowNote, because images in notes
    // depend on rows having notes.
    showSettingsToggle(*imageInNote_, config_.allowNoteImageAttachments, config_.allowRowNote);
    // Both flags must be on: with images allowed but row notes off, the slider is hidden even
    // though the image flag itself may still be true. The value is set either way, so the slider
    // is up to date when it appears.
    noteImages_->setVisible(config_.allowRowNote && config_.allowNoteImageAttachments);
    noteImages_->setValue(config_.maxNoteImageAttachments);
    rowNoteHint_->setVisible(config_.allowRowNote);
    slot_->refresh(config_.asClassSelectorCompatConfig());
}

// Changes the options through a function instead of writing config_ back. The function reads the
// options afresh when it runs, so two changes made before a refresh both survive: a typed label is
// still there after a toggle is flipped. config_ is left as it is until refresh().
void FieldsListSettingsSection::write(std::function<void(FieldsListFieldConfig&)> change, bool rebuild) {
    inputs_.onOptionsChanged(
        [change = std::move(change)](Json& options) {
            FieldsListFieldConfig config = fieldsListConfigOf(options);
            change(config);
            // Normalizing comes after the change, so what the change set is normalized too before
            // it replaces the map.
            options = config.normalized().toMap();
        },
        rebuild);
}

void FieldsListSettingsSection::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    FieldSettingsSection::changeEvent(event);
}

// Reads the slot type from config_, which the constructor fills in its initializer list, so this
// can run before the first refresh().
void FieldsListSettingsSection::retranslate() {
    using Texts = ClassSelectorSettingsTexts;
    intro_->setText(tr("Build a manual list of rows that share the same field type."));
    type_->setChoices(listSlotTypeChoices());
    type_->setLabelAndHint(Texts::selectFieldType(), {});
    labels_->field(SlotLabelInputs::Label::number)->setLabelAndHint(Texts::numberLabel(), Texts::numberHint());
    labels_->field(SlotLabelInputs::Label::name)->setLabelAndHint(tr("List Label"), tr("List Label"));
    labels_->field(SlotLabelInputs::Label::field)->setLabelAndHint(Texts::fieldLabel(), Texts::slotTypeLabel(config_.type));
    labels_->field(SlotLabelInputs::Label::note)->setLabelAndHint(Texts::noteLabel(), tr("Notes"));
    required_->setText(Texts::requiredField());
    rowNote_->setText(tr("Allow Row Note"));
    displayLabel_->setText(Texts::displayLabelInExport());
    displayDescription_->setText(Texts::displayDescriptionInExport());
    imageInNote_->setText(Texts::imageInNote());
    // These two are English in both languages.
    noteImages_->setCaption(QStringLiteral("Maximum note images per row"));
    rowNoteHint_->setText(QStringLiteral("Tap a list label to open the note area for that row."));
}

}  // namespace sk
