#pragma once

#include "state/frame/manual_post_frame_scheduler.h"
#include "state/notifications/app_notification_host_controller.h"
#include "state/notifications/app_notification_service.h"
#include "support/manual_clock.h"
#include "support/manual_timer_source.h"
#include "ui/fields/field_input.h"
#include "ui/fields/field_input_environment.h"
#include "ui/fields/newest_saved_records.h"
#include "ui/widgets/desktop/recording_desktop.h"

#include <QStringList>

#include <functional>
#include <map>
#include <vector>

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

// The arguments a host gives the input of field "f1" of this type and options. Every value the
// input reports is kept in `changes` (none as a JSON null) and handed back to the input that
// `shown` answers, as a fill hands it back.
inline FieldInputArgs keptValueArgs(FormFieldType type, const char* options, std::optional<Json> value,
                                    FieldDisplayMode mode, std::vector<Json>& changes,
                                    std::function<FieldInput*()> shown) {
    FieldInputArgs args;
    args.field.id = QStringLiteral("f1");
    args.field.type = type;
    args.field.options = Json::parse(options);
    args.value = std::move(value);
    args.mode = mode;
    args.onChanged = [&changes, shown = std::move(shown)](const std::optional<Json>& reported) {
        changes.push_back(reported.value_or(Json()));
        FieldInput* input = shown();
        FieldInputArgs next = input->args();
        next.value = reported;
        input->updateArgs(std::move(next));
    };
    return args;
}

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
