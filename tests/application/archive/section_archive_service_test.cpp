/*
 * Exercises the export and import of groups as archive packages, on top of a data layer fixture
 * with a fixed clock, a scripted save dialog and a scripted share sheet. Groups go into the
 * service, come out as package bytes, and are decoded again or imported over groups stored
 * beforehand. Import tests then compare the counts, messages and id map the service returns with
 * what the repository holds afterwards. Saving and sharing tests look at the file or name that
 * results and at the usage count. Many cases are rows of tables, so a new rule usually means a new
 * row rather than a new test body.
 */
#include "application/archive/section_archive_service.h"

#include "application/archive/archive_group_json.h"
#include "application/archive/archive_package_reading.h"
#include "application/await_task.h"
#include "application/data_layer_fixture.h"
#include "application/export/scripted_export_platform.h"
#include "support/param_name.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace sk {
namespace section_archive_service_test {
namespace {

// A whole second, so the millisecond text written to JSON loses nothing and a decoded group can
// equal the one that was packaged.
const Timestamp kThen = Timestamp::fromMicrosecondsSinceEpoch(1'700'000'000'000'000);  // 2023-11-14T22:13:20Z

// Item ids come from the group id and the position: for "g1" the defaults give "g1-i0" with Red
// and "g1-i1" with Blue. Both times are kThen, far from the test clock, so a kept time can be told
// from a freshly stamped one.
Group groupNamed(const QString& id, const QString& name, QStringList values = {"Red", "Blue"}) {
    Group group;
    group.id = id;
    group.name = name;
    for (int i = 0; i < values.size(); ++i) group.items.append({id + "-i" + QString::number(i), values[i]});
    group.createdAt = kThen;
    group.updatedAt = kThen;
    return group;
}

class SectionArchiveServiceTest : public test::DataLayerFixture {
protected:
    // The expected export time and file names in the tests below derive from this instant, so
    // changing it means changing them too. The milliseconds are not zero, which shows where they
    // are kept and where they are dropped.
    SectionArchiveServiceTest() { clock.set(Timestamp::parseIso8601(u"2026-03-05T08:30:12.345Z").value()); }

    QString folderPath(const char* name) const { return QString::fromStdString((home / name).string()); }
    // Hidden files are listed as well, so a leftover temporary file with a leading dot would still
    // be noticed.
    QStringList filesIn(const QString& folder) const { return QDir(folder).entryList(QDir::Files | QDir::Hidden); }
    // A failed ASSERT leaves only this helper. The calling test records the failure but goes on
    // running.
    void store(const Group& group) { ASSERT_TRUE(layer->groups().create(group).isSuccess()) << group.name.toStdString(); }
    // Looks among deleted groups too and turns a failed lookup into an empty optional, so callers
    // can tell a group that is gone from one that is only marked deleted.
    std::optional<Group> stored(const QString& id) {
        auto found = layer->groups().getByIdIncludingDeleted(id);
        if (found.isFailure()) return std::nullopt;
        return found.value();
    }
    // Deleted groups are left out and archived ones are included. Sorting frees the expectations
    // from the order in which the repository returns rows. The result is held in a local because
    // the loop runs over a reference into it.
    QStringList liveNames() {
        QStringList names;
        const auto live = layer->groups().getAllIncludingArchived();
        for (const Group& group : live.value()) names << group.name;
        names.sort();
        return names;
    }

    // These members must stay above the service: members are initialised in the order of
    // declaration, and the service is built from them. Tests script them after construction and
    // the service sees the change.
    test::ScriptedSaveDialog saveDialog;
    test::ScriptedShareSheet shareSheet;
    std::function<bool(const QString&, const QString&)> renameFile;
    SectionArchiveService service{SectionArchiveServiceParts{layer->groups(), clock, ids, saveDialog, shareSheet,
                                                             usage.get(), nullptr,
                                                             [this](const QString& from, const QString& to) {
                                                                 // The member is looked up at the moment of the
                                                                 // rename, so a test can set it long after the
                                                                 // service was built. While it is empty, the real
                                                                 // file system rename runs.
                                                                 return renameFile ? renameFile(from, to)
                                                                                   : QFile::rename(from, to);
                                                             }}};
};

// Member order is part of the format checked here, so the keys are collected by iterating and
// compared as a list. Extra members, such as dependencySummary, come after the fixed ones.
TEST_F(SectionArchiveServiceTest, TheManifestWritesItsMembersInOrderWithTheBuildTimeInUtc) {
    const Json manifest = service.buildManifest({{"forms", 2}, {"groups", 1}}, ArchivePackageKind::forms,
                                                Json{{"forms", "sections/forms.json"}}, Json{{"dependencySummary", 3}});
    QStringList keys;
    for (const auto& [key, value] : manifest.items()) keys << QString::fromStdString(key);
    EXPECT_EQ(keys, (QStringList{"packageKind", "packageVersion", "exportId", "exportedAt", "exportedByAppVersion",
                                 "entityCounts", "sections", "dependencySummary"}));
    EXPECT_EQ(manifest["packageKind"], "forms");
    EXPECT_EQ(manifest["packageVersion"], 1);
    EXPECT_EQ(manifest["exportId"].get<std::string>().size(), 36u);
    EXPECT_EQ(manifest["exportedAt"], "2026-03-05T08:30:12.345Z");
    EXPECT_EQ(manifest["exportedByAppVersion"], "Vaso Ledger v1.0.0");
    EXPECT_EQ(manifest["entityCounts"].dump(), R"({"forms":2,"groups":1})");
    // The name is built from the same clock as the manifest, but 08:30:12.345 becomes 08-30-12:
    // colons turn into hyphens and the milliseconds are dropped. The extension follows the package
    // kind.
    EXPECT_EQ(service.buildDefaultFilename(ArchivePackageKind::groups), "groups-export-2026-03-05T08-30-12.kgrp");
    EXPECT_EQ(SectionArchiveService::countArchiveEntities({}), 0);
    EXPECT_EQ(SectionArchiveService::countArchiveEntities({{"classes", 2}, {"students", 40}}), 42);
}

TEST_F(SectionArchiveServiceTest, TheReadingHelpersFollowTheirRules) {
    // The extension decides the kind without regard to case, and spaces in the file name do not
    // matter.
    EXPECT_EQ(archiveKindFromPath("/home/cikgu/Kelas 5A.KCLS"), ArchivePackageKind::classes);
    EXPECT_EQ(archiveKindFromPath("backup.kall"), ArchivePackageKind::master);
    EXPECT_EQ(archiveKindFromPath("groups.zip"), std::nullopt);
    // The offset is applied, not discarded: 22:05 at +08:00 is 14:05 in UTC. Empty or unreadable
    // text gives no value instead of a failure.
    EXPECT_EQ(tryParseDate(QStringLiteral("2025-03-04T22:05:00+08:00")),
              Timestamp::parseIso8601(u"2025-03-04T14:05:00Z"));
    EXPECT_EQ(tryParseDate(QString()), std::nullopt);
    EXPECT_EQ(tryParseDate(QStringLiteral("yesterday")), std::nullopt);
    // Counts are read leniently: 2.9 is cut to 2, null counts as 0, and the unknown key x is kept
    // with its 3. A root that is not an object gives an empty map.
    EXPECT_EQ(parseEntityCounts(Json::parse(R"({"forms": 2.9, "groups": null, "x": 3})")),
              (ArchiveEntityCounts{{"forms", 2}, {"groups", 0}, {"x", 3}}));
    EXPECT_TRUE(parseEntityCounts(Json::array()).empty());
    EXPECT_EQ(blobAssetPath("ab"), "assets/blobs/ab.bin");
    EXPECT_EQ(schoolLogoAssetPath("cd"), "assets/school_logo/cd.bin");
    // The first section is a list and the second is a list where an object is expected, so the
    // same package serves both the readable and the refused case. A missing path and a wrong type
    // both come back as no value.
    const ArchiveDecodedPackage files{Json::object(), {{"sections/a.json", "[1]"}, {"sections/profile.json", "[]"}}};
    EXPECT_EQ(readJsonList(files, "sections/a.json"), Json::parse("[1]"));
    EXPECT_EQ(readJsonList(files, "sections/b.json"), std::nullopt);
    EXPECT_EQ(readJsonMap(files), std::nullopt) << "a profile section that is no object";
}

// One group has its optional members filled and the other leaves them out, so a single package
// covers both forms. The trip runs through encoding, decoding and reading, and must end with
// groups equal to the first ones.
TEST_F(SectionArchiveServiceTest, AGroupsPackageHoldsItsSectionAfterTheChecksumsAndReadsBack) {
    Group colours = groupNamed("g1", "Colours");
    colours.code = "CLR";
    colours.color = 0xFF2196F3;
    // A deletion mark does not keep a group out of the package. It travels along and is read back.
    colours.deletedAt = kThen;
    const Group plain = groupNamed("g2", "Rooms", {});
    const auto built = service.buildGroupsArchive({colours, plain});
    ASSERT_TRUE(built.isSuccess());
    EXPECT_EQ(built.value().fileName, "groups-export-2026-03-05T08-30-12.kgrp");
    EXPECT_EQ(built.value().entityCounts, (ArchiveEntityCounts{{"groups", 2}}));
    const auto decoded = ArchivePackageCodec::decode(built.value().bytes);
    ASSERT_TRUE(decoded.isSuccess());
    QStringList paths;
    // The files are walked in package order, which puts the manifest and the checksums ahead of
    // the section they describe.
    for (const auto& [path, bytes] : decoded.value().files) paths << path;
    EXPECT_EQ(paths, (QStringList{"manifest.json", "checksums.json", "sections/groups.json"}));
    EXPECT_EQ(decoded.value().manifest["sections"].dump(), R"({"groups":"sections/groups.json"})");
    const Json section = Json::parse(decoded.value().file("sections/groups.json")->toStdString());
    // Keys are taken from the second group, the one without optional members. Its empty item list
    // is still written, as are its flags and times.
    QStringList keys;
    for (const auto& [key, value] : section[1].items()) keys << QString::fromStdString(key);
    EXPECT_EQ(keys, (QStringList{"id", "name", "items", "version", "archived", "isPinned", "isActive", "createdAt",
                                 "updatedAt"}))
        << "a group without code, description, colour or deletion writes none of them";
    // As a number this is 4280391411, beyond a signed 32-bit integer, so the colour must be
    // written and read in a wider type or it would turn negative.
    EXPECT_EQ(section[0]["colorValue"], 0xFF2196F3);
    EXPECT_EQ(section[0]["deletedAt"], "2023-11-14T22:13:20.000Z");
    // The time passed in is the default for missing times. It differs from kThen, so the equality
    // below would break if a stored time were lost and replaced by the default.
    const auto groups = decodePackagedGroups(decoded.value(), clock.now());
    ASSERT_TRUE(groups.isSuccess());
    EXPECT_EQ(groups.value(), (std::vector<Group>{colours, plain}));

    // An empty selection is a failure with its own message, not a package with an empty section.
    const auto none = service.buildGroupsArchive({});
    ASSERT_TRUE(none.isFailure());
    EXPECT_EQ(none.error(), ExportError::fileCreation("No groups were selected for export."));
}

struct ReadingCase {
    const char* name;
    const char* json;
    std::optional<QString> failure;  // the start of the reason; none: it reads
    // A row without a failure must supply this, because the test body calls it and calling an
    // empty std::function throws.
    std::function<void(const Group&)> check = {};
};

class ArchiveGroupReading : public ::testing::TestWithParam<ReadingCase> {};

// A row takes one of two paths: with a failure text it must be refused, without one it must read
// and satisfy its check. The time passed in is the one the rows expect wherever a time is absent
// or unreadable.
TEST_P(ArchiveGroupReading, ReadsEveryMemberByItsType) {
    const ReadingCase& row = GetParam();
    const Timestamp now = Timestamp::parseIso8601(u"2026-01-02T03:04:05Z").value();
    const auto group = deserializeArchiveGroup(Json::parse(row.json), now);
    if (row.failure) {
        ASSERT_TRUE(group.isFailure());
        // Only the start of the reason is compared, so detail after it may vary without touching
        // the table.
        EXPECT_TRUE(group.error().startsWith(*row.failure)) << group.error().toStdString();
        return;
    }
    ASSERT_TRUE(group.isSuccess()) << group.error().toStdString();
    row.check(group.value());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArchiveGroupReading,
    ::testing::Values(
        ReadingCase{"AbsentMembersTakeTheirDefaults", R"({"id": "g", "name": "Rooms"})", std::nullopt,
                    [](const Group& group) {
                        // Absent flags do not share one default: isActive becomes true while
                        // isPinned becomes false.
                        EXPECT_TRUE(group.isActive) << "no isActive reads as active";
                        EXPECT_FALSE(group.isPinned);
                        EXPECT_EQ(group.version, 1);
                        EXPECT_TRUE(group.items.isEmpty());
                        EXPECT_EQ(group.createdAt, Timestamp::parseIso8601(u"2026-01-02T03:04:05Z"));
                        EXPECT_FALSE(group.deletedAt.has_value());
                    }},
        ReadingCase{"AnyValueIsTextAndNumbersAreTruncated",
                    R"({"id": 7, "name": "Rooms", "code": 12, "version": 3.9, "colorValue": -1.5, "items": [{"id": 1, "value": true}], "updatedAt": "not a time"})",
                    std::nullopt,
                    [](const Group& group) {
                        // Where text is expected, other JSON values are turned into text: 7
                        // becomes "7", 12 becomes "12" and the item value true becomes "true".
                        EXPECT_EQ(group.id, "7");
                        EXPECT_EQ(group.code, "12");
                        EXPECT_EQ(group.version, 3);
                        // The number -1.5 is first cut to -1, and its low 32 bits are then taken
                        // as unsigned, which gives 4294967295. The LL suffix keeps the comparison
                        // in 64 bits.
                        EXPECT_EQ(group.color, 0xFFFFFFFFLL);
                        EXPECT_EQ(group.items, (QList<GroupItem>{{"1", "true"}}));
                        // A time that cannot be parsed falls back to the passed time, just like an
                        // absent one, and does not fail the group.
                        EXPECT_EQ(group.updatedAt, Timestamp::parseIso8601(u"2026-01-02T03:04:05Z"));
                    }},
        ReadingCase{"NullsCountAsAbsent", R"({"id": "g", "name": "Rooms", "isActive": null, "items": null, "code": null})",
                    std::nullopt,
                    [](const Group& group) {
                        EXPECT_TRUE(group.isActive);
                        EXPECT_FALSE(group.code.has_value());
                    }},
        ReadingCase{"AnItemWithoutValueFails", R"({"id": "g", "name": "Rooms", "items": [{"id": "i1"}]})",
                    QStringLiteral("group member \"items\"")},
        ReadingCase{"AFlagThatIsTextFails", R"({"id": "g", "name": "Rooms", "isPinned": "yes"})",
                    QStringLiteral("group member \"isPinned\" must be a boolean")},
        ReadingCase{"AVersionThatIsTextFails", R"({"id": "g", "name": "Rooms", "version": "2"})",
                    QStringLiteral("group member \"version\" must be a number")},
        ReadingCase{"ANameIsRequired", R"({"id": "g"})", QStringLiteral("a group needs")},
        ReadingCase{"ANumberIsNoGroup", "5", QStringLiteral("a group must be a JSON object")}),
    [](const ::testing::TestParamInfo<ReadingCase>& row) { return test::paramName(row.index, row.param.name); });

// The first entry is valid and only the second is bad, so an import that wrote groups while
// reading them would leave "New" behind. The section has to be read in full before anything is
// stored.
TEST_F(SectionArchiveServiceTest, ASectionWithANumberForAGroupImportsNothing) {
    store(groupNamed("local", "Local"));
    const auto bytes = ArchivePackageCodec::encode(
        {{"sections/groups.json", R"([{"id": "new", "name": "New"}, 5])"}}, Json{{"packageKind", "groups"}});
    const auto imported = service.importGroupsArchive(bytes.value(), std::nullopt, ArchiveDuplicateMode::skip);
    ASSERT_TRUE(imported.isFailure());
    EXPECT_TRUE(imported.error().message.startsWith("Invalid groups section: ")) << imported.error().message.toStdString();
    EXPECT_EQ(liveNames(), (QStringList{"Local"})) << "nothing of the package was written";
    // These bytes begin with a ZIP signature but hold no archive. The import must report a failure
    // result for them.
    EXPECT_TRUE(service.importGroupsArchive("PK\3\4 broken", std::nullopt, ArchiveDuplicateMode::skip).isFailure());
}

// One import of one package group over what the device holds.
struct ImportCase {
    const char* name;
    // Stored in this order before the import. The deletions in the next field are applied
    // afterwards, so each id listed there must belong to one of these groups.
    std::vector<Group> local;       // stored first
    std::vector<QString> deleted;   // ids then deleted
    Group incoming;
    ArchiveDuplicateMode mode;
    bool keepLocal = false;         // the incoming id among keepLocalGroupIds
    bool reuse = false;             // preferExistingDependencyGroups
    // The table rows give these by position, in the order created, skipped, replaced. A row ending
    // in "0, 1, 0" therefore expects one skipped group.
    std::int64_t created = 0, skipped = 0, replaced = 0;
    QStringList errors = {};
    QStringList warnings = {};
    QStringList namesAfter = {};    // the live groups' names, sorted
    std::optional<QString> mappedTo = std::nullopt;  // the local id the incoming id maps to; "new" for a fresh id
};

// Keeps the id, times and other members but swaps the name and the items. Item ids become the
// group id plus the value, such as "g1Merah", so they differ from the "g1-i0" style even where the
// values are the same.
Group edited(Group group, const QString& name, QStringList values) {
    group.name = name;
    group.items.clear();
    for (const QString& value : values) group.items.append({group.id + value, value});
    return group;
}

class GroupImport : public SectionArchiveServiceTest, public ::testing::WithParamInterface<ImportCase> {};

// Builds the local state, imports one group and compares the whole outcome with the row. Error and
// warning lists are compared in full, so an unexpected message fails a row as surely as a wrong
// count.
TEST_P(GroupImport, FollowsTheModeTheOverridesAndTheReuseRules) {
    const ImportCase& row = GetParam();
    for (const Group& group : row.local) store(group);
    for (const QString& id : row.deleted) ASSERT_TRUE(layer->groups().deleteById(id).isSuccess());
    std::optional<ArchiveImportConflictOverrides> overrides;
    // Without keepLocal no overrides are passed at all, so the rows cover both an absent override
    // object and one that names the incoming id.
    if (row.keepLocal) overrides = ArchiveImportConflictOverrides{.keepLocalGroupIds = {row.incoming.id}};
    const GroupImportOutcome outcome = service.importGroups({row.incoming}, overrides, row.mode, row.reuse);
    EXPECT_EQ(outcome.created, row.created);
    EXPECT_EQ(outcome.skipped, row.skipped);
    EXPECT_EQ(outcome.replaced, row.replaced);
    EXPECT_EQ(outcome.errors, row.errors);
    EXPECT_EQ(outcome.warnings, row.warnings);
    EXPECT_EQ(liveNames(), row.namesAfter);
    // The map must not mention a group that keeps its own id or is left out, so an identity entry
    // would fail here. It holds an entry only where the row names a target.
    if (!row.mappedTo) {
        EXPECT_FALSE(outcome.groupIdMap.contains(row.incoming.id));
    } else if (*row.mappedTo == "new") {
        const QString copy = outcome.groupIdMap.value(row.incoming.id);
        ASSERT_FALSE(copy.isEmpty());
        EXPECT_NE(copy, row.incoming.id);
        // The copy is looked up by the id from the map, which proves that the map points at a
        // group that was really stored.
        const Group made = stored(copy).value();
        EXPECT_EQ(made.itemValues(), row.incoming.itemValues());
        EXPECT_NE(made.items.front().id, row.incoming.items.front().id) << "a copy's items take new ids";
        // A copy counts as made at the time of import. The incoming group carries kThen, so a time
        // merely carried over would not match.
        EXPECT_EQ(made.createdAt, clock.now());
    } else {
        EXPECT_EQ(outcome.groupIdMap.value(row.incoming.id), *row.mappedTo);
    }
}

// Must stay below kThen, which it reads while it is initialised. Namespace constants in one file
// are initialised from top to bottom.
const Group kColours = groupNamed("g1", "Colours");

// Names clash after trimming and case folding, so "colours " blocks a new "Colours". A duplicate
// keeps the package's name when it is free and otherwise takes the next number: with "Colours" and
// "Colours (2)" present it becomes "Colours (3)". A kept id wins over every mode, but only if that
// group exists here. Reuse tries the id first and then the name, counts as skipped, and warns only
// when the item values differ, since the item ids in the silent row are different too.
INSTANTIATE_TEST_SUITE_P(
    Cases, GroupImport,
    ::testing::Values(
        ImportCase{"ANewGroupIsCreatedWithItsIdAndTimes", {}, {}, kColours, ArchiveDuplicateMode::skip, false, false,
                   1, 0, 0, {}, {}, {"Colours"}},
        ImportCase{"ANewIdWithALiveNameFails", {groupNamed("l1", "colours ")}, {}, kColours,
                   ArchiveDuplicateMode::skip, false, false, 0, 0, 0, {"Failed to import group \"Colours\"."}, {},
                   {"colours "}},
        ImportCase{"SkipLeavesTheLocalGroup", {edited(kColours, "Warna", {"Merah"})}, {}, kColours,
                   ArchiveDuplicateMode::skip, false, false, 0, 1, 0, {}, {}, {"Warna"}},
        ImportCase{"ReplaceOverwritesTheLiveGroup", {edited(kColours, "Warna", {"Merah"})}, {}, kColours,
                   ArchiveDuplicateMode::replace, false, false, 0, 0, 1, {}, {}, {"Colours"}},
        ImportCase{"ReplaceRevivesADeletedGroup", {edited(kColours, "Warna", {"Merah"})}, {"g1"}, kColours,
                   ArchiveDuplicateMode::replace, false, false, 0, 0, 1, {}, {}, {"Colours"}},
        ImportCase{"DuplicateOfAGroupThatKeepsItsNameTakesTheNextFreeName",
                   {kColours, groupNamed("l2", "Colours (2)")}, {}, kColours, ArchiveDuplicateMode::duplicate, false,
                   false, 1, 0, 0, {}, {}, {"Colours", "Colours (2)", "Colours (3)"}, QStringLiteral("new")},
        ImportCase{"DuplicateOfARenamedGroupKeepsThePackagesName", {edited(kColours, "Warna", {"Merah"})}, {},
                   kColours, ArchiveDuplicateMode::duplicate, false, false, 1, 0, 0, {}, {}, {"Colours", "Warna"},
                   QStringLiteral("new")},
        ImportCase{"KeptLocallyIsSkippedInReplace", {edited(kColours, "Warna", {"Merah"})}, {}, kColours,
                   ArchiveDuplicateMode::replace, true, false, 0, 1, 0, {}, {}, {"Warna"}},
        ImportCase{"KeptLocallyIsSkippedInDuplicate", {edited(kColours, "Warna", {"Merah"})}, {}, kColours,
                   ArchiveDuplicateMode::duplicate, true, false, 0, 1, 0, {}, {}, {"Warna"}},
        ImportCase{"KeptLocallyIsSkippedInSkip", {edited(kColours, "Warna", {"Merah"})}, {}, kColours,
                   ArchiveDuplicateMode::skip, true, false, 0, 1, 0, {}, {}, {"Warna"}},
        ImportCase{"AKeptIdThatIsNotHereIsImported", {}, {}, kColours, ArchiveDuplicateMode::replace, true, false, 1, 0,
                   0, {}, {}, {"Colours"}},
        ImportCase{"ReuseByTrimmedCaseFoldedNameWithTheSameContentSaysNothing",
                   {groupNamed("l1", "colours", {"Red", "Blue"})}, {}, edited(kColours, "Colours ", {"Red", "Blue"}),
                   ArchiveDuplicateMode::duplicate, false, true, 0, 1, 0, {}, {}, {"colours"}, QStringLiteral("l1")},
        ImportCase{"ReuseOfDifferentContentWarns", {groupNamed("l1", "colours", {"Red"})}, {}, kColours,
                   ArchiveDuplicateMode::skip, false, true, 0, 1, 0, {},
                   {"Starter template used the existing group \"colours\" already on this device."}, {"colours"},
                   QStringLiteral("l1")},
        ImportCase{"ReuseByIdComesBeforeTheName", {edited(kColours, "Warna", {"Red", "Blue"})}, {}, kColours,
                   ArchiveDuplicateMode::skip, false, true, 0, 1, 0, {}, {}, {"Warna"}, QStringLiteral("g1")}),
    [](const ::testing::TestParamInfo<ImportCase>& row) { return test::paramName(row.index, row.param.name); });

// The package holds one group known here and one new one, so replace mode must yield one of each
// count.
TEST_F(SectionArchiveServiceTest, AGroupsPackageFileImportsItsGroupsWithTheirCounts) {
    store(groupNamed("g1", "Colours"));
    const auto built = service.buildGroupsArchive({groupNamed("g1", "Colours", {"Green"}), groupNamed("g2", "Rooms")});
    const QString path = folderPath("shared.kgrp");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(built.value().bytes);
    // Closing flushes the buffered bytes, which the service then reads through its own access to
    // the path.
    file.close();
    const auto imported = service.importGroupsArchiveFile(path, std::nullopt, ArchiveDuplicateMode::replace);
    ASSERT_TRUE(imported.isSuccess()) << imported.error().message.toStdString();
    EXPECT_EQ(imported.value().imported.at(ArchivePackageKind::groups), 1);
    EXPECT_EQ(imported.value().replaced.at(ArchivePackageKind::groups), 1);
    // The lookup with at throws for a missing key, so a zero count has to be entered explicitly.
    EXPECT_EQ(imported.value().skipped.at(ArchivePackageKind::groups), 0) << "present even when 0";
    EXPECT_EQ(stored("g1")->itemValues(), QStringList{"Green"});
    EXPECT_EQ(stored("g2")->name, "Rooms");
}

struct SaveCase {
    const char* name;
    const char* chosen;           // under the home folder
    QStringList existing;         // files there first
    const char* saved;            // under the home folder
};

class ArchiveSaving : public SectionArchiveServiceTest, public ::testing::WithParamInterface<SaveCase> {};

// The scripted dialog returns the chosen path, and the service decides where the file really goes.
// The same body checks the contents, the single dialog request, the untouched older files and the
// usage count.
TEST_P(ArchiveSaving, FixesTheExtensionAndReplacesNothing) {
    const SaveCase& row = GetParam();
    for (const QString& name : row.existing) {
        QDir().mkpath(QFileInfo(folderPath(name.toUtf8().constData())).absolutePath());
        QFile file(folderPath(name.toUtf8().constData()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("earlier");
    }
    const ArchiveExportResult package = service.buildGroupsArchive({kColours}).value();
    saveDialog.answers.push_back(folderPath(row.chosen));
    const auto saved = service.saveArchive(package);
    ASSERT_TRUE(saved.isSuccess()) << saved.error().message().toStdString();
    EXPECT_EQ(saved.value(), folderPath(row.saved));
    QFile file(saved.value());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), package.bytes);
    // The fake dialog joins title, suggested name and extension with bars. Comparing the whole
    // list also shows that the user was asked once.
    EXPECT_EQ(saveDialog.asked, QStringList{"Save Groups Archive|groups-export-2026-03-05T08-30-12.kgrp|kgrp"});
    // Older files are read again after saving, because a correct new file alone would not show
    // that the existing one kept its contents.
    for (const QString& name : row.existing) {
        QFile earlier(folderPath(name.toUtf8().constData()));
        ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
        EXPECT_EQ(earlier.readAll(), "earlier");
    }
    EXPECT_EQ(usageCount("exports_archive"), 1);
}

// A taken name gets its number before the extension, as in "Warna (1).kgrp". The right extension
// is recognised in either case and left as typed, a wrong one is replaced and a missing one
// appended. For ".hidden" the leading dot belongs to the name, so the result is ".hidden.kgrp" and
// not ".kgrp".
INSTANTIATE_TEST_SUITE_P(
    Cases, ArchiveSaving,
    ::testing::Values(SaveCase{"AnExistingNameTakesOne", "documents/Warna.kgrp", {"documents/Warna.kgrp"},
                               "documents/Warna (1).kgrp"},
                      SaveCase{"AMissingFolderIsMade", "documents/new/deeper/Warna.kgrp", {}, "documents/new/deeper/Warna.kgrp"},
                      SaveCase{"AnUpperCaseExtensionIsKept", "documents/Warna.KGRP", {}, "documents/Warna.KGRP"},
                      SaveCase{"AZipExtensionIsReplaced", "documents/Warna.zip", {}, "documents/Warna.kgrp"},
                      SaveCase{"NoExtensionGetsOne", "documents/Warna", {}, "documents/Warna.kgrp"},
                      SaveCase{"ADotThatStartsTheNameIsNoExtension", "documents/.hidden", {}, "documents/.hidden.kgrp"}),
    [](const ::testing::TestParamInfo<SaveCase>& row) { return test::paramName(row.index, row.param.name); });

// Forces the final rename to fail after the bytes have been produced. The error carries the
// package's suggested file name, not the name chosen in the dialog, and no usage is counted.
TEST_F(SectionArchiveServiceTest, AFailingRenameLeavesNeitherTargetNorTemporaryFile) {
    renameFile = [](const QString&, const QString&) { return false; };
    saveDialog.answers.push_back(folderPath("documents/Warna.kgrp"));
    const auto saved = service.saveArchive(service.buildGroupsArchive({kColours}).value());
    ASSERT_TRUE(saved.isFailure());
    EXPECT_EQ(saved.error().kind(), ExportError::Kind::fileSave);
    EXPECT_EQ(saved.error().fileName(), "groups-export-2026-03-05T08-30-12.kgrp");
    EXPECT_TRUE(filesIn(folderPath("documents")).isEmpty()) << filesIn(folderPath("documents")).join(", ").toStdString();
    EXPECT_EQ(usageCount("exports_archive"), 0);
}

TEST_F(SectionArchiveServiceTest, AClosedDialogIsACancelAndAUsageFailureStillSaves) {
    const ArchiveExportResult package = service.buildGroupsArchive({kColours}).value();
    // Two answers for two calls: no answer and an empty path are both treated as a cancel.
    saveDialog.answers.push_back(std::nullopt);
    saveDialog.answers.push_back(QString());
    EXPECT_TRUE(service.saveArchive(package).error().isCancelled());
    EXPECT_TRUE(service.saveArchive(package).error().isCancelled());
    // Makes the usage record fail while the file itself can be written. Counting is secondary, so
    // the save must still succeed.
    refuseEveryWriteTo("app_settings");
    saveDialog.answers.push_back(folderPath("documents/Warna.kgrp"));
    const auto saved = service.saveArchive(package);
    // Comes before the assertion, because a failing ASSERT would leave the test with writes still
    // refused.
    acceptWrites();
    ASSERT_TRUE(saved.isSuccess());
    EXPECT_TRUE(QFileInfo::exists(saved.value()));
}

TEST_F(SectionArchiveServiceTest, SharingFixesTheNameAndCountsOnlyWhatWasShared) {
    ArchiveExportResult package = service.buildGroupsArchive({kColours}).value();
    package.fileName = "Warna.zip";
    // A success holding false means the sheet was dismissed. That is not an error, but it must not
    // be counted as an export.
    shareSheet.outcome = Success(false);
    EXPECT_EQ(test::awaitTask(service.shareArchive(package)).value(), false);
    EXPECT_EQ(usageCount("exports_archive"), 0) << "a dismissed sheet records nothing";
    shareSheet.outcome = Success(true);
    EXPECT_EQ(test::awaitTask(service.shareArchive(package)).value(), true);
    // The sheet receives the corrected name on both calls, so ".zip" is replaced before sharing
    // and not only after success.
    EXPECT_EQ(shareSheet.names, (QStringList{"Warna.kgrp", "Warna.kgrp"}));
    EXPECT_EQ(shareSheet.lastBytes, package.bytes);
    EXPECT_EQ(usageCount("exports_archive"), 1);
    // The sheet's own reason, "no folder", does not appear in the message the caller gets. A fixed
    // text stands in its place.
    shareSheet.outcome = Failure(QStringLiteral("no folder"));
    const auto failed = test::awaitTask(service.shareArchive(package));
    ASSERT_TRUE(failed.isFailure());
    EXPECT_EQ(failed.error().message(), "Unable to share file: Unable to share this archive right now.");
}

}  // namespace
}  // namespace section_archive_service_test
}  // namespace sk
