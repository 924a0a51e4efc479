/*
 * Builds the form template services from the repositories and helper services that other providers
 * give. The writer is made inside `withPrivateOutbox`, which supplies the outbox it writes to. The
 * dependency service gets the same template repository and takes the compiler's rules through
 * their provider instead of making its own.
 */
#include "state/providers/template_service_providers.h"

#include "state/providers/private_outbox.h"
#include "state/providers/service_provider.h"
#include "state/providers/service_providers.h"

namespace sk {
namespace {

// Lives as long as the program, which is what lets the provider below lend it out through
// `borrowed` with no owner.
const ClassSelectorRecordsCompilerService kRecordsCompilerRules{};

}  // namespace

const Provider<FormTemplateService> formTemplateServiceProvider =
    serviceProvider<FormTemplateService>("formTemplateServiceProvider", [](Ref& ref) {
        FormTemplateRepository& templates = ref.watch(formTemplateRepositoryProvider);
        GroupRepository& groups = ref.watch(groupRepositoryProvider);
        // Plain addresses, not owned by the struct: each collaborator has to outlive the template
        // service.
        const FormTemplateServiceCollaborators optional{
            .links = &ref.watch(connectionLinkServiceProvider),
            .headerImages = &ref.watch(customHeaderAssetServiceProvider),
            .noteImages = &ref.watch(formNoteAssetServiceProvider),
            .usage = &ref.watch(usageStatsServiceProvider),
            .records = &ref.watch(savedRecordRepositoryProvider),
        };
        // The lambda captures this body's locals by reference, so it must run before the body
        // returns.
        return withPrivateOutbox<FormTemplateService>(ref, [&](OnlineSyncOutboxService& outbox) {
            return FormTemplateService(templates, groups, outbox, ref.watch(uuidSourceProvider),
                                       ref.watch(clockProvider), optional);
        });
    });

const Provider<const ClassSelectorRecordsCompilerService> classSelectorRecordsCompilerServiceProvider =
    serviceProvider<const ClassSelectorRecordsCompilerService>(
        "classSelectorRecordsCompilerServiceProvider", [](Ref&) { return borrowed(kRecordsCompilerRules); });

const Provider<FormTemplateDependencyService> formTemplateDependencyServiceProvider =
    serviceProvider<FormTemplateDependencyService>("formTemplateDependencyServiceProvider", [](Ref& ref) {
        FormTemplateRepository& templates = ref.watch(formTemplateRepositoryProvider);
        return std::make_shared<FormTemplateDependencyService>(
            templates, ref.watch(classSelectorRecordsCompilerServiceProvider));
    });

}  // namespace sk
