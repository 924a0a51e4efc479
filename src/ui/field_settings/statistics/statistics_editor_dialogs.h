#pragma once

#include "domain/schema/statistics/statistics_breakdown_item.h"
#include "domain/schema/statistics/statistics_sources.h"
#include "domain/schema/statistics/statistics_summary_metric.h"

#include <QDialog>
#include <QList>

#include <cstdint>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace sk {

class AppAnchorDropdownField;
class AppColorPickerField;
class AppTextField;
class DesktopSeam;
class ToggleTextButton;

// The modal dialogs of a statistics field's settings. Each works on a copy of what it is given
// and answers the edited copy when saved; "Cancel", Escape or closing it answers nothing. They
// run through the desktop seam (`ask`), and so does the colour picker their colour row opens.

// A colour as the statistics configuration keeps it: ARGB, or none.
using StatisticsColor = std::optional<std::uint32_t>;

// "Add breakdown item": the candidates by label in "Display label", the first chosen; "Add Field"
// answers the chosen one. 360 wide.
class StatisticsAddBreakdownDialog final : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 360;

    StatisticsAddBreakdownDialog(QList<StatisticsSourceOption> candidates, QWidget* parent = nullptr);

    // None when cancelled; nothing opens without candidates.
    static std::optional<StatisticsSourceOption> ask(QWidget* parent, QList<StatisticsSourceOption> candidates,
                                                     DesktopSeam& desktop);

    AppAnchorDropdownField* candidateDropdown() const { return dropdown_; }
    QPushButton* addButton() const { return add_; }
    QPushButton* cancelButton() const { return cancel_; }
    const StatisticsSourceOption& chosen() const { return candidates_[chosen_]; }

private:
    QList<StatisticsSourceOption> candidates_;
    int chosen_ = 0;
    AppAnchorDropdownField* dropdown_;
    QPushButton* cancel_;
    QPushButton* add_;
};

// "Custom metric label": the metric's label override and its colour ("Clear" for none, "Pick
// color" with the picker titled "Pick metric color"). Saving answers the metric with the trimmed
// label (none when blank) and the colour; its kind and enabled flag unchanged.
class StatisticsMetricEditorDialog final : public QDialog {
    Q_OBJECT
public:
    StatisticsMetricEditorDialog(StatisticsSummaryMetricConfig metric, DesktopSeam& desktop, QWidget* parent = nullptr);

    static std::optional<StatisticsSummaryMetricConfig> ask(QWidget* parent, const StatisticsSummaryMetricConfig& metric,
                                                            DesktopSeam& desktop);
    StatisticsSummaryMetricConfig edited() const;

    AppTextField* labelField() const { return label_; }
    AppColorPickerField* colorField() const { return color_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    StatisticsSummaryMetricConfig metric_;
    AppTextField* label_;
    AppColorPickerField* color_;
    QPushButton* cancel_;
    QPushButton* save_;
};

// "Display label": the item's label, "Show this breakdown item" and its colour (picker titled
// "Pick breakdown color"). Saving answers the item with the trimmed label (empty when blank), the
// flag and the colour; its id, kind, key and position unchanged.
class StatisticsBreakdownEditorDialog final : public QDialog {
    Q_OBJECT
public:
    StatisticsBreakdownEditorDialog(StatisticsBreakdownItemConfig item, DesktopSeam& desktop, QWidget* parent = nullptr);

    static std::optional<StatisticsBreakdownItemConfig> ask(QWidget* parent, const StatisticsBreakdownItemConfig& item,
                                                            DesktopSeam& desktop);
    StatisticsBreakdownItemConfig edited() const;

    AppTextField* labelField() const { return label_; }
    ToggleTextButton* visibleToggle() const { return visible_; }
    AppColorPickerField* colorField() const { return color_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    StatisticsBreakdownItemConfig item_;
    bool visibleOn_;
    AppTextField* label_;
    ToggleTextButton* visible_;
    AppColorPickerField* color_;
    QPushButton* cancel_;
    QPushButton* save_;
};

// One item's colour in one chart, titled "Bar chart: Present": "Use breakdown color" for none,
// or a picked colour. 360 wide.
class StatisticsVisualColorDialog final : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 360;

    StatisticsVisualColorDialog(const QString& title, StatisticsColor color, DesktopSeam& desktop,
                                QWidget* parent = nullptr);

    // The outer none: cancelled; the inner: use the item's own colour.
    static std::optional<StatisticsColor> ask(QWidget* parent, const QString& title, StatisticsColor color,
                                              DesktopSeam& desktop);
    StatisticsColor chosen() const;

    AppColorPickerField* colorField() const { return color_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    AppColorPickerField* color_;
    QPushButton* cancel_;
    QPushButton* save_;
};

}  // namespace sk
