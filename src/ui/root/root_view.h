#pragma once

#include "application/settings/app_locale.h"
#include "ui/root/account_session_bootstrap_gate.h"
#include "ui/root/account_user_id_setup_gate.h"
#include "state/settings/app_theme_settings_notifier.h"
#include "ui/root/app_update_prompt_host.h"
#include "ui/root/auth_deeplink_logger.h"
#include "ui/root/automatic_online_sync_host.h"
#include "ui/root/pass_through_host.h"
#include "ui/texts/text_set_installer.h"

#include <QList>
#include <QMainWindow>
#include <QStackedWidget>

namespace sk {

// The program's main window. It shows the theme of the stored settings (light or dark by their
// mode; `system` follows the desktop), the texts of the current language, and the title
// "Quennet: Sheet Keeper" in every language. Pages are shown inside a chain of application-wide
// hosts, outermost first: the account session gate, the update prompt host, the automatic sync
// host, the sign-in link logger and the user-id gate. The hosts are made once, with the window,
// and stay while the pages below them change. Main thread only.
class RootView final : public QMainWindow {
    Q_OBJECT
public:
    // The host names of the chain, outermost first.
    static const QStringList& hostNames();

    // `theme` and `texts` must outlive the window. `desktopIsDark` is the desktop's brightness,
    // which the `system` mode follows.
    RootView(AppThemeSettingsNotifier& theme, TextSetInstaller& texts, bool desktopIsDark,
             QWidget* parent = nullptr);

    // Shows the page in place of the one before (deleted); the hosts stay. It opens on the
    // starting page; no page shows an empty area.
    void showPage(QWidget* page);
    QWidget* currentPage() const;

    // Makes the locale's texts current: every open window retranslates at once.
    void setLocale(AppLocale locale);
    // The desktop's brightness changed; a `system` mode follows it.
    void setDesktopIsDark(bool dark);

    // The chain's hosts, outermost first.
    QList<PassThroughHost*> hosts() const { return hosts_; }
    // The chain's host that logs the links coming back to the program.
    AuthDeeplinkLogger& deeplinkLogger() const { return *deeplinkLogger_; }
    // The chain's host that offers an update once after the first frame.
    AppUpdatePromptHost& updatePromptHost() const { return *updatePromptHost_; }
    // The chain's host that drives automatic online sync.
    AutomaticOnlineSyncHost& automaticSyncHost() const { return *automaticSyncHost_; }
    // The chain's outermost host, which follows a sign-in with its restore banner, and its
    // innermost, which claims a public user id.
    AccountSessionBootstrapGate& sessionGate() const { return *sessionGate_; }
    AccountUserIdSetupGate& userIdGate() const { return *userIdGate_; }
    // Whether the dark theme shows now.
    bool showsDark() const;

private:
    void installTheme();

    AppThemeSettingsNotifier& theme_;
    TextSetInstaller& texts_;
    bool desktopIsDark_;
    QList<PassThroughHost*> hosts_;
    AuthDeeplinkLogger* deeplinkLogger_ = nullptr;
    AppUpdatePromptHost* updatePromptHost_ = nullptr;
    AutomaticOnlineSyncHost* automaticSyncHost_ = nullptr;
    AccountSessionBootstrapGate* sessionGate_ = nullptr;
    AccountUserIdSetupGate* userIdGate_ = nullptr;
    QStackedWidget* pages_;
};

}  // namespace sk
