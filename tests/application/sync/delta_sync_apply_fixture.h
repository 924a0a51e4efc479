#pragma once

#include "application/attachments/attachment_service.h"
#include "application/attachments/blob_reference_check.h"
#include "application/attachments/blob_reference_sources.h"
#include "application/data_layer_fixture.h"
#include "application/sync/delta_sync_apply_service.h"
#include "support/log_capture.h"

namespace sk::test {

// The apply service over the program's stored data in a temporary folder, with the attachment
// store and its blob reference check wired as the program wires them.
class DeltaSyncApplyFixture : public DataLayerFixture {
protected:
    DeltaSyncApplyFixture() {
        addStoredBlobReferences(references, layer->students(), layer->homeDashboard(),
                                layer->accountProfilePhoto(), layer->schoolLogo());
    }

    static DeltaSyncPullMutation mutation(const QString& entityKind, const QString& entityId,
                                          Json payload = Json::object(),
                                          const QString& mutationKind = QStringLiteral("upsert")) {
        DeltaSyncPullMutation m;
        m.revision = 1;
        m.mutationKind = mutationKind;
        m.entityKind = entityKind;
        m.entityId = entityId;
        m.payload = std::move(payload);
        return m;
    }
    static DeltaSyncPullMutation deletion(const QString& entityKind, const QString& entityId) {
        return mutation(entityKind, entityId, Json::object(), QStringLiteral("delete"));
    }

    // Applies the mutations as one page up to `latestRevision`; answers whether it was applied.
    bool apply(std::vector<DeltaSyncPullMutation> mutations, std::int64_t latestRevision = 10) {
        DeltaSyncPullResult page;
        page.sinceRevision = 0;
        page.latestRevision = latestRevision;
        page.mutations = std::move(mutations);
        try {
            service.applyPage(page);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }
    bool apply(const DeltaSyncPullMutation& one) { return apply(std::vector<DeltaSyncPullMutation>{one}); }

    std::int64_t lastAppliedRevision() { return service.lastAppliedRevision(); }

    static Timestamp at(const char* iso) { return *Timestamp::parseIso8601(QString::fromLatin1(iso)); }

    LogCapture logs;
    BlobReferenceCheck references{layer->attachmentLinks()};
    AttachmentService attachments{layer->attachmentBlobs(),
                                  layer->attachmentLinks(),
                                  *outbox,
                                  references,
                                  layer->appDataDirectory(),
                                  ids,
                                  clock};
    DeltaSyncApplyService service{DeltaSyncApplyServiceParts{
        layer->classGroups(), layer->groups(), layer->students(), layer->formTemplates(),
        layer->recordEntries(), layer->savedRecords(), layer->accountProfilePhoto(), layer->schoolLogo(),
        layer->homeDashboard(), layer->activityLog(), layer->transitTables(), layer->transitSheets(),
        layer->appSettings(), layer->pageViewSettingsBox(), layer->listOrdersBox(), layer->itemOverridesBox(),
        attachments, clock}};
};

}  // namespace sk::test
