#pragma once

#include "ui/field_settings/field_settings_section.h"
#include "ui/field_settings/one_line_export_options_fields.h"
#include "ui/widgets/layout/on_demand_place.h"

#include <QString>

namespace sk {

class AppAnchorDropdownField;
class AppTextField;
class OptionFlagToggleRow;
class ToggleTextButton;

// The format a date ("yyyy-MM-dd"), time ("HH:mm") or date-and-time field ("yyyy-MM-dd HH:mm";
// also any other type) shows when it has none of its own.
QString defaultDateTimeFormat(FormFieldType type);
// The format the field shows: its "format" as stored unless that is blank, else the default.
QString shownDateTimeFormat(FormFieldType type, const Json& options);

// The settings of a date, time or date-and-time field, top to bottom:
// - "One Line": a tap sets "oneLine" true or removes it alone, so "Fixed Left" and "In Between"
//   come back when it is turned on again; while it is on, OneLineExportOptionsFields (made when
//   first shown or asked for);
// - dates and dates with times only, "Language": "App's Language" (removes "dateLanguage"),
//   "English" ("en") and "Bahasa Melayu" ("ms"); a stored language that reads as neither shows
//   "App's Language" and stays until an entry is chosen;
// - the format, read-only: a click, Enter or Space opens the format editor on it; "Confirm"
//   writes the trimmed pattern (the default when that is empty), "Reset" the default, anything
//   else nothing. The editor's example follows the field's language, else the program's.
class DateTimeFieldSettingsSection final : public FieldSettingsSection {
    Q_OBJECT
public:
    explicit DateTimeFieldSettingsSection(const FieldSettingsInputs& inputs, QWidget* parent = nullptr);

    void refresh(const FieldSettingsInputs& inputs) override;

    ToggleTextButton* oneLineToggle() const { return oneLine_; }
    OneLineExportOptionsFields* oneLineOptions() const { return oneLineOptions_->part(); }
    AppAnchorDropdownField* languageField() const { return language_; }  // null for a time field
    AppTextField* formatField() const { return format_; }

    void openFormatEditor();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    FieldSettingsInputs inputs_;
    FormFieldType type_;
    OptionFlagToggleRow* toggles_;
    ToggleTextButton* oneLine_;
    OneLineExportOptionsPlace* oneLineOptions_;
    AppAnchorDropdownField* language_ = nullptr;
    AppTextField* format_;
};

}  // namespace sk
