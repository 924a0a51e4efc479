#pragma once

#include "features/fill/class_selector/compiler/records_compiler_panel_decisions.h"
#include "ui/filters/history_filter_sheet.h"

#include <QWidget>

#include <functional>
#include <optional>

class QBoxLayout;
class QLabel;
class QPushButton;

namespace sk {

class AppAnchorDropdownField;
class ClassSelectorSources;
class Clock;
class DesktopSeam;
class ElidedTextLabel;
class RecordChipWrap;

// What an editable panel reads and uses beyond its inputs; each must outlive the panel.
struct RecordsCompilerPanelSeams {
    ClassSelectorSources& sources;  // the form templates and the active saved records, followed
    DesktopSeam& desktop;           // runs the picker
    const Clock& clock;             // today, where the picker's date pickers start
    FilterDatePicker pickDate = pickFilterDateFromCalendar;
};

// The view and editor of a compiling class selector's value: the runtime filter (a field of the
// source form and one of its values), "Selected records: n/m" with "Add Records", the hint, the
// warning of a source form missing on this device, the validation message, and the numbered
// chips of the compiled records (removed, reordered) or the empty text.
//
// Every change leaves through the change handler as one whole payload; the panel keeps only the
// teacher's filter choice and shows what its inputs bring back. Two kinds:
//  - read-only: a stored value looked at (a saved record, the builder's preview); it reads
//    nothing but its inputs, and nothing reacts;
//  - editable: follows the form templates and saved records through its seams, and opens the
//    picker "Select Records To Compile" whose Apply replaces the value.
class ClassSelectorRecordsCompilerPanel final : public QWidget {
    Q_OBJECT
public:
    using ChangeHandler = std::function<void(const ClassSelectorRecordsCompilerPayload&)>;

    // Read-only, whatever `inputs.locked` says.
    ClassSelectorRecordsCompilerPanel(RecordsCompilerPanelInputs inputs, const ClassSelectorRecordsCompilerService& service,
                                      QWidget* parent = nullptr);
    // Editable unless `inputs.locked`; `onChanged` receives every new value.
    ClassSelectorRecordsCompilerPanel(RecordsCompilerPanelInputs inputs, ChangeHandler onChanged,
                                      RecordsCompilerPanelSeams seams, const ClassSelectorRecordsCompilerService& service,
                                      QWidget* parent = nullptr);
    ~ClassSelectorRecordsCompilerPanel() override;

    // New inputs from the host (after each change of the fill).
    void setInputs(RecordsCompilerPanelInputs inputs);
    const RecordsCompilerPanelInputs& inputs() const { return inputs_; }
    bool canMutate() const { return !inputs_.locked && onChanged_ && seams_; }
    const RecordsCompilerContext& context() const { return context_; }

    // Opens the picker and hands its Apply on; nothing when the panel cannot change its value or no
    // class is chosen.
    void openPicker();

    QWidget* filterControls() const { return filterBox_; }
    AppAnchorDropdownField* fieldDropdown() const { return fieldDropdown_; }
    AppAnchorDropdownField* valueDropdown() const { return valueDropdown_; }
    QString countText() const;
    QPushButton* addRecordsButton() const { return add_; }
    QLabel* warning() const { return warning_; }
    QLabel* emptyText() const { return empty_; }
    RecordChipWrap* chips() const { return chips_; }

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    void refresh();
    void refreshFilter(bool filterEnabled);
    void chooseFilterField(const QVariant& value);
    void chooseFilterValue(const QVariant& value);
    void report(const ClassSelectorRecordsCompilerPayload& payload);

    RecordsCompilerPanelInputs inputs_;
    ChangeHandler onChanged_;
    std::optional<RecordsCompilerPanelSeams> seams_;
    const ClassSelectorRecordsCompilerService& service_;
    RecordsCompilerFilterChoice choice_;
    RecordsCompilerContext context_;

    QWidget* filterBox_ = nullptr;
    QBoxLayout* filterLayout_ = nullptr;
    AppAnchorDropdownField* fieldDropdown_ = nullptr;
    AppAnchorDropdownField* valueDropdown_ = nullptr;
    ElidedTextLabel* count_ = nullptr;
    QPushButton* add_ = nullptr;
    QLabel* hint_ = nullptr;
    QLabel* warning_ = nullptr;
    QLabel* validation_ = nullptr;
    RecordChipWrap* chips_ = nullptr;
    QLabel* empty_ = nullptr;
};

}  // namespace sk
