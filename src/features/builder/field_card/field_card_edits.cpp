/*
 * Holds the texts and options of one field while they are edited, and passes on what changed. Each
 * text has a last committed value beside it; a commit compares the two, stores the new value and
 * then calls back, so a repeated commit does nothing. Option and number commits go through
 * updateOptions(), which edits a copy, refreshes some unfocused texts and reports the whole map. A
 * new field arrives in two steps, followField() then showChangedTexts(), or resetToField() then
 * showFieldTexts(): first the data, then the inputs.
 */
#include "features/builder/field_card/field_card_edits.h"

#include "domain/common/number_text.h"
#include "domain/common/text_form.h"

#include <algorithm>

namespace sk {
namespace {

constexpr double kBoundLimit = 1000;
constexpr double kSmallestStep = 0.000001;
constexpr double kLargestStep = 1000;

// Gives null for an absent key, a stored null and options that are not a map, so callers treat the
// three alike. The lookup adds no key.
Json optionOf(const Json& options, const char* key) {
    if (!options.is_object()) return Json();
    const auto found = options.find(key);
    return found == options.end() ? Json() : *found;
}

// An option as its input shows it: its text form, empty when absent.
QString optionInputText(const Json& options, const char* key) {
    const Json value = optionOf(options, key);
    return value.is_null() ? QString() : textForm(value);
}

// An option as a commit compares it: its text form, none when absent.
std::optional<QString> optionCommittedText(const Json& options, const char* key) {
    const Json value = optionOf(options, key);
    return value.is_null() ? std::nullopt : std::optional<QString>(textForm(value));
}

// Text of spaces only gives none, so it compares equal to an absent value and commits nothing when
// there was none.
std::optional<QString> trimmedOrNone(const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

bool usesNumberSettings(FormFieldType type) { return type == FormFieldType::number || type == FormFieldType::slider; }

// A bound that is absent or stored as anything but a number counts as 0.
double storedBound(const Json& options, const char* key) {
    const Json value = optionOf(options, key);
    return value.is_number() ? value.get<double>() : 0.0;
}

}  // namespace

// The result is a map in every case, which the key writes and erases done on it depend on.
Json cloneFieldOptions(const Json& options) { return options.is_object() ? options : Json::object(); }

FieldCardEdits::FieldCardEdits(const FormField& field, Commits commits, QObject* parent)
    : QObject(parent),
      field_(field),
      options_(cloneFieldOptions(field.options)),
      commits_(std::move(commits)),
      label_(makeController()),
      description_(makeController()),
      moreInfo_(makeController()),
      optionTexts_{{{makeController(), "placeholder", {}},
                    {makeController(), "hintText", {}},
                    {makeController(), "textboxName", {}},
                    {makeController(), "toggleName", {}},
                    {makeController(), "checkedLabel", {}}}},
      numberTexts_{{{makeController(), "min", {}},
                    {makeController(), "max", {}},
                    {makeController(), "step", {}},
                    {makeController(), "initialValue", {}}}} {
    takeCommittedTexts();
    label_->setText(committedLabel_);
    description_->setText(field_.description.value_or(QString()));
    moreInfo_->setText(field_.moreInfo.value_or(QString()));
    for (OptionText& text : optionTexts_) text.controller->setText(optionInputText(options_, text.key));
    for (NumberText& text : numberTexts_) text.controller->setText(text.committed);
    // Connected only after the texts are filled in, so that showing the initial names does not
    // commit them. These two texts commit on each change; the others wait for a call.
    connect(&toggleName(), &SettingsTextController::textChanged, this, &FieldCardEdits::commitToggleName);
    connect(&checkboxName(), &SettingsTextController::textChanged, this, &FieldCardEdits::commitCheckboxName);
}

// The controllers are children of this object, which deletes them. textsChanged is connected here,
// before the name commits are, so for those two texts it goes out ahead of the commit.
SettingsTextController* FieldCardEdits::makeController() {
    auto* controller = new SettingsTextController({}, this);
    connect(controller, &SettingsTextController::textChanged, this, &FieldCardEdits::textsChanged);
    connect(controller, &SettingsTextController::focusChanged, this, &FieldCardEdits::focusChanged);
    return controller;
}

// Description and More Info keep none and an empty string apart: a stored empty string differs
// from the none that an empty input commits, while an absent label already counts as empty.
void FieldCardEdits::takeCommittedTexts() {
    committedLabel_ = field_.label.value_or(QString());
    committedDescription_ = field_.description;
    committedMoreInfo_ = field_.moreInfo;
    for (OptionText& text : optionTexts_) text.committed = optionCommittedText(options_, text.key);
    for (NumberText& text : numberTexts_) text.committed = optionInputText(options_, text.key);
}

FieldSettingsControllers FieldCardEdits::settingsControllers() {
    return {label_,          description_, &textboxName(), &hintText(), &defaultText(),
            &toggleName(),   &checkboxName(), &min(),      &max(),      &step(),
            &initialValue()};
}

void FieldCardEdits::showUnlessFocused(SettingsTextController& controller, const QString& text) {
    if (!controller.hasFocus()) controller.setText(text);
}

// The placeholder, hintText and textboxName texts are not refreshed here, so what is typed in them
// stays. Texts and options_ are up to date before the report, so a callback that reads this object
// sees the new state.
void FieldCardEdits::updateOptions(const FieldOptionsEdit& edit, bool rebuild) {
    Json next = cloneFieldOptions(options_);
    edit(next);
    options_ = std::move(next);
    // What is shown is what is committed: the name texts do not commit it back again.
    for (OptionText* text : {&optionTexts_[3], &optionTexts_[4]}) {
        if (text->controller->hasFocus()) continue;
        // Has to be set before setText(), whose textChanged runs the name's commit; with the old
        // value still here that commit would enter updateOptions() again.
        text->committed = optionCommittedText(options_, text->key);
        text->controller->setText(optionInputText(options_, text->key));
    }
    for (NumberText& text : numberTexts_) {
        if (text.controller->hasFocus()) continue;
        text.committed = optionInputText(options_, text.key);
        text.controller->setText(text.committed);
    }
    if (commits_.onOptionsChanged) commits_.onOptionsChanged(options_);
    Q_EMIT optionsUpdated(rebuild);
}

void FieldCardEdits::commitLabel() {
    const QString value = label_->text().trimmed();
    if (value == committedLabel_) return;
    // Stored before the callback, so a commit started from within it finds nothing left to do.
    committedLabel_ = value;
    if (commits_.onLabelChanged) commits_.onLabelChanged(value);
}

void FieldCardEdits::commitDescription() {
    const std::optional<QString> value = trimmedOrNone(description_->text());
    if (value == committedDescription_) return;
    committedDescription_ = value;
    if (commits_.onDescriptionChanged) commits_.onDescriptionChanged(value);
}

void FieldCardEdits::commitMoreInfo() {
    const std::optional<QString> value = trimmedOrNone(moreInfo_->text());
    if (value == committedMoreInfo_) return;
    committedMoreInfo_ = value;
    if (commits_.onMoreInfoChanged) commits_.onMoreInfoChanged(value);
}

void FieldCardEdits::commitOptionText(OptionText& text) {
    const std::optional<QString> value = trimmedOrNone(text.controller->text());
    if (value == text.committed) return;
    // Set here because updateOptions() skips a text whose input has the focus. While "On" is
    // committed, typing "On " trims to the same value, so nothing is reported and the typed space
    // stays.
    text.committed = value;
    const char* key = text.key;
    updateOptions([key, value](Json& options) {
        if (value) options[key] = toJson(*value);
        else options.erase(key);
    });
}

void FieldCardEdits::commitDefaultText() { commitOptionText(optionTexts_[0]); }
void FieldCardEdits::commitHintText() { commitOptionText(optionTexts_[1]); }
void FieldCardEdits::commitTextboxName() { commitOptionText(optionTexts_[2]); }
void FieldCardEdits::commitToggleName() { commitOptionText(optionTexts_[3]); }
void FieldCardEdits::commitCheckboxName() { commitOptionText(optionTexts_[4]); }

void FieldCardEdits::commitNumberSettings() {
    const FormFieldType type = field_.type;
    if (!usesNumberSettings(type)) return;
    // Compares the raw text, untrimmed, with the stored value's text form.
    const auto typed = [](const NumberText& text) { return text.controller->text() != text.committed; };
    if (std::none_of(numberTexts_.begin(), numberTexts_.end(), typed)) return;
    const NumberText& minText = numberTexts_[0];
    const NumberText& maxText = numberTexts_[1];
    const NumberText& stepText = numberTexts_[2];
    const NumberText& initialText = numberTexts_[3];
    const auto read = [](const NumberText& text) { return readRealText(text.controller->text()); };
    const auto writeBound = [&](Json& options, const NumberText& bound) {
        if (!typed(bound)) return;
        if (const std::optional<double> value = read(bound))
            options[bound.key] = std::clamp(*value, -kBoundLimit, kBoundLimit);
        else
            options.erase(bound.key);
    };
    updateOptions(
        [&](Json& options) {
            // The bounds go first because the step below is limited by the range they leave. A
            // typed 1500 is stored as 1000.
            writeBound(options, minText);
            writeBound(options, maxText);
            if (type == FormFieldType::number) {
                options.erase("step");
                options.erase("initialValue");
                return;
            }
            if (typed(initialText)) {
                if (const std::optional<double> value = read(initialText)) options["initialValue"] = *value;
                else options.erase("initialValue");
            }
            if (typed(stepText)) {
                const std::optional<double> value = read(stepText);
                // Read from the options just written, so a bound typed in the same commit counts.
                // With min 0 and max 10, a typed step of 25 passes the clamp and is cut to the
                // range, 10; a typed 0 is raised to 0.000001. With min and max equal the range is
                // 0 and the key is removed.
                const double range = storedBound(options, "max") - storedBound(options, "min");
                if (value && range > 0)
                    options["step"] = std::min(std::clamp(*value, kSmallestStep, kLargestStep), range);
                else
                    options.erase("step");
            }
        },
        type == FormFieldType::slider);
    // Covers the focused texts that updateOptions() skipped. A focused "1500" stays in its input
    // while the stored 1000 counts as committed, so it still differs, and the next commit without
    // the focus shows the stored value.
    for (NumberText& text : numberTexts_) text.committed = optionInputText(options_, text.key);
}

void FieldCardEdits::flushPendingEdits() {
    commitLabel();
    commitDescription();
    commitMoreInfo();
    commitDefaultText();
    commitHintText();
    commitTextboxName();
    commitToggleName();
    commitCheckboxName();
    commitNumberSettings();
}

bool FieldCardEdits::anyInputFocused() const {
    const auto focused = [](const SettingsTextController* controller) { return controller->hasFocus(); };
    return focused(label_) || focused(description_) || focused(moreInfo_) ||
           std::any_of(optionTexts_.begin(), optionTexts_.end(),
                       [&](const OptionText& text) { return focused(text.controller); }) ||
           std::any_of(numberTexts_.begin(), numberTexts_.end(),
                       [&](const NumberText& text) { return focused(text.controller); });
}

// Works on a copy and commits nothing, so it can be called while typing. A max typed as 1500
// appears as 1500 here, though a commit would store 1000.
FormField FieldCardEdits::displayField(bool dragging) const {
    FormField shown = field_;
    shown.label = label_->text().trimmed();
    shown.description = trimmedOrNone(description_->text());
    shown.moreInfo = dragging ? std::nullopt : trimmedOrNone(moreInfo_->text());
    shown.options = cloneFieldOptions(options_);
    for (const OptionText& text : optionTexts_) {
        if (const std::optional<QString> value = trimmedOrNone(text.controller->text()))
            shown.options[text.key] = toJson(*value);
        else
            shown.options.erase(text.key);
    }
    for (const NumberText& text : numberTexts_) {
        if (const std::optional<double> value = readRealText(text.controller->text())) shown.options[text.key] = *value;
        else shown.options.erase(text.key);
    }
    return shown;
}

// Committed values and inputs stay untouched until showChangedTexts(), so a commit in between
// still compares with the older values.
void FieldCardEdits::followField(const FormField& next) {
    field_ = next;
    options_ = cloneFieldOptions(next.options);
}

void FieldCardEdits::showChangedTexts(const FormField& previous, const FormField& next) {
    // Only what the builder changed is shown; the teacher's typing elsewhere is kept.
    if (previous.label != next.label && !label_->hasFocus()) {
        committedLabel_ = next.label.value_or(QString());
        label_->setText(committedLabel_);
    }
    if (previous.description != next.description && !description_->hasFocus()) {
        committedDescription_ = next.description;
        description_->setText(next.description.value_or(QString()));
    }
    if (previous.moreInfo != next.moreInfo && !moreInfo_->hasFocus()) {
        committedMoreInfo_ = next.moreInfo;
        moreInfo_->setText(next.moreInfo.value_or(QString()));
    }
    for (OptionText& text : optionTexts_) {
        // Compared as text forms, so a change between an absent key and a stored null counts as
        // none. A text skipped for its focus keeps its old committed value as well.
        const std::optional<QString> value = optionCommittedText(next.options, text.key);
        if (value == optionCommittedText(previous.options, text.key) || text.controller->hasFocus()) continue;
        text.committed = value;
        text.controller->setText(value.value_or(QString()));
    }
    for (NumberText& text : numberTexts_) {
        const QString value = optionInputText(next.options, text.key);
        if (value == optionInputText(previous.options, text.key) || text.controller->hasFocus()) continue;
        text.committed = value;
        text.controller->setText(value);
    }
}

// The inputs still hold the previous field's texts after this. A commit before showFieldTexts()
// would compare them with the new field's values and report them as edits, so pending edits have
// to be flushed before this call.
void FieldCardEdits::resetToField(const FormField& next) {
    field_ = next;
    options_ = cloneFieldOptions(next.options);
    takeCommittedTexts();
}

// After resetToField() the committed values already match what is shown here, so the name texts'
// commits find no difference.
void FieldCardEdits::showFieldTexts() {
    showUnlessFocused(*label_, field_.label.value_or(QString()));
    showUnlessFocused(*description_, field_.description.value_or(QString()));
    showUnlessFocused(*moreInfo_, field_.moreInfo.value_or(QString()));
    for (OptionText& text : optionTexts_) showUnlessFocused(*text.controller, optionInputText(options_, text.key));
    for (NumberText& text : numberTexts_) showUnlessFocused(*text.controller, optionInputText(options_, text.key));
}

}  // namespace sk
