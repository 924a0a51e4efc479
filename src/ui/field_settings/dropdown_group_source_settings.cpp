/*
 * Lets a dropdown's choices come from a manual list or a shared group, and shows the state of the
 * linked group. Refresh stores the options and the sources derived from them, sets the chips, then
 * has showEntries fill the list and showNotes pick the notes. The click handlers change none of
 * these controls themselves: they send an edit to the update callback, and the new state arrives
 * with the next refresh. Retranslate rebuilds the same texts from the stored state, so a language
 * change needs no new inputs.
 */
#include "ui/field_settings/dropdown_group_source_settings.h"

#include "domain/text/title_format.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/popover/app_anchor_dropdown_field.h"
#include "ui/widgets/buttons/toggle_text_button.h"
#include "ui/widgets/icons/material_icon.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace sk {
namespace {

ToggleTextButton* sourceChip(QStringView icon, QWidget* parent) {
    auto* chip = new ToggleTextButton(materialIcon(icon, parent->palette().color(QPalette::PlaceholderText)), {}, {},
                                      parent);
    chip->setFocusPolicy(Qt::StrongFocus);
    return chip;
}

// A null id counts as no id, so a dropdown that has no group yet is told apart from one whose
// group cannot be found.
bool storesGroupId(const Json& options) {
    return options.is_object() && options.contains("optionSourceId") && !options["optionSourceId"].is_null();
}

}  // namespace

QString groupItemCountText(qsizetype count, bool capitalised) {
    if (count == 0)
        return capitalised ? DropdownGroupSourceSettings::tr("No items") : DropdownGroupSourceSettings::tr("no items");
    // One item needs no second form, as the text starts with a digit whichever case is asked for.
    if (count == 1) return DropdownGroupSourceSettings::tr("1 item");
    return DropdownGroupSourceSettings::tr("%1 items").arg(count);
}

// An active group with 3 items ends in " • 3 items"; an inactive one ends in "Inactive", and its
// count is left out.
QString linkedGroupEntryLabel(const Group& group) {
    const QString state =
        group.isActive ? groupItemCountText(group.itemValues().size(), true) : DropdownGroupSourceSettings::tr("Inactive");
    return formatGroupTitle(group) + QStringLiteral(" • ") + state;
}

DropdownGroupSourceSettings::DropdownGroupSourceSettings(FieldOptionsUpdate onOptionsChanged, QWidget* parent)
    : QWidget(parent),
      onOptionsChanged_(std::move(onOptionsChanged)),
      caption_(dialogText({}, DialogTextStyle::body, this)),
      manual_(sourceChip(u"edit_note", this)),
      group_(sourceChip(u"groups", this)),
      noGroups_(dialogText({}, DialogTextStyle::small, this)),
      linkedGroup_(new AppAnchorDropdownField({}, {}, {}, this)),
      uses_(dialogText({}, DialogTextStyle::small, this)),
      linkedWarning_(dialogText({}, DialogTextStyle::error, this)),
      missing_(dialogText({}, DialogTextStyle::error, this)) {
    auto* chips = new QHBoxLayout;
    chips->setSpacing(8);
    chips->addWidget(manual_);
    chips->addWidget(group_);
    chips->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(caption_);
    column->addLayout(chips);
    column->addWidget(noGroups_);
    column->addWidget(linkedGroup_);
    column->addWidget(uses_);
    column->addWidget(linkedWarning_);
    column->addWidget(missing_);

    connect(manual_, &QAbstractButton::clicked, this, [this] {
        if (manual_->isSelected()) return;
        onOptionsChanged_(applyManualSource, true);
    });
    connect(group_, &QAbstractButton::clicked, this, [this] {
        if (group_->isSelected()) return;
        // With no group to link, nothing is written. The edit holds its own copy of the group,
        // because a refresh replaces `sources_`.
        if (const std::optional<Group> chosen = groupForGroupSource(sources_))
            onOptionsChanged_([group = *chosen](Json& options) { applyGroupSelection(options, group); }, true);
    });
    linkedGroup_->setOnChanged([this](const QVariant& chosen) {
        const QString id = chosen.toString();
        const auto found = std::find_if(sources_.entries.begin(), sources_.entries.end(),
                                        [&id](const Group& group) { return group.id == id; });
        if (found == sources_.entries.end()) return;
        onOptionsChanged_([group = *found](Json& options) { applyGroupSelection(options, group); }, true);
    });
    retranslate();
}

void DropdownGroupSourceSettings::refresh(const Json& options, const std::vector<Group>& groups) {
    // These two are stored first because showEntries and showNotes read them and not the
    // arguments.
    options_ = options;
    sources_ = dropdownGroupSources(options, groups);
    const bool fromGroup = usesGroupSource(FormFieldType::dropdown, options);
    manual_->setSelected(!fromGroup);
    group_->setSelected(fromGroup);
    group_->setEnabled(!sources_.entries.empty());
    showEntries();
    // The value is set after the new choices are in place, and an empty QVariant stands for no
    // linked group.
    linkedGroup_->setValue(sources_.linked ? QVariant(sources_.linked->id) : QVariant());
    showNotes();
}

void DropdownGroupSourceSettings::showEntries() {
    std::vector<AppAnchorDropdownOption> entries;
    for (const Group& group : sources_.entries) entries.push_back({group.id, linkedGroupEntryLabel(group)});
    linkedGroup_->setChoices(std::move(entries));
}

void DropdownGroupSourceSettings::showNotes() {
    const bool fromGroup = usesGroupSource(FormFieldType::dropdown, options_);
    const bool listed = !sources_.entries.empty();
    noGroups_->setVisible(fromGroup && !listed);
    linkedGroup_->setVisible(fromGroup && listed);
    const std::optional<Group>& linked = sources_.linked;
    const bool showsLinked = fromGroup && listed && linked;
    uses_->setVisible(showsLinked);
    // `showsLinked` is tested first, so `linked` is read only when it holds a group.
    linkedWarning_->setVisible(showsLinked && (!linked->isActive || linked->itemValues().isEmpty()));
    missing_->setVisible(fromGroup && listed && !linked && storesGroupId(options_));
    // Without a linked group the old texts stay in the labels, which the lines above have hidden.
    if (linked) {
        // With 3 items and version 2 this starts "Uses 3 items from version 2".
        uses_->setText(tr("Uses %1 from version %2. Saved records keep a snapshot if this group changes later.")
                           .arg(groupItemCountText(linked->itemValues().size(), false))
                           .arg(linked->version));
        // A group that is both inactive and empty gets the inactive text.
        linkedWarning_->setText(
            linked->isActive
                ? tr("This linked group has no items. Add items to that group or choose another source.")
                : tr("This linked group is inactive. Keep it only if older forms still depend on it, or switch to "
                     "an active group."));
    }
}

QStringList DropdownGroupSourceSettings::notes() const {
    QStringList shown;
    // isHidden reports the label's own hidden flag; isVisible would also be false while the window
    // itself is not shown.
    for (QLabel* note : {noGroups_, uses_, linkedWarning_, missing_})
        if (!note->isHidden()) shown.append(note->text());
    return shown;
}

void DropdownGroupSourceSettings::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

void DropdownGroupSourceSettings::retranslate() {
    caption_->setText(tr("Dropdown source"));
    manual_->setText(tr("Manual list"));
    group_->setText(tr("Group"));
    noGroups_->setText(tr("Create at least one group before switching this dropdown to a shared source."));
    linkedGroup_->setOptions({.labelText = tr("Linked group")});
    missing_->setText(tr("This linked group no longer exists. Switch to another active group or back to manual "
                         "options."));
    // Entry labels and notes contain translated words, so they are made again too. In the
    // constructor this runs on empty `sources_`, before the first refresh.
    showEntries();
    showNotes();
}

}  // namespace sk
