/*
 * Builds the draft, record and reconstruction services and wires them to each other. The package
 * sizer feeds the composer, the composer feeds the saved-record service, and the draft service
 * feeds the reconstruction service. Two services need a helper object that nobody else holds, an
 * outbox for one and a template catalog for the other. Each of these is built in one allocation
 * with its helper, so that both live and die together.
 */
#include "state/providers/record_service_providers.h"

#include "application/records/form_template_service_catalog.h"
#include "application/export/vasorec_exporter.h"
#include "state/providers/private_outbox.h"
#include "state/providers/service_provider.h"
#include "state/providers/service_providers.h"
#include "state/providers/template_service_providers.h"

namespace sk {

const Provider<FormDraftService> formDraftServiceProvider =
    serviceProvider<FormDraftService>("formDraftServiceProvider", [](Ref& ref) {
        return std::make_shared<FormDraftService>(ref.watch(formDraftRepositoryProvider),
                                                  ref.watch(clockProvider));
    });

const Provider<const RecordPackageSizer> recordPackageSizerProvider =
    serviceProvider<const RecordPackageSizer>("recordPackageSizerProvider", [](Ref& ref) {
        const AttachmentService& attachments = ref.watch(attachmentServiceProvider);
        // The exporter serves here as the sizer and is made with two arguments, without the export
        // label that the archive service's exporter is given.
        return std::make_shared<const VasoRecExporter>(attachments, ref.watch(clockProvider));
    });

const Provider<const SavedRecordComposer> savedRecordComposerProvider =
    serviceProvider<const SavedRecordComposer>("savedRecordComposerProvider", [](Ref& ref) {
        AttachmentService& attachments = ref.watch(attachmentServiceProvider);
        GroupRepository& groups = ref.watch(groupRepositoryProvider);
        const RecordPackageSizer& sizer = ref.watch(recordPackageSizerProvider);
        return std::make_shared<const SavedRecordComposer>(
            groups, attachments, sizer, ref.watch(clockProvider), ref.watch(uuidSourceProvider));
    });

const Provider<SavedRecordService> savedRecordServiceProvider =
    serviceProvider<SavedRecordService>("savedRecordServiceProvider", [](Ref& ref) {
        SavedRecordRepository& records = ref.watch(savedRecordRepositoryProvider);
        const SavedRecordComposer& composer = ref.watch(savedRecordComposerProvider);
        UsageStatsService& usage = ref.watch(usageStatsServiceProvider);
        // The callback runs while withPrivateOutbox is still building, so capturing the locals by
        // reference is sound. It must return the service as a fresh value, which is then built
        // directly in its final place and keeps a valid reference to the outbox beside it.
        return withPrivateOutbox<SavedRecordService>(ref, [&](OnlineSyncOutboxService& outbox) {
            return SavedRecordService(records, composer, outbox, ref.watch(clockProvider), &usage);
        });
    });

const Provider<SavedRecordReconstructionService> savedRecordReconstructionServiceProvider =
    serviceProvider<SavedRecordReconstructionService>(
        "savedRecordReconstructionServiceProvider", [](Ref& ref) {
            // Keeps the catalog at a fixed address for as long as the service that refers to it.
            // Members are built in declaration order, so the catalog has to stay declared before
            // the service.
            struct Owned {
                Owned(FormTemplateService& templates, ClassGroupService& classes, StudentService& students,
                      FormDraftService& drafts, const Clock& clock)
                    : catalog(templates), service(catalog, classes, students, drafts, clock) {}
                FormTemplateServiceCatalog catalog;
                SavedRecordReconstructionService service;  // destroyed before the catalog it uses
            };
            // Each service is watched in a statement of its own, which fixes the order they are
            // created in; the order of evaluation among function arguments is not fixed.
            FormTemplateService& templates = ref.watch(formTemplateServiceProvider);
            ClassGroupService& classes = ref.watch(classGroupServiceProvider);
            StudentService& students = ref.watch(studentServiceProvider);
            FormDraftService& drafts = ref.watch(formDraftServiceProvider);
            auto owned =
                std::make_shared<Owned>(templates, classes, students, drafts, ref.watch(clockProvider));
            // The returned pointer addresses the service but shares ownership of the whole pair.
            // The catalog is therefore freed only when the last holder of the service lets go.
            return std::shared_ptr<SavedRecordReconstructionService>(owned, &owned->service);
        });

}  // namespace sk
