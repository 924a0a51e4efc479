/*
 * Edits the options of a date, time or date/time field: a one-line toggle with its export options,
 * the date language and the format. Changes leave as edits passed to onOptionsChanged, and
 * refresh() takes in new inputs and shows them. The format field is read-only and works like a
 * button: eventFilter() catches clicks and keys on it and opens the format editor, whose result is
 * stored as an option. What is shown falls back to a default wherever the options hold nothing
 * usable.
 */
#include "ui/field_settings/date_time_field_settings_section.h"

#include "domain/schema/date_field_language.h"
#include "ui/field_settings/format_editor_dialog.h"
#include "ui/field_settings/one_line_export_options_fields.h"
#include "ui/field_settings/option_flag_toggle_row.h"
#include "ui/fields/field_input_environment.h"
#include "ui/popover/app_anchor_dropdown_field.h"
#include "ui/texts/app_texts.h"
#include "ui/widgets/buttons/toggle_text_button.h"
#include "ui/widgets/text/app_text_field.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QVBoxLayout>

namespace sk {
namespace {

// The dropdown's value for following the app. It is never written to the options: choosing it
// erases "dateLanguage", and a missing entry reads as this value.
const QString kAppLanguage = QStringLiteral("app");

// The title of the format and its hint, in the active language.
QString formatTitle(FormFieldType type) {
    switch (type) {
    case FormFieldType::date: return DateTimeFieldSettingsSection::tr("Date format");
    case FormFieldType::time: return DateTimeFieldSettingsSection::tr("Time format");
    default: return DateTimeFieldSettingsSection::tr("Date/time format");
    }
}

QString formatHint(FormFieldType type) {
    switch (type) {
    case FormFieldType::date: return DateTimeFieldSettingsSection::tr("e.g. yyyy-MM-dd");
    case FormFieldType::time: return DateTimeFieldSettingsSection::tr("e.g. HH:mm");
    default: return DateTimeFieldSettingsSection::tr("e.g. yyyy-MM-dd HH:mm");
    }
}

std::vector<AppAnchorDropdownOption> languageChoices() {
    // The languages' own names read the same in both languages.
    return {{kAppLanguage, DateTimeFieldSettingsSection::tr("App's Language")},
            {QStringLiteral("en"), QStringLiteral("English")},
            {QStringLiteral("ms"), QStringLiteral("Bahasa Melayu")}};
}

QString shownLanguage(const Json& options) {
    // The key is checked first because reading a missing key through a const Json is not allowed;
    // a missing entry becomes a null value instead.
    const Json stored = options.is_object() && options.contains("dateLanguage") ? options["dateLanguage"] : Json();
    // Whatever the normalizer does not accept is shown as the app's language.
    return normalizeDateFieldLanguageOption(stored).value_or(kAppLanguage);
}

}  // namespace

QString defaultDateTimeFormat(FormFieldType type) {
    switch (type) {
    case FormFieldType::date: return QStringLiteral("yyyy-MM-dd");
    case FormFieldType::time: return QStringLiteral("HH:mm");
    default: return QStringLiteral("yyyy-MM-dd HH:mm");
    }
}

// Returns the stored format as it is, or the default for the type when it is missing, not a string
// or blank. For a time field, "   " gives "HH:mm", while " HH" is returned with its space.
QString shownDateTimeFormat(FormFieldType type, const Json& options) {
    if (options.is_object() && options.contains("format") && options["format"].is_string()) {
        const QString stored = QString::fromStdString(options["format"].get<std::string>());
        if (!stored.trimmed().isEmpty()) return stored;
    }
    return defaultDateTimeFormat(type);
}

DateTimeFieldSettingsSection::DateTimeFieldSettingsSection(const FieldSettingsInputs& inputs, QWidget* parent)
    : FieldSettingsSection(parent),
      inputs_(inputs),
      type_(inputs.field.type),
      toggles_(new OptionFlagToggleRow(inputs.onOptionsChanged, this)),
      oneLine_(toggles_->add(u"short_text", {"oneLine"})),
      oneLineOptions_(new OneLineExportOptionsPlace(
          [this] { return new OneLineExportOptionsFields(inputs_.options, inputs_.onOptionsChanged, this); })) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(toggles_);
    column->addLayout(oneLineOptions_);
    // A time has no language to choose, so language_ is left unset and refresh() and retranslate()
    // test it before use.
    if (type_ != FormFieldType::time) {
        language_ = new AppAnchorDropdownField(languageChoices(), shownLanguage(inputs.options), {}, this);
        language_->setOnChanged([update = inputs.onOptionsChanged](const QVariant& chosen) {
            const QString language = chosen.toString();
            update(
                [language](Json& options) {
                    if (language == kAppLanguage) options.erase("dateLanguage");
                    else options["dateLanguage"] = toJson(language);
                },
                true);
        });
        column->addWidget(language_);
    }
    AppTextField::Options formatOptions;
    formatOptions.readOnly = true;
    formatOptions.decoration.outlined = true;
    format_ = new AppTextField(std::move(formatOptions), this);
    // The input is read-only but must still be reachable by Tab, since Enter and Space open the
    // editor as a click does.
    format_->input()->setFocusPolicy(Qt::StrongFocus);
    format_->input()->setCursor(Qt::PointingHandCursor);
    format_->input()->installEventFilter(this);
    column->addWidget(format_);
    refresh(inputs);
    retranslate();
}

// Keeps a copy of the inputs, because openFormatEditor() later reads the options, the environment
// and the callback from it. The type is fixed at construction.
void DateTimeFieldSettingsSection::refresh(const FieldSettingsInputs& inputs) {
    inputs_ = inputs;
    toggles_->refresh(inputs.options);
    showOneLineExportOptions(*oneLineOptions_, inputs.options);
    if (language_) language_->setValue(shownLanguage(inputs.options));
    format_->setText(shownDateTimeFormat(type_, inputs.options));
}

// Lets the user edit the format in a dialog and stores the result. Without an environment there is
// no desktop or clock to run it with, so nothing happens.
void DateTimeFieldSettingsSection::openFormatEditor() {
    if (!inputs_.environment) return;
    const FieldInputEnvironment& environment = *inputs_.environment;
    const QString locale = resolveDateFieldFormatLocale(inputs_.options, AppTexts::localeName());
    // The dialog runs while other events are handled, and this section may be deleted meanwhile.
    // The pointer then turns null, and no member may be touched after that.
    const QPointer<DateTimeFieldSettingsSection> alive(this);
    const std::optional<QString> chosen =
        showFormatEditorDialog(this, environment.desktop, environment.clock, defaultDateTimeFormat(type_),
                               formatTitle(type_), shownDateTimeFormat(type_, inputs_.options), locale);
    if (!alive || !chosen) return;
    const QString trimmed = chosen->trimmed();
    // A blank answer stores the default for the type explicitly: clearing the format of a date
    // field writes "yyyy-MM-dd".
    const QString format = trimmed.isEmpty() ? defaultDateTimeFormat(type_) : trimmed;
    // format_ is not changed here; its text follows when refresh() gets the new options.
    inputs_.onOptionsChanged([format](Json& options) { options["format"] = toJson(format); }, true);
}

// Returning true stops the handled event from reaching the input. Other keys, Tab among them, go
// on to the base class, so moving the focus still works.
bool DateTimeFieldSettingsSection::eventFilter(QObject* watched, QEvent* event) {
    if (watched == format_->input()) {
        if (event->type() == QEvent::MouseButtonRelease) {
            openFormatEditor();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
                openFormatEditor();
                return true;
            }
        }
    }
    return FieldSettingsSection::eventFilter(watched, event);
}

void DateTimeFieldSettingsSection::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    FieldSettingsSection::changeEvent(event);
}

// The choices are rebuilt as well, since the entry for the app's language has a translated name,
// while the label and hint of the format depend on the field type.
void DateTimeFieldSettingsSection::retranslate() {
    oneLine_->setText(tr("One Line"));
    if (language_) {
        language_->setChoices(languageChoices());
        language_->setOptions({.labelText = tr("Language")});
    }
    format_->setLabelAndHint(formatTitle(type_), formatHint(type_));
}

}  // namespace sk
