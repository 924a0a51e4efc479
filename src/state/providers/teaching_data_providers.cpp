/*
 * Turns the teaching services into streams and one-time fetches that screens can watch, and
 * combines some of them into derived values. Stream factories wrap a service's watcher with
 * listenTo, and some pass each event through a logging step. Fetch factories hand a service call
 * to answerOr or are made by fetchedById. On top of these, the Link ID maps and the combined form
 * lists are computed from the current values of several streams and keep no data of their own.
 */
#include "state/providers/teaching_data_providers.h"

#include "state/panels/panel_source_providers.h"
#include "state/providers/archive_list_providers.h"
#include "state/providers/data_provider_logs.h"
#include "state/providers/record_service_providers.h"
#include "state/providers/service_providers.h"
#include "state/providers/template_service_providers.h"

namespace sk {
namespace {

using namespace provider_logs;

// The Link IDs of each group or form (as `members` names them), sorted by code unit, worked out
// from the Link-ID groups of the moment (none while they load or cannot be read).
std::shared_ptr<const QHash<QString, QStringList>> linkIdsBy(Ref& ref, QStringList ConnectionLinkGroup::*members) {
    // The groups are watched, not read once, so the map follows them. Without data the loop is
    // skipped and the result is an empty map, never a null pointer.
    const AsyncValue<std::vector<ConnectionLinkGroup>>& groups = ref.watch(connectionLinkGroupsStreamProvider).value();
    auto linkIds = std::make_shared<QHash<QString, QStringList>>();
    if (groups.hasData()) {
        // Turns the relation round, from link group to members into member to link groups. If L2
        // names a and b, and L1 names a, the map becomes a: [L2, L1] and b: [L2]; operator[]
        // creates the empty list at a member's first appearance. A member that no group names has
        // no entry.
        for (const ConnectionLinkGroup& linkGroup : groups.data())
            for (const QString& member : linkGroup.*members) (*linkIds)[member].append(linkGroup.linkId);
    }
    // Sorting makes the result independent of the order in which the groups arrived: [L2, L1]
    // becomes [L1, L2]. The comparison is case-sensitive, so "B" comes before "a".
    for (QStringList& ids : *linkIds) ids.sort();
    return linkIds;
}

// The library's items of the templates `templates` follows and of the stored tables that are
// archived or not, as `archived` says, each with its class (archived classes included).
std::shared_ptr<const AsyncValue<std::vector<CombinedFormItem>>> combinedFormsOf(
    Ref& ref, const StreamProvider<std::vector<FormTemplate>>& templates, bool archived) {
    // All three streams are watched before any of them is examined, so each one is followed even
    // while another is still loading.
    const auto& forms = ref.watch(templates).value();
    const auto& tables = ref.watch(transitTablesIncludingArchivedStreamProvider).value();
    const auto& classes = ref.watch(classGroupsIncludingArchivedStreamProvider).value();
    // Starts as a copy, so that tables still loading or failed reach combineFormItems in that
    // state and are not mistaken for an empty list.
    auto chosenTables = tables;
    if (tables.hasData()) {
        // With archived false, a live table T1 and an archived T2 leave just T1; with archived
        // true, just T2. If none match, the result is an empty list that counts as loaded.
        std::vector<TransitTable> chosen;
        for (const TransitTable& table : tables.data())
            if (table.archived == archived) chosen.push_back(table);
        chosenTables = AsyncValue<std::vector<TransitTable>>::data(std::move(chosen));
    }
    return std::make_shared<const AsyncValue<std::vector<CombinedFormItem>>>(
        combineFormItems(forms, chosenTables, classes));
}

}  // namespace

const StreamProvider<std::vector<FormTemplate>> formTemplatesStreamProvider(
    "formTemplatesStreamProvider", [](Ref& ref) {
        // Logged when the factory runs, once per start of the stream and not once per event.
        logLine("formTemplatesStreamProvider starting...");
        return countedEach(listenTo(ref.watch(formTemplateServiceProvider).watchAllFormTemplates()),
                           "formTemplatesStreamProvider", "templates");
    });

const FutureProvider<std::vector<FormTemplate>> formTemplatesProvider("formTemplatesProvider", [](Ref& ref) {
    logLine("formTemplatesProvider fetching...");
    // The empty braces are the empty list given to answerOr as its alternative answer; the
    // function after them just logs the size and does not alter the list.
    return answerOr("formTemplatesProvider", ref.watch(formTemplateServiceProvider).getAllFormTemplates(), {},
                    [](const auto& list) {
                        logLine("formTemplatesProvider: fetched " + count(list.size()) + " templates");
                    });
});

const ProviderFamily<QString, StreamProvider<std::optional<FormTemplate>>> formTemplateStreamProvider(
    "formTemplateStreamProvider", [](Ref& ref, const QString& id) {
        const QString who = "formTemplateStreamProvider(" + id + ")";
        logLine(who + " starting...");
        // The mapping runs for later events, after this factory has returned, so `who` is captured
        // by value. An empty optional is logged as "null" and passed on like a template, so a
        // reader has to expect a missing one.
        return mapEach(listenTo(ref.watch(formTemplateServiceProvider).watchFormTemplate(id)),
                       [who](const std::optional<FormTemplate>& found) {
                           logLine(who + ": emitted " + (found ? "template" : "null"));
                           return found;
                       });
    });

// Built from the service's provider and a pointer to the member function, so the service itself is
// not needed while this constant is initialised. The class group, student and group fetches below
// are made the same way.
const ProviderFamily<QString, FutureProvider<std::optional<FormTemplate>>> formTemplateProvider = fetchedById(
    "formTemplateProvider", formTemplateServiceProvider, &FormTemplateService::getFormTemplate, true);

// The lambda uses the stream provider when it runs, not when this constant is initialised, so the
// order of definitions does not matter. The template stream and the flag must agree, as the flag
// filters the tables alone.
const Provider<const AsyncValue<std::vector<CombinedFormItem>>> combinedFormsProvider(
    "combinedFormsProvider", [](Ref& ref) { return combinedFormsOf(ref, formTemplatesStreamProvider, false); });

// Archived templates have a stream of their own, while archived tables are picked out of the
// stream that holds both kinds. That is why this provider changes the stream and the flag
// together.
const Provider<const AsyncValue<std::vector<CombinedFormItem>>> combinedArchivedFormsProvider(
    "combinedArchivedFormsProvider",
    [](Ref& ref) { return combinedFormsOf(ref, archivedFormTemplatesStreamProvider, true); });

const StreamProvider<std::vector<ClassGroup>> classGroupsStreamProvider("classGroupsStreamProvider", [](Ref& ref) {
    logLine("classGroupsStreamProvider starting...");
    return countedEach(listenTo(ref.watch(classGroupServiceProvider).watchAllClassGroups()),
                       "classGroupsStreamProvider", "groups");
});

const ProviderFamily<QString, FutureProvider<std::optional<ClassGroup>>> classGroupProvider =
    fetchedById("classGroupProvider", classGroupServiceProvider, &ClassGroupService::getClassGroup, true);

const ProviderFamily<QString, FutureProvider<std::optional<Student>>> studentProvider =
    fetchedById("studentProvider", studentServiceProvider, &StudentService::getStudent, true);

const StreamProvider<std::vector<Group>> groupsStreamProvider("groupsStreamProvider", [](Ref& ref) {
    logLine("groupsStreamProvider starting...");
    // Events are passed on as they come, without the counting step the template and class group
    // streams use.
    return listenTo(ref.watch(groupServiceProvider).watchAllGroups());
});

const FutureProvider<std::vector<Group>> groupsProvider("groupsProvider", [](Ref& ref) {
    logLine("groupsProvider fetching...");
    // Nothing is logged about the answer: the last argument is a function that does nothing.
    return answerOr("groupsProvider", ref.watch(groupServiceProvider).getAllGroups(), {}, [](const auto&) {});
});

const ProviderFamily<QString, StreamProvider<std::optional<Group>>> groupStreamProvider(
    "groupStreamProvider", [](Ref& ref, const QString& id) {
        logLine("groupStreamProvider(" + id + ") starting...");
        return listenTo(ref.watch(groupServiceProvider).watchGroup(id));
    });

const ProviderFamily<QString, FutureProvider<std::optional<Group>>> groupProvider =
    fetchedById("groupProvider", groupServiceProvider, &GroupService::getGroup, false);

const ProviderFamily<QString, FutureProvider<std::vector<GroupUsage>>> groupUsageProvider(
    "groupUsageProvider", [](Ref& ref, const QString& id) {
        // The id is part of the name, so the log lines of different groups can be told apart.
        const QString who = "groupUsageProvider(" + id + ")";
        logLine(who + " fetching...");
        return answerOr(who, ref.watch(groupServiceProvider).getGroupUsage(id), {}, [](const auto&) {});
    });

const StreamProvider<std::vector<ConnectionLinkGroup>> connectionLinkGroupsStreamProvider(
    "connectionLinkGroupsStreamProvider", [](Ref& ref) {
        logLine("connectionLinkGroupsStreamProvider starting...");
        return listenTo(ref.watch(connectionLinkServiceProvider).watchGroups());
    });

// The member pointer selects which ids become the keys: group ids here, form ids in the provider
// below. Both maps come from the same stream of link groups.
const Provider<const QHash<QString, QStringList>> groupConnectionLinkIdsProvider(
    "groupConnectionLinkIdsProvider",
    [](Ref& ref) { return linkIdsBy(ref, &ConnectionLinkGroup::groupIds); });

const Provider<const QHash<QString, QStringList>> formConnectionLinkIdsProvider(
    "formConnectionLinkIdsProvider", [](Ref& ref) { return linkIdsBy(ref, &ConnectionLinkGroup::formIds); });

// A one-time fetch, not a stream: later changes to the records do not reach its reader through
// this factory.
const FutureProvider<SavedRecordList> savedRecordsProvider("savedRecordsProvider", [](Ref& ref) {
    logLine("savedRecordsProvider fetching...");
    return answerOr("savedRecordsProvider", ref.watch(savedRecordServiceProvider).getAllSavedRecords(), {},
                    [](const auto& list) {
                        logLine("savedRecordsProvider: fetched " + count(list.size()) + " records");
                    });
});

const ProviderFamily<FieldAttachmentsKey, StreamProvider<std::vector<AttachmentWithBlob>>>
    fieldAttachmentsWithBlobsStreamProvider(
        "fieldAttachmentsWithBlobsStreamProvider", [](Ref& ref, const FieldAttachmentsKey& key) {
            // The key holds the field id first and the record entry id second, while the log line
            // prints them the other way round. Both are copied out because the mapping below keeps
            // using them after this factory has returned.
            const QString fieldId = key.first;
            const QString recordEntryId = key.second;
            logLine("fieldAttachmentsWithBlobsStreamProvider(" + recordEntryId + ", " + fieldId + ") starting...");
            // The mapping captures this service by reference, so the service must outlive the
            // stream that the factory returns.
            AttachmentService& attachments = ref.watch(attachmentServiceProvider);
            // Each change is answered by a fresh read, not by the event's own list.
            return mapEach(listenTo(attachments.watchFieldAttachments(fieldId, recordEntryId)),
                           [&attachments, fieldId, recordEntryId](const std::vector<AttachmentLink>&) {
                               const QString who = QStringLiteral("fieldAttachmentsWithBlobsStreamProvider");
                               return answerOr(who, attachments.getAttachmentsForField(fieldId, recordEntryId), {},
                                               [&who](const auto& found) {
                                                   logLine(who + ": emitted " + count(found.size()) + " attachments");
                                               });
                           });
        });

}  // namespace sk
