/*
 * Supplies the small building blocks shared by the cards of the problem report page, along with
 * the function that picks evidence images. The widget helpers read the installed theme when they
 * are called and return a new widget under the given parent, leaving object names and further
 * set-up to the caller.
 */
#include "features/account/problem_report_parts.h"

#include "ui/theme/box_look.h"
#include "ui/theme/color_blend.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/views/adaptive_info_panel.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/platform/file_picker.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

namespace sk {

std::function<std::vector<ChosenEvidenceImage>()> evidenceImagePicker(FilePicker& picker) {
    // Nothing is picked yet: the dialog opens each time the returned function is called. It holds
    // the picker by reference and the texts are translated on each call.
    return [&picker] {
        const FilePickRequest request{ProblemReportTexts::tr("Evidence images"),
                                      ProblemReportTexts::tr("Images"),
                                      {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg")},
                                      true};
        std::vector<ChosenEvidenceImage> chosen;
        // The active window is looked up at the time of the call, and is null when none of the
        // application's windows is active. When no files come back, the result is an empty vector.
        for (PickedFile& file : picker.pickFiles(QApplication::activeWindow(), request)) {
            // The name is copied out before the file is moved into its reader, which from then on
            // owns the file's details. The contents are read only when that reader is called with
            // a byte limit.
            const QString name = file.name;
            chosen.push_back({name, [file = std::move(file)](qsizetype maxBytes) {
                                  return readPickedFile(file, maxBytes);
                              }});
        }
        return chosen;
    };
}

QLabel* problemReportTitle(int pixelSize, QWidget* parent) {
    auto* title = new QLabel(parent);
    title->setFont(sizedFont(title->font(), pixelSize, QFont::Bold));
    title->setWordWrap(true);
    return title;
}

QPushButton* problemReportButton(const QString& icon, ButtonRole role, QWidget* parent) {
    auto* button = new QPushButton(parent);
    applyButtonRole(*button, role);
    // The glyph takes the foreground colour of the same role as the button's look, so the icon
    // matches its text.
    button->setIcon(materialIcon(icon, buttonRoleForeground(role)));
    return button;
}

AdaptiveInfoPanel* problemReportPanel(const char16_t* icon, const QString& title, const QString& message,
                                      QWidget* parent) {
    return new AdaptiveInfoPanel({.glyph = materialIcon(icon, installedColorScheme().onSurfaceVariant),
                                  .title = title,
                                  .message = message},
                                 parent);
}

QLabel* problemReportChip(const QString& text, QWidget* parent) {
    const ColorScheme scheme = installedColorScheme();
    auto* chip = new QLabel(text, parent);
    chip->setFont(sizedFont(chip->font(), 13, QFont::DemiBold));
    chip->setContentsMargins(12, 6, 12, 6);
    setBoxLook(*chip, {withOpacity(scheme.primary, 0.10), scheme.outlineVariant, 10});
    return chip;
}

}  // namespace sk
