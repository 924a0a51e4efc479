/*
 * Holds the wording of the statistics settings as static functions, so no object or stored string
 * is involved. Each tr() call looks up the translation afresh, and a widget that has already set
 * such a text keeps the old words until it asks again, as StatisticsVisualStyleCard does on a
 * language change.
 */
#pragma once

#include "domain/schema/statistics/statistics_kinds.h"

#include <QCoreApplication>
#include <QString>

namespace sk {

// The words of a statistics field's settings and of their dialogs, in the installed language.
class StatisticsSettingsTexts {
    // Gives this plain class a static tr() without making it a QObject. The class name is the
    // translation context, so renaming the class would cut the strings off from their
    // translations. The macro ends in private access, which is why `public:` has to follow it.
    Q_DECLARE_TR_FUNCTIONS(StatisticsSettingsTexts)
public:
    static QString connectedField() { return tr("Connected Field"); }
    static QString connectedFieldHint() { return tr("Select a Class Selector or Fields List field"); }
    static QString notConnected() { return tr("Not Connected"); }
    static QString classSelector() { return tr("Class Selector"); }
    static QString fieldsList() { return tr("Fields List"); }

    static QString summaryMetrics() { return tr("Summary metrics"); }
    static QString summaryLabel() { return tr("Summary label"); }
    // "Total", "Not Filled", "Average", "Majority", "Minority", "Minimum", "Maximum".
    static QString metricName(StatisticsSummaryMetricKind kind);

    static QString breakdownItems() { return tr("Breakdown items"); }
    static QString breakdownLabel() { return tr("Breakdown label"); }
    static QString addBreakdownItem() { return tr("Add breakdown item"); }
    // The default label of a breakdown item that counts the empty values.
    static QString notFilled() { return tr("Not Filled"); }

    static QString visualStyles() { return tr("Visual styles"); }
    static QString chartsLabel() { return tr("Charts label"); }
    // Takes its words from AppTexts rather than from this class's translation context.
    static QString chartName(StatisticsVisualStyleKind kind);
    // The card picks this or disabled() from the style's own flag, in showStyle() and again when
    // it retranslates.
    static QString enabled() { return tr("Enabled"); }
    static QString disabled() { return tr("Disabled"); }
    static QString legends() { return tr("Legends"); }
    static QString labels() { return tr("Labels"); }
    static QString percentage() { return tr("Percentage"); }
    // Used twice by the card: as the text of the pill and as the label of the input that the pill
    // reveals.
    static QString chartNameToggle() { return tr("Chart Name"); }
    static QString chartItemColors() { return tr("Chart item colors"); }

    static QString displayLabel() { return tr("Display label"); }
    static QString cancel() { return tr("Cancel"); }
    static QString save() { return tr("Save"); }
    static QString addField() { return tr("Add Field"); }
    static QString customMetricLabel() { return tr("Custom metric label"); }
    static QString clear() { return tr("Clear"); }
    static QString pickColor() { return tr("Pick color"); }
    static QString pickMetricColor() { return tr("Pick metric color"); }
    static QString showThisBreakdownItem() { return tr("Show this breakdown item"); }
    static QString pickBreakdownColor() { return tr("Pick breakdown color"); }
    static QString useBreakdownColor() { return tr("Use breakdown color"); }
};

}  // namespace sk
