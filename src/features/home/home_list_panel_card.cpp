/*
 * Builds a card whose header names it and carries a menu of sections, over a body that holds
 * either a row list or an empty state. A choice in the menu only emits `sectionChosen`; the card
 * changes section when its owner calls `showSection` or `show`. `show` goes through `showSection`
 * first, which keeps title, menu entries and accessible names in step, and then fills the body.
 */
#include "features/home/home_list_panel_card.h"

#include "features/home/home_row_words.h"
#include "features/home/home_texts.h"
#include "features/home/home_tiles.h"
#include "ui/cards/content_card.h"
#include "ui/popover/app_anchor_menu_button.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/icons8_icon.h"
#include "ui/widgets/icons/material_icon.h"

#include <QBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>

namespace sk {
namespace {

constexpr int kSectionMenuWidth = 280;

}  // namespace

// The section starts as the first one `sectionsOf` gives for the card, so that list must never be
// empty.
HomeListPanelCard::HomeListPanelCard(HomeListCard card, const AnimationSeams& seams, QWidget* parent)
    : QWidget(parent), card_(card), section_(sectionsOf(card).front()) {
    picture_ = new QLabel;
    title_ = new QLabel;
    title_->setFont(sizedFont(font(), 16, QFont::Bold));
    gear_ = new QToolButton;
    gear_->setAutoRaise(true);
    gear_->setFocusPolicy(Qt::StrongFocus);
    gear_->setIconSize(QSize(20, 20));
    // Draws on `picture_` and `gear_`, so both have to exist before this call.
    restyle();
    menu_ = new AppAnchorMenuButton(gear_, {}, kSectionMenuWidth);
    // The value is the section's number, as `showSection` put it into the entry, and is cast back
    // here.
    connect(menu_, &AppAnchorMenuButton::selected, this,
            [this](const QVariant& value) { Q_EMIT sectionChosen(HomeListSection(value.toInt())); });

    rows_ = new HomeRowList(HomeRowList::Look::timeline, seams);
    connect(rows_, &HomeRowList::opened, this, &HomeListPanelCard::opened);
    empty_ = new HomePanelEmptyState;
    body_ = new QStackedWidget;
    // The order of adding fixes the page numbers `show` uses: 0 for the rows, 1 for the empty
    // state.
    body_->addWidget(rows_);
    body_->addWidget(homeEmptyStatePage(empty_));

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    header->addWidget(picture_);
    header->addWidget(title_, 1);
    header->addWidget(menu_);
    column->addLayout(header);
    column->addWidget(body_, 1);
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(new ContentCard(content, QMargins(14, 14, 14, 14)));
}

void HomeListPanelCard::show(HomeListSection section, std::vector<HomeListRow> rows) {
    showSection(section);
    if (rows.empty()) {
        empty_->show(homeSectionIcon(section), HomeTexts::emptyTitle(section), HomeTexts::emptyMessage(section));
        body_->setCurrentIndex(1);
    } else {
        rows_->setLook(section == HomeListSection::timeline ? HomeRowList::Look::timeline : HomeRowList::Look::tiles);
        body_->setCurrentIndex(0);
    }
    // Runs for an empty list too, so the rows of an earlier section do not stay in the list behind
    // the empty state. The vector is moved from here, which is why the test for emptiness comes
    // first.
    rows_->setRows(std::move(rows));
}

// `section_` has a value from the constructor on, so `menuShown_` is what lets the first call
// through. The language is not stored: a title that differs from a fresh `cardTitle` shows that it
// has changed.
void HomeListPanelCard::showSection(HomeListSection section) {
    // The menu is made again only for another section or language.
    if (section == section_ && menuShown_ && title_->text() == HomeTexts::cardTitle(card_)) return;
    section_ = section;
    menuShown_ = true;
    title_->setText(HomeTexts::cardTitle(card_));
    std::vector<AppAnchorMenuEntry> entries;
    for (const HomeListSection each : sectionsOf(card_)) {
        AppAnchorMenuEntry entry;
        entry.value = int(each);
        entry.label = HomeTexts::sectionLabel(each);
        entry.selected = each == section;
        entries.push_back(std::move(entry));
    }
    menu_->setEntries(std::move(entries));
    menu_->trigger()->setToolTip(HomeTexts::sectionLabel(section));
    menu_->trigger()->setAccessibleName(HomeTexts::cardTitle(card_) + QStringLiteral(": ") + HomeTexts::sectionLabel(section));
    rows_->setAccessibleName(HomeTexts::sectionLabel(section));
}

QString HomeListPanelCard::title() const { return title_->text(); }

QWidget* HomeListPanelCard::body() const { return body_; }

void HomeListPanelCard::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) restyle();
    QWidget::changeEvent(event);
}

// The icons are drawn with fixed colours, so a new palette reaches them only by making them again.
void HomeListPanelCard::restyle() {
    const ColorScheme scheme = installedColorScheme();
    const bool activity = card_ == HomeListCard::activity;
    picture_->setPixmap(buildIcons8Icon(activity ? QStringLiteral("assets/images/icons/icons8-Home-Homepage-Teaching Activity.svg")
                                                 : QStringLiteral("assets/images/icons/icons8-Home-Homepage-Teaching Collections.svg"),
                                        activity ? u"timeline" : u"view_list", 22, scheme.onSurface, devicePixelRatioF()));
    gear_->setIcon(materialIcon(u"settings", scheme.onSurfaceVariant));
}

}  // namespace sk
