#pragma once

#include "application/classes/class_group_service.h"
#include "application/classes/student_service.h"
#include "features/classes/class_detail_screen.h"
#include "features/classes/class_detail_tabs/history_tab.h"
#include "features/students/student_fixture.h"
#include "state/attachments/attachment_processing_tracker.h"
#include "state/classes/class_detail_sources.h"
#include "state/classes/class_history_sources.h"
#include "state/shell/shell_app_bar_actions_registry.h"
#include "ui/widgets/manual_animation.h"

#include <QApplication>
#include <QLabel>

#include <memory>

namespace sk::test {

// A class page over the real services of a fresh data layer, with the routes it goes to recorded,
// the teacher's answers given ahead through the recording desktop and every notification kept.
class ClassDetailFixture : public StudentPhotoFixture {
protected:
    ClassDetailFixture() {
        QObject::connect(&notificationHost(), &AppNotificationHostController::changed, &notificationHost(), [this] {
            const auto& active = notificationHost().state().active;
            if (active && active->id != lastNotice_) {
                lastNotice_ = active->id;
                notices << active->request.message;
            }
        });
    }

    ClassGroupService& classes() { return container->read(classGroupServiceProvider); }
    StudentService& students() { return container->read(studentServiceProvider); }
    ShellAppBarActionsRegistry& appBarRegistry() { return container->read(shellAppBarActionsRegistryProvider); }

    ClassGroup addClass(const QString& name, std::optional<std::int64_t> color = std::nullopt) {
        CreateClassGroupInput input;
        input.name = name;
        input.color = color;
        return classes().createClassGroup(input).value();
    }
    // The students, stored in one batch in this order; a name ending in "*" is inactive.
    std::vector<Student> addStudents(const QString& classId, const QStringList& names) {
        std::vector<StudentInput> inputs;
        for (const QString& name : names) {
            StudentInput one;
            one.displayName = name.endsWith('*') ? name.chopped(1) : name;
            one.isActive = !name.endsWith('*');
            one.studentCode = QStringLiteral("S%1").arg(inputs.size() + 1, 3, 10, QChar('0'));
            inputs.push_back(one);
        }
        return students().createStudentsBatch(classId, inputs).value();
    }
    QStringList storedNames(const QString& classId) {
        QStringList names;
        const std::vector<Student> stored = students().getStudentsByClassGroup(classId).value();
        for (const Student& student : stored) names << student.displayName;
        return names;
    }

    StudentsTabSeams tabSeams() {
        return {desktop,
                notificationHost(),
                container->read(attachmentProcessingTrackerProvider),
                photoSeams(),
                &photos,
                clock,
                [this](const QString& route) { routes << route; },
                animation.seams()};
    }
    HistoryTabSeams historySeams() {
        return {desktop, clock, [this](const QString& route) { routes << route; },
                [this](QWidget*, QDate initial) -> std::optional<QDate> {
                    if (pickedDates.empty()) return std::nullopt;
                    const QDate picked = pickedDates.front().isValid() ? pickedDates.front() : initial;
                    pickedDates.erase(pickedDates.begin());
                    return picked;
                },
                animation.seams()};
    }
    // The page of the class; with `packages`, its "Export" and "Share" make class packages.
    std::unique_ptr<ClassDetailScreen> makeScreen(const QString& classId, QSize size = {760, 720},
                                                  SectionArchiveService* packages = nullptr) {
        StudentsTabSeams tab = tabSeams();
        tab.packages = packages;
        ClassDetailScreenSeams seams{classes(), students(), appBarRegistry(), std::move(tab),
                                     [this, classId](QWidget* parent) {
                                         return new HistoryTab(std::make_unique<ClassHistorySources>(*container, classId),
                                                               historySeams(), parent);
                                     }};
        auto screen = std::make_unique<ClassDetailScreen>(std::make_unique<ClassDetailSources>(*container, classId),
                                                          std::move(seams));
        screen->resize(size);
        screen->show();
        QApplication::setActiveWindow(screen.get());
        settle();
        return screen;
    }
    // Lets the stores' changes, the deferred app bar and the animations run their course.
    void settle() {
        spinUntil([] { return false; });
        animation.advanceMilliseconds(3000);
        QApplication::processEvents();
    }
    std::optional<ShellAppBarActions> appBar(const ClassDetailScreen& screen) {
        settle();
        return appBarRegistry().actionsFor(screen.routePath());
    }
    // Every notification shown so far, the queued ones too (each is let go to show the next).
    QStringList allNotices() {
        for (int round = 0; round < 20; ++round) {
            const auto& active = notificationHost().state().active;
            if (!active) {
                if (notificationHost().state().queuedCount == 0) break;
            } else {
                notificationHost().dismiss(active->id);
            }
            QApplication::processEvents();
        }
        return notices;
    }
    // The texts a dialog shows, in order.
    static QStringList textsOf(const QDialog& dialog) {
        QStringList texts;
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            if (!label->text().isEmpty()) texts << label->text();
        return texts;
    }

    ManualAnimation animation;
    QStringList routes;
    // The days the history filter's date picker answers, in turn (an invalid date takes the
    // offered one); none left cancels the pick.
    std::vector<QDate> pickedDates;
    QStringList notices;

private:
    std::int64_t lastNotice_ = -1;
};

}  // namespace sk::test
