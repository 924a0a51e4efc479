/*
 * Exports records with attachments to a package and reads it back to check its members, document,
 * warnings and size. The fixture's attach puts files in the attachment store under a record id,
 * and exported then runs the exporter and unpacks the result, so records and attachments meet only
 * through that id. The in-memory export is the reference for the others: the measured sizes must
 * equal its byte count, and the file written from batches must equal its bytes. Several tests
 * delete a blob from disk between attaching and exporting to get the missing-blob warning.
 */
#include "application/export/vasorec_exporter.h"

#include "application/archive/vasorec_package_codec.h"
#include "application/attachments/attachment_store_fixture.h"
#include "application/export/export_fixtures.h"
#include "application/records/saved_record_sync_payload.h"
#include "data/saved_record_sample.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace sk {
namespace vasorec_exporter_test {
namespace {

// The field id f1 is the one attach links its files to, so a record made here picks up whatever
// was attached under the same record id.
SavedRecord recordWithId(const QString& id) {
    SavedRecord record = test::recordOf({test::snapshotOf("f1", "image", "Photo")});
    record.id = id;
    return record;
}

class VasoRecExporterTest : public test::AttachmentStoreFixture {
protected:
    // Built without an exportedFrom text, so packages from this exporter lack that key. Tests that
    // need it construct their own exporter.
    VasoRecExporter exporter{attachments, clock};

    // What a test can see of a package: member paths in archive order, the parsed document, the
    // other members' bytes by path, and the export's warnings.
    struct Package {
        QStringList paths;
        Json document;
        QMap<QString, QByteArray> files;
        QStringList warnings;
    };

    // Opens the same bytes twice: as a plain archive, because the order of the members matters,
    // and through the codec for the document and files. A failed export marks the test as failed
    // and gives an empty Package, so the checks after it still run.
    Package exported(const QList<SavedRecord>& records, const VasoRecExporter& by) {
        auto result = by.exportRecords(records);
        EXPECT_TRUE(result.isSuccess());
        if (result.isFailure()) return {};
        auto archive = ZipArchive::open(result.value().bytes, kVasoRecZipLimits);
        auto decoded = VasoRecPackageCodec::decode(result.value().bytes);
        return {archive.value().paths(), decoded.value().exportData, decoded.value().files, result.value().warnings};
    }
    Package exported(const QList<SavedRecord>& records) { return exported(records, exporter); }

    // The field and MIME type are fixed, while name, thumbnail and caption are optional. Equal
    // bytes give the same sha256, which is how the tests below make two links share one blob.
    AttachmentLink attach(const QString& recordId, const QByteArray& bytes, std::optional<QString> name,
                          std::optional<QByteArray> thumbnail = std::nullopt, std::optional<QString> caption = std::nullopt) {
        return attachments
            .addAttachment({recordId, "f1", bytes, "image/png", std::move(name), std::move(thumbnail), std::move(caption)})
            .value();
    }
};

TEST_F(VasoRecExporterTest, WritesTheDocumentThenEachBlobAndThumbnailOnceInPathOrder) {
    const AttachmentLink first = attach("r1", "photo one", "one.png", QByteArray("thumb one"), "Class photo");
    const AttachmentLink second = attach("r1", "photo two", std::nullopt);
    const Package package = exported({recordWithId("r1")});

    const QString blobOne = "blobs/" + first.sha256;
    const QString blobTwo = "blobs/" + second.sha256;
    // The thumbnail's hash is taken from the stored attachment at index 0, the first one attached.
    const QString thumbnail = "thumbnails/" + attachments.getAttachmentsForRecord("r1").value()[0].blob.thumbnailSha256.value();
    // Blob paths are hashes, so their order has nothing to do with the order of attaching; the
    // expected list is sorted the way the package is.
    QStringList blobs{blobOne, blobTwo};
    blobs.sort();
    EXPECT_EQ(package.paths, (QStringList{"export.json"} + blobs + QStringList{thumbnail}));
    EXPECT_EQ(package.files.value(blobOne), "photo one");
    EXPECT_EQ(package.files.value(thumbnail), "thumb one");

    // Compares the text and not the parsed values, so key order counts too. The second link has no
    // thumbnail or caption and leaves those keys out, yet writes its absent file name as null. The
    // call mid(11) drops the 11 characters of "thumbnails/" to leave the bare hash.
    EXPECT_EQ(dumpJson(package.document["attachments"]),
              QStringLiteral(R"({"links":[{"recordId":"r1","fieldId":"f1","sha256":"%1","mimeType":"image/png",)"
                             R"("originalFilename":"one.png","order":0,"thumbnailSha256":"%2","caption":"Class photo"},)"
                             R"({"recordId":"r1","fieldId":"f1","sha256":"%3","mimeType":"image/png",)"
                             R"("originalFilename":null,"order":1}]})")
                  .arg(first.sha256, thumbnail.mid(11), second.sha256));
    EXPECT_TRUE(package.warnings.isEmpty());
}

TEST_F(VasoRecExporterTest, TheDocumentKeepsItsKeysInOrderAndEachRecordAsSyncSendsIt) {
    const SavedRecord imported = test::sampleSavedRecord();
    // Checks the sample first, since the "import" expected below means something only for an
    // imported record; the enumerator is spelled import_ but is written without the underscore.
    ASSERT_EQ(imported.source, RecordSource::import_);
    const Package package = exported({imported}, VasoRecExporter(attachments, clock, kVasoRecExportedFrom));

    // The list also shows that a package without attachments has no "attachments" key at all.
    QStringList keys;
    for (const auto& [key, value] : package.document.items()) keys.append(QString::fromStdString(key));
    EXPECT_EQ(keys, (QStringList{"version", "exportedAt", "exportedFrom", "records"}));
    EXPECT_EQ(package.document["version"], 2);
    EXPECT_EQ(package.document["exportedAt"], "2024-06-01T12:00:00.000Z");
    EXPECT_EQ(package.document["exportedFrom"], "Vaso Ledger v1.0.0");
    EXPECT_EQ(package.document["records"][0], savedRecordSyncPayload(imported));
    EXPECT_EQ(package.document["records"][0]["source"], "import");
    EXPECT_EQ(package.paths, QStringList{"export.json"}) << "no attachments, no other member";
}

// The measured size must match a package from the same exporter, so it also covers the attached
// photo and not just the document.
TEST_F(VasoRecExporterTest, ThePackageSizeIsThatOfTheRecordAloneWithoutExportedFrom) {
    attach("r1", "photo", "photo.png");
    const SavedRecord record = recordWithId("r1");
    const auto size = exporter.packageSizeBytes(record);
    ASSERT_TRUE(size.isSuccess());
    EXPECT_EQ(size.value(), exporter.exportRecords({record}).value().bytes.size());
    EXPECT_FALSE(exported({record}).document.contains("exportedFrom"));
}

TEST_F(VasoRecExporterTest, PackagesMeasuredTogetherAreEachTheSizeOfTheirRecordsPackage) {
    // Records with no, one and two attachments, one sharing a blob with another, measured in one
    // call; each size is that of the record's own package.
    attach("r1", "photo one", "one.png", QByteArray("thumb"), "Caption");
    attach("r2", "photo one", "again.png");
    // Ten bytes repeated 500 times make 5,000 bytes that compress very well, the opposite of the
    // random photo below.
    attach("r2", QByteArray("photo two ").repeated(500), std::nullopt);
    // A photo that does not deflate, larger than the pieces its file is read in.
    QByteArray photo(200'000, Qt::Uninitialized);
    // The fixed seed gives the same bytes on each run. The fill works in 32-bit values, 50,000 of
    // them for 200,000 bytes, so the length must stay a multiple of four or the tail would remain
    // uninitialised.
    QRandomGenerator(5).fillRange(reinterpret_cast<quint32*>(photo.data()), photo.size() / 4);
    attach("r3", photo, "noise.jpg");
    QList<SavedRecord> records;
    // r0 has no attachments, and r1 comes twice to show that a repeated record is measured again
    // in its own place.
    for (const char* id : {"r1", "r0", "r2", "r1", "r3"}) records.append(recordWithId(id));
    const auto sizes = exporter.packageSizesBytes(records);
    ASSERT_EQ(sizes.size(), 5u);
    // Sizes come back in the order of the records, one for each, so the same index is used for
    // both.
    for (qsizetype at = 0; at < records.size(); ++at) {
        ASSERT_TRUE(sizes[std::size_t(at)].isSuccess()) << at;
        EXPECT_EQ(sizes[std::size_t(at)].value(), exporter.exportRecords({records[at]}).value().bytes.size()) << at;
    }
    // Guards against a size that ignores the attachments: r1 and r2 differ only in their ids, of
    // equal length, and in what is attached to them.
    EXPECT_NE(sizes[0].value(), sizes[2].value());
    EXPECT_TRUE(exporter.packageSizesBytes({}).empty());
}

TEST_F(VasoRecExporterTest, TenThousandRecordsGoWholeAndOneMoreIsLeftOutWithAWarning) {
    QList<SavedRecord> records;
    // Ids run from 0 to 10000, so the last record within the limit is "9999" and the one left out
    // is "10000".
    for (int index = 0; index < 10'001; ++index) records.append(recordWithId(QString::number(index)));
    const Package all = exported(records.first(10'000));
    EXPECT_TRUE(all.warnings.isEmpty());
    EXPECT_EQ(all.document["records"].size(), 10'000u);

    const Package cut = exported(records);
    EXPECT_EQ(cut.warnings, QStringList{"Only first 10000 records will be exported (10001 provided)"});
    EXPECT_EQ(cut.document["records"].size(), 10'000u);
    // Shows that the cut is made at the end of the list: the first 10,000 stay, in order.
    EXPECT_EQ(cut.document["records"].back()["id"], "9999");
}

// The records handed out `batchSize` at a time, as a store does; `readable` false fails the reading
// after the first batch.
VasoRecExporter::RecordBatches inBatchesOf(const SavedRecordList& records, std::size_t batchSize, bool readable = true) {
    // Copies the list into the returned function, so it can outlive the caller's. With three
    // records and a batch size of two it hands out two and then one; with readable false it hands
    // out two and then returns false. A false from take stops the loop but still counts as a good
    // reading, and an empty list returns true without calling take.
    return [=](const std::function<bool(const SavedRecordList&)>& take) {
        for (std::size_t at = 0; at < records.size(); at += batchSize) {
            if (!readable && at > 0) return false;
            const auto end = records.begin() + std::ptrdiff_t(std::min(records.size(), at + batchSize));
            if (!take(SavedRecordList(records.begin() + std::ptrdiff_t(at), end))) break;
        }
        return true;
    };
}

TEST_F(VasoRecExporterTest, EveryRecordWrittenToAFileGivesTheBytesOfThePackageInMemory) {
    attach("r1", "photo one", "one.png", QByteArray("thumb one"), "Class photo");
    attach("r2", "gone", "a.png");
    attach("r3", "photo three", "three.png");
    // Removes r2's blob file but keeps its link, so the comparison also covers the path where a
    // file is missing and a warning is given.
    ASSERT_TRUE(QFile::remove(blobPath(attachments.getAttachmentsForRecord("r2").value()[0].blob.sha256)));
    const VasoRecExporter named(attachments, clock, kVasoRecExportedFrom);
    const QList<SavedRecord> records{recordWithId("r1"), recordWithId("r2"), recordWithId("r3")};
    SavedRecordList shared;
    for (const SavedRecord& record : records) shared.push_back(std::make_shared<const SavedRecord>(record));
    const QString target = QString::fromStdString((folder / "records.krcd").string());
    const auto inMemory = named.exportRecords(records);
    // For three records these sizes give one record per batch, an uneven split of two and one, one
    // exactly full batch, and one batch far from full.
    for (const std::size_t batchSize : {std::size_t(1), std::size_t(2), std::size_t(3), std::size_t(256)}) {
        const auto written = named.exportAllRecordsToFile(inBatchesOf(shared, batchSize), target);
        ASSERT_TRUE(written.isSuccess()) << batchSize;
        EXPECT_EQ(written.value().count, 3) << batchSize;
        EXPECT_EQ(written.value().warnings, inMemory.value().warnings) << batchSize;
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), inMemory.value().bytes) << batchSize;
        // The trailing star also matches longer names that begin with the target's, so a partly
        // written file left beside it would show up here.
        EXPECT_EQ(QDir(QString::fromStdString(folder.path().string())).entryList({"records.krcd*"}, QDir::Files),
                  QStringList{"records.krcd"});
        // Removed so that the next batch size has to create the file anew and can't pass on the
        // bytes of the previous round.
        ASSERT_TRUE(QFile::remove(target));
    }

    // Past the cap of a file for the teacher: nothing is left out.
    for (int index = 0; index < 10'001; ++index)
        shared.push_back(std::make_shared<const SavedRecord>(recordWithId(QString::number(index))));
    ASSERT_TRUE(named.exportAllRecordsToFile(inBatchesOf(shared, 256), target).isSuccess());
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto decoded = VasoRecPackageCodec::decode(file.readAll());
    ASSERT_TRUE(decoded.isSuccess());
    // The three records from above plus 10,001 more, over the limit that exportRecords keeps to.
    EXPECT_EQ(decoded.value().exportData["records"].size(), 10'004u);
}

// The second case fails only after two of the three records were handed over, so the export has
// already begun when reading stops, and still nothing may remain on disk.
TEST_F(VasoRecExporterTest, NoRecordsOrRecordsThatCannotBeReadLeaveNoFile) {
    const QString target = QString::fromStdString((folder / "records.krcd").string());
    SavedRecordList shared;
    for (const char* id : {"r1", "r2", "r3"}) shared.push_back(std::make_shared<const SavedRecord>(recordWithId(id)));
    const struct Case {
        const char* name;
        VasoRecExporter::RecordBatches records;
        ExportError::Kind kind;
    } cases[] = {
        {"no records", inBatchesOf({}, 2), ExportError::Kind::noRecords},
        {"unreadable after a batch", inBatchesOf(shared, 2, false), ExportError::Kind::fileCreation},
    };
    // Both cases share one target, so the check at the end of the first also gives the second a
    // folder without the file.
    for (const Case& c : cases) {
        const auto written = exporter.exportAllRecordsToFile(c.records, target);
        ASSERT_TRUE(written.isFailure()) << c.name;
        EXPECT_EQ(written.error().kind(), c.kind) << c.name;
        EXPECT_TRUE(QDir(QString::fromStdString(folder.path().string())).entryList({"records.krcd*"}, QDir::Files).isEmpty())
            << c.name;
    }
}

// Record, field, blob and name all agree here, which is what makes the links one; the surviving
// link has order 0.
TEST_F(VasoRecExporterTest, TwoLinksOfOneFieldToOneBlobUnderOneNameGiveOneLink) {
    attach("r1", "same", "a.png");
    attach("r1", "same", "a.png");
    const Package package = exported({recordWithId("r1")});
    ASSERT_EQ(package.document["attachments"]["links"].size(), 1u);
    EXPECT_EQ(package.document["attachments"]["links"][0]["order"], 0);
}

// The links differ by record, so both stay, while the blob they share is stored once.
TEST_F(VasoRecExporterTest, OneBlobOnTwoRecordsGivesTwoLinksAndOneEntry) {
    const AttachmentLink link = attach("r1", "shared", "a.png");
    attach("r2", "shared", "a.png");
    const Package package = exported({recordWithId("r1"), recordWithId("r2")});
    EXPECT_EQ(package.document["attachments"]["links"].size(), 2u);
    EXPECT_EQ(package.paths, (QStringList{"export.json", "blobs/" + link.sha256}));
}

// The warning is given per link and not per blob, so the same text is expected twice for the one
// deleted file.
TEST_F(VasoRecExporterTest, AMissingBlobKeepsItsLinksAndWarnsForEach) {
    const AttachmentLink link = attach("r1", "gone", "a.png");
    attach("r2", "gone", "a.png");
    ASSERT_TRUE(QFile::remove(blobPath(link.sha256)));
    const Package package = exported({recordWithId("r1"), recordWithId("r2")});
    EXPECT_EQ(package.document["attachments"]["links"].size(), 2u);
    EXPECT_EQ(package.paths, QStringList{"export.json"});
    const QString warning = "Attachment blob " + link.sha256 + " was missing during export.";
    EXPECT_EQ(package.warnings, (QStringList{warning, warning}));
}

TEST_F(VasoRecExporterTest, NoRecordsIsAnError) {
    const auto result = exporter.exportRecords({});
    ASSERT_TRUE(result.isFailure());
    EXPECT_EQ(result.error().message(), "No records provided for export");
}

}  // namespace
}  // namespace vasorec_exporter_test
}  // namespace sk
