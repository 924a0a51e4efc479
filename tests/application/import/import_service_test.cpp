/*
 * Imports packages of saved records into a store and compares the statistics, warnings, stored
 * records and attachment links that result. A package is built in memory, checked by validateFile
 * or, from a file on disk, by validatePackageFile, and the result of that check is what
 * importRecords or importPackageFile then works from, so the check has to come first. The fixture
 * holds the store and services that both steps share with the helpers that prepare and inspect
 * local data. Several tests compare two routes to one outcome: the package in memory against the
 * file read in batches, and records read side by side against the package decoded whole.
 */
#include "application/import/import_service.h"

#include "application/await_task.h"
#include "application/import/file_validator.h"
#include "application/import/listed_record_reader.h"
#include "application/import/record_parser.h"

#include "application/records/saved_record_sync_payload.h"

#include "application/import/refusing_saved_records.h"
#include "application/records/saved_record_service_fixture.h"
#include "data/saved_record_sample.h"
#include "domain/common/digest.h"
#include "support/log_capture.h"
#include "support/written_file.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTimer>

#include <gtest/gtest.h>

#include <set>

namespace sk {
namespace import_service_test {
namespace {

// The ids share the prefix "aaaaaaaa", by which the duplicate test tells these records from copies
// that got a fresh id. The last two are passed as ids to skip if they exist, but kKeptButNew isn't
// in the store when the mode tests import.
const QString kNew = QStringLiteral("aaaaaaaa-0000-4000-8000-000000000001");
const QString kLive = QStringLiteral("aaaaaaaa-0000-4000-8000-000000000002");
const QString kDeleted = QStringLiteral("aaaaaaaa-0000-4000-8000-000000000003");
const QString kKept = QStringLiteral("aaaaaaaa-0000-4000-8000-000000000004");
const QString kKeptButNew = QStringLiteral("aaaaaaaa-0000-4000-8000-000000000005");
const QString kFileName = QStringLiteral("term1.krcd");

// A record whose one mark tells the package's version from the one stored here.
SavedRecord recordMarked(const QString& id, const char* mark) {
    SavedRecord record = test::sampleSavedRecord(id);
    // markOf reads this same cell back, so both must name the same student and field.
    record.valuesByStudentId["s1"]["f2"] = mark;
    // Set to manual so that a later source of import_ proves that the import changed it, and a
    // source of manual that the record was left alone.
    record.source = RecordSource::manual;
    return record;
}

// Needs a record that has the cell s1/f2 with text in it, as recordMarked makes.
QString markOf(const SavedRecord& record) {
    return QString::fromStdString(record.valuesByStudentId["s1"]["f2"].get<std::string>());
}

// One link object of a package, with the bytes its blob entry holds.
struct LinkSpec {
    QString recordId;
    QString fieldId;
    QByteArray bytes;
    // Without a name the link object gets a JSON null, not a missing key.
    std::optional<QString> name = QStringLiteral("photo.png");
    std::optional<QString> caption;
    std::int64_t order = 0;
    // When false, the link still names the hash of `bytes`, but the archive gets no entry for it.
    // This is how the tests make a missing blob.
    bool blobInPackage = true;
    // Unlike the name, an absent type leaves its key out of the link object.
    std::optional<QString> mimeType = QStringLiteral("image/png");
};

// A ZIP carries the document and the blobs. Bare JSON carries the document alone, so each link in
// it lacks its blob.
enum class PackageForm { zip, bareJson };

// Writes the records in their sync form, adds the link objects and gathers the blobs under their
// hashes. Without links the document has no `attachments` key at all.
QByteArray packageOf(const QList<SavedRecord>& records, const QList<LinkSpec>& links = {},
                     PackageForm form = PackageForm::zip) {
    Json document{{"version", 2}, {"exportedAt", "2025-03-04T14:05:00.000Z"}, {"records", Json::array()}};
    for (const SavedRecord& record : records) document["records"].push_back(savedRecordSyncPayload(record));
    QMap<QString, QByteArray> files;
    if (!links.isEmpty()) {
        Json list = Json::array();
        for (const LinkSpec& link : links) {
            // Blobs are keyed by the hash of their content, so two links with equal bytes share
            // one entry in the archive.
            const QString sha = sha256Hex(link.bytes);
            Json object{{"recordId", toJson(link.recordId)}, {"fieldId", toJson(link.fieldId)}, {"sha256", toJson(sha)}};
            if (link.mimeType) object["mimeType"] = toJson(*link.mimeType);
            object["originalFilename"] = link.name ? toJson(*link.name) : Json();
            object["order"] = link.order;
            if (link.caption) object["caption"] = toJson(*link.caption);
            list.push_back(std::move(object));
            if (link.blobInPackage) files.insert("blobs/" + sha, link.bytes);
        }
        document["attachments"] = Json{{"links", std::move(list)}};
    }
    // The gathered blobs are dropped here, while the links that refer to them stay in the
    // document.
    if (form == PackageForm::bareJson) return QByteArray::fromStdString(document.dump(2));
    return VasoRecPackageCodec::encodeArchive(document, files).value();
}

// Gives the tests an importer over the base fixture's services, and helpers that write to the
// store past the importer and read back what it holds.
class ImportServiceTest : public test::SavedRecordServiceFixture {
protected:
    // This initializer dereferences members of the base fixture before SetUp runs, so the base
    // class must have created them in its own construction.
    ImportService importer{*service, *attachments, &layer->attachmentLinks()};

    // A deleted record is created first and then deleted by id, which leaves it in the store with
    // its deletion time. An ASSERT in a helper leaves the helper only, and the calling test goes
    // on.
    void storeLocal(const SavedRecord& record, bool deleted = false) {
        ASSERT_TRUE(layer->savedRecords().create(record).isSuccess());
        if (deleted) {
            ASSERT_TRUE(layer->savedRecords().deleteById(record.id).isSuccess());
        }
    }
    // The fixed name "old.png" and the absent caption give descriptions such as "photo|old
    // photo|old.png|-|0", by which the tests recognise attachments that were there before the
    // import.
    void attachLocal(const QString& recordId, const QString& fieldId, const QByteArray& bytes) {
        ASSERT_TRUE(attachments->addAttachment({recordId, fieldId, bytes, "image/png", "old.png", std::nullopt, std::nullopt})
                        .isSuccess());
    }
    // Checks and imports in one go, for packages that are expected to be valid. EXPECT is used
    // because ASSERT can't be used in a function that returns a value.
    ImportStats imported(const QByteArray& package, DuplicateMode mode, const ImportOptions& options = {}) {
        const ImportResult result = importer.validateFile(package, kFileName);
        EXPECT_TRUE(result.isValid());
        return importer.importRecords(result, mode, options);
    }
    // Each live link of the record as "field|blob bytes|file name|caption|order", sorted.
    QStringList linksOf(const QString& recordId) {
        QStringList described;
        // The result is kept in a variable because the loop walks over what value() refers to. A
        // temporary would be gone before the first pass.
        const auto links = layer->attachmentLinks().getByRecordEntry(recordId);
        for (const AttachmentLink& link : links.value()) {
            // Reading the bytes by their hash shows that the blob itself was stored, and not just
            // the link to it.
            described << QStringList{link.fieldId, QString::fromUtf8(attachments->readBlobBytes(link.sha256).value()),
                                     link.originalFilename.value_or("-"), link.caption.value_or("-"),
                                     QString::number(link.order)}
                             .join('|');
        }
        // Sorting by text makes comparisons independent of the order in which the store lists
        // links. The expected lists must therefore be in text order too, which needn't be the
        // order number at the end of each line.
        described.sort();
        return described;
    }
    // Deleted records are included, so the expected totals count them as well.
    SavedRecordList everyRecord() { return layer->savedRecords().getAllIncludingDeleted().value(); }
};

// What one duplicate mode must do with the five records of storeLocalsAndPackThem. `storedAfter`
// counts deleted records too.
struct ModeCase {
    DuplicateMode mode;
    int imported, skipped, replaced;
    std::size_t storedAfter;
    const char* liveMark;     // what the live record holds afterwards
    bool deletedComesBack;
};

class ImportModesTest : public ImportServiceTest, public ::testing::WithParamInterface<ModeCase> {
protected:
    // A live, a deleted and a kept record stored here, the live one with a photo; the package
    // holds those and two new ones, each with a photo of its own.
    void storeLocalsAndPackThem(QList<SavedRecord>& records, QList<LinkSpec>& links) {
        storeLocal(recordMarked(kLive, "local"));
        storeLocal(recordMarked(kDeleted, "local"), true);
        storeLocal(recordMarked(kKept, "local"));
        attachLocal(kLive, "photo", "old live photo");
        // Each photo's bytes contain the record's id. The hashes differ, and a photo linked to the
        // wrong record would show in linksOf.
        for (const QString& id : {kNew, kLive, kDeleted, kKept, kKeptButNew}) {
            records << recordMarked(id, "package");
            links << LinkSpec{id, "photo", "photo of " + id.toUtf8()};
        }
    }
};

// After the import the five records are checked by group: the two new ones, the live one, the
// deleted one and the kept one, and in duplicate mode the copies as well.
TEST_P(ImportModesTest, EachModeTreatsNewLiveDeletedAndKeptRecordsByItsRule) {
    const ModeCase expected = GetParam();
    QList<SavedRecord> records;
    QList<LinkSpec> links;
    storeLocalsAndPackThem(records, links);

    // An id listed here protects a record that exists in the store, whatever the mode. It doesn't
    // keep out one that is missing there: kKept stays local while kKeptButNew is imported like
    // kNew.
    const ImportStats stats = imported(packageOf(records, links), expected.mode, {.skipExistingRecordIds = {kKept, kKeptButNew}});
    EXPECT_EQ(stats.imported, expected.imported);
    EXPECT_EQ(stats.skipped, expected.skipped);
    EXPECT_EQ(stats.replaced, expected.replaced);
    EXPECT_TRUE(stats.errors.isEmpty());
    EXPECT_TRUE(stats.warnings.isEmpty()) << stats.warnings.join('\n').toStdString();
    EXPECT_EQ(everyRecord().size(), expected.storedAfter);

    for (const QString& id : {kNew, kKeptButNew}) {
        const SavedRecord record = stored(id);
        EXPECT_EQ(markOf(record), "package");
        EXPECT_EQ(record.source, RecordSource::import_);
        EXPECT_EQ(record.sourceReference, kFileName);
        EXPECT_EQ(linksOf(id), QStringList{"photo|photo of " + id + "|photo.png|-|0"});
        EXPECT_TRUE(record.vasoRecFileSizeBytes.has_value()) << "measured again once its links are there";
    }
    EXPECT_EQ(markOf(stored(kLive)), expected.liveMark);
    // The count of replaced records serves as a flag. It is above zero in replace mode alone, and
    // there the package's photo takes the place of the old one.
    EXPECT_EQ(linksOf(kLive), expected.replaced ? QStringList{"photo|photo of " + kLive + "|photo.png|-|0"}
                                                : QStringList{"photo|old live photo|old.png|-|0"});
    // Replacing a deleted record clears its deletion time. The other two modes leave it deleted,
    // and duplicate mode adds a live copy beside it.
    EXPECT_EQ(stored(kDeleted).deletedAt.has_value(), !expected.deletedComesBack);
    EXPECT_EQ(markOf(stored(kKept)), "local");
    EXPECT_EQ(stored(kKept).source, RecordSource::manual);
    if (expected.mode == DuplicateMode::duplicate) {
        int copies = 0;
        for (const SharedSavedRecord& record : everyRecord()) {
            // Copies get new ids, so whatever lacks the common prefix is a copy. Two are expected,
            // one of the live and one of the deleted record, while the kept one isn't copied.
            if (record->id.startsWith("aaaaaaaa")) continue;
            ++copies;
            EXPECT_EQ(markOf(*record), "package");
            EXPECT_EQ(record->source, RecordSource::import_);
            EXPECT_FALSE(record->deletedAt.has_value());
            EXPECT_EQ(linksOf(record->id).size(), 1) << "the copy has its attachments";
        }
        EXPECT_EQ(copies, 2);
    }
}

// The package file's records are read again and stored two at a time, the links' blobs read from
// the file record by record: the outcome is that of the whole package at once, in every mode.
TEST_P(ImportModesTest, APackageFileLargerThanABatchImportsAsTheWholePackageDoes) {
    const ModeCase expected = GetParam();
    QList<SavedRecord> records;
    QList<LinkSpec> links;
    storeLocalsAndPackThem(records, links);
    // A link whose blob is missing, in a field of its own. It must give the one expected warning
    // without keeping kNew's photo from being restored.
    links << LinkSpec{kNew, "sketch", "missing sketch", "sketch.png", std::nullopt, 0, false};
    const test::TempDir folder;
    const QString path = test::writeFileIn(folder, "package.krcd", packageOf(records, links));
    // The sink throws the parsed records away and the result holds none, so the import has to read
    // them from the file again. The file, and the folder that holds it, must last until the import
    // has finished.
    const ImportResult checked = importer.validatePackageFile({path, kVasoRecZipLimits}, kFileName, [](ParsedRecord) {});
    ASSERT_TRUE(checked.isValid());
    ASSERT_TRUE(checked.records.isEmpty());

    // With two records to a batch, the five records take three batches, of 2, 2 and 1. The totals
    // below must not show those borders.
    const ImportStats stats = test::awaitTask(importer.importPackageFile(
        checked, expected.mode, {.skipExistingRecordIds = {kKept, kKeptButNew}, .recordsPerBatch = 2}));
    EXPECT_EQ(stats.imported, expected.imported);
    EXPECT_EQ(stats.skipped, expected.skipped);
    EXPECT_EQ(stats.replaced, expected.replaced);
    EXPECT_TRUE(stats.errors.isEmpty());
    EXPECT_EQ(stats.warnings, QStringList{"Record \"" + kNew + "\" is missing attachment blob \"" +
                                          sha256Hex(QByteArray("missing sketch")) + "\" in the imported archive."});
    EXPECT_EQ(everyRecord().size(), expected.storedAfter);
    for (const QString& id : {kNew, kKeptButNew}) {
        EXPECT_EQ(markOf(stored(id)), "package");
        EXPECT_EQ(stored(id).sourceReference, kFileName);
        EXPECT_EQ(linksOf(id), QStringList{"photo|photo of " + id + "|photo.png|-|0"});
    }
    EXPECT_EQ(markOf(stored(kLive)), expected.liveMark);
    EXPECT_EQ(linksOf(kLive), expected.replaced ? QStringList{"photo|photo of " + kLive + "|photo.png|-|0"}
                                                : QStringList{"photo|old live photo|old.png|-|0"});
    EXPECT_EQ(stored(kDeleted).deletedAt.has_value(), !expected.deletedComesBack);
    EXPECT_EQ(markOf(stored(kKept)), "local");
}

// Skip imports the two new records and passes over the live, deleted and kept ones, which leaves
// 5. Replace imports the same two, replaces the live and the deleted one and skips the kept one,
// again 5. Duplicate imports two new records and two copies, which makes 4 imported and 5 + 2 = 7
// stored. The last argument puts the mode's name into the test's name.
INSTANTIATE_TEST_SUITE_P(Modes, ImportModesTest,
                         ::testing::Values(ModeCase{DuplicateMode::skip, 2, 3, 0, 5, "local", false},
                                           ModeCase{DuplicateMode::replace, 2, 1, 2, 5, "package", true},
                                           ModeCase{DuplicateMode::duplicate, 4, 1, 0, 7, "local", false}),
                         [](const auto& row) { return duplicateModeName(row.param.mode).toStdString(); });

TEST_F(ImportServiceTest, ValidationMarksEveryRecordStoredHereAlreadyWithAWarning) {
    // All three are stored here, kNew included in spite of its name, and the comparison passes
    // true as the deleted flag for kDeleted alone. A deleted record counts as a duplicate like a
    // live one, and the warnings don't make the result invalid.
    for (const QString& id : {kNew, kLive, kDeleted}) storeLocal(recordMarked(id, "local"), id == kDeleted);
    const ImportResult result = importer.validateFile(
        packageOf({recordMarked(kNew, "p"), recordMarked(kLive, "p"), recordMarked(kDeleted, "p")}), kFileName);
    EXPECT_TRUE(result.isValid());
    EXPECT_EQ(result.duplicateCount(), 3);
    EXPECT_EQ(result.warnings, (QStringList{"Record \"" + kNew + "\" already exists locally",
                                            "Record \"" + kLive + "\" already exists locally",
                                            "Record \"" + kDeleted + "\" already exists locally"}));
    EXPECT_EQ(result.fileName, kFileName);
    EXPECT_EQ(result.records[0].record.sourceReference, kFileName);
}

TEST_F(ImportServiceTest, AFileThatFailsValidationHoldsNoRecordsAndImportsNothing) {
    const ImportResult result = importer.validateFile("not a package", kFileName);
    ASSERT_FALSE(result.isValid());
    EXPECT_TRUE(result.records.isEmpty());
    // The result keeps the bytes it was given even when they can't be read.
    EXPECT_EQ(result.fileBytes, "not a package");
    // Passing a failed result on is allowed and changes nothing, even in the mode that may
    // overwrite records.
    const ImportStats stats = importer.importRecords(result, DuplicateMode::replace);
    EXPECT_EQ(stats.imported + stats.skipped + stats.replaced, 0);
    EXPECT_TRUE(everyRecord().empty());
}

TEST_F(ImportServiceTest, AReplaceThatChangesNothingIsSkippedAndACaptionIsAChange) {
    // Two links in one field, with the orders 0 and 1. The first has a caption and the second has
    // none until it gets one below.
    const QList<LinkSpec> links{{kLive, "photo", "one", "one.png", "Front"}, {kLive, "photo", "two", "two.png", std::nullopt, 1}};
    ASSERT_EQ(imported(packageOf({recordMarked(kLive, "p")}, links), DuplicateMode::skip).imported, 1);

    // The same package under the same file name gives the same record and links as before, so
    // replace mode has nothing to write and counts the record as skipped.
    const ImportStats again = imported(packageOf({recordMarked(kLive, "p")}, links), DuplicateMode::replace);
    EXPECT_EQ(again.skipped, 1);
    EXPECT_EQ(again.replaced, 0);
    EXPECT_EQ(linksOf(kLive), (QStringList{"photo|one|one.png|Front|0", "photo|two|two.png|-|1"}));

    QList<LinkSpec> recaptioned = links;
    // The caption of one link is the sole difference from the last import, and the whole record
    // counts as replaced.
    recaptioned[1].caption = "Back";
    const ImportStats changed = imported(packageOf({recordMarked(kLive, "p")}, recaptioned), DuplicateMode::replace);
    EXPECT_EQ(changed.replaced, 1);
    EXPECT_EQ(linksOf(kLive), (QStringList{"photo|one|one.png|Front|0", "photo|two|two.png|Back|1"}));
}

// The decision is made field by field: a field's old attachments give way when the package has all
// of its blobs, and otherwise they stay as a whole.
TEST_F(ImportServiceTest, AReplaceKeepsTheAttachmentsOfEveryFieldThePackageCannotRestoreWhole) {
    storeLocal(recordMarked(kLive, "local"));
    attachLocal(kLive, "photo", "old photo");
    attachLocal(kLive, "scan", "old scan");
    const QList<LinkSpec> links{{kLive, "photo", "new photo"}, {kLive, "scan", "new scan"},
                                {kLive, "scan", "lost scan", "lost.png", std::nullopt, 1, false}};

    // In bare JSON the three links have no blobs at all. The record's values are still replaced,
    // while both fields keep their old files.
    const ImportStats bare = imported(packageOf({recordMarked(kLive, "bare")}, links, PackageForm::bareJson), DuplicateMode::replace);
    EXPECT_EQ(bare.replaced, 1);
    EXPECT_EQ(markOf(stored(kLive)), "bare");
    EXPECT_EQ(bare.warnings.size(), 3) << "one missing blob for each link";
    EXPECT_EQ(bare.warnings[0], "Record \"" + kLive + "\" is missing attachment blob \"" + sha256Hex(QByteArray("new photo")) +
                                    "\" in the imported archive.");
    EXPECT_EQ(linksOf(kLive), (QStringList{"photo|old photo|old.png|-|0", "scan|old scan|old.png|-|0"}));

    // Now the photo's blob is there and one of the scan's two is not. The scan that did arrive
    // isn't added beside the old one either, since that would mix the two versions of the field.
    const ImportStats zip = imported(packageOf({recordMarked(kLive, "zip")}, links), DuplicateMode::replace);
    EXPECT_EQ(zip.replaced, 1);
    EXPECT_EQ(zip.warnings, QStringList{"Record \"" + kLive + "\" is missing attachment blob \"" + sha256Hex(QByteArray("lost scan")) +
                                        "\" in the imported archive."});
    EXPECT_EQ(linksOf(kLive), (QStringList{"photo|new photo|photo.png|-|0", "scan|old scan|old.png|-|0"}))
        << "the photo is replaced; the scan, one of whose files is missing, stays as it was";
}

TEST_F(ImportServiceTest, WhenTheStoreCannotSayWhatItHoldsNothingIsWritten) {
    // The wrapper sits between the guarded importer and the real store and can be told to fail its
    // listing. storeLocal, stored and everyRecord go to the real store and work throughout.
    test::RefusingSavedRecords refusing(layer->savedRecords());
    SavedRecordService records(refusing, *composer, *outbox, clock, usage.get());
    // It refers to the service above, which refers to the wrapper, so the three must be declared
    // in this order and are destroyed in reverse.
    ImportService guarded(records, *attachments, &layer->attachmentLinks());
    storeLocal(recordMarked(kLive, "local"));
    const QByteArray package = packageOf({recordMarked(kLive, "package"), recordMarked(kNew, "package")});

    refusing.failListing = true;
    // The package itself is sound. The result is invalid because nobody can say which of its
    // records exist already, and so it counts no duplicates.
    const ImportResult unsure = guarded.validateFile(package, kFileName);
    EXPECT_FALSE(unsure.isValid());
    ASSERT_EQ(unsure.errors.size(), 1);
    EXPECT_EQ(importErrorMessage(unsure.errors[0]), "Could not check which records already exist on this device.");
    EXPECT_EQ(unsure.duplicateCount(), 0);
    const ImportStats refused = guarded.importRecords(unsure, DuplicateMode::skip);
    EXPECT_EQ(refused.imported, 0);
    EXPECT_EQ(refused.errors, ImportErrors{ExistingRecordsUnknownError{}});
    EXPECT_EQ(markOf(stored(kLive)), "local");
    EXPECT_EQ(everyRecord().size(), 1u);

    refusing.failListing = false;
    const ImportResult sure = guarded.validateFile(package, kFileName);
    // This result was made while the store still answered. The import asks the store again and
    // doesn't rely on what the check found, so it stops here as well.
    refusing.failListing = true;
    EXPECT_EQ(guarded.importRecords(sure, DuplicateMode::replace).errors, ImportErrors{ExistingRecordsUnknownError{}});
    EXPECT_EQ(markOf(stored(kLive)), "local");

    refusing.failListing = false;
    // The result that failed for lack of an answer is still usable. Its old error doesn't block
    // the import, which lists the store afresh and finds the live record that the check couldn't
    // see.
    const ImportStats checkedAgain = guarded.importRecords(unsure, DuplicateMode::skip);
    EXPECT_EQ(checkedAgain.imported, 1) << "the store answers now: the live record is known again and skipped";
    EXPECT_EQ(checkedAgain.skipped, 1);
    EXPECT_EQ(markOf(stored(kLive)), "local");
}

TEST_F(ImportServiceTest, TwoIdenticalLinkObjectsGiveOneAttachment) {
    // The same link object goes into the list twice, equal down to the caption. A difference in
    // the caption alone would make it a second attachment, as the grouping test at the end shows.
    const LinkSpec link{kNew, "photo", "same", "same.png", "Cap"};
    ASSERT_EQ(imported(packageOf({recordMarked(kNew, "p")}, {link, link}), DuplicateMode::skip).imported, 1);
    EXPECT_EQ(linksOf(kNew), QStringList{"photo|same|same.png|Cap|0"});
}

TEST_F(ImportServiceTest, CaptionsAndOrderSurviveAnExportAndAnImport) {
    const SavedRecord record = recordMarked(kNew, "p");
    // The name serves as the blob's bytes too, so each description shows whether content, file
    // name and caption stayed together.
    for (const char* name : {"a", "b", "c"}) {
        ASSERT_TRUE(attachments->addAttachment({kNew, "photo", name, "image/png", QString(name) + ".png", std::nullopt,
                                                QString("Caption ") + name})
                        .isSuccess());
    }
    auto photos = attachments->getAttachmentsForField("photo", kNew).value();
    // The new order is c, a, b, which numbers them 0, 1 and 2. It differs from the order in which
    // they were added, so an import that just counted in that order would fail.
    ASSERT_TRUE(attachments->reorderAttachments("photo", {photos[2].link.id, photos[0].link.id, photos[1].link.id}, kNew)
                    .isSuccess());
    const QByteArray package = VasoRecExporter(*attachments, clock).exportRecords({record}).value().bytes;
    // Clears the links, so that those found after the import can't be left over from the setup.
    // The record was never stored, which is why skip mode imports it.
    ASSERT_TRUE(attachments->deleteRecordAttachments(kNew).isSuccess());

    ASSERT_EQ(imported(package, DuplicateMode::skip).imported, 1);
    EXPECT_EQ(linksOf(kNew), (QStringList{"photo|a|a.png|Caption a|1", "photo|b|b.png|Caption b|2",
                                          "photo|c|c.png|Caption c|0"}));

    // Orders with gaps and in the wrong sequence. They are renumbered from 0 within each field:
    // photo's 5 and 0 become 1 and 0, and scan's single 3 becomes 0.
    const QList<LinkSpec> shuffled{{kLive, "photo", "second", "2.png", std::nullopt, 5},
                                   {kLive, "photo", "first", "1.png", std::nullopt, 0},
                                   {kLive, "scan", "scan", "s.png", std::nullopt, 3}};
    ASSERT_EQ(imported(packageOf({recordMarked(kLive, "p")}, shuffled), DuplicateMode::skip).imported, 1);
    EXPECT_EQ(linksOf(kLive), (QStringList{"photo|first|1.png|-|0", "photo|second|2.png|-|1", "scan|scan|s.png|-|0"}));
}

TEST_F(ImportServiceTest, LinksThatCannotBeRestoredAreWarningsAndTheRecordStillImports) {
    // The first link has no type, the second no file name and the third no blob. The missing name
    // alone doesn't prevent a restore: that link gets the name "attachment". As the record is new,
    // there are no old files to keep, and the good link is restored although its field isn't
    // complete.
    const QList<LinkSpec> links{{kNew, "photo", "no type", "x.png", std::nullopt, 0, true, std::nullopt},
                                {kNew, "photo", "unnamed", std::nullopt},
                                {kNew, "photo", "gone", "gone.png", std::nullopt, 0, false}};
    const ImportStats stats = imported(packageOf({recordMarked(kNew, "p")}, links), DuplicateMode::skip);
    EXPECT_EQ(stats.imported, 1);
    EXPECT_EQ(stats.warnings, (QStringList{"Record \"" + kNew + "\" has attachment metadata that could not be restored.",
                                           "Record \"" + kNew + "\" is missing attachment blob \"" + sha256Hex(QByteArray("gone")) +
                                               "\" in the imported archive."}));
    EXPECT_EQ(linksOf(kNew), QStringList{"photo|unnamed|attachment|-|0"});
}

TEST_F(ImportServiceTest, AnAttachmentTheStoreCannotTakeOrClearIsAWarningAndWhatIsThereStays) {
    // The blob files cannot be written where a file stands in for their folder.
    QDir().mkpath(attachmentFolder());
    // An ordinary file in the place where the blob folder belongs makes writing a blob fail, while
    // the records themselves can still be stored.
    QFile blocker(attachmentFolder() + "/attachments");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const ImportStats unstored = imported(packageOf({recordMarked(kNew, "p")}, {{kNew, "photo", "photo"}}), DuplicateMode::skip);
    EXPECT_EQ(unstored.imported, 1);
    EXPECT_EQ(unstored.warnings, QStringList{"Record \"" + kNew + "\" could not restore attachment \"photo.png\"."});
    EXPECT_TRUE(linksOf(kNew).isEmpty());
    // Must go before attachLocal below, which has to write a real blob.
    ASSERT_TRUE(QFile::remove(attachmentFolder() + "/attachments"));

    storeLocal(recordMarked(kLive, "local"));
    attachLocal(kLive, "photo", "old photo");
    const QByteArray package = packageOf({recordMarked(kLive, "p")}, {{kLive, "photo", "new photo"}});
    // The check is done before the table starts to refuse writes, so what follows concerns the
    // import alone.
    const ImportResult result = importer.validateFile(package, kFileName);
    // Only writes to the attachment links are refused. The record is replaced, but its old links
    // can't be removed, and the new photo isn't added next to them.
    refuseEveryWriteTo("attachmentlinks");
    const ImportStats uncleared = importer.importRecords(result, DuplicateMode::replace);
    acceptWrites();
    EXPECT_EQ(uncleared.replaced, 1);
    EXPECT_EQ(uncleared.warnings,
              QStringList{"Record \"" + kLive + "\" could not clear existing attachments before restore."});
    EXPECT_EQ(linksOf(kLive), QStringList{"photo|old photo|old.png|-|0"});
}

// The photos of many records are stored a few dozen at a time ahead of their records: each photo
// still ends linked to its own record alone, in its place, and nothing is stored for a record
// carried as deleted, one that is skipped, or a field that keeps its old links.
TEST_F(ImportServiceTest, PhotosStoredAheadInRoundsEndLinkedToTheirOwnRecordsOnly) {
    QList<SavedRecord> records;
    QList<LinkSpec> links;
    // 75 records are enough for more than one round of photos. Each tenth record, from 0 to 70,
    // has a second photo, so eight records have two. Padding to 12 digits gives ids such as one
    // ending in 000000000007.
    for (int i = 0; i < 75; ++i) {
        const QString id = QStringLiteral("bbbbbbbb-0000-4000-8000-%1").arg(i, 12, 10, QLatin1Char('0'));
        records << recordMarked(id, "p");
        links << LinkSpec{id, "photo", "photo " + QByteArray::number(i), "p.png", "Front"};
        if (i % 10 == 0) links << LinkSpec{id, "photo", "back " + QByteArray::number(i), "b.png", std::nullopt, 1};
    }
    // Three records differ from the rest: 40 is carried as deleted, 50 is stored here without
    // attachments, and 60 is stored here with an old photo.
    records[40].deletedAt = Timestamp::parseIso8601(u"2025-03-05T08:00:00Z");
    storeLocal(records[50]);
    storeLocal(records[60]);
    attachLocal(records[60].id, "photo", "old photo");
    // Record 60 has one blob missing. It causes no warning in the first import, where the record
    // is skipped, and decides the outcome of the second.
    links << LinkSpec{records[60].id, "photo", "lost", "lost.png", std::nullopt, 2, false};

    const ImportStats skipping = imported(packageOf(records, links), DuplicateMode::skip);
    // 75 records less the two that are stored already. Record 40 is among the 73, since a record
    // carried as deleted is imported too.
    EXPECT_EQ(skipping.imported, 73);
    EXPECT_EQ(skipping.skipped, 2);
    EXPECT_TRUE(skipping.warnings.isEmpty()) << skipping.warnings.join('\n').toStdString();
    for (int i = 0; i < 75; ++i) {
        SCOPED_TRACE(i);
        const QString photo = "photo|photo " + QString::number(i) + "|p.png|Front|0";
        QStringList expected;
        if (i == 60) {
            expected << "photo|old photo|old.png|-|0";
        } else if (i != 40 && i != 50) {
            expected << photo;
            if (i % 10 == 0) expected << "photo|back " + QString::number(i) + "|b.png|-|1";
        }
        expected.sort();
        EXPECT_EQ(linksOf(records[i].id), expected);
        // Measured in rounds with the records beside it: the size of its own package.
        if (i != 40 && i != 50 && i != 60)
            EXPECT_EQ(stored(records[i].id).vasoRecFileSizeBytes, sizer.packageSizeBytes(stored(records[i].id)).value());
    }
    // Looks the blobs up by hash. For these three records it isn't enough that no link exists: the
    // bytes must not have been written either.
    for (const char* unstored : {"photo 40", "photo 50", "photo 60"})
        EXPECT_FALSE(layer->attachmentBlobs().exists(sha256Hex(QByteArray(unstored)))) << unstored;

    QList<LinkSpec> linksOf60;
    for (const LinkSpec& link : links) {
        if (link.recordId == records[60].id) linksOf60 << link;
    }
    // Front photo, back photo and the lost one. If the filter found fewer, the replace below would
    // no longer test a field with a missing blob.
    ASSERT_EQ(linksOf60.size(), 3);
    const ImportStats replacing = imported(packageOf({records[60]}, linksOf60), DuplicateMode::replace);
    EXPECT_EQ(replacing.replaced, 1);
    EXPECT_EQ(linksOf(records[60].id), QStringList{"photo|old photo|old.png|-|0"}) << "a photo is missing: the field stays";
    // The front photo did arrive in the package, but its field keeps the old links, so storing it
    // ahead would leave a blob that nothing refers to.
    EXPECT_FALSE(layer->attachmentBlobs().exists(sha256Hex(QByteArray("photo 60"))));
}

TEST_F(ImportServiceTest, ARecordCarriedAsDeletedIsStoredDeletedWithoutAttachments) {
    SavedRecord deleted = recordMarked(kNew, "p");
    // The time comes from the package, and the stored record must have exactly this one, not the
    // time of the import.
    deleted.deletedAt = Timestamp::parseIso8601(u"2025-03-05T08:00:00Z");
    const ImportStats stats = imported(packageOf({deleted}, {{kNew, "photo", "photo"}}), DuplicateMode::skip);
    EXPECT_EQ(stats.imported, 1);
    EXPECT_EQ(stored(kNew).deletedAt, deleted.deletedAt);
    EXPECT_TRUE(linksOf(kNew).isEmpty());
}

TEST_F(ImportServiceTest, ARecordTheStoreRefusesIsAnErrorAndTheOthersGoOn) {
    // With no students and no values the record is refused by the import's save, while storeLocal
    // writes it to the store directly. Since it exists there, duplicate mode tries to save a copy.
    SavedRecord empty = recordMarked(kLive, "p");
    empty.students.clear();
    empty.valuesByStudentId = Json::object();
    empty.commonValues = Json::object();
    storeLocal(empty);
    const ImportStats stats = imported(packageOf({empty, recordMarked(kNew, "p")}), DuplicateMode::duplicate);
    // The error names the id from the package, by which the user's file can be searched, and not
    // that of the copy that was never stored.
    EXPECT_EQ(stats.errors, (ImportErrors{RecordValidationError{kLive, "Failed to save record"}}));
    EXPECT_EQ(stats.imported, 1);
}

// Without the option the import marks a record with its own source and the file's name. With it,
// what the record says about its origin is kept, as a restore needs.
TEST_F(ImportServiceTest, ARestoreKeepsTheRecordsOwnSourceAndReferenceWhenAsked) {
    SavedRecord own = recordMarked(kNew, "p");
    own.sourceReference = "transit_table:t1";
    const ImportResult unnamed = importer.validateFile(packageOf({own}), std::nullopt);
    ASSERT_EQ(importer.importRecords(unnamed, DuplicateMode::skip, {.keepSourceAndReference = true}).imported, 1);
    EXPECT_EQ(stored(kNew).source, RecordSource::manual);
    EXPECT_EQ(stored(kNew).sourceReference, "transit_table:t1");

    // The same record again, now without the option. Its values are unchanged, and the new source
    // and reference are enough for it to count as replaced and not skipped.
    ASSERT_EQ(imported(packageOf({own}), DuplicateMode::replace).replaced, 1);
    EXPECT_EQ(stored(kNew).source, RecordSource::import_);
    EXPECT_EQ(stored(kNew).sourceReference, kFileName);
}

TEST_F(ImportServiceTest, TheImportIsLoggedFromStartToEnd) {
    // Has to exist before the import starts, or the first lines of the log would be missed.
    test::LogCapture logs;
    imported(packageOf({recordMarked(kNew, "p")}, {{kNew, "photo", "photo"}}), DuplicateMode::skip);
    EXPECT_TRUE(logs.contains("Importing 1 record(s) with duplicateMode=skip."));
    EXPECT_TRUE(logs.contains("Processing record " + kNew + ": existsLocally=false."));
    EXPECT_TRUE(logs.contains("Saving record " + kNew + " (replacingExisting=false, duplicate=false)."));
    EXPECT_TRUE(logs.contains("Restoring 1 attachment link(s) for " + kNew + "."));
    EXPECT_TRUE(logs.contains("Refreshing vasoRec size after attachment restore for " + kNew + "."));
    // The text goes on with a duration that differs from run to run, so the start of the line is
    // compared here and the end of the closing line below.
    EXPECT_EQ(logs.withPrefix("Imported record " + kNew + " in ").size(), 1);
    const auto done = logs.withPrefix("Record import completed in ");
    ASSERT_EQ(done.size(), 1);
    EXPECT_TRUE(done[0].message.endsWith("ms with imported=1, replaced=0, skipped=0, errors=0."));
    EXPECT_EQ(done[0].component, "ImportService");
}

// Gives empty bytes when the file can't be opened. Those don't validate, so a test that requires a
// valid result stops there.
QByteArray fixture(const char* name) {
    QFile file(QStringLiteral(SK_FIXTURES_DIR "/application/import/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(ImportServiceTest, AnOlderPackageWithoutSourcesAndWithLegacyOptionsImports) {
    const ImportResult result = importer.validateFile(fixture("legacy_record_without_source.krcd"), "legacy.krcd");
    ASSERT_TRUE(result.isValid());
    ASSERT_EQ(result.records.size(), 1);
    const SavedRecord& read = result.records[0].record;
    EXPECT_EQ(read.source, RecordSource::import_);
    EXPECT_EQ(read.sourceReference, "legacy.krcd") << "the file's name, whatever the record says";
    EXPECT_EQ(read.templateSnapshot.fields[0].options, Json::parse(R"({"minValue":0,"maxValue":20})"));
    EXPECT_EQ(read.templateSnapshot.fields[1].options, Json::parse(R"({"listOptions":["Rendah","Tinggi"]})"));
    EXPECT_EQ(read.valuesByStudentId, Json::parse(R"({"s1":{"score":17,"level":"Tinggi"}})"));
    // The fallback "none" tells an empty note, which is expected, from a note that is missing.
    EXPECT_EQ(read.notesByStudentId.value("s1", "none"), "");
    EXPECT_EQ(importer.importRecords(result, DuplicateMode::skip).imported, 1);
    EXPECT_EQ(stored("5d1c0a6e-2b7f-4e39-9a51-0c3f7d2e8b41").classSnapshot, ClassSnapshot{"4 Cemerlang"});
}

TEST_F(ImportServiceTest, ARecordTheReaderRefusesIsAnErrorAndTheOtherCanStillBeImported) {
    // One record is refused while the file as a whole was read. The result is invalid and yet
    // holds the other record, which the import takes: isValid() alone doesn't decide whether
    // anything can be imported.
    const ImportResult result = importer.validateFile(fixture("one_record_unreadable.krcd"), "mixed.krcd");
    EXPECT_FALSE(result.isValid());
    ASSERT_EQ(result.records.size(), 1);
    ASSERT_EQ(result.errors.size(), 1);
    EXPECT_TRUE(importErrorMessage(result.errors[0]).startsWith("Record 1a2b3c4d-5e6f-4071-8293-a4b5c6d7e8f9: "))
        << importErrorMessage(result.errors[0]).toStdString();
    EXPECT_EQ(importer.importRecords(result, DuplicateMode::skip).imported, 1);
}

// The package as a ZIP file in `folder`, whichever form its bytes are in.
QString packageFileOf(const test::TempDir& folder, const QByteArray& package) {
    // Decodes first because a package may be bare JSON, and encodes the same document and blobs
    // again as an archive.
    auto decoded = VasoRecPackageCodec::decode(package);
    EXPECT_TRUE(decoded.isSuccess());
    return test::writeFileIn(folder, "package.krcd",
                             VasoRecPackageCodec::encodeArchive(decoded.value().exportData, decoded.value().files).value());
}

// Gives the document as JSON that a test can edit, to drop a key or spoil a record before it is
// turned into bytes again.
Json documentOf(const QList<SavedRecord>& records) {
    return VasoRecPackageCodec::decode(packageOf(records)).value().exportData;
}

QByteArray bareDocument(const Json& document) { return QByteArray::fromStdString(document.dump()); }

// Each package is checked three ways: from memory, from a file with the records kept in the
// result, and from a file with the records passed to a sink. Records, errors and warnings have to
// agree.
TEST_F(ImportServiceTest, APackageFileReadOneRecordAtATimeGivesWhatTheWholeFileGives) {
    for (const QString& id : {kLive, kDeleted}) storeLocal(recordMarked(id, "local"), id == kDeleted);
    Json withoutVersionAtTheEnd = documentOf({recordMarked(kNew, "p")});
    withoutVersionAtTheEnd.erase("version");
    Json recordsFirst{{"records", documentOf({recordMarked(kLive, "p"), recordMarked(kNew, "p")})["records"]},
                      {"exportedAt", "2025-03-04T14:05:00.000Z"},
                      {"version", 1}};
    Json oneBadStructure = documentOf({recordMarked(kNew, "p"), recordMarked(kLive, "p")});
    // Several faults in one document: a record without its save time, a record that is a number,
    // and an unsupported version. Reading record by record must report them in the same order as
    // the check of the whole.
    oneBadStructure["records"][1].erase("savedAt");
    oneBadStructure["records"].push_back(5);
    oneBadStructure["version"] = 9;
    const std::vector<std::pair<const char*, QByteArray>> packages{
        {"stored and new", packageOf({recordMarked(kNew, "p"), recordMarked(kLive, "p"), recordMarked(kDeleted, "p")})},
        {"empty", packageOf({})},
        {"legacy", fixture("legacy_record_without_source.krcd")},
        {"one unreadable", fixture("one_record_unreadable.krcd")},
        {"version missing after the records", bareDocument(withoutVersionAtTheEnd)},
        {"records first", bareDocument(recordsFirst)},
        {"bad structure and version", bareDocument(oneBadStructure)},
    };
    for (const auto& [name, package] : packages) {
        SCOPED_TRACE(name);
        const test::TempDir folder;
        const RecordPackageFile file{packageFileOf(folder, package), kVasoRecZipLimits};
        const ImportResult whole = importer.validateFile(package, kFileName);
        const ImportResult streamed = importer.validatePackageFile(file, kFileName);
        EXPECT_EQ(streamed.records, whole.records);
        EXPECT_EQ(streamed.errors, whole.errors);
        EXPECT_EQ(streamed.warnings, whole.warnings);
        EXPECT_EQ(streamed.recordsRead, whole.recordsRead);
        QList<ParsedRecord> handedOn;
        const ImportResult sunk =
            importer.validatePackageFile(file, kFileName, [&](ParsedRecord record) { handedOn.append(std::move(record)); });
        EXPECT_TRUE(sunk.records.isEmpty());
        EXPECT_EQ(sunk.errors, whole.errors);
        // When the file is refused, a sink may already have received the records before the fault,
        // whereas the whole result then holds none. The two lists are therefore compared only if
        // the records were read.
        if (sunk.recordsRead) EXPECT_EQ(handedOn, whole.records);
    }
}

// What checking `package` gave before its records were read side by side: the package decoded
// whole, checked, and its records read one after another.
ImportResult checkedByDecodingWhole(const QByteArray& package, const QSet<QString>& storedHere) {
    // Serves as the yardstick for validateFile, built from the public pieces in plain sequence. A
    // change to the messages or to the handling of duplicates has to be made here as well.
    ImportResult expected;
    FileValidation validation = FileValidator::validate(package);
    // A fault in the structure ends the check before any record is parsed, and recordsRead stays
    // false.
    if (!validation.errors.isEmpty()) {
        expected.errors = validation.errors;
        return expected;
    }
    expected.recordsRead = true;
    // A document without attachments gives a JSON null here, which the comparison treats as a
    // value like any other.
    expected.packageAttachments = validation.document->value("attachments", Json());
    for (const Json& element : (*validation.document)["records"]) {
        auto parsed = RecordParser::parseListedRecord(element, kFileName);
        // A record that the parser refuses adds its error and is left out, and the loop goes on
        // with the next one.
        if (parsed.isFailure()) {
            expected.errors.append(parsed.error());
            continue;
        }
        parsed.value().existsLocally = storedHere.contains(parsed.value().recordId);
        if (parsed.value().existsLocally)
            expected.warnings << "Record \"" + parsed.value().recordId + "\" already exists locally";
        expected.records.append(std::move(parsed.value()));
    }
    return expected;
}

// A byte of `package` within the first run of `inside` changed, so that its member no longer reads.
QByteArray damagedWithin(QByteArray package, const QByteArray& inside) {
    // Needs the member's bytes to stand unchanged in the archive, which is why the caller passes
    // data that doesn't compress. The byte 32 places into the run is then altered by XOR with a
    // value other than zero, so it is certain to change.
    const qsizetype at = package.indexOf(inside.left(64));
    EXPECT_GE(at, 0);
    package[at + 32] = static_cast<char>(package[at + 32] ^ 0x5a);
    return package;
}

TEST_F(ImportServiceTest, ReadingTheRecordsSideBySideGivesWhatDecodingThePackageWholeGives) {
    storeLocal(recordMarked(kLive, "local"));
    storeLocal(recordMarked(kDeleted, "local"), true);
    const auto idOf = [](int n) { return QStringLiteral("dddddddd-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0')); };
    QList<SavedRecord> many{recordMarked(kLive, "p"), recordMarked(kDeleted, "p")};
    // The marks "odd" and "even" alternate, so records that came back in the wrong order would
    // differ in content as well as in id.
    for (int n = 0; n < 300; ++n) many << recordMarked(idOf(n), n % 2 ? "odd" : "even");
    QByteArray incompressible(4096, '\0');
    // The fixed seed gives the same 4096 bytes in each run, filled as 1024 numbers of four bytes.
    // Random data hardly compresses, as damagedWithin requires.
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(incompressible.data()), incompressible.size() / 4);
    const QByteArray withPhoto = packageOf({recordMarked(kNew, "p")}, {LinkSpec{kNew, "photo", incompressible}});
    const QByteArray manyBare = bareDocument(documentOf(many));
    Json badStructure = documentOf(many);
    // The two faults lie far apart, at 250 and at 3. Reading side by side must still report the
    // one at 3 first, as the plain loop does.
    badStructure["records"][250].erase("savedAt");
    badStructure["records"][3]["template"] = 5;
    Json unreadable = documentOf(many);
    // A list of students passes the structure check, which asks for an array. The student in it
    // has nothing but an id, so it is the record parser that refuses this record.
    unreadable["records"][200]["students"] = Json::array({Json{{"id", "s1"}}});
    QByteArray recordNoJson = manyBare;
    // Breaks the literal after `"status":` in each record and turns the old value into that of a
    // new key, so the fault is one of syntax and lies inside the records. The search text matches
    // because bareDocument writes no spaces.
    recordNoJson.replace(R"("status":)", R"("status":tru,"x":)");
    QByteArray badUtf8 = manyBare;
    // 0xC3 announces a two-byte character, but 0x28 can't continue one. The mark "p" stands in the
    // first two records.
    badUtf8.replace("\"p\"", "\"\xC3\x28\"");
    // Whether the records are read side by side, or the package decoded whole for its fault.
    struct Case {
        const char* what;
        bool sideBySide;
        QByteArray package;
    };
    const Case packages[]{
        {"a ZIP with a photo", true, withPhoto},
        {"300 records and two stored here, bare", true, manyBare},
        {"the same in a ZIP", true, packageOf(many)},
        {"records before the other members", true, bareDocument(Json{{"records", documentOf(many)["records"]},
                                                               {"exportedAt", "2025-03-04T14:05:00.000Z"},
                                                               {"version", 1}})},
        {"the legacy fixture", true, fixture("legacy_record_without_source.krcd")},
        {"a record the reader refuses", true, bareDocument(unreadable)},
        {"records that fail their checks", true, bareDocument(badStructure)},
        {"a record that is no JSON", false, recordNoJson},
        {"invalid UTF-8 in a record", false, badUtf8},
        {"a byte order mark first", false, "\xEF\xBB\xBF" + manyBare},
        {"records twice, the last kept", false, R"({"version":2,"exportedAt":"2025-03-04T14:05:00.000Z","records":[5],"records":[]})"},
        {"a photo that no longer reads", false, damagedWithin(withPhoto, incompressible)},
        {"a document that is no object", false, "[1]"},
        {"nothing", false, ""},
    };
    for (const auto& [name, sideBySide, package] : packages) {
        SCOPED_TRACE(name);
        // An empty optional means that this reader declines the package. validateFile must then
        // still give the result of decoding it whole, so the comparisons below apply to both kinds
        // of row.
        EXPECT_EQ(readRecordPackageSideBySide(package, kFileName).has_value(), sideBySide);
        // The two ids must match the records stored at the start of the test, since the yardstick
        // doesn't ask the store itself.
        const ImportResult expected = checkedByDecodingWhole(package, {kLive, kDeleted});
        const ImportResult read = importer.validateFile(package, kFileName);
        EXPECT_EQ(read.records, expected.records);
        EXPECT_EQ(read.errors, expected.errors);
        EXPECT_EQ(read.warnings, expected.warnings);
        EXPECT_EQ(read.recordsRead, expected.recordsRead);
        EXPECT_EQ(read.packageAttachments, expected.packageAttachments);
    }
}

TEST_F(ImportServiceTest, ABrokenPackageFileIsInvalidWithTheDecodersReason) {
    const test::TempDir folder;
    // Ends in the middle of the first record, after the members before it have been read without a
    // fault.
    const QByteArray cut = R"({"version":2,"exportedAt":"2025-03-04T14:05:00.000Z","records":[{"id":)";
    // A ZIP whose document is cut short, and one whose document is no object.
    for (const auto& [document, reason] : {std::pair{cut, QString()}, std::pair{QByteArray("[1]"), QString("Root must be a JSON object")}}) {
        ZipWriter writer;
        writer.add(QStringLiteral("export.json"), document);
        const QString written = test::writeFileIn(folder, "broken.krcd", writer.finish().value());
        const ImportResult result = importer.validatePackageFile({written, kVasoRecZipLimits}, kFileName);
        ASSERT_EQ(result.errors.size(), 1);
        const auto* invalid = std::get_if<InvalidFileError>(&result.errors[0]);
        ASSERT_NE(invalid, nullptr);
        // For the cut document `reason` is empty, so the prefix alone is compared and the parser's
        // wording is left open. For the array the reason is part of what must match.
        EXPECT_TRUE(invalid->details.startsWith("Invalid VasoRec package: " + reason)) << invalid->details.toStdString();
        EXPECT_FALSE(result.recordsRead);
    }
}

TEST_F(ImportServiceTest, ARecordThatIsNoJsonRefusesThePackageFileAfterHandingOnTheRecordsBeforeIt) {
    // What is handed on is every record that read before the one that is no JSON (and before the
    // first that fails its checks); the reason is the parser's text for that record.
    const QString kBadText = QStringLiteral(R"({"id": tru, "savedAt": []})");
    const auto idOf = [](int n) { return QStringLiteral("cccccccc-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0')); };
    struct Case {
        const char* what;
        int records;
        int noJsonAt;
        int failsItsChecksAt;  // -1: none
    };
    const Case cases[] = {
        {"the first record", 120, 0, -1},
        {"within the first few", 120, 3, -1},
        {"past many", 120, 100, -1},
        {"the last", 120, 119, -1},
        {"after one that fails its checks", 120, 100, 60},
    };
    // Parses the bad record by itself to get the parser's message. That message includes a
    // position, so the import has to report it as counted from the start of the record and not of
    // the document.
    std::string expectedReason;
    try {
        (void)Json::parse(kBadText.toStdString());
    } catch (const Json::exception& error) {
        expectedReason = error.what();
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList texts;
        QList<QString> handedOnBefore;
        for (int n = 0; n < c.records; ++n) {
            if (n == c.noJsonAt) {
                texts << kBadText;
                continue;
            }
            Json record = savedRecordSyncPayload(recordMarked(idOf(n), "p"));
            // Still JSON, but without a required key: the record fails its checks and does not
            // break the parse.
            if (n == c.failsItsChecksAt) record.erase("savedAt");
            texts << QString::fromStdString(record.dump());
            // In the last case the bad text is at 100 and the failed check at 60, so records 0 to
            // 59 are expected. With the bad text at 100 and no failed check they are 0 to 99, and
            // with it at 0 there are none.
            if (n < c.noJsonAt && (c.failsItsChecksAt < 0 || n < c.failsItsChecksAt)) handedOnBefore << idOf(n);
        }
        // The document is put together as text, since a JSON value can't hold a record that
        // doesn't parse.
        const QByteArray document = QStringLiteral(R"({"version":2,"exportedAt":"2025-03-04T14:05:00.000Z","records":[%1]})")
                                        .arg(texts.join(QLatin1Char(',')))
                                        .toUtf8();
        const test::TempDir folder;
        ZipWriter writer;
        writer.add(QStringLiteral("export.json"), document);
        const QString written = test::writeFileIn(folder, "package.krcd", writer.finish().value());
        QList<QString> handedOn;
        const ImportResult result = importer.validatePackageFile({written, kVasoRecZipLimits}, kFileName,
                                                                 [&](ParsedRecord record) { handedOn << record.recordId; });
        EXPECT_EQ(handedOn, handedOnBefore);
        EXPECT_FALSE(result.recordsRead);
        // One error, even in the case where an earlier record fails its checks: the unreadable
        // record makes the whole file invalid, and that replaces what was found before it.
        ASSERT_EQ(result.errors.size(), 1);
        const auto* invalid = std::get_if<InvalidFileError>(&result.errors[0]);
        ASSERT_NE(invalid, nullptr);
        EXPECT_EQ(invalid->details, "Invalid VasoRec package: " + QString::fromStdString(expectedReason));
    }
}

TEST_F(ImportServiceTest, APackageFileThatFailedItsCheckImportsNothing) {
    const test::TempDir folder;
    ZipWriter writer;
    writer.add(QStringLiteral("export.json"), QByteArray(R"({"version":2,"records":[{"id":)"));
    const QString path = test::writeFileIn(folder, "broken.krcd", writer.finish().value());
    const ImportResult checked = importer.validatePackageFile({path, kVasoRecZipLimits}, kFileName, [](ParsedRecord) {});
    ASSERT_FALSE(checked.recordsRead);
    // Small batches could store a first record before the fault in the file is met. The failed
    // check has to stop the import before it reads anything.
    const ImportStats stats =
        test::awaitTask(importer.importPackageFile(checked, DuplicateMode::replace, {.recordsPerBatch = 1}));
    EXPECT_EQ(stats.imported + stats.skipped + stats.replaced, 0);
    EXPECT_TRUE(everyRecord().empty());
}

// The window repaints while a package file's records are stored: the event loop runs between the
// import's steps, so a list refreshed meanwhile sees the records arrive one after another, each
// with its photo.
TEST_F(ImportServiceTest, TheEventLoopRunsBetweenTheRecordsOfAPackageFilesImport) {
    QList<SavedRecord> records;
    QList<LinkSpec> links;
    for (int n = 0; n < 6; ++n) {
        const QString id = QStringLiteral("cccccccc-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0'));
        records << recordMarked(id, "package");
        links << LinkSpec{id, "photo", "photo of " + id.toUtf8()};
    }
    const test::TempDir folder;
    const QString path = test::writeFileIn(folder, "package.krcd", packageOf(records, links));
    const ImportResult checked = importer.validatePackageFile({path, kVasoRecZipLimits}, kFileName, [](ParsedRecord) {});
    ASSERT_TRUE(checked.isValid());
    // The records stored at each turn of the event loop.
    std::set<std::size_t> seen;
    QTimer turns;
    turns.setInterval(0);
    // Counts the stored records at each tick. The timer has an interval of zero, so it fires
    // whenever the event loop gets a turn, and `seen` collects the totals that a list on screen
    // could have shown.
    QObject::connect(&turns, &QTimer::timeout, [&] { seen.insert(everyRecord().size()); });
    turns.start();
    // With no time allowed between turns, the import gives way to the event loop at each step. The
    // batch size of two must not show: odd totals such as 1 and 3 have to be seen too.
    const ImportStats stats = test::awaitTask(importer.importPackageFile(
        checked, DuplicateMode::replace, {.recordsPerBatch = 2, .workBetweenTurns = std::chrono::milliseconds(0)}));
    turns.stop();

    EXPECT_EQ(stats.imported, 6);
    EXPECT_TRUE(stats.warnings.isEmpty()) << stats.warnings.join(" | ").toStdString();
    EXPECT_EQ(everyRecord().size(), 6u);
    // The full total of 6 isn't asked for, as the import may end before the timer fires again.
    for (const std::size_t stored : {0u, 1u, 2u, 3u, 4u, 5u}) EXPECT_TRUE(seen.contains(stored)) << stored;
    for (const SavedRecord& record : records)
        EXPECT_EQ(linksOf(record.id), QStringList{"photo|photo of " + record.id + "|photo.png|-|0"});
}

TEST(AttachmentLinkGroupingTest, LinksAreGroupedByTrimmedRecordIdAndRepeatsDropped) {
    // The first and fifth entries are equal once " r1 " is trimmed, so one is dropped, and the
    // sixth stays because of its caption, which makes two for r1. The text "x", the object without
    // a record id and the one with an empty id belong to no record and are left out.
    const Json attachments = Json::parse(
        R"({"links":[{"recordId":" r1 ","fieldId":"f","sha256":"a"},"x",{"fieldId":"f"},{"recordId":""},)"
        R"({"recordId":"r1","fieldId":"f","sha256":"a"},{"recordId":"r1","fieldId":"f","sha256":"a","caption":"c"},)"
        R"({"recordId":"r2","fieldId":"g","sha256":"b"}]})");
    const auto grouped = groupAttachmentLinks(attachments);
    ASSERT_EQ(grouped.size(), 2);
    EXPECT_EQ(grouped["r1"].size(), 2);
    EXPECT_EQ(grouped["r2"].size(), 1);
    // `links` as an object instead of a list, and attachments that are null, both give an empty
    // map and no error.
    EXPECT_TRUE(groupAttachmentLinks(Json::parse(R"({"links":{}})")).isEmpty());
    EXPECT_TRUE(groupAttachmentLinks(Json()).isEmpty());
}

}  // namespace
}  // namespace import_service_test
}  // namespace sk
