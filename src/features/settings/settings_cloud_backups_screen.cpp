/*
 * Builds a fixed notice page: a title with a chip beside it, then two paragraphs, in one card at
 * the top of a column. The constructor creates the widgets and ends with retranslate(), which
 * fills the title and the chip; a later language change calls it again through changeEvent(). The
 * paragraphs get their text once, in the constructor, and stay out of that path. The router serves
 * only the back request.
 */
#include "features/settings/settings_cloud_backups_screen.h"

#include "features/settings/settings_page_parts.h"
#include "ui/cards/content_card.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace sk {

SettingsCloudBackupsScreen::SettingsCloudBackupsScreen(AppRouter& router, QWidget* parent)
    : QWidget(parent), router_(router) {
    setObjectName(QStringLiteral("SettingsCloudBackupsScreen"));
    auto* content = new QWidget;
    auto* card = new QVBoxLayout(content);
    card->setContentsMargins(0, 4, 0, 4);
    card->setSpacing(0);
    auto* heading = new QHBoxLayout;
    heading->setSpacing(8);
    title_ = new QLabel(content);
    title_->setFont(sizedFont(title_->font(), 16, QFont::Bold));
    chip_ = new QLabel(content);
    chip_->setObjectName(QStringLiteral("CloudBackupsComingSoon"));
    chip_->setFont(sizedFont(chip_->font(), 12, QFont::DemiBold));
    chip_->setContentsMargins(10, 3, 10, 3);
    // A QLabel does not fill its background by default; without this the Window colour set below
    // would not show.
    chip_->setAutoFillBackground(true);
    QPalette chipColours = chip_->palette();
    chipColours.setColor(QPalette::Window, installedColorScheme().secondaryContainer);
    chipColours.setColor(QPalette::WindowText, installedColorScheme().onSecondaryContainer);
    chip_->setPalette(chipColours);
    heading->addWidget(title_);
    heading->addWidget(chip_);
    heading->addStretch(1);
    card->addLayout(heading);
    card->addSpacing(12);
    // The two paragraphs are one wording in both languages.
    QLabel* paused = settingsCardText(14, false, content);
    paused->setText(QStringLiteral(
        "Cloud backup is paused in this build while real-time sync across devices is being completed."));
    card->addWidget(paused);
    card->addSpacing(8);
    QLabel* target = settingsCardText(14, true, content);
    target->setText(QStringLiteral("Your current pre-runtime QA target is fast, reliable real-time sync across "
                                   "devices. Backup management will return after that flow is fully stabilized."));
    card->addWidget(target);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // settingsPageColumn() hands the inner column back through this pointer, so it must run before
    // anything is added to the column.
    QVBoxLayout* column = nullptr;
    layout->addWidget(settingsPageColumn(this, 0, &column));
    column->addSpacing(9);
    column->addWidget(new ContentCard(content));
    column->addSpacing(24);
    column->addStretch(1);
    // Comes last because it writes to title_ and chip_, which hold no usable pointer until the
    // lines above create them.
    retranslate();
}

void SettingsCloudBackupsScreen::retranslate() {
    title_->setText(tr("Cloud Backup"));
    chip_->setText(tr("Coming Soon"));
}

void SettingsCloudBackupsScreen::handleBackRequest() { goBackFromSettingsPage(router_, QStringLiteral("/settings/data")); }

void SettingsCloudBackupsScreen::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

}  // namespace sk
