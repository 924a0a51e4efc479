#pragma once

#include "application/account/http_hosted_backend_client.h"
#include "application/account/in_memory_credential_store.h"
#include "features/settings/settings_app_info_screen.h"
#include "features/settings/settings_screen_fixture.h"
#include "features/settings/widgets/update_section.h"
#include "state/providers/package_info_providers.h"
#include "state/providers/update_providers.h"
#include "state/update/app_update_sources.h"
#include "support/manual_timer_source.h"
#include "support/temp_dir.h"
#include "test-backend/test_backend.h"

#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>

namespace sk::test {

// The app information page's world: the settings pages' holders, the update check against a local
// test backend over loopback HTTP, an installer whose file manager is recorded (nothing
// downloaded is ever opened), and the package information the page is given.
class AppInfoFixture : public SettingsScreenFixture {
protected:
    AppInfoFixture() {
        EXPECT_TRUE(backend.start());
        QSignalSpy restored(&client, &HostedBackendClient::restored);
        client.initialize({backend.url(), backend.publishableKey()});
        if (restored.isEmpty()) {
            EXPECT_TRUE(restored.wait(5000));
        }
        container.reset();
        container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            dataLayerProvider.overrideWith(*layer), clockProvider.overrideWith(clock), uuidSourceProvider.overrideWith(ids),
            appSettingsBoxProvider.overrideWith(settings), timerSourceProvider.overrideWith(timers),
            supabaseClientProvider.overrideWith(client), appUpdateInstallerServiceProvider.overrideWith(installer)});
        QObject::connect(&locale(), &ProviderState::changed, [this] { texts.use(locale().state()); });
    }
    ~AppInfoFixture() override { container.reset(); }

    // The manifest of a release `latest` whose minimum is `minimum`, for Linux; with a package of
    // `size` bytes served by the backend (none when 0), its digest unless `withDigest` is false,
    // and an install mode of the verified Linux package.
    void publish(const QString& latest, const QString& minimum, std::int64_t size, bool withDigest = true,
                 std::optional<QString> downloadUrl = std::nullopt) {
        nlohmann::ordered_json release{{"version", latest.toStdString()},
                                       {"minimumSupportedVersion", minimum.toStdString()}};
        if (size > 0) {
            const QString address =
                downloadUrl.value_or(backend.updates().addPackage(QStringLiteral("sheetkeeper.deb"), {.size = size}));
            release["downloadUrl"] = address.toStdString();
            if (withDigest) {
                release["checksumSha256"] = testbackend::BackendUpdates::packageSha256(size).toStdString();
                release["sizeBytes"] = size;
                release["installMode"] = "linux_verified_package";
            }
        }
        release["releaseNotes"] = "Class lists sort by surname.";
        backend.updates().setManifest({{"channel", "stable"}, {"platform", "linux"}, {"release", release}});
    }
    int manifestRequests() { return backend.routes().requestCount("functions.app-update-manifest"); }

    std::unique_ptr<SettingsAppInfoScreen> makeScreen(std::optional<PackageInfo> info = PackageInfo::fallback()) {
        return std::make_unique<SettingsAppInfoScreen>(SettingsAppInfoSeams{
            std::move(info), std::make_unique<AppUpdateSources>(*container), desktop, notificationService(), router});
    }
    // Waits until `done` holds, 10 s at most: the loading bars keep the event loop busy, so
    // this counts time rather than turns.
    template <class Done>
    static bool soon(Done done) {
        return QTest::qWaitFor(done, 10000);
    }
    // The card once the status shows (data or error).
    static bool statusShown(const UpdateSection& card) {
        return soon([&] { return !card.loadingBar()->isVisible() && card.isVisible(); });
    }
    std::optional<QString> shownMessage(AppNotificationType type) {
        const auto& active = notifications().state().active;
        if (!active || active->request.type != type) return std::nullopt;
        return active->request.message;
    }

    testbackend::TestBackend backend;
    InMemoryCredentialStore credentials;
    ManualTimerSource timers{clock};
    HttpHostedBackendClient client{credentials, clock, timers, {}};
    TempDir downloads;
    QStringList shownInFileManager;
    AppUpdateInstallerService installer{
        clock, timers,
        AppUpdateInstallerOperations{
            .temporaryDirectory = [this]() -> std::optional<QString> {
                return QString::fromStdString(downloads.path().string());
            },
            .showInFileManager = [this](QString path) -> QCoro::Task<bool> {
                shownInFileManager.append(path);
                co_return true;
            }}};
};

}  // namespace sk::test
