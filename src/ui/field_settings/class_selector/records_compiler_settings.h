#pragma once

#include "application/compiler/class_selector_records_compiler_service.h"
#include "domain/schema/class_selector/class_selector_config.h"
#include "ui/field_settings/class_selector/records_compiler_choices.h"
#include "ui/field_settings/field_settings_section.h"

#include <QWidget>

class QLabel;

namespace sk {

class AppAnchorDropdownField;
class AppTextField;
class ResponsiveSettingsPair;
class SettingsCountSlider;
class ToggleTextButton;

// The Records Compiler block of a Class Selector's settings, shown while the compiler is on: the
// form whose saved records it compiles ("Record Type", among the stored forms whose own Class
// Selector does not compile), how many ("Max Records", once the form is found), "Display Date"
// with the date it shows ("Saved Record Date" or a date field of the form), "Custom Label" with
// the form's text input that labels each record, and the three column headings. A stored form
// that is not among them shows "Missing Record Type dependency"; with no form to offer, a hint
// says how to make one.
//
// It follows the stored forms as they change. A choice the form no longer offers (a custom label,
// a connected date or a filter field) is repaired after the frame, never while refreshing: the
// write reads the options as they are by then and repairs those, at most once a frame.
class RecordsCompilerSettings final : public QWidget {
    Q_OBJECT
public:
    RecordsCompilerSettings(FieldOptionsUpdate update, const FieldInputEnvironment* environment,
                            QWidget* parent = nullptr);

    void refresh(const ClassSelectorFieldConfig& config);
    const RecordsCompilerChoices& choices() const { return choices_; }

    SettingsCountSlider* maxRecordsSlider() const { return maxRecords_; }  // hidden until the form is found
    AppAnchorDropdownField* recordTypeDropdown() const { return recordType_; }
    AppTextField* recordTypeLabelField() const { return recordTypeLabel_; }
    ResponsiveSettingsPair* recordTypePair() const { return recordTypePair_; }
    QWidget* missingBox() const { return missing_; }
    QLabel* missingText() const { return missingText_; }
    QLabel* noFormsHint() const { return noForms_; }
    ToggleTextButton* displayDateToggle() const { return displayDate_; }
    ToggleTextButton* customLabelToggle() const { return customLabel_; }
    ResponsiveSettingsPair* datePair() const { return datePair_; }
    AppAnchorDropdownField* connectedDateDropdown() const { return connectedDate_; }
    AppTextField* dateLabelField() const { return dateLabel_; }
    ResponsiveSettingsPair* customLabelPair() const { return customLabelPair_; }
    AppAnchorDropdownField* connectedLabelDropdown() const { return connectedLabel_; }
    AppTextField* customLabelField() const { return customLabelText_; }
    QLabel* noLabelFieldsText() const { return noLabelFields_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    RecordsCompilerChoices choicesFor(const ClassSelectorFieldConfig& config) const;
    void write(std::function<void(ClassSelectorRecordsCompilerConfig&, const RecordsCompilerChoices&)> change,
               bool rebuild);
    void chooseRecordType(const QString& id);
    void scheduleRepair();
    void showChoices();
    void retranslate();

    FieldOptionsUpdate update_;
    const FieldInputEnvironment* environment_;
    ClassSelectorRecordsCompilerService service_;
    ClassSelectorFieldConfig config_;
    RecordsCompilerChoices choices_;
    bool repairScheduled_ = false;
    QLabel* explanation_;
    SettingsCountSlider* maxRecords_;
    AppAnchorDropdownField* recordType_;
    AppTextField* recordTypeLabel_;
    ResponsiveSettingsPair* recordTypePair_;
    QWidget* missing_;
    QLabel* missingTitle_;
    QLabel* missingText_;
    QLabel* noForms_;
    ToggleTextButton* displayDate_;
    ToggleTextButton* customLabel_;
    AppAnchorDropdownField* connectedDate_;
    AppTextField* dateLabel_;
    ResponsiveSettingsPair* datePair_;
    AppAnchorDropdownField* connectedLabel_;
    QWidget* labelSlot_;
    AppTextField* customLabelText_;
    ResponsiveSettingsPair* customLabelPair_;
    QLabel* noLabelFields_;
};

}  // namespace sk
