/*
 * Builds the settings of the current layout and keeps them in step with the configuration. Each
 * control describes its change as a function on the configuration, and write() sends it to the
 * card's updater, where it runs on the stored options, not on the copy held here. That copy is
 * replaced by refresh(), which sets the values and decides which parts are visible, while
 * retranslate() sets the texts. The slot's own settings are left to a nested view that can reach
 * only the `settings` part of the configuration.
 */
#include "ui/field_settings/class_selector/class_selector_v3_settings.h"

#include "ui/dialogs/dialog_parts.h"
#include "ui/field_settings/class_selector/class_selector_config_write.h"
#include "ui/field_settings/class_selector/class_selector_settings_texts.h"
#include "ui/field_settings/class_selector/class_selector_slot_settings.h"
#include "ui/field_settings/class_selector/records_compiler_settings.h"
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

// The order in which the type dropdown lists the types; a type left out here cannot be chosen.
constexpr ClassSelectorFieldType kSlotTypes[] = {
    ClassSelectorFieldType::attendance, ClassSelectorFieldType::dropdown, ClassSelectorFieldType::starChoices,
    ClassSelectorFieldType::numeric,    ClassSelectorFieldType::slider,   ClassSelectorFieldType::text,
    ClassSelectorFieldType::multiCheckbox};

// Each choice carries the type's name as its value, which the dropdown's handler parses back into
// a type and refresh() uses to select the current one.
std::vector<AppAnchorDropdownOption> slotTypeChoices() {
    std::vector<AppAnchorDropdownOption> choices;
    for (const ClassSelectorFieldType type : kSlotTypes)
        choices.push_back({classSelectorFieldTypeName(type), ClassSelectorSettingsTexts::slotTypeLabel(type)});
    return choices;
}

}  // namespace

ClassSelectorV3Settings::ClassSelectorV3Settings(FieldOptionsUpdate update, const FieldInputEnvironment* environment,
                                                 const ClassSelectorFieldConfig& config, QWidget* parent)
    : QWidget(parent),
      update_(std::move(update)),
      config_(config),
      intro_(dialogText({}, DialogTextStyle::small, this)),
      type_(new AppAnchorDropdownField(slotTypeChoices(), {}, {}, this)),
      labels_(new SlotLabelInputs(
          [this](SlotLabelInputs::Label label, const QString& text) {
              // Of the controls made directly in this view, the labels are the only ones that
              // write without asking for a rebuild.
              write(
                  [label, text](ClassSelectorFieldConfig& next) {
                      switch (label) {
                      case SlotLabelInputs::Label::number: next.numberLabel = text; break;
                      case SlotLabelInputs::Label::name: next.nameLabel = text; break;
                      case SlotLabelInputs::Label::field: next.label = text; break;
                      case SlotLabelInputs::Label::note: next.noteLabel = text; break;
                      }
                  },
                  false);
          },
          this)),
      noteImagesText_(dialogText({}, DialogTextStyle::small, this)),
      noteImages_(new SettingsCountSlider(
          1, 4,
          [this](int count) { write([count](ClassSelectorFieldConfig& next) { next.maxNoteImageAttachments = count; }, true); },
          this)),
      noteHint_(dialogText({}, DialogTextStyle::small, this)),
      compiler_(new RecordsCompilerSettings(update_, environment, this)) {
    type_->setOnChanged([this](const QVariant& chosen) {
        // "None" or an unknown name gives no type, and the choice is ignored.
        const std::optional<ClassSelectorFieldType> type = parseClassSelectorFieldType(chosen.toString());
        // The type already shown keeps its settings: a stray click costs the teacher nothing.
        if (!type || *type == config_.type) return;
        write(
            [type = *type](ClassSelectorFieldConfig& next) {
                // The type and its settings change in one write, so the settings never belong to
                // another type. The old ones are not kept: going from a dropdown to text and back
                // gives the dropdown's default settings, not the options entered before.
                next.type = type;
                next.settings = classSelectorDefaultSettingsFor(type);
            },
            true);
    });

    // Makes a click handler for one boolean member. The flag is negated inside the write, so the
    // stored value counts and not the one on display: two clicks take false to true and back to
    // false even if no refresh came between them.
    const auto flip = [this](bool ClassSelectorFieldConfig::*flag) {
        return [this, flag] { write([flag](ClassSelectorFieldConfig& next) { next.*flag = !(next.*flag); }, true); };
    };
    required_ = makeSettingsToggle(u"label_important_outlined", flip(&ClassSelectorFieldConfig::required), this);
    studentId_ = makeSettingsToggle(u"badge_outlined", flip(&ClassSelectorFieldConfig::showStudentId), this);
    studentNote_ = makeSettingsToggle(u"sticky_note_2_outlined", flip(&ClassSelectorFieldConfig::allowStudentNote), this);
    imageInNote_ = makeSettingsToggle(u"add_photo_alternate_outlined",
                                      flip(&ClassSelectorFieldConfig::allowNoteImageAttachments), this);
    displayLabel_ = makeSettingsToggle(u"title_outlined", flip(&ClassSelectorFieldConfig::displayLabelInExport), this);
    displayDescription_ =
        makeSettingsToggle(u"short_text_outlined", flip(&ClassSelectorFieldConfig::displayDescriptionInExport), this);
    recordsCompiler_ = makeSettingsToggle(
        u"table_chart_outlined",
        [this] {
            write(
                [](ClassSelectorFieldConfig& next) {
                    // Switching the compiler off also forgets its source template, so switching it
                    // on again starts without one. Switching it on touches nothing but the flag.
                    ClassSelectorRecordsCompilerConfig& compiler = next.recordsCompiler;
                    compiler.enabled = !compiler.enabled;
                    if (compiler.enabled) return;
                    compiler.sourceTemplateId.reset();
                    compiler.sourceTemplateTitle.reset();
                },
                true);
        },
        this);
    auto* toggles = new QWidget(this);
    auto* flow = new FlowLayout(toggles, 8, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    for (ToggleTextButton* toggle :
         {required_, studentId_, studentNote_, imageInNote_, displayLabel_, displayDescription_, recordsCompiler_})
        flow->addWidget(toggle);

    // Wraps an edit of the settings map as a change of the whole configuration and passes on the
    // rebuild choice of the slot's view. The edit is captured by copy because the updater is
    // handed a function that must not depend on this call's arguments.
    slot_ = new ClassSelectorSlotSettings(
        {[this](const SlotSettingsEdit& edit, bool rebuild) {
             write([edit](ClassSelectorFieldConfig& next) { edit(next.settings); }, rebuild);
         },
         environment},
        config_, this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(intro_);
    column->addWidget(type_);
    column->addWidget(labels_);
    column->addWidget(toggles);
    auto* images = new QVBoxLayout;
    images->setSpacing(8);
    images->addWidget(noteImagesText_);
    images->addWidget(noteImages_);
    column->addLayout(images);
    column->addWidget(noteHint_);
    column->addWidget(compiler_);
    column->addWidget(slot_);
    // These two come last because they use the widgets made above: retranslate() supplies the
    // texts, then refresh() the values and the visibility.
    retranslate();
    refresh(config);
}

// Brings every part up to date, hidden ones included, so that a part is already right when a later
// change reveals it.
void ClassSelectorV3Settings::refresh(const ClassSelectorFieldConfig& config) {
    // The type dropdown's handler compares against this copy, and retranslate() takes the field
    // label's hint from it.
    config_ = config;
    type_->setValue(classSelectorFieldTypeName(config.type));
    labels_->show({config.numberLabel, config.nameLabel, config.label, config.noteLabel});
    // The hint is the name of the slot's type, so it has to follow the type here as well as the
    // language in retranslate().
    labels_->field(SlotLabelInputs::Label::field)
        ->setLabelAndHint(ClassSelectorSettingsTexts::fieldLabel(), ClassSelectorSettingsTexts::slotTypeLabel(config.type));
    const bool compiling = config.recordsCompiler.enabled;
    showSettingsToggle(*required_, config.required);
    showSettingsToggle(*studentId_, config.showStudentId);
    // The last argument ties Student Note to the compiler being off, and on the next line Image In
    // Note to Student Note being on.
    showSettingsToggle(*studentNote_, config.allowStudentNote, !compiling);
    showSettingsToggle(*imageInNote_, config.allowNoteImageAttachments, config.allowStudentNote);
    showSettingsToggle(*displayLabel_, config.displayLabelInExport);
    showSettingsToggle(*displayDescription_, config.displayDescriptionInExport);
    showSettingsToggle(*recordsCompiler_, compiling);
    // Both flags are needed. With images allowed but student notes off, the slider and its text
    // are hidden, while the image flag and the count keep their values.
    const bool images = config.allowStudentNote && config.allowNoteImageAttachments;
    noteImagesText_->setVisible(images);
    noteImages_->setVisible(images);
    noteImages_->setValue(config.maxNoteImageAttachments);
    // The note hint and the compiler's settings take turns: exactly one of them is set visible.
    noteHint_->setVisible(!compiling);
    compiler_->setVisible(compiling);
    compiler_->refresh(config);
    slot_->refresh(config);
}

// Leaves config_ and the controls alone; they change when the owner calls refresh() with the new
// options.
void ClassSelectorV3Settings::write(std::function<void(ClassSelectorFieldConfig&)> change, bool rebuild) {
    writeClassSelectorConfig(update_, std::move(change), rebuild);
}

void ClassSelectorV3Settings::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

void ClassSelectorV3Settings::retranslate() {
    using Texts = ClassSelectorSettingsTexts;
    intro_->setText(tr("Choose a class and fill in data for each student"));
    // The choices hold translated names, so the list is made again for the new language.
    type_->setChoices(slotTypeChoices());
    type_->setLabelAndHint(Texts::selectFieldType(), {});
    // Number and name have fixed hints, unlike the field label below, whose hint depends on the
    // configured type.
    labels_->field(SlotLabelInputs::Label::number)->setLabelAndHint(Texts::numberLabel(), Texts::numberHint());
    labels_->field(SlotLabelInputs::Label::name)->setLabelAndHint(tr("Name Label"), tr("Name"));
    labels_->field(SlotLabelInputs::Label::field)->setLabelAndHint(Texts::fieldLabel(), Texts::slotTypeLabel(config_.type));
    labels_->field(SlotLabelInputs::Label::note)->setLabelAndHint(Texts::noteLabel(), tr("Notes (Optional)"));
    required_->setText(Texts::requiredField());
    studentId_->setText(tr("Student ID"));
    studentNote_->setText(tr("Student Note"));
    imageInNote_->setText(Texts::imageInNote());
    displayLabel_->setText(Texts::displayLabelInExport());
    displayDescription_->setText(Texts::displayDescriptionInExport());
    recordsCompiler_->setText(tr("Records Compiler"));
    // The 1 and 4 in this text repeat the bounds given to the slider in the constructor and have
    // to change with them.
    noteImagesText_->setText(tr("Students can attach between 1 and 4 images to each note."));
    noteImages_->setCaption(tr("Max Note Images"));
    noteHint_->setText(tr("When enabled, clicking a student's name opens that student's note. The Note export column "
                          "is always included for this field."));
}

}  // namespace sk
