#pragma once

#include "ui/theme/color_scheme.h"

#include <QFont>

namespace sk {

// What a statistics chart card paints with: the colour roles of a scheme (an entry without a
// colour of its own takes the primary colour) and the sizes of its texts in logical pixels.
struct StatisticsChartLook {
    ColorScheme colours;
    double bodySmall = 12;   // legend chips, axis labels, value labels
    double bodyMedium = 14;  // "No chart data"
    double titleSmall = 14;  // the card's title

    // The installed theme's colours at the program's text sizes.
    static StatisticsChartLook installed();
    // The look of the charts a PDF shows: the default light theme, as on paper, with the
    // export's larger texts (13.5, 15 and 17 pixels).
    static StatisticsChartLook exportedPicture();

    // The program's font at `pixels` logical pixels (fractions kept), bold or regular.
    static QFont font(double pixels, bool bold);
};

}  // namespace sk
