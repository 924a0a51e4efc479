#pragma once

#include "application/settings/app_locale.h"

#include <QCoreApplication>
#include <QString>

namespace sk {

// The texts the program addresses by name, in the language of the installed text set
// (TextSetInstaller). Every other text is a tr() at the view that shows it.
class AppTexts {
    Q_DECLARE_TR_FUNCTIONS(AppTexts)
public:
    // "en" or "ms": which set is installed.
    static QString localeName();
    static bool isMalay();

    static QString title();
    static QString remove();
    static QString statisticsChartsTitle();
    static QString statisticsSummaryTitle();
    static QString statisticsBreakdownTitle();
    static QString statisticsSourcePrefix();
    static QString statisticsVisualBarChart();
    static QString statisticsVisualPieChart();
    static QString statisticsNotConnectedDisplay();
    // "...and 3 more errors": the pieces joined as they stand, the count in plain digits.
    static QString andMoreErrors(int count);
};

// The program's name as its windows show it, in every language.
inline const QString kAppWindowTitle = QStringLiteral("Quennet: Sheet Keeper");

}  // namespace sk
