/*
 * Drives the shop's controller through loading, paging, focus, search, refresh and install,
 * against real services and a local backend. A test first prepares the stored state and a catalog,
 * either published on the backend or put in place of the provider, and then calls open. Work goes
 * on asynchronously from there, so the tests wait on the controller's state before they check it.
 * Notifications, routes, dialogs and dropped focuses are recorded by the fixture. Those records,
 * the stored data and the request counts show what a step caused.
 */
#include "state/catalog/template_shop_controller.h"

#include "application/catalog/professional_catalog_fixture.h"
#include "application/catalog/professional_template_catalog_refresh_cooldown.h"
#include "application/catalog/template_catalog_json.h"
#include "application/config/runtime_app_config.h"
#include "application/export/scripted_export_platform.h"
#include "application/usage/usage_stats_service.h"
#include "domain/common/digest.h"
#include "state/providers/export_providers.h"
#include "state/providers/package_providers.h"
#include "state/providers/personal_surface_providers.h"
#include "state/providers/provider_graph_fixture.h"
#include "state/providers/service_providers.h"
#include "state/providers/template_catalog_providers.h"
#include "support/manual_timer_source.h"
#include "test-backend/test_backend.h"

#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace template_shop_controller_test {
namespace {

// Fixed wording, so that tests can compare a shown message exactly or by its beginning.
class EnglishShopTexts final : public TemplateShopTexts {
public:
    QString refreshFailed(const QString& error) const override { return "Unable to update the shop: " + error; }
    QString installed(const QString& title) const override { return title + " installed."; }
    QString installedWithWarning(const QString& title, const QString& warning) const override {
        return title + " installed. Warning: " + warning;
    }
};

using test::FormsArchiveFixture;
using test::ProfessionalCatalogFixture;

// The shop's state holder over the program's provider graph, the Pro Shop worker on a local
// test backend, time moved by hand, and every notification the teacher is shown kept in order.
class TemplateShopControllerTest : public test::ProviderGraphFixture {
protected:
    TemplateShopControllerTest() {
        // The backend has to run before useContainer, which puts its base URL into the app config.
        // EXPECT is used because a constructor cannot contain gtest's ASSERT macros.
        EXPECT_TRUE(backend.start());
        useContainer();
    }
    ~TemplateShopControllerTest() override {
        // The catalog is read in worker threads over the container's assets: let them end first.
        if (controller) {
            // Lets events that are already queued run first, so that work they start is seen by
            // the wait below.
            QCoreApplication::processEvents();
            EXPECT_TRUE(waitFor([this] {
                const auto& state = controller->state();
                return state.load != TemplateShopController::Load::loading && !state.refreshing &&
                       state.installing.isEmpty();
            }));
        }
        // The controller's sources were made over the container, so the controller has to go
        // first.
        controller.reset();
        container.reset();
    }

    // Replaces the whole provider graph, dropping any open controller. The data layer, the clock
    // and the backend belong to the fixture and carry over, so stored data survives the change.
    void useContainer(std::vector<ProviderOverride> more = {}) {
        controller.reset();
        auto config = std::make_shared<RuntimeAppConfig>();
        config->professionalShopWorkerUrl = backend.catalog().baseUrl();
        std::vector<ProviderOverride> overrides{
            dataLayerProvider.overrideWith(*layer), clockProvider.overrideWith(clock),
            uuidSourceProvider.overrideWith(ids), timerSourceProvider.overrideWith(timers),
            exportSaveDialogProvider.overrideWith(dialog), exportShareSheetProvider.overrideWith(shareSheet),
            runtimeAppConfigProvider.overrideWith(std::shared_ptr<const RuntimeAppConfig>(config))};
        // Extra overrides are added behind the standard ones, which stay in place for each
        // container.
        overrides.insert(overrides.end(), more.begin(), more.end());
        container.reset();
        container = std::make_unique<ProviderContainer>(std::move(overrides));
        AppNotificationHostController& host = container->read(appNotificationHostControllerProvider);
        // The host may signal several changes while one notification is active. The id test keeps
        // its message from being added again: id 0 passes while the list is empty, but not once it
        // holds one entry, since 0 >= 1 is false. This relies on ids that count up from 0. With
        // the host as context, the connection ends with it.
        QObject::connect(&host, &AppNotificationHostController::changed, &host, [this, &host] {
            if (host.state().active && host.state().active->id >= static_cast<std::int64_t>(shown.size()))
                shown << host.state().active->request.message;
        });
    }
    // A catalog of `count` professional entries "Form 0001"... without packages: for paging.
    void useCatalogOf(int count) {
        TemplateCatalogManifest manifest;
        // Numbers are padded to four digits so that the text order equals the number order;
        // without that "Form 10" would sort before "Form 2".
        for (int i = 1; i <= count; ++i)
            manifest.entries << ProfessionalCatalogFixture::entryOf(QStringLiteral("pro-%1").arg(i, 4, 10, QChar('0')),
                                                                    QStringLiteral("Form %1").arg(i, 4, 10, QChar('0')), {});
        // The manifest is captured by value, as the provider runs after this function has
        // returned.
        useContainer({templateCatalogProvider.overrideWith([manifest](Ref&) { return manifest; })});
    }

    // Sets the focus before opening, so that the first load already knows which entry to show. The
    // hooks only record their calls; nothing here navigates, and a test that needs the focus
    // dropped must call setFocus itself.
    TemplateShopController& open(std::optional<QString> focus = std::nullopt) {
        TemplateShopHooks hooks{[this](const QString& route) { routes << route; },
                                [this] { ++linkLimitDialogs; }, [this] { ++focusDrops; }};
        controller = std::make_unique<TemplateShopController>(
            std::make_unique<TemplateShopSources>(*container), clock, shopTimers, texts,
            AppNotificationService(container->read(appNotificationHostControllerProvider)), std::move(hooks));
        controller->setFocus(std::move(focus));
        controller->open();
        return *controller;
    }
    template <class Condition>
    static bool waitFor(Condition condition) {
        // Keeps the event loop running while it waits, for up to ten seconds, and returns false if
        // the condition still does not hold.
        return QTest::qWaitFor(condition, 10000);
    }
    bool loaded() {
        // True once loading has ended in any way, so a test that needs the ready state has to ask
        // for it.
        return waitFor([this] { return controller->state().load != TemplateShopController::Load::loading; });
    }
    // Serves one professional entry whose package holds one form titled `title`.
    TemplateCatalogEntry publishOne(const QString& title = QStringLiteral("Attendance")) {
        const FormTemplate form = FormsArchiveFixture::templateNamed(QStringLiteral("pro-form"), title);
        const QByteArray bytes = container->read(sectionArchiveServiceProvider).buildFormsArchive({form}).value().bytes;
        TemplateCatalogEntry entry = ProfessionalCatalogFixture::entryOf(QStringLiteral("pro-a"), title, bytes);
        // The entry points at the form inside the package by the same id.
        entry.primaryTemplateId = form.id;
        TemplateCatalogManifest manifest;
        manifest.generatedAt = clock.now();
        manifest.entries << entry;
        // The package is stored under the very path the manifest entry names, since an install
        // looks for it there.
        backend.catalog().setFile(entry.assetPath, bytes);
        backend.catalog().setFile(QStringLiteral("manifest.json"),
                                  dumpJson(templateCatalogManifestToJson(manifest)).toUtf8());
        return entry;
    }
    // Milliseconds become microseconds, so later(2500) lies 2'500'000 microseconds after the
    // clock's present time.
    Timestamp later(std::int64_t ms) const {
        return Timestamp::fromMicrosecondsSinceEpoch(clock.now().microsecondsSinceEpoch() + ms * 1000);
    }
    int manifestRequests() { return backend.catalog().requestCount(QStringLiteral("manifest.json")); }
    // Call this before open: a shop that was never visited starts a refresh by itself, which would
    // mix with the one under test.
    void visitedBefore() { container->read(usageStatsServiceProvider).recordProShopVisited(); }
    // Counts archived forms as well, so a copy stored in any state would be noticed.
    std::size_t storedTemplates() { return layer->formTemplates().getAllIncludingArchived().value().size(); }
    TemplateCatalogEntry shownEntry() {
        // An expectation and not an assertion, because the function returns a value. After a
        // timeout value(0) yields an empty entry instead of reading past the list.
        EXPECT_TRUE(waitFor([this] { return !controller->state().matches.isEmpty(); }));
        return controller->state().matches.value(0);
    }

    test::ScriptedSaveDialog dialog;
    test::ScriptedShareSheet shareSheet;
    testbackend::TestBackend backend;
    test::ManualTimerSource timers{clock};
    // The shop's own: the services' request time limits, planned on `timers`, are not its ticker.
    test::ManualTimerSource shopTimers{clock};
    EnglishShopTexts texts;
    std::unique_ptr<TemplateShopController> controller;
    QStringList shown;
    QStringList routes;
    int linkLimitDialogs = 0;
    int focusDrops = 0;
};

TEST_F(TemplateShopControllerTest, EntriesArePagedByAThousand) {
    struct Case {
        int entries;
        int pageCount;
        bool bar;
        int secondPage;
    };
    // The cases lie around the page size. 1000 entries fill one page, 1001 leave a single entry
    // for the second, and an empty catalog still counts as one page.
    for (const Case& c : {Case{1000, 1, false, 1000}, Case{1001, 2, true, 1}, Case{0, 1, false, 0}}) {
        useCatalogOf(c.entries);
        TemplateShopController& shop = open();
        ASSERT_TRUE(loaded());
        EXPECT_EQ(shop.state().pageCount, c.pageCount) << c.entries;
        EXPECT_EQ(shop.state().showsPagination(), c.bar) << c.entries;
        EXPECT_EQ(shop.state().pageEntries().size(), std::min(c.entries, 1000)) << c.entries;
        // Where there is only one page, the request is clamped to index 0. That is why the case of
        // 1000 expects the same 1000 entries again.
        shop.showPage(1);
        EXPECT_EQ(shop.state().pageEntries().size(), c.secondPage) << c.entries << " past the first page";
        EXPECT_EQ(shop.state().pageIndex, c.pageCount - 1) << "the page is clamped to the last one";
    }
}

TEST_F(TemplateShopControllerTest, AFocusedEntryShowsItsPageOnceAndLeavesTheAddressBare) {
    useCatalogOf(1500);
    TemplateShopController& shop = open(QStringLiteral("pro-1500"));
    ASSERT_TRUE(loaded());
    // Pages count from 0. The entry is number 1500 in title order, so its index 1499 / 1000 gives
    // page 1.
    EXPECT_EQ(shop.state().pageIndex, 1);
    EXPECT_EQ(shop.state().pendingReveal, QStringLiteral("pro-1500"));
    // Stands for the page reporting that the entry has been scrolled into view. The controller
    // then asks once for the focus to leave the address.
    shop.focusRevealed(QStringLiteral("pro-1500"));
    EXPECT_EQ(focusDrops, 1);
    EXPECT_EQ(shop.state().pendingReveal, std::nullopt);
    // Plays the part of the address change that the hook asked for.
    shop.setFocus(std::nullopt);
    shop.showPage(0);
    EXPECT_EQ(shop.state().pageIndex, 0) << "without the focus the teacher pages freely";
    shop.setFocus(QStringLiteral("pro-1500"));
    EXPECT_EQ(shop.state().pendingReveal, QStringLiteral("pro-1500")) << "a new link to it reveals it again";
}

TEST_F(TemplateShopControllerTest, AnUnknownFocusChangesNothingAndStaysInTheAddress) {
    // 1500 entries make two pages, so a wrong jump caused by the unknown id would show in the page
    // index.
    useCatalogOf(1500);
    TemplateShopController& shop = open(QStringLiteral("nowhere"));
    ASSERT_TRUE(loaded());
    EXPECT_EQ(shop.state().pageIndex, 0);
    EXPECT_EQ(shop.state().pendingReveal, std::nullopt);
    EXPECT_EQ(focusDrops, 0);
}

TEST_F(TemplateShopControllerTest, ASearchThatMatchesNothingIsNotABlankSearch) {
    useCatalogOf(3);
    TemplateShopController& shop = open();
    ASSERT_TRUE(loaded());
    // An empty result has two possible causes, and searchIsBlank tells a search without hits from
    // a catalog without entries.
    shop.setQuery(QStringLiteral("zebra"), PageSortOption::nameAsc);
    EXPECT_TRUE(shop.state().matches.isEmpty());
    EXPECT_FALSE(shop.state().searchIsBlank);
    shop.setQuery(QStringLiteral("  "), PageSortOption::nameDesc);
    EXPECT_TRUE(shop.state().searchIsBlank);
    ASSERT_EQ(shop.state().matches.size(), 3);
    // The blank query keeps all three, and nameDesc puts the highest number first.
    EXPECT_EQ(shop.state().matches.first().title, QStringLiteral("Form 0003"));
}

TEST_F(TemplateShopControllerTest, TheCooldownCountsDownEachSecondAndEnablesTheRefreshAgain) {
    ProfessionalTemplateCatalogRefreshCooldownState cooling;
    cooling.refreshesInCurrentBurst = 0;
    cooling.nextCooldownStageIndex = 1;
    // 2500 ms is chosen off the full second. The remaining time is shown rounded down, so it reads
    // "2 seconds" at 2.5 and "1 second" at 1.5.
    cooling.cooldownEndsAt = later(2500);
    cooling.escalationWindowEndsAt = later(3'600'000);
    // The state must be in the settings before the shop opens, because the cooldown is taken up
    // from there.
    ASSERT_TRUE(layer->appSettings()
                    .write(ProfessionalTemplateCatalogRefreshCooldownService::kStateKey,
                           SettingValue::ofText(dumpJson(professionalTemplateCatalogRefreshCooldownStateToJson(cooling))))
                    .isSuccess());
    visitedBefore();
    TemplateShopController& shop = open();
    ASSERT_TRUE(waitFor([&] { return shop.state().coolingDown(); }));
    EXPECT_EQ(shop.state().status, TemplateShopStatusCase::coolingDown);
    EXPECT_FALSE(shop.state().canRefresh());
    EXPECT_EQ(formatProfessionalTemplateCatalogRefreshDuration(shop.state().cooldownRemaining), "2 seconds");
    shopTimers.advanceMilliseconds(1000);
    EXPECT_EQ(formatProfessionalTemplateCatalogRefreshDuration(shop.state().cooldownRemaining), "1 second");
    // Two seconds have passed and half a second is left, so the shop is still cooling down. The
    // third tick goes past the end.
    shopTimers.advanceMilliseconds(1000);
    EXPECT_TRUE(shop.state().coolingDown());
    shopTimers.advanceMilliseconds(1000);
    // Waits instead of checking at once, since the state may settle only after further events.
    ASSERT_TRUE(waitFor([&] { return shop.state().canRefresh(); }));
    EXPECT_NE(shop.state().status, TemplateShopStatusCase::coolingDown);
    EXPECT_EQ(shopTimers.pendingCount(), 0) << "no ticker runs without a cooldown";
}

TEST_F(TemplateShopControllerTest, TheFirstVisitRefreshesSilentlyOnceAndAPressMeanwhileAddsNoRequest) {
    publishOne();
    TemplateShopController& shop = open();
    // Catches the automatic refresh while it is under way; the press that follows must join it or
    // be dropped, not send a second request.
    ASSERT_TRUE(waitFor([&] { return shop.state().refreshing; }));
    shop.refresh();
    ASSERT_TRUE(waitFor([&] { return !shop.state().refreshing; }));
    // Counted once the refresh has ended, so a request added by the press would be included.
    EXPECT_EQ(manifestRequests(), 1);
    EXPECT_TRUE(shown.isEmpty()) << shown.join('|').toStdString();
    ASSERT_TRUE(waitFor([&] { return shop.state().status == TemplateShopStatusCase::cached; }));
    EXPECT_TRUE(shop.state().lastRefreshedAt.has_value());
    EXPECT_EQ(container->read(usageStatsServiceProvider).getState().counter("pro_shop_visits"), 1);
    EXPECT_EQ(layer->appSettings().read(TemplateShopController::kLastPackKey).value().text(), QStringLiteral("professional"));

    // Only the controller is replaced. The container and the stored visit remain, which makes this
    // a second visit.
    controller.reset();
    TemplateShopController& again = open();
    ASSERT_TRUE(loaded());
    EXPECT_FALSE(again.state().refreshing);
    // Gives a refresh that might have been queued the chance to start before the requests are
    // counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(manifestRequests(), 1) << "a second visit refreshes nothing by itself";
}

TEST_F(TemplateShopControllerTest, ARefreshThatFailsSaysSoAndEndsTheRefreshing) {
    visitedBefore();
    // The backend answers the manifest with status 503. With the earlier visit recorded, the press
    // below is what brings the failure about.
    backend.catalog().setFile(QStringLiteral("manifest.json"), "{}", 503);
    TemplateShopController& shop = open();
    ASSERT_TRUE(loaded());
    shop.refresh();
    // Both conditions matter: the message must appear and the refreshing flag must fall, in
    // whichever order.
    ASSERT_TRUE(waitFor([&] { return !shown.isEmpty() && !shop.state().refreshing; }))
        << shown.join('|').toStdString() << shop.state().refreshing;
    // Only the beginning is compared, because the error text behind it comes from the service.
    EXPECT_TRUE(shown.first().startsWith(QStringLiteral("Unable to update the shop"))) << shown.first().toStdString();
}

TEST_F(TemplateShopControllerTest, InstalledCopiesCountExactTitlesOfLiveTemplatesOnly) {
    useCatalogOf(1);
    ASSERT_TRUE(layer->formTemplates().create(FormsArchiveFixture::templateNamed("a", "Form 0001")).isSuccess());
    ASSERT_TRUE(layer->formTemplates().create(FormsArchiveFixture::templateNamed("b", "Form 0001")).isSuccess());
    ASSERT_TRUE(layer->formTemplates().create(FormsArchiveFixture::templateNamed("c", "form 0001")).isSuccess());
    // This leaves one live "Form 0001" next to the archived one. "form 0001" differs in case and
    // counts as a title of its own, so each title expects 1.
    ASSERT_TRUE(layer->formTemplates().archive("b").isSuccess());
    TemplateShopController& shop = open();
    // Waits for the count as well as the load, so the checks do not depend on which of the two
    // arrives first.
    ASSERT_TRUE(waitFor([&] {
        return shop.state().load == TemplateShopController::Load::ready &&
               shop.state().installedCount(QStringLiteral("Form 0001")) > 0;
    }));
    EXPECT_EQ(shop.state().installedCount(QStringLiteral("Form 0001")), 1);
    EXPECT_EQ(shop.state().installedCount(QStringLiteral("form 0001")), 1);
}

TEST_F(TemplateShopControllerTest, TwoQuickInstallsOfOneEntryRunOne) {
    publishOne();
    TemplateShopController& shop = open();
    const TemplateCatalogEntry entry = shownEntry();
    // This is a first visit, so the automatic refresh has to end before installing; otherwise its
    // work would overlap with the install.
    ASSERT_TRUE(waitFor([&] { return !shop.state().refreshing; }));
    shop.install(entry);
    // The mark is set before install returns. That is what lets the second call see that this
    // entry is already being installed.
    EXPECT_TRUE(shop.state().installing.contains(entry.id));
    shop.install(entry);
    ASSERT_TRUE(waitFor([&] { return shop.state().installing.isEmpty(); }));
    // One stored form and one message together show that the second call neither installed nor
    // reported anything.
    EXPECT_EQ(storedTemplates(), 1u);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first(), QStringLiteral("Attendance installed."));
    ASSERT_TRUE(waitFor([&] { return shop.state().installedCount(QStringLiteral("Attendance")) == 1; }));
    EXPECT_TRUE(routes.isEmpty()) << "the guided tour asks for no route of its own";
}

TEST_F(TemplateShopControllerTest, EachInstallFailureIsToldAndEndsTheInstalling) {
    publishOne();
    TemplateShopController& shop = open();
    TemplateCatalogEntry entry = shownEntry();
    ASSERT_TRUE(waitFor([&] { return !shop.state().refreshing; }));

    // The copy keeps the id and everything else of the published entry. Only its path leads to a
    // package the backend was never given.
    TemplateCatalogEntry missing = entry;
    missing.assetPath = QStringLiteral("template_catalog/professional/archives/none.kfrm");
    shop.install(missing);
    // Waits for the message too, since the installing set could be empty before the failure has
    // been told.
    ASSERT_TRUE(waitFor([&] { return shop.state().installing.isEmpty() && !shown.isEmpty(); }));
    EXPECT_FALSE(shown.last().isEmpty());
    // A failed install must leave no form behind.
    EXPECT_EQ(storedTemplates(), 0u);
    // An ordinary failure is told by a notification alone and must not raise the link limit
    // dialog.
    EXPECT_EQ(linkLimitDialogs, 0);
}

}  // namespace
}  // namespace template_shop_controller_test
}  // namespace sk
