#pragma once

#include "domain/entities/class_group.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace sk {

class AppNotificationHostController;
class SectionArchiveService;

// Saves or shares one class, with its students and their avatars, as a classes package
// (".kcls") from the class's page. One export and one share at a time: a second one asked for
// while the first runs is ignored. The teacher is told through notifications: "Export Successful"
// after a save, then the first warning of the build (a student whose avatar was left out) as a
// warning; after a share only that warning. A failure shows the export error's own message, or for
// anything else its user-facing text with the fallbacks "Unable to export this class right now."
// and "Unable to share this class right now."; a closed save dialog or a dismissed share sheet
// shows nothing. Without a loaded class: "Class not found". Main thread.
class ClassPackageController final : public QObject {
    Q_OBJECT
public:
    struct State {
        bool exporting = false;
        bool sharing = false;

        bool operator==(const State&) const = default;
    };

    ClassPackageController(SectionArchiveService& packages, AppNotificationHostController& notifications,
                           QObject* parent = nullptr);

    const State& state() const { return state_; }

    // Builds the package and saves it through the save dialog.
    void exportClass(const std::optional<ClassGroup>& group);
    // Builds the package and hands it to the share sheet.
    QCoro::Task<> shareClass(std::optional<ClassGroup> group);

signals:
    void changed();

private:
    void setState(State next);

    SectionArchiveService& packages_;
    AppNotificationHostController& notifications_;
    State state_;
};

}  // namespace sk
