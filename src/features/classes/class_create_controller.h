#pragma once

#include "application/import/pending_student.h"
#include "domain/entities/class_group.h"
#include "features/classes/class_create_return.h"
#include "state/providers/kit/value_notifier.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace sk {

class AppNotificationHostController;
class ClassGroupService;
class RouteTable;
class StudentService;
enum class ClassGroupError;

// What the class create screen works with; all outlive the controller.
struct ClassCreateCollaborators {
    ClassGroupService& classes;
    StudentService& students;
    ValueNotifier<std::optional<ClassSelectorCreatedClassSelection>>& classSelectorSelection;
    ValueNotifier<std::optional<QString>>& createdClass;
    AppNotificationHostController& notifications;
    const RouteTable& routes;
    std::function<void(const QString& route)> navigate;
};

// The decisions of the class create screen: the class being entered, the students to add with
// it, and its creation. The class gets the scope id made when the screen opened, and every pending
// student carries that id and its index as the seeds of its default colour, so the avatars shown
// here are the ones the stored students get.
//
// Create checks the name and code, then every student name (1 to 100 characters once trimmed), so
// that nothing is stored for a list with a bad name; then it stores the class and its students in
// one batch. A batch that fails deletes the class again, so a retry (which takes the same id)
// makes no second class. While it runs, `loading` holds and every intent but the field edits is
// refused. Main thread only.
class ClassCreateController final : public QObject {
    Q_OBJECT
public:
    // The component its log lines (and the screen's) go under.
    static inline const QString kLogComponent = QStringLiteral("ClassCreateScreen");

    struct State {
        QString name;
        QString code;  // as the field shows it: upper-cased, only "A"-"Z", "0"-"9" and "-"
        QString notes;
        std::optional<std::int64_t> color;  // ARGB32; none: the class display colour
        bool isActive = true;
        bool isPinned = false;
        std::vector<PendingStudent> pending;
        std::optional<ClassGroupError> nameError;
        std::optional<ClassGroupError> codeError;
        bool loading = false;

        // Create Class is enabled: not loading and a name that is more than blanks.
        bool canCreate() const;
        bool operator==(const State&) const = default;
    };

    ClassCreateController(ClassCreateCollaborators collaborators, QString scopeId, ClassCreateReturn from,
                          QObject* parent = nullptr);

    const State& state() const { return state_; }
    const QString& scopeId() const { return scopeId_; }
    const ClassCreateReturn& returnFrom() const { return from_; }

    void setName(const QString& name);
    // Keeps only letters, digits and "-", upper-cased, at most 3 of them.
    void setCode(const QString& typed);
    void setNotes(const QString& notes);
    void setColor(std::optional<std::int64_t> color);
    void setActive(bool active);
    void setPinned(bool pinned);

    // Appends students (from the add, paste or import dialogs); replaces or removes one by index.
    void addStudents(const std::vector<PendingStudent>& students);
    void replaceStudent(std::size_t index, const PendingStudent& student);
    void removeStudent(std::size_t index);

    // Leaves without storing anything.
    void cancel();
    // Validates, stores the class and its students, and hands the class back.
    void create();

    // The field checks: none, or why the field is refused.
    static std::optional<ClassGroupError> nameProblem(const QString& name);
    static std::optional<ClassGroupError> codeProblem(const QString& code);
    static QString filteredCode(const QString& typed);

signals:
    void changed();

private:
    void setState(State next);
    // Every pending student carries the scope id and its index.
    void reseed(State& state) const;
    void fail(const QString& message, const QString& logLine);

    ClassCreateCollaborators collaborators_;
    QString scopeId_;
    ClassCreateReturn from_;
    State state_;
};

}  // namespace sk
