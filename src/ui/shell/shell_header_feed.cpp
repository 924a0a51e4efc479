/*
 * Collects the header's inputs from the router, the registered actions, the records folder and an
 * asynchronous title source, and emits one signal when any of them changes. A route change stores
 * the new path first and then asks for its title, which arrives later with a signal of its own.
 * Layouts answer the signal by asking for the inputs again, so nothing but the path and the title
 * is kept here.
 */
#include "ui/shell/shell_header_feed.h"

#include "ui/shell/app_bar_config.h"
#include "ui/shell/shell_destinations.h"
#include "ui/shell/shell_folder_title.h"


namespace sk {

ShellHeaderFeed::ShellHeaderFeed(AppRouter& router, ShellAppBarActionsRegistry& actions, RecordFolderNotifier& folder,
                                 TitleSource titles, TutorialLookup tutorials, QObject* parent)
    : QObject(parent), router_(router), actions_(actions), folder_(folder), titles_(std::move(titles)),
      tutorials_(std::move(tutorials)) {
    connect(&router_, &AppRouter::changed, this, &ShellHeaderFeed::followRoute);
    connect(&actions_, &ProviderState::changed, this, &ShellHeaderFeed::changed);
    connect(&folder_, &ProviderState::changed, this, [this] {
        // The folder goes into the inputs on this path alone, so its changes elsewhere need no
        // signal.
        if (path_ == QLatin1String("/records")) Q_EMIT changed();
    });
    // Runs last, since it needs the title source in place; it loads the title of the route already
    // open.
    followRoute();
}

void ShellHeaderFeed::followRoute() {
    const QString path = router_.state().location.path;
    // A change that keeps the path, such as a new query, leaves the title as it is but is still
    // announced.
    if (path != path_) {
        path_ = path;
        loadTitle();
    }
    Q_EMIT changed();
}

void ShellHeaderFeed::reloadTitle() {
    loadTitle();
    Q_EMIT changed();
}

void ShellHeaderFeed::loadTitle() {
    // Dropping the old title first keeps the previous page's name from showing on the new one;
    // refreshTitle() alone leaves it standing.
    asyncTitle_ = AsyncValue<QString>::loading();
    refreshTitle();
}

void ShellHeaderFeed::refreshTitle() {
    // The number rises before the early return, so an earlier request is void even when no new one
    // is sent. If request 4 is still running when 5 starts, the answer to 4 is dropped.
    const quint64 request = ++titleRequest_;
    if (!titles_ || path_.isEmpty()) return;
    QCoro::connect(titles_(path_), this, [this, request](const QString& title) {
        // A title that arrives after the teacher moved on belongs to a page no longer shown.
        if (request != titleRequest_) return;
        asyncTitle_ = AsyncValue<QString>::data(title);
        Q_EMIT changed();
    });
}

NavDestination ShellHeaderFeed::destinationFor(ShellLayout layout) const {
    const NavDestination branch = router_.state().currentBranch;
    if (layout != ShellLayout::mobile) return branch;
    return resolveDestinationForRoute(path_, static_cast<int>(branchIndex(branch)));
}

ShellHeaderInputs ShellHeaderFeed::inputsFor(ShellLayout layout) const {
    const Location& location = router_.state().location;
    const ShellAppBarConfig config = resolveAppBarConfig(path_);
    const NavDestinationLook destination = navDestinationLook(destinationFor(layout));
    const bool onRecords = path_ == QLatin1String("/records");
    // Off the records page a default state is used, so a folder left open does not title another
    // page.
    const RecordFolderState folder = onRecords ? folder_.state() : RecordFolderState{};
    return {
        .layout = layout,
        .path = path_,
        .titleQuery = location.queryValue(QStringLiteral("title")),
        .configTitle = config.title,
        .configBackRoute = config.backRoute,
        .configIcon = config.icon,
        .configIconAsset = config.iconAsset,
        .asyncTitle = asyncTitle_,
        .folderTitle = recordFolderTitle(folder),
        .folderAtRoot = folder.location == RecordLocation::root,
        .actions = actions_.actionsFor(path_),
        .hasTutorial = tutorials_ && tutorials_(path_),
        .destinationLabel = destination.label,
        .destinationIcon = destination.glyph,
        .destinationIconAsset = destination.asset,
    };
}

}  // namespace sk
