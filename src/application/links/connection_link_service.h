#pragma once

#include "application/links/connection_link_error.h"
#include "core/time/clock.h"
#include "data/common/watch_stream.h"
#include "data/repositories/app_settings_store.h"
#include "data/repositories/form_template_repository.h"
#include "data/repositories/group_repository.h"
#include "domain/common/result.h"
#include "domain/entities/connection_link_group.h"
#include "domain/entities/form_field.h"

#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace sk {

// Keeps the Link IDs of the connected form bundles (see connection_link_bundles.h) as one settings
// document, worked out afresh from the live templates and groups (archived ones count) whenever
// something that can make or break a connection changed: template saves and deletions, group
// changes, bulk deletions, package imports. The document is written only when the worked-out list
// differs from the stored one, so a synchronisation without effect writes nothing and notifies
// nobody. Nothing is cached.
//
// Errors: `formsUnreadable` or `groupsUnreadable` when a repository cannot list, `storageError`
// when the document cannot be read or written, and `linkIdLimitReached` when a bundle would need a
// 261st Link ID; in every case the document stays as it was.
//
// Main thread only; each call is finished when it returns, so synchronisations never interleave.
// The references must outlive the service.
class ConnectionLinkService {
public:
    ConnectionLinkService(AppSettingsStore& settings, FormTemplateRepository& templates, GroupRepository& groups,
                          const Clock& clock);

    // Works the Link-ID groups out from what is stored, stores them when they changed, and answers
    // them sorted by Link ID.
    Result<std::vector<ConnectionLinkGroup>, ConnectionLinkError> syncGroups();
    // The same, with the given fields in place of the stored fields of that template (a template not
    // stored yet counts as one created at the epoch).
    Result<std::vector<ConnectionLinkGroup>, ConnectionLinkError> syncFormTemplate(const QList<FormField>& fields,
                                                                                   const QString& templateId);
    // Whether the template could be saved with those fields: `linkIdLimitReached` when its bundle
    // would find no free Link ID. Writes nothing.
    Result<Unit, ConnectionLinkError> ensureFormTemplateCapacity(const QList<FormField>& fields,
                                                                 const QString& templateId);
    // Synchronises, then answers `linkIdLimitReached` when 260 or more different Link IDs are in
    // use, so that no further bundle could get one. A package import asks before it adds forms.
    Result<Unit, ConnectionLinkError> ensureCapacity();

    // The groups as syncGroups answers them when a listener starts, then the stored groups after
    // every change of the document. A failed first synchronisation ends the stream with its message.
    SharedWatch<std::vector<ConnectionLinkGroup>> watchGroups();

    // The stored groups, sorted by Link ID.
    Result<std::vector<ConnectionLinkGroup>, ConnectionLinkError> storedGroups() const;

private:
    struct FieldsOverride {
        QString templateId;
        QList<FormField> fields;
    };

    Result<std::vector<ConnectionLinkGroup>, ConnectionLinkError> projectedGroups(
        const std::vector<ConnectionLinkGroup>& stored, const std::optional<FieldsOverride>& override) const;
    Result<std::vector<ConnectionLinkGroup>, ConnectionLinkError> sync(const std::optional<FieldsOverride>& override);

    AppSettingsStore& settings_;
    FormTemplateRepository& templates_;
    GroupRepository& groups_;
    const Clock& clock_;
};

}  // namespace sk
