/*
 * Drives the template shop by turning its sources and the user's choices into one State that is
 * announced when it changes. Search, focus and page setters store their choice and call derive(),
 * which also runs on every change of the sources and on each cooldown tick. refresh() and
 * install() are coroutines that mark themselves busy in the state, wait for the catalog service,
 * and clear the mark afterwards. derive() starts from a copy of the current state, so those marks
 * survive it.
 */
#include "state/catalog/template_shop_controller.h"

#include "application/catalog/template_catalog_service.h"
#include "application/usage/usage_stats_service.h"
#include "core/logging/log.h"
#include "data/repositories/app_settings_store.h"
#include "domain/text/date_pattern_format.h"
#include "domain/text/default_formatting_locale.h"
#include "state/catalog/template_catalog_entry_filter.h"
#include "state/tutorials/guided_tutorial_controller.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <exception>

namespace sk {
namespace {

QString textOf(const std::exception_ptr& failure) {
    try {
        // Rethrowing is the way to get at the exception inside the pointer; one not derived from
        // std::exception yields an empty text.
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return {};
    }
}

}  // namespace

QList<TemplateCatalogEntry> TemplateShopController::State::pageEntries() const {
    // Widened before the multiplication, so the product is not computed in int.
    const qsizetype start = static_cast<qsizetype>(pageIndex) * kPageSize;
    if (start >= matches.size()) return {};
    return matches.mid(start, kPageSize);
}

TemplateShopStatusCase templateShopStatusCase(const AsyncValue<ProfessionalTemplateCatalogCacheInfo>& info,
                                              bool coolingDown) {
    // A cooldown wins over loading and failure. data() is read last, once both of those are ruled
    // out.
    if (coolingDown) return TemplateShopStatusCase::coolingDown;
    if (info.isLoading()) return TemplateShopStatusCase::checking;
    if (info.hasError()) return TemplateShopStatusCase::unavailable;
    return info.data().entryCount < 1 ? TemplateShopStatusCase::notCached : TemplateShopStatusCase::cached;
}

QString templateShopRefreshTimeText(const Timestamp& time) {
    return formatWithLocaleFallback(time.toLocal(), QStringLiteral("d MMM y, h:mm a"), defaultFormattingLocale());
}

TemplateShopController::TemplateShopController(std::unique_ptr<TemplateShopSources> sources, const Clock& clock,
                                               TimerSource& timers, const TemplateShopTexts& texts,
                                               AppNotificationService notifications, TemplateShopHooks hooks,
                                               QObject* parent)
    : QObject(parent),
      sources_(std::move(sources)),
      clock_(clock),
      timers_(timers),
      texts_(texts),
      notifications_(std::move(notifications)),
      hooks_(std::move(hooks)) {
    connect(sources_.get(), &TemplateShopSources::changed, this, &TemplateShopController::derive);
    // Fills the state before anyone can read it; showPage() depends on the page count of at least
    // 1 set here.
    derive();
}

TemplateShopController::~TemplateShopController() = default;

void TemplateShopController::open() {
    // Nothing reads the key back; resetting the profile's preferences deletes it.
    const auto stored = sources_->settings().write(kLastPackKey, SettingValue::ofText(QStringLiteral("professional")));
    // A failed write is only logged; opening the shop goes on.
    if (!stored.isSuccess()) log(QStringLiteral("The last viewed pack was not stored"), QStringLiteral("TemplateShop"), LogLevel::warning);
    // Runs from the event loop after open() has returned, and not at all if the controller is
    // destroyed first. The task of handleFirstOpen() is not awaited; a QCoro task starts at once
    // and continues without its handle.
    QTimer::singleShot(0, this, [this] {
        sources_->reloadCatalog();
        handleFirstOpen();
    });
}

QCoro::Task<> TemplateShopController::handleFirstOpen() {
    if (firstOpenHandled_) co_return;
    // Set before any waiting, so opening the shop again cannot start a second run.
    firstOpenHandled_ = true;
    const QPointer<TemplateShopController> self(this);
    try {
        UsageStatsService& usage = sources_->usage();
        // Read before this visit is recorded, so that it cannot pass for an earlier one.
        const bool visitedBefore = usage.getState().counter(QStringLiteral("pro_shop_visits")) > 0;
        usage.recordProShopVisited();
        sources_->reloadUsage();
        if (visitedBefore) co_return;
        // The very first visit fetches the catalog outside the cooldown, without a success notice.
        co_await refresh(true, false);
    } catch (...) {
        // The first visit's own bookkeeping never bothers the teacher.
    }
}

void TemplateShopController::setQuery(const QString& search, PageSortOption sort) {
    if (search == search_ && sort == sort_) return;
    search_ = search;
    sort_ = sort;
    derive();
}

void TemplateShopController::setFocus(std::optional<QString> entryId) {
    if (entryId == focus_) return;
    focus_ = std::move(entryId);
    derive();
}

void TemplateShopController::focusRevealed(const QString& entryId) {
    if (revealedFocus_ == entryId) return;
    // Stored before the hook runs, so a derive() it triggers while the focus is still set does not
    // ask for the same reveal again.
    revealedFocus_ = entryId;
    if (focus_ == entryId && hooks_.dropFocusFromAddress) hooks_.dropFocusFromAddress();
    derive();
}

void TemplateShopController::showPage(int pageIndex) {
    // The upper bound is never below 0, as std::clamp requires, because derive() keeps the page
    // count at 1 or more.
    currentPage_ = std::clamp(pageIndex, 0, state_.pageCount - 1);
    derive();
}

QCoro::Task<> TemplateShopController::refresh(bool bypassCooldown, bool notifySuccess) {
    // One refresh at a time: the mark is set before the wait, so a second call during it returns
    // here.
    if (state_.refreshing) co_return;
    const QPointer<TemplateShopController> self(this);
    State busy = state_;
    busy.refreshing = true;
    setState(std::move(busy));
    TemplateCatalogService& catalog = sources_->catalogService();
    // Kept and reported below, after the check that the controller still exists, since a failure
    // may arrive once it is gone.
    std::exception_ptr thrown;
    try {
        const auto refreshed = co_await catalog.refreshCatalog(bypassCooldown);
        // The controller may have been destroyed during the wait; no member may be touched before
        // this check.
        if (!self) co_return;
        if (refreshed.isSuccess()) {
            sources_->reloadCatalog();
            if (notifySuccess) notifications_.showSuccess(refreshed.value().message);
        } else if (refreshed.error().kind == TemplateCatalogRefreshError::Kind::coolingDown) {
            notifications_.showInfo(refreshed.error().message);
        } else {
            notifications_.showError(texts_.refreshFailed(refreshed.error().message));
        }
    } catch (...) {
        thrown = std::current_exception();
    }
    if (!self) co_return;
    if (thrown) notifications_.showError(texts_.refreshFailed(textOf(thrown)));
    // Read again after success and failure alike, so the countdown follows the latest attempt.
    sources_->reloadCooldown();
    // Copied from the current state, not from `busy`: derive() may have changed matches or page
    // during the wait.
    State done = state_;
    done.refreshing = false;
    setState(std::move(done));
}

// Takes the entry by value because the coroutine still needs it after waiting. Different entries
// may install at the same time; a second call for the same id returns at once.
QCoro::Task<> TemplateShopController::install(TemplateCatalogEntry entry) {
    if (state_.installing.contains(entry.id)) co_return;
    const QPointer<TemplateShopController> self(this);
    State busy = state_;
    busy.installing.insert(entry.id);
    setState(std::move(busy));
    TemplateCatalogService& catalog = sources_->catalogService();
    GuidedTutorialController& tutorial = sources_->tutorial();
    std::exception_ptr thrown;
    try {
        const auto installed = co_await catalog.installTemplate(entry);
        if (!self) co_return;
        if (installed.isSuccess()) {
            sources_->reloadTemplates();
            const QStringList& warnings = installed.value().warnings;
            if (warnings.isEmpty()) {
                notifications_.showSuccess(texts_.installed(entry.title));
            } else {
                // Only the first warning is shown; the list is known not to be empty here.
                notifications_.showWarning(texts_.installedWithWarning(entry.title, warnings.first()));
            }
            // A second wait, so the controller is checked again before its hook is used.
            const std::optional<QString> route = co_await tutorial.handleTemplateInstalled();
            if (self && route && hooks_.go) hooks_.go(*route);
        } else if (installed.error().error == TemplateCatalogInstallError::linkIdLimitReached) {
            if (hooks_.showLinkIdLimit) hooks_.showLinkIdLimit();
        } else {
            notifications_.showError(installed.error().message);
        }
    } catch (...) {
        thrown = std::current_exception();
    }
    if (!self) co_return;
    if (thrown) notifications_.showError(textOf(thrown));
    State done = state_;
    // Takes out this id alone: if A finishes while B is still installing, the set keeps B.
    done.installing.remove(entry.id);
    setState(std::move(done));
}

void TemplateShopController::derive() {
    State next = state_;
    const auto cooldown =
        sources_->cooldown().dataOr(ProfessionalTemplateCatalogRefreshCooldownState::empty());
    // May start or stop the countdown timer, so each derive() keeps it in step with the cooldown
    // in the sources.
    syncTicker(cooldown.cooldownEndsAt);
    next.cooldownRemaining = cooldown.cooldownRemaining(clock_.now());
    const auto info = sources_->cacheInfo();
    next.status = templateShopStatusCase(info, next.coolingDown());
    next.lastRefreshedAt = info.hasData() ? info.data().lastRefreshedAt : std::nullopt;
    next.searchIsBlank = search_.trimmed().isEmpty();

    const auto catalog = sources_->catalog();
    const auto installed = sources_->installedTemplates();
    // The copy still holds the previous results; without clearing, they would remain while loading
    // or after a failure.
    next.matches.clear();
    next.installedTitleCounts.clear();
    next.loadError.clear();
    next.catalogFailed = catalog.hasError();
    // A failed catalog is reported at once, even while the installed templates are still loading.
    if (catalog.isLoading() || (catalog.hasData() && installed.isLoading())) {
        next.load = Load::loading;
    } else if (catalog.hasError() || installed.hasError()) {
        next.load = Load::failed;
        // When both have failed, the catalog's message is the one shown.
        next.loadError = catalog.hasError() ? catalog.errorMessage() : installed.errorMessage();
    } else {
        next.load = Load::ready;
        next.matches = filterAndSortCombinedShopCatalogEntries(
            catalog.data().entriesFor(TemplateCatalogPackTier::professional), search_, sort_);
        // A new title starts at 0, so two installed forms titled "Quiz" give a count of 2.
        for (const FormTemplate& form : installed.data()) next.installedTitleCounts[form.title] += 1;
    }

    // With a page size of 20, 40 matches give last page 1 and 41 give 2. For no matches the
    // quotient is 0 or -1, and the maximum keeps one empty page.
    const int lastPage = std::max<int>(0, static_cast<int>((next.matches.size() - 1) / kPageSize));
    next.pageCount = lastPage + 1;
    std::optional<int> focusPage;
    if (focus_) {
        const auto found = std::find_if(next.matches.cbegin(), next.matches.cend(),
                                        [this](const TemplateCatalogEntry& entry) { return entry.id == *focus_; });
        if (found != next.matches.cend())
            focusPage = static_cast<int>(std::distance(next.matches.cbegin(), found) / kPageSize);
    } else {
        // Forgotten with the focus, so focusing the same entry later reveals it again.
        revealedFocus_.reset();
    }
    // A focused match overrides the chosen page; with a page size of 20, index 25 leads to page 1.
    // Without one, the page is only pulled back into range, as when a search shortens the list.
    if (focusPage) currentPage_ = *focusPage;
    currentPage_ = std::clamp(currentPage_, 0, lastPage);
    next.pageIndex = currentPage_;
    next.pendingReveal.reset();
    // A focus not among the matches, for instance while loading, asks for no reveal yet; a later
    // derive() that finds it does.
    if (focusPage && focus_ != revealedFocus_) next.pendingReveal = focus_;
    setState(std::move(next));
}

void TemplateShopController::syncTicker(std::optional<Timestamp> cooldownEnd) {
    if (cooldownEnd) cooldownEnd = cooldownEnd->toUtc();
    // An unchanged end keeps the running timer. derive() calls this often, and restarting each
    // time would keep pushing the next tick back.
    if (cooldownEnd == trackedCooldownEnd_) return;
    trackedCooldownEnd_ = cooldownEnd;
    ticker_.reset();
    if (trackedCooldownEnd_) ticker_ = timers_.callAfter(kTick, [this] { tick(); });
}

void TemplateShopController::tick() {
    if (!trackedCooldownEnd_) return;
    // The end itself counts as over, so the cooldown finishes when the clock equals it.
    if (!(clock_.now() < *trackedCooldownEnd_)) {
        ticker_.reset();
        // Cleared before the sources reload, since their change signal can lead back into derive()
        // and syncTicker().
        trackedCooldownEnd_.reset();
        sources_->reloadCooldown();
        derive();
        return;
    }
    // Each call schedules a single tick, so the next one is set up here until the end is reached.
    ticker_ = timers_.callAfter(kTick, [this] { tick(); });
    derive();
}

void TemplateShopController::setState(State next) {
    // Lets derive() run freely: a result equal to the current state causes no signal.
    if (next == state_) return;
    state_ = std::move(next);
    Q_EMIT changed();
}

}  // namespace sk
