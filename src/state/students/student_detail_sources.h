#pragma once

#include "domain/entities/app_state/activity_log_state.h"
#include "domain/entities/class_group.h"
#include "domain/entities/saved_record_list.h"
#include "domain/entities/transit/transit_table.h"
#include "state/providers/kit/async_value.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace sk {

class ProviderContainer;

// What a student's page shows of one student, followed for as long as this object lives: the
// student as fetched (read again when refreshed), the saved records and the activity-log entries
// that name the student, every transit table (archived ones too), and the note images of the
// records' fields as they are asked for. Made by the program's wiring over the provider
// container, so that the page never sees the container. Main thread only; the container must
// outlive this object.
class StudentDetailSources final : public QObject {
    Q_OBJECT
public:
    StudentDetailSources(ProviderContainer& providers, QString studentId, QObject* parent = nullptr);
    ~StudentDetailSources() override;

    const QString& studentId() const { return studentId_; }
    // Loading until read; then the student, or none when it is missing or cannot be read.
    AsyncValue<std::optional<Student>> student() const;
    // Newest first. The references live until the next activityChanged().
    const AsyncValue<SavedRecordList>& records() const;
    const AsyncValue<std::vector<ActivityLogEntry>>& entries() const;
    const AsyncValue<std::vector<TransitTable>>& transitTables() const;
    // The number of images stored for the field of the record; none while they load (the first
    // ask starts the lookup, whose answer comes as activityChanged()). A failed lookup counts 0.
    std::optional<int> attachmentCount(const QString& fieldId, const QString& recordId);

    // Reads the student again, here and in every other view of it.
    void refreshStudent();

signals:
    void studentChanged();
    // The records, the entries, the transit tables or an image count changed.
    void activityChanged();

private:
    struct Followed;
    QString studentId_;
    std::unique_ptr<Followed> followed_;
};

}  // namespace sk
