#pragma once

#include "domain/entities/group.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

namespace sk {

class SectionArchiveService;

// Saves or shares one group as a groups package (".kgrp") from the group's page. One export and
// one share at a time: a second one asked for while the first runs is ignored. What the teacher
// is told comes out as `notice`: "Export Successful" after a save; the export error's own message
// after a failure (none for a closed save dialog, nor after a share or a dismissed share sheet);
// for any other failure its user-facing text, with the fallbacks "Unable to export this group
// right now." and "Unable to share this group right now.". Main thread.
class GroupPackageController final : public QObject {
    Q_OBJECT
public:
    struct State {
        bool exporting = false;
        bool sharing = false;

        bool operator==(const State&) const = default;
    };

    explicit GroupPackageController(SectionArchiveService& packages, QObject* parent = nullptr);

    const State& state() const { return state_; }

    // Builds the package and saves it through the save dialog.
    void exportGroup(const Group& group);
    // Builds the package and hands it to the share sheet.
    QCoro::Task<> shareGroup(Group group);

signals:
    void changed();
    void notice(bool success, const QString& text);

private:
    void setState(State next);

    SectionArchiveService& packages_;
    State state_;
};

}  // namespace sk
