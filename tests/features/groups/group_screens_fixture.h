/*
 * Sets up what tests of the groups screens and the group editor work with, on top of the container
 * and data layer of ProviderGraphFixture. Data goes in through addGroup and addTemplateUsing, a
 * controller comes from makeEditor, and screens take the bundles from viewSeams and listSeams.
 * These lead to the fixture's own router, timers, animation and desktop, so a screen or controller
 * must be gone before the fixture is. After an action, settle() lets pending work finish before a
 * check.
 */
#pragma once

#include "application/connected_form_samples.h"
#include "application/groups/group_service.h"
#include "features/groups/group_editor_controller.h"
#include "state/notifications/app_notification_host_controller.h"
#include "state/providers/personal_surface_providers.h"
#include "state/providers/provider_graph_fixture.h"
#include "state/providers/service_providers.h"
#include "state/providers/settings_providers.h"
#include "support/manual_timer_source.h"
#include "ui/router/app_router.h"
#include "ui/lists/modular_content_list.h"
#include "ui/lists/modular_content_view.h"
#include "ui/router/route_table.h"
#include "ui/widgets/desktop/recording_desktop.h"
#include "ui/widgets/manual_animation.h"

#include <QCoreApplication>
#include <QStringList>

#include <memory>

namespace sk::test {

// The groups screens over the real services of a fresh data layer: groups and templates made
// through them, the notification shown, a router over the program's routes and a desktop that
// answers ahead.
class GroupScreensFixture : public ProviderGraphFixture {
protected:
    GroupService& groups() { return container->read(groupServiceProvider); }
    AppNotificationHostController& notifications() {
        return container->read(appNotificationHostControllerProvider);
    }
    // Gives an empty string while no notification is active, so a comparison with a text fails
    // without touching a missing value.
    QString shownNotification() {
        const auto& active = notifications().state().active;
        return active ? active->request.message : QString();
    }

    // Tests fill this by position, so moving a field changes their meaning: {"Old Clubs", items,
    // no code, no description, false, false} is neither pinned nor active.
    struct NewGroup {
        QString name;
        QStringList items{QStringLiteral("Item A"), QStringLiteral("Item B")};
        std::optional<QString> code;
        std::optional<QString> description;
        bool pinned = false;
        bool active = true;
    };
    Group addGroup(const NewGroup& made) {
        CreateGroupInput input;
        input.name = made.name;
        input.items = made.items;
        input.code = made.code;
        input.description = made.description;
        input.isPinned = made.pinned;
        input.isActive = made.active;
        return groups().createGroup(input).value();
    }
    Group addGroup(const QString& name,
                   QStringList items = {QStringLiteral("Item A"), QStringLiteral("Item B")}) {
        return addGroup(NewGroup{name, std::move(items)});
    }
    // A template whose fields take their choices from the group, one dropdown per label.
    void addTemplateUsing(const QString& templateId, const QString& groupId, const QStringList& labels,
                          bool archived = false, std::int64_t version = 1) {
        QList<FormField> fields;
        for (const QString& label : labels) {
            FormField field = groupDropdown(groupId, label);
            // Template "t1" with label "Teacher" gives the field id "t1-Teacher", so labels must
            // differ within one template for the ids to differ.
            field.id = templateId + "-" + label;
            fields.append(field);
        }
        FormTemplate form = templateWith(templateId, fields);
        form.archived = archived;
        form.version = version;
        // Written to the repository directly, then the links are synced from what is stored, in
        // that order. A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(layer->formTemplates().create(form).isSuccess());
        ASSERT_TRUE(container->read(connectionLinkServiceProvider).syncGroups().isSuccess());
    }

    std::unique_ptr<GroupEditorController> makeEditor(std::optional<QString> groupId = std::nullopt) {
        // The callbacks write to this fixture's lists, so a test reads from them where the editor
        // wanted to go and which group ids it reported as saved.
        GroupEditorCollaborators collaborators{groups(), notifications(),
                                               [this](const QString& route) { routes.append(route); },
                                               [this](const QString& id) { saved.append(id); }};
        return std::make_unique<GroupEditorController>(std::move(collaborators), std::move(groupId));
    }
    static QStringList valuesOf(const GroupEditorController& editor) {
        QStringList values;
        for (const EditableGroupItem& item : editor.state().items) values << item.value;
        return values;
    }
    // What a list screen's frame and list join, over the fixture's notifiers, router and desktop.
    ModularViewSeams viewSeams() {
        return {container->read(pageViewSettingsNotifierProvider), container->read(listEditModeProvider),
                container->read(bulkSelectionProvider),           container->read(listOrderProvider),
                container->read(itemOverridesProvider),           desktop};
    }
    ModularListSeams listSeams() {
        return {container->read(listEditModeProvider), container->read(bulkSelectionProvider), notifications(), router,
                timers, animation.seams()};
    }
    void settle() {
        // The condition is never true, so the spin runs to its own limit and gives queued work
        // time. The animation is then moved 3000 ms on, and one more round handles what that
        // posted. The manual timers are not advanced here.
        spinUntil([] { return false; });
        animation.advanceMilliseconds(3000);
        QCoreApplication::processEvents();
    }

    QStringList routes;
    QStringList saved;
    ManualTimerSource timers{clock};
    ManualAnimation animation;
    AppRouter router{appRouteTable(), {}};
    RecordingDesktop desktop;
};

}  // namespace sk::test
