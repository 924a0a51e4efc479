/*
 * Fills a device with one of everything and checks what the deletes of DataManagementService take
 * away, leave and report. The fixture's constructor stores the data, present() lists the kinds
 * still there, and tests compare that list with kEverything less what should be gone. Failures are
 * made by refusing writes to one box and accepting them again before the store is inspected.
 * RecordedCycleGate plays the part of automatic sync, so deleteAll can be held waiting and its
 * order of stopping, deleting, unmuting and starting checked. Records, profile and avatar share
 * picture blobs, which decides the blobs that may go.
 */
#include "application/maintenance/data_management_service.h"

#include "application/assets/form_note_asset_service.h"
#include "application/await_task.h"
#include "application/links/connection_link_service.h"
#include "application/profile/app_profile_fixture.h"
#include "application/sync/online_sync_cycle_gate.h"
#include "application/sync/outbox_storage.h"
#include "support/watch_turns.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <coroutine>
#include <functional>

namespace sk {
namespace data_management_service_test {
namespace {

std::string joined(const QStringList& list) { return list.join(" | ").toStdString(); }

// Automatic sync as deleteAll meets it: a cycle may be running, which writes its revision back
// when it ends, and ends only when the test says so. Records the calls, and what the settings
// held and whether the mute held when cycles were let start again.
class RecordedCycleGate final : public OnlineSyncCycleGate {
public:
    RecordedCycleGate(AppSettingsStore& settings, const LocalChangeSyncMute& mute) : settings_(settings), mute_(mute) {}

    void startRunningCycle() { running_ = true; }
    // Writes the revision first, then clears running_, then wakes the waiter, so the key is
    // already in the settings when the deletion goes on. The resumed coroutine runs inside this
    // call until it next suspends or ends.
    void endRunningCycle() {
        EXPECT_TRUE(settings_.write(QStringLiteral("online_sync.auto.last_applied_revision"), SettingValue::ofInteger(42))
                        .isSuccess());
        running_ = false;
        // The handle is emptied before it is resumed, so a second call cannot resume the same
        // coroutine again. With nobody waiting, nothing is resumed.
        if (waiting_) std::exchange(waiting_, {}).resume();
    }

    // The call is recorded before the wait, so a test can see "stop" while the deletion is still
    // suspended.
    QCoro::Task<> stopCyclesAndWaitUntilIdle() override {
        calls << QStringLiteral("stop");
        co_await CycleEnd{*this};
    }
    // Takes its snapshot at the moment of the call, because the order is what matters: keys
    // removed or a mute lifted only afterwards would still show here.
    void startCyclesAgain() override {
        calls << QStringLiteral("start");
        keysAtStart = settings_.keys().value();
        mutedAtStart = mute_.isMuted();
    }

    QStringList calls;
    QStringList keysAtStart;
    // Starts as true so that a test expecting false fails if cycles were never started again.
    bool mutedAtStart = true;

private:
    // The awaitable behind the wait. With no cycle running it is ready at once and the coroutine
    // does not suspend; otherwise its handle is parked in the gate until endRunningCycle(). There
    // is room for one waiter, and a second would overwrite the first.
    struct CycleEnd {
        RecordedCycleGate& gate;
        bool await_ready() const noexcept { return !gate.running_; }
        void await_suspend(std::coroutine_handle<> waiting) const { gate.waiting_ = waiting; }
        void await_resume() const noexcept {}
    };

    AppSettingsStore& settings_;
    const LocalChangeSyncMute& mute_;
    bool running_ = false;
    std::coroutine_handle<> waiting_;
};

// A device with one of everything: a form with its draft and a note image, a class with a student
// whose avatar is also a record's attachment, a group, a saved record whose attachments share the
// bytes of the profile's home image and the avatar and have one picture of their own, a transit
// table, the school logo and a profile that names its pictures; and online sync's keys.
class DataManagementServiceTest : public test::AppProfileFixture {
protected:
    // Runs after the members below are built, so the service and its helpers exist before the data
    // does. Failed steps are only expectations and do not stop set-up, which is why the section
    // test asserts the full list before it deletes anything.
    DataManagementServiceTest() {
        const Timestamp now = clock.now().toUtc();
        EXPECT_TRUE(layer->formTemplates().create(templateNamed("t1")).isSuccess());
        FormDraft draft;
        draft.templateId = QStringLiteral("t1");
        draft.updatedAt = now;
        EXPECT_TRUE(layer->formDrafts().save(draft).isSuccess());
        QDir().mkpath(noteAssetFolder());
        QFile note(noteAssetFolder() + "/note.jpg");
        // The file must open and take all 4 bytes of "jpeg"; if opening fails, the write is not
        // tried.
        EXPECT_TRUE(note.open(QIODevice::WriteOnly) && note.write("jpeg") == 4);
        note.close();

        ClassGroup group;
        group.id = QStringLiteral("c1");
        group.name = QStringLiteral("5 Amanah");
        group.createdAt = group.updatedAt = now;
        EXPECT_TRUE(layer->classGroups().create(group).isSuccess());
        // The colours tell the pictures apart: cyan is the avatar, red the home image, green the
        // photo, blue the logo and yellow the wallpaper. Storing one yields the name by which its
        // blob is found later.
        avatar = stored(picture(Qt::cyan));
        Student student;
        student.id = QStringLiteral("s1");
        student.classGroupId = QStringLiteral("c1");
        student.displayName = QStringLiteral("Aina");
        student.avatarImageSha256 = avatar;
        student.createdAt = student.updatedAt = now;
        EXPECT_TRUE(layer->students().create(student).isSuccess());
        Group list;
        list.id = QStringLiteral("g1");
        list.name = QStringLiteral("Kelab");
        list.createdAt = list.updatedAt = now;
        EXPECT_TRUE(layer->groups().create(list).isSuccess());

        AppProfileState profileState = AppProfileState::defaults(now);
        profileState.themeSettings.mode = AppThemeMode::dark;
        home = stored(picture(Qt::red));
        photo = stored(picture(Qt::green));
        logo = stored(picture(Qt::blue));
        wallpaper = stored(picture(Qt::yellow));
        profileState.homeDashboard.images.push_back({home, "Jadual", "image/png", std::nullopt, true, now, now});
        profileState.wallpaperSettings = SecondaryPanelWallpaperSettings::custom(wallpaper);
        profileState.accountProfilePhoto = AccountProfilePhoto{photo, photo, AccountProfilePhotoSource::custom, now, now};
        profileState.schoolLogo = SchoolLogo{logo, now, now};
        EXPECT_TRUE(profile.applyState(profileState).isSuccess());

        SavedRecord record;
        record.id = QStringLiteral("r1");
        record.savedAt = now;
        record.templateRefId = QStringLiteral("t1");
        record.classRefId = QStringLiteral("c1");
        record.templateSnapshot.title = QStringLiteral("Weekly Check");
        record.classSnapshot = ClassSnapshot{QStringLiteral("5 Amanah")};
        EXPECT_TRUE(layer->savedRecords().create(record).isSuccess());
        RecordEntry entry;
        entry.id = QStringLiteral("e1");
        entry.templateId = QStringLiteral("t1");
        entry.classGroupId = QStringLiteral("c1");
        entry.studentId = QStringLiteral("s1");
        entry.occurredAt = entry.createdAt = now;
        EXPECT_TRUE(layer->recordEntries().create(entry).isSuccess());
        // Red, green and cyan repeat the home image, the photo and the avatar, so those blobs have
        // two users each. Magenta belongs to the record alone. Blue and yellow are left out, so
        // the logo and the wallpaper have no user but the profile.
        for (const QColor colour : {QColor(Qt::red), QColor(Qt::green), QColor(Qt::cyan), QColor(Qt::magenta)})
            EXPECT_TRUE(attachments.addAttachment({"e1", "photos", picture(colour), "image/png", "photo.png", {}, {}})
                            .isSuccess());
        // The same magenta picture is stored once more to learn the name of the blob that the
        // attachment already made.
        recordOnly = stored(picture(Qt::magenta));

        TransitTable table;
        table.id = QStringLiteral("tt1");
        table.classGroupId = QStringLiteral("c1");
        table.createdAt = table.updatedAt = now;
        EXPECT_TRUE(layer->transitTables().save(table).isSuccess());

        // Gives each listed sync key a value, so that its absence after deleteAll proves a
        // removal.
        for (const QString& key : DataManagementService::kOnlineSyncKeys)
            EXPECT_TRUE(layer->appSettings().write(key, SettingValue::ofText("kept by sync")).isSuccess());
        // This switch and the user id below must survive deleteAll. The queue after them belongs
        // to another user, u2, so it goes only if queues are found by their prefix and not by the
        // current user.
        EXPECT_TRUE(layer->appSettings().write("online_sync.auto.enabled", SettingValue::ofFlag(true)).isSuccess());
        EXPECT_TRUE(layer->appSettings().write("online_sync.auto.access_context_user_id", SettingValue::ofText("u1")).isSuccess());
        EXPECT_TRUE(layer->appSettings().write("delta_sync.queue.u2", SettingValue::ofText("[]")).isSuccess());
        test::deliverChanges();
    }

    static FormTemplate templateNamed(const QString& id) {
        FormTemplate formTemplate;
        formTemplate.id = id;
        formTemplate.title = "Form " + id;
        formTemplate.createdAt = formTemplate.updatedAt = Timestamp::fromMicrosecondsSinceEpoch(1'700'000'000'000'000);
        return formTemplate;
    }

    QString noteAssetFolder() const { return layer->appDataDirectory() + "/form_note_assets/display"; }

    // What is still on the device, by kind; blobs by the name of the picture.
    QStringList present() {
        // Kinds are added in the same order as in kEverything, because the lists are compared as
        // ordered text.
        QStringList kinds;
        const auto add = [&kinds](bool there, const char* kind) {
            if (there) kinds << QString::fromLatin1(kind);
        };
        add(!layer->formTemplates().getAll().value().empty(), "forms");
        add(!layer->formDrafts().getAll().value().empty(), "drafts");
        // Looks for the folder, not the picture in it, so emptying the folder would still count as
        // note images being present.
        add(QDir(noteAssetFolder()).exists(), "note images");
        add(!layer->classGroups().getAll().value().empty(), "classes");
        // Counts by the class id, so it finds the student even after the class itself has been
        // deleted.
        add(layer->students().countByClassGroup("c1").value() > 0, "students");
        add(!layer->groups().getAll().value().empty(), "groups");
        add(!layer->savedRecords().getAll().value().empty(), "records");
        add(layer->recordEntries().getById("e1").isSuccess(), "entries");
        add(!layer->attachmentLinks().getAll().value().empty(), "links");
        add(!layer->transitTables().getAll().value().empty(), "transit tables");
        add(layer->schoolLogo().get().value().has_value(), "logo");
        add(blobExists(home), "home blob");
        add(blobExists(photo), "photo blob");
        add(blobExists(logo), "logo blob");
        add(blobExists(wallpaper), "wallpaper blob");
        add(blobExists(avatar), "avatar blob");
        add(blobExists(recordOnly), "record blob");
        return kinds;
    }

    // Works on its own copy of the list. Removing a kind that is not in it changes nothing, so the
    // empty refusedKind of a row without a failure is harmless.
    static QStringList without(QStringList kinds, const QStringList& gone) {
        for (const QString& kind : gone) kinds.removeAll(kind);
        return kinds;
    }

    // Every write to the box's file fails from now on, its emptying too, until acceptWrites().
    void refuseBox(const std::string& boxName) {
        // Two switches are needed, because emptying a box truncates its file instead of writing to
        // it, and refusing writes alone would let a clear succeed.
        refuseEveryWriteTo(boxName);
        files->failTruncateOf = boxName + ".borv";
    }
    // Hides the fixture's function of the same name so that both refusals end together; calling
    // only the base version would leave the truncation failing.
    void acceptWrites() {
        DataLayerFixture::acceptWrites();
        files->failTruncateOf.clear();
    }

    // Must keep the order of the add() calls in present(); a new kind has to go into both at the
    // same place.
    static inline const QStringList kEverything = {
        "forms",          "drafts", "note images", "classes",   "students",    "groups",
        "records",        "entries", "links",      "transit tables", "logo",   "home blob",
        "photo blob",     "logo blob", "wallpaper blob", "avatar blob", "record blob"};

    // Members are built in the order they are declared, so these three must stay above service,
    // whose initialiser uses them.
    FormNoteAssetService noteAssets{layer->appDataDirectory()};
    ConnectionLinkService connectionLinks{layer->appSettings(), layer->formTemplates(), layer->groups(), clock};
    RecordedCycleGate cycles{layer->appSettings(), localChangeMute};
    DataManagementService service{DataManagementServiceParts{
        layer->formTemplates(), layer->formDrafts(), layer->classGroups(), layer->students(), layer->groups(),
        layer->savedRecords(), layer->recordEntries(), layer->attachmentLinks(), layer->schoolLogo(), profile,
        noteAssets, &connectionLinks, layer->transitTables(), layer->transitSheets(), layer->appSettings(),
        localChangeMute, cycles}};
    // Blob names filled in by the constructor; present() looks the blobs up by them.
    QString home, photo, logo, wallpaper, avatar, recordOnly;
};

// After a refused clear the store may already show the box empty although its file still holds
// everything, so a row says nothing of its refused box's own kind: only of the others.
struct SectionCase {
    const char* name;
    const char* refusedBox;   // every write to it fails; none when empty
    const char* refusedKind;  // what the refused box holds
    // Runs one delete and returns its result, so that plain and awaited deletes fit the same
    // table.
    std::function<DataSectionDeleteResult(DataManagementService&)> run;
    ArchivePackageKind kind;
    QStringList errors;
    QStringList warnings;
    // Kinds that must have disappeared besides the refused one. A kind that is neither here nor
    // refused must still be there, so each row also checks what the delete leaves alone.
    QStringList gone;
};

class DataManagementSectionTest : public DataManagementServiceTest,
                                  public ::testing::WithParamInterface<SectionCase> {};

const auto forms = [](DataManagementService& s) { return s.deleteForms(); };
const auto classes = [](DataManagementService& s) { return s.deleteClasses(); };
const auto groups = [](DataManagementService& s) { return s.deleteGroups(); };
// This delete is a coroutine, so it is awaited here to give the rows a finished result like the
// others.
const auto records = [](DataManagementService& s) { return test::awaitTask(s.deleteSavedRecords()); };

// Checks the report and the store together: the messages must match exactly and in order, and the
// two flags must follow from whether the lists are empty.
TEST_P(DataManagementSectionTest, DeletesItsSectionAndSaysWhatFailed) {
    const SectionCase& row = GetParam();
    const QStringList before = present();
    // Stops the test when set-up was incomplete, since a kind missing from the start would look
    // deleted.
    ASSERT_EQ(before, kEverything);
    if (*row.refusedBox) refuseBox(row.refusedBox);
    const DataSectionDeleteResult result = row.run(service);
    acceptWrites();

    EXPECT_EQ(result.kind, row.kind);
    EXPECT_EQ(joined(result.errors), joined(row.errors));
    EXPECT_EQ(joined(result.warnings), joined(row.warnings));
    EXPECT_TRUE(result.blockingIssues.isEmpty());
    EXPECT_EQ(result.hasBlockingErrors(), !row.errors.isEmpty());
    EXPECT_EQ(result.hasWarnings(), !row.warnings.isEmpty());
    // The refused kind is dropped from both sides. In the drafts row, for example, "drafts" is
    // ignored and "forms" must be gone, so both lists begin with "note images".
    EXPECT_EQ(joined(without(present(), {row.refusedKind})), joined(without(before, row.gone + QStringList{row.refusedKind})));
}

// The failing rows fix the order within a section and where it stops. With drafts refused, the
// note images stay; with entries refused, records are gone but links and blobs stay; with links
// refused, records and entries are gone but the record's own blob stays. A refused first store
// leaves the other kinds untouched. Failed drafts are a warning, while failed students, entries or
// links are errors.
INSTANTIATE_TEST_SUITE_P(
    Sections, DataManagementSectionTest,
    ::testing::Values(
        SectionCase{"FormsGoWithDraftsAndNoteImagesButTransitTablesStay", "", "", forms, ArchivePackageKind::forms, {}, {},
                    {"forms", "drafts", "note images"}},
        SectionCase{"AFailingTemplateStoreTouchesNothingElse", "formtemplates", "forms", forms, ArchivePackageKind::forms,
                    {"Failed to delete forms."}, {}, {}},
        SectionCase{"DraftsThatCannotBeClearedAreAWarning", "formdrafts", "drafts", forms, ArchivePackageKind::forms, {},
                    {"Forms were deleted, but form drafts could not be cleared."}, {"forms"}},
        SectionCase{"ClassesGoWithTheirStudentsAndRecordsStay", "", "", classes, ArchivePackageKind::classes, {}, {},
                    {"classes", "students"}},
        SectionCase{"StudentsThatCannotBeClearedAreAnError", "students", "students", classes, ArchivePackageKind::classes,
                    {"Classes were deleted, but students could not be cleared."}, {}, {"classes"}},
        SectionCase{"AFailingClassStoreTouchesNothing", "classgroups", "classes", classes, ArchivePackageKind::classes,
                    {"Failed to delete classes."}, {}, {}},
        SectionCase{"GroupsGo", "", "", groups, ArchivePackageKind::groups, {}, {}, {"groups"}},
        SectionCase{"AFailingGroupStoreIsAnError", "groups", "groups", groups, ArchivePackageKind::groups,
                    {"Failed to delete groups."}, {}, {}},
        SectionCase{"RecordsKeepTheProfilePicturesAndTheAvatarTheyShared", "", "", records, ArchivePackageKind::records, {},
                    {}, {"records", "entries", "links", "record blob"}},
        SectionCase{"AFailingRecordStoreTouchesNothing", "savedrecords", "records", records, ArchivePackageKind::records,
                    {"Failed to delete saved records."}, {}, {}},
        SectionCase{"EntriesThatCannotBeClearedAreAnError", "recordentries", "entries", records, ArchivePackageKind::records,
                    {"Saved records were deleted, but record entries could not be cleared."}, {}, {"records"}},
        SectionCase{"LinksThatCannotBeClearedAreAnError", "attachmentlinks", "links", records, ArchivePackageKind::records,
                    {"Saved records were deleted, but attachment metadata could not be cleared."}, {},
                    {"records", "entries"}}),
    [](const ::testing::TestParamInfo<SectionCase>& row) { return std::string(row.param.name); });

// Just one warning is expected, for the magenta blob, because the other attached pictures are
// still named by the profile or the student and are not up for removal. The blob stays present,
// but records, entries and links are gone.
TEST_F(DataManagementServiceTest, ARecordBlobThatCannotBeRemovedIsAWarningAndTheOthersStillGo) {
    refuseBox("attachmentblobs");
    const DataSectionDeleteResult result = test::awaitTask(service.deleteSavedRecords());
    acceptWrites();

    EXPECT_TRUE(result.errors.isEmpty());
    EXPECT_EQ(result.warnings, QStringList{"Attachment blob \"" + recordOnly + "\" could not be removed."});
    EXPECT_EQ(joined(present()), joined(without(kEverything, {"records", "entries", "links"})));
}

TEST_F(DataManagementServiceTest, DeletingTheProfileResetsItOnThisDeviceAloneAndItsWatchersHearItMuted) {
    // Empties the queue that set-up filled, so a change found in it later can only come from the
    // deletion.
    test::clearOutbox(layer->appSettings(), "u1");
    QList<bool> mutedWhenHeard;
    bool first = true;
    const WatchSubscription watching = layer->appSettings().watch("app_theme_settings").listen([&](const SettingValue&) {
        // The first value heard is skipped, as it is the current one and not a change; exchange()
        // returns true once and false from then on.
        if (!std::exchange(first, false)) mutedWhenHeard << localChangeMute.isMuted();
    });
    // Lets the first value arrive before the deletion, so that it is the one skipped.
    test::deliverChanges();

    const DataSectionDeleteResult result = test::awaitTask(service.deleteProfile());
    test::deliverChanges();

    EXPECT_EQ(result, (DataSectionDeleteResult{ArchivePackageKind::profile, {}, {}, {}}));
    EXPECT_EQ(readStoredAppThemeSettings(layer->appSettings()).mode, AppThemeSettings().mode);
    EXPECT_EQ(layer->schoolLogo().get().value(), std::nullopt);
    EXPECT_EQ(joined(present()), joined(without(kEverything, {"logo", "logo blob", "wallpaper blob"})))
        << "the home image, the photo and the avatar are also record attachments";
    EXPECT_EQ(queuedChanges(), QStringList());
    // Exactly one change is heard, and while the mute holds. The mute must therefore last until
    // the watchers have been told, or they would take the reset for a local edit to be synced.
    EXPECT_EQ(mutedWhenHeard, QList<bool>{true});
    EXPECT_FALSE(localChangeMute.isMuted());

    // The next real change of the profile is synced as usual.
    AppProfileState state = profile.captureState();
    state.themeSettings.mode = AppThemeMode::dark;
    ASSERT_TRUE(profile.applyState(state).isSuccess());
    EXPECT_FALSE(queuedChanges().isEmpty());
}

// The mute must be lifted on the failing path too, or later edits on the device would stay
// unsynced.
TEST_F(DataManagementServiceTest, AProfileThatCannotBeClearedIsAnError) {
    refuseBox("app_settings");
    const DataSectionDeleteResult result = test::awaitTask(service.deleteProfile());
    acceptWrites();

    EXPECT_EQ(result.errors, QStringList{"Failed to clear profile settings."});
    EXPECT_TRUE(result.warnings.isEmpty());
    EXPECT_FALSE(localChangeMute.isMuted());
}

// The sections' results arrive as one, of kind master. Unlike deleteProfile, this also removes the
// shared pictures, because the records and the student that named them are gone as well.
TEST_F(DataManagementServiceTest, DeletingEverythingLeavesOnlyTheSyncSwitchAndItsUser) {
    const auto result = test::awaitTask(service.deleteAll());
    test::deliverChanges();

    ASSERT_TRUE(result.isSuccess());
    EXPECT_EQ(result.value(), (DataSectionDeleteResult{ArchivePackageKind::master, {}, {}, {}}));
    EXPECT_EQ(joined(present()), "") << "nothing names a picture any more";
    const QStringList keys = layer->appSettings().keys().value();
    for (const QString& key : DataManagementService::kOnlineSyncKeys) EXPECT_FALSE(keys.contains(key)) << key.toStdString();
    // The queue of u2 must be gone although the signed-in user kept in the settings is u1.
    EXPECT_EQ(layer->appSettings().keys("delta_sync.queue.").value(), QStringList());
    EXPECT_EQ(layer->appSettings().read("online_sync.auto.enabled").value().flag(), true);
    EXPECT_EQ(layer->appSettings().read("online_sync.auto.access_context_user_id").value().text(), "u1");
    EXPECT_EQ(cycles.calls, (QStringList{"stop", "start"}));
    // The mute has to end before cycles start.
    EXPECT_FALSE(cycles.mutedAtStart);
}

// If the deletion did not wait, the cycle's late write would put the revision back after the keys
// had been removed.
TEST_F(DataManagementServiceTest, DeletingEverythingWaitsForTheRunningCycleSoItsRevisionGoesToo) {
    cycles.startRunningCycle();
    auto deleting = service.deleteAll();
    // Gives the deletion a chance to go on; it must still be suspended at the gate with the data
    // untouched.
    test::deliverChanges();
    EXPECT_EQ(joined(present()), joined(kEverything)) << "nothing is deleted while the cycle runs";
    EXPECT_EQ(cycles.calls, QStringList{"stop"});

    // Writes revision 42 and then wakes the deletion, which has to remove that fresh key as well.
    cycles.endRunningCycle();
    const auto result = test::awaitTask(std::move(deleting));

    ASSERT_TRUE(result.isSuccess());
    EXPECT_EQ(cycles.calls, (QStringList{"stop", "start"}));
    // Looks at the keys as they were when cycles were let start, so removing the revision after
    // that point would fail here.
    EXPECT_FALSE(cycles.keysAtStart.contains("online_sync.auto.last_applied_revision"));
    EXPECT_FALSE(layer->appSettings().read("online_sync.auto.last_applied_revision").value().integer().has_value());
}

// A failed section is an entry in errors and not a failure of the call. The class section stops at
// its first store, so the student stays and keeps the avatar's blob in use, while the other
// sections and the sync queues are still cleared.
TEST_F(DataManagementServiceTest, DeletingEverythingGoesOnPastFailedSectionsAndGathersTheirErrorsInOrder) {
    refuseBox("classgroups");
    const auto result = test::awaitTask(service.deleteAll());
    acceptWrites();

    ASSERT_TRUE(result.isSuccess());
    EXPECT_EQ(result.value().errors, QStringList{"Failed to delete classes."});
    EXPECT_EQ(result.value().kind, ArchivePackageKind::master);
    EXPECT_EQ(joined(without(present(), {"classes"})), "students | avatar blob") << "the student still shows the avatar";
    EXPECT_EQ(layer->appSettings().keys("delta_sync.queue.").value(), QStringList());
    EXPECT_EQ(cycles.calls, (QStringList{"stop", "start"}));
}

// Here the call itself fails, unlike with a failed section. Cycles must start again and the mute
// must end even so, or automatic sync would stay stopped after the error.
TEST_F(DataManagementServiceTest, SyncKeysThatCannotBeRemovedFailTheCallAndLetCyclesStartAgain) {
    refuseBox("app_settings");
    const auto result = test::awaitTask(service.deleteAll());
    acceptWrites();

    ASSERT_TRUE(result.isFailure());
    EXPECT_EQ(cycles.calls, (QStringList{"stop", "start"}));
    EXPECT_FALSE(localChangeMute.isMuted());
}

}  // namespace
}  // namespace data_management_service_test
}  // namespace sk
