#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <optional>

namespace sk {

class AppNotificationHostController;
class ClassDetailSources;
class ClassGroupService;

// The class details of one edit session of a class page: name, code, colour, active and pinned,
// as the teacher edits them, against the values they started from. Nothing is stored until the
// session is saved (`saveChanges`). The values come from the class once it has been read (also
// when it cannot be: the fields then start empty); until then the panel is loading. Main thread
// only; everything it is given must outlive it.
class EditModePanelController final : public QObject {
    Q_OBJECT
public:
    // What the changes are measured against.
    struct Values {
        QString name;   // trimmed
        QString code;   // trimmed, upper-cased
        std::optional<std::int64_t> color;  // ARGB32; none: the class display colour ("Default")
        bool isActive = true;
        bool isPinned = false;
        bool operator==(const Values&) const = default;
    };
    struct State {
        QString name;  // as typed
        QString code;  // as the field shows it: upper-cased, only "A"-"Z", "0"-"9" and "-", at most 3
        std::optional<std::int64_t> color;
        bool isActive = true;
        bool isPinned = false;
        Values initial;
        bool loading = true;
        bool saving = false;

        // The trimmed name or code, the colour or a flag differs from where it started.
        bool hasUnsavedChanges() const;
        bool operator==(const State&) const = default;
    };

    EditModePanelController(ClassDetailSources& sources, ClassGroupService& classes,
                            AppNotificationHostController& notifications, QObject* parent = nullptr);

    const State& state() const { return state_; }
    bool hasUnsavedChanges() const { return state_.hasUnsavedChanges(); }

    void setName(const QString& name);
    void setCode(const QString& typed);
    void setColor(std::optional<std::int64_t> color);
    void setActive(bool active);
    void setPinned(bool pinned);

    // Checks the name and code (each refusal is told as an error notification and stores nothing),
    // then stores the class with these values: an emptied code removes the code and "Default"
    // removes a stored colour. On success every view of the class reads it again, the values
    // become the new starting point and "Changes saved" is shown. True when the class was stored.
    bool saveChanges();

signals:
    void changed();

private:
    void load();
    void setState(State next);

    ClassDetailSources& sources_;
    ClassGroupService& classes_;
    AppNotificationHostController& notifications_;
    State state_;
};

}  // namespace sk
