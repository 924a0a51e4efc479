#pragma once

#include "ui/popover/anchored_popover.h"

#include <QIcon>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <optional>
#include <vector>

class QAbstractButton;

namespace sk {

class AnchorChoiceList;

// One line of an anchored menu.
struct AppAnchorMenuEntry {
    QVariant value;                // none when invalid: such an entry cannot be chosen
    std::optional<QString> label;  // empty text when none
    QIcon icon;
    bool enabled = true;
    bool selected = false;     // the current choice
    bool destructive = false;  // an action that deletes
    bool divider = false;      // a separator line; carries nothing else

    static AppAnchorMenuEntry separator() { return {{}, std::nullopt, {}, true, false, false, true}; }
};

// A trigger button that opens a menu below it, lined up with its end edge and pointing an arrow at
// it: `menuWidth` wide within the room the window leaves (never below 180 unless the room is
// smaller). Choosing an entry closes the menu and then emits selected() with its value; an entry
// without a value, or a disabled one, is drawn faded and does nothing. The menu is driven from the
// keyboard as well (see AnchorChoiceList); Escape closes it. The menu is made when it first opens
// (or is first asked for): a screen holds many such buttons that are never opened.
class AppAnchorMenuButton final : public QWidget {
    Q_OBJECT
public:
    // Takes ownership of `trigger`, whose clicks open and close the menu.
    AppAnchorMenuButton(QAbstractButton* trigger, std::vector<AppAnchorMenuEntry> entries, int menuWidth,
                        QWidget* parent = nullptr);
    ~AppAnchorMenuButton() override;

    void setEntries(std::vector<AppAnchorMenuEntry> entries);
    const std::vector<AppAnchorMenuEntry>& entries() const { return entries_; }
    QAbstractButton* trigger() const { return trigger_; }
    AnchoredPopover& popover();
    AnchorChoiceList& list();
    void toggle();

signals:
    void selected(const QVariant& value);

private:
    void makeMenu();
    void choose(int row);

    QAbstractButton* trigger_;
    std::vector<AppAnchorMenuEntry> entries_;
    int menuWidth_;
    AnchorChoiceList* list_ = nullptr;
    QPointer<AnchoredPopover> popover_;
};

}  // namespace sk
