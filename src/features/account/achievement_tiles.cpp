/*
 * Builds the widgets that show achievements: a tile, a wrapping section of tiles and a compact
 * history row. Tile and row take their words and icon from achievementPresentation(), and the tile
 * takes its state from achievementShownUnlocked(), the same test that sorts the overview's lists,
 * so a tile agrees with the section it is put in. AchievementSection creates its tiles once, in
 * its constructor; later resizes change nothing but widths.
 */
#include "features/account/achievement_tiles.h"

#include "features/account/achievement_overview.h"
#include "features/settings/settings_page_parts.h"
#include "ui/cards/content_card.h"
#include "ui/theme/box_look.h"
#include "ui/theme/color_blend.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/theme/widget_palette.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/layout/flow_layout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace sk {
namespace {

// Material green 700.
const QColor kUnlockedGreen(0x38, 0x8E, 0x3C);

// The icon is rendered once in `colour`, so the label does not follow a later change of theme; the
// widget around it has to be built again for that.
QLabel* glyph(const QString& icon, int size, const QColor& colour, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(materialIcon(icon, colour).pixmap(size, size));
    label->setFixedSize(size, size);
    return label;
}

}  // namespace

// The card comes back without a parent, so the caller has to put it in a layout or delete it.
QWidget* achievementTile(const AccountAchievementProgress& achievement) {
    const ColorScheme scheme = installedColorScheme();
    const AchievementPresentation look = achievementPresentation(achievement.id);
    const bool unlocked = achievementShownUnlocked(achievement);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    auto* square = new QWidget(content);
    // The 24 px glyph centred in this 44 px square leaves 10 px on each side.
    square->setFixedSize(44, 44);
    setBoxLook(*square, {unlocked ? scheme.primaryContainer : scheme.surfaceContainerHighest, Qt::transparent, 14});
    auto* inSquare = new QVBoxLayout(square);
    inSquare->setContentsMargins(0, 0, 0, 0);
    inSquare->addWidget(glyph(look.icon, 24, unlocked ? scheme.onPrimaryContainer : scheme.onSurfaceVariant, square), 0,
                        Qt::AlignCenter);
    top->addWidget(square, 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    auto* title = new QLabel(look.title, content);
    title->setObjectName(QStringLiteral("AchievementTitle"));
    title->setFont(sizedFont(title->font(), 15, QFont::ExtraBold));
    title->setWordWrap(true);
    titles->addWidget(title);
    QLabel* description = settingsCardText(12, true, content);
    description->setText(look.description);
    titles->addWidget(description);
    top->addLayout(titles, 1);
    column->addLayout(top);

    // One colour serves the pill twice: in full for the text and at 12 % opacity for the fill
    // behind it.
    const QColor pillColour = unlocked ? kUnlockedGreen : scheme.onSurfaceVariant;
    auto* pill = new QLabel(unlocked ? AchievementTexts::tr("Unlocked") : AchievementTexts::tr("Locked"), content);
    pill->setObjectName(QStringLiteral("AchievementPill"));
    pill->setFont(sizedFont(pill->font(), 12, QFont::ExtraBold));
    pill->setContentsMargins(10, 3, 10, 3);
    setTextColour(*pill, pillColour);
    setBoxLook(*pill, {withOpacity(pillColour, 0.12), Qt::transparent, 11});
    column->addWidget(pill, 0, Qt::AlignLeft);

    // Unlocked by its count alone (its events have left the list), a tile has no time to tell.
    if (!unlocked || achievement.unlockedAt) {
        QLabel* line = settingsCardText(13, false, content);
        line->setObjectName(QStringLiteral("AchievementUnlockLine"));
        // An unlocked tile gets here only with unlockedAt set, by the condition above, so the
        // dereference holds; a locked one takes the hint and never touches the time.
        line->setText(unlocked ? achievementUnlockedAt(*achievement.unlockedAt) : look.lockedHint);
        column->addWidget(line);
    }
    QLabel* lifetime = settingsCardText(12, true, content);
    lifetime->setObjectName(QStringLiteral("AchievementLifetime"));
    lifetime->setText(achievementLifetimeCount(achievement.progressCount));
    column->addWidget(lifetime);
    auto* card = new ContentCard(content, QMargins(14, 14, 14, 14));
    card->setObjectName(QStringLiteral("AchievementTile"));
    return card;
}

// With no achievements the section holds just the text, tiles() stays empty and empty_ is set;
// otherwise empty_ stays null, which resizeEvent() relies on to tell the two cases apart.
AchievementSection::AchievementSection(const std::vector<AccountAchievementProgress>& achievements,
                                       const QString& empty, QWidget* parent)
    : QWidget(parent) {
    auto* flow = new FlowLayout(this, 12, 12);
    flow->setContentsMargins(0, 0, 0, 0);
    if (achievements.empty()) {
        empty_ = settingsCardText(14, true, this);
        empty_->setObjectName(QStringLiteral("AchievementSectionEmpty"));
        empty_->setText(empty);
        flow->addWidget(empty_);
        return;
    }
    for (const AccountAchievementProgress& achievement : achievements) {
        QWidget* tile = achievementTile(achievement);
        // A starting width; resizeEvent() narrows the tile once the section's real width is known.
        tile->setFixedWidth(kTileWidth);
        flow->addWidget(tile);
        tiles_ << tile;
    }
}

void AchievementSection::resizeEvent(QResizeEvent* event) {
    // A section 300 px wide gets tiles of 300 px, one 800 px wide gets tiles of 340 px. Above 340
    // px the width no longer changes, so the loop leaves the tiles alone.
    const int width = std::min(kTileWidth, event->size().width());
    for (QWidget* tile : tiles_) {
        if (tile->width() != width) tile->setFixedWidth(width);
    }
    // The empty text wraps at the section's width.
    if (empty_) empty_->setFixedWidth(event->size().width());
    QWidget::resizeEvent(event);
}

// The achievement must have an unlock time, since it is dereferenced below without a check.
// Entries of AchievementOverview::history meet this; one unlocked by its count alone does not. The
// row is returned without a parent.
QWidget* achievementHistoryRow(const AccountAchievementProgress& achievement) {
    const AchievementPresentation look = achievementPresentation(achievement.id);
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("AchievementHistoryRow"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(10);
    line->addWidget(glyph(look.icon, 18, installedColorScheme().primary, row), 0, Qt::AlignTop);
    auto* text = new QVBoxLayout;
    text->setSpacing(2);
    auto* title = new QLabel(look.title, row);
    title->setObjectName(QStringLiteral("AchievementHistoryTitle"));
    title->setFont(sizedFont(title->font(), 14, QFont::Bold));
    text->addWidget(title);
    QLabel* when = settingsCardText(12, true, row);
    when->setText(achievementTimeText(*achievement.unlockedAt));
    text->addWidget(when);
    line->addLayout(text, 1);
    return row;
}

}  // namespace sk
