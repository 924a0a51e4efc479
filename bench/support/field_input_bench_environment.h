#pragma once

// What field inputs reach in the field benchmarks: the program's own desktop, timers and clock,
// live lists and saved records the benchmark sets (none unless it sets them), and frames that end
// when the benchmark says.

#include "state/notifications/app_notification_host_controller.h"
#include "state/notifications/app_notification_service.h"
#include "ui/fields/field_input_environment.h"
#include "ui/fields/newest_saved_records.h"
#include "ui/widgets/desktop/desktop_seam.h"

#include <QPointer>

#include <functional>
#include <utility>
#include <vector>

namespace sk::bench {

// A task whose context is gone by the end of the frame is dropped, as the program's scheduler does.
class SteppedFrames final : public PostFrameScheduler {
public:
    void afterFrame(QObject* context, std::function<void()> task) override {
        pending_.emplace_back(context, std::move(task));
    }
    void endFrame() {
        for (auto tasks = std::exchange(pending_, {}); auto& [context, task] : tasks)
            if (context) task();
    }
    bool hasPendingTasks() const { return !pending_.empty(); }

private:
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> pending_;
};

struct FieldInputBenchEnvironment {
    AsyncState<std::vector<ClassGroup>> classes;
    AsyncState<std::vector<Group>> groups;
    EventLoopTimerSource timers;
    AppNotificationHostController host{timers};
    AppNotificationService notifications{host};
    SystemDesktop desktop;
    SteppedFrames frames;
    SystemClock clock;
    AsyncState<SavedRecordList> savedRecords;
    NewestSavedRecords newestSavedRecords{[this](const QString&) -> const AsyncState<SavedRecordList>& { return savedRecords; }};
    FieldInputEnvironment environment{classes, groups, notifications, [](const QString&) {}, desktop, frames,
                                      clock, newestSavedRecords};
};

}  // namespace sk::bench
