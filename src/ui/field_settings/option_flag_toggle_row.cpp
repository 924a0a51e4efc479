/*
 * Turns boolean options into a wrapping row of toggles. add() makes a toggle and keeps its flag
 * description; a click sends one update through the callback, and refresh() sets each toggle from
 * the options it is given.
 */
#include "ui/field_settings/option_flag_toggle_row.h"

#include "domain/common/option_readers.h"
#include "ui/widgets/buttons/toggle_text_button.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/layout/flow_layout.h"

namespace sk {
namespace {

constexpr int kToggleSpacing = 8;

// A flag's own rule, when it has one, replaces the plain look at its key.
bool shownOn(const OptionFlag& flag, const Json& options) {
    return flag.shownOn ? flag.shownOn(options) : optionFlagOn(options, flag.key);
}

}  // namespace

bool optionFlagOn(const Json& options, const char* key) {
    if (!options.is_object()) return false;
    const auto found = options.find(key);
    return found != options.end() && isTrueBoolean(*found);
}

void writeOptionFlag(Json& options, const char* key, bool on) {
    if (on) options[key] = true;
    else if (options.is_object()) options.erase(key);
}

OptionFlagToggleRow::OptionFlagToggleRow(FieldOptionsUpdate onOptionsChanged, QWidget* parent)
    : QWidget(parent), onOptionsChanged_(std::move(onOptionsChanged)) {
    auto* wrap = new FlowLayout(this, kToggleSpacing, kToggleSpacing);
    wrap->setContentsMargins(0, 0, 0, 0);
}

ToggleTextButton* OptionFlagToggleRow::add(QStringView icon, OptionFlag flag) {
    auto* toggle = new ToggleTextButton(materialIcon(icon, palette().color(QPalette::PlaceholderText)), {}, {}, this);
    toggle->setFocusPolicy(Qt::StrongFocus);
    layout()->addWidget(toggle);
    connect(toggle, &QAbstractButton::clicked, this, [this, toggle, flag] {
        // Starts from what the toggle shows, which may rest on more than its own key. If another
        // option makes it show on, a tap means off, even though the flag itself is not stored.
        const bool on = !toggle->isSelected();
        onOptionsChanged_(
            [&flag, on](Json& options) {
                // The flag is written first, so alsoWrite sees the options with the new state in
                // them.
                writeOptionFlag(options, flag.key, on);
                if (flag.alsoWrite) flag.alsoWrite(options, on);
            },
            flag.rebuild);
    });
    // Moved only now, after the click handler has captured its own copy.
    entries_.append({toggle, std::move(flag)});
    return toggle;
}

void OptionFlagToggleRow::refresh(const Json& options) {
    for (const Entry& entry : entries_) entry.toggle->setSelected(shownOn(entry.flag, options));
}

}  // namespace sk
