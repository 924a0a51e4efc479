/*
 * Looks each named text up through tr() at the moment of the call, so a view must ask again after
 * a change of language.
 */
#include "ui/texts/app_texts.h"

#include <QLocale>

namespace sk {

QString AppTexts::localeName() { return isMalay() ? QStringLiteral("ms") : QStringLiteral("en"); }

// Goes by Qt's default locale, not by the translator, so it is true even when the Malay file
// failed to load.
bool AppTexts::isMalay() { return QLocale().language() == QLocale::Malay; }

QString AppTexts::title() { return tr("Title"); }
QString AppTexts::remove() { return tr("Remove"); }
QString AppTexts::statisticsChartsTitle() { return tr("Charts"); }
QString AppTexts::statisticsSummaryTitle() { return tr("Summary"); }
QString AppTexts::statisticsBreakdownTitle() { return tr("Breakdown"); }
QString AppTexts::statisticsSourcePrefix() { return tr("Source"); }
QString AppTexts::statisticsVisualBarChart() { return tr("Bar chart"); }
QString AppTexts::statisticsVisualPieChart() { return tr("Pie chart"); }
QString AppTexts::statisticsNotConnectedDisplay() { return tr("NOT CONNECTED TO ANY FIELD"); }

// QString::number ignores the locale: 1200 gives "...and 1200 more errors".
QString AppTexts::andMoreErrors(int count) {
    //: The count is written in plain digits; keep the three pieces as they are.
    return tr("...and %1 more errors").arg(QString::number(count));
}

}  // namespace sk
