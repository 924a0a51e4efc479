#pragma once

#include "domain/entities/app_state/activity_log_state.h"
#include "domain/entities/class_group.h"
#include "domain/entities/saved_record_list.h"
#include "state/providers/kit/async_value.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace sk {

class ProviderContainer;

// What a class's history shows, followed for as long as this object lives: the class as fetched
// (read again only when some view refreshes it), its active saved records and its activity-log
// entries, both kept current. Made by the program's wiring over the provider container, so that
// the tab never sees the container. Main thread only; the container must outlive this object.
class ClassHistorySources final : public QObject {
    Q_OBJECT
public:
    ClassHistorySources(ProviderContainer& providers, QString classId, QObject* parent = nullptr);
    ~ClassHistorySources() override;

    const QString& classId() const { return classId_; }
    // Loading until read; then the class, or none when it is missing, deleted or cannot be read.
    AsyncValue<std::optional<ClassGroup>> classGroup() const;
    // Newest first. The references live until the next changed().
    const AsyncValue<SavedRecordList>& records() const;
    const AsyncValue<std::vector<ActivityLogEntry>>& entries() const;

signals:
    // Any of the three changed.
    void changed();

private:
    struct Followed;
    QString classId_;
    std::unique_ptr<Followed> followed_;
};

}  // namespace sk
