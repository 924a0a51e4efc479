/*
 * Shows the template shop as a view over TemplateShopController. User actions go to the
 * controller, and its changed signal leads back to showState, which brings the toolbar, status
 * card, empty state, cards and page bar in line with the state. The cards are the costly part:
 * they are built again only when sameCards finds a difference, and then in batches through
 * buildMore as the list is scrolled. A focus from the address waits in the state as pendingReveal
 * until rebuildCards has made its card and revealFocus has scrolled to it.
 */
#include "features/shop/form_template_shop_screen.h"

#include "application/catalog/professional_template_catalog_refresh_cooldown.h"
#include "application/errors/user_facing_error.h"
#include "features/shop/template_preview_sheet.h"
#include "features/shop/template_shop_card.h"
#include "features/shop/template_shop_list_parts.h"
#include "ui/colour/scheme_colors.h"
#include "ui/dialogs/dependency_impact_dialog.h"
#include "ui/lists/empty_state.h"
#include "ui/lists/modular_search_sort_toolbar.h"
#include "ui/sheets/form_revision_history_sheet.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/desktop/desktop_seam.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/icons/progress_ring_icon.h"

#include <QDialog>
#include <QEasingCurve>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace sk {
namespace {

// Built anew at each call, so that retranslate gets the labels in the language then installed.
std::vector<SortOptionConfig> shopSortOptions() {
    using Texts = TemplateShopScreenTexts;
    return {{PageSortOption::nameAsc, Texts::nameAsc(), QStringLiteral("sort_by_alpha")},
            {PageSortOption::nameDesc, Texts::nameDesc(), QStringLiteral("sort_by_alpha")},
            {PageSortOption::dateDesc, Texts::dateDesc(), QStringLiteral("schedule")},
            {PageSortOption::dateAsc, Texts::dateAsc(), QStringLiteral("schedule")}};
}

ModularViewOptions shopViewOptions() {
    ModularViewOptions options;
    options.context = PageViewContext::formsShopCombined;
    options.searchHint = TemplateShopScreenTexts::searchHint();
    options.sortOptions = shopSortOptions();
    return options;
}

// What the cards show of a state: a new page, other counts or installs build them again.
bool sameCards(const TemplateShopController::State& a, const TemplateShopController::State& b) {
    // The cooldown and the refreshing flag are left out on purpose: a change in them alone redraws
    // the toolbar but leaves the cards and their scroll position as they are.
    return a.load == b.load && a.pageIndex == b.pageIndex && a.matches == b.matches &&
           a.installedTitleCounts == b.installedTitleCounts && a.installing == b.installing;
}

}  // namespace

FormTemplateShopScreen::FormTemplateShopScreen(std::unique_ptr<TemplateShopSources> sources,
                                               FormTemplateShopScreenSeams seams, std::optional<QString> focus,
                                               QWidget* parent)
    : QWidget(parent), seams_(std::move(seams)) {
    TemplateShopHooks hooks{seams_.go,
                            [this] {
                                auto dialog = makeConnectionLinkLimitDialog(this);
                                seams_.view.desktop.runModal(*dialog);
                            },
                            seams_.dropFocusFromAddress};
    // The parameter has been moved into seams_ by now, so everything from here on reads the
    // member.
    controller_ = std::make_unique<TemplateShopController>(std::move(sources), seams_.clock, seams_.timers, texts_,
                                                           seams_.notifications, std::move(hooks));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    view_ = new ModularContentView(shopViewOptions(), seams_.view, this);
    column->addWidget(view_);
    refresh_ = new QToolButton;
    refresh_->setIconSize({18, 18});
    refresh_->setAutoRaise(false);
    applyButtonRole(*refresh_, ButtonRole::tonal);
    view_->searchToolbar()->addTrailingWidget(refresh_);
    connect(refresh_, &QToolButton::clicked, this, [this] { controller_->refresh(); });

    stack_ = new QStackedWidget;
    message_ = new QLabel;
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    stack_->addWidget(message_);
    scroll_ = new QScrollArea;
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    auto* list = new QWidget;
    auto* listColumn = new QVBoxLayout(list);
    listColumn->setContentsMargins(16, 12, 16, 16);
    listColumn->setSpacing(0);
    status_ = new TemplateShopStatusCard;
    listColumn->addWidget(status_);
    listColumn->addSpacing(24);
    // The empty state has a layout of its own between the status card and the cards, so it can
    // come and go without disturbing the order of the list.
    emptySlot_ = new QVBoxLayout;
    listColumn->addLayout(emptySlot_);
    cardColumn_ = new QVBoxLayout;
    cardColumn_->setSpacing(12);
    listColumn->addLayout(cardColumn_);
    listColumn->addSpacing(12);
    pagination_ = new TemplateShopPaginationBar;
    listColumn->addWidget(pagination_);
    // Takes up the spare height, so a short list stays at the top instead of spreading out.
    listColumn->addStretch(1);
    scroll_->setWidget(list);
    stack_->addWidget(scroll_);
    view_->setBody(stack_);
    // The scroll position outlives the change of cards, so without the reset a new page would open
    // as far down as the old one was left.
    connect(pagination_, &TemplateShopPaginationBar::pageChosen, this, [this](int page) {
        controller_->showPage(page);
        scroll_->verticalScrollBar()->setValue(0);
    });
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        // Builds ahead by one viewport: with a maximum of 3000 and a viewport 800 high, the next
        // 24 cards are made from value 2200 on. At the end of the page buildMore finds nothing
        // left to add.
        if (value >= scroll_->verticalScrollBar()->maximum() - scroll_->viewport()->height())
            buildMore(static_cast<int>(cards_.size()) + kBatch);
    });

    // Each of the two signals carries only its own half of the query; the other half is read from
    // the view, so that changing one never resets the other.
    connect(view_, &ModularContentView::searchChanged, this,
            [this](const QString& text) { controller_->setQuery(text, view_->sortOption()); });
    connect(view_, &ModularContentView::sortChanged, this,
            [this](PageSortOption sort) { controller_->setQuery(view_->searchText(), sort); });
    auto* find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, this, [this] {
        view_->searchToolbar()->searchField()->setFocus(Qt::ShortcutFocusReason);
        view_->searchToolbar()->searchField()->selectAll();
    });
    auto* refreshKey = new QShortcut(QKeySequence::Refresh, this);
    connect(refreshKey, &QShortcut::activated, this, [this] {
        // The shortcut does not go through the button, so the button's disabled state does not
        // hold it back and the check is made here.
        if (controller_->state().canRefresh()) controller_->refresh();
    });

    // Connected only after every widget that showState touches has been made, since the calls
    // below may already signal a change.
    connect(controller_.get(), &TemplateShopController::changed, this, &FormTemplateShopScreen::showState);
    controller_->setQuery(view_->searchText(), view_->sortOption());
    // The query and the focus are set before open(), so that the first load already runs with
    // both. The showState() between them draws the starting state without relying on a signal.
    controller_->setFocus(std::move(focus));
    showState();
    controller_->open();
}

// The controller is a member and so is destroyed before the QWidget base deletes the child
// widgets.
FormTemplateShopScreen::~FormTemplateShopScreen() = default;

// Keeps the screen and its widgets for a new address and passes on only the focus. Returns true
// for every page.
bool FormTemplateShopScreen::followRoutePage(const RoutePage& page) {
    controller_->setFocus(page.location.queryValue(QStringLiteral("focus")));
    return true;
}

void FormTemplateShopScreen::showState() {
    const TemplateShopController::State& state = controller_->state();
    showToolbar();
    switch (state.load) {
        case TemplateShopController::Load::loading:
            // A QLabel holds either a text or a pixmap; setting the error text below likewise
            // removes the ring.
            message_->setText(QString());
            message_->setPixmap(progressRingIcon(SchemeColors::of(this).primary).pixmap(32, 32));
            stack_->setCurrentWidget(message_);
            break;
        case TemplateShopController::Load::failed:
            message_->setText(sanitizeUserFacingErrorMessage(state.loadError, state.catalogFailed
                                                                                  ? texts_.catalogLoadFailed()
                                                                                  : texts_.installedLoadFailed()));
            stack_->setCurrentWidget(message_);
            break;
        case TemplateShopController::Load::ready: stack_->setCurrentWidget(scroll_); break;
    }
    status_->showState(state);
    showEmptyState();
    // shown_ still holds the state drawn last time, so it may be overwritten only after this
    // comparison. cardsShown_ is false before the first drawing and after a language change, which
    // forces a build.
    if (!cardsShown_ || !sameCards(shown_, state)) rebuildCards();
    pagination_->setVisible(state.showsPagination());
    pagination_->showPage(state.pageIndex, state.pageCount);
    shown_ = state;
    cardsShown_ = true;
    // Waits for the next turn of the event loop, so that the cards just added can be laid out
    // before their position is measured. Several calls may queue up; revealFocus looks at
    // pendingReveal again each time.
    if (state.pendingReveal) QTimer::singleShot(0, this, &FormTemplateShopScreen::revealFocus);
}

void FormTemplateShopScreen::showToolbar() {
    const TemplateShopController::State& state = controller_->state();
    const QColor foreground = buttonRoleForeground(ButtonRole::tonal);
    refresh_->setIcon(state.refreshing ? progressRingIcon(foreground) : materialIcon(u"refresh", foreground));
    refresh_->setEnabled(state.canRefresh());
    const QString tooltip =
        state.coolingDown()
            ? texts_.refreshAvailableIn(formatProfessionalTemplateCatalogRefreshDuration(state.cooldownRemaining))
            : texts_.refreshCatalog();
    refresh_->setToolTip(tooltip);
    // The button has only an icon, so the tooltip's text also serves as its name for screen
    // readers.
    refresh_->setAccessibleName(tooltip);
}

// Works out what the empty state should say and replaces the widget only when that differs from
// emptyKey_. During a cooldown the remaining time is part of the message, so a new time makes a
// new widget.
void FormTemplateShopScreen::showEmptyState() {
    const TemplateShopController::State& state = controller_->state();
    const bool empty = state.load == TemplateShopController::Load::ready && state.matches.isEmpty();
    EmptyState::Options options;
    options.materialIcon = QStringLiteral("storefront");
    options.variant = EmptyStateVariant::centered;
    if (state.searchIsBlank) {
        options.title = texts_.noneCachedTitle();
        options.message = texts_.noneCachedMessage();
        // The action is offered only while a refresh is possible; a search without matches gets
        // none, as it is the search text that hides the entries.
        if (state.canRefresh()) options.action = {texts_.refreshCatalog(), [this] { controller_->refresh(); }};
    } else {
        options.title = texts_.noMatchTitle();
        options.message = texts_.noMatchMessage();
    }
    if (state.coolingDown())
        options.message += QStringLiteral(" ") + texts_.refreshDisabledFor(
                                                     formatProfessionalTemplateCatalogRefreshDuration(state.cooldownRemaining));
    // The "+" marks a present action, so that a button appearing or going under unchanged text
    // still counts as a change. An empty key means that no empty state shows.
    const QString key = empty ? options.title + '\n' + options.message + (options.action.isComplete() ? "+" : "") : QString();
    if (key == emptyKey_) return;
    emptyKey_ = key;
    // Deleted later, because the click on its own action may be what led here through the
    // controller.
    if (empty_) empty_->deleteLater();
    empty_ = nullptr;
    if (!empty) return;
    empty_ = new EmptyState(options);
    // The state's wrapped message is reckoned at one width and laid out at another: room for it.
    empty_->setMinimumHeight(kEmptyStateHeight);
    emptySlot_->addWidget(empty_);
}

// Drops all cards and makes at least as many places again, so that a list already scrolled to 72
// cards does not shrink to 24 and lose its position.
void FormTemplateShopScreen::rebuildCards() {
    const int keep = std::max<int>(kBatch, static_cast<int>(cards_.size()));
    // A card's install callback can lead back here through the controller, so the card must
    // outlive the call.
    for (TemplateShopCard* card : cards_) card->deleteLater();
    cards_.clear();
    const TemplateShopController::State& state = controller_->state();
    // A copy of the page, from which later batches are also built; while loading or after a
    // failure it is empty and no card is made.
    pageEntries_ = state.load == TemplateShopController::Load::ready ? state.pageEntries() : QList<TemplateCatalogEntry>();
    int upTo = keep;
    if (state.pendingReveal) {
        for (int i = 0; i < pageEntries_.size(); ++i)
            if (pageEntries_[i].id == *state.pendingReveal) upTo = std::max(upTo, i + kBatch);
    }
    buildMore(upTo);
}

// Extends cards_ up to upTo entries, with cards_[i] always standing for pageEntries_[i]. With 30
// entries and 24 cards, a request for 48 adds the entries 24 to 29; a request already met adds
// nothing.
void FormTemplateShopScreen::buildMore(int upTo) {
    const TemplateShopController::State& state = controller_->state();
    const int end = std::min<int>(upTo, static_cast<int>(pageEntries_.size()));
    for (int i = static_cast<int>(cards_.size()); i < end; ++i) {
        const TemplateCatalogEntry& entry = pageEntries_[i];
        const int installed = state.installedCount(entry.title);
        // The callbacks hold the entry by value, as pageEntries_ may be replaced while the card
        // still lives.
        TemplateShopCardArgs args{entry, installed, state.installing.contains(entry.id), i == 0,
                                  [this, entry] { controller_->install(entry); },
                                  [this, entry] { showPreview(entry); }};
        auto* card = new TemplateShopCard(std::move(args));
        cardColumn_->addWidget(card);
        cards_ << card;
    }
}

void FormTemplateShopScreen::showPreview(const TemplateCatalogEntry& entry) {
    const TemplateShopController::State& state = controller_->state();
    TemplatePreviewSheet sheet({entry, state.installedCount(entry.title), state.installing.contains(entry.id)},
                               seams_.fields, seams_.compiler, this);
    const QPointer<FormTemplateShopScreen> self(this);
    seams_.view.desktop.runModal(sheet);
    if (!self) return;
    // Closing the preview with neither choice does nothing more; the revision history opens only
    // after the preview has closed.
    if (sheet.choice() == TemplatePreviewSheet::Choice::install) controller_->install(entry);
    if (sheet.choice() == TemplatePreviewSheet::Choice::timeline)
        showFormRevisionHistorySheet(seams_.view.desktop, this, entry.revisionHistory, entry.title);
}

// Scrolls to the card named by pendingReveal and then tells the controller. If the card has not
// been built, the focus stays pending and the next showState tries again.
void FormTemplateShopScreen::revealFocus() {
    const std::optional<QString> focus = controller_->state().pendingReveal;
    if (!focus) return;
    TemplateShopCard* target = nullptr;
    for (TemplateShopCard* card : cards_)
        if (card->entry().id == *focus) target = card;
    if (!target) return;
    // Forces a pending layout through now, since fresh cards would otherwise still report old
    // positions.
    scroll_->widget()->layout()->activate();
    const int top = target->mapTo(scroll_->widget(), QPoint(0, 0)).y();
    // Leaves a little room above the card: with its top at 1500 and a viewport 800 high, the
    // target is 1500 - 48 = 1452.
    const int wanted = top - static_cast<int>(scroll_->viewport()->height() * kRevealAlignment);
    QScrollBar* bar = scroll_->verticalScrollBar();
    auto* animation = new QPropertyAnimation(bar, "value", this);
    animation->setDuration(kRevealMs);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    animation->setStartValue(bar->value());
    // The first card would give a negative value and the last ones a value past the end, so both
    // are held to the bar's range.
    animation->setEndValue(std::clamp(wanted, bar->minimum(), bar->maximum()));
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    // Reported as the animation starts, not when it ends.
    controller_->focusRevealed(*focus);
}

void FormTemplateShopScreen::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) retranslate();
}

void FormTemplateShopScreen::retranslate() {
    view_->setTexts(texts_.searchHint(), shopSortOptions());
    // sameCards compares no texts, so the cards have to be forced to build again.
    cardsShown_ = false;
    // The key goes together with the widget: were it kept, a text that reads the same in both
    // languages would leave the slot bare.
    emptyKey_.clear();
    if (empty_) empty_->deleteLater();
    empty_ = nullptr;
    showState();
}

}  // namespace sk
