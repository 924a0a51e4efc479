#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

namespace sk {

// What the document module's Qt Charts draw for a statistics chart card, worked out beforehand by
// the card (statistics_chart_views.h): texts, numbers, colours and fonts, nothing left to decide.

// Bars 28 pixels wide, one per entry in its colour, over a value axis from 0 to `top` labelled
// (with `valueLabelFormat`, printf style) and ruled every `step`; each bar's axis label under it
// (HTML), and its bubble lines, when it has any, in a dark bubble 16 pixels above it.
struct StatisticsBarChartDrawing {
    struct Bar {
        QString axisLabel;
        double value = 0;
        QColor colour;
        QStringList bubbleLines;
    };

    QList<Bar> bars;
    double top = 1;
    double step = 1;
    QString valueLabelFormat;
    QFont labelFont;
    QFont bubbleFont;
    QColor labelColour;
    QColor gridColour;
    bool showZeroGridLine = true;
    // Bubbles kept inside the plot area; else they may rise over it up to the chart's top.
    bool fitBubblesInside = false;
};

// A ring 56 pixels out around a hole of 36, a section per slice in its colour, 2 pixels apart
// (in `borderColour`), each with its label inside in white when labels show.
struct StatisticsRingChartDrawing {
    struct Slice {
        QString label;
        double value = 0;
        QColor colour;
    };

    QList<Slice> slices;
    QColor borderColour;
    QFont labelFont;
    bool showLabels = false;
};

}  // namespace sk
