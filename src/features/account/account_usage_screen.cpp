/*
 * The page is a header above a stacked body that shows a progress ring, a failure sentence or a
 * column of cards. The constructor makes the ring and the sentence once and ends in showState(),
 * which reads the feed and picks what to show; the cards are thrown away and built anew on each
 * call. Nothing here listens to the feed, so the page's owner has to call showState() when the
 * statistics change. A language change replaces the header and then takes the same path through
 * showState().
 */
#include "features/account/account_usage_screen.h"

#include "application/errors/user_facing_error.h"
#include "features/account/usage_cards.h"
#include "features/settings/settings_page_parts.h"
#include "features/account/usage_overview.h"
#include "ui/cards/content_card.h"
#include "ui/loading/media_processing_loading_indicator.h"
#include "ui/router/app_router.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/tutorials/guided_tutorial_target.h"
#include "ui/views/adaptive_info_panel.h"
#include "ui/widgets/icons/material_icon.h"

#include <QEvent>
#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace sk {

AccountUsageScreen::AccountUsageScreen(UsageStatsFeed feed, AppRouter& router, QWidget* parent)
    : QWidget(parent), feed_(std::move(feed)), router_(router) {
    setObjectName(QStringLiteral("AccountUsageScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(settingsPageColumn(this, 12, &column_));
    tourTarget_ = new GuidedTutorialTarget(headerCard(), UsageTexts::tr("Usage"));
    column_->addWidget(tourTarget_);

    auto* body = new QWidget(this);
    body_ = new QStackedLayout(body);
    loading_ = new QWidget(body);
    auto* centre = new QVBoxLayout(loading_);
    centre->addWidget(new MediaProcessingLoadingIndicator(32, {}, {}, loading_), 0, Qt::AlignCenter);
    body_->addWidget(loading_);
    message_ = settingsCardText(16, false, body);
    message_->setObjectName(QStringLiteral("AccountUsageMessage"));
    message_->setAlignment(Qt::AlignCenter);
    message_->setMargin(24);
    body_->addWidget(message_);
    // The stretch gives the body the height left under the header, so the ring and the sentence
    // are centred in that space.
    column_->addWidget(body, 1);
    showState();
}

QWidget* AccountUsageScreen::headerCard() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(12);
    auto* title = new QLabel(UsageTexts::tr("Usage on this device"), content);
    title->setFont(sizedFont(title->font(), 20, QFont::Bold));
    title->setWordWrap(true);
    column->addWidget(title);
    auto* note = new AdaptiveInfoPanel(
        {.glyph = materialIcon(u"shield", installedColorScheme().onSurfaceVariant),
         .title = UsageTexts::tr("Local only"),
         .message = UsageTexts::tr("This page shows activity tracked on this device only. It is stored locally, is not "
                                   "uploaded to your account, and is not included in profile restore or sync.")},
        content);
    note->setObjectName(QStringLiteral("AccountUsageLocalNote"));
    column->addWidget(note);
    return new ContentCard(content);
}

bool AccountUsageScreen::isLoading() const { return body_->currentWidget() == loading_; }

void AccountUsageScreen::showState() {
    const AsyncValue<UsageStatsState>& value = feed_();
    // The old cards go before the new state is looked at, so cards() and chart() are null while
    // loading and after a failure. chart_ was filled in while those cards were built, so it is
    // cleared along with them.
    if (cards_) {
        body_->removeWidget(cards_);
        delete cards_;
        cards_ = nullptr;
        chart_ = nullptr;
    }
    if (value.isLoading()) {
        body_->setCurrentWidget(loading_);
        return;
    }
    if (value.hasError()) {
        message_->setText(sanitizeUserFacingErrorMessage(
            value.errorMessage(), UsageTexts::tr("Unable to load usage statistics right now.")));
        body_->setCurrentWidget(message_);
        return;
    }
    const UsageStatsState& usage = value.data();
    cards_ = new QWidget;
    cards_->setObjectName(QStringLiteral("AccountUsageCards"));
    auto* column = new QVBoxLayout(cards_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(usageSummaryCard(usage));
    column->addWidget(usageActivityChartCard(usage, &chart_));
    column->addWidget(usageHighlightsCard(usage));
    column->addWidget(usageDeviceCard(usage));
    column->addWidget(usageRecentEventsCard(
        usage, [this] { router_.push(QStringLiteral("/settings/usage/recent-activity")); }));
    column->addStretch(1);
    body_->addWidget(cards_);
    // A stacked layout that already has a current page does not switch to one added later, so the
    // new cards must be made current by hand.
    body_->setCurrentWidget(cards_);
}

// The header's labels take their texts when they are built, so a new language needs a new header.
// The new target takes the old one's place in the column before the old one is deleted; deleting
// first would lose that place.
void AccountUsageScreen::retranslate() {
    QWidget* header = headerCard();
    auto* target = new GuidedTutorialTarget(header, UsageTexts::tr("Usage"));
    column_->replaceWidget(tourTarget_, target);
    delete tourTarget_;
    tourTarget_ = target;
    showState();
}

void AccountUsageScreen::handleBackRequest() { goBackFromSettingsPage(router_, QStringLiteral("/settings/general")); }

void AccountUsageScreen::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

}  // namespace sk
