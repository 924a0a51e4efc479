/*
 * Road tests of the Pro Shop page, run in the started program against a catalog server on the same
 * machine. A base struct brings up the server and names it in a configuration file before the
 * fixture's constructor starts the program. Each test reaches home, publishes a manifest with its
 * packages and only then goes to the shop's route, so the page's first fetch finds them. From
 * there it works the page by keys and clicks, waits with spinUntil for the page or its controller
 * to settle, and counts manifest requests to tell a real fetch from a mere change on screen.
 */
#include "app/started_program_fixture.h"
#include "application/catalog/template_catalog_json.h"
#include "support/temp_dir.h"
#include "domain/common/digest.h"
#include "domain/entities/custom_header_settings_json.h"
#include "features/shop/form_template_shop_screen.h"
#include "features/shop/template_preview_sheet.h"
#include "features/shop/template_shop_card_parts.h"
#include "features/shop/template_shop_card.h"
#include "state/providers/package_providers.h"
#include "state/providers/personal_surface_providers.h"
#include "state/providers/settings_providers.h"
#include "ui/lists/empty_state.h"
#include "ui/lists/modular_search_sort_toolbar.h"
#include "test-backend/test_backend.h"

#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

namespace sk {
namespace shop_road_test {
namespace {

// The Pro Shop worker on a local test backend, started before the program, which is told of it
// as it is told at a start by hand: by the runtime configuration file SK_RUNTIME_CONFIG names.
struct ShopWorker {
    // Runs once the members below exist, so the server object and the path are ready. The server
    // has to be started before its base URL is written, and the file closed before the variable
    // points the program at it.
    ShopWorker() {
        EXPECT_TRUE(worker.start());
        QFile file(configPath);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"({"professionalShopWorkerUrl":")" + worker.catalog().baseUrl().toUtf8() + R"("})");
        file.close();
        qputenv("SK_RUNTIME_CONFIG", configPath.toUtf8());
    }
    // Bases are destroyed in reverse order, so the fixture and its program are gone before the
    // variable is unset and the server and folder go away.
    ~ShopWorker() { qunsetenv("SK_RUNTIME_CONFIG"); }

    testbackend::TestBackend worker;
    test::TempDir folder;
    // Built from `folder`, so it must stay declared after it: members are initialised in the order
    // they are declared.
    const QString configPath = QString::fromStdString((folder.path() / "runtime.json").string());
};

// The order of the bases matters: ShopWorker is constructed first, and the fixture's constructor
// already starts the program, which would otherwise start without the configuration.
class ShopRoadTest : public ShopWorker, public test::StartedProgramFixture {
protected:

    // Serves one entry per title, each a package of one form of that title.
    void publish(const QStringList& titles) {
        // Needs a running program, because the packages are built by the program's own archive
        // service. A failed ASSERT leaves only this method: the manifest is then not served and
        // the test goes on to its own checks.
        TemplateCatalogManifest manifest;
        manifest.generatedAt = Timestamp::fromMicrosecondsSinceEpoch(0);
        for (int i = 0; i < titles.size(); ++i) {
            FormTemplate form;
            // Ids follow the position in `titles`: the third title, index 2, becomes form-2, pro-2
            // and packs/2.kfrm. A test that names an entry by id depends on the order it publishes
            // in.
            form.id = QStringLiteral("form-%1").arg(i);
            form.title = titles[i];
            form.customHeaderSettings = sanitizeCustomHeaderSettings({});
            form.customFooterSettings = sanitizeCustomFooterSettings({});
            form.createdAt = Timestamp::fromMicrosecondsSinceEpoch(1'700'000'000'000'000);
            form.updatedAt = form.createdAt;
            const auto built = container().read(sectionArchiveServiceProvider).buildFormsArchive({form});
            ASSERT_TRUE(built.isSuccess()) << toText(built.error()).toStdString();
            const QByteArray bytes = built.value().bytes;
            TemplateCatalogEntry entry;
            entry.id = QStringLiteral("pro-%1").arg(i);
            entry.title = titles[i];
            entry.description = QStringLiteral("A professional template.");
            entry.assetPath = QStringLiteral("packs/%1.kfrm").arg(i);
            entry.packTier = TemplateCatalogPackTier::professional;
            entry.category = QStringLiteral("General");
            entry.iconName = titles[i].left(1);
            entry.authorName = QStringLiteral("Quennet");
            // Taken over the very bytes that are served under assetPath below; a change to the
            // archive after this line would no longer match its digest.
            entry.archiveSha256 = sha256Hex(bytes);
            entry.primaryTemplateId = form.id;
            entry.fieldCount = 0;
            // Only the first entry is described as a bundle, with two titles, a group and a tag,
            // so that one card has such details to show. Its archive still holds the single form
            // built above.
            if (i == 0) {
                entry.templateCount = 2;
                entry.bundledFormTitles = QStringList{titles[i], QStringLiteral("Late Arrivals")};
                entry.bundledGroupNames = QStringList{QStringLiteral("Houses")};
                entry.tags = QStringList{QStringLiteral("Daily")};
            }
            manifest.entries << entry;
            worker.catalog().setFile(entry.assetPath, bytes);
        }
        // The manifest goes up last, when each package it lists is already being served.
        worker.catalog().setFile(QStringLiteral("manifest.json"),
                                  dumpJson(templateCatalogManifestToJson(manifest)).toUtf8());
    }
};

TEST_F(ShopRoadTest, ThePanelsLinkOpensTheShopAtItsCardAndTheKeysWorkIt) {
    session([&](ProgramWindow& shown) {
        reachHome(shown);
        publish({"Attendance", "Behaviour Notes", "Reading Log"});
        // pro-2 is the third title published, "Reading Log".
        shown.router.go("/shop/professional?focus=pro-2");
        // A QPointer turns null if the page is deleted, so the waits below can test it instead of
        // reading a dead widget.
        QPointer<FormTemplateShopScreen> shop;
        // The lambda's parameter `shown` hides the fixture's method of that name, hence the
        // qualified call. The condition also assigns, so `shop` holds the page found on the last
        // turn.
        ASSERT_TRUE(spinUntil([&] { return (shop = StartedProgramFixture::shown<FormTemplateShopScreen>(shown)); }));
        ASSERT_TRUE(spinUntil([&] { return shop && shop->cards().size() == 3; })) << "the first visit fetches the catalog";
        ASSERT_TRUE(shop);
        ASSERT_TRUE(spinUntil([&] { return shown.router.state().location.text() == "/shop/professional"; }))
            << "the address loses its focus once the card was revealed";
        EXPECT_EQ(StartedProgramFixture::shown<FormTemplateShopScreen>(shown), shop) << "the same page follows";
        // Dropping the focus from the address changed the route, yet the catalog was fetched only
        // once.
        EXPECT_EQ(worker.catalog().requestCount("manifest.json"), 1);

        press(Qt::Key_F, Qt::ControlModifier);
        ASSERT_EQ(QApplication::focusWidget(), shop->contentView()->searchToolbar()->searchField());
        // Of the three titles only "Reading Log" contains "read", and it matches although the case
        // differs.
        QTest::keyClicks(QApplication::focusWidget(), "read");
        ASSERT_TRUE(spinUntil([&] { return shop->cards().size() == 1; }));
        EXPECT_EQ(shop->cards().first()->entry().title, "Reading Log");

        // Registered before the key that opens the sheet, so the answer is waiting when the dialog
        // comes. The cast to a reference throws if another kind of dialog appears.
        desktop.answerModal([](QDialog& dialog) {
            auto& sheet = dynamic_cast<TemplatePreviewSheet&>(dialog);
            EXPECT_EQ(sheet.previewTemplate().title, "Reading Log");
            QTest::keyClick(&sheet, Qt::Key_Escape);
            return int(QDialog::Rejected);
        });
        // press() sends its key to the focused widget, so the button must have the focus for Enter
        // to reach it.
        shop->cards().first()->previewButton()->setFocus();
        press(Qt::Key_Return);
        ASSERT_FALSE(desktop.asked().empty()) << "Enter on Preview opens the sheet";
        EXPECT_EQ(desktop.asked().back().dialogClass, "sk::TemplatePreviewSheet");
        // A refresh still running (the first visit's, on a slow machine) would swallow the key.
        ASSERT_TRUE(spinUntil([&] { return !shop->controller().state().refreshing; }));
        press(Qt::Key_F5);
        // One request from the first visit and one from F5 make 2. The count shows only that the
        // request arrived, so the next wait is for the refresh to end.
        ASSERT_TRUE(spinUntil([&] { return worker.catalog().requestCount("manifest.json") == 2; })) << "F5 refreshes";
        ASSERT_TRUE(spinUntil([&] { return !shop->controller().state().refreshing && shop->cards().size() == 1; }))
            << "the search stays while the catalog loads again";

        shop->cards().first()->installButton()->click();
        ASSERT_TRUE(spinUntil([&] { return shop->controller().state().installedCount("Reading Log") == 1; }));
        // The card is looked up afresh on each turn rather than kept, so a list rebuilt after the
        // install does no harm; the size is tested before first() is called.
        ASSERT_TRUE(spinUntil([&] { return shop->cards().size() == 1 && shop->cards().first()->installButton()->isEnabled(); }));
        EXPECT_EQ(shop->cards().first()->installButton()->text(), "Install another copy");
    });
}

TEST_F(ShopRoadTest, TheShopCachedCoolingDownAndEmptyInEveryLook) {
    session([&](ProgramWindow& shown) {
        shown.window.resize(1280, 860);
        reachHome(shown);
        publish({"Attendance", "Behaviour Notes", "Reading Log"});
        shown.router.go("/shop/professional");
        QPointer<FormTemplateShopScreen> shop;
        ASSERT_TRUE(spinUntil([&] { return (shop = StartedProgramFixture::shown<FormTemplateShopScreen>(shown)); }));
        ASSERT_TRUE(spinUntil([&] { return shop->cards().size() == 3 && !shop->controller().state().refreshing; }));
        auto& notices = container().read(appNotificationHostControllerProvider);
        // Clears the notification on show, if there is one, and lets the window repaint, so that
        // it does not end up in the picture.
        const auto quiet = [&] {
            if (notices.state().active) notices.dismiss(notices.state().active->id);
            QApplication::processEvents();
        };
        for (const test::RoadLook& look : test::kRoadLooks) {
            EXPECT_TRUE(container().read(localeProvider).setLocale(look.locale).isSuccess());
            EXPECT_TRUE(container().read(appThemeSettingsProvider).setThemeMode(look.mode).isSuccess());
            ASSERT_TRUE(spinUntil([&] { return shop->cards().size() == 3; }));
            quiet();
            shoot(shown.window, (std::string("shop_cached_") + look.name).c_str());
        }
        // Three refreshes start the first cooldown; the button rests and says when it comes back.
        for (int press = 0; press < 3; ++press) {
            // Qt ignores click() on a disabled button, so clicking too early would lose a refresh
            // and leave the count below short.
            ASSERT_TRUE(spinUntil([&] { return shop->refreshButton()->isEnabled(); }));
            shop->refreshButton()->click();
            ASSERT_TRUE(spinUntil([&] { return !shop->controller().state().refreshing; }));
        }
        ASSERT_TRUE(spinUntil([&] { return shop->controller().state().coolingDown(); }));
        EXPECT_FALSE(shop->refreshButton()->isEnabled());
        // One fetch at the first visit plus the three refreshes: 1 + 3 = 4.
        EXPECT_EQ(worker.catalog().requestCount("manifest.json"), 4);
        // No published title contains "zzz", so the list empties. The keys go straight to the
        // field, which need not have the focus.
        QTest::keyClicks(shop->contentView()->searchToolbar()->searchField(), "zzz");
        for (const test::RoadLook& look : test::kRoadLooks) {
            EXPECT_TRUE(container().read(localeProvider).setLocale(look.locale).isSuccess());
            EXPECT_TRUE(container().read(appThemeSettingsProvider).setThemeMode(look.mode).isSuccess());
            ASSERT_TRUE(spinUntil([&] { return shop->emptyState() != nullptr; }));
            quiet();
            shoot(shown.window, (std::string("shop_cooling_down_no_match_") + look.name).c_str());
        }
        EXPECT_EQ(shop->emptyState()->actionButton(), nullptr) << "no refresh offered for a search that finds nothing";
        // The last look in kRoadLooks is dark_ms, so the tooltip is in Bahasa Melayu here. Only
        // its beginning is compared, so the check does not depend on how long the pictures took.
        EXPECT_TRUE(shop->refreshButton()->toolTip().startsWith("Boleh disegarkan semula dalam "));
        EXPECT_TRUE(container().read(localeProvider).setLocale(AppLocale::english).isSuccess());
        EXPECT_TRUE(container().read(appThemeSettingsProvider).setThemeMode(AppThemeMode::light).isSuccess());
    });
}

}  // namespace
}  // namespace shop_road_test
}  // namespace sk
