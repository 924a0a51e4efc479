#pragma once

#include "application/groups/group_service.h"
#include "state/providers/kit/async_value.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace sk {

class AppNotificationHostController;

// One item as the editor holds it. `id` keys its row only and is never stored.
struct EditableGroupItem {
    QString id;     // "item-<n>"
    QString value;  // the last committed text; never blank
    QString text;   // what its field holds now
    bool editing = false;
    // The item the editor made itself to start a list ("Item 1" of a new group, or of a list left
    // empty), untouched since: the one item that pasted or imported items take the place of.
    bool placeholder = false;

    bool operator==(const EditableGroupItem&) const = default;
};

// What the group editor works with; all outlive the controller.
struct GroupEditorCollaborators {
    GroupService& groups;
    AppNotificationHostController& notifications;
    std::function<void(const QString& route)> navigate;
    // After a save: the stored group's reads are dropped so that every screen reads it again.
    std::function<void(const QString& groupId)> saved;
};

// The decisions of the group editor, for a new group (no id) or a stored one: the name, code,
// description, colour and flags, the items being edited (added, edited in place, removed,
// reordered, and appended from pasted or imported texts without repeats), and the save, which
// checks the fields and the items before the service is asked and opens the group's page after.
// Main thread only.
class GroupEditorController final : public QObject {
    Q_OBJECT
public:
    static inline const QString kLogComponent = QStringLiteral("GroupEditorScreen");

    // Edit mode: what the screen shows while the stored group is read.
    enum class Phase { editing, loading, loadFailed, notFound, left };

    struct State {
        Phase phase = Phase::editing;
        QString name;
        QString code;  // as the field shows it: upper-cased, only "A"-"Z", "0"-"9" and "-"
        QString description;
        std::optional<std::int64_t> color;  // ARGB32; none: the default colour
        bool isActive = true;
        bool isPinned = false;
        std::vector<EditableGroupItem> items;
        std::optional<QString> itemError;
        std::optional<GroupError> nameError;
        std::optional<GroupError> codeError;
        bool loading = false;  // a save is running
        bool loaded = false;   // edit mode: the inputs were filled from the stored group

        // "Create Group" or "Save" is enabled: not loading and a name that is more than blanks.
        bool canSave() const;
        bool operator==(const State&) const = default;
    };

    GroupEditorController(GroupEditorCollaborators collaborators, std::optional<QString> groupId,
                          QObject* parent = nullptr);

    const State& state() const { return state_; }
    bool isEditMode() const { return groupId_.has_value(); }
    const std::optional<QString>& groupId() const { return groupId_; }
    // "/groups/new" or "/groups/<id>/edit"; where Cancel leads: "/groups" or "/groups/<id>".
    QString routePath() const;
    QString cancelRoute() const;

    // Edit mode: the stored group as its read delivers it. The first group fills the inputs once;
    // a group gone after that leaves for "/groups", once, after the frame.
    void showStored(const AsyncValue<std::optional<Group>>& stored);

    void setName(const QString& name);
    void setCode(const QString& typed);
    void setDescription(const QString& description);
    void setColor(std::optional<std::int64_t> color);
    void setActive(bool active);
    void setPinned(bool pinned);

    // Item intents by position; each clears the item error. Refused while a save runs.
    void addItem();
    void removeItem(std::size_t index);
    // Moves an item to a drop position counted in the list before the move (a drop below the
    // next item is `index + 2`).
    void moveItem(std::size_t from, std::size_t to);
    void startEditing(std::size_t index);
    void setItemText(std::size_t index, const QString& text);
    void finishEditing(std::size_t index);
    // Appends the texts, trimmed, leaving out blanks and any already listed ignoring case; they
    // take the place of the untouched starting item.
    void appendItems(const QStringList& texts);

    void cancel();
    void save();

    // The field checks: none, or why the field is refused.
    static std::optional<GroupError> nameProblem(const QString& name);
    static std::optional<GroupError> codeProblem(const QString& code);

signals:
    void changed();

private:
    void setState(State next);
    QString nextDefaultLabel();
    EditableGroupItem itemFrom(const QString& text);
    void appendDefaultItem(State& state);
    void replaceItems(State& state, const QStringList& values);
    // The item error a save checks for, or none.
    std::optional<QString> itemProblem(const State& state);
    // Creates or updates the group from the checked state.
    Result<Group, GroupError> store(const State& checked);

    GroupEditorCollaborators collaborators_;
    std::optional<QString> groupId_;
    State state_;
    std::int64_t nextItemNumber_ = 0;
    std::int64_t nextDefaultLabelNumber_ = 1;
    bool redirecting_ = false;
};

}  // namespace sk
