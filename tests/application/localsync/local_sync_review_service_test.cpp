/*
 * Compares a received full backup with the data of the device that received it, and applies the
 * outcome. A sender builds a backup, a test may rewrite it, the receiver checks it into a preview,
 * and the review turns that preview into a plan with item counts, warnings and conflicts. Each
 * conflict carries a suggested choice that can be changed by its key before the plan is applied.
 * The tests share one set of data whose dates decide the suggestions, so changing a date in the
 * fixture changes the counts, maps and titles expected further down. Several tests also compare
 * the receiver's temporary folder before and after, since the review unpacks children into files
 * there.
 */
#include "application/localsync/local_sync_review_service.h"

#include "application/archive/backup_device.h"
#include "application/import/refusing_saved_records.h"
#include "application/localsync/backup_rewriting.h"
#include "application/localsync/unreadable_templates.h"
#include "support/log_capture.h"
#include "support/param_name.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <ostream>

namespace sk {
namespace local_sync_review_service_test {
namespace {

using test::BackupDevice;
using test::FormsArchiveFixture;
using test::PackageContents;
using Choice = LocalSyncConflictChoice;

// A day is 86'400 seconds, here in microseconds. The LL suffix makes the product 64-bit; an int
// would overflow.
Timestamp daysAfter(Timestamp time, int days) {
    return Timestamp::fromMicrosecondsSinceEpoch(time.microsecondsSinceEpoch() + days * 86'400'000'000LL);
}

const Timestamp kT0 = FormsArchiveFixture::kThen;
const Timestamp kT1 = daysAfter(kT0, 1);
const Timestamp kT2 = daysAfter(kT0, 2);
// Well-formed UUIDs, because record validation refuses other ids, as the test with the "broken"
// record shows.
const QString kKeptRecord = QStringLiteral("bbbbbbbb-0000-4000-8000-000000000001");  // on both devices
const QString kNewRecord = QStringLiteral("bbbbbbbb-0000-4000-8000-000000000002");
const QString kLabel = QStringLiteral("Cikgu Aminah's laptop");
const QString kAddress = QStringLiteral("192.168.1.20:45877");
// Paths inside the backup. They name a member of the package and, written the same way, its entry
// in the manifest's "childPackages".
const QString kFormsChild = QStringLiteral("packages/forms/forms.kfrm");
const QString kProfileChild = QStringLiteral("packages/profile/profile.kapp");
const QString kRecordsChild = QStringLiteral("packages/records/records.krcd");
const QString kInvalidArchive = QStringLiteral("Local Sync review requires a valid full backup archive.");

// The title differs between the two devices, so after applying a plan it tells whose copy is
// there.
FormTemplate formAt(const QString& id, const QString& title, Timestamp updatedAt) {
    FormTemplate form = FormsArchiveFixture::templateNamed(id, title);
    form.updatedAt = updatedAt;
    return form;
}

// With deletedAt set, the class remains stored as a deleted one, which the review still has to
// compare.
ClassGroup classAt(const QString& id, const QString& name, Timestamp updatedAt,
                   std::optional<Timestamp> deletedAt = std::nullopt) {
    ClassGroup group;
    group.id = id;
    group.name = name;
    group.createdAt = kT0;
    group.updatedAt = updatedAt;
    group.deletedAt = deletedAt;
    return group;
}

Group groupAt(const QString& id, const QString& name, Timestamp updatedAt) {
    Group group;
    group.id = id;
    group.name = name;
    group.items = {{id + "-1", "Red"}};
    group.createdAt = kT0;
    group.updatedAt = updatedAt;
    return group;
}

// savedAtMs is the time the review compares for records, in place of the updatedAt that forms,
// classes and groups have.
SavedRecord recordAt(const QString& id, std::int64_t savedAtMs) {
    SavedRecord record = test::sampleSavedRecord(id, savedAtMs);
    record.source = RecordSource::manual;
    record.sourceReference = std::nullopt;
    return record;
}

// Timestamps count in microseconds, so 1'710'000'000'000 ms becomes 1'710'000'000'000'000.
Timestamp atMs(std::int64_t ms) { return Timestamp::fromMicrosecondsSinceEpoch(ms * 1000); }

// The parts of a conflict the tests compare. The current choice is left out because conflictsByKey
// checks it against the suggestion.
struct ExpectedConflict {
    QString title;
    std::optional<Timestamp> incoming;
    std::optional<Timestamp> local;
    Choice suggested;

    bool operator==(const ExpectedConflict&) const = default;
};

// Lets a failed comparison print readable times and choices.
std::ostream& operator<<(std::ostream& out, const ExpectedConflict& conflict) {
    const auto time = [](const std::optional<Timestamp>& t) { return t ? t->toIso8601().toStdString() : "none"; };
    return out << conflict.title.toStdString() << " incoming " << time(conflict.incoming) << " local " << time(conflict.local)
               << (conflict.suggested == Choice::keepLocal ? " keepLocal" : " useIncoming");
}

// For plans nobody has edited yet: each item's choice must still equal its suggestion. Two items
// with one key would fold into the later one, so a test that expects such a pair has to count the
// items itself.
std::map<QString, ExpectedConflict> conflictsByKey(const LocalSyncReviewPlan& plan) {
    std::map<QString, ExpectedConflict> found;
    for (const LocalSyncConflictItem& item : plan.conflicts) {
        EXPECT_EQ(item.choice, item.suggestedChoice) << item.key().toStdString();
        found[item.key()] = {item.title, item.incomingUpdatedAt, item.localUpdatedAt, item.suggestedChoice};
    }
    return found;
}

// The pointer leads into the plan's own list, so the plan must outlive it and must not be a
// temporary. It is the first match, or null when no item has the key.
const LocalSyncConflictItem* conflictOf(const LocalSyncReviewPlan& plan, const QString& key) {
    for (const LocalSyncConflictItem& item : plan.conflicts) {
        if (item.key() == key) return &item;
    }
    return nullptr;
}

// Hidden entries count too, so a leftover file can't escape the comparison by its name.
QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// A sending device and a receiving one whose data meet: forms changed on one side or the other,
// one only in the backup and one whose received copy lost its "updatedAt"; a form and a group of
// one id; a class the receiver deleted after the sender last changed it; a record on both devices
// and one only sent; the sender's personal profile. The review runs an hour after the sender
// packed its profile.
class LocalSyncReviewTest : public ::testing::Test {
protected:
    // Fills both devices first, then packs the sender, then notes the receiver's files. Data
    // stored on the sender after the build would not be in the backup.
    void SetUp() override {
        for (const FormTemplate& form :
             {formAt("f-new", "New form", kT1), formAt("f-old", "Incoming old", kT0), formAt("f-same", "Incoming same", kT1),
              formAt("f-newer", "Incoming newer", kT2), formAt("f-undated", "Incoming undated", kT1),
              formAt("shared", "Shared form", kT1)})
            sender.storeTemplate(form);
        ASSERT_TRUE(sender.layer->groups().create(groupAt("shared", "Shared group", kT1)).isSuccess());
        ASSERT_TRUE(sender.layer->classGroups().create(classAt("c-deleted", "5 Bestari", kT1)).isSuccess());
        sender.storeRecord(recordAt(kKeptRecord, 1'710'000'000'000));
        sender.storeRecord(recordAt(kNewRecord, 1'710'000'000'000));
        sender.personalise();
        // Read just before packing. The profile's time in the backup is expected to be exactly
        // this.
        senderPackedAt = sender.clock.now();

        // Every form except f-new has a counterpart here. Against the sender's dates, f-old is
        // later on this side, f-same is equal and f-newer is earlier.
        for (const FormTemplate& form :
             {formAt("f-old", "Local old", kT1), formAt("f-same", "Local same", kT1), formAt("f-newer", "Local newer", kT1),
              formAt("f-undated", "Local undated", kT0), formAt("shared", "Local shared form", kT2)})
            receiver.storeTemplate(form);
        ASSERT_TRUE(receiver.layer->groups().create(groupAt("shared", "Local shared group", kT0)).isSuccess());
        ASSERT_TRUE(receiver.layer->classGroups().create(classAt("c-deleted", "5 Bestari (old)", kT0, kT2)).isSuccess());
        receiver.storeRecord(recordAt(kKeptRecord, 1'720'000'000'000));
        // Moves the review past the sender's packing. A received profile as old as the review
        // itself would be suggested as incoming, so without this hour the suggestion would turn
        // round.
        receiver.clock.advanceMilliseconds(3'600'000);

        built = sender.build(true).filePath;
        // Only f-undated loses its time. The sender stored it with kT1, later than the receiver's
        // kT0, so with its date it would win; the suggestion to keep the local copy can only come
        // from the missing date.
        backup = received([](PackageContents& contents) {
            test::changeChildSection(contents, kFormsChild, "sections/forms.json", [](Json& forms) {
                for (Json& form : forms) {
                    if (form["id"] == "f-undated") form.erase("updatedAt");
                }
            });
        });
        // Taken last, as the baseline for the checks that a review leaves no files behind.
        receiverFiles = entriesOf(receiver.temporaryFolder());
    }

    // The sent backup as it arrived, with `change` made to it.
    QString received(const std::function<void(PackageContents&)>& change) {
        // Starts from the backup as built each time, so changes don't add up between calls. The
        // numbered files lie in the sender's folder and don't disturb the listing of the
        // receiver's.
        return test::rewrittenBackup(built, sender.temporaryFolder() + "/received-" + QString::number(++received_) + ".kall",
                                     change);
    }

    Result<LocalSyncReviewPlan, LocalSyncReviewError> review(const ArchiveImportPreview& preview) {
        return test::awaitTask(service.buildReview(preview, kLabel, kAddress));
    }
    // Checks and reviews a file in one go. A failure is recorded and an empty plan returned, so
    // the calling test goes on and may report further failures after the real one.
    LocalSyncReviewPlan planOf(const QString& file) {
        const ArchiveImportPreview preview = receiver.check(file);
        EXPECT_TRUE(preview.isValid()) << preview.errors.join(" | ").toStdString();
        auto plan = review(preview);
        EXPECT_TRUE(plan.isSuccess()) << (plan.isFailure() ? plan.error().message.toStdString() : "");
        return plan.isSuccess() ? plan.value() : LocalSyncReviewPlan{};
    }
    // Checks only that applying as a whole succeeded. Errors of single items are in the returned
    // stats, and a test that cares has to look there.
    ArchiveImportStats apply(const LocalSyncReviewPlan& plan) {
        auto applied = test::awaitTask(service.applyReview(plan));
        EXPECT_TRUE(applied.isSuccess());
        return applied.isSuccess() ? applied.value() : ArchiveImportStats{};
    }

    // Finds a form even if it is stored as deleted.
    FormTemplate receivedForm(const QString& id) { return receiver.layer->formTemplates().getByIdIncludingDeleted(id).value(); }

    BackupDevice sender;
    // Declared before the wrappers and the service, which are built from its repositories and so
    // need it to exist first and go last.
    BackupDevice receiver;
    // These two stand between the service and the stored data. They let reads through until a test
    // lists ids in unreadableIds.
    test::UnreadableTemplates templates{receiver.layer->formTemplates()};
    test::RefusingSavedRecords records{receiver.layer->savedRecords()};
    LocalSyncReviewService service{{*receiver.packages, receiver.importer, templates, receiver.layer->classGroups(),
                                    receiver.layer->groups(), records, receiver.profile,
                                    [this] { return receiver.temporaryFolder(); }}};
    Timestamp senderPackedAt;
    QString built;
    QString backup;
    QStringList receiverFiles;

private:
    int received_ = 0;
};

TEST_F(LocalSyncReviewTest, EveryItemOnBothSidesIsAConflictSuggestingTheLaterChange) {
    const LocalSyncReviewPlan plan = planOf(backup);

    // Counts cover everything the backup brings, whether or not it meets a local item: 1 + 6 + 1 +
    // 1 + 2 = 11. The conflicts number only 9, since f-new and the new record have no counterpart.
    EXPECT_EQ(plan.incomingCounts, (std::map<LocalSyncSection, std::int64_t>{{LocalSyncSection::profile, 1},
                                                                             {LocalSyncSection::forms, 6},
                                                                             {LocalSyncSection::classes, 1},
                                                                             {LocalSyncSection::groups, 1},
                                                                             {LocalSyncSection::records, 2}}));
    EXPECT_EQ(plan.totalIncomingCount(), 11);
    // The later change is suggested, and equal times go to the incoming item, as f-same shows. An
    // incoming item without a time loses. The local profile counts as changed at the moment of the
    // review, hence the receiver's clock as its time.
    const std::map<QString, ExpectedConflict> expected{
        {"profile:profile", {"Personal profile settings", senderPackedAt, receiver.clock.now(), Choice::keepLocal}},
        {"forms:f-old", {"Incoming old", kT0, kT1, Choice::keepLocal}},
        {"forms:f-same", {"Incoming same", kT1, kT1, Choice::useIncoming}},
        {"forms:f-newer", {"Incoming newer", kT2, kT1, Choice::useIncoming}},
        {"forms:f-undated", {"Incoming undated", std::nullopt, kT0, Choice::keepLocal}},
        {"forms:shared", {"Shared form", kT1, kT2, Choice::keepLocal}},
        // Deleted here after the sender's last change: the deletion is the local change.
        {"classes:c-deleted", {"5 Bestari", kT1, kT2, Choice::keepLocal}},
        {"groups:shared", {"Shared group", kT1, kT0, Choice::useIncoming}},
        {"records:" + kKeptRecord,
         {"Ujian Bulanan — Matematik", atMs(1'710'000'000'000), atMs(1'720'000'000'000), Choice::keepLocal}},
    };
    EXPECT_EQ(conflictsByKey(plan), expected);
    // In review order: the sections as the backup lists its children.
    for (std::size_t at = 1; at < plan.conflicts.size(); ++at)
        EXPECT_LE(plan.conflicts[at - 1].section, plan.conflicts[at].section);

    EXPECT_EQ(plan.sourceLabel, kLabel);
    EXPECT_EQ(plan.sourceAddress, kAddress);
    EXPECT_EQ(plan.preview.filePath, backup);
    const ArchiveImportPreview checked = receiver.check(backup);
    // The plan's warnings begin with those of the check, in their order, and the review's own
    // follow. Later tests cut them at the same place.
    EXPECT_EQ(plan.warnings.mid(0, checked.warnings.size()), checked.warnings);
    EXPECT_EQ(plan.warnings.mid(checked.warnings.size()), QStringList{"Record \"" + kKeptRecord + "\" already exists locally"});
    // Every child was read from a file of its own, and none is left.
    EXPECT_EQ(entriesOf(receiver.temporaryFolder()), receiverFiles);
}

TEST_F(LocalSyncReviewTest, ABackupCheckedFromMemoryGivesTheSamePlan) {
    const LocalSyncReviewPlan fromFile = planOf(backup);
    const ArchiveImportPreview inMemory =
        test::awaitTask(receiver.packages->validateArchive(test::fileBytes(backup), QStringLiteral("backup.kall")));
    ASSERT_TRUE(inMemory.isValid()) << inMemory.errors.join(" | ").toStdString();
    // No file path means that the review has to work from the bytes held in the preview.
    ASSERT_FALSE(inMemory.filePath);
    auto plan = review(inMemory);
    ASSERT_TRUE(plan.isSuccess()) << plan.error().message.toStdString();
    EXPECT_EQ(plan.value().incomingCounts, fromFile.incomingCounts);
    EXPECT_EQ(conflictsByKey(plan.value()), conflictsByKey(fromFile));
    EXPECT_EQ(entriesOf(receiver.temporaryFolder()), receiverFiles);
}

TEST_F(LocalSyncReviewTest, ChoicesAreFoundByKeySoAFormAndAGroupOfOneIdStayApart) {
    const LocalSyncReviewPlan plan = planOf(backup);
    // Gives back a changed copy; the original keeps its choices, which the overrides compared
    // below confirm.
    const LocalSyncReviewPlan changed = plan.updateConflictChoice("forms:shared", Choice::useIncoming);
    ASSERT_NE(conflictOf(changed, "forms:shared"), nullptr);
    EXPECT_EQ(conflictOf(changed, "forms:shared")->choice, Choice::useIncoming);
    EXPECT_EQ(conflictOf(changed, "forms:shared")->suggestedChoice, Choice::keepLocal);
    EXPECT_EQ(*conflictOf(changed, "groups:shared"), *conflictOf(plan, "groups:shared"));
    // The id exists but in other sections, so the key matches nothing and the plan comes back
    // equal.
    EXPECT_EQ(plan.updateConflictChoice("classes:shared", Choice::useIncoming), plan);

    // Overrides name what is to stay local. The items f-same, f-newer and the group "shared" are
    // suggested as incoming and therefore appear in no list.
    ArchiveImportConflictOverrides expected;
    expected.applyIncomingProfile = false;
    expected.keepLocalFormIds = {"f-old", "f-undated", "shared"};
    expected.keepLocalClassIds = {"c-deleted"};
    expected.keepLocalRecordIds = {kKeptRecord};
    EXPECT_EQ(plan.toConflictOverrides(), expected);
    // Taking the incoming form "shared" only removes its id from the forms to keep.
    expected.keepLocalFormIds.remove("shared");
    EXPECT_EQ(changed.toConflictOverrides(), expected);
    EXPECT_TRUE(plan.updateConflictChoice("profile:profile", Choice::useIncoming).toConflictOverrides().applyIncomingProfile);
}

// One way of dating the received profile. A text in `written` takes precedence over the offset;
// with neither, the field is erased.
struct ProfileCase {
    const char* name;
    // The received profile's "updatedAt", from the time of the review; none: taken out.
    std::optional<std::int64_t> secondsFromReview;
    const char* written = nullptr;  // written in place of a time
    Choice suggested;
};

class ProfileSuggestionTest : public LocalSyncReviewTest, public ::testing::WithParamInterface<ProfileCase> {};

TEST_P(ProfileSuggestionTest, TheProfileComesInOnlyWhenItsOwnTimeIsNotEarlierThanTheReview) {
    const ProfileCase& row = GetParam();
    // The clock stands still during the test, so the review will see this same moment as its own.
    const Timestamp reviewAt = receiver.clock.now();
    const QString file = received([&](PackageContents& contents) {
        test::changeChildSection(contents, kProfileChild, "sections/profile.json", [&](Json& profile) {
            if (row.written) {
                profile["updatedAt"] = row.written;
            } else if (row.secondsFromReview) {
                // Seconds become microseconds: -86'400 gives -86'400'000'000, one day before the
                // review.
                profile["updatedAt"] = Timestamp::fromMicrosecondsSinceEpoch(reviewAt.microsecondsSinceEpoch() +
                                                                             *row.secondsFromReview * 1'000'000)
                                           .toIso8601()
                                           .toStdString();
            } else {
                profile.erase("updatedAt");
            }
        });
    });
    const LocalSyncReviewPlan plan = planOf(file);
    const LocalSyncConflictItem* profile = conflictOf(plan, "profile:profile");
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->suggestedChoice, row.suggested);
    EXPECT_EQ(profile->localUpdatedAt, reviewAt);
    EXPECT_EQ(plan.incomingCounts.at(LocalSyncSection::profile), 1);
}

// An equal time is enough for the incoming profile. A date that can't be read counts like a
// missing one and keeps the local profile. The names contain spaces, so paramName makes the test
// names from them.
INSTANTIATE_TEST_SUITE_P(
    Profiles, ProfileSuggestionTest,
    ::testing::Values(ProfileCase{"a day before the review", -86'400, nullptr, Choice::keepLocal},
                      ProfileCase{"at the review", 0, nullptr, Choice::useIncoming},
                      ProfileCase{"a day after the review", 86'400, nullptr, Choice::useIncoming},
                      ProfileCase{"undated", std::nullopt, nullptr, Choice::keepLocal},
                      ProfileCase{"unreadable date", std::nullopt, "last Tuesday", Choice::keepLocal}),
    [](const auto& row) { return test::paramName(row.index, row.param.name); });

TEST_F(LocalSyncReviewTest, ABackupWithoutAProfileChildBringsNoProfile) {
    const QString file = received([](PackageContents& contents) {
        // The member and its manifest entry go together, so the list doesn't name a child that
        // isn't there.
        contents.remove(kProfileChild);
        Json listed = Json::array();
        for (const Json& child : contents.manifest["childPackages"]) {
            if (child != kProfileChild.toStdString()) listed.push_back(child);
        }
        contents.manifest["childPackages"] = listed;
    });
    const LocalSyncReviewPlan plan = planOf(file);
    // The section is still counted, with 0. Were it absent from the map, at() would throw.
    EXPECT_EQ(plan.incomingCounts.at(LocalSyncSection::profile), 0);
    EXPECT_EQ(conflictOf(plan, "profile:profile"), nullptr);
    EXPECT_EQ(plan.incomingCounts.at(LocalSyncSection::forms), 6);
    // Only a profile conflict set to keep the local copy turns this off, and without a received
    // profile there is no such conflict.
    EXPECT_TRUE(plan.toConflictOverrides().applyIncomingProfile);
}

// What the manifest says about its children, replaced for one test.
struct ChildListCase {
    const char* name;
    std::optional<Json> childPackages;  // none: the manifest has no "childPackages"
};

class ChildListTest : public LocalSyncReviewTest, public ::testing::WithParamInterface<ChildListCase> {};

TEST_P(ChildListTest, WithoutAUsableListOfChildrenEveryPackageUnderPackagesIsReviewed) {
    const QString file = received([](PackageContents& contents) {
        if (GetParam().childPackages) {
            contents.manifest["childPackages"] = *GetParam().childPackages;
        } else {
            contents.manifest.erase("childPackages");
        }
    });
    // Must exist before the review runs, since it is to catch a line logged during it.
    test::LogCapture logs;
    const LocalSyncReviewPlan plan = planOf(file);
    EXPECT_EQ(plan.incomingCounts.at(LocalSyncSection::forms), 6);
    // The same 9 conflicts and 5 children as with a proper list, so nothing was lost by searching
    // for the packages.
    EXPECT_EQ(plan.conflicts.size(), 9u);
    EXPECT_TRUE(logs.contains("Decoded Local Sync review archive with 5 child packages."));
}

// Three ways to have no usable list: none at all, one whose entries are a path to no member and a
// number, and a plain text. The text even names a real child, yet all five children are reviewed.
INSTANTIATE_TEST_SUITE_P(Manifests, ChildListTest,
                         ::testing::Values(ChildListCase{"no list", std::nullopt},
                                           ChildListCase{"only a missing member", Json::parse(R"(["packages/gone.kfrm", 7])")},
                                           ChildListCase{"not a list", Json("packages/forms/forms.kfrm")}),
                         [](const auto& row) { return test::paramName(row.index, row.param.name); });

// The added child is a copy of the forms package cut down to f-old and listed after the others.
// Its count of 1 takes the place of the earlier 6, while its conflict joins those already found: 9
// + 1 = 10.
TEST_F(LocalSyncReviewTest, ALaterChildOfASectionReplacesItsCountAndAddsItsConflicts) {
    const QString more = QStringLiteral("packages/forms/more.kfrm");
    const QString file = received([&more](PackageContents& contents) {
        contents.entries.emplace_back(more, *contents.member(kFormsChild));
        test::changeChildSection(contents, more, "sections/forms.json", [](Json& forms) {
            Json kept = Json::array();
            for (const Json& form : forms) {
                if (form["id"] == "f-old") kept.push_back(form);
            }
            forms = kept;
        });
        contents.manifest["childPackages"].push_back(more.toStdString());
    });
    const LocalSyncReviewPlan plan = planOf(file);
    EXPECT_EQ(plan.incomingCounts.at(LocalSyncSection::forms), 1);
    // Counted item by item because conflictsByKey would merge the two that share a key.
    int oldForms = 0;
    for (const LocalSyncConflictItem& item : plan.conflicts) oldForms += item.key() == "forms:f-old" ? 1 : 0;
    EXPECT_EQ(oldForms, 2);
    EXPECT_EQ(plan.conflicts.size(), 10u);
}

TEST_F(LocalSyncReviewTest, ALocalItemThatCannotBeReadIsKeptWithAWarningAndAnUnknownTime) {
    // By its dates f-newer would be suggested as incoming, kT2 against kT1. The suggestion to keep
    // the local copy therefore has to come from the failed read.
    templates.unreadableIds = {"f-newer"};
    records.unreadableIds = {kKeptRecord};
    test::LogCapture logs;
    const LocalSyncReviewPlan plan = planOf(backup);

    const LocalSyncConflictItem* form = conflictOf(plan, "forms:f-newer");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(*form, (LocalSyncConflictItem{LocalSyncSection::forms, "f-newer", "Incoming newer", kT2, std::nullopt,
                                            Choice::keepLocal, Choice::keepLocal}));
    const LocalSyncConflictItem* record = conflictOf(plan, "records:" + kKeptRecord);
    ASSERT_NE(record, nullptr);
    // The record would be kept by its dates as well, so the missing local time is what shows that
    // it couldn't be read.
    EXPECT_FALSE(record->localUpdatedAt);
    EXPECT_EQ(record->suggestedChoice, Choice::keepLocal);
    // The warning names a form by its incoming title but a record by its id.
    EXPECT_TRUE(plan.warnings.contains("Could not inspect local form \"Incoming newer\" during Local Sync review."));
    EXPECT_TRUE(plan.warnings.contains("Could not inspect local record \"" + kKeptRecord + "\" during Local Sync review."));
    const auto lookups = logs.withPrefix("Could not look up local form id=f-newer");
    ASSERT_EQ(lookups.size(), 1);
    EXPECT_EQ(lookups[0].level, LogLevel::warning);
    EXPECT_EQ(lookups[0].component, "LocalSyncReviewService");

    // Applied as suggested, the copy that could not be compared stays as it is.
    const ArchiveImportStats stats = apply(plan);
    EXPECT_TRUE(stats.errors.isEmpty()) << stats.errors.join(" | ").toStdString();
    // The title of the receiver's own copy, so the incoming one did not overwrite what couldn't be
    // compared.
    EXPECT_EQ(receivedForm("f-newer").title, "Local newer");
    EXPECT_EQ(receiver.stored(kKeptRecord).savedAt, atMs(1'720'000'000'000));
}

TEST_F(LocalSyncReviewTest, TheRecordChildsValidationErrorsBecomeWarningsOfThePlan) {
    const QString file = received([](PackageContents& contents) {
        // The backup holds two records, so this one lands at index 2, the index in the expected
        // messages. It has nothing but an id, and that is no UUID.
        test::changeRecordsChild(contents, kRecordsChild,
                                 [](Json& document) { document["records"].push_back(Json::parse(R"({"id": "broken"})")); });
    });
    // The file as it arrived after it was checked.
    ArchiveImportPreview preview = receiver.check(backup);
    // The preview keeps the results of checking the good backup, while the review reads the
    // children from this file and so meets the broken record on its own.
    preview.filePath = file;
    auto plan = review(preview);
    ASSERT_TRUE(plan.isSuccess()) << plan.error().message.toStdString();
    // A package that fails its checks brings no records, and the review goes on.
    EXPECT_EQ(plan.value().incomingCounts.at(LocalSyncSection::records), 0);
    EXPECT_EQ(conflictOf(plan.value(), "records:" + kKeptRecord), nullptr);
    // One bad record yields six messages, five for missing fields and one for the id. There is no
    // message about a record that already exists, because the two good ones weren't compared
    // either.
    EXPECT_EQ(plan.value().warnings.mid(preview.warnings.size()),
              (QStringList{"Missing required field: records[2].savedAt", "Missing required field: records[2].status",
                           "Missing required field: records[2].template", "Missing required field: records[2].students",
                           "Missing required field: records[2].values", "Invalid value at records[2].id: Invalid UUID format"}));
    EXPECT_EQ(plan.value().incomingCounts.at(LocalSyncSection::forms), 6);
}

TEST_F(LocalSyncReviewTest, EachStepIsLoggedUnderTheReviewsName) {
    test::LogCapture logs;
    const LocalSyncReviewPlan plan = planOf(backup);
    (void)apply(plan);
    QStringList lines;
    for (const LogRecord& record : logs.records()) {
        // Other components may log during the same steps; only the review's own lines are
        // compared, and those exactly and in order.
        if (record.component == "LocalSyncReviewService") lines << record.message;
    }
    EXPECT_EQ(lines, (QStringList{
                         "Building Local Sync review for backup.kall from Cikgu Aminah's laptop via 192.168.1.20:45877.",
                         "Decoded Local Sync review archive with 5 child packages.",
                         "Reviewing profile package for conflicts.",
                         "Reviewing forms package for conflicts.",
                         "Reviewing classes package for conflicts.",
                         "Reviewing groups package for conflicts.",
                         "Reviewing records package for conflicts.",
                         "Local Sync review built with incomingCounts={LocalSyncSection.profile: 1, "
                         "LocalSyncSection.forms: 6, LocalSyncSection.classes: 1, LocalSyncSection.groups: 1, "
                         "LocalSyncSection.records: 2}, conflicts=9, warnings=" +
                             QString::number(plan.warnings.size()) + ".",
                         "Applying Local Sync review with conflicts=9 and totalIncomingCount=11.",
                     }));
}

// Spoils one property of a preview that would otherwise be accepted.
struct RefusedCase {
    const char* name;
    std::function<void(ArchiveImportPreview&)> change;
};

class RefusedPreviewTest : public LocalSyncReviewTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedPreviewTest, OnlyACheckedFullBackupIsReviewed) {
    ArchiveImportPreview preview = receiver.check(backup);
    GetParam().change(preview);
    test::LogCapture logs;
    const auto refused = review(preview);
    ASSERT_TRUE(refused.isFailure());
    EXPECT_EQ(refused.error().message, kInvalidArchive);
    // The refusal comes before the archive is decoded, so the line logged after decoding must be
    // missing.
    EXPECT_FALSE(logs.contains("Decoded Local Sync review archive with 5 child packages."));
}

// The first case has the right kind but an error, the second no error but the wrong kind. Each
// alone is enough for a refusal.
INSTANTIATE_TEST_SUITE_P(
    Previews, RefusedPreviewTest,
    ::testing::Values(RefusedCase{"with an error", [](ArchiveImportPreview& p) { p.errors << "Checksum mismatch"; }},
                      RefusedCase{"a forms package", [](ArchiveImportPreview& p) { p.expectedKind = ArchivePackageKind::forms; }}),
    [](const auto& row) { return test::paramName(row.index, row.param.name); });

TEST_F(LocalSyncReviewTest, AChildThatCannotBeReadFailsTheReviewAndLeavesNoFileBehind) {
    // The child is still listed and present, but its content can't be opened as a package. That
    // fails the whole review, unlike a records package that opens and breaks the rules, which only
    // adds warnings.
    const QString file = received([](PackageContents& contents) { *contents.member(kFormsChild) = "not a package"; });
    ArchiveImportPreview preview = receiver.check(backup);
    preview.filePath = file;
    const auto failed = review(preview);
    ASSERT_TRUE(failed.isFailure());
    EXPECT_FALSE(failed.error().message.isEmpty());
    // The preview itself was acceptable, so the message must be a different one from that for a
    // refused preview.
    EXPECT_NE(failed.error().message, kInvalidArchive);
    EXPECT_EQ(entriesOf(receiver.temporaryFolder()), receiverFiles);
}

// The choice made for the profile and the language the receiver has after applying; the other
// items keep their suggestions in both cases.
struct ApplyCase {
    const char* name;
    Choice profile;
    AppLocale locale;  // of the receiver afterwards
};

class ApplyReviewTest : public LocalSyncReviewTest, public ::testing::WithParamInterface<ApplyCase> {};

TEST_P(ApplyReviewTest, KeptItemsStayNewOnesComeAndTheOthersAreReplaced) {
    const LocalSyncReviewPlan plan = planOf(backup).updateConflictChoice("profile:profile", GetParam().profile);
    const ArchiveImportStats stats = apply(plan);
    EXPECT_TRUE(stats.errors.isEmpty()) << stats.errors.join(" | ").toStdString();

    // One title per outcome: f-new simply arrives, f-same and f-newer are replaced, and the other
    // three stay as the receiver had them.
    const std::map<QString, QString> titles{{"f-new", "New form"},         {"f-old", "Local old"},
                                            {"f-same", "Incoming same"},   {"f-newer", "Incoming newer"},
                                            {"f-undated", "Local undated"}, {"shared", "Local shared form"}};
    for (const auto& [id, title] : titles) EXPECT_EQ(receivedForm(id).title, title) << id.toStdString();
    // Has the id of the form "shared", which stayed local, yet is replaced: each choice applies
    // within its own section.
    EXPECT_EQ(receiver.layer->groups().getByIdIncludingDeleted("shared").value().name, "Shared group");
    const ClassGroup kept = receiver.layer->classGroups().getByIdIncludingDeleted("c-deleted").value();
    EXPECT_EQ(kept.name, "5 Bestari (old)");
    // Keeping the local class keeps its deletion too; the sender's live copy doesn't bring it
    // back.
    EXPECT_EQ(kept.deletedAt, kT2);
    EXPECT_EQ(receiver.stored(kKeptRecord).savedAt, atMs(1'720'000'000'000));
    EXPECT_EQ(receiver.stored(kNewRecord).savedAt, atMs(1'710'000'000'000));
    // Shows whose profile is in force: the receiver's is in English, the sender's in Malay.
    EXPECT_EQ(receiver.profile.captureState().locale, GetParam().locale);
}

INSTANTIATE_TEST_SUITE_P(Choices, ApplyReviewTest,
                         ::testing::Values(ApplyCase{"profile kept", Choice::keepLocal, AppLocale::english},
                                           ApplyCase{"profile taken", Choice::useIncoming, AppLocale::bahasaMelayu}),
                         [](const auto& row) { return test::paramName(row.index, row.param.name); });

}  // namespace
}  // namespace local_sync_review_service_test
}  // namespace sk
