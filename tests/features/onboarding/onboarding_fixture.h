#pragma once

#include "features/onboarding/onboarding_controller.h"
#include "state/providers/personal_surface_providers.h"
#include "state/providers/provider_graph_fixture.h"
#include "state/providers/settings_providers.h"

#include <QSet>
#include <QStringList>

#include <memory>

namespace sk::test {

// The settings store of the data layer, with every written key recorded in order and the writes
// of chosen keys refused, as when the disk fills just as that setting is stored.
class RecordingSettingsStore final : public AppSettingsStore {
public:
    explicit RecordingSettingsStore(AppSettingsStore& real) : real_(real) {}

    QStringList written;
    QSet<QString> refused;

    Result<SettingValue, RepositoryError> read(const QString& key) const override { return real_.read(key); }
    Result<Unit, RepositoryError> write(const QString& key, const SettingValue& value) override {
        if (refused.contains(key)) return Failure(RepositoryError(RepositoryError::storageError, "refused by the test"));
        written.append(key);
        return real_.write(key, value);
    }
    Result<Unit, RepositoryError> remove(const QString& key) override {
        if (refused.contains(key)) return Failure(RepositoryError(RepositoryError::storageError, "refused by the test"));
        written.append(key);
        return real_.remove(key);
    }
    Result<QStringList, RepositoryError> keys(const QString& prefix) const override { return real_.keys(prefix); }
    SharedWatch<SettingValue> watch(const QString& key) const override { return real_.watch(key); }

    // The written keys of interest, in order, each once at its last write.
    QStringList lastWritesOf(const QStringList& keys) const {
        QStringList order;
        for (const QString& key : written) {
            if (!keys.contains(key)) continue;
            order.removeAll(key);
            order.append(key);
        }
        return order;
    }

private:
    AppSettingsStore& real_;
};

// The provider graph over a fresh data layer whose settings store records its writes, and the
// onboarding flow over its holders, with the locations it navigates to.
class OnboardingFixture : public ProviderGraphFixture {
protected:
    OnboardingFixture() {
        container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            dataLayerProvider.overrideWith(*layer), clockProvider.overrideWith(clock),
            uuidSourceProvider.overrideWith(ids), appSettingsBoxProvider.overrideWith(settings)});
    }
    // The holders go before the store they write to.
    ~OnboardingFixture() override { container.reset(); }

    OnboardingStateNotifier& onboarding() { return container->read(onboardingStateProvider); }
    AppThemeSettingsNotifier& theme() { return container->read(appThemeSettingsProvider); }
    SecondaryPanelWallpaperNotifier& wallpaper() { return container->read(secondaryPanelWallpaperProvider); }
    AppNotificationHostController& notifications() { return container->read(appNotificationHostControllerProvider); }
    LocaleNotifier& locale() { return container->read(localeProvider); }

    std::unique_ptr<OnboardingController> makeController() {
        return std::make_unique<OnboardingController>(
            OnboardingCollaborators{onboarding(), locale(), theme(), wallpaper(), notifications()},
            [this](const QString& location) { navigations.append(location); });
    }

    // Turns of the event loop, for the queued calls.
    static void settle() {
        for (int turn = 0; turn < 5; ++turn) QCoreApplication::processEvents();
    }

    RecordingSettingsStore settings{layer->appSettings()};
    QStringList navigations;
};

}  // namespace sk::test
