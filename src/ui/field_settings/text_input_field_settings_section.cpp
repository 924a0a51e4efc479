/*
 * Edits the options of a text input and tells the user when its suggestion source has nothing to
 * offer. Inputs and toggles send their changes out through the options callback, and the owner
 * brings the resulting options back through refresh(). The status lines have a second trigger,
 * since changes of the class and group lists also lead to showSourceStatus(). Both paths read the
 * stored inputs_, so refresh() replaces that before anything else.
 */
#include "ui/field_settings/text_input_field_settings_section.h"

#include "domain/common/number_text.h"
#include "domain/common/text_form.h"
#include "domain/entities/class_group.h"
#include "domain/entities/group.h"
#include "domain/schema/choice_sources.h"
#include "domain/schema/text_input_suggestion_source.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/field_settings/one_line_export_options_fields.h"
#include "ui/field_settings/option_flag_toggle_row.h"
#include "ui/field_settings/settings_text_field.h"
#include "ui/fields/character_filter.h"
#include "ui/fields/field_input_environment.h"
#include "ui/widgets/buttons/toggle_text_button.h"
#include "ui/widgets/text/app_text_field.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace sk {
namespace {

// Gives nothing when the options are no object or lack the key. The options are const here, so a
// key must be known to exist before it is indexed.
std::optional<QString> optionText(const Json& options, const char* key) {
    if (!options.is_object() || !options.contains(key)) return std::nullopt;
    return textForm(options[key]);
}

// An input of its own that starts with the option's text and writes every change, without
// rebuild, through `write`.
AppTextField* optionTextField(const Json& start, const char* key, const FieldOptionsUpdate& update,
                              void (*write)(Json& options, const char* key, const QString& text), QWidget* parent) {
    AppTextField* field = makeSettingsTextField(nullptr, false, parent);
    // Set before the signal is connected, so the starting text is not written back as an edit.
    field->setText(optionText(start, key).value_or(QString()));
    // The callback is copied into the connection, but `key` is kept as a bare pointer and has to
    // outlive the field, as a string literal does.
    QObject::connect(field, &AppTextField::textChanged, parent, [update, key, write](const QString& text) {
        update([key, write, text](Json& options) { write(options, key, text); }, false);
    });
    return field;
}

// "12" is stored as the number 12, not as text. A text that reads as no integer removes the key,
// so no limit is stored.
void writeLength(Json& options, const char* key, const QString& text) {
    if (const std::optional<std::int64_t> length = readIntegerText(text)) options[key] = *length;
    else options.erase(key);
}

// Blanks alone count as empty and remove the key, so an empty pattern is never stored here.
void writeTrimmedText(Json& options, const char* key, const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) options.erase(key);
    else options[key] = toJson(trimmed);
}

// Starts hidden, as only showSourceStatus() decides whether the line applies.
QLabel* statusLine(DialogTextStyle style, QWidget* parent) {
    QLabel* line = dialogText({}, style, parent);
    line->hide();
    return line;
}

}  // namespace

// Sets at most one flag: the source is either the classes or a group, and a group is either found
// or missing. With no known source type all three stay false.
TextInputSourceStatus textInputSourceStatus(const Json& options, const std::vector<ClassGroup>& classes,
                                            const std::optional<std::vector<Group>>& loadedGroups) {
    TextInputSourceStatus status;
    if (!optionFlagOn(options, kAllowUseGroupKey)) return status;
    const std::optional<QString> source =
        normalizeTextInputSuggestionSourceType(optionText(options, kTextSuggestionSourceTypeKey));
    if (source == kClassesSuggestionSource) {
        status.noClassNames = classSuggestionValues(classes).isEmpty();
        return status;
    }
    if (source != kGroupSuggestionSource) return status;
    const QString id = optionText(options, kTextSuggestionSourceIdKey).value_or(QString()).trimmed();
    // Until the groups have loaded nothing can be said about the id, so the group is not called
    // missing too early. Once they have loaded, an empty list does make every chosen id missing.
    if (id.isEmpty() || !loadedGroups) return status;
    if (const Group* group = findGroupById(*loadedGroups, id)) status.groupHasNoItems = group->items.isEmpty();
    else status.groupMissing = true;
    return status;
}

// The two on-demand parts are made by lambdas that read inputs_ when they run, so a part first
// shown after several refreshes starts from the latest options.
TextInputFieldSettingsSection::TextInputFieldSettingsSection(const FieldSettingsInputs& inputs, QWidget* parent)
    : FieldSettingsSection(parent),
      inputs_(inputs),
      digits_(new CharacterFilter(QStringLiteral("[0-9]"), this)),
      minLength_(optionTextField(inputs.options, "minLength", inputs.onOptionsChanged, writeLength, this)),
      maxLength_(optionTextField(inputs.options, "maxLength", inputs.onOptionsChanged, writeLength, this)),
      oneLineOptions_(new OneLineExportOptionsPlace(
          [this] { return new OneLineExportOptionsFields(inputs_.options, inputs_.onOptionsChanged, this); })),
      toggles_(new OptionFlagToggleRow(inputs.onOptionsChanged, this)),
      noClassNames_(statusLine(DialogTextStyle::small, this)),
      groupHasNoItems_(statusLine(DialogTextStyle::error, this)),
      groupMissing_(statusLine(DialogTextStyle::error, this)),
      regexPattern_(new OnDemandPlace<AppTextField>([this] {
          AppTextField* pattern =
              optionTextField(inputs_.options, "regexPattern", inputs_.onOptionsChanged, writeTrimmedText, this);
          retranslateRegexPattern(*pattern);
          return pattern;
      })) {
    for (AppTextField* length : {minLength_, maxLength_}) {
        // The validator does the filtering; the input method hint below merely asks on-screen
        // keyboards to offer digits.
        length->lineEdit()->setValidator(digits_);
        length->lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly);
    }
    // Builds the action that makes two flags exclude each other. With "numbersOnly" stored,
    // turning "alphabetsOnly" on erases it; turning a flag off leaves the other key alone.
    const auto removing = [](const char* other) {
        return [other](Json& options, bool on) {
            if (on) options.erase(other);
        };
    };
    alphabetsOnly_ = toggles_->add(u"text_fields", {"alphabetsOnly", removing("numbersOnly")});
    numbersOnly_ = toggles_->add(u"dialpad", {"numbersOnly", removing("alphabetsOnly")});
    regexFilter_ = toggles_->add(u"code", {"regexFilterEnabled", [](Json& options, bool on) {
                                               if (!on) options.erase("regexPattern");
                                           }});
    multiLine_ = toggles_->add(u"wrap_text", {"multiline"});
    oneLine_ = toggles_->add(u"short_text", {"oneLine"});
    reuse_ = toggles_->add(u"replay", {"reuse"});
    allowUseGroup_ = toggles_->add(u"groups", {kAllowUseGroupKey, [](Json& options, bool on) {
                                                   if (!on) clearTextInputSuggestionSource(options, true);
                                               }});

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addLayout(settingsFieldPair(minLength_, maxLength_));
    column->addLayout(oneLineOptions_);
    column->addWidget(toggles_);
    for (QLabel* line : {noClassNames_, groupHasNoItems_, groupMissing_}) column->addWidget(line);
    column->addLayout(regexPattern_);
    // Connected once, so a later refresh() is expected to bring the same environment. It is also
    // read through a plain pointer on every status update and has to outlive this section.
    if (const FieldInputEnvironment* environment = inputs.environment) {
        connect(&environment->classes, &ProviderState::changed, this, &TextInputFieldSettingsSection::showSourceStatus);
        connect(&environment->groups, &ProviderState::changed, this, &TextInputFieldSettingsSection::showSourceStatus);
    }
    // Comes after all parts exist, as it reaches into the toggles and both on-demand places.
    refresh(inputs);
    retranslate();
}

// Leaves the two length inputs alone, so options coming back after a keystroke do not disturb the
// text being typed.
void TextInputFieldSettingsSection::refresh(const FieldSettingsInputs& inputs) {
    inputs_ = inputs;
    const Json& options = inputs.options;
    toggles_->refresh(options);
    showOneLineExportOptions(*oneLineOptions_, options);
    const bool patternShown = optionFlagOn(options, "regexFilterEnabled");
    // A visible pattern is left as typed, and one not made yet reads the stored text when it is
    // made. Only a hidden one can be out of date: turning the filter off erased "regexPattern", so
    // turning it on again must show an empty input, not the old pattern. This has to run before
    // setPartShown(), while the input still counts as hidden.
    if (AppTextField* pattern = regexPattern_->madePart(); patternShown && pattern && pattern->isHidden()) {
        // Shown again, the pattern starts from what is stored.
        const QSignalBlocker quiet(pattern);
        // With its signals blocked, the input does not report this text as an edit and so does not
        // call the options callback in the middle of a refresh.
        pattern->setText(optionText(options, "regexPattern").value_or(QString()));
    }
    regexPattern_->setPartShown(patternShown);
    showSourceStatus();
}

void TextInputFieldSettingsSection::showSourceStatus() {
    std::vector<ClassGroup> classes;
    std::optional<std::vector<Group>> groups;
    if (const FieldInputEnvironment* environment = inputs_.environment) {
        // Classes that are still loading look the same as no classes, whereas the groups stay
        // unset until they have data, which textInputSourceStatus() tells apart from an empty
        // list.
        classes = environment->classes.value().dataOr({});
        if (environment->groups.value().hasData()) groups = environment->groups.value().data();
    }
    const TextInputSourceStatus status = textInputSourceStatus(inputs_.options, classes, groups);
    noClassNames_->setVisible(status.noClassNames);
    groupHasNoItems_->setVisible(status.groupHasNoItems);
    groupMissing_->setVisible(status.groupMissing);
}

QStringList TextInputFieldSettingsSection::statusLines() const {
    QStringList shown;
    // isHidden() asks about the line itself, so a line that applies is listed even while the
    // section as a whole is not on screen.
    for (QLabel* line : {noClassNames_, groupHasNoItems_, groupMissing_})
        if (!line->isHidden()) shown.append(line->text());
    return shown;
}

void TextInputFieldSettingsSection::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    FieldSettingsSection::changeEvent(event);
}

// Hidden status lines get their words too, so they are already in the right language when they
// appear.
void TextInputFieldSettingsSection::retranslate() {
    minLength_->setLabelAndHint(tr("Min Length"), {});
    maxLength_->setLabelAndHint(tr("Max Length"), {});
    alphabetsOnly_->setText(tr("Alphabets only"));
    alphabetsOnly_->setToolTip(tr("Allow letters and spaces only"));
    numbersOnly_->setText(tr("Numbers only"));
    numbersOnly_->setToolTip(tr("Allow digits only (0–9)"));
    regexFilter_->setText(tr("Regex Filter"));
    multiLine_->setText(tr("Multi-line"));
    oneLine_->setText(tr("One Line"));
    reuse_->setText(tr("Re-use"));
    allowUseGroup_->setText(tr("Allow Use Group"));
    noClassNames_->setText(tr("No class names are available yet."));
    groupHasNoItems_->setText(tr("The selected group has no items yet."));
    groupMissing_->setText(tr("The selected group no longer exists. Choose a different source."));
    // Asks for the pattern only if it was already made, as a language change should not create it.
    // A pattern made later gets its words from the lambda that makes it.
    if (AppTextField* pattern = regexPattern_->madePart()) retranslateRegexPattern(*pattern);
}

void TextInputFieldSettingsSection::retranslateRegexPattern(AppTextField& pattern) {
    pattern.setLabelAndHint(tr("Regex pattern"), tr("Enter a regular expression (no delimiters)"));
}

}  // namespace sk
