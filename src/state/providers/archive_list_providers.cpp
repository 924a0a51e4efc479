/*
 * Follows classes, form templates and groups from their services, each in two forms: everything
 * including archived items, and the archived items alone. Both forms open the service's stream
 * with the same argument; the archived-only providers then filter each list that arrives. Nothing
 * is sorted here, so the order is the service's own.
 */
#include "state/providers/archive_list_providers.h"

#include "state/providers/data_provider_logs.h"
#include "state/providers/service_providers.h"
#include "state/providers/template_service_providers.h"

namespace sk {
namespace {

using namespace provider_logs;

// Takes the list by value and erases from that copy, so the sender's list is not changed. The
// remaining items keep their relative order: archived A, live B, archived C gives A, C.
template <class Item>
std::vector<Item> archivedOnly(std::vector<Item> items) {
    std::erase_if(items, [](const Item& item) { return !item.archived; });
    return items;
}

}  // namespace

const StreamProvider<std::vector<ClassGroup>> classGroupsIncludingArchivedStreamProvider(
    "classGroupsIncludingArchivedStreamProvider", [](Ref& ref) {
        // Written when the provider is built, not once per list received.
        logLine("classGroupsIncludingArchivedStreamProvider starting...");
        return countedEach(listenTo(ref.watch(classGroupServiceProvider).watchAllClassGroups(true)),
                           "classGroupsIncludingArchivedStreamProvider", "groups");
    });

const StreamProvider<std::vector<ClassGroup>> archivedClassGroupsStreamProvider(
    "archivedClassGroupsStreamProvider", [](Ref& ref) {
        logLine("archivedClassGroupsStreamProvider starting...");
        // The filter runs on every list anew, so an item that is restored drops out with the next
        // list that shows it as live.
        return mapEach(listenTo(ref.watch(classGroupServiceProvider).watchAllClassGroups(true)),
                       archivedOnly<ClassGroup>);
    });

const StreamProvider<std::vector<FormTemplate>> formTemplatesIncludingArchivedStreamProvider(
    "formTemplatesIncludingArchivedStreamProvider", [](Ref& ref) {
        logLine("formTemplatesIncludingArchivedStreamProvider starting...");
        return countedEach(listenTo(ref.watch(formTemplateServiceProvider).watchAllFormTemplates(true)),
                           "formTemplatesIncludingArchivedStreamProvider", "templates");
    });

const StreamProvider<std::vector<FormTemplate>> archivedFormTemplatesStreamProvider(
    "archivedFormTemplatesStreamProvider", [](Ref& ref) {
        logLine("archivedFormTemplatesStreamProvider starting...");
        // Filtering after the service has ordered the templates keeps pinned ones first among the
        // archived too.
        return mapEach(listenTo(ref.watch(formTemplateServiceProvider).watchAllFormTemplates(true)),
                       archivedOnly<FormTemplate>);
    });

const StreamProvider<std::vector<Group>> groupsIncludingArchivedStreamProvider(
    "groupsIncludingArchivedStreamProvider", [](Ref& ref) {
        logLine("groupsIncludingArchivedStreamProvider starting...");
        // Passed on as received, without the countedEach step that the class and template lists go
        // through.
        return listenTo(ref.watch(groupServiceProvider).watchAllGroups(true));
    });

const StreamProvider<std::vector<Group>> archivedGroupsStreamProvider("archivedGroupsStreamProvider", [](Ref& ref) {
    logLine("archivedGroupsStreamProvider starting...");
    // Keeps a subscription of its own to the service, apart from the one of the full group list
    // above.
    return mapEach(listenTo(ref.watch(groupServiceProvider).watchAllGroups(true)), archivedOnly<Group>);
});

}  // namespace sk
