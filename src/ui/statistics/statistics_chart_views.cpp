/*
 * Turns a chart's entries into finished drawing data and hands it to the document module, which
 * makes the widget. Both makers first check whether there is something to draw and return a
 * placeholder if not, then resolve texts, colours and fonts from the look, and ask for the
 * module's widgets last. When the module is missing or gives no chart, an empty widget takes its
 * place.
 */
#include "ui/statistics/statistics_chart_views.h"

#include "ui/documents/document_widgets.h"
#include "ui/statistics/statistics_chart_numbers.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QWidget>

#include <algorithm>

namespace sk {
namespace {

// The text in at most `lines` lines of `width`, the last one cut with an ellipsis, as the axis
// labels' HTML.
QString wrapped(const QString& text, const QFont& font, double width, int lines) {
    QTextLayout layout(text, font);
    QStringList kept;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // On the last allowed line the whole rest of the text is elided, not just the part that
        // fits, so that the ellipsis shows that more follows. With `lines` = 2 this happens at the
        // second line, and the loop ends there.
        if (kept.size() == lines - 1) {
            kept << QFontMetricsF(font).elidedText(text.mid(line.textStart()), Qt::ElideRight, width);
            break;
        }
        kept << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    // Escaped only after wrapping, so that a label such as "A < B" is measured by the characters
    // shown and its signs are not read as tags.
    for (QString& line : kept) line = line.toHtmlEscaped();
    return kept.join(QStringLiteral("<br>"));
}

// Draws "No chart data" in the middle of its area.
class NoChartData final : public QWidget {
public:
    NoChartData(const StatisticsChartLook& look, QWidget* parent) : QWidget(parent), look_(look) {
        // The words are painted, not held by a label, so a screen reader can only get them from
        // the accessible name.
        setAccessibleName(text());
    }

    // English in every language, as the chart's own words.
    static QString text() { return QStringLiteral("No chart data"); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setFont(StatisticsChartLook::font(look_.bodyMedium, false));
        painter.setPen(look_.colours.onSurfaceVariant);
        painter.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    StatisticsChartLook look_;
};

// Where the document module is missing, the chart's place stays empty (its loader logs why).
QWidget* chartOrEmpty(QWidget* chart, QWidget* parent) { return chart ? chart : new QWidget(parent); }

}  // namespace

QColor statisticsColour(const std::optional<std::uint32_t>& colorValue, const StatisticsChartLook& look) {
    // fromRgba keeps the alpha in the value: 0x80FF0000 gives a half transparent red, not a solid
    // one.
    return colorValue ? QColor::fromRgba(*colorValue) : look.colours.primary;
}

QColor statisticsTint(QColor colour, double alpha) {
    // Replaces the colour's own alpha instead of multiplying it.
    colour.setAlphaF(static_cast<float>(alpha));
    return colour;
}

QWidget* makeStatisticsBarChart(const StatisticsVisualDisplay& visual, StatisticsBarChartFlags flags,
                                const StatisticsChartLook& look, QWidget* parent) {
    // Entries that are all 0 still get their axis, from 0 to 1, unlike the ring, which needs a
    // value above 0.
    if (visual.entries.empty()) return new NoChartData(look, parent);
    const StatisticsBarScale scale = statisticsBarScale(visual.entries);
    StatisticsBarChartDrawing drawing{
        .top = scale.top,
        .step = scale.step,
        .valueLabelFormat = visual.style.showPercentage ? QStringLiteral("%.0f%%") : QStringLiteral("%.0f"),
        .labelFont = StatisticsChartLook::font(look.bodySmall, false),
        .bubbleFont = StatisticsChartLook::font(look.bodySmall, true),
        .labelColour = look.colours.onSurfaceVariant,
        .gridColour = look.colours.outlineVariant,
        .showZeroGridLine = flags.showZeroGridLine,
        .fitBubblesInside = flags.fitLabelsInsideVertically,
    };
    const double bottomLabelWidth = statisticsBottomLabelWidth(look.bodySmall);
    QStringList labels;
    for (const StatisticsChartEntry& entry : visual.entries) {
        // Labels are compared after wrapping and cutting, so two long texts that end up looking
        // the same count as equal too.
        QString label = wrapped(entry.label, drawing.labelFont, bottomLabelWidth, 2);
        // The axis keeps one of equal labels; a zero-width space keeps each.
        while (labels.contains(label)) label += QChar(0x200B);
        labels << label;
        // Stays empty while the style hides labels, and a bar without lines gets no bubble.
        QStringList bubble;
        if (visual.style.showLabels)
            bubble = {entry.label, formatChartDisplayValue(visual.style.showPercentage, entry.value)};
        drawing.bars.append({label, entry.value, statisticsEntryColour(entry, look), bubble});
    }
    const DocumentWidgets* widgets = documentWidgets();
    return chartOrEmpty(widgets ? widgets->makeBarChart(drawing, parent) : nullptr, parent);
}

QWidget* makeStatisticsPieChart(const StatisticsVisualDisplay& visual, const StatisticsChartLook& look,
                                QWidget* parent) {
    const bool anyValue = std::any_of(visual.entries.begin(), visual.entries.end(),
                                      [](const StatisticsChartEntry& entry) { return entry.value > 0; });
    if (!anyValue) return new NoChartData(look, parent);

    StatisticsRingChartDrawing drawing{.borderColour = look.colours.surfaceContainerLow,
                                       .labelFont = StatisticsChartLook::font(look.bodySmall, true),
                                       .showLabels = visual.style.showLabels};
    for (const StatisticsChartEntry& entry : visual.entries) {
        // Values of 3, 0 and 1 give two slices, the first and the last; each keeps its own entry's
        // colour.
        if (entry.value <= 0) continue;
        const QString label =
            visual.style.showLabels ? formatChartDisplayValue(visual.style.showPercentage, entry.value) : QString();
        drawing.slices.append({label, entry.value, statisticsEntryColour(entry, look)});
    }
    const DocumentWidgets* widgets = documentWidgets();
    return chartOrEmpty(widgets ? widgets->makeRingChart(drawing, parent) : nullptr, parent);
}

}  // namespace sk
