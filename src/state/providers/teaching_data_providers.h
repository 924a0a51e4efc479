#pragma once

#include "domain/entities/attachment.h"
#include "domain/entities/class_group.h"
#include "domain/entities/connection_link_group.h"
#include "domain/entities/form_template.h"
#include "domain/entities/group.h"
#include "domain/entities/saved_record_list.h"
#include "state/lists/combined_form_item.h"
#include "state/providers/kit/future_provider.h"
#include "state/providers/kit/provider.h"
#include "state/providers/kit/provider_family.h"
#include "state/providers/kit/stream_provider.h"

#include <QHash>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace sk {

// Live lists and fetched items of the teaching data, for the screens. Stream providers follow a
// watch stream (archived items left out of the lists); future providers fetch once until
// invalidated, and a failed fetch gives none or an empty list as data (logged at level 1000),
// never the error state. Log lines go under "DataProviders".

extern const StreamProvider<std::vector<FormTemplate>> formTemplatesStreamProvider;
extern const FutureProvider<std::vector<FormTemplate>> formTemplatesProvider;
extern const ProviderFamily<QString, StreamProvider<std::optional<FormTemplate>>> formTemplateStreamProvider;
extern const ProviderFamily<QString, FutureProvider<std::optional<FormTemplate>>> formTemplateProvider;

// The forms library's items: every live template, then every live table form with its class
// (archived classes included), worked out again at each change of the three lists; loading while
// one loads, else the first one's error (`combineFormItems`).
extern const Provider<const AsyncValue<std::vector<CombinedFormItem>>> combinedFormsProvider;
// The same over the archived templates and the archived table forms (the forms archive).
extern const Provider<const AsyncValue<std::vector<CombinedFormItem>>> combinedArchivedFormsProvider;

extern const StreamProvider<std::vector<ClassGroup>> classGroupsStreamProvider;
extern const ProviderFamily<QString, FutureProvider<std::optional<ClassGroup>>> classGroupProvider;
extern const ProviderFamily<QString, FutureProvider<std::optional<Student>>> studentProvider;

extern const StreamProvider<std::vector<Group>> groupsStreamProvider;
extern const FutureProvider<std::vector<Group>> groupsProvider;
extern const ProviderFamily<QString, StreamProvider<std::optional<Group>>> groupStreamProvider;
extern const ProviderFamily<QString, FutureProvider<std::optional<Group>>> groupProvider;
// The templates and fields that use the group; empty when they cannot be read.
extern const ProviderFamily<QString, FutureProvider<std::vector<GroupUsage>>> groupUsageProvider;

// The Link-ID groups as stored, followed live.
extern const StreamProvider<std::vector<ConnectionLinkGroup>> connectionLinkGroupsStreamProvider;
// Each group's Link IDs, sorted by code unit; empty while the Link-ID groups load or cannot be read, and worked
// out again at every new state of them.
extern const Provider<const QHash<QString, QStringList>> groupConnectionLinkIdsProvider;
// The same for each form.
extern const Provider<const QHash<QString, QStringList>> formConnectionLinkIdsProvider;

extern const FutureProvider<SavedRecordList> savedRecordsProvider;

// Keyed by (field id, record entry id): the field's attachments with their blobs, read afresh
// after every change of the field's links, one read at a time in the order of the changes.
using FieldAttachmentsKey = std::pair<QString, QString>;
extern const ProviderFamily<FieldAttachmentsKey, StreamProvider<std::vector<AttachmentWithBlob>>>
    fieldAttachmentsWithBlobsStreamProvider;

}  // namespace sk
