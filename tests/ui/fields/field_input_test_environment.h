#pragma once

#include "state/frame/manual_post_frame_scheduler.h"
#include "state/notifications/app_notification_host_controller.h"
#include "state/notifications/app_notification_service.h"
#include "support/manual_clock.h"
#include "support/manual_timer_source.h"
#include "ui/fields/field_input_environment.h"
#include "ui/fields/newest_saved_records.h"
#include "ui/widgets/desktop/recording_desktop.h"

#include <QStringList>

#include <map>

namespace sk::test {

// What field inputs reach, as a test holds it: live lists it sets, a desktop that answers ahead,
// frames that end when the test says, a clock that stands still and the locations asked for.
struct FieldInputTestEnvironment {
    FieldInputTestEnvironment() = default;
    FieldInputTestEnvironment(const FieldInputTestEnvironment&) = delete;
    FieldInputTestEnvironment& operator=(const FieldInputTestEnvironment&) = delete;

    void setClasses(std::vector<ClassGroup> list) { classes.set(AsyncValue<std::vector<ClassGroup>>::data(std::move(list))); }
    void setGroups(std::vector<Group> list) { groups.set(AsyncValue<std::vector<Group>>::data(std::move(list))); }

    AsyncState<std::vector<ClassGroup>> classes;
    AsyncState<std::vector<Group>> groups;
    ManualClock clock;
    ManualTimerSource timers{clock};
    AppNotificationHostController host{timers};
    AppNotificationService notifications{host};
    RecordingDesktop desktop;
    ManualPostFrameScheduler frames;
    QStringList locations;
    // The saved records of each template; a template the test has not set is still loading.
    std::map<QString, AsyncState<SavedRecordList>> savedRecordsByTemplate;
    NewestSavedRecords newestSavedRecords{
        [this](const QString& templateId) -> const AsyncState<SavedRecordList>& {
            return savedRecordsByTemplate[templateId];
        }};
    FieldInputEnvironment environment{classes, groups, notifications,
                                      [this](const QString& location) { locations.append(location); },
                                      desktop, frames, clock, newestSavedRecords};

    void setSavedRecords(const QString& templateId, std::vector<SavedRecord> records) {
        SavedRecordList shared;
        for (SavedRecord& record : records) shared.push_back(std::make_shared<const SavedRecord>(std::move(record)));
        savedRecordsByTemplate[templateId].set(AsyncValue<SavedRecordList>::data(std::move(shared)));
    }
};

inline ClassGroup classNamed(const QString& name) {
    ClassGroup item;
    item.id = QStringLiteral("class-") + name;
    item.name = name;
    return item;
}

inline Group groupOf(const QString& id, const QString& name, const QStringList& values,
                     std::optional<QString> code = std::nullopt) {
    Group group;
    group.id = id;
    group.name = name;
    group.code = std::move(code);
    for (qsizetype i = 0; i < values.size(); ++i) group.items.append({QString::number(i), values[i]});
    return group;
}

}  // namespace sk::test
