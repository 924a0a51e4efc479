/*
 * Edits the export flags of a section header and shows the one-line export options beneath them
 * when they apply. Each refresh copies the options, updates the toggles from that copy and then
 * lets showOneLineExportOptions settle the part below. The copy is kept because that part is made
 * later, by a factory that has no options passed to it.
 */
#include "ui/field_settings/section_header_settings_section.h"

#include "ui/field_settings/one_line_export_options_fields.h"
#include "ui/field_settings/option_flag_toggle_row.h"
#include "ui/widgets/buttons/toggle_text_button.h"

#include <QEvent>
#include <QVBoxLayout>

namespace sk {

SectionHeaderSettingsSection::SectionHeaderSettingsSection(const FieldSettingsInputs& inputs, QWidget* parent)
    : FieldSettingsSection(parent),
      toggles_(new OptionFlagToggleRow(inputs.onOptionsChanged, this)),
      oneLine_(toggles_->add(u"short_text", {"oneLine",
                                             [](Json& options, bool on) {
                                                 // Only switching off cleans up; switching on leaves
                                                 // both keys as they are.
                                                 if (on) return;
                                                 options.erase("fixedLeft");
                                                 options.erase("inBetween");
                                             }})),
      displayLabel_(toggles_->add(u"title", {"displayLabelInExport"})),
      displayDescription_(toggles_->add(u"notes", {"displayDescriptionInExport"})),
      options_(inputs.options),
      oneLineOptions_(new OneLineExportOptionsPlace([this, update = inputs.onOptionsChanged] {
          // Reads options_ when the part is made, not when this lambda is, so the fields start
          // from the latest refresh.
          return new OneLineExportOptionsFields(options_, update, this);
      })) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(toggles_);
    column->addLayout(oneLineOptions_);
    refresh(inputs);
    retranslate();
}

void SectionHeaderSettingsSection::refresh(const FieldSettingsInputs& inputs) {
    // Has to come first: the last call here may run the factory, which reads options_.
    options_ = inputs.options;
    toggles_->refresh(options_);
    showOneLineExportOptions(*oneLineOptions_, options_);
}

void SectionHeaderSettingsSection::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    FieldSettingsSection::changeEvent(event);
}

void SectionHeaderSettingsSection::retranslate() {
    oneLine_->setText(tr("One Line"));
    displayLabel_->setText(tr("Display Label in Export"));
    displayDescription_->setText(tr("Display Description in Export"));
}

}  // namespace sk
