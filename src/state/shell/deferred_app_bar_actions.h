#pragma once

#include "state/shell/shell_app_bar_actions.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace sk {

class ShellAppBarActionsRegistry;

// A screen's app bar buttons for its route path, registered at the end of the frame and only when
// what they show has changed: the screen names that in a signature ("loading=false;canSave=true").
// Many changes within one frame make at most one registration and an unchanged signature none;
// `build` makes the buttons when they are registered; when it gives none, the path's buttons are
// cleared. The path's buttons are cleared too when this goes (with its screen). Main thread only; the registry must outlive it.
class DeferredAppBarActions final : public QObject {
    Q_OBJECT
public:
    DeferredAppBarActions(ShellAppBarActionsRegistry& registry, QString routePath,
                          std::function<std::optional<ShellAppBarActions>()> build, QObject* parent = nullptr);
    ~DeferredAppBarActions() override;

    void sync(const QString& signature);
    // The next sync registers again, whatever its signature (the texts changed language).
    void forget() { applied_.clear(); }
    const QString& appliedSignature() const { return applied_; }

private:
    void registerActions();

    ShellAppBarActionsRegistry& registry_;
    QString routePath_;
    std::function<std::optional<ShellAppBarActions>()> build_;
    bool scheduled_ = false;
    std::optional<QString> pending_;
    QString applied_;
};

}  // namespace sk
