/*
 * Builds the achievements page as a stack of cards under one widget, content_, and replaces that
 * widget whole on each refresh. The constructor sets up the lasting column and calls showState,
 * which reads the feed, drops the old content and inserts the new; a language change takes the
 * same path. The progress bar, summary, sections and history live inside content_, so pointers
 * obtained from the accessors are valid only until the next showState.
 */
#include "features/account/account_achievements_screen.h"

#include "features/account/achievement_overview.h"
#include "features/account/achievement_tiles.h"
#include "features/settings/settings_page_parts.h"
#include "ui/cards/content_card.h"
#include "ui/router/app_router.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/views/adaptive_info_panel.h"
#include "ui/widgets/icons/material_icon.h"

#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <cmath>

namespace sk {
namespace {

// A layout made with a widget installs itself on that widget, so `content` must not have a layout
// yet and needs no setLayout call.
QVBoxLayout* achievementCardColumn(QWidget* content, int spacing) {
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(spacing);
    return column;
}

QLabel* heading(const QString& text, QWidget* parent) {
    QLabel* label = settingsCardHeading(parent);
    label->setText(text);
    return label;
}

QLabel* bodyText(const QString& text, QWidget* parent) {
    QLabel* label = settingsCardText(14, true, parent);
    label->setText(text);
    return label;
}

}  // namespace

AccountAchievementsScreen::AccountAchievementsScreen(Feed feed, AppRouter& router, QWidget* parent)
    : QWidget(parent), feed_(std::move(feed)), router_(router) {
    setObjectName(QStringLiteral("AccountAchievementsScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The page column comes back through &column_, so column_ is null until this call is done.
    layout->addWidget(settingsPageColumn(this, 12, &column_));
    // The stretch takes up the spare height below the cards. showState inserts at index 0, which
    // keeps it last.
    column_->addStretch(1);
    showState();
}

void AccountAchievementsScreen::showState() {
    const AchievementOverview overview = buildAchievementOverview(feed_());
    // On the first run this deletes null, which does nothing. Later it destroys the cards along
    // with their parent and takes the widget out of column_, leaving the stretch alone there. The
    // member pointers into the old content dangle until they are set again below, so nothing may
    // read them in between.
    delete content_;
    content_ = new QWidget;
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto* header = new QWidget;
    QVBoxLayout* headerColumn = achievementCardColumn(header, 10);
    auto* title = new QLabel(AchievementTexts::tr("Achievements"), header);
    title->setFont(sizedFont(title->font(), 24, QFont::ExtraBold));
    headerColumn->addWidget(title);
    headerColumn->addWidget(bodyText(AchievementTexts::tr("Track your first workflow milestones and see which rewards "
                                                          "you have already unlocked on this device."),
                                     header));
    progress_ = new QProgressBar(header);
    progress_->setObjectName(QStringLiteral("AchievementsProgress"));
    progress_->setRange(0, 1000);
    // The bar counts in thousandths, which moves it more finely than whole percents. A fraction of
    // 0.4 sets 400, and 0.6667 sets 667 where a plain cast would cut it to 666.
    progress_->setValue(static_cast<int>(std::lround(overview.fraction * 1000)));
    progress_->setTextVisible(false);
    progress_->setFixedHeight(8);
    headerColumn->addWidget(progress_);
    summary_ = settingsCardText(13, false, header);
    summary_->setObjectName(QStringLiteral("AchievementsSummary"));
    summary_->setText(achievementProgressSummary(overview.unlocked.size(), overview.listed.size()));
    headerColumn->addWidget(summary_);
    column->addWidget(new ContentCard(header));

    auto* info = new QWidget;
    achievementCardColumn(info, 0)->addWidget(new AdaptiveInfoPanel(
        {.glyph = materialIcon(u"offline_bolt", installedColorScheme().onSurfaceVariant),
         .title = AchievementTexts::tr("Stored on this device"),
         .message = AchievementTexts::tr("Achievements are kept locally for this device profile. They do not sync "
                                         "between devices in the current beta.")},
        info));
    column->addWidget(new ContentCard(info));

    // Makes a card with a heading and tiles. `target` is a reference to the member itself, so
    // unlocked_ or locked_ points at the new section as soon as the call returns. The local
    // variables are captured by reference too, so the lambda must not outlive this function.
    auto section = [&](const QString& name, const std::vector<AccountAchievementProgress>& list, const QString& empty,
                       QWidget*& target) {
        auto* content = new QWidget;
        QVBoxLayout* sectionColumn = achievementCardColumn(content, 12);
        sectionColumn->addWidget(heading(name, content));
        target = new AchievementSection(list, empty, content);
        sectionColumn->addWidget(target);
        column->addWidget(new ContentCard(content));
    };
    section(AchievementTexts::tr("Unlocked"), overview.unlocked,
            AchievementTexts::tr("No achievements unlocked yet. Start the guided walkthrough or keep using the app to "
                                 "earn your first one."),
            unlocked_);
    // The text handed over for an empty list is good news here, as nothing is left to unlock,
    // whereas the one above tells the user how to begin.
    section(AchievementTexts::tr("Still locked"), overview.locked,
            AchievementTexts::tr("All available achievements are unlocked on this device."), locked_);

    // Unlike unlocked_ and locked_, which leave their headings outside, history_ is the card's
    // whole content, heading included.
    history_ = new QWidget;
    QVBoxLayout* historyColumn = achievementCardColumn(history_, 10);
    historyColumn->addWidget(heading(AchievementTexts::tr("Recent unlocks"), history_));
    // The column is already installed on history_, so adding a row also makes it a child of
    // history_.
    for (const AccountAchievementProgress& unlock : overview.history) historyColumn->addWidget(achievementHistoryRow(unlock));
    // With no unlocks the loop adds nothing, and this hint stands under the heading in place of
    // the rows.
    if (overview.history.empty()) {
        historyColumn->addWidget(bodyText(AchievementTexts::tr("Your recent unlock history will appear here after you "
                                                               "unlock achievements."),
                                          history_));
    }
    column->addWidget(new ContentCard(history_));

    auto* rewards = new QWidget;
    QVBoxLayout* rewardsColumn = achievementCardColumn(rewards, 8);
    rewardsColumn->addWidget(heading(AchievementTexts::tr("How rewards work"), rewards));
    rewardsColumn->addWidget(bodyText(
        AchievementTexts::tr("Each milestone unlocks after a real action is completed, such as installing a template, "
                             "filling a form, saving a record, or finishing an export. The master reward unlocks after "
                             "the full first workflow is completed end to end."),
        rewards));
    column->addWidget(new ContentCard(rewards));
    column_->insertWidget(0, content_);
    // Shown at once, so the column lays the new cards out at their heights rather than as hidden ones.
    content_->show();
}

// Goes to a fixed page, whichever way the user came here.
void AccountAchievementsScreen::handleBackRequest() { router_.go(QStringLiteral("/account/general")); }

void AccountAchievementsScreen::changeEvent(QEvent* event) {
    // The texts are translated while the cards are built, so a new language means building them
    // again. This reads the feed again as well.
    if (event->type() == QEvent::LanguageChange) showState();
    QWidget::changeEvent(event);
}

}  // namespace sk
