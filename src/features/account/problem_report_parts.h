#pragma once

#include "state/account/problem_report_controller.h"
#include "ui/widgets/buttons/button_role.h"

#include <QCoreApplication>
#include <QString>

#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class QWidget;

namespace sk {

class AdaptiveInfoPanel;
class FilePicker;

// The texts of the problem report page.
class ProblemReportTexts {
    Q_DECLARE_TR_FUNCTIONS(ProblemReportTexts)
};

// The evidence image picker over the platform's file picker: PNG and JPEG files, several at once,
// each read only when its turn comes and only to the bytes asked for. `picker` must outlive it.
std::function<std::vector<ChosenEvidenceImage>()> evidenceImagePicker(FilePicker& picker);

// A title of the page's cards in `pixelSize`, bold.
QLabel* problemReportTitle(int pixelSize, QWidget* parent);
// A button in `role`'s look with its Material glyph.
QPushButton* problemReportButton(const QString& icon, ButtonRole role, QWidget* parent);
// A note panel with the Material glyph `icon`, its title and its message.
AdaptiveInfoPanel* problemReportPanel(const char16_t* icon, const QString& title, const QString& message,
                                      QWidget* parent);
// A small rounded chip with `text`.
QLabel* problemReportChip(const QString& text, QWidget* parent);

}  // namespace sk
