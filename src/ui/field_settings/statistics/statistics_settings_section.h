#pragma once

#include "ui/field_settings/field_settings_section.h"
#include "ui/field_settings/statistics/statistics_settings_rules.h"

#include <QStringList>

#include <array>
#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class QToolButton;

namespace sk {

class AppAnchorDropdownField;
class AppTextField;
class StatisticsBreakdownChip;
class StatisticsMetricChip;
class StatisticsVisualStyleCard;

// The settings of a statistics field: "Connected Field" (a Class Selector or a Fields List of the
// template whose slot type can be counted, or "Not Connected"), and while connected the summary
// metrics, the breakdown items and the two charts, each group under its own title input.
//
// It shows the working configuration: the stored one re-bound to the template's fields
// (StatisticsSettingsView), so a source that is gone shows as not connected and items of values
// it no longer offers are not shown; building writes nothing. Every change rewrites the whole
// options map from the working configuration as the options hold it at the time of the change,
// so the first change also stores what the re-binding changed, and any other key goes. Changes
// ask no rebuild of the card. The dialogs (adding an item, editing a metric, an item or an item's
// colour in a chart) run through the environment's desktop; without an environment they do not
// open.
class StatisticsSettingsSection final : public FieldSettingsSection {
    Q_OBJECT
public:
    explicit StatisticsSettingsSection(const FieldSettingsInputs& inputs, QWidget* parent = nullptr);

    void refresh(const FieldSettingsInputs& inputs) override;

    // What the breakdown items' reordering reports: the item at `from` goes to `to`, counted in
    // the list without it.
    void moveBreakdownItem(int from, int to);

    const StatisticsSettingsView& view() const { return view_; }
    AppAnchorDropdownField* connectedField() const { return connected_; }
    QLabel* notConnectedText() const { return notConnected_; }
    QWidget* groups() const { return groups_; }
    AppTextField* summaryLabel() const { return summaryLabel_; }
    AppTextField* breakdownLabel() const { return breakdownLabel_; }
    AppTextField* chartsLabel() const { return chartsLabel_; }
    // The metric chips in kind order; those the source does not support are hidden.
    const std::array<StatisticsMetricChip*, 7>& metricChips() const { return metricChips_; }
    // The chips of the metrics that show, in kind order.
    std::vector<StatisticsMetricChip*> shownMetricChips() const;
    QPushButton* addItemButton() const { return addButton_; }
    QToolButton* addItemIconButton() const { return addIconButton_; }
    const std::vector<StatisticsBreakdownChip*>& breakdownChips() const { return itemChips_; }
    StatisticsVisualStyleCard* visualStyleCard(StatisticsVisualStyleKind kind) const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void write(std::function<void(StatisticsFieldConfig&)> change);
    void connectSource(const QString& value);
    void showConnectedField();
    void showItems();
    void addItem();
    void editMetric(StatisticsSummaryMetricKind kind);
    void editItem(const QString& id);
    void editItemColor(StatisticsVisualStyleKind chart, const StatisticsBreakdownItemConfig& item);
    void retranslate();

    FieldSettingsInputs inputs_;
    StatisticsSettingsView view_;
    AppAnchorDropdownField* connected_;
    QLabel* notConnected_;
    QWidget* groups_;
    std::vector<QLabel*> headings_;
    AppTextField* summaryLabel_;
    std::array<StatisticsMetricChip*, 7> metricChips_{};
    AppTextField* breakdownLabel_;
    QPushButton* addButton_;
    QToolButton* addIconButton_;
    QWidget* items_;
    std::vector<StatisticsBreakdownChip*> itemChips_;
    QStringList shownItemIds_;
    AppTextField* chartsLabel_;
    std::array<StatisticsVisualStyleCard*, 2> cards_{};
};

}  // namespace sk
