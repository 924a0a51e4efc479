/*
 * Holds what the settings pages share: labels in the card styles, the scrolling column, the way
 * back, and the report of a refused write. The functions keep no state; each works on the widgets,
 * router or notifications passed in.
 */
#include "features/settings/settings_page_parts.h"

#include "core/logging/log.h"
#include "state/notifications/app_notification_service.h"
#include "ui/router/app_router.h"
#include "ui/theme/sized_font.h"
#include "ui/widgets/scroll/app_silky_single_child_scroll_view.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace sk {

QLabel* settingsCardHeading(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setFont(sizedFont(label->font(), 16, QFont::DemiBold));
    label->setWordWrap(true);
    return label;
}

QLabel* settingsCardText(int pixelSize, bool muted, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setFont(sizedFont(label->font(), pixelSize, QFont::Normal));
    label->setWordWrap(true);
    if (muted) label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

// `column` must not be null, as it is written without a check. The returned widget goes into the
// page's layout, while the cards go into the layout handed back.
QWidget* settingsPageColumn(QWidget* page, int spacing, QVBoxLayout** column) {
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 24);
    layout->setSpacing(spacing);
    auto* scroll = new AppSilkySingleChildScrollView(content, QMargins(16, 12, 16, 0), page);
    scroll->setFocusPolicy(Qt::NoFocus);
    *column = layout;
    return scroll;
}

void goBackFromSettingsPage(AppRouter& router, const QString& fallback) {
    const AppRouter::State& state = router.state();
    const auto& settings = state.branches[branchIndex(NavDestination::settings)];
    // True for a branch of exactly [SettingsScreen, this page] with at most one root entry: then
    // `fallback` opens directly. With [SettingsScreen, A, B] the size is 3, so `goBack` returns to
    // A.
    const bool onlySectionBelow = state.root.size() <= 1 && state.currentBranch == NavDestination::settings &&
                                  settings.size() == 2 && settings.front().name == QStringLiteral("SettingsScreen");
    if (onlySectionBelow) {
        router.go(fallback);
    } else {
        router.goBack(fallback);
    }
}

void reportRefusedSetting(AppNotificationService& notifications, const QString& what, const RepositoryError& error) {
    // `what` and the error's detail go to the log only; the notification carries the general
    // sentence.
    log("Failed to store " + what + ": " + toText(error) + " " + error.detail, QStringLiteral("Settings"), LogLevel::warning);
    const QString fallback = QCoreApplication::translate("SettingsPages", "The setting could not be saved. Please try again.");
    // The store's error names no sentence of its own: the teacher reads the general one.
    notifications.showWarning(fallback);
}

}  // namespace sk
