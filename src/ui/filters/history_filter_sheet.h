#pragma once

#include "ui/filters/record_filter_options.h"

#include <QDialog>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace sk {

class Clock;
class DateSelectionTile;

// Asks for a day, starting at `initial`, between 1 January 2000 and 1 January 2100; none when
// the teacher cancels.
using FilterDatePicker = std::function<std::optional<QDate>(QWidget* parent, QDate initial)>;
// The calendar dialog.
std::optional<QDate> pickFilterDateFromCalendar(QWidget* parent, QDate initial);

// The sheet in which the teacher picks the date range of a timeline: "Filter" with "Clear all"
// while a bound is set, the From and To rows (each cleared on its own) and "Apply". It edits a
// copy; nothing reaches the caller before "Apply". Picking a bound keeps From not after To.
class HistoryFilterSheet final : public QDialog {
    Q_OBJECT
public:
    HistoryFilterSheet(const RecordFilterOptions& start, const Clock& clock, FilterDatePicker picker,
                       QWidget* parent = nullptr);

    // The options as edited so far.
    const RecordFilterOptions& options() const { return options_; }
    // What "Apply" gave; none before, or when the sheet closed another way.
    const std::optional<RecordFilterOptions>& applied() const { return applied_; }

    QPushButton* clearAllButton() const { return clearAll_; }
    QPushButton* applyButton() const { return apply_; }
    DateSelectionTile* fromTile() const { return from_; }
    DateSelectionTile* toTile() const { return to_; }

    // Opens the sheet modally over the parent from the current options; the applied options, or
    // none when it was closed without "Apply".
    static std::optional<RecordFilterOptions> showSheet(QWidget* parent, const RecordFilterOptions& current,
                                                        const Clock& clock,
                                                        FilterDatePicker picker = pickFilterDateFromCalendar);

protected:
    void changeEvent(QEvent* event) override;

private:
    enum class Bound { from, to };
    void pickDate(Bound bound);
    void setOptions(const RecordFilterOptions& options);
    void retranslate();

    RecordFilterOptions options_;
    std::optional<RecordFilterOptions> applied_;
    const Clock& clock_;
    FilterDatePicker picker_;
    QLabel* title_;
    QLabel* heading_;
    QPushButton* clearAll_;
    DateSelectionTile* from_;
    DateSelectionTile* to_;
    QPushButton* apply_;
};

}  // namespace sk
