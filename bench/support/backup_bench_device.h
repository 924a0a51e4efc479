/*
 * Wires the data layer and the services above it by hand, in the order they depend on each other,
 * so that a benchmark has a working device once the constructor returns. The data layer opens on
 * the device's own store, the attachment, record, import and profile services take its
 * repositories, and the archive service is given nearly all of them last. A benchmark then fills
 * the device through addRecordsWithPhotos and works on the public members. A setup step that fails
 * a check ends the process instead of leaving a half-filled device to be timed.
 */
#pragma once

// One device of the full backup benchmarks: a store in a folder of its own and every service a
// full backup is built, checked, reviewed and restored through, over a fixed clock.

#include "application/archive/section_archive_service.h"
#include "application/attachments/attachment_service.h"
#include "application/attachments/blob_reference_check.h"
#include "application/export/export_save_dialog.h"
#include "application/export/export_share_sheet.h"
#include "application/export/vasorec_exporter.h"
#include "application/import/import_service.h"
#include "application/profile/app_profile_service.h"
#include "application/records/saved_record_composition.h"
#include "application/records/saved_record_service.h"
#include "application/storage/repository_storage_record_reader.h"
#include "application/storage/storage_calculator.h"
#include "borvstore/borv.h"
#include "data/common/qt_event_dispatcher.h"
#include "data/data_layer.h"
#include "support/bench_seams.h"
#include "support/fake_platform_directories.h"
#include "support/small_class_record.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

namespace sk::bench {

// Unlike assert, this still checks in a build with NDEBUG, and its argument is evaluated in every
// build. The callers rely on that, since the call they pass in does the actual work.
inline void ok(bool success) {
    if (!success) std::abort();
}

// One device: its store in a folder of its own and every service a full backup goes through.
struct BackupBenchDevice {
    // Stays the first member: platform, notes and headers take their paths from it in their
    // initializers, which run in declaration order. It is also destroyed last, so the folder is
    // removed only after the store and the services are gone.
    QTemporaryDir home;
    test::FakePlatformDirectories platform = test::FakePlatformDirectories::under(home.path().toStdString());
    AppDirectories directories{platform};
    bench::FixedClock clock;
    bench::CountingIds ids;
    bench::SignedIn session;
    borv::BorvImpl store;
    // The pointers stay empty until the constructor body fills them, as each service needs the
    // layer or an earlier service. They are declared in the order they are built, so destruction
    // in reverse takes down each service before the ones it was built on, and the layer before the
    // store.
    std::unique_ptr<DataLayer> layer;
    std::unique_ptr<OnlineSyncOutboxService> outbox;
    std::unique_ptr<BlobReferenceCheck> references;
    std::unique_ptr<AttachmentService> attachments;
    std::unique_ptr<VasoRecExporter> sizer;
    std::unique_ptr<SavedRecordComposer> composer;
    std::unique_ptr<SavedRecordService> records;
    std::unique_ptr<ImportService> imports;
    std::unique_ptr<AppProfileService> profile;
    ImageAssetStore notes{home.filePath(QStringLiteral("form_note_assets"))};
    ImageAssetStore headers{home.filePath(QStringLiteral("custom_header_assets"))};
    std::unique_ptr<RepositoryStorageRecordReader> storageRecords;
    std::unique_ptr<StorageCalculator> storage;
    NoSaveDialog saveDialog;
    NoShareSheet shareSheet;
    std::unique_ptr<SectionArchiveService> packages;

    BackupBenchDevice() {
        ok(QDir().mkpath(platform.temporary));
        layer = DataLayer::initialize(store, directories, clock, qtEventDispatcher());
        outbox = std::make_unique<OnlineSyncOutboxService>(layer->appSettings(), session, ids, clock);
        references = std::make_unique<BlobReferenceCheck>(layer->attachmentLinks());
        attachments = std::make_unique<AttachmentService>(layer->attachmentBlobs(), layer->attachmentLinks(), *outbox,
                                                          *references, layer->appDataDirectory(), ids, clock);
        sizer = std::make_unique<VasoRecExporter>(*attachments, clock);
        composer = std::make_unique<SavedRecordComposer>(layer->groups(), *attachments, *sizer, clock, ids);
        records = std::make_unique<SavedRecordService>(layer->savedRecords(), *composer, *outbox, clock);
        imports = std::make_unique<ImportService>(*records, *attachments, &layer->attachmentLinks());
        profile = std::make_unique<AppProfileService>(AppProfileServiceParts{
            layer->appSettings(), layer->pageViewSettingsBox(), layer->listOrdersBox(), layer->itemOverridesBox(),
            layer->homeDashboard(), layer->accountProfilePhoto(), layer->schoolLogo(), *attachments,
            layer->attachmentBlobs(), layer->attachmentLinks(), *outbox, clock});
        storageRecords = std::make_unique<RepositoryStorageRecordReader>(layer->accountProfilePhoto(), layer->schoolLogo(),
                                                                         layer->attachmentBlobs());
        storage = std::make_unique<StorageCalculator>(directories, *storageRecords);
        // The parts carry plain pointers to members and to objects the layer hands out. The device
        // keeps ownership, so packages is declared after them all and goes first.
        SectionArchiveServiceParts parts{layer->groups(), clock, ids, saveDialog, shareSheet};
        parts.classGroups = &layer->classGroups();
        parts.students = &layer->students();
        parts.attachments = attachments.get();
        parts.formTemplates = &layer->formTemplates();
        parts.formNoteAssets = &notes;
        parts.customHeaderAssets = &headers;
        parts.imports = imports.get();
        parts.profile = profile.get();
        parts.savedRecords = &layer->savedRecords();
        parts.recordExporter = std::make_shared<const VasoRecExporter>(*attachments, clock, kVasoRecExportedFrom);
        parts.storage = storage.get();
        // The path is looked up at each call, through the captured this, so the device must stay
        // at the address where it was built.
        parts.temporaryDirectory = [this] { return directories.getAppTemporaryDirectory(); };
        packages = std::make_unique<SectionArchiveService>(std::move(parts));
    }

    // `records` small class records, the first `photos` of them with a photo of `photoBytes`
    // incompressible bytes (the same bytes for the same seed).
    void addRecordsWithPhotos(int records, int photos, qsizetype photoBytes, quint32 seed) {
        const Timestamp now = clock.now();
        // Records go straight to the repository, without SavedRecordService. Numbering starts at 0
        // on every call, so a second call on the same device would use the same ids again. The
        // last argument cycles through 0 to 99: record 100 gets 0 again.
        for (int n = 0; n < records; ++n)
            ok(layer->savedRecords()
                   .create(smallClassRecord(recordIdNumbered(n), now, QStringLiteral("form-1"), QStringLiteral("Reading log"), n % 100))
                   .isSuccess());
        // One generator runs on through all the photos, so they differ from each other, while the
        // order of the draws repeats with the seed.
        QRandomGenerator random(seed);
        for (int n = 0; n < photos; ++n) {
            QByteArray photo(photoBytes, Qt::Uninitialized);
            random.fillRange(reinterpret_cast<quint32*>(photo.data()), photo.size() / 4);
            // Photos do go through the attachment service. Photo n belongs to the record numbered
            // n from the loop above, so photos must not exceed records.
            ok(attachments
                   ->addAttachment({recordIdNumbered(n), QStringLiteral("photo"), photo, QStringLiteral("image/jpeg"),
                                    QStringLiteral("photo.jpg"), std::nullopt, std::nullopt})
                   .isSuccess());
        }
    }
    // Pads n with zeros to 12 decimal digits: 7 gives aaaaaaaa-0000-4000-8000-000000000007. The
    // leading group keeps these ids apart from those of CountingIds, which begin with zeros.
    static QString recordIdNumbered(int n) { return QStringLiteral("aaaaaaaa-0000-4000-8000-%1").arg(n, 12, 10, QChar('0')); }
};

}  // namespace sk::bench
