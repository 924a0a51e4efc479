/*
 * Keeps the stored Link-ID groups in step with the form templates and groups. Each operation reads
 * the stored list, then projectedGroups works out what it should be from the current repositories;
 * sync writes the outcome, while ensureFormTemplateCapacity only checks that it can be worked out.
 * An override lets a form's edited fields be tried in place of its stored ones. Failures of the
 * settings and repositories are turned into a ConnectionLinkError that carries their detail.
 */
#include "application/links/connection_link_service.h"

#include "application/links/connection_link_bundles.h"
#include "application/links/connection_link_document.h"

#include <QSet>

#include <algorithm>
#include <functional>
#include <utility>

namespace sk {
namespace {

// Stands in for a form that is not among the live templates. Its creation time matters, since the
// templates are ordered by it before Link IDs are given out.
FormTemplate placeholderTemplate(const QString& id) {
    FormTemplate placeholder;
    placeholder.id = id;
    placeholder.title = id;
    placeholder.createdAt = Timestamp();
    placeholder.updatedAt = Timestamp();
    return placeholder;
}

}  // namespace

ConnectionLinkService::ConnectionLinkService(AppSettingsStore& settings, FormTemplateRepository& templates,
                                             GroupRepository& groups, const Clock& clock)
    : settings_(settings), templates_(templates), groups_(groups), clock_(clock) {}

Result<std::vector<ConnectionLinkGroup>, ConnectionLinkError> ConnectionLinkService::storedGroups() const {
    const auto stored = settings_.read(kConnectionLinkGroupsKey);
    if (stored.isFailure()) return Failure(ConnectionLinkError(ConnectionLinkError::storageError, stored.error().detail));
    return Success(readConnectionLinkGroups(stored.value()));
}

// Writes nothing, so it serves both the real synchronisation and the trial run.
Result<std::vector<ConnectionLinkGroup>, ConnectionLinkError> ConnectionLinkService::projectedGroups(
    const std::vector<ConnectionLinkGroup>& stored, const std::optional<FieldsOverride>& override) const {
    auto templates = templates_.getAllIncludingArchived();
    if (templates.isFailure())
        return Failure(ConnectionLinkError(ConnectionLinkError::formsUnreadable, templates.error().detail));
    const auto groups = groups_.getAllIncludingArchived();
    if (groups.isFailure())
        return Failure(ConnectionLinkError(ConnectionLinkError::groupsUnreadable, groups.error().detail));

    std::vector<FormTemplate> live;
    // Only deletedAt removes a template. Archiving is not tested, so an archived form keeps its
    // bundle and its Link ID.
    for (FormTemplate& formTemplate : templates.value()) {
        if (!formTemplate.deletedAt) live.push_back(std::move(formTemplate));
    }
    // The override replaces the fields before bundles are derived. A template id not found is
    // added, so a form that is not yet stored also counts towards the limit.
    if (override) {
        const auto found = std::find_if(live.begin(), live.end(),
                                        [&](const FormTemplate& each) { return each.id == override->templateId; });
        FormTemplate& changed = found != live.end() ? *found : live.emplace_back(placeholderTemplate(override->templateId));
        changed.fields = override->fields;
    }
    // A deleted group is left out, so a field still linked to it no longer makes a connection.
    QSet<QString> groupIds;
    for (const Group& group : groups.value()) {
        if (!group.deletedAt) groupIds.insert(group.id);
    }
    return assignConnectionLinkIds(stored, std::move(live), groupIds, clock_.now());
}

Result<std::vector<ConnectionLinkGroup>, ConnectionLinkError> ConnectionLinkService::sync(
    const std::optional<FieldsOverride>& override) {
    const auto stored = storedGroups();
    if (stored.isFailure()) return stored;
    auto projected = projectedGroups(stored.value(), override);
    // An unchanged list is not written again, which matters because watchGroups watches this same
    // key and synchronises from within its watch. A failed projection also returns here, leaving
    // the stored list as it was.
    if (projected.isFailure() || projected.value() == stored.value()) return projected;
    const auto written = settings_.write(kConnectionLinkGroupsKey, connectionLinkGroupsValue(projected.value()));
    if (written.isFailure())
        return Failure(ConnectionLinkError(ConnectionLinkError::storageError, written.error().detail));
    return projected;
}

Result<std::vector<ConnectionLinkGroup>, ConnectionLinkError> ConnectionLinkService::syncGroups() {
    return sync(std::nullopt);
}

Result<std::vector<ConnectionLinkGroup>, ConnectionLinkError> ConnectionLinkService::syncFormTemplate(
    const QList<FormField>& fields, const QString& templateId) {
    return sync(FieldsOverride{templateId, fields});
}

// Runs the same calculation as syncFormTemplate without storing it, so it can be asked before the
// form is saved. It also fails when the settings, forms or groups cannot be read, not just at the
// limit.
Result<Unit, ConnectionLinkError> ConnectionLinkService::ensureFormTemplateCapacity(const QList<FormField>& fields,
                                                                                    const QString& templateId) {
    const auto stored = storedGroups();
    if (stored.isFailure()) return Failure(stored.error());
    const auto projected = projectedGroups(stored.value(), FieldsOverride{templateId, fields});
    if (projected.isFailure()) return Failure(projected.error());
    return Success(Unit{});
}

// Asks whether one more bundle would fit, whichever form it belongs to. Synchronising first
// releases the Link IDs of owners that lost their bundle, so this check may write to the settings.
Result<Unit, ConnectionLinkError> ConnectionLinkService::ensureCapacity() {
    const auto synced = syncGroups();
    if (synced.isFailure()) return Failure(synced.error());
    QSet<QString> inUse;
    for (const ConnectionLinkGroup& group : synced.value()) inUse.insert(group.linkId);
    // With 259 in use it succeeds; with 260 it fails, although the synchronisation itself found a
    // Link ID for every bundle.
    if (inUse.size() >= kConnectionLinkIdCount)
        return Failure(ConnectionLinkError(ConnectionLinkError::linkIdLimitReached));
    return Success(Unit{});
}

// The mapping function holds `this`, so the service must outlive the watch.
SharedWatch<std::vector<ConnectionLinkGroup>> ConnectionLinkService::watchGroups() {
    // Every listener runs a copy of this function, so each one's first value is a synchronisation.
    std::function<std::vector<ConnectionLinkGroup>(const SettingValue&)> groupsOf =
        [this, synchronised = false](const SettingValue& stored) mutable {
            // exchange returns the old flag and sets it at once, so the first value synchronises
            // and later ones are just read. The flag stays set even if that synchronisation
            // throws.
            if (std::exchange(synchronised, true)) return readConnectionLinkGroups(stored);
            auto synced = syncGroups();
            // The mapping returns plain groups with no place for an error, so a failure has to
            // leave as an exception.
            if (synced.isFailure()) throw StateError(synced.error().message());
            return std::move(synced.value());
        };
    return settings_.watch(kConnectionLinkGroupsKey).map(std::move(groupsOf));
}

}  // namespace sk
