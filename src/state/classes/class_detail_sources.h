#pragma once

#include "domain/entities/class_group.h"
#include "state/providers/kit/async_value.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace sk {

class ProviderContainer;

// What a class page shows of one class, followed for as long as this object lives: the class as
// fetched (read again only when refreshed), its students as the students stream delivers them
// (pinned first, then active, then inactive, each by sort order), and the created-class notice,
// which names the class just created until the page of that class has shown it. Made by the
// program's wiring over the provider container, so that the page never sees the container.
// Main thread only; the container must outlive this object.
class ClassDetailSources final : public QObject {
    Q_OBJECT
public:
    ClassDetailSources(ProviderContainer& providers, QString classId, QObject* parent = nullptr);
    ~ClassDetailSources() override;

    const QString& classId() const { return classId_; }
    // Loading until read; then the class, or none when it is missing, deleted or cannot be read.
    AsyncValue<std::optional<ClassGroup>> classGroup() const;
    // The class's live students. The reference lives until the next studentsChanged().
    const AsyncValue<std::vector<Student>>& students() const;

    // Reads the class again, here and in every other view of it (the classes list included).
    void refreshClass();
    // Starts the students stream again, after it failed.
    void retryStudents();
    // Every view of the student reads it again.
    void refreshStudent(const QString& studentId);

    // Whether the created-class notice names this class; clearing it ends the notice for good.
    bool announcesCreation() const;
    void clearCreationNotice();

signals:
    void classChanged();
    void studentsChanged();
    void creationNoticeChanged();

private:
    struct Followed;
    QString classId_;
    std::unique_ptr<Followed> followed_;
};

}  // namespace sk
