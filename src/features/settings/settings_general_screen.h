#pragma once

#include "features/settings/widgets/secondary_panel_wallpaper_card.h"
#include "state/notifications/app_notification_service.h"
#include "state/settings/startup_preferences_notifier.h"
#include "ui/router/page_back_handler.h"

#include <QWidget>

class QLabel;

namespace sk {

class AppRouter;
class DesktopSeam;
class GuidedTutorialTarget;
class SettingsTileButton;

// What the general settings page works with; all must outlive it.
struct SettingsGeneralSeams {
    StartupPreferencesNotifier& startup;
    WallpaperCardSeams wallpaper;
    DesktopSeam& desktop;
    AppNotificationService notifications;
    AppRouter& router;
};

// The general settings page ("/settings/general"): the start destination ("Default View", chosen
// in a dialog), the wallpaper card of the secondary panel, and what the program does by itself
// ("Behavior", "Confirmation"), which only informs. A refused write of the start destination shows
// a warning and the stored destination stays shown. A back request goes back, to "/home" when
// there is nothing to go back to.
class SettingsGeneralScreen final : public QWidget, public PageBackHandler {
    Q_OBJECT
public:
    explicit SettingsGeneralScreen(SettingsGeneralSeams seams, QWidget* parent = nullptr);

    SettingsTileButton* defaultViewTile() const { return defaultView_; }
    SecondaryPanelWallpaperCard* wallpaperCard() const { return wallpaper_; }
    // The "Display" card, the guided tour's "General".
    GuidedTutorialTarget* tourTarget() const { return tourTarget_; }

    void handleBackRequest() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void openDefaultViewDialog();
    void retranslate();
    void showState();

    StartupPreferencesNotifier& startup_;
    DesktopSeam& desktop_;
    AppNotificationService notifications_;
    AppRouter& router_;
    SettingsTileButton* defaultView_;
    SecondaryPanelWallpaperCard* wallpaper_;
    QList<QLabel*> headings_;
    QLabel* wallpaperText_;
    QWidget* behavior_;
    QWidget* confirmation_;
    GuidedTutorialTarget* tourTarget_ = nullptr;
};

}  // namespace sk
