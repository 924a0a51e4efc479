#pragma once

#include "application/catalog/template_catalog_entry.h"
#include "application/settings/page_view_settings.h"
#include "core/time/clock.h"
#include "core/time/timer_source.h"
#include "state/catalog/template_shop_sources.h"
#include "state/notifications/app_notification_service.h"

#include <QHash>
#include <QObject>
#include <QSet>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace sk {

// The sentences the shop's actions report, in the language of the moment; the screen gives them.
class TemplateShopTexts {
public:
    virtual ~TemplateShopTexts() = default;
    // "Unable to update the shop: " and the error's text.
    virtual QString refreshFailed(const QString& error) const = 0;
    // "<title> installed."
    virtual QString installed(const QString& title) const = 0;
    // "<title> installed. Warning: <warning>"
    virtual QString installedWithWarning(const QString& title, const QString& warning) const = 0;
};

// What the cache status card at the top of the shop says.
enum class TemplateShopStatusCase { coolingDown, checking, unavailable, notCached, cached };

// Where the shop's actions lead outside the controller; all may be empty in tests that do not
// look at them.
struct TemplateShopHooks {
    std::function<void(const QString& route)> go;  // the route the guided tour asks for after an install
    std::function<void()> showLinkIdLimit;          // every Link ID is taken
    std::function<void()> dropFocusFromAddress;     // the address without "focus", in place
};

// The state holder of the template shop ("/shop/professional"): the Pro Shop's entries after the
// search and sort, paged by 1,000, with the installed copies of each title, the cache status, the
// refresh under its cooldown (a one-second ticker counts it down), installs (never the same entry
// twice at once), and the entry the address focuses. Every failure of an action becomes its
// notification and leaves the refreshing flag and the installing set as they were before it.
// Main thread only.
class TemplateShopController final : public QObject {
    Q_OBJECT
public:
    static constexpr int kPageSize = 1000;
    static constexpr std::chrono::milliseconds kTick{1000};
    static inline const QString kLastPackKey = QStringLiteral("forms_shop_last_pack");

    enum class Load { loading, failed, ready };

    struct State {
        Load load = Load::loading;  // the catalog, then the installed templates
        QString loadError;          // the failed load's message (empty: the screen's fallback)
        bool catalogFailed = false; // which of the two failed
        QList<TemplateCatalogEntry> matches;  // the professional entries after search and sort
        bool searchIsBlank = true;
        int pageIndex = 0;
        int pageCount = 1;
        QHash<QString, int> installedTitleCounts;
        QSet<QString> installing;
        bool refreshing = false;
        std::chrono::microseconds cooldownRemaining{0};
        TemplateShopStatusCase status = TemplateShopStatusCase::checking;
        std::optional<Timestamp> lastRefreshedAt;
        // The focused entry when its card is on the page shown and was not revealed yet.
        std::optional<QString> pendingReveal;

        bool coolingDown() const { return cooldownRemaining.count() > 0; }
        bool canRefresh() const { return !refreshing && !coolingDown(); }
        bool showsPagination() const { return matches.size() > kPageSize; }
        int installedCount(const QString& title) const { return installedTitleCounts.value(title, 0); }
        // The entries of the page shown, in order.
        QList<TemplateCatalogEntry> pageEntries() const;

        bool operator==(const State&) const = default;
    };

    // `clock`, `timers`, `texts` and `notifications` must outlive the controller.
    TemplateShopController(std::unique_ptr<TemplateShopSources> sources, const Clock& clock, TimerSource& timers,
                           const TemplateShopTexts& texts, AppNotificationService notifications,
                           TemplateShopHooks hooks, QObject* parent = nullptr);
    ~TemplateShopController() override;

    const State& state() const { return state_; }

    // Stores the last viewed pack and, after the frame, loads the catalog afresh and does the
    // first-visit work: the very first visit refreshes outside the cooldown, silently.
    void open();
    void setQuery(const QString& search, PageSortOption sort);
    // The "focus" of the address (none without one).
    void setFocus(std::optional<QString> entryId);
    // The screen scrolled the focused card into view: it is not asked again, and the address loses
    // "focus".
    void focusRevealed(const QString& entryId);
    void showPage(int pageIndex);

    QCoro::Task<> refresh(bool bypassCooldown = false, bool notifySuccess = true);
    QCoro::Task<> install(TemplateCatalogEntry entry);

signals:
    void changed();

private:
    QCoro::Task<> handleFirstOpen();
    void derive();
    void syncTicker(std::optional<Timestamp> cooldownEnd);
    void tick();
    void setState(State next);

    std::unique_ptr<TemplateShopSources> sources_;
    const Clock& clock_;
    TimerSource& timers_;
    const TemplateShopTexts& texts_;
    AppNotificationService notifications_;
    TemplateShopHooks hooks_;

    QString search_;
    PageSortOption sort_ = PageSortOption::nameAsc;
    int currentPage_ = 0;
    std::optional<QString> focus_;
    std::optional<QString> revealedFocus_;
    bool firstOpenHandled_ = false;
    std::optional<Timestamp> trackedCooldownEnd_;
    std::unique_ptr<PlannedCall> ticker_;
    State state_;
};

// The status card's case: a running cooldown first, then the cache status as it loads.
TemplateShopStatusCase templateShopStatusCase(const AsyncValue<ProfessionalTemplateCatalogCacheInfo>& info,
                                              bool coolingDown);
// "d MMM y, h:mm a" in local time, as the status card writes the last refresh.
QString templateShopRefreshTimeText(const Timestamp& time);

}  // namespace sk
