/*
 * Shows the Records Compiler settings and writes the user's edits back into the field's options.
 * refresh() and changes to the stored forms both recompute choices_ from config_ and then call
 * showChoices(), which fills the widgets from those two members. Edits go through write(), which
 * changes the configuration handed to it by the update and not config_; the new state appears here
 * when refresh() is called with it. When showChoices() finds a stored choice that the source form
 * no longer offers, it schedules one repair for after the current frame.
 */
#include "ui/field_settings/class_selector/records_compiler_settings.h"

#include "domain/common/unicode_text.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/field_settings/class_selector/class_selector_config_write.h"
#include "ui/field_settings/class_selector/class_selector_settings_texts.h"
#include "ui/field_settings/class_selector/responsive_settings_pair.h"
#include "ui/field_settings/class_selector/settings_count_slider.h"
#include "ui/field_settings/class_selector/settings_toggle.h"
#include "ui/field_settings/class_selector/slot_label_inputs.h"
#include "ui/field_settings/settings_text_field.h"
#include "ui/fields/field_input_environment.h"
#include "ui/popover/app_anchor_dropdown_field.h"
#include "ui/theme/box_look.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/buttons/toggle_text_button.h"
#include "ui/widgets/text/app_text_field.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace sk {
namespace {

constexpr int kFewestRecords = 1;
constexpr int kMostRecords = 9;

// Gives none for missing or blank text, so a label or id made of spaces is treated the same as one
// that was never set.
std::optional<QString> trimmedText(const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    QString trimmed = trimUnicode(*text);
    if (trimmed.isEmpty()) return std::nullopt;
    return trimmed;
}

std::optional<QString> typedLabel(const QString& text) { return trimmedText(text); }

// No id becomes an invalid QVariant, the same value that the "Saved Record Date" entry carries, so
// an unset date field selects that entry.
QVariant idValue(const std::optional<QString>& id) { return id ? QVariant(*id) : QVariant(); }

// A field with no name in the map, or with an empty one, is still offered under the given
// fallback, so each field keeps its entry and can be chosen by id.
std::vector<AppAnchorDropdownOption> namedFieldChoices(const QList<FormField>& fields, const OrderedMap<QString>& names,
                                                       const QString& unnamed) {
    std::vector<AppAnchorDropdownOption> choices;
    for (const FormField& field : fields) {
        const QString* name = names.find(field.id);
        choices.push_back({field.id, name && !name->isEmpty() ? *name : unnamed});
    }
    return choices;
}

// A box in the theme's error container colours, with corners of 12.
QWidget* errorContainerBox(QLabel* title, QLabel* text, QWidget* parent) {
    auto* box = new QFrame(parent);
    box->setObjectName(QStringLiteral("missingRecordTypeBox"));
    const ColorScheme scheme = installedColorScheme();
    setBoxLook(*box, {scheme.errorContainer, Qt::transparent, 12});
    // The labels are made as children of the settings widget and move into the box here, which
    // then owns them. The colours are taken from the scheme installed at this moment.
    for (QLabel* label : {title, text}) {
        label->setParent(box);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, scheme.onErrorContainer);
        label->setPalette(palette);
    }
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(4);
    column->addWidget(title);
    column->addWidget(text);
    return box;
}

}  // namespace

// Members are initialised in the order in which the class declares them, not the order written
// here. Each pair takes pointers to two widgets made before it, so recordType_ and
// recordTypeLabel_ must be declared ahead of recordTypePair_, and likewise for the date and custom
// label pairs.
RecordsCompilerSettings::RecordsCompilerSettings(FieldOptionsUpdate update, const FieldInputEnvironment* environment,
                                                 QWidget* parent)
    : QWidget(parent),
      update_(std::move(update)),
      environment_(environment),
      explanation_(dialogText({}, DialogTextStyle::small, this)),
      maxRecords_(new SettingsCountSlider(kFewestRecords, kMostRecords,
                                          [this](int count) {
                                              write([count](ClassSelectorRecordsCompilerConfig& compiler,
                                                            const RecordsCompilerChoices&) { compiler.maxRecords = count; },
                                                    true);
                                          },
                                          this)),
      recordType_(new AppAnchorDropdownField({}, {}, {}, this)),
      recordTypeLabel_(makeSettingsTextField(nullptr, false, this)),
      recordTypePair_(new ResponsiveSettingsPair(recordType_, recordTypeLabel_, this)),
      missingTitle_(dialogText({}, DialogTextStyle::entryTitle, this)),
      missingText_(dialogText({}, DialogTextStyle::body, this)),
      noForms_(dialogText({}, DialogTextStyle::small, this)),
      displayDate_(makeSettingsToggle(
          u"calendar_today_outlined",
          [this] {
              write([](ClassSelectorRecordsCompilerConfig& compiler, const RecordsCompilerChoices&) {
                  compiler.showDate = !compiler.showDate;
              },
                    true);
          },
          this)),
      customLabel_(makeSettingsToggle(
          u"title_outlined",
          [this] {
              write([](ClassSelectorRecordsCompilerConfig& compiler, const RecordsCompilerChoices& choices) {
                  // Turning the label on needs at least one label field, since the next step takes
                  // the first one. With fields a and b, a tap while it is off stores a; a further
                  // tap turns it off and clears the id. With no fields a tap leaves it off.
                  compiler.useCustomLabel = !compiler.useCustomLabel && !choices.labelFields.isEmpty();
                  if (compiler.useCustomLabel) {
                      compiler.customLabelFieldId = choices.labelFields.front().id;
                  } else {
                      compiler.customLabelFieldId.reset();
                  }
              },
                    true);
          },
          this)),
      connectedDate_(new AppAnchorDropdownField({}, {}, {}, this)),
      dateLabel_(makeSettingsTextField(nullptr, false, this)),
      datePair_(new ResponsiveSettingsPair(connectedDate_, dateLabel_, this)),
      connectedLabel_(new AppAnchorDropdownField({}, {}, {}, this)),
      labelSlot_(new QWidget(this)),
      customLabelText_(makeSettingsTextField(nullptr, false, this)),
      customLabelPair_(new ResponsiveSettingsPair(labelSlot_, customLabelText_, this)),
      noLabelFields_(dialogText({}, DialogTextStyle::small, this)) {
    // Built in the body because it takes the two labels, which must exist first.
    missing_ = errorContainerBox(missingTitle_, missingText_, this);
    QFont bold = missingTitle_->font();
    bold.setWeight(QFont::Bold);
    missingTitle_->setFont(bold);
    // The pair holds labelSlot_ and not the dropdown itself, so showChoices() can hide the
    // dropdown while the pair still holds its first widget. The stretch keeps the dropdown at the
    // top when the slot is taller.
    auto* slot = new QVBoxLayout(labelSlot_);
    slot->setContentsMargins(0, 0, 0, 0);
    connectedLabel_->setParent(labelSlot_);
    slot->addWidget(connectedLabel_);
    slot->addStretch(1);

    recordType_->setOnChanged([this](const QVariant& chosen) { chooseRecordType(chosen.toString()); });
    // The "Saved Record Date" entry has an invalid value and so stores no id, which means that no
    // date field is connected.
    connectedDate_->setOnChanged([this](const QVariant& chosen) {
        const std::optional<QString> id = chosen.isValid() ? trimmedText(chosen.toString()) : std::nullopt;
        write([id](ClassSelectorRecordsCompilerConfig& compiler, const RecordsCompilerChoices&) {
            compiler.connectedDateFieldId = id;
        },
              true);
    });
    connectedLabel_->setOnChanged([this](const QVariant& chosen) {
        const QString id = chosen.toString();
        write([id](ClassSelectorRecordsCompilerConfig& compiler, const RecordsCompilerChoices&) {
            compiler.customLabelFieldId = id;
        },
              true);
    });
    // One handler serves the three header labels; the member pointer says which of them to write.
    // Blank text is stored as none, so clearing the field removes the label.
    const auto headerInput = [this](AppTextField* field, std::optional<QString> ClassSelectorRecordsCompilerConfig::*label) {
        connect(field, &AppTextField::textChanged, this, [this, label](const QString& text) {
            write([label, typed = typedLabel(text)](ClassSelectorRecordsCompilerConfig& compiler,
                                                    const RecordsCompilerChoices&) { compiler.*label = typed; },
                  true);
        });
    };
    headerInput(recordTypeLabel_, &ClassSelectorRecordsCompilerConfig::recordTypeHeaderLabel);
    headerInput(dateLabel_, &ClassSelectorRecordsCompilerConfig::dateHeaderLabel);
    headerInput(customLabelText_, &ClassSelectorRecordsCompilerConfig::customLabelHeaderLabel);

    auto* toggles = new QHBoxLayout;
    toggles->setSpacing(8);
    toggles->addWidget(displayDate_);
    toggles->addWidget(customLabel_);
    toggles->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(explanation_);
    column->addWidget(maxRecords_);
    column->addWidget(recordTypePair_);
    column->addWidget(missing_);
    column->addWidget(noForms_);
    column->addLayout(toggles);
    column->addWidget(datePair_);
    column->addWidget(customLabelPair_);
    column->addWidget(noLabelFields_);

    // With no environment or no form source there is nothing to listen to, and choicesFor() then
    // finds no candidates.
    if (environment_ && environment_->formTemplates) {
        // The stored forms changed: offer them, and repair what the source no longer has.
        connect(environment_->formTemplates, &ProviderState::changed, this, [this] {
            choices_ = choicesFor(config_);
            showChoices();
        });
    }
    // Must come last: it sets text on the widgets made above and also calls showChoices(), which
    // uses nearly all of them. This first pass works on config_ as it stands before refresh() has
    // supplied one.
    retranslate();
}

// The configuration is stored first because showChoices() reads both config_ and choices_, and the
// two must describe the same state.
void RecordsCompilerSettings::refresh(const ClassSelectorFieldConfig& config) {
    config_ = config;
    choices_ = choicesFor(config_);
    showChoices();
}

// A null list means that the forms are not known, as while they are still loading. The translated
// type names become part of the result, so choices made before a language change hold the old
// words.
RecordsCompilerChoices RecordsCompilerSettings::choicesFor(const ClassSelectorFieldConfig& config) const {
    const std::vector<FormTemplate>* forms = nullptr;
    if (environment_ && environment_->formTemplates && environment_->formTemplates->value().hasData())
        forms = &environment_->formTemplates->value().data();
    return recordsCompilerChoices(service_, config, forms,
                                  {tr("Text Input"), tr("Date"), tr("Date & Time")});
}

// The change receives choices worked out from the configuration being written, not the cached
// choices_. A toggle therefore picks a field that suits the stored source even if this widget has
// not been refreshed since the last edit.
void RecordsCompilerSettings::write(
    std::function<void(ClassSelectorRecordsCompilerConfig&, const RecordsCompilerChoices&)> change, bool rebuild) {
    writeClassSelectorConfig(
        update_,
        [this, change = std::move(change)](ClassSelectorFieldConfig& config) {
            change(config.recordsCompiler, choicesFor(config));
        },
        rebuild);
}

void RecordsCompilerSettings::chooseRecordType(const QString& id) {
    const auto chosen = std::find_if(choices_.candidates.begin(), choices_.candidates.end(),
                                     [&id](const FormTemplate& form) { return form.id == id; });
    // An id that is not among the current candidates is ignored, including the empty string that
    // an invalid value turns into.
    if (chosen == choices_.candidates.end()) return;
    // The form is captured by copy because the iterator points into choices_, which a refresh or a
    // change of the stored forms replaces. The custom label id is passed on only while the custom
    // label is on, so a leftover id does not count as the current choice.
    write([this, form = *chosen](ClassSelectorRecordsCompilerConfig& compiler, const RecordsCompilerChoices&) {
        compiler = service_.updatedConfigForSourceTemplateSelection(
            trimmedText(compiler.connectedDateFieldId), compiler,
            compiler.useCustomLabel ? trimmedText(compiler.customLabelFieldId) : std::nullopt, form,
            trimmedText(compiler.filterFieldId));
    },
          true);
}

// Puts the repair off until after the frame, so the options are not written from inside the
// refresh that found the need. The flag merges repeated requests: three refreshes before the frame
// ends still give one repair.
void RecordsCompilerSettings::scheduleRepair() {
    if (repairScheduled_) return;
    repairScheduled_ = true;
    PostFrameScheduler& frames = environment_ ? environment_->frames : QueuedPostFrameScheduler::instance();
    frames.afterFrame(this, [this] {
        // Cleared before anything else, so that each way out of this callback, and a refresh set
        // off by the update below, leaves room for a later repair. If it stayed set,
        // scheduleRepair() would return early from then on.
        repairScheduled_ = false;
        // The options may have changed since the repair was found: what is repaired is what they
        // hold now, and an edit made meanwhile stays.
        if (!repairedRecordsCompilerConfig(config_, choicesFor(config_))) return;
        update_(
            [this](Json& options) {
                // The repair is worked out again from the options themselves, since config_ is
                // only this widget's last copy of them. If they need nothing they are left
                // untouched; otherwise the whole map is replaced by that of the repaired
                // configuration.
                const ClassSelectorFieldConfig stored = extractClassSelectorFieldConfig(options);
                if (const auto repaired = repairedRecordsCompilerConfig(stored, choicesFor(stored)))
                    options = repaired->normalized().toMap();
            },
            true);
    });
}

// Brings the widgets in line with config_ and choices_. It writes no options itself; a needed
// repair is only scheduled at the end.
void RecordsCompilerSettings::showChoices() {
    const ClassSelectorRecordsCompilerConfig& compiler = config_.recordsCompiler;
    const bool resolved = choices_.resolved();
    maxRecords_->setVisible(resolved);
    maxRecords_->setValue(compiler.maxRecords);

    std::vector<AppAnchorDropdownOption> forms;
    for (const FormTemplate& form : choices_.candidates) forms.push_back({form.id, form.title});
    recordType_->setChoices(std::move(forms));
    // Uses the id of the form that was found, not the stored id, because a source can also be
    // found by its title, and the stored id would then match no entry. With no source the dropdown
    // has no value.
    recordType_->setValue(resolved ? QVariant(choices_.source->id) : QVariant());
    recordTypeLabel_->setEnabled(resolved);
    // Header labels are stored trimmed, so after typing "Due " the stored text is "Due". A plain
    // setText here would take away the space before the next word could be typed.
    showUnlessTyping(*recordTypeLabel_, compiler.recordTypeHeaderLabel.value_or(QString()));

    missing_->setVisible(choices_.missing());
    missingText_->setText(tr("The selected Record Type \"%1\" is not available on this device. Re-select it or import "
                             "the required form.")
                              .arg(missingRecordTypeName(compiler, tr("Record Type"))));
    // The two notes exclude each other: with a stored source that cannot be found and no
    // candidates at all, only the missing box is shown.
    noForms_->setVisible(!choices_.missing() && choices_.candidates.isEmpty());

    showSettingsToggle(*displayDate_, compiler.showDate, resolved);
    showSettingsToggle(*customLabel_, compiler.useCustomLabel, resolved && !choices_.labelFields.isEmpty());

    datePair_->setVisible(compiler.showDate);
    // The first entry has no id and stands for using the record's own saved date; the source's
    // date fields follow it.
    std::vector<AppAnchorDropdownOption> dates{{QVariant(), tr("Saved Record Date")}};
    for (AppAnchorDropdownOption& date : namedFieldChoices(choices_.dateFields, choices_.dateNames, tr("Date")))
        dates.push_back(std::move(date));
    connectedDate_->setChoices(std::move(dates));
    // With no source the dropdown falls back to the entry without an id, as the stored date field
    // is not in the list. Only the display changes; the stored id is kept.
    connectedDate_->setValue(resolved ? idValue(trimmedText(compiler.connectedDateFieldId)) : QVariant());
    connectedDate_->setEnabled(resolved);
    dateLabel_->setEnabled(resolved && compiler.showDate);
    showUnlessTyping(*dateLabel_, compiler.dateHeaderLabel.value_or(QString()));

    customLabelPair_->setVisible(compiler.useCustomLabel);
    const bool hasLabelFields = !choices_.labelFields.isEmpty();
    connectedLabel_->setVisible(hasLabelFields);
    connectedLabel_->setChoices(namedFieldChoices(choices_.labelFields, choices_.labelNames, tr("Text Input")));
    const std::optional<QString> labelId = trimmedText(compiler.customLabelFieldId);
    // With no stored id the first label field is shown, which is also the one that the repair
    // stores in that case, so the display and the repaired options agree.
    connectedLabel_->setValue(labelId ? QVariant(*labelId)
                                      : (hasLabelFields ? QVariant(choices_.labelFields.front().id) : QVariant()));
    connectedLabel_->setEnabled(resolved);
    customLabelText_->setEnabled(resolved);
    showUnlessTyping(*customLabelText_, compiler.customLabelHeaderLabel.value_or(QString()));
    noLabelFields_->setVisible(compiler.useCustomLabel && resolved && !hasLabelFields);

    // Checked on every pass, because either a new configuration or a change in the stored forms
    // can make a choice stale. Once the repaired configuration comes back through refresh(), this
    // finds nothing more for the same stale choice.
    if (repairedRecordsCompilerConfig(config_, choices_)) scheduleRepair();
}

void RecordsCompilerSettings::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

// Sets the fixed texts again, then rebuilds the rest.
void RecordsCompilerSettings::retranslate() {
    explanation_->setText(
        tr("Compile short Class Selector values from previously saved records for the selected class."));
    maxRecords_->setCaption(tr("Max Records"));
    recordType_->setLabelAndHint(tr("Record Type"), {});
    recordTypeLabel_->setLabelAndHint(tr("Record Type Label"), {});
    missingTitle_->setText(tr("Missing Record Type dependency"));
    noForms_->setText(tr("Create another form with a Class Selector and Records Compiler turned off to use it as a "
                         "record type."));
    displayDate_->setText(tr("Display Date"));
    customLabel_->setText(tr("Custom Label"));
    connectedDate_->setLabelAndHint(tr("Connected Date"), {});
    dateLabel_->setLabelAndHint(tr("Date Label"), {});
    connectedLabel_->setLabelAndHint(tr("Connected Label"), {});
    customLabelText_->setLabelAndHint(tr("Custom Label"), {});
    noLabelFields_->setText(tr("The selected record type has no labeled text fields to use as connected labels."));
    // choices_ holds translated names for unlabelled fields, so it must be worked out again before
    // showChoices() uses it. That call also renews the texts set there, such as "Saved Record
    // Date" and the missing form message.
    choices_ = choicesFor(config_);
    showChoices();
}

}  // namespace sk
