#pragma once

#include "application/settings/startup_preferences.h"

#include <QDialog>

#include <optional>

class QListWidget;

namespace sk {

// The label of a start destination: "Home", "Classes", "Forms" or "Records".
QString startupDestinationLabel(StartupDestination destination);

// "Default View": the four start destinations as radio options, the current one chosen. The
// arrows move between them; Enter, Space or a click chooses one and closes the dialog at once;
// Escape dismisses it. What was chosen is read after it closes.
class DefaultViewDialog final : public QDialog {
    Q_OBJECT
public:
    explicit DefaultViewDialog(StartupDestination current, QWidget* parent = nullptr);

    // The option chosen; none when the dialog was dismissed.
    std::optional<StartupDestination> chosen() const { return chosen_; }
    QListWidget* options() const { return options_; }

private:
    void choose(int row);

    QListWidget* options_;
    std::optional<StartupDestination> chosen_;
};

}  // namespace sk
