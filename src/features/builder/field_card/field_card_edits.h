#pragma once

#include "domain/common/json.h"
#include "domain/entities/form_field.h"
#include "ui/field_settings/field_settings_section.h"
#include "ui/field_settings/settings_text_controller.h"

#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace sk {

// What a builder field card holds of its field while the teacher edits it: the twelve texts of
// its inputs (label, description, More Info and the text-like options), a working copy of its
// options, and what each text last committed. Typing changes only the texts; a commit hands a
// text to the form builder only when it differs from the one last committed. Options change only
// through updateOptions, which reports the whole new map at once.
//
// The commits, each for its own text:
//   label            trimmed (an empty label is committed as "")      -> onLabelChanged
//   description      trimmed, none when empty                          -> onDescriptionChanged
//   More Info        trimmed, none when empty                          -> onMoreInfoChanged
//   default text, hint, textbox name, toggle name, checkbox name: trimmed, the key removed when
//                    empty -> "placeholder", "hintText", "textboxName", "toggleName", "checkedLabel"
//   number settings  number and slider fields only, and only when a min, max, step or initial
//                    value text changed since its last commit; only the changed ones are read:
//                    "min" and "max" within -1000..1000, removed when not a number; a number
//                    field loses "step" and "initialValue"; a slider's "initialValue" as typed,
//                    its "step" within 0.000001..1000 and at most the stored max less the stored
//                    min (an absent one counting 0), removed when not a number or that range is 0
//                    or less. A bound nobody typed stays as stored.
// The toggle and checkbox names commit on every change; the others when the card says.
//
// Main thread only. The callbacks may not delete this object.
class FieldCardEdits final : public QObject {
    Q_OBJECT
public:
    struct Commits {
        std::function<void(const QString&)> onLabelChanged;
        std::function<void(const std::optional<QString>&)> onDescriptionChanged;
        std::function<void(const std::optional<QString>&)> onMoreInfoChanged;
        std::function<void(const Json&)> onOptionsChanged;
    };

    FieldCardEdits(const FormField& field, Commits commits, QObject* parent = nullptr);

    const FormField& field() const { return field_; }
    const Json& options() const { return options_; }

    SettingsTextController& label() { return *label_; }
    SettingsTextController& description() { return *description_; }
    SettingsTextController& moreInfo() { return *moreInfo_; }
    SettingsTextController& defaultText() { return *optionTexts_[0].controller; }
    SettingsTextController& hintText() { return *optionTexts_[1].controller; }
    SettingsTextController& textboxName() { return *optionTexts_[2].controller; }
    SettingsTextController& toggleName() { return *optionTexts_[3].controller; }
    SettingsTextController& checkboxName() { return *optionTexts_[4].controller; }
    SettingsTextController& min() { return *numberTexts_[0].controller; }
    SettingsTextController& max() { return *numberTexts_[1].controller; }
    SettingsTextController& step() { return *numberTexts_[2].controller; }
    SettingsTextController& initialValue() { return *numberTexts_[3].controller; }
    // The eleven a settings body binds to (More Info is edited from the header).
    FieldSettingsControllers settingsControllers();

    // Applies `edit` to a copy of the working options and keeps the copy; the unfocused "min",
    // "max", "step", "initialValue", "toggleName" and "checkedLabel" texts show the new values;
    // reports the copy through onOptionsChanged; then optionsUpdated(rebuild).
    void updateOptions(const FieldOptionsEdit& edit, bool rebuild = false);

    void commitLabel();
    void commitDescription();
    void commitMoreInfo();
    void commitDefaultText();
    void commitHintText();
    void commitTextboxName();
    void commitToggleName();
    void commitCheckboxName();
    void commitNumberSettings();
    // The nine commits in that order.
    void flushPendingEdits();

    // Whether the input of any of the twelve texts has the focus.
    bool anyInputFocused() const;

    // The field as the preview shows it: the typed texts trimmed (an empty description or More
    // Info, and More Info while `dragging`, left out), the option texts set or removed, and the
    // number texts read as numbers (removed when not a number), without the commit's limits.
    FormField displayField(bool dragging) const;

    // The builder's field again with the same id: the working options become a copy of its
    // options at once.
    void followField(const FormField& next);
    // After that (after the frame): each text whose value the builder changed from `previous` to
    // `next` shows the new value unless its input has the focus, and counts as committed.
    void showChangedTexts(const FormField& previous, const FormField& next);
    // Another field: its options, and its texts as the last committed ones. Its texts reach the
    // inputs with showFieldTexts (after the frame).
    void resetToField(const FormField& next);
    // Every text whose input has no focus shows the field's value (absent: empty).
    void showFieldTexts();

signals:
    // One of the twelve texts changed.
    void textsChanged();
    // The input of one of them gained or lost the focus.
    void focusChanged();
    void optionsUpdated(bool rebuild);

private:
    struct OptionText {
        SettingsTextController* controller;
        const char* key;
        std::optional<QString> committed;
    };
    struct NumberText {
        SettingsTextController* controller;
        const char* key;
        QString committed;
    };

    SettingsTextController* makeController();
    void commitOptionText(OptionText& text);
    void takeCommittedTexts();
    // Shows `text` in `controller` unless its input has the focus.
    static void showUnlessFocused(SettingsTextController& controller, const QString& text);

    FormField field_;
    Json options_;
    Commits commits_;
    SettingsTextController* label_;
    SettingsTextController* description_;
    SettingsTextController* moreInfo_;
    std::array<OptionText, 5> optionTexts_;
    std::array<NumberText, 4> numberTexts_;
    QString committedLabel_;
    std::optional<QString> committedDescription_;
    std::optional<QString> committedMoreInfo_;
};

// A deep copy of an options map; anything but a map gives an empty one.
Json cloneFieldOptions(const Json& options);

}  // namespace sk
