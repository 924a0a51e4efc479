#pragma once

#include "ui/field_settings/choice_settings_rules.h"
#include "ui/field_settings/field_settings_section.h"

class QLabel;

namespace sk {

class AppAnchorDropdownField;
class ToggleTextButton;

// "1 item", "3 items", and for none "No items" (`capitalised`) or "no items", in the active
// language.
QString groupItemCountText(qsizetype count, bool capitalised);
// A group as the "Linked group" list names it: its title with its version, " • ", then its item
// count, or "Inactive" for an inactive group.
QString linkedGroupEntryLabel(const Group& group);

// Where a dropdown takes its choices from: the caption "Dropdown source" and the chips "Manual
// list" and "Group" (enabled only while there is a group to link; a tap on the chip already
// chosen does nothing). "Manual list" goes back to a manual list (applyManualSource), "Group"
// links groupForGroupSource. While the source is a group:
// - with no group to list, only the note "Create at least one group before switching this
//   dropdown to a shared source.";
// - otherwise "Linked group" over the entries, choosing one links it anew (its present items and
//   version); for a linked group, "Uses <count> from version <version>. …" with its present count
//   and version, and a warning when it is inactive or has no items;
// - a stored group that is not listed (deleted or archived) warns that it no longer exists; the
//   options stay until the teacher picks another source.
// Every change is written with rebuild. Names are shown as plain text.
class DropdownGroupSourceSettings final : public QWidget {
    Q_OBJECT
public:
    explicit DropdownGroupSourceSettings(FieldOptionsUpdate onOptionsChanged, QWidget* parent = nullptr);

    // The options and the live groups that are neither deleted nor archived (empty while they
    // load or have failed).
    void refresh(const Json& options, const std::vector<Group>& groups);

    ToggleTextButton* manualChip() const { return manual_; }
    ToggleTextButton* groupChip() const { return group_; }
    AppAnchorDropdownField* linkedGroupField() const { return linkedGroup_; }
    // The notes and warnings shown now, in order.
    QStringList notes() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void showEntries();
    void showNotes();

    FieldOptionsUpdate onOptionsChanged_;
    Json options_;
    DropdownGroupSources sources_;
    QLabel* caption_;
    ToggleTextButton* manual_;
    ToggleTextButton* group_;
    QLabel* noGroups_;
    AppAnchorDropdownField* linkedGroup_;
    QLabel* uses_;
    QLabel* linkedWarning_;
    QLabel* missing_;
};

}  // namespace sk
