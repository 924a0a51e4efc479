/*
 * Builds the controller under test from the services and notifiers of the test's container, and
 * gives tests access to the same objects, so they can read what the controller stored or
 * announced. Instead of moving to a page, the controller's route callback appends to a list.
 */
#pragma once

#include "application/classes/class_group_service.h"
#include "application/classes/student_service.h"
#include "features/classes/class_create_controller.h"
#include "state/notifications/app_notification_host_controller.h"
#include "state/providers/personal_surface_providers.h"
#include "state/providers/provider_graph_fixture.h"
#include "state/providers/service_providers.h"
#include "ui/router/route_table.h"

#include <QStringList>

#include <memory>

namespace sk::test {

// A class create controller over the real services of a fresh data layer, with the routes it
// goes to recorded.
class ClassCreateFixture : public ProviderGraphFixture {
protected:
    // Every controller made here creates its class under this one id, so a test that creates a
    // second class has to delete the first.
    static inline const QString kScope = QStringLiteral("4b0c7a52-8f1e-4c36-9d5e-0a1b2c3d4e5f");

    std::unique_ptr<ClassCreateController> makeController(ClassCreateReturn from = {}) {
        // The callback holds a pointer to the fixture, so a controller must not go to a route
        // after the fixture is gone.
        ClassCreateCollaborators collaborators{classes(),
                                               students(),
                                               container->read(classSelectorCreatedClassSelectionProvider),
                                               container->read(createdClassNotificationProvider),
                                               notifications(),
                                               appRouteTable(),
                                               [this](const QString& route) { routes.append(route); }};
        return std::make_unique<ClassCreateController>(std::move(collaborators), kScope, std::move(from));
    }
    ClassGroupService& classes() { return container->read(classGroupServiceProvider); }
    StudentService& students() { return container->read(studentServiceProvider); }
    AppNotificationHostController& notifications() { return container->read(appNotificationHostControllerProvider); }
    // The text of the notification now showing, or an empty string when there is none.
    QString shownNotification() {
        const auto& active = notifications().state().active;
        return active ? active->request.message : QString();
    }
    std::vector<ClassGroup> storedClasses() { return classes().getAllClassGroups().value(); }

    QStringList routes;
};

}  // namespace sk::test
