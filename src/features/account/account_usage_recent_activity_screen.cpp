/*
 * Switches between three stacked pages: a loading indicator, a message for a failed feed, and the
 * timeline under its header card. The constructor builds the widgets once and ends in retranslate,
 * which sets the fixed texts and calls showState; showState reads the feed and picks the page. A
 * refresh therefore changes texts, visibility and the model's events but keeps the widgets. A
 * language change runs retranslate again.
 */
#include "features/account/account_usage_recent_activity_screen.h"

#include "application/errors/user_facing_error.h"
#include "features/account/usage_timeline_delegate.h"
#include "features/account/usage_timeline_model.h"
#include "features/settings/settings_page_parts.h"
#include "features/account/usage_overview.h"
#include "ui/cards/content_card.h"
#include "ui/loading/media_processing_loading_indicator.h"
#include "ui/theme/box_look.h"
#include "ui/theme/color_blend.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/tutorials/guided_tutorial_target.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/scroll/app_silky_scroll.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace sk {
namespace {

// A pill with a glyph and a short text; the text label comes back.
QWidget* summaryChip(const QString& icon, QLabel** text, QWidget* parent) {
    const ColorScheme scheme = installedColorScheme();
    auto* chip = new QWidget(parent);
    setBoxLook(*chip, {withOpacity(scheme.primary, 0.10), Qt::transparent, 14});
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(10, 5, 12, 5);
    row->setSpacing(6);
    auto* glyph = new QLabel(chip);
    glyph->setPixmap(materialIcon(icon, scheme.primary).pixmap(16, 16));
    row->addWidget(glyph);
    *text = new QLabel(chip);
    (*text)->setFont(sizedFont((*text)->font(), 13, QFont::DemiBold));
    row->addWidget(*text);
    return chip;
}

}  // namespace

AccountUsageRecentActivityScreen::AccountUsageRecentActivityScreen(UsageStatsFeed feed, AppRouter& router,
                                                                   QWidget* parent)
    : QWidget(parent), feed_(std::move(feed)), router_(router) {
    setObjectName(QStringLiteral("AccountUsageRecentActivityScreen"));
    pages_ = new QStackedLayout(this);
    loading_ = new QWidget(this);
    auto* centre = new QVBoxLayout(loading_);
    centre->addWidget(new MediaProcessingLoadingIndicator(32, {}, {}, loading_), 0, Qt::AlignCenter);
    // A stacked layout makes its first page the current one, so the indicator is up until
    // showState chooses.
    pages_->addWidget(loading_);
    message_ = settingsCardText(16, false, this);
    message_->setObjectName(QStringLiteral("UsageTimelineMessage"));
    message_->setAlignment(Qt::AlignCenter);
    message_->setMargin(24);
    pages_->addWidget(message_);

    content_ = new QWidget(this);
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(9, 16, 9, 16);
    column->setSpacing(12);
    // headerCard() also sets title_, intro_, countChip_ and localChip_, so it must run before
    // retranslate uses them. The target's title starts out empty for the same reason: retranslate
    // fills it in.
    tourTarget_ = new GuidedTutorialTarget(headerCard(), QString());
    column->addWidget(tourTarget_);

    empty_ = new QWidget(content_);
    empty_->setObjectName(QStringLiteral("UsageTimelineEmpty"));
    auto* emptyColumn = new QVBoxLayout(empty_);
    emptyColumn->addStretch(1);
    emptyTitle_ = new QLabel(empty_);
    emptyTitle_->setFont(sizedFont(emptyTitle_->font(), 16, QFont::Bold));
    emptyTitle_->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(emptyTitle_);
    emptyHint_ = settingsCardText(14, true, empty_);
    emptyHint_->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(emptyHint_);
    emptyColumn->addStretch(1);
    // The empty notice and the timeline both have stretch 1, but showState shows one of them at a
    // time. A hidden widget takes no room in the layout, so the visible one gets the whole height
    // below the header.
    column->addWidget(empty_, 1);

    model_ = new UsageTimelineModel(this);
    timeline_ = new QListView(content_);
    timeline_->setObjectName(QStringLiteral("UsageTimeline"));
    timeline_->setModel(model_);
    timeline_->setItemDelegate(new UsageTimelineDelegate(timeline_));
    // Every row is 104 px: the view lays out only what it shows.
    timeline_->setUniformItemSizes(true);
    timeline_->setFrameShape(QFrame::NoFrame);
    // Scrolling by item would jump a full row of 104 px at a time.
    timeline_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    timeline_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    timeline_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The viewport leaves its background unpainted, so what lies behind the list shows through.
    timeline_->viewport()->setAutoFillBackground(false);
    new AppSilkyScroll(timeline_);
    column->addWidget(timeline_, 1);
    pages_->addWidget(content_);
    // Comes last because it touches the header labels, the empty notice, the model and the list,
    // which must exist by then.
    retranslate();
}

QWidget* AccountUsageRecentActivityScreen::headerCard() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(8);
    title_ = settingsCardHeading(content);
    title_->setFont(sizedFont(title_->font(), 18, QFont::Bold));
    column->addWidget(title_);
    intro_ = settingsCardText(14, true, content);
    column->addWidget(intro_);
    auto* chips = new QHBoxLayout;
    chips->setSpacing(8);
    // summaryChip stores the new label in countChip_, which is why it can be named on the next
    // line.
    chips->addWidget(summaryChip(QStringLiteral("history"), &countChip_, content));
    countChip_->setObjectName(QStringLiteral("UsageTimelineCount"));
    chips->addWidget(summaryChip(QStringLiteral("shield"), &localChip_, content));
    chips->addStretch(1);
    column->addLayout(chips);
    return new ContentCard(content);
}

// Tells which page is on show, not what the feed says now: the two can differ until the next
// showState.
bool AccountUsageRecentActivityScreen::isLoading() const { return pages_->currentWidget() == loading_; }

void AccountUsageRecentActivityScreen::showState() {
    const AsyncValue<UsageStatsState>& value = feed_();
    // Tested first, so a feed that is loading shows the indicator even if it also carries an error
    // or older data.
    if (value.isLoading()) {
        pages_->setCurrentWidget(loading_);
        return;
    }
    if (value.hasError()) {
        // The feed's own message goes through the sanitizer together with a general text in the
        // user's language, rather than straight onto the page.
        message_->setText(sanitizeUserFacingErrorMessage(
            value.errorMessage(), UsageTexts::tr("Unable to load recent activity right now.")));
        pages_->setCurrentWidget(message_);
        return;
    }
    const std::vector<UsageRecentEvent>& events = value.data().recentEvents;
    // The comparison spares the list when a refresh brings the same events. retranslate cannot
    // rely on it, since equal events would keep rows in the old language, and so it sets the model
    // itself.
    if (events != model_->events()) model_->setEvents(events);
    countChip_->setText(usageTrackedActionsCount(events.size()));
    empty_->setVisible(events.empty());
    timeline_->setVisible(!events.empty());
    // Gives the list a current row to start from, the first one. A row that is already current
    // stays so across refreshes that leave the model alone.
    if (!events.empty() && !timeline_->currentIndex().isValid()) timeline_->setCurrentIndex(model_->index(0));
    pages_->setCurrentWidget(content_);
}

// Sets the texts that do not depend on the feed. The count and the error message do, so they are
// left to the showState call at the end, which must follow the model update to find the events
// already in place.
void AccountUsageRecentActivityScreen::retranslate() {
    tourTarget_->setTitle(UsageTexts::tr("Recent Activity"));
    title_->setText(UsageTexts::tr("Full local timeline"));
    intro_->setText(UsageTexts::tr("This timeline stays on this device and only builds visible rows, so large "
                                   "histories remain smooth."));
    localChip_->setText(UsageTexts::tr("Local only"));
    emptyTitle_->setText(UsageTexts::tr("No Recent Activity"));
    emptyHint_->setText(UsageTexts::tr("Tracked actions on this device will appear here."));
    // The rows' texts follow the language: the model makes them again.
    if (const AsyncValue<UsageStatsState>& value = feed_(); value.hasData()) model_->setEvents(value.data().recentEvents);
    showState();
}

void AccountUsageRecentActivityScreen::handleBackRequest() {
    goBackFromSettingsPage(router_, QStringLiteral("/settings/usage"));
}

void AccountUsageRecentActivityScreen::changeEvent(QEvent* event) {
    // Translated texts are stored in the labels when set, so they have to be set again here; the
    // widgets themselves stay.
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

}  // namespace sk
