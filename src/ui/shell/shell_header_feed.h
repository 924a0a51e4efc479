#pragma once

#include "state/records/record_folder_notifier.h"
#include "state/shell/shell_app_bar_actions_registry.h"
#include "state/shell/shell_header.h"
#include "ui/router/app_router.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

namespace sk {

// Gathers what the shell's header is made from and follows every change of it: the router's
// location, the fixed table's entry for its path, the entity title of the page (asked for once
// per path shown), the records folder (on "/records") and the buttons registered for the path.
// `changed` after each change. Main thread only.
class ShellHeaderFeed final : public QObject {
    Q_OBJECT
public:
    // The title that names the entity on the page ("Class 5A (2 students)").
    using TitleSource = std::function<QCoro::Task<QString>(QString path)>;
    // Whether the route has guides for the tutorial drawer.
    using TutorialLookup = std::function<bool(const QString& path)>;

    // All must outlive the feed; without `titles` the fixed table's title stands.
    ShellHeaderFeed(AppRouter& router, ShellAppBarActionsRegistry& actions, RecordFolderNotifier& folder,
                    TitleSource titles, TutorialLookup tutorials, QObject* parent = nullptr);

    // The inputs for the layout: the section comes from the branch index on desktop and tablet,
    // from the route's path on mobile.
    ShellHeaderInputs inputsFor(ShellLayout layout) const;
    // The section shown for the layout.
    NavDestination destinationFor(ShellLayout layout) const;
    // Asks for the entity title of the path shown again (after a change of language).
    void reloadTitle();
    // The same after a change of the entity, the title shown until the new one comes.
    void refreshTitle();

signals:
    void changed();

private:
    void followRoute();
    void loadTitle();

    AppRouter& router_;
    ShellAppBarActionsRegistry& actions_;
    RecordFolderNotifier& folder_;
    TitleSource titles_;
    TutorialLookup tutorials_;
    QString path_;
    AsyncValue<QString> asyncTitle_ = AsyncValue<QString>::loading();
    quint64 titleRequest_ = 0;
};

}  // namespace sk
