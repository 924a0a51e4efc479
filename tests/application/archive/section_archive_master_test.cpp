/*
 * Builds full backups on one simulated device, restores them on another, and compares stores,
 * photo bytes, profile, sync queue, usage statistics and temporary folders. Most tests share a
 * fixture that fills the source device and leaves the target empty; the edge, size and disk tests
 * set up devices of their own. A restore has two steps, a check that yields a preview and an
 * import that takes that preview, and several tests alter the file or the store between the two to
 * see what the import works out anew. The children are imported as groups, forms, classes,
 * records, then profile, whatever their place in the zip, and the expectations on counts and drawn
 * ids rest on that order.
 */
#include "application/archive/backup_device.h"

#include "application/archive/zip_file_reader.h"
#include "application/sync/delta_sync_queued_mutation.h"
#include "core/logging/log.h"
#include "support/param_name.h"

#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <tuple>

#include <sys/mount.h>

namespace sk {
namespace section_archive_master_test {
namespace {

using test::BackupDevice;
using test::FormsArchiveFixture;

// Both ids begin with "aaaaaaaa", so they can't be mistaken for ids drawn during a restore, which
// the ordering test recognises by their "00000000-" prefix.
const QString kFirstRecord = QStringLiteral("aaaaaaaa-0000-4000-8000-000000000001");
const QString kSecondRecord = QStringLiteral("aaaaaaaa-0000-4000-8000-000000000002");

// Takes the vector by value, so the caller's items keep their order. Comparing two vectors depends
// on order, and two stores may list the same rows differently, so both sides go through here
// first.
template <class T>
std::vector<T> sortedById(std::vector<T> items) {
    std::sort(items.begin(), items.end(), [](const T& a, const T& b) { return a.id < b.id; });
    return items;
}

// Clears the source reference along with setting the source, so that the record stands for one
// made by hand. The restore test later checks that this source survives the trip.
SavedRecord manualRecord(const QString& id) {
    SavedRecord record = test::sampleSavedRecord(id);
    record.source = RecordSource::manual;
    record.sourceReference = std::nullopt;
    return record;
}

// Uses a non-fatal expectation because a fatal one can't be used in a function that returns a
// value. An unreadable file gives an empty list, so the caller's comparison fails as well.
QStringList memberPaths(const QString& file) {
    auto opened = ZipFileReader::open(file, kFullBackupZipLimits);
    EXPECT_TRUE(opened.isSuccess());
    return opened.isSuccess() ? opened.value().paths() : QStringList();
}

// Opens the file as a package instead of a bare zip, under the same limits as memberPaths, because
// the manifest is wanted here in decoded form.
Json manifestOf(const QString& file) {
    auto opened = ArchivePackageCodec::openFile(file, kFullBackupZipLimits);
    EXPECT_TRUE(opened.isSuccess());
    return opened.isSuccess() ? opened.value().manifest : Json::object();
}

// A kind missing from the map counts as 0, so a test can expect 0 without caring whether the
// import left the kind out or stored a zero for it.
std::int64_t countIn(const std::map<ArchivePackageKind, std::int64_t>& counts, ArchivePackageKind kind) {
    const auto found = counts.find(kind);
    return found == counts.end() ? 0 : found->second;
}

// Opening with WriteOnly empties an existing file, which lets a test overwrite a backup in place.
// The file is closed when the function returns, so the bytes are there for whoever opens the
// returned path next.
QString writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// A source device with two groups (one that a form takes its choices from), two forms, a class of
// two, two manual records (one with a photo and its thumbnail) and a personal profile.
class FullBackupTest : public ::testing::Test {
protected:
    // Many expected numbers come from this setup: 2 groups, 2 forms, 1 class with 2 students, 2
    // records and 1 photo. Adding an entity here changes the counts that tests throughout the file
    // assert.
    FullBackupTest() {
        source.storeGroup("g1", "Colours");
        source.storeGroup("g2", "Houses");
        FormTemplate colours = FormsArchiveFixture::templateNamed("f1", "Colours form");
        // The dropdown ties form f1 to group g1, while nothing ties a form to g2. The test that
        // restores forms alone depends on this difference.
        colours.fields = {FormsArchiveFixture::groupDropdown("d1", "g1")};
        // As the form service keeps it: with the group's snapshot.
        colours.fields[0].options.update(Json::parse(
            R"({"optionSourceNameSnapshot": "Colours", "optionSourceVersionSnapshot": 1, "optionSourceItemsSnapshot": ["Red", "Blue"]})"));
        source.storeTemplate(colours);
        source.storeTemplate(FormsArchiveFixture::templateNamed("f2", "Plain form"));
        source.storeClass("c1", "5 Bestari", {"Aisyah", "Badrul"});
        source.storeRecord(manualRecord(kFirstRecord));
        source.storeRecord(manualRecord(kSecondRecord));
        // The photo and its thumbnail are different pictures, so a restore that mixed up the two
        // would be noticed. The record has to be stored before a photo is attached to it.
        source.attach(kFirstRecord, "f1", test::noiseJpeg(40, 30), test::gradientPhotoJpeg(8, 6));
        source.personalise();
    }

    // Each test gets a fresh pair of devices, because the framework creates a new fixture object
    // per test. Nothing is stored on the target until the test does so itself.
    BackupDevice source;
    BackupDevice target;
};

TEST_F(FullBackupTest, ABackupRestoresEveryEntityBlobAndSettingIntoAnEmptyStore) {
    const ArchiveExportResult built = source.build();
    // Fatal, because everything below opens this file.
    ASSERT_FALSE(built.filePath.isEmpty());
    // A full backup is handed over as a file on disk, so the in-memory bytes stay empty.
    EXPECT_TRUE(built.bytes.isEmpty());
    EXPECT_TRUE(built.fileName.startsWith("vaso-scriba-backup-")) << built.fileName.toStdString();
    EXPECT_TRUE(built.fileName.endsWith(".kall"));
    // The backup waits in the temporary folder; the children it was built from are gone.
    EXPECT_EQ(QFileInfo(built.filePath).absolutePath(), source.temporaryFolder());
    EXPECT_EQ(QDir(source.temporaryFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QFileInfo(built.filePath).fileName()});

    // Three orders must not be confused. The zip lists the manifest and checksums first and then
    // the children by path; the manifest's childPackages, checked below, starts with the profile;
    // and the import follows its own priority, starting with the groups.
    EXPECT_EQ(memberPaths(built.filePath),
              (QStringList{"manifest.json", "checksums.json", "packages/classes/classes.kcls", "packages/forms/forms.kfrm",
                           "packages/groups/groups.kgrp", "packages/profile/profile.kapp",
                           "packages/records/records.krcd"}));
    const Json manifest = manifestOf(built.filePath);
    EXPECT_EQ(manifest["packageKind"], "master");
    EXPECT_EQ(manifest["childPackages"],
              Json::parse(R"(["packages/profile/profile.kapp", "packages/forms/forms.kfrm",
                              "packages/classes/classes.kcls", "packages/groups/groups.kgrp",
                              "packages/records/records.krcd"])"));
    EXPECT_EQ(manifest["sections"], Json::parse(R"({"packages": "packages/"})"));
    // The limit is 10 * 1024 * 1024 * 1024 = 10737418240 bytes, written into the manifest as a
    // plain number.
    EXPECT_EQ(manifest["sizeConstraints"], Json::parse(R"({"builder": "in-memory", "maxEstimatedBytes": 10737418240})"));
    EXPECT_EQ(manifest["entityCounts"]["classes"], 1);
    EXPECT_EQ(manifest["entityCounts"]["students"], 2);
    EXPECT_EQ(manifest["entityCounts"]["groups"], 2);
    EXPECT_EQ(manifest["entityCounts"]["records"], 2);

    const ArchiveImportStats stats = target.restore(built.filePath);
    EXPECT_TRUE(stats.errors.isEmpty()) << stats.errors.join(" | ").toStdString();
    EXPECT_EQ(countIn(stats.imported, ArchivePackageKind::records), 2);

    // Deleted entities are included on both sides in these comparisons, so a row that arrived with
    // a changed deletion state, or was lost because it was deleted, would show up as a difference.
    EXPECT_EQ(sortedById(target.layer->groups().getAllIncludingDeleted().value()),
              sortedById(source.layer->groups().getAllIncludingDeleted().value()));
    EXPECT_EQ(sortedById(target.layer->formTemplates().getAllIncludingDeleted().value()),
              sortedById(source.layer->formTemplates().getAllIncludingDeleted().value()));
    EXPECT_EQ(sortedById(target.layer->classGroups().getAllIncludingDeleted().value()),
              sortedById(source.layer->classGroups().getAllIncludingDeleted().value()));
    EXPECT_EQ(sortedById(target.layer->students().getByClassGroupIncludingDeleted("c1").value()),
              sortedById(source.layer->students().getByClassGroupIncludingDeleted("c1").value()));
    for (const QString& id : {kFirstRecord, kSecondRecord}) {
        // Both records are copied, because one field of the restored one is overwritten below
        // before the comparison.
        SavedRecord restored = target.stored(id);
        SavedRecord original = source.stored(id);
        EXPECT_EQ(restored.source, RecordSource::manual);  // a restore keeps the teacher's own records manual
        // The file size is made equal first, so the payload comparison says nothing about this one
        // field and covers the rest of the payload.
        restored.vasoRecFileSizeBytes = original.vasoRecFileSizeBytes;
        // Everything the record carries, as it travels (its snapshots' JSON options are compared as text).
        EXPECT_EQ(savedRecordSyncPayload(restored).dump(), savedRecordSyncPayload(original).dump());
    }
    const auto photos = target.attachments->getAttachmentsForRecord(kFirstRecord).value();
    // Must stop the test when the photo is missing, since the following lines index the first
    // element.
    ASSERT_EQ(photos.size(), 1u);
    // The picture is generated again instead of being kept from the constructor, so this relies on
    // noiseJpeg giving the same bytes for the same width and height.
    EXPECT_EQ(target.attachments->readBlobBytes(photos[0].blob.sha256).value(), test::noiseJpeg(40, 30));
    // Fatal for the same reason as the size check: the optional is dereferenced next.
    ASSERT_TRUE(photos[0].blob.thumbnailSha256);
    EXPECT_EQ(target.attachments->readThumbnailBytes(*photos[0].blob.thumbnailSha256).value(),
              test::gradientPhotoJpeg(8, 6));
    EXPECT_EQ(photos[0].link.caption, QStringLiteral("Front"));
    // The two profiles start out different only through the constructor's personalise call, so
    // equality here shows that the profile child was applied.
    EXPECT_EQ(target.profile.captureState(), source.profile.captureState());
    // Nothing of the restore stays behind in the temporary folder.
    EXPECT_TRUE(QDir(target.temporaryFolder()).isEmpty());
}

// The window repaints during a restore: the event loop runs between its children, so a list
// refreshed meanwhile sees each section arrive in turn.
TEST_F(FullBackupTest, TheEventLoopRunsBetweenTheChildrenOfARestore) {
    const ArchiveExportResult built = source.build();
    const ArchiveImportPreview preview = target.check(built.filePath);
    ASSERT_TRUE(preview.isValid()) << preview.errors.join(" | ").toStdString();
    // Groups, forms, classes and records in the store at each turn of the event loop.
    using Counts = std::tuple<std::size_t, std::size_t, std::size_t, std::size_t>;
    // A set keeps each distinct state once, however many turns see it, and forgets when it was
    // seen. Order can still be read from it: {2, 0, 0, 0} can occur only while the groups are in
    // and the forms are not, so finding each step proves the sequence.
    std::set<Counts> seen;
    QTimer turns;
    // With an interval of 0 the timer fires each time the event loop comes round, so it samples
    // the store as often as the import gives way. If the import never returned to the loop, the
    // intermediate states would be missing from the set.
    turns.setInterval(0);
    // The callback captures the local variables by reference. The set is declared before the
    // timer, so it outlives the timer.
    QObject::connect(&turns, &QTimer::timeout, [&] {
        seen.insert({target.layer->groups().getAllIncludingDeleted().value().size(),
                     target.layer->formTemplates().getAllIncludingDeleted().value().size(),
                     target.layer->classGroups().getAllIncludingDeleted().value().size(),
                     target.layer->savedRecords().getAll().value().size()});
    });
    turns.start();
    auto restored = test::awaitTask(target.packages->importArchive(preview, ArchiveDuplicateMode::replace));
    // Stopped as soon as the import ends, so later uses of the event loop add no more samples.
    turns.stop();
    ASSERT_TRUE(restored.isSuccess());
    EXPECT_TRUE(restored.value().errors.isEmpty()) << restored.value().errors.join(" | ").toStdString();

    // The children go in groups, forms, classes, records, then the profile.
    for (const Counts& step : {Counts{2, 0, 0, 0}, Counts{2, 2, 0, 0}, Counts{2, 2, 1, 0}, Counts{2, 2, 1, 2}})
        EXPECT_TRUE(seen.contains(step)) << std::get<0>(step) << " " << std::get<1>(step) << " " << std::get<2>(step)
                                         << " " << std::get<3>(step);
}

TEST_F(FullBackupTest, RestoringTheSameBackupAgainRecognisesEveryRecordAsUnchanged) {
    const ArchiveExportResult built = source.build();
    ASSERT_TRUE(target.restore(built.filePath).errors.isEmpty());
    // The target now holds identical copies, so both records must be counted as skipped and none
    // as replaced. The photo count at the end shows that the second run didn't link the same photo
    // again.
    const ArchiveImportStats again = target.restore(built.filePath);
    EXPECT_TRUE(again.errors.isEmpty()) << again.errors.join(" | ").toStdString();
    EXPECT_EQ(countIn(again.skipped, ArchivePackageKind::records), 2);
    EXPECT_EQ(countIn(again.replaced, ArchivePackageKind::records), 0);
    EXPECT_EQ(target.attachments->getAttachmentsForRecord(kFirstRecord).value().size(), 1u);
}

// The backup at `path` written again with its records child replaced by a package of 250 records
// that read, followed by one that fails the package's checks.
void replaceRecordsChildWithOneThatFailsAtItsEnd(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    auto decoded = ArchivePackageCodec::decode(file.readAll(), kFullBackupZipLimits);
    // Closed before the same path is written again at the end of this function.
    file.close();
    ASSERT_TRUE(decoded.isSuccess());
    // The 250 good records come first, so a restore that stored records while still reading would
    // already have written some by the time it met the bad one. The caller then expects an empty
    // store.
    Json records = Json::array();
    for (int n = 0; n < 250; ++n)
        records.push_back(savedRecordSyncPayload(
            manualRecord(QStringLiteral("bbbbbbbb-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0')))));
    // This record has an id and nothing else, which makes it fail the checks. Its number lies far
    // beyond 0 to 249, so it can't fail as a duplicate instead.
    records.push_back(Json{{"id", "bbbbbbbb-0000-4000-8000-999999999999"}});
    const Json document{{"version", 2}, {"exportedAt", "2026-01-01T00:00:00.000Z"}, {"records", records}};
    auto child = VasoRecPackageCodec::encodeArchive(document, {});
    ASSERT_TRUE(child.isSuccess());
    ArchivePackageEntries entries;
    for (const auto& [member, bytes] : decoded.value().files) {
        // The manifest goes to encode as a separate argument and the checksums must match the
        // swapped child, so neither old member is copied over. The manifest itself is reused as it
        // was and still counts 2 records.
        if (member == "manifest.json" || member == "checksums.json") continue;
        entries.emplace_back(member, member == "packages/records/records.krcd" ? child.value() : bytes);
    }
    auto backup = ArchivePackageCodec::encode(entries, decoded.value().manifest);
    ASSERT_TRUE(backup.isSuccess());
    // Writes to the same path, so a preview made earlier now refers to the changed file.
    writeFile(path, backup.value());
}

TEST_F(FullBackupTest, ABackupFileChangedAfterItsCheckHasItsRecordsCheckedAgainBeforeAnyIsStored) {
    const ArchiveExportResult built = source.build();
    // This preview describes the file before the swap and is valid. The import below receives it
    // unchanged, so it can refuse the records only by looking at the file again.
    const ArchiveImportPreview preview = target.check(built.filePath);
    ASSERT_TRUE(preview.isValid()) << preview.errors.join(" | ").toStdString();
    replaceRecordsChildWithOneThatFailsAtItsEnd(built.filePath);
    // A fatal assertion inside the helper ends the helper alone, so the caller has to ask whether
    // one failed before going on.
    if (HasFatalFailure()) return;

    auto restored = test::awaitTask(target.packages->importArchive(preview, ArchiveDuplicateMode::replace));
    // The import as a whole succeeds even though one child was refused. Failures of single
    // children are reported in the errors of the statistics, so callers must look at both.
    ASSERT_TRUE(restored.isSuccess());
    const ArchiveImportStats& stats = restored.value();
    EXPECT_EQ(countIn(stats.imported, ArchivePackageKind::records), 0);
    ASSERT_FALSE(stats.errors.isEmpty());
    // Deleted rows are included, so records that were stored and then marked as deleted would be
    // found too.
    EXPECT_TRUE(target.layer->savedRecords().getAllIncludingDeleted().value().empty())
        << "no record of a records child that fails its checks is stored";
    // The other children, unchanged, are restored.
    EXPECT_EQ(target.layer->groups().getAllIncludingDeleted().value().size(), 2u);
    // Checked again now, the file restores as its new check says.
    EXPECT_EQ(target.check(built.filePath).errors, stats.errors);
}

TEST_F(FullBackupTest, ARestoreAfterItsCheckAsksTheStoreAgainWhichRecordsItHolds) {
    const ArchiveExportResult built = source.build();
    // At this point the target is empty, so the check sees both records as new.
    const ArchiveImportPreview preview = target.check(built.filePath);
    ASSERT_TRUE(preview.isValid()) << preview.errors.join(" | ").toStdString();
    // Between the check and the restore, one of the backup's records is saved here.
    target.storeRecord(manualRecord(kSecondRecord));
    // In skip mode the result must be 1 imported and 1 skipped. An import that trusted what the
    // check had seen would count 2 imported and miss the record saved in between.
    auto restored = test::awaitTask(target.packages->importArchive(preview, ArchiveDuplicateMode::skip));
    ASSERT_TRUE(restored.isSuccess());
    EXPECT_TRUE(restored.value().errors.isEmpty()) << restored.value().errors.join(" | ").toStdString();
    EXPECT_EQ(countIn(restored.value().imported, ArchivePackageKind::records), 1);
    EXPECT_EQ(countIn(restored.value().skipped, ArchivePackageKind::records), 1);
}

// The path order in the zip is classes, forms, groups, profile, records, which differs from the
// import order, so a restore that simply followed the zip would fail here.
TEST_F(FullBackupTest, ChildrenAreRestoredGroupsFormsClassesRecordsProfileWhateverTheirOrderInTheZip) {
    const ArchiveExportResult built = source.build();
    ASSERT_TRUE(target.restore(built.filePath).errors.isEmpty());
    // Everything is here now: each child's copies take fresh ids in the order the children run.
    const QString firstCopyId = target.ids.next();
    ASSERT_TRUE(target.restore(built.filePath, ArchiveDuplicateMode::duplicate).errors.isEmpty());
    // The fixture's own ids sort after the drawn ones; a copy's id is drawn after `firstCopyId`.
    const auto isCopy = [&firstCopyId](const QString& id) {
        // The prefix test is needed besides the comparison, because ids such as "g1" or those
        // starting with "aaaaaaaa" also sort after the marker without being copies.
        return id.startsWith("00000000-0000-4000-8000-") && id > firstCopyId;
    };
    const auto copiesOf = [&isCopy](const auto& items) {
        QStringList copies;
        for (const auto& item : items)
            if (isCopy(item.id)) copies << item.id;
        copies.sort();
        return copies;
    };
    // Records get their own loop because their list holds shared pointers, which copiesOf, written
    // for plain items, can't read.
    QStringList records;
    const SavedRecordList stored = target.layer->savedRecords().getAllIncludingDeleted().value();
    for (const SharedSavedRecord& record : stored)
        if (isCopy(record->id)) records << record->id;
    records.sort();
    const QStringList groups = copiesOf(target.layer->groups().getAllIncludingDeleted().value());
    const QStringList forms = copiesOf(target.layer->formTemplates().getAllIncludingDeleted().value());
    const QStringList classes = copiesOf(target.layer->classGroups().getAllIncludingDeleted().value());
    ASSERT_FALSE(groups.isEmpty());
    ASSERT_FALSE(forms.isEmpty());
    ASSERT_FALSE(classes.isEmpty());
    ASSERT_EQ(records.size(), 2);
    // The last id of one kind lies below the first id of the next, so each child drew all its ids
    // before the next child drew its first. Sorting the lists is what makes first() and last() the
    // lowest and highest id.
    EXPECT_LT(groups.last(), forms.first());
    EXPECT_LT(forms.last(), classes.first());
    EXPECT_LT(classes.last(), records.first());
}

// Only the extension decides: "a/FORMS.KFRM" gives 1 in spite of its folder and capitals. A nested
// full backup comes after the known sections with 5, and 6 is for the rest, including "kgrp",
// which has no dot and so no extension.
TEST(ChildImportPriority, ByExtensionInAnyCase) {
    const std::vector<std::pair<const char*, int>> cases{
        {"packages/groups/groups.kgrp", 0}, {"a/FORMS.KFRM", 1},  {"x.kcls", 2}, {"x.krcd", 3},
        {"x.kapp", 4},                      {"nested.Kall", 5},   {"notes.txt", 6}, {"kgrp", 6}};
    for (const auto& [path, priority] : cases) {
        // Names the path in the failure message, as the comparison itself would show only two
        // numbers.
        SCOPED_TRACE(path);
        EXPECT_EQ(SectionArchiveService::childImportPriority(QString::fromUtf8(path)), priority);
    }
}

TEST(FullBackupEdges, AnEmptyDeviceBacksUpItsProfileAloneAndRestoresIt) {
    BackupDevice source;
    BackupDevice target;
    const ArchiveExportResult built = source.build();
    // Sections without entities get no child package at all, neither in the manifest nor in the
    // zip. The profile is written even when nothing else is there to save.
    EXPECT_EQ(manifestOf(built.filePath)["childPackages"], Json::parse(R"(["packages/profile/profile.kapp"])"));
    EXPECT_EQ(memberPaths(built.filePath), (QStringList{"manifest.json", "checksums.json", "packages/profile/profile.kapp"}));
    const ArchiveImportStats stats = target.restore(built.filePath);
    EXPECT_TRUE(stats.errors.isEmpty()) << stats.errors.join(" | ").toStdString();
    EXPECT_EQ(countIn(stats.imported, ArchivePackageKind::profile), 1);
}

TEST_F(FullBackupTest, SectionsWithoutGroupsGiveTheFormsTheBackupsGroupsWithoutRestoringTheGroupsChild) {
    const ArchiveExportResult built = source.build();
    // The nullopt leaves the conflict overrides unset; the set after it limits the restore to the
    // kinds it names.
    const ArchiveImportStats stats = target.restore(built.filePath, ArchiveDuplicateMode::replace, std::nullopt,
                                                    std::set<ArchivePackageKind>{ArchivePackageKind::forms});
    EXPECT_TRUE(stats.errors.isEmpty()) << stats.errors.join(" | ").toStdString();
    EXPECT_EQ(target.layer->formTemplates().getAll().value().size(), 2u);
    // The form's own group comes along with it; the other one, only in the groups child, does not.
    EXPECT_TRUE(target.layer->groups().getById("g1").isSuccess());
    EXPECT_TRUE(target.layer->groups().getById("g2").isFailure());
    EXPECT_TRUE(target.layer->classGroups().getAll().value().empty());
    EXPECT_TRUE(target.layer->savedRecords().getAll().value().empty());
}

TEST_F(FullBackupTest, KeepingTheLocalProfileLeavesItUntouched) {
    const ArchiveExportResult built = source.build();
    // Taken before the restore, so the comparison below is with the target's own profile and not
    // with the source's.
    const AppProfileState local = target.profile.captureState();
    ArchiveImportConflictOverrides overrides;
    overrides.applyIncomingProfile = false;
    // The override affects the profile alone: its count stays at 0 while both forms are still
    // restored.
    const ArchiveImportStats stats = target.restore(built.filePath, ArchiveDuplicateMode::replace, overrides);
    EXPECT_TRUE(stats.errors.isEmpty()) << stats.errors.join(" | ").toStdString();
    EXPECT_EQ(target.profile.captureState(), local);
    EXPECT_EQ(countIn(stats.imported, ArchivePackageKind::profile), 0);
    EXPECT_EQ(target.layer->formTemplates().getAll().value().size(), 2u);
}

TEST_F(FullBackupTest, AnEmptySelectionRestoresNothing) {
    const ArchiveExportResult built = source.build();
    // An empty set is not the same as leaving the argument out. Without a selection, as in the
    // tests above, the children are restored; with an empty one the restore stops with an error
    // and stores nothing.
    const ArchiveImportStats stats =
        target.restore(built.filePath, ArchiveDuplicateMode::replace, std::nullopt, std::set<ArchivePackageKind>{});
    EXPECT_EQ(stats.errors, QStringList{"Select at least one section to restore from the full backup."});
    EXPECT_TRUE(target.layer->groups().getAll().value().empty());
}

// A backup of the source's groups and a child named as forms whose manifest names a full backup.
QString backupWithNestedChild(BackupDevice& device) {
    // The same group bytes go into the outer backup and into the nested one, so the restored
    // groups can be counted without regard to the nested copy.
    const QByteArray groups = device.packages->buildGroupsArchive(device.layer->groups().getAll().value()).value().bytes;
    const Json masterSections{{"packages", "packages/"}};
    // The manifest says full backup, while the path given to it below ends in .kfrm. By its
    // extension the child is ranked as forms with priority 1, so it can be recognised as nested
    // only from its manifest.
    const QByteArray nested =
        ArchivePackageCodec::encode({{"packages/groups/groups.kgrp", groups}},
                                    device.packages->buildManifest({}, ArchivePackageKind::master, masterSections))
            .value();
    const QByteArray backup =
        ArchivePackageCodec::encode({{"packages/groups/groups.kgrp", groups}, {"packages/nested/nested.kfrm", nested}},
                                    device.packages->buildManifest({}, ArchivePackageKind::master, masterSections))
            .value();
    return writeFile(device.dataPath("nested.kall"), backup);
}

TEST_F(FullBackupTest, ANestedBackupIsReportedWhileTheOtherChildrenAreRestored) {
    const ArchiveImportStats stats = target.restore(backupWithNestedChild(source));
    // The error list is compared whole, so the nested child must give this one message and the
    // groups child none.
    EXPECT_EQ(stats.errors, QStringList{"Nested full backup archives are not supported."});
    EXPECT_EQ(target.layer->groups().getAll().value().size(), 2u);
}

TEST_F(FullBackupTest, ABackupWithoutChildPackagesIsRefused) {
    // The package is well formed and its manifest names a full backup, but its one member lies
    // outside "packages/". It is refused for having no children, not for being unreadable.
    const QByteArray empty = ArchivePackageCodec::encode({{"notes/readme.txt", "hello"}},
                                                         source.packages->buildManifest({}, ArchivePackageKind::master,
                                                                                        Json{{"packages", "packages/"}}))
                                 .value();
    const QString file = writeFile(source.dataPath("empty.kall"), empty);
    EXPECT_EQ(target.check(file).errors, QStringList{"Full backup archive does not contain any child packages."});
    // The same checks hold for a backup given as bytes.
    const ArchiveImportPreview fromBytes = test::awaitTask(target.packages->validateArchive(empty, "empty.kall"));
    EXPECT_EQ(fromBytes.errors, QStringList{"Full backup archive does not contain any child packages."});
}

TEST_F(FullBackupTest, ABackupGivenAsBytesIsCheckedAndRestoredThroughFiles) {
    const ArchiveExportResult built = source.build();
    QFile file(built.filePath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The bytes are handed over once, at the check. The import gets the preview alone, so the
    // preview must lead it to the content.
    const ArchiveImportPreview preview = test::awaitTask(target.packages->validateArchive(file.readAll(), "backup.kall"));
    ASSERT_TRUE(preview.isValid()) << preview.errors.join(" | ").toStdString();
    const auto stats = test::awaitTask(target.packages->importArchive(preview, ArchiveDuplicateMode::replace));
    ASSERT_TRUE(stats.isSuccess());
    EXPECT_TRUE(stats.value().errors.isEmpty());
    EXPECT_EQ(target.layer->savedRecords().getAll().value().size(), 2u);
}

// What a restore leaves stored and queued for sync on a device, apart from the queue's own ids and times.
struct RestoredState {
    // Kept as text and sorted by restoredStateOf, so the order in which a store lists its records
    // doesn't matter.
    std::vector<std::string> records;
    // Links and blobs run in parallel: the blob at an index holds the bytes of the link at the
    // same index.
    std::vector<AttachmentLink> links;
    std::vector<QByteArray> blobs;
    // Entity kind, entity id, mutation kind and payload text, in the order of the queue. They are
    // not sorted, so two restores that queue the same changes in a different order count as
    // different.
    std::vector<std::tuple<QString, QString, QString, std::string>> queued;
    std::vector<Group> groups;
    std::vector<FormTemplate> forms;
    std::vector<ClassGroup> classes;
    // Compares member by member, so a field added to the struct takes part in the comparison
    // without further work.
    bool operator==(const RestoredState&) const = default;
};

RestoredState restoredStateOf(BackupDevice& device) {
    RestoredState state;
    // The result is kept in a variable because the loop runs over what its value() gives. Looping
    // over the value of a temporary could leave the loop reading a result that is already gone.
    // The attachments below are held for the same reason.
    const auto records = device.layer->savedRecords().getAllIncludingDeleted();
    for (const SharedSavedRecord& record : records.value()) state.records.push_back(savedRecordSyncPayload(*record).dump());
    std::sort(state.records.begin(), state.records.end());
    // Only the first record is looked at, since it is the one the fixture gives a photo.
    const auto attachments = device.attachments->getAttachmentsForRecord(kFirstRecord);
    for (const AttachmentWithBlob& attachment : attachments.value()) {
        state.links.push_back(attachment.link);
        state.blobs.push_back(device.attachments->readBlobBytes(attachment.blob.sha256).value());
    }
    for (const DeltaSyncQueuedMutation& entry : device.outbox->loadPending())
        state.queued.emplace_back(entry.entityKind, entry.entityId, entry.mutationKind, entry.payload.dump());
    state.groups = sortedById(device.layer->groups().getAllIncludingDeleted().value());
    state.forms = sortedById(device.layer->formTemplates().getAllIncludingDeleted().value());
    state.classes = sortedById(device.layer->classGroups().getAllIncludingDeleted().value());
    return state;
}

// A restore right after its check relies on the checksums its check verified; one whose file was
// touched since, or one of a backup given as bytes, verifies them again. Each stores and queues the
// same.
TEST_F(FullBackupTest, ARestoreStoresAndQueuesTheSameWhetherItFollowsItsCheckOrNot) {
    const ArchiveExportResult built = source.build();
    QFile file(built.filePath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Read before any of the restores runs, so the way that starts from bytes is unaffected when
    // another way changes the file's time.
    const QByteArray bytes = file.readAll();
    file.close();
    const auto restoreAfterCheck = [&](BackupDevice& device) { return device.restore(built.filePath); };
    const auto restoreAfterTouch = [&](BackupDevice& device) {
        const ArchiveImportPreview preview = device.check(built.filePath);
        QFile touched(built.filePath);
        // ReadWrite keeps the content, where WriteOnly would empty the file. Only the modification
        // time is meant to change.
        EXPECT_TRUE(touched.open(QIODevice::ReadWrite));
        // The time is set 60 seconds ahead, so it differs from the one seen at the check even on a
        // file system with coarse timestamps.
        EXPECT_TRUE(touched.setFileTime(QDateTime::currentDateTimeUtc().addSecs(60), QFileDevice::FileModificationTime));
        touched.close();
        return test::awaitTask(device.packages->importArchive(preview, ArchiveDuplicateMode::replace)).value();
    };
    const auto restoreFromBytes = [&](BackupDevice& device) {
        const ArchiveImportPreview preview = test::awaitTask(device.packages->validateArchive(bytes, "backup.kall"));
        return test::awaitTask(device.packages->importArchive(preview, ArchiveDuplicateMode::replace)).value();
    };
    // The order matters: touching the file changes it for whatever follows, so the plain restore
    // runs before it and provides the state the other two are compared with.
    const std::vector<std::pair<const char*, std::function<ArchiveImportStats(BackupDevice&)>>> ways{
        {"after its check", restoreAfterCheck}, {"after the file was touched", restoreAfterTouch},
        {"from bytes", restoreFromBytes}};
    std::optional<RestoredState> first;
    for (const auto& [way, restore] : ways) {
        SCOPED_TRACE(way);
        // Each way gets a device of its own, so nothing restored by one is already there for the
        // next.
        BackupDevice device;
        const ArchiveImportStats stats = restore(device);
        EXPECT_TRUE(stats.errors.isEmpty()) << stats.errors.join(" | ").toStdString();
        EXPECT_EQ(countIn(stats.imported, ArchivePackageKind::records), 2);
        EXPECT_TRUE(QDir(device.temporaryFolder()).isEmpty());
        RestoredState state = restoredStateOf(device);
        EXPECT_EQ(state.records.size(), 2u);
        EXPECT_EQ(state.blobs.size(), 1u);
        // Without this, devices that queued nothing at all would agree with one another and the
        // comparison would pass.
        EXPECT_FALSE(state.queued.empty());
        if (!first) first = std::move(state);
        else EXPECT_TRUE(state == *first);
    }
}

TEST_F(FullBackupTest, SavingMovesTheBuiltFileIntoPlace) {
    const ArchiveExportResult built = source.build();
    // Read in advance because saving takes the built file away. The lambda's own file object
    // closes the file before the move.
    const QByteArray bytes = [&] {
        QFile file(built.filePath);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }();
    // The answer has no extension, and the save is expected to add it: "saved/backup" becomes
    // "saved/backup.kall".
    source.saveDialog.answers = {source.dataPath("saved/backup")};
    const auto saved = source.packages->saveArchive(built);
    ASSERT_TRUE(saved.isSuccess());
    EXPECT_EQ(saved.value(), source.dataPath("saved/backup.kall"));
    QFile file(saved.value());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytes);
    EXPECT_FALSE(QFileInfo::exists(built.filePath));
}

// What one import records in the usage statistics: the number of import events and the count
// the newest one carries.
struct UsageCase {
    const char* name;
    // Takes the base fixture because UsageTest can't be named yet: that class needs UsageCase for
    // its parameter. The cases cast the reference back, which is valid because the test passes
    // itself.
    std::function<ArchiveImportStats(FullBackupTest&)> import;
    // False means the counter stays at 0 and no event is read, so importedCount goes unused.
    bool recorded;
    // Text, because the event's metadata holds its values as strings.
    const char* importedCount;
};

// The import helpers are public because the lambdas of the cases call them from outside the class.
class UsageTest : public FullBackupTest, public ::testing::WithParamInterface<UsageCase> {
public:
    ArchiveImportStats importGroupsTwice() {
        const QByteArray package = source.packages->buildGroupsArchive(source.layer->groups().getAll().value()).value().bytes;
        // One preview serves both imports. The first import stores the groups and passes false as
        // its last argument, which keeps it out of the statistics; the second finds both groups
        // present, skips them and is the one counted, with "0".
        const ArchiveImportPreview preview = test::awaitTask(target.packages->validateArchive(package, "groups.kgrp"));
        (void)test::awaitTask(target.packages->importArchive(preview, ArchiveDuplicateMode::skip, std::nullopt, std::nullopt, false));
        return test::awaitTask(target.packages->importArchive(preview, ArchiveDuplicateMode::skip)).value();
    }
    ArchiveImportStats importNestedOnly() {
        // Selecting the full-backup kind alone leaves the groups child out, so nothing changes and
        // the nested child's error is all that remains.
        return target.restore(backupWithNestedChild(source), ArchiveDuplicateMode::replace, std::nullopt,
                              std::set<ArchivePackageKind>{ArchivePackageKind::master});
    }
    ArchiveImportStats importProfileKeptLocal() {
        const QByteArray package = source.packages->buildProfileArchive().value().bytes;
        const ArchiveImportPreview preview = test::awaitTask(target.packages->validateArchive(package, "profile.kapp"));
        ArchiveImportConflictOverrides overrides;
        // Keeping the local profile means nothing changes, yet nothing fails either, so the import
        // is still recorded, with a count of "0".
        overrides.applyIncomingProfile = false;
        return test::awaitTask(target.packages->importArchive(preview, ArchiveDuplicateMode::replace, overrides)).value();
    }
};

TEST_P(UsageTest, AnImportIsCountedWhenNothingFailedOrSomethingChanged) {
    const ArchiveImportStats stats = GetParam().import(*this);
    const UsageStatsState usage = target.usage->getState();
    EXPECT_EQ(usage.counter("archives_imported"), GetParam().recorded ? 1 : 0);
    // A case that records nothing has no event to inspect, so it ends here.
    if (!GetParam().recorded) return;
    ASSERT_FALSE(usage.recentEvents.empty());
    // The newest event is at the front of the list.
    const auto& metadata = usage.recentEvents.front().metadata;
    ASSERT_EQ(metadata.size(), 1u);
    EXPECT_EQ(metadata[0], (std::pair<QString, QString>{"importedCount", GetParam().importedCount}));
    EXPECT_TRUE(stats.errors.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UsageTest,
    ::testing::Values(
        UsageCase{"errorsOnlyRecordNothing", [](FullBackupTest& fixture) { return static_cast<UsageTest&>(fixture).importNestedOnly(); },
                  false, ""},
        UsageCase{"skipsOnlyRecordCountZero",
                  [](FullBackupTest& fixture) { return static_cast<UsageTest&>(fixture).importGroupsTwice(); }, true, "0"},
        UsageCase{"aProfileKeptLocalRecordsCountZero",
                  [](FullBackupTest& fixture) { return static_cast<UsageTest&>(fixture).importProfileKeptLocal(); }, true, "0"}),
    [](const ::testing::TestParamInfo<UsageCase>& row) { return test::paramName(row.index, row.param.name); });

TEST_F(FullBackupTest, APreviewWithErrorsGivesExactlyThemAndCountsNothing) {
    // Made by hand with errors and no content, so an import that went on in spite of the errors
    // would have nothing to read.
    ArchiveImportPreview preview;
    preview.expectedKind = ArchivePackageKind::groups;
    preview.errors = {"Groups archive is missing sections/groups.json."};
    preview.warnings = {"ignored"};
    const auto stats = test::awaitTask(target.packages->importArchive(preview, ArchiveDuplicateMode::replace));
    // Errors in the preview don't make the call itself fail. They come back in the statistics,
    // while the preview's warnings are dropped.
    ASSERT_TRUE(stats.isSuccess());
    EXPECT_EQ(stats.value().errors, preview.errors);
    EXPECT_TRUE(stats.value().warnings.isEmpty());
    EXPECT_EQ(target.usage->getState().counter("archives_imported"), 0);
}

// The number is padded to 12 digits, so 42 gives an id ending in "-000000000042" and the ids sort
// as text in the order of their numbers.
QString recordId(int n) { return QStringLiteral("bbbbbbbb-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0')); }

// A small record of one mark, so that twelve thousand of them stay quick to write and read.
SavedRecord markRecord(int n) {
    SavedRecord record;
    record.id = recordId(n);
    record.savedAt = FormsArchiveFixture::kThen;
    record.source = RecordSource::manual;
    record.templateSnapshot.title = QStringLiteral("Mark");
    record.templateSnapshot.fields = {FieldSnapshot{QStringLiteral("f1"), QStringLiteral("Score"), std::nullopt,
                                                    QStringLiteral("number"), Json::object()}};
    // The mark equals the record's own number, so a record's content can be checked from its id
    // alone: record 11,998 must hold 11,998.
    record.commonValues = Json{{"f1", n}};
    return record;
}

// Drops what the import logs for each of twelve thousand records: writing it is most of the test.
class SilentLog final : public LogSink {
public:
    void write(const LogRecord&) override {}
};

// Run as a test of its own (FullBackupOf12000Records in tests/CMakeLists.txt): it takes as long as
// the rest of the suite.
TEST(FullBackupRecords, ABackupOf12000RecordsRestoresEveryOne) {
    // Skipped unless the environment variable is set; its value plays no part.
    if (!qEnvironmentVariableIsSet("SK_FULL_BACKUP_OF_12000_RECORDS")) GTEST_SKIP() << "run by FullBackupOf12000Records";
    SilentLog silent;
    // The sink is passed by pointer. Being declared after the silent log, this guard is destroyed
    // before it, so the log outlives its use.
    const ScopedLogSink quiet(&silent);
    BackupDevice source;
    for (int n = 0; n < 12'000; ++n) source.storeRecord(markRecord(n));
    // The photo hangs on the last record stored, so finding it on the target shows that
    // attachments are restored at the far end of the list too.
    source.attach(recordId(11'999), "f1", test::noiseJpeg(20, 20));
    const ArchiveExportResult built = source.build();
    EXPECT_TRUE(built.warnings.isEmpty()) << built.warnings.join(" | ").toStdString();
    EXPECT_EQ(manifestOf(built.filePath)["entityCounts"]["records"], 12'000);

    BackupDevice target;
    const ArchiveImportPreview preview = target.check(built.filePath);
    EXPECT_TRUE(preview.isValid()) << preview.errors.join(" | ").toStdString();
    // Relies on the records being the last entry of the preview's counts.
    EXPECT_EQ(preview.entityCounts.back(), (std::pair<QString, std::int64_t>{"records", 12'000}));
    auto restored = test::awaitTask(target.packages->importArchive(preview, ArchiveDuplicateMode::replace));
    ASSERT_TRUE(restored.isSuccess());
    const ArchiveImportStats& stats = restored.value();
    EXPECT_TRUE(stats.errors.isEmpty()) << stats.errors.join(" | ").toStdString();
    EXPECT_EQ(countIn(stats.imported, ArchivePackageKind::records), 12'000);
    const SavedRecordList everyRecord = target.layer->savedRecords().getAll().value();
    ASSERT_EQ(everyRecord.size(), 12'000u);
    EXPECT_EQ(*target.layer->savedRecords().getById(recordId(11'998)).value().commonValues.find("f1"), 11'998);
    const auto photos = target.attachments->getAttachmentsForRecord(recordId(11'999)).value();
    ASSERT_EQ(photos.size(), 1u);
    EXPECT_EQ(target.attachments->readBlobBytes(photos[0].blob.sha256).value(), test::noiseJpeg(20, 20));
}

// A file of `bytes` in the device's attachment folder that the storage overview counts with the
// records, made sparse so that it takes no room on the disk.
void countedFileOf(BackupDevice& device, std::int64_t bytes) {
    const QString folder = device.layer->appDataDirectory() + QStringLiteral("/attachments/ab");
    ASSERT_TRUE(QDir().mkpath(folder));
    // The name is 64 characters long: "ab" replaces the first two of 64 letters "a", which makes
    // it match the folder "ab" it lies in.
    QFile file(folder + QLatin1Char('/') + QString(64, QLatin1Char('a')).replace(0, 2, "ab"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(bytes));
}

TEST(FullBackupSize, AnEstimateAboveTenGibibytesIsRefusedAndTheLimitItselfWarns) {
    BackupDevice source;
    // Even a new device has some bytes counted, so they are measured first and subtracted. If they
    // came to 100, the file would be the limit minus 99 bytes, and together they would be exactly
    // one byte over.
    const std::int64_t before = test::awaitTask(source.packages->estimateMasterArchiveIncludedBytes());
    countedFileOf(source, kMaxFullBackupEstimatedBytes - before + 1);
    const auto refused = test::awaitTask(source.packages->buildMasterArchive());
    ASSERT_TRUE(refused.isFailure());
    // Both figures read 10 GB because a single byte too many disappears in the rounding.
    EXPECT_EQ(refused.error().detail(),
              "Full backup is too large to export safely. Included data is estimated at 10 GB while the safe in-memory "
              "limit is 10 GB. Full backups include only forms, classes, groups, and saved records. Cache and other "
              "auxiliary app data are excluded.");

    // Replaces the earlier file under the same name, so the total drops by one byte to exactly the
    // limit. That is still allowed and only gives a warning.
    countedFileOf(source, kMaxFullBackupEstimatedBytes - before);
    const auto atLimit = test::awaitTask(source.packages->buildMasterArchive());
    // Twice the limit is 20 GiB, room for the children and the backup built from them. The free
    // space depends on the machine, so both outcomes are accepted and each is checked by its own
    // message.
    if (QStorageInfo(source.temporaryFolder()).bytesAvailable() < 2 * kMaxFullBackupEstimatedBytes) {
        // This disk could not hold such a backup: it is refused for that, not for its size.
        ASSERT_TRUE(atLimit.isFailure());
        EXPECT_EQ(atLimit.error().detail(), "Not enough free disk space to build this backup.");
        return;
    }
    ASSERT_TRUE(atLimit.isSuccess()) << atLimit.error().message().toStdString();
    EXPECT_EQ(atLimit.value().warnings,
              QStringList{"Large full backup detected (10 GB estimated). Export may take longer and requires enough "
                          "free disk space."});
}

TEST(FullBackupDisk, ABackupTheTemporaryDiskCannotHoldIsRefusedBeforeAnythingIsWritten) {
    BackupDevice source;
    const std::string disk = (source.home.path() / "small-disk").string();
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(disk)));
    // Only a small file system of its own makes the shortage certain whatever the machine's disk.
    // Without the right to mount one, the test is skipped.
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=1m") != 0) GTEST_SKIP() << "mounting a small tmpfs needs root";
    // Only the temporary folder moves to the small disk; the device's data stays where it was. The
    // change has to come before the build, which writes its files there.
    source.platform.temporary = QString::fromStdString(disk);
    // About 1.5 MB of records' files: the children and the backup need twice that.
    const QString folder = source.layer->appDataDirectory() + QStringLiteral("/attachments/cd");
    ASSERT_TRUE(QDir().mkpath(folder));
    // As in countedFileOf, the name has 64 characters and begins with the name of its folder.
    writeFile(folder + QLatin1Char('/') + QString(64, QLatin1Char('c')).replace(0, 2, "cd"), test::noiseJpeg(900, 700));
    source.storeRecord(manualRecord(kFirstRecord));

    const auto built = test::awaitTask(source.packages->buildMasterArchive());
    ASSERT_TRUE(built.isFailure());
    EXPECT_EQ(built.error().detail(), "Not enough free disk space to build this backup.");
    // Checked while the small disk is still mounted. After unmounting, the path would show the
    // empty folder underneath and the check would prove nothing.
    EXPECT_TRUE(QDir(source.temporaryFolder()).isEmpty());
    ::umount2(disk.c_str(), MNT_DETACH);
}

}  // namespace
}  // namespace section_archive_master_test
}  // namespace sk
