/*
 * Runs the data management actions over a provider container whose outer edges are test doubles,
 * so that a test can drive a whole action and see what came of it. The constructor lays the
 * overrides, reads the real services out of the container and hands them to the actions with
 * callbacks that write into the fixture's own fields. A test queues its dialog answers on the
 * desktop first, runs the action through finish, and then reads the routes, refreshes, sign-outs
 * and notification it left. The callbacks hold the fixture by plain pointer, so the actions must
 * not be used after it is gone.
 */
#pragma once

#include "features/settings/settings_data_actions.h"
#include "application/export/scripted_export_platform.h"
#include "application/import/refusing_saved_records.h"
#include "application/maintenance/local_app_maintenance_service.h"
#include "features/settings/settings_data_texts.h"
#include "state/maintenance/data_change_refresh.h"
#include "state/providers/backup_providers.h"
#include "state/providers/class_student_providers.h"
#include "state/providers/example_class_providers.h"
#include "state/providers/export_providers.h"
#include "state/providers/maintenance_providers.h"
#include "state/providers/package_providers.h"
#include "state/providers/personal_surface_providers.h"
#include "state/providers/provider_graph_fixture.h"
#include "state/providers/service_providers.h"
#include "state/providers/settings_providers.h"
#include "support/log_capture.h"
#include "support/manual_timer_source.h"
#include "ui/dialogs/destructive_confirmation_dialog.h"
#include "ui/widgets/desktop/recording_desktop.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace sk::test {

class NoImageCaches final : public ToolkitImageCaches {
public:
    bool clearDecodedImages() override { return true; }
    bool releaseLiveImages() override { return true; }
};

// Types the word and confirms; what the dialog's labels said is kept.
inline std::function<int(QDialog&)> typeAndConfirm(QStringList* seen = nullptr) {
    // The list is held by pointer and must outlive the queued answer. Texts are appended, so one
    // list given to several answers gathers the labels of their dialogs in turn.
    return [seen](QDialog& dialog) {
        if (seen)
            for (const QLabel* label : dialog.findChildren<QLabel*>()) *seen << label->text();
        // The cast is unchecked, so this answer may only be queued where the next modal dialog is
        // a destructive confirmation.
        auto& confirm = static_cast<DestructiveConfirmationDialog&>(dialog);
        confirm.wordField()->setText(QStringLiteral("DELETE"));
        confirm.confirmButton()->click();
        return dialog.result();
    };
}

// The data management actions over the provider graph of a real store in a temporary home folder,
// with the typed words answered ahead, the sign-in and sign-out the test's, and the routes gone to
// recorded.
class SettingsDataFixture : public ProviderGraphFixture {
protected:
    // `refusingRecords` puts saved records that can be made to refuse in place of the store's.
    explicit SettingsDataFixture(bool refusingRecords = false) {
        // The doubles are members with initialisers, so they are already built when the
        // constructor's body takes references to them here.
        std::vector<ProviderOverride> overrides{
            dataLayerProvider.overrideWith(*layer), clockProvider.overrideWith(clock),
            uuidSourceProvider.overrideWith(ids), timerSourceProvider.overrideWith(timers),
            appDirectoriesProvider.overrideWith(directories), toolkitImageCachesProvider.overrideWith(imageCaches),
            exportSaveDialogProvider.overrideWith(saveDialog), exportShareSheetProvider.overrideWith(shareSheet)};
        if (refusingRecords) overrides.push_back(savedRecordRepositoryProvider.overrideWith(savedRecords));
        // The container must exist before the seams are filled, because each read below, and
        // host() too, goes through it.
        container = std::make_unique<ProviderContainer>(std::move(overrides));
        actions = std::make_shared<SettingsDataActions>(SettingsDataSeams{
            .data = container->read(dataManagementServiceProvider),
            .maintenance = container->read(localAppMaintenanceServiceProvider),
            .archives = container->read(sectionArchiveServiceProvider),
            .onboarding = container->read(onboardingStateProvider),
            .notifications = AppNotificationService(host()),
            .desktop = desktop,
            .go = [this](const QString& location) { went << location; },
            .refreshAfterDataChange =
                [this](ArchivePackageKind kind) {
                    // Noted before the refresh runs, so the kind is listed even when the refresh
                    // throws.
                    refreshed.push_back(kind);
                    refreshAfterDataChange(*container, kind);
                },
            .restoreExampleClass = [this] { return restoreBundledExampleClass(*container); },
            .signOut = [this]() -> QCoro::Task<void> {
                // A refused sign-out throws before the count, so signOuts holds only those that
                // went through. The throw happens inside a coroutine and comes out where the task
                // is awaited.
                if (signOutFails) throw std::runtime_error("The session could not be ended.");
                ++signOuts;
                co_return;
            },
            .signedIn = [this] { return signedIn; },
            .hasUnsyncedChanges = [this] { return unsynced; },
            .backupSaved = [] {},
            .cacheCleared = [] {},
            .sessionReset = [] {},
        });
    }
    // The pointer is shared: a screen made with these actions must be gone first if they are to
    // end here, ahead of the members their callbacks write to.
    ~SettingsDataFixture() override {
        actions.reset();
        held.clear();
    }

    // The screens' holders as a running program keeps them (otherwise each is dropped when unused).
    void holdListSurfaces() {
        for (const ProviderBase* provider : std::initializer_list<const ProviderBase*>{
                 &listOrderProvider, &navigationErrorProvider, &pageViewSettingsNotifierProvider, &itemOverridesProvider})
            held.push_back(container->listen(*provider, [] {}));
        for (int turn = 0; turn < 20; ++turn) QCoreApplication::processEvents();
    }

    AppNotificationHostController& host() { return container->read(appNotificationHostControllerProvider); }
    // The one notification shown: its kind and message; none when nothing was shown.
    std::optional<std::pair<AppNotificationType, QString>> onlyNotification() {
        const auto& state = host().state();
        // A second, waiting notification fails the test but does not stop it, so the active one is
        // still returned.
        EXPECT_EQ(state.queuedCount, 0);
        if (!state.active) return std::nullopt;
        return std::pair(state.active->request.type, state.active->request.message);
    }
    void addClass(const QString& id, const QString& name) {
        ClassGroup group;
        group.id = id;
        group.name = name;
        // A failed assertion leaves this helper only; the calling test runs on.
        ASSERT_TRUE(container->read(classGroupRepositoryProvider).create(group).isSuccess());
    }
    QStringList classNames() {
        QStringList names;
        for (const ClassGroup& group : container->read(classGroupRepositoryProvider).getAll().value()) names << group.name;
        // Sorted, so a test can compare names without relying on the order the repository gives.
        names.sort();
        return names;
    }
    // Runs the action to its end.
    void finish(QCoro::Task<> task) {
        bool done = false;
        // The task and the flag are parameters and not captures: parameters live in the
        // coroutine's frame, while captures would die with this temporary lambda at the first
        // suspension.
        [](QCoro::Task<> running, bool& flag) -> QCoro::Task<> {
            co_await std::move(running);
            // An exception from the task skips this line, so done stays false and the assertion
            // below reports it once the turns are used up.
            flag = true;
        }(std::move(task), done);
        // The deletions and the example class wait on the store's events and on worker threads.
        for (int turn = 0; turn < 20000 && !done; ++turn) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        ASSERT_TRUE(done);
    }
    void confirmThreeSteps() {
        // One answer for each of three dialogs, queued before the action that opens them starts.
        for (int step = 0; step < 3; ++step) desktop.answerModal(typeAndConfirm());
    }

    ManualTimerSource timers{clock};
    NoImageCaches imageCaches;
    RefusingSavedRecords savedRecords{layer->savedRecords()};
    ScriptedSaveDialog saveDialog;
    ScriptedShareSheet shareSheet;
    RecordingDesktop desktop;
    QStringList went;
    std::vector<ArchivePackageKind> refreshed;
    // The callbacks read these flags at each call, so a test may change them after construction.
    bool signedIn = false;
    bool unsynced = false;
    bool signOutFails = false;
    int signOuts = 0;
    QWidget page;
    std::vector<ProviderSubscription> held;
    std::shared_ptr<SettingsDataActions> actions;
};

}  // namespace sk::test
