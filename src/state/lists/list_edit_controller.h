#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace sk {

class ItemOverridesNotifier;
class ListEditModeNotifier;
class ListOrderNotifier;

// Deletes for good the items removed in edit mode (their ids, in draft order); answers whether it
// did. Only lists whose items can be deleted from the list give one.
using ListRemovalHandler = std::function<QCoro::Task<bool>(QStringList ids)>;

// The edit-mode toolbar's decisions for one list: entering edit mode, saving the draft and
// cancelling it. The notifiers are the program's shared ones and outlive the controller; a save
// that has its removal answer finishes over them even when the controller is gone by then.
// `changed` follows the edit state of any list and the saving mark. Main thread only.
class ListEditController final : public QObject {
    Q_OBJECT
public:
    struct Notifiers {
        ListEditModeNotifier& editMode;
        ListOrderNotifier& orders;
        ItemOverridesNotifier& overrides;
    };

    ListEditController(Notifiers notifiers, QString listKey, ListRemovalHandler removal = {},
                       QObject* parent = nullptr);

    const QString& listKey() const { return listKey_; }
    bool isEditing() const;
    bool isSaving() const { return saving_; }
    // Editing this list, not saving, with a draft that differs from where edit mode started.
    bool canSave() const;

    // Edits the list from `currentIds` (the ids in the order shown), else from its stored order.
    void enter(const std::optional<QStringList>& currentIds);
    // Stores the draft: with removed ids and a removal handler, first the handler, and nothing
    // else happens unless it answers yes; then the kept order as the list's order, the draft's
    // renames and avatar codes with the removed ids as hidden items (no hidden items when the
    // handler deleted them, whose overrides are cleared instead), and edit mode ends. Nothing
    // while a save runs or when this list is not being edited. An exception from the handler or
    // a notifier clears the saving mark and is passed on; edit mode stays.
    QCoro::Task<> save();
    // Ends edit mode and drops the draft; a dirty draft only when `confirmDiscard` answers yes.
    void cancel(const std::function<bool()>& confirmDiscard);

signals:
    void changed();

private:
    void setSaving(bool saving);

    Notifiers notifiers_;
    QString listKey_;
    ListRemovalHandler removal_;
    bool saving_ = false;
};

}  // namespace sk
