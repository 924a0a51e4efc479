#include "ui/root/root_view.h"

#include "ui/root/auth_deeplink_logger.h"
#include "ui/root/starting_page.h"
#include "ui/texts/app_texts.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/theme_installer.h"

namespace sk {

const QStringList& RootView::hostNames() {
    static const QStringList names = {
        QStringLiteral("AccountSessionBootstrapGate"), QStringLiteral("AppUpdatePromptHost"),
        QStringLiteral("AutomaticOnlineSyncHost"),     QStringLiteral("AuthDeeplinkLogger"),
        QStringLiteral("AccountUserIdSetupGate"),
    };
    return names;
}

RootView::RootView(AppThemeSettingsNotifier& theme, TextSetInstaller& texts, bool desktopIsDark, QWidget* parent)
    : QMainWindow(parent), theme_(theme), texts_(texts), desktopIsDark_(desktopIsDark), pages_(new QStackedWidget) {
    setWindowTitle(kAppWindowTitle);
    PassThroughHost* outer = nullptr;
    for (const QString& name : hostNames()) {
        PassThroughHost* host = nullptr;
        if (name == u"AuthDeeplinkLogger") {
            deeplinkLogger_ = new AuthDeeplinkLogger;
            host = deeplinkLogger_;
        } else if (name == u"AppUpdatePromptHost") {
            updatePromptHost_ = new AppUpdatePromptHost;
            host = updatePromptHost_;
        } else if (name == u"AutomaticOnlineSyncHost") {
            automaticSyncHost_ = new AutomaticOnlineSyncHost;
            host = automaticSyncHost_;
        } else if (name == u"AccountSessionBootstrapGate") {
            sessionGate_ = new AccountSessionBootstrapGate;
            host = sessionGate_;
        } else {  // the innermost, "AccountUserIdSetupGate"
            userIdGate_ = new AccountUserIdSetupGate;
            host = userIdGate_;
        }
        if (outer) {
            outer->setChild(host);
        } else {
            setCentralWidget(host);
        }
        hosts_.append(host);
        outer = host;
    }
    pages_->setObjectName(QStringLiteral("RootViewPages"));
    outer->setChild(pages_);
    // The theme before the first page: working it out needs no fonts, so it is done while the
    // system's fonts are still being read, and the page's first text is polished once, in it.
    installTheme();
    showPage(new StartingPage);
    connect(&theme_, &AppThemeSettingsNotifier::changed, this, &RootView::installTheme);
    // The first size on a laptop; the geometry keeper fits it to a smaller screen.
    resize(1280, 800);
}

void RootView::showPage(QWidget* page) {
    QWidget* before = pages_->currentWidget();
    // Without a page the area holds an empty box of no size.
    QWidget* shown = page ? page : new QWidget;
    if (!page) shown->setFixedSize(0, 0);
    pages_->addWidget(shown);
    pages_->setCurrentWidget(shown);
    if (before) {
        pages_->removeWidget(before);
        delete before;
    }
}

QWidget* RootView::currentPage() const { return pages_->currentWidget(); }

void RootView::setLocale(AppLocale locale) { texts_.use(locale); }

void RootView::setDesktopIsDark(bool dark) {
    if (dark == desktopIsDark_) return;
    desktopIsDark_ = dark;
    installTheme();
}

bool RootView::showsDark() const { return showsDarkTheme(theme_.state().mode, desktopIsDark_); }

void RootView::installTheme() {
    const AppThemeSettings& settings = theme_.state();
    installAppTheme(showsDark() ? AppTheme::dark(settings) : AppTheme::light(settings));
}

}  // namespace sk
