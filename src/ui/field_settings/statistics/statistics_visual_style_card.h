#pragma once

#include "domain/schema/statistics/statistics_breakdown_item.h"
#include "domain/schema/statistics/statistics_visual_style.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <vector>

class QLabel;

namespace sk {

class AppTextField;
class StatisticsColorOverrideChip;
class ToggleTextButton;

// One chart of a statistics field: its name and "Enabled" / "Disabled"; while enabled also the
// pills "Legends", "Labels", "Percentage" and "Chart Name", the "Chart Name" input while the
// chart shows its name, and one colour chip per enabled breakdown item under "Chart item colors".
// Every change answers the chart as edited through `onChanged`; a colour chip asks for the
// colour dialog of its item through `onColorTapped`. The name input keeps its own text once made.
class StatisticsVisualStyleCard final : public QWidget {
    Q_OBJECT
public:
    StatisticsVisualStyleCard(StatisticsVisualStyleConfig style,
                              std::function<void(const StatisticsVisualStyleConfig&)> onChanged,
                              std::function<void(const StatisticsBreakdownItemConfig&)> onColorTapped,
                              QWidget* parent = nullptr);

    // Shows this chart and the items; `primary` colours an item without a colour of its own.
    void showStyle(const StatisticsVisualStyleConfig& style, const QList<StatisticsBreakdownItemConfig>& items);

    QLabel* nameLabel() const { return name_; }
    ToggleTextButton* enabledButton() const { return enabled_; }
    ToggleTextButton* legendPill() const { return legend_; }
    ToggleTextButton* labelsPill() const { return labels_; }
    ToggleTextButton* percentagePill() const { return percentage_; }
    ToggleTextButton* chartNamePill() const { return chartName_; }
    AppTextField* chartNameField() const { return chartNameField_; }
    QLabel* colorsCaption() const { return colorsCaption_; }
    const std::vector<StatisticsColorOverrideChip*>& colorChips() const { return colorChips_; }

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void flip(bool StatisticsVisualStyleConfig::*flag);
    void retranslate();

    StatisticsVisualStyleConfig style_;
    QList<StatisticsBreakdownItemConfig> items_;
    std::function<void(const StatisticsVisualStyleConfig&)> onChanged_;
    std::function<void(const StatisticsBreakdownItemConfig&)> onColorTapped_;
    QLabel* name_;
    ToggleTextButton* enabled_;
    QWidget* details_;
    ToggleTextButton* legend_;
    ToggleTextButton* labels_;
    ToggleTextButton* percentage_;
    ToggleTextButton* chartName_;
    AppTextField* chartNameField_;
    QLabel* colorsCaption_;
    QWidget* colors_;
    std::vector<StatisticsColorOverrideChip*> colorChips_;
};

}  // namespace sk
