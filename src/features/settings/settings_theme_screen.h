#pragma once

#include "state/notifications/app_notification_service.h"
#include "state/settings/app_theme_settings_notifier.h"
#include "ui/router/page_back_handler.h"

#include <QWidget>

#include <array>

class QLabel;
class QPushButton;

namespace sk {

class AppRouter;
class ThemeModeButton;
class ThemePresetGrid;
class ThemePresetListModel;
class ThemeSwatch;
class GuidedTutorialTarget;

// The theme page ("/settings/theme"): the theme mode, the decoration intensity, swatches of the
// active colours with the reserved artwork slots, and the colour presets as a grid of tiles. Each
// choice is stored at once through the notifier and the whole program re-themes; the page shows
// only the notifier's state. A refused write shows a warning. A back request goes back, to
// "/settings/general" when there is nothing to go back to.
class SettingsThemeScreen final : public QWidget, public PageBackHandler {
    Q_OBJECT
public:
    // All must outlive the screen.
    SettingsThemeScreen(AppThemeSettingsNotifier& theme, AppNotificationService notifications, AppRouter& router,
                        QWidget* parent = nullptr);

    ThemeModeButton* modeButton(AppThemeMode mode) const { return modes_[static_cast<std::size_t>(mode)]; }
    QPushButton* intensityButton(AppThemeDecorationIntensity intensity) const {
        return intensity == AppThemeDecorationIntensity::subtle ? subtle_ : expressive_;
    }
    const std::array<ThemeSwatch*, 3>& swatches() const { return swatches_; }
    const std::array<QLabel*, 3>& artworkLines() const { return artwork_; }
    ThemePresetGrid* presetGrid() const { return grid_; }
    ThemePresetListModel* presets() const { return presets_; }
    // The theme mode card, the guided tour's "App Theme".
    GuidedTutorialTarget* tourTarget() const { return tourTarget_; }

    void handleBackRequest() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    QWidget* modeCard();
    QWidget* decorationCard();
    QWidget* previewCard();
    QWidget* presetsCard();
    void report(const Result<Unit, RepositoryError>& stored);
    void retranslate();
    void showState();

    AppThemeSettingsNotifier& theme_;
    AppNotificationService notifications_;
    AppRouter& router_;
    std::array<ThemeModeButton*, 3> modes_{};
    QPushButton* subtle_ = nullptr;
    QPushButton* expressive_ = nullptr;
    std::array<ThemeSwatch*, 3> swatches_{};
    std::array<QLabel*, 3> artwork_{};
    QLabel* modeHeading_ = nullptr;
    QLabel* previewHeading_ = nullptr;
    ThemePresetListModel* presets_ = nullptr;
    ThemePresetGrid* grid_ = nullptr;
    GuidedTutorialTarget* tourTarget_ = nullptr;
};

}  // namespace sk
