#pragma once

#include "features/fill/class_selector/compiler/records_picker_selection.h"
#include "ui/filters/history_filter_sheet.h"

#include <QDialog>

class QLabel;
class QListView;
class QPushButton;
class QScrollArea;
class QStackedWidget;

namespace sk {

class ClassSelectorSources;
class Clock;
class RecordChipWrap;
class RecordsPickerListModel;

// "Select Records To Compile": the saved records the compiler may take for the chosen class and
// source, narrowed by the panel's runtime filter and a range of save days, newest or oldest first.
// The teacher selects up to the maximum (Space or a click on a record), reorders and removes the
// selection as chips, and applies it (Enter); Escape or "Cancel" closes with nothing. The list
// follows new saved records while open. Nothing reaches the panel before Apply, which compiles
// every selected record anew. The dialog stays inside the screen: what lies between its title
// and its buttons scrolls once it outgrows it.
class RecordsPickerDialog final : public QDialog {
    Q_OBJECT
public:
    // What the picker reads and asks; each must outlive it.
    struct Seams {
        ClassSelectorSources& sources;  // the active saved records, followed
        const Clock& clock;             // today, where a date picker without a date starts
        FilterDatePicker pickDate;
    };

    // `service` must outlive the dialog.
    RecordsPickerDialog(RecordsPickerOffer offer, RecordsCompilerPanelInputs inputs, Seams seams,
                        const ClassSelectorRecordsCompilerService& service, QWidget* parent = nullptr);
    ~RecordsPickerDialog() override;

    // What Apply gave; none before it, or when the dialog closed another way.
    const std::optional<ClassSelectorRecordsCompilerPayload>& applied() const { return applied_; }
    const RecordsPickerChoices& choices() const { return choices_; }

    QListView* list() const { return list_; }
    RecordsPickerListModel& model() const { return *model_; }
    RecordChipWrap* chips() const { return chips_; }
    QPushButton* fromButton() const { return from_; }
    QPushButton* toButton() const { return to_; }
    QPushButton* sortButton() const { return sort_; }
    QPushButton* clearButton() const { return clear_; }
    QPushButton* applyButton() const { return apply_; }
    QLabel* emptyText() const { return empty_; }

    // Selects or unselects the record of the list's row.
    void toggleRow(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void build();
    void fitBody();
    void refresh();
    void pickDate(bool from);
    void setChoices(RecordsPickerChoices next);

    RecordsPickerOffer offer_;
    RecordsCompilerPanelInputs inputs_;
    Seams seams_;
    const ClassSelectorRecordsCompilerService& service_;
    RecordsPickerChoices choices_;
    RecordsPickerListing listing_;
    std::optional<ClassSelectorRecordsCompilerPayload> applied_;
    int heightLimit_ = 0;  // the screen's height, less a margin

    QLabel* title_ = nullptr;
    QPushButton* from_ = nullptr;
    QPushButton* to_ = nullptr;
    QPushButton* sort_ = nullptr;
    QPushButton* clear_ = nullptr;
    RecordChipWrap* chips_ = nullptr;
    QScrollArea* body_ = nullptr;
    QStackedWidget* content_ = nullptr;
    QListView* list_ = nullptr;
    RecordsPickerListModel* model_ = nullptr;
    QLabel* empty_ = nullptr;
    QLabel* loadError_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* apply_ = nullptr;
};

}  // namespace sk
