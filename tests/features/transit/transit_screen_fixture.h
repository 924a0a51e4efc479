#pragma once

#include "application/classes/class_group_service.h"
#include "application/classes/student_service.h"
#include "application/transit/transit_table_service.h"
#include "features/transit/transit_table_editor_screen.h"
#include "state/notifications/app_notification_host_controller.h"
#include "state/providers/personal_surface_providers.h"
#include "state/providers/class_student_providers.h"
#include "state/providers/infrastructure_providers.h"
#include "borvstore/faulty_file_system.h"
#include "state/providers/provider_graph_fixture.h"
#include "state/providers/service_providers.h"
#include "state/providers/settings_providers.h"
#include "state/providers/transit_providers.h"
#include "state/transit/transit_editor_sources.h"
#include "state/shell/shell_app_bar_actions_registry.h"
#include "support/manual_timer_source.h"
#include "ui/widgets/desktop/recording_desktop.h"
#include "ui/widgets/manual_animation.h"

#include <QApplication>

namespace sk::test {

// The transit pages over the provider graph of a fresh data layer on a file system that can
// refuse writes, with the routes they go to recorded, time moved by hand and the teacher's
// answers given ahead.
class TransitScreenFixture : public ::testing::Test {
protected:
    TransitScreenFixture() : timers(clock) {
        layer = DataLayer::initialize(store, directories, clock, qtEventDispatcher());
        container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            dataLayerProvider.overrideWith(*layer), clockProvider.overrideWith(clock),
            uuidSourceProvider.overrideWith(ids)});
        QObject::connect(&notificationHost(), &AppNotificationHostController::changed, &notificationHost(), [this] {
            const auto& active = notificationHost().state().active;
            if (active && active->id != lastNotice_) {
                lastNotice_ = active->id;
                notices << active->request.message;
            }
        });
    }

    AppNotificationHostController& notificationHost() { return container->read(appNotificationHostControllerProvider); }
    TransitTableService& tables() { return container->read(transitTableServiceProvider); }
    ShellAppBarActionsRegistry& appBarRegistry() { return container->read(shellAppBarActionsRegistryProvider); }

    ClassGroup addClass(const QString& name) {
        CreateClassGroupInput input;
        input.name = name;
        return container->read(classGroupServiceProvider).createClassGroup(input).value();
    }
    void addStudents(const QString& classId, const QStringList& names) {
        std::vector<StudentInput> inputs;
        for (const QString& name : names) {
            StudentInput one;
            one.displayName = name;
            inputs.push_back(one);
        }
        ASSERT_TRUE(container->read(studentServiceProvider).createStudentsBatch(classId, inputs).isSuccess());
    }
    TransitTable addTable(const QString& classId, const QString& name,
                          TransitTableLanguage language = TransitTableLanguage::english) {
        CreateTransitTableInput input;
        input.classGroupId = classId;
        input.templateName = name;
        input.subjectName = QStringLiteral("Science");
        input.language = language;
        return tables().createTable(input).value();
    }
    ~TransitScreenFixture() override { container.reset(); }

    // What a table's editor is given here: the fixture's clock, timers and desktop, with the
    // routes it goes to recorded.
    TransitTableEditorSeams editorSeams() {
        TransitTableEditorSeams seams{appBarRegistry(), notificationHost(), timers,
                                      container->read(formTitleSplashSequenceProvider), desktop, animation.seams()};
        seams.clock = &clock;
        seams.go = [this](const QString& route) { routes << route; };
        return seams;
    }
    // The editor of the table, shown at `size`, past its splash unless told otherwise.
    std::unique_ptr<TransitTableEditorScreen> openEditor(const QString& tableId, TransitTableEditorSeams seams,
                                                         QSize size, bool pastSplash = true) {
        auto screen = std::make_unique<TransitTableEditorScreen>(
            std::make_unique<TransitEditorSources>(*container, tableId),
            std::make_unique<TransitTableEditorController>(tables(), tableId), std::move(seams));
        screen->resize(size);
        screen->show();
        QApplication::setActiveWindow(screen.get());
        settle();
        if (pastSplash) {
            timers.advanceMilliseconds(TransitTableEditorScreen::kSplashMinimumMs);
            settle();
        }
        return screen;
    }

    // Every write to the file of the box fails from now on, until acceptWrites().
    void refuseEveryWriteTo(const std::string& boxName) { files->failEveryWriteTo = boxName + ".borv"; }
    void acceptWrites() { files->failEveryWriteTo.clear(); }

    // Turns of the event loop for the stores' changes and the deferred calls; never sleeps.
    void settle() {
        for (int turn = 0; turn < 50; ++turn) QApplication::processEvents();
    }

    TempDir home;
    FakePlatformDirectories platform = FakePlatformDirectories::under(home.path());
    AppDirectories directories{platform};
    ManualClock clock;
    FixedUuidSource ids;
    std::shared_ptr<borv::test::FaultyFileSystem> files = std::make_shared<borv::test::FaultyFileSystem>();
    borv::BorvImpl store{files};
    std::unique_ptr<DataLayer> layer;
    std::unique_ptr<ProviderContainer> container;
    ManualTimerSource timers;
    ManualAnimation animation;
    RecordingDesktop desktop;
    QStringList routes;
    QStringList notices;

private:
    std::int64_t lastNotice_ = -1;
};

}  // namespace sk::test
