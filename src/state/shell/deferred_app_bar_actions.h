#pragma once

#include "state/shell/shell_app_bar_actions.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace sk {

class ShellAppBarActionsRegistry;

// One page's buttons in the shell's app bar, registered after the current frame (the registry
// wants them from a page that is shown, never from one being built). The page asks again whenever
// what its buttons show may have changed, naming that in a signature; an ask with the signature
// registered or already waiting changes nothing, and of several asks before the frame ends only
// the last one counts. Its buttons are made when they are registered, so they show the page as it
// is then; none clears the page's buttons. Destroying it clears them too, when it registered any.
// Main thread only; the registry must outlive it.
class DeferredAppBarActions final : public QObject {
    Q_OBJECT
public:
    using Build = std::function<std::optional<ShellAppBarActions>()>;

    DeferredAppBarActions(ShellAppBarActionsRegistry& registry, QString path, QObject* parent = nullptr);
    ~DeferredAppBarActions() override;

    // True when this ask scheduled a registration (none was waiting).
    bool request(const QString& signature, Build build);
    // Forgets what was registered, so that the next ask registers again (a change of language).
    void invalidate() { applied_.clear(); }
    const QString& appliedSignature() const { return applied_; }
    const QString& path() const { return path_; }

private:
    void registerNow();

    ShellAppBarActionsRegistry& registry_;
    QString path_;
    QString applied_;
    std::optional<QString> pending_;
    Build build_;
    bool scheduled_ = false;
    bool registered_ = false;
};

}  // namespace sk
