#pragma once

#include "application/transit/transit_table_service.h"
#include "domain/entities/class_group.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace sk {

class AppNotificationHostController;

// What the create table form page works with; all outlive the controller.
struct CreateTableFormCollaborators {
    TransitTableService& tables;
    AppNotificationHostController& notifications;
    std::function<void(const QString& route)> go;
    std::function<void(const QString& route)> push;
    std::function<void(const QString& fallbackRoute)> goBack;
};

// The decisions of "/forms/table/new": the inputs of a new table form, the classes it may be for,
// the suggested name, the detour through creating a class, and the creation, which opens the new
// table's editor. Main thread only.
class CreateTableFormController final : public QObject {
    Q_OBJECT
public:
    // The class choice that starts the detour through "/classes/new".
    static inline const QString kCreateNewClassValue = QStringLiteral("__create_new_class__");
    // Below this many listed classes, "Create New Class" heads the class list.
    static constexpr std::size_t kCreateClassEntryBelow = 3;

    enum class TableType { none, studentGrowth };

    struct State {
        QString name = QStringLiteral("Form 1");
        QString code;  // as shown: upper-cased, only "A"-"Z", "0"-"9" and "-", at most 3
        QString description;
        QString subject;
        std::optional<std::int64_t> color;  // ARGB32; none: the default
        TableType type = TableType::none;
        std::optional<QString> classId;
        std::optional<TransitTableLanguage> language;
        bool detailsExpanded = false;
        bool creating = false;
        // The live classes by name in character-code order; empty while loading or failed.
        std::vector<ClassGroup> classes;
        // A class just created on the detour, kept selected until the classes list it.
        std::optional<QString> pendingReturnedClassId;

        bool offersCreateClass() const { return classes.size() < kCreateClassEntryBelow; }
        // OK is enabled: Transit Form, a class, a language, a name and a subject that are more than
        // blanks, and no creation running.
        bool canConfirm() const;
        bool operator==(const State&) const = default;
    };

    CreateTableFormController(CreateTableFormCollaborators collaborators, std::optional<QString> classId,
                              std::optional<std::int64_t> initialColor, QObject* parent = nullptr);

    const State& state() const { return state_; }

    void setName(const QString& name);
    void setCode(const QString& typed);
    void setDescription(const QString& description);
    void setSubject(const QString& subject);
    void setColor(std::optional<std::int64_t> color);
    void toggleDetails();
    void chooseType(TableType type);
    void chooseLanguage(TransitTableLanguage language);
    // A class id, or kCreateNewClassValue for the detour (the selection stays as it was).
    void chooseClass(const QString& value);

    // The classes as the classes stream delivers them (none while loading or failed). A selected
    // class no longer listed, and not the pending returned one, is dropped.
    void setClasses(const std::optional<std::vector<ClassGroup>>& classes);
    // The template names of every transit table once their stream has data: while the name is
    // still "Form 1", it becomes the suggestion, once.
    void setTableNames(const QStringList& names);
    // The route's "newClassId": a new one selects Transit Form and that class.
    void takeReturnedClass(const std::optional<QString>& newClassId);

    // Creates the table and opens its editor; a failure says so and keeps every input.
    void create();
    void cancel();

    static QString detourRoute();

signals:
    void changed();

private:
    void setState(State next);
    void dropUnlistedClass(State& state) const;

    CreateTableFormCollaborators collaborators_;
    State state_;
    bool suggestionApplied_ = false;
    std::optional<QString> lastReturnedClassId_;
};

}  // namespace sk
