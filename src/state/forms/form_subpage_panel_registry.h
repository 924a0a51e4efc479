#pragma once

#include "state/forms/form_subpage_outline.h"
#include "state/forms/form_subpage_panel_state.h"
#include "state/frame/post_frame_scheduler.h"
#include "state/providers/kit/notifier_provider.h"
#include "state/providers/kit/provider_family.h"
#include "state/providers/kit/provider_state.h"
#include "state/providers/kit/value_notifier.h"

#include <QMap>
#include <QString>

#include <optional>

namespace sk {

// The route paths form screens register under.
inline const QString kNewFormBuilderRoutePath = QStringLiteral("/forms/new");
// "/forms/templates/<id>/edit": the builder of a stored form.
QString formBuilderRoutePath(const QString& templateId);
// "/forms/templates/<id>": the fill on the template page, unless its host names its own path.
QString formTemplatePageRoutePath(const QString& templateId);

struct FormSubpageRegistration {
    bool includePreviewEntry = false;
    bool isPreviewAvailable = false;
};

// Joins a form screen with the outline shown beside it: the screen registers its fields under
// its route path, the outline reads them and sends jump and reorder commands back, and the
// screen takes each command up once and clears it by its sequence number. Also keeps which
// outline entry is selected.
//
// Every change replaces the map and emits `changed`; a call that changes nothing emits nothing.
// Calls for a route that has not registered do nothing. unregister and the two clears are called
// while views go away and after frames, which may fall inside a view's build: they go through
// runProviderMutationSafely (on `frames`), and a clear checks its sequence when it actually runs,
// so a late clear never removes a newer command. A deferred change is dropped with the registry.
// Main thread only.
class FormSubpagePanelRegistryNotifier final : public ProviderState {
public:
    explicit FormSubpagePanelRegistryNotifier(PostFrameScheduler& frames = QueuedPostFrameScheduler::instance())
        : frames_(frames) {}

    const QMap<QString, FormSubpagePanelState>& state() const { return routes_; }
    // The route's state; none before its first registration and after unregister.
    std::optional<FormSubpagePanelState> stateFor(const QString& routePath) const;

    // Stores the route's fields, mode and preview flags. The selection stays while its entry is
    // still in the outline; pending commands stay as they are.
    void registerRoute(const QString& routePath, const QList<FormField>& fields, FormSubpagePanelMode mode,
                       FormSubpageRegistration registration = {});
    void unregister(const QString& routePath);
    // Selects the entry of that id, or clears the selection with none.
    void setSelectedEntry(const QString& routePath, const std::optional<QString>& entryId);
    // Selects the entry and stores a jump to it, replacing a jump not yet taken up.
    void requestJump(const QString& routePath, const FormSubpageOutlineEntry& entry);
    // requestJump with the route's preview entry; nothing when the route has none.
    void requestPreviewJump(const QString& routePath);
    // Stores a reorder on a builder route whose indices fit (0 <= old < count, 0 <= new <= count);
    // ignored otherwise.
    void requestReorder(const QString& routePath, int oldIndex, int newIndex);
    // Remove the pending command of that kind while it still carries `sequence`.
    void clearJumpCommand(const QString& routePath, int sequence);
    void clearReorderCommand(const QString& routePath, int sequence);

private:
    template <class Change>
    void update(const QString& routePath, Change change);
    template <class Command>
    void clearCommand(const QString& routePath, int sequence, std::optional<Command> FormSubpagePanelState::*slot);
    void setRoutes(QMap<QString, FormSubpagePanelState> next);

    PostFrameScheduler& frames_;
    QMap<QString, FormSubpagePanelState> routes_;
    int lastSequence_ = 0;
};

// The registry, kept for the run.
extern const NotifierProvider<FormSubpagePanelRegistryNotifier> formSubpagePanelRegistryProvider;

// One route's state in the registry (none while the route has not registered), changing only
// when that route's state changes. Dropped once nothing watches it.
using FormSubpagePanelNotifier = ValueNotifier<std::optional<FormSubpagePanelState>>;
extern const ProviderFamily<QString, NotifierProvider<FormSubpagePanelNotifier>> formSubpagePanelProvider;

}  // namespace sk
