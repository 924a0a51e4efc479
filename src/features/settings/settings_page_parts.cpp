#include "features/settings/settings_page_parts.h"

#include "application/errors/user_facing_error.h"
#include "core/logging/log.h"
#include "state/notifications/app_notification_service.h"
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

void reportRefusedSetting(AppNotificationService& notifications, const QString& what, const RepositoryError& error) {
    log("Failed to store " + what + ": " + toText(error) + " " + error.detail, QStringLiteral("Settings"), LogLevel::warning);
    const QString fallback = QCoreApplication::translate("SettingsPages", "The setting could not be saved. Please try again.");
    notifications.showWarning(userFacingErrorMessage(AnyError(toText(error)), fallback));
}

}  // namespace sk
