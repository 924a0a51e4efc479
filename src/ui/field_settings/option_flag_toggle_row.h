#pragma once

#include "ui/field_settings/field_settings_section.h"

#include <QList>
#include <QStringView>

#include <functional>

namespace sk {

class ToggleTextButton;

// Whether the option `key` is the boolean true: a flag counts as on only then.
bool optionFlagOn(const Json& options, const char* key);
// Sets the flag to true, or removes its key.
void writeOptionFlag(Json& options, const char* key, bool on);

// One flag a toggle of the row shows and writes.
struct OptionFlag {
    const char* key;
    // What else the same tap writes, given the flag's new state.
    std::function<void(Json& options, bool on)> alsoWrite = {};
    // When the toggle shows on, where that is more than the flag itself.
    std::function<bool(const Json& options)> shownOn = {};
    bool rebuild = true;
};

// A wrap of the toggles of flag options, continuing on a new line when the width runs out, each
// reached with Tab. A toggle shows on while its flag does; a tap writes the opposite of what it
// shows (true, or the key removed) and then its `alsoWrite`, in one option update. The owner sets
// the texts (and again on a change of language) and hands every new options map to refresh().
class OptionFlagToggleRow final : public QWidget {
    Q_OBJECT
public:
    explicit OptionFlagToggleRow(FieldOptionsUpdate onOptionsChanged, QWidget* parent = nullptr);

    // A toggle at the end of the row, with a Material icon in the muted colour.
    ToggleTextButton* add(QStringView icon, OptionFlag flag);

    void refresh(const Json& options);

private:
    struct Entry {
        ToggleTextButton* toggle;
        OptionFlag flag;
    };

    FieldOptionsUpdate onOptionsChanged_;
    QList<Entry> entries_;
};

}  // namespace sk
