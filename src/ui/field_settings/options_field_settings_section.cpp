/*
 * Shows the settings of the field types that offer choices, in one of two layouts fixed by the
 * type at construction: choice groups, or dropdowns with their group source, separator and export
 * options. Inputs and toggles write through the option callback, and refresh() brings the new
 * state back. Widgets a layout lacks stay null, and refresh() and retranslate() go by that. The
 * latest inputs are kept in inputs_, from which parts made later take their start values.
 */
#include "ui/field_settings/options_field_settings_section.h"

#include "domain/common/json_fields.h"
#include "domain/common/text_form.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/field_settings/choice_settings_rules.h"
#include "ui/field_settings/dropdown_group_source_settings.h"
#include "ui/field_settings/one_line_export_options_fields.h"
#include "ui/field_settings/option_flag_toggle_row.h"
#include "ui/field_settings/settings_text_field.h"
#include "ui/fields/field_input_environment.h"
#include "ui/widgets/buttons/toggle_text_button.h"
#include "ui/widgets/text/app_text_field.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace sk {
namespace {

// Missing choices, or choices that are not an array, give an empty text.
QString storedChoicesText(const Json& options) {
    QStringList lines;
    if (options.is_object() && options.contains("choices") && options["choices"].is_array())
        for (const Json& choice : options["choices"]) lines.append(textForm(choice));
    return lines.join(QLatin1Char('\n'));
}

QString storedHint(const Json& options) {
    if (!options.is_object() || !options.contains("dropdownHint")) return {};
    return jsonString(options["dropdownHint"]).value_or(QString());
}

// An input of its own that writes its text as typed into `key`, without rebuild.
AppTextField* asTypedField(const QString& start, const char* key, const FieldOptionsUpdate& update, QWidget* parent) {
    AppTextField* field = makeSettingsTextField(nullptr, false, parent);
    field->setText(start);
    // Connected after the start text is set, so creating the field writes nothing. An emptied
    // input stores an empty string rather than removing the key. The handler keeps the bare key
    // pointer, so callers must pass one that lives as long as the field, such as a literal.
    QObject::connect(field, &AppTextField::textChanged, parent, [update, key](const QString& text) {
        update([key, text](Json& options) { options[key] = toJson(text); }, false);
    });
    return field;
}

// Shows `field` while `shown`; shown again, it starts from `stored`.
void showKeepingTyped(AppTextField* field, bool shown, const QString& stored) {
    // The text is replaced only on the way from hidden to shown; a refresh during typing leaves it
    // alone. isHidden() is used because isVisible() is also false when merely a parent is not on
    // screen, and typed text would then be overwritten.
    if (shown && field->isHidden()) {
        const QSignalBlocker quiet(field);
        field->setText(stored);
    }
    field->setVisible(shown);
}

}  // namespace

OptionsFieldSettingsSection::OptionsFieldSettingsSection(const FieldSettingsInputs& inputs, QWidget* parent)
    : FieldSettingsSection(parent),
      inputs_(inputs),
      type_(inputs.field.type),
      toggles_(new OptionFlagToggleRow(inputs.onOptionsChanged, this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    // The toggle row and inputs_ must already be set here, as both layouts add toggles to the row
    // and read the inputs.
    if (type_ == FormFieldType::checkboxGroup || type_ == FormFieldType::radioGroup) buildChoiceGroupLayout(*column);
    else buildDropdownLayout(*column);
    // The classes dropdown has no group source, and showGroups() uses it without a check, so the
    // connection is made only where one exists.
    if (const FieldInputEnvironment* environment = inputs.environment; environment && groupSource_)
        connect(&environment->groups, &ProviderState::changed, this, &OptionsFieldSettingsSection::showGroups);
    refresh(inputs);
    retranslate();
}

AppTextField* OptionsFieldSettingsSection::makeChoicesField() {
    AppTextField::Options lines;
    lines.initialValue = storedChoicesText(inputs_.options);
    lines.decoration.outlined = true;
    lines.minLines = 3;
    lines.maxLines = 3;
    auto* field = new AppTextField(std::move(lines), this);
    connect(field, &AppTextField::textChanged, this, [this](const QString& text) {
        const QStringList typed = choicesFromLines(type_, text);
        // The list is captured by reference and ends with this handler, so the callback has to run
        // the update before it returns.
        inputs_.onOptionsChanged(
            [&typed](Json& options) { options["choices"] = textListToJson(typed); },
            false);
    });
    return field;
}

void OptionsFieldSettingsSection::buildChoiceGroupLayout(QBoxLayout& column) {
    choices_ = makeChoicesField();
    tagStyle_ = toggles_->add(u"label", {"tagStyle"});
    oneColumn_ = toggles_->add(u"view_agenda", {"oneColumn"});
    column.addWidget(choices_);
    column.addWidget(toggles_);
}

void OptionsFieldSettingsSection::buildDropdownLayout(QBoxLayout& column) {
    const bool classes = type_ == FormFieldType::classesDropdown;
    // A classes dropdown gets a caption where the others have a group source and a choices input,
    // so choices_ and groupSource_ stay null for it.
    if (classes) {
        classesCaption_ = dialogText({}, DialogTextStyle::body, this);
        column.addWidget(classesCaption_);
    } else {
        groupSource_ = new DropdownGroupSourceSettings(inputs_.onOptionsChanged, this);
        column.addWidget(groupSource_);
        choices_ = makeChoicesField();
        column.addWidget(choices_);
    }
    hint_ = asTypedField(storedHint(inputs_.options), "dropdownHint", inputs_.onOptionsChanged, this);
    column.addWidget(hint_);
    // The last value turns rebuild off; the other toggles of this section keep the default and ask
    // for one.
    firstOptionDefault_ = toggles_->add(u"looks_one", {"firstOptionDefault", {}, {}, false});
    oneLine_ = toggles_->add(u"short_text", {"oneLine"});
    // Switching on also stores the separator in effect, so the options hold it even if the user
    // never edits that input. Switching off leaves it stored.
    multiChoice_ = toggles_->add(u"checklist", {"multiChoice", [](Json& options, bool on) {
                                                    if (on) options["separator"] = toJson(shownSeparator(options));
                                                }});
    reuse_ = toggles_->add(u"replay", {"reuse"});
    if (classes) linkToClassSelector_ = toggles_->add(u"link", {"linkToClassSelector"});
    column.addWidget(toggles_);
    if (classes) {
        linkNote_ = dialogText({}, DialogTextStyle::small, this);
        column.addWidget(linkNote_);
    }
    // Made on demand, so it starts from the inputs held at that moment and not from those of the
    // constructor. It labels itself, because retranslate() reaches only a separator that already
    // exists.
    separator_ = new OnDemandPlace<AppTextField>([this] {
        AppTextField* separator =
            asTypedField(shownSeparator(inputs_.options), "separator", inputs_.onOptionsChanged, this);
        retranslateSeparator(*separator);
        return separator;
    });
    column.addLayout(separator_);
    oneLineOptions_ = new OneLineExportOptionsPlace(
        [this] { return new OneLineExportOptionsFields(inputs_.options, inputs_.onOptionsChanged, this); });
    column.addLayout(oneLineOptions_);
}

void OptionsFieldSettingsSection::refresh(const FieldSettingsInputs& inputs) {
    // Comes first: the makers of the on-demand parts, showGroups() and showLinkNote() all read
    // inputs_ and would otherwise work with the previous options.
    inputs_ = inputs;
    const Json& options = inputs.options;
    toggles_->refresh(options);
    // Without "tagStyle" the toggle is only disabled; a stored "oneColumn" is not removed.
    if (oneColumn_) oneColumn_->setEnabled(optionFlagOn(options, "tagStyle"));
    if (groupSource_) {
        // The typed choices are hidden while a group supplies them, and start again from the
        // stored ones when they return.
        showKeepingTyped(choices_, !usesGroupSource(type_, options), storedChoicesText(options));
        showGroups();
    }
    if (linkToClassSelector_) {
        linkToClassSelector_->setEnabled(hasClassSelectorField(inputs.allFields));
        showLinkNote();
    }
    if (separator_) {
        const bool multiChoice = optionFlagOn(options, "multiChoice");
        // An existing separator input goes through showKeepingTyped(), so it picks up the stored
        // text when it reappears. Before that, setPartShown() is enough, as a newly made one reads
        // the stored text itself.
        if (AppTextField* separator = separator_->madePart())
            showKeepingTyped(separator, multiChoice, shownSeparator(options));
        else
            separator_->setPartShown(multiChoice);
    }
    if (oneLineOptions_) showOneLineExportOptions(*oneLineOptions_, options);
}

void OptionsFieldSettingsSection::retranslateSeparator(AppTextField& separator) {
    separator.setLabelAndHint(tr("Separator"), tr("Text used between selected options"));
}

void OptionsFieldSettingsSection::showGroups() {
    // The groups a dropdown can use: those that are neither deleted nor archived.
    std::vector<Group> groups;
    // Without an environment, or before the groups have data, the list stays empty and the group
    // source is still refreshed with it. This runs on each refresh and whenever the groups change.
    if (const FieldInputEnvironment* environment = inputs_.environment)
        for (const Group& group : environment->groups.value().dataOr({}))
            if (!group.archived) groups.push_back(group);
    groupSource_->refresh(inputs_.options, groups);
}

void OptionsFieldSettingsSection::showLinkNote() {
    const bool hasClassSelector = hasClassSelectorField(inputs_.allFields);
    if (!hasClassSelector)
        linkNote_->setText(tr("Add a Class Selector field to enable this link."));
    else
        linkNote_->setText(tr("Uses the class selected in Class Selector and locks this dropdown while filling the "
                              "form."));
    // With no Class Selector in the form the note is always shown, as it tells why the toggle is
    // disabled. With one, it appears only while the link is on.
    linkNote_->setVisible(!hasClassSelector || optionFlagOn(inputs_.options, "linkToClassSelector"));
}

void OptionsFieldSettingsSection::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    FieldSettingsSection::changeEvent(event);
}

void OptionsFieldSettingsSection::retranslate() {
    if (choices_) choices_->setLabelAndHint(tr("Options"), tr("One option per line"));
    if (tagStyle_) {
        tagStyle_->setText(tr("Tag Style"));
        oneColumn_->setText(tr("One Column"));
    }
    if (classesCaption_) classesCaption_->setText(tr("Classes Dropdown"));
    // hint_ stands for the whole dropdown layout: the four toggles below and separator_ are set in
    // the same method, so they need no checks of their own.
    if (hint_) {
        hint_->setLabelAndHint(tr("Dropdown hint"), tr("Text shown when no value is selected"));
        firstOptionDefault_->setText(tr("First Option As Default"));
        oneLine_->setText(tr("One Line"));
        multiChoice_->setText(tr("Multi Choice"));
        reuse_->setText(tr("Re-use"));
        if (AppTextField* separator = separator_->madePart()) retranslateSeparator(*separator);
    }
    if (linkToClassSelector_) {
        linkToClassSelector_->setText(tr("Link To Class Selector"));
        // The note's wording depends on the fields as well as the language, so it is chosen again
        // here instead of being set directly.
        showLinkNote();
    }
}

}  // namespace sk
