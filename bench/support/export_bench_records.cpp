/*
 * Opens a store in the temporary folder, builds repositories over it, then the services over
 * those, and last composes the records. Each step dereferences pointers set by the ones before it,
 * so the order of the assignments matters.
 */
#include "support/export_bench_records.h"

#include "application/records/saved_record_composition.h"
#include "data/borv_registrar.h"
#include "support/class_fill.h"

namespace sk::bench {

ComposedClassRecords::ComposedClassRecords(int count) {
    BorvRegistrar::registerAdapters(*store);
    // The callback ignores the function it is handed, so work passed to it does not run.
    store->init((folder.path() + "/store").toStdString(), [](std::function<void()>) {});
    settings = std::make_unique<BorvAppSettingsStore>(*store->openBox<borv::Value>("app_settings"));
    groups = BorvGroupRepository::open(*store, clock);
    blobs = BorvAttachmentBlobRepository::open(*store);
    links = BorvAttachmentLinkRepository::open(*store, clock);
    outbox = std::make_unique<OnlineSyncOutboxService>(*settings, session, ids, clock);
    references = std::make_unique<BlobReferenceCheck>(*links);
    attachments = std::make_unique<AttachmentService>(*blobs, *links, *outbox, *references, folder.path() + "/data",
                                                      ids, clock);
    sizer = std::make_unique<VasoRecExporter>(*attachments, clock);
    const SavedRecordComposer composer(*groups, *attachments, *sizer, clock, ids);
    const SavedRecordFill fill = classFill();
    // The same fill is composed each time, with the clock and id source shared between the
    // records.
    for (int index = 0; index < count; ++index) records.append(composer.compose(fill, {}).value());
}

}  // namespace sk::bench
