/*
 * Keeps one state per route path in a map and changes it by copy, so that setRoutes can compare
 * old with new and stay silent when they are equal. Jumps and reorders are stored in the route's
 * state as numbered commands, and stay there until a clear with the same number removes them.
 * Unregistering and clearing go through the frame scheduler and look at the map again when they
 * run. The per-route provider at the end passes one route's part of the map to its watchers.
 */
#include "state/forms/form_subpage_panel_registry.h"

#include "state/frame/safe_provider_mutation.h"

#include <QSet>

namespace sk {
namespace {

FormSubpageJumpTarget jumpTargetOf(FormSubpagePanelMode mode, const FormSubpageOutlineEntry& entry) {
    FormSubpageJumpTarget target{.pageIndex = entry.pageIndex};
    // The builder lists breaks and sections as fields of their own, so the entry's own field is
    // the target and the kind stays `field`.
    if (mode == FormSubpagePanelMode::builder) {
        target.fieldId = entry.field.id;
        return target;
    }
    switch (entry.kind) {
    case FormSubpageOutlineEntryKind::field:
        target.fieldId = entry.field.id;
        break;
    case FormSubpageOutlineEntryKind::section:
        target.kind = FormSubpageJumpTargetKind::section;
        // Empty when the section holds no plain field; the section id and page index still say
        // where to go.
        target.fieldId = entry.fallbackFieldId;
        target.sectionId = entry.sectionId;
        break;
    case FormSubpageOutlineEntryKind::page:
        target.kind = FormSubpageJumpTargetKind::page;
        target.fieldId = entry.fallbackFieldId;
        target.pageId = entry.pageId;
        break;
    case FormSubpageOutlineEntryKind::preview:
        target.kind = FormSubpageJumpTargetKind::preview;
        target.fieldId = entry.field.id;
        break;
    }
    return target;
}

}  // namespace

// For the id "a1" this gives "/forms/templates/a1/edit". The id is inserted as it is, without
// escaping.
QString formBuilderRoutePath(const QString& templateId) {
    return formTemplatePageRoutePath(templateId) + QStringLiteral("/edit");
}

QString formTemplatePageRoutePath(const QString& templateId) { return QStringLiteral("/forms/templates/") + templateId; }

// Returns a copy, so a caller can keep it while the map is replaced.
std::optional<FormSubpagePanelState> FormSubpagePanelRegistryNotifier::stateFor(const QString& routePath) const {
    const auto found = routes_.constFind(routePath);
    if (found == routes_.constEnd()) return std::nullopt;
    return *found;
}

void FormSubpagePanelRegistryNotifier::setRoutes(QMap<QString, FormSubpagePanelState> next) {
    if (next == routes_) return;
    // The new map is in place before the signal, so a listener that calls stateFor sees the new
    // state.
    routes_ = std::move(next);
    Q_EMIT changed();
}

// Applies `change` to a copy of the route's state, when the route has one.
template <class Change>
void FormSubpagePanelRegistryNotifier::update(const QString& routePath, Change change) {
    const auto found = routes_.constFind(routePath);
    if (found == routes_.constEnd()) return;
    // The change must work on a copy: edited in place, routes_ would equal itself in setRoutes and
    // nothing would be emitted.
    FormSubpagePanelState next = *found;
    change(next);
    QMap<QString, FormSubpagePanelState> routes = routes_;
    routes.insert(routePath, std::move(next));
    setRoutes(std::move(routes));
}

void FormSubpagePanelRegistryNotifier::registerRoute(const QString& routePath, const QList<FormField>& fields,
                                                     FormSubpagePanelMode mode,
                                                     FormSubpageRegistration registration) {
    FormSubpagePanelState next{.mode = mode,
                               .fields = fields,
                               .includePreviewEntry = registration.includePreviewEntry,
                               .isPreviewAvailable = registration.isPreviewAvailable};
    // A screen that registers again replaces its fields, mode and flags, but what the outline has
    // set in the meantime is carried over.
    if (const auto previous = stateFor(routePath)) {
        if (previous->selectedEntryId) {
            QSet<QString> ids;
            for (const FormSubpageOutlineEntry& entry :
                 buildFormSubpageOutlineEntries(fields, registration.includePreviewEntry))
                ids.insert(entry.id);
            // Entry ids come from field ids, so a moved field stays selected while a removed one
            // loses the selection. A selected preview entry is lost when the new registration
            // leaves the preview out.
            if (ids.contains(*previous->selectedEntryId)) next.selectedEntryId = previous->selectedEntryId;
        }
        // Without this, a registration between a request and its handling would lose the command.
        next.jumpCommand = previous->jumpCommand;
        next.reorderCommand = previous->reorderCommand;
    }
    QMap<QString, FormSubpagePanelState> routes = routes_;
    routes.insert(routePath, std::move(next));
    setRoutes(std::move(routes));
}

void FormSubpagePanelRegistryNotifier::unregister(const QString& routePath) {
    // The path is captured by value because the work may run after this call has returned.
    runProviderMutationSafely(
        [this, routePath] {
            if (!routes_.contains(routePath)) return;
            QMap<QString, FormSubpagePanelState> routes = routes_;
            routes.remove(routePath);
            setRoutes(std::move(routes));
        },
        {.context = this, .scheduler = &frames_});
}

void FormSubpagePanelRegistryNotifier::setSelectedEntry(const QString& routePath,
                                                        const std::optional<QString>& entryId) {
    // update runs the change before it returns, so capturing the id by reference is enough.
    update(routePath, [&entryId](FormSubpagePanelState& state) { state.selectedEntryId = entryId; });
}

void FormSubpagePanelRegistryNotifier::requestJump(const QString& routePath, const FormSubpageOutlineEntry& entry) {
    // Checked before counting, so that a request for an unknown route uses up no number.
    if (!routes_.contains(routePath)) return;
    // The new number also makes a repeated jump to the same entry a real change: the target is
    // equal but the sequence goes from, say, 4 to 5, so `changed` is still emitted.
    const int sequence = ++lastSequence_;
    update(routePath, [&entry, sequence](FormSubpagePanelState& state) {
        state.selectedEntryId = entry.id;
        // The mode comes from the stored state, so the same section entry gives a field target in
        // the builder and a section target in a fill.
        state.jumpCommand = FormSubpageJumpCommand{.sequence = sequence, .target = jumpTargetOf(state.mode, entry)};
    });
}

void FormSubpagePanelRegistryNotifier::requestPreviewJump(const QString& routePath) {
    const auto state = stateFor(routePath);
    if (!state || !state->includePreviewEntry) return;
    // The outline is built again to get the preview's page index from the registered fields. The
    // default label does no harm, as a jump target carries no label.
    for (const FormSubpageOutlineEntry& entry : buildFormSubpageOutlineEntries(state->fields, true)) {
        if (entry.id == kFormSubpagePreviewEntryId) {
            requestJump(routePath, entry);
            return;
        }
    }
}

void FormSubpagePanelRegistryNotifier::requestReorder(const QString& routePath, int oldIndex, int newIndex) {
    const auto state = stateFor(routePath);
    if (!state || state->mode != FormSubpagePanelMode::builder) return;
    const qsizetype count = state->fields.size();
    // With 3 fields, the old index may be 0 to 2 and the new one 0 to 3, where 3 means behind the
    // last field.
    if (oldIndex < 0 || oldIndex >= count || newIndex < 0 || newIndex > count) return;
    const int sequence = ++lastSequence_;
    update(routePath, [=](FormSubpagePanelState& next) {
        // Only the command is stored; `fields` keeps its order until the screen registers the new
        // one.
        next.reorderCommand = FormSubpageReorderCommand{.sequence = sequence, .oldIndex = oldIndex, .newIndex = newIndex};
    });
}

// Removes the route's command in `slot` once the frame allows, while it still carries `sequence`.
template <class Command>
void FormSubpagePanelRegistryNotifier::clearCommand(const QString& routePath, int sequence,
                                                    std::optional<Command> FormSubpagePanelState::*slot) {
    runProviderMutationSafely(
        [this, routePath, sequence, slot] {
            const auto state = stateFor(routePath);
            // If jump 7 was handled but jump 8 is stored before this runs, the numbers differ and
            // jump 8 stays.
            if (!state || !((*state).*slot) || ((*state).*slot)->sequence != sequence) return;
            update(routePath, [slot](FormSubpagePanelState& next) { (next.*slot).reset(); });
        },
        {.context = this, .scheduler = &frames_});
}

void FormSubpagePanelRegistryNotifier::clearJumpCommand(const QString& routePath, int sequence) {
    // The member pointer selects the slot and also settles the command type, so both clears share
    // one body.
    clearCommand(routePath, sequence, &FormSubpagePanelState::jumpCommand);
}

void FormSubpagePanelRegistryNotifier::clearReorderCommand(const QString& routePath, int sequence) {
    clearCommand(routePath, sequence, &FormSubpagePanelState::reorderCommand);
}

const NotifierProvider<FormSubpagePanelRegistryNotifier> formSubpagePanelRegistryProvider(
    "formSubpagePanelRegistryProvider", [](Ref&) { return std::make_unique<FormSubpagePanelRegistryNotifier>(); });

const ProviderFamily<QString, NotifierProvider<FormSubpagePanelNotifier>> formSubpagePanelProvider(
    "formSubpagePanelProvider",
    [](Ref& ref, const QString& routePath) {
        // Read, not watched: the registry lives for the run and is never built again.
        FormSubpagePanelRegistryNotifier& registry = ref.read(formSubpagePanelRegistryProvider);
        // Starts from the route's present state, since `changed` only reports later changes.
        auto route = std::make_unique<FormSubpagePanelNotifier>(registry.stateFor(routePath));
        // The signal does not say which route changed, so each view looks up its own again. The
        // view is the connection's context object, so the connection ends with it and the raw
        // pointer is not used after disposal.
        QObject::connect(&registry, &ProviderState::changed, route.get(),
                         [&registry, view = route.get(), routePath] { view->set(registry.stateFor(routePath)); });
        return route;
    },
    ProviderOptions{.autoDispose = true});

}  // namespace sk
