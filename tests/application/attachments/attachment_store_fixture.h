/*
 * Builds the whole attachment stack for a test to derive from: a store in a temporary folder, the
 * repositories over it, the sync outbox and the service on top. The members are initialised in the
 * order they are declared and take references to earlier ones, so their order must be kept. Links
 * added through the service can leave entries in the outbox, which queued() and queuedPayload()
 * read back and clearQueue() empties. A test therefore sets up its links, clears the queue, acts,
 * and then compares the links and the queue.
 */
#pragma once

#include "application/attachments/attachment_service.h"
#include "application/attachments/blob_reference_check.h"
#include "application/recording_account_session.h"
#include "application/sync/online_sync_outbox_service.h"
#include "application/sync/outbox_storage.h"
#include "borvstore/faulty_file_system.h"
#include "data/borv_registrar.h"
#include "data/common/borv_app_settings_store.h"
#include "data/common/qt_event_dispatcher.h"
#include "data/repositories/borv_attachment_blob_repository.h"
#include "data/repositories/borv_attachment_link_repository.h"
#include "domain/common/digest.h"
#include "support/fixed_uuid_source.h"
#include "support/manual_clock.h"
#include "support/temp_dir.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

namespace sk::test {

// The attachment store as the program builds it, over a real store in a temporary folder whose
// file system fails a write when a test arms it, with the data folder beside the store. The outbox
// takes the payloads of queued blobs from the store, as the one online sync pushes from does.
class AttachmentStoreFixture : public ::testing::Test {
protected:
    AttachmentStoreFixture() {
        // The outbox took the address of `payloads` while it was built, but the blob source can be
        // added only here, since `attachments` is the last member to be constructed. The account
        // id is the one clearQueue() passes.
        session.signIn("u1");
        payloads.add(AttachmentSyncQueue::kBlobKind, attachments);
    }

    AttachmentService& service() { return attachments; }
    QString dataFolder() const { return QString::fromStdString((folder / "data").string()); }
    // Files are spread over folders named by the first two characters of the hash: "ab12..." is at
    // attachments/ab/ab12...
    QString blobPath(const QString& sha256) const {
        return dataFolder() + "/attachments/" + sha256.left(2) + "/" + sha256;
    }
    QString thumbnailPath(const QString& sha256) const {
        return dataFolder() + "/thumbnails/" + sha256.left(2) + "/" + sha256;
    }
    // A file that cannot be opened gives an empty array, the same as a file with no bytes.
    static QByteArray fileBytes(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The queued entries, oldest first: kind, id, mutation kind.
    std::vector<std::tuple<QString, QString, QString>> queued() const {
        std::vector<std::tuple<QString, QString, QString>> entries;
        for (const auto& entry : outbox.loadPending())
            entries.emplace_back(entry.entityKind, entry.entityId, entry.mutationKind);
        return entries;
    }
    // Gives the first pending entry with this id, or a null Json when the id is not queued.
    Json queuedPayload(const QString& entityId) const {
        for (const auto& entry : outbox.loadPending()) {
            if (entry.entityId == entityId) return entry.payload;
        }
        return Json();
    }

    AttachmentLink link(const QString& recordEntryId, const QString& fieldId, const QByteArray& bytes,
                        std::optional<QString> caption = std::nullopt) {
        auto added = attachments.addAttachment(
            {recordEntryId, fieldId, bytes, "image/png", "photo.png", std::nullopt, std::move(caption)});
        // A failure is recorded without stopping the test, which goes on with a default link. The
        // error is read only when the expectation fails.
        EXPECT_TRUE(added.isSuccess()) << toText(added.error()).toStdString();
        return added.isSuccess() ? added.value() : AttachmentLink{};
    }
    std::vector<AttachmentLink> liveLinks(const QString& recordEntryId) {
        return links->getByRecordEntry(recordEntryId).value();
    }
    void clearQueue() { test::clearOutbox(*settings, "u1"); }

    // Runs as the initialiser of `store`, so it may use only `folder` and `files`, the members
    // declared before it.
    std::unique_ptr<borv::BorvImpl> openStore() {
        auto opened = std::make_unique<borv::BorvImpl>(files);
        BorvRegistrar::registerAdapters(*opened);
        opened->init((folder / "store").string(), qtEventDispatcher());
        return opened;
    }

    // Declared first and so destroyed last, after the store that keeps its files here.
    TempDir folder;
    std::shared_ptr<borv::test::FaultyFileSystem> files = std::make_shared<borv::test::FaultyFileSystem>();
    std::unique_ptr<borv::BorvImpl> store = openStore();
    std::unique_ptr<BorvAppSettingsStore> settings =
        std::make_unique<BorvAppSettingsStore>(*store->openBox<borv::Value>("app_settings"));
    ManualClock clock{Timestamp::fromMicrosecondsSinceEpoch(1'717'243'200'000'000)};  // 2024-06-01T12:00Z
    FixedUuidSource ids;
    RecordingAccountSession session;
    std::unique_ptr<BorvAttachmentBlobRepository> blobs = BorvAttachmentBlobRepository::open(*store);
    std::unique_ptr<BorvAttachmentLinkRepository> links = BorvAttachmentLinkRepository::open(*store, clock);
    SyncPayloadSources payloads;
    OnlineSyncOutboxService outbox{*settings, session, ids, clock, &payloads};
    BlobReferenceCheck references{*links};
    AttachmentService attachments{*blobs, *links, outbox, references, dataFolder(), ids, clock};
};

}  // namespace sk::test
