/*
 * Checks the archive import from reading a backup's manifest to the notification after a restore.
 * The first tests call plain functions for sections, key names, summaries and times, mostly
 * through tables of cases. The rest run a controller from the shared fixture: the picker is given
 * an answer, pickFile() checks the file and fills the preview, and importArchive() does the work.
 * Full backups also take a decision about a safety backup, which is queued before the import. The
 * fixture records refreshes, navigation and notifications, and these show how far an import got.
 */
#include "application/archive/archive_package_codec.h"
#include "domain/text/date_pattern_format.h"
#include "features/archive/archive_import_cards.h"
#include "features/archive/archive_import_fixture.h"
#include "features/archive/archive_import_outcome.h"
#include "features/archive/archive_import_texts.h"
#include "features/settings/settings_data_texts.h"
#include "support/time_zone_guard.h"
#include "ui/language.h"
#include "ui/texts/text_set_installer.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace sk {
namespace archive_import_controller_test {
namespace {

using Kinds = std::vector<ArchivePackageKind>;
using ArchiveImportTest = test::ArchiveImportFixture;
using Fixture = test::ArchiveImportFixture;
constexpr auto kForms = ArchivePackageKind::forms;
constexpr auto kClasses = ArchivePackageKind::classes;
constexpr auto kGroups = ArchivePackageKind::groups;
constexpr auto kRecords = ArchivePackageKind::records;
constexpr auto kProfile = ArchivePackageKind::profile;
constexpr auto kMaster = ArchivePackageKind::master;

// A null value leaves the key out of the manifest altogether, which is a different case from an
// empty list.
ArchiveImportPreview backupWith(const Json& childPackages) {
    ArchiveImportPreview preview;
    preview.expectedKind = kMaster;
    preview.manifest = Json::object();
    if (!childPackages.is_null()) preview.manifest["childPackages"] = childPackages;
    return preview;
}

// The name becomes part of the Google Test name, so it may hold only letters, digits and
// underscores and must be unique in its table.
struct SectionsCase {
    const char* name;
    Json childPackages;
    Kinds sections;
};

class ArchiveSectionsTest : public ::testing::TestWithParam<SectionsCase> {};

// Order is compared too, because the sections are offered in the order this function gives.
TEST_P(ArchiveSectionsTest, TheManifestsChildPackagesGiveTheSections) {
    EXPECT_EQ(availableMasterKinds(backupWith(GetParam().childPackages)), GetParam().sections);
}

// A missing list, or one that is not a list, gives all five sections, while an empty list gives
// none. Otherwise the file extension decides, in any letter case: two forms packages give one
// section, at the place of the first. A nested full backup, a number and a text file are passed
// over.
INSTANTIATE_TEST_SUITE_P(
    Manifests, ArchiveSectionsTest,
    ::testing::Values(
        SectionsCase{"absent", Json(), {kProfile, kForms, kClasses, kGroups, kRecords}},
        SectionsCase{
            "notAList", Json("packages/forms.kfrm"), {kProfile, kForms, kClasses, kGroups, kRecords}},
        SectionsCase{"formsTwice",
                     Json::array({"packages/forms.kfrm", "packages/groups.kgrp", "packages/more-forms.KFRM"}),
                     {kForms, kGroups}},
        SectionsCase{"inTheirOwnOrder",
                     Json::array({"packages/records.krcd", "packages/profile.KAPP", "packages/classes.kcls"}),
                     {kRecords, kProfile, kClasses}},
        SectionsCase{"othersSkipped",
                     Json::array({"packages/nested.kall", 5, "readme.txt", "packages/g.kgrp"}),
                     {kGroups}},
        SectionsCase{"empty", Json::array(), {}}),
    [](const auto& info) { return std::string(info.param.name); });

// These cases have no names, so Google Test numbers them; keys such as "__x__" or an empty one
// could not serve as names.
struct KeyCase {
    const char* key;
    const char* label;
};

class ArchiveHumanizeKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ArchiveHumanizeKeyTest, ACountsKeyReadsAsWords) {
    EXPECT_EQ(humanizeKey(GetParam().key), GetParam().label);
}

// A capital inside a key and an underscore both begin a new word, and each word gets a capital:
// "aB_c" becomes "A B C". Underscores at the ends leave no empty words behind.
INSTANTIATE_TEST_SUITE_P(Keys, ArchiveHumanizeKeyTest,
                         ::testing::Values(KeyCase{"forms", "Forms"}, KeyCase{"homeImages", "Home Images"},
                                           KeyCase{"themeSettings", "Theme Settings"},
                                           KeyCase{"page_view", "Page View"}, KeyCase{"aB_c", "A B C"},
                                           KeyCase{"__x__", "X"}, KeyCase{"", ""}));

// The stats are filled by position: imported, skipped, replaced and errors come first, in that
// order, so a change in the order of those fields would shift the numbers in the cases below.
struct SummaryCase {
    const char* name;
    ArchiveImportStats stats;
    QString summary;
    bool activity;
};

class ArchiveImportSummaryTest : public ::testing::TestWithParam<SummaryCase> {};

TEST_P(ArchiveImportSummaryTest, TheSummaryNamesEveryKindThatMovedInTheFixedOrder) {
    EXPECT_EQ(buildImportSummary(GetParam().stats), GetParam().summary);
    EXPECT_EQ(hasImportActivity(GetParam().stats), GetParam().activity);
}

// A count of zero is the same as no count. The first error is used only if nothing moved; once
// something has, errors are left out. In the last case forms appear although they were only
// skipped, classes and records are missing as they have no counts, and the profile comes last
// although it was given first.
INSTANTIATE_TEST_SUITE_P(
    Stats, ArchiveImportSummaryTest,
    ::testing::Values(
        SummaryCase{"nothing", {}, "Nothing was imported.", false},
        SummaryCase{"zerosOnly", {{{kForms, 0}}, {{kForms, 0}}, {}, {}, {}}, "Nothing was imported.", false},
        SummaryCase{"firstErrorWhenNothingMoved", {{}, {}, {}, {"First.", "Second."}, {}}, "First.", false},
        SummaryCase{"fixedOrder",
                    {{{kProfile, 1}, {kGroups, 2}}, {{kForms, 3}}, {{kGroups, 1}}, {"Ignored."}, {}},
                    "Forms: 0 imported, 3 skipped, 0 replaced | Groups: 2 imported, 0 skipped, 1 replaced | "
                    "Personal Profile: 1 imported, 0 skipped, 0 replaced",
                    true}),
    [](const auto& info) { return std::string(info.param.name); });

// Three errors are written out and the rest only counted: with five, 5 - 3 = 2 remain. With
// exactly three there must be no "0 more" at the end.
TEST(ArchiveImportFailureMessageTest, FiveErrorsGiveTheFirstThreeAndTheCountOfTheOthers) {
    EXPECT_EQ(buildImportFailureMessage({"A.", "B.", "C.", "D.", "E."}),
              "A. B. C. 2 more issue(s) occurred during import.");
    EXPECT_EQ(buildImportFailureMessage({"A.", "B.", "C."}), "A. B. C.");
    EXPECT_EQ(buildImportFailureMessage({"A."}), "A.");
}

// Qt's path classes treat a backslash as a separator only on Windows, so this fixes the result for
// a Windows path on every platform the test runs on.
TEST(ArchiveSafetyBackupTextTest, ABackslashPathIsReportedByItsFileName) {
    EXPECT_EQ(ArchiveImportTexts::safetyBackupExported(
                  describeSavedArchiveDestination(QStringLiteral("C:\\Users\\guru\\Documents\\backup.kall"),
                                                  SettingsDataTexts::selectedLocation())),
              "Safety backup exported as backup.kall.");
}

// Kuala Lumpur is eight hours ahead of UTC, so 23:30 on 5 January becomes 7:30 in the morning of
// the 6th.
TEST(ArchiveExportedTimeTest, AnExportAt2330UtcIsShownOnTheNextLocalDay) {
    const test::TimeZoneGuard zone("Asia/Kuala_Lumpur");
    EXPECT_EQ(formatExportedTime(Timestamp::parseIso8601(u"2026-01-05T23:30:00.000Z").value()),
              "Jan 6, 2026 7:30 AM");
}

// The exported line is worded from Qt's locale data: in both languages it reads as the program's
// date formatting (ICU's) words the same pattern, for every month, morning and afternoon, noon
// and midnight.
TEST(ArchiveExportedTimeTest, ReadsAsTheProgramsDateFormattingInBothLanguages) {
    const test::TimeZoneGuard zone("Asia/Kuala_Lumpur");
    for (const bool malay : {false, true}) {
        // A new installer for each language, in place before any time is formatted, because the
        // wording follows the text set in use.
        TextSetInstaller texts;
        texts.use(test::localeOf(malay));
        for (int month = 1; month <= 12; ++month) {
            // In local time these are 8:05 AM, noon, 11:59 PM and midnight of the following day,
            // the points where a twelve-hour clock is easiest to get wrong.
            for (const char* time : {"T00:05:00.000Z", "T04:00:00.000Z", "T15:59:00.000Z", "T16:00:00.000Z"}) {
                // The month is padded to two digits, since a one-digit month would not be a valid
                // ISO 8601 date.
                const QString iso = QStringLiteral("2026-%1-09").arg(month, 2, 10, QChar('0')) + QLatin1String(time);
                const Timestamp exported = Timestamp::parseIso8601(iso).value();
                EXPECT_EQ(formatExportedTime(exported),
                          formatWithLocaleFallback(exported.toLocal(), QStringLiteral("MMM d, yyyy h:mm a"),
                                                   malay ? QStringLiteral("ms") : QStringLiteral("en")))
                    << iso.toStdString() << (malay ? " in Malay" : " in English");
            }
        }
    }
}

// What a full backup of one group counts.
const std::vector<std::pair<QString, std::int64_t>> kBackupCounts{
    {"themeSettings", 1}, {"homeImages", 0},    {"homeNotes", 0}, {"pageViewContexts", 2},
    {"listOrders", 0},    {"itemOverrides", 0}, {"groups", 1}};

// One file checked by the page of one kind: what the preview and the state then say.
struct CheckCase {
    const char* name;
    ArchivePackageKind screen;
    // A function and not a path, because the table is built before any fixture exists. The test
    // calls it with its own fixture, which then writes the file.
    std::function<QString(Fixture&)> package;
    // The kind the file proves to be, which differs from the page's kind in the cases where the
    // wrong file was chosen.
    ArchivePackageKind previewKind;
    Kinds sections;
    bool canImport;
    std::vector<std::pair<QString, std::int64_t>> counts;
    bool exported;
    QString error;  // one of the preview's errors; empty: none
};

// The shared fixture is already a Google Test class, so the parameters come in through
// WithParamInterface instead of a second test base.
class ArchiveFileCheckTest : public Fixture, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(ArchiveFileCheckTest, TheCheckedFileGivesItsPreviewAndSections) {
    const CheckCase& row = GetParam();
    // The package is made before the controller, as making it may store data that goes into the
    // backup.
    const QString path = row.package(*this);
    auto controller = controllerFor(row.screen, "/back");
    picker.answer({fileAt(path)});
    finish(controller->pickFile());

    const ArchiveImportState& state = controller->state();
    // Stops here if there is no preview, because the checks below dereference it.
    ASSERT_TRUE(state.preview);
    EXPECT_FALSE(state.picking);
    EXPECT_EQ(state.fileName, QFileInfo(path).fileName());
    EXPECT_EQ(state.preview->expectedKind, row.previewKind);
    // The selection is a set and comes out sorted, so the expected sections are sorted as well.
    // Their own order is checked separately, for full backups only.
    EXPECT_EQ(Kinds(state.selectedSections.begin(), state.selectedSections.end()), [&] {
        Kinds sorted = row.sections;
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    }());
    if (row.previewKind == kMaster) EXPECT_EQ(controller->availableSections(), row.sections);
    EXPECT_EQ(controller->canImport(), row.canImport) << state.preview->errors.join(" | ").toStdString();
    EXPECT_EQ(state.preview->entityCounts, row.counts);
    EXPECT_EQ(state.preview->exportedAt.has_value(), row.exported);
    if (row.error.isEmpty()) {
        EXPECT_TRUE(state.preview->errors.isEmpty()) << state.preview->errors.join(" | ").toStdString();
    } else {
        EXPECT_TRUE(state.preview->errors.contains(row.error))
            << state.preview->errors.join(" | ").toStdString();
    }
    // The file dialog was opened once and offered the extensions of the page's kind, whatever the
    // chosen file turned out to be.
    ASSERT_EQ(picker.asked().size(), 1U);
    EXPECT_EQ(picker.asked()[0].extensions, saveExtensions(row.screen));
    // Checking a file changes no stored data, so nothing may be refreshed yet.
    EXPECT_TRUE(refreshed.empty());
}

// A file is judged by its content. A full backup on the forms page still gives its preview,
// sections and counts, but can't be imported. A groups file named .kcls has the right extension
// for the classes page and is refused all the same. A backup of one group offers only the profile
// and the groups.
INSTANTIATE_TEST_SUITE_P(
    Files, ArchiveFileCheckTest,
    ::testing::Values(CheckCase{"groups",
                                kGroups,
                                [](Fixture& f) {
                                    return f.groupsPackage("colours.kgrp",
                                                           {Fixture::groupNamed("g1", "Colours")});
                                },
                                kGroups,
                                {kGroups},
                                true,
                                {{"groups", 1}},
                                true,
                                {}},
                      CheckCase{"recordsWithoutExportTime",
                                kRecords,
                                [](Fixture& f) {
                                    return f.recordsPackage("week.krcd", {Fixture::recordNumbered(1),
                                                                          Fixture::recordNumbered(2)});
                                },
                                kRecords,
                                {kRecords},
                                true,
                                {{"records", 2}},
                                false,
                                {}},
                      CheckCase{"aFullBackupGivenToTheFormsPage",
                                kForms,
                                [](Fixture& f) {
                                    f.storeGroup("g1", "Colours");
                                    return f.masterPackage("backup.kall");
                                },
                                kMaster,
                                {kProfile, kGroups},
                                false,
                                kBackupCounts,
                                true,
                                "Expected Forms Archive, but the selected file is Full Backup Archive."},
                      CheckCase{"aFullBackup",
                                kMaster,
                                [](Fixture& f) {
                                    f.storeGroup("g1", "Colours");
                                    return f.masterPackage("backup.kall");
                                },
                                kMaster,
                                {kProfile, kGroups},
                                true,
                                kBackupCounts,
                                true,
                                {}},
                      CheckCase{"aGroupsFileGivenToTheClassesPage",
                                kClasses,
                                [](Fixture& f) {
                                    return f.groupsPackage("colours.kcls",
                                                           {Fixture::groupNamed("g1", "Colours")});
                                },
                                kGroups,
                                {kGroups},
                                false,
                                {{"groups", 1}},
                                true,
                                "Expected Classes Archive, but the selected file is Groups Archive."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArchiveImportTest, ARecordFileAbove256MegabytesIsRefusedByItsSizeAlone) {
    const QString path = write("huge.krcd", "PK");
    QFile file(path);
    // One byte more than 256 x 1024 x 1024 = 268,435,456. The file is stretched to this size, so
    // no real content of that length has to be made.
    ASSERT_TRUE(file.resize(268'435'457));
    auto controller = controllerFor(kRecords, "/records");
    picker.answer({fileAt(path)});
    finish(controller->pickFile());

    ASSERT_TRUE(controller->state().preview);
    // The size must be the only error: the content is no package either, and a second message
    // would mean that it had been read. Both numbers read 256.0 MB because the one extra byte
    // vanishes in rounding.
    EXPECT_EQ(controller->state().preview->errors,
              QStringList{"File too large: 256.0 MB. Maximum: 256.0 MB"});
    EXPECT_FALSE(controller->canImport());
}

TEST_F(ArchiveImportTest, AGroupsImportGoesBackWithTheSummaryAfterTheRefresh) {
    const QString path =
        groupsPackage("colours.kgrp", {groupNamed("g1", "Colours"), groupNamed("g2", "Sizes")});
    auto controller = controllerFor(kGroups, "/groups");
    picker.answer({fileAt(path)});
    finish(controller->pickFile());
    finish(controller->importArchive());

    EXPECT_EQ(layer->groups().getAll().value().size(), 2U);
    EXPECT_EQ(refreshed, Kinds{kGroups});
    // The second argument of controllerFor() is the route the controller returns to when the
    // import is done.
    EXPECT_EQ(went, QStringList{"/groups"});
    // The flag stays set after success, as the page is being left; clearing it would allow another
    // import in the meantime.
    EXPECT_TRUE(controller->state().importing);
    EXPECT_EQ(notifications(),
              (std::vector<std::pair<AppNotificationType, QString>>{
                  {AppNotificationType::success, "Groups: 2 imported, 0 skipped, 0 replaced"}}));
}

TEST_F(ArchiveImportTest, ASecondImportWhileOneRunsIsRefused) {
    const QString path = groupsPackage("colours.kgrp", {groupNamed("g1", "Colours")});
    auto controller = controllerFor(kGroups, "/groups");
    picker.answer({fileAt(path)});
    finish(controller->pickFile());
    // A QCoro task starts running as soon as it is called, up to its first wait, so the import is
    // already under way on the next line without finish().
    QCoro::Task<> first = controller->importArchive();
    EXPECT_FALSE(controller->canImport());
    EXPECT_FALSE(controller->canChooseFile());
    // Both calls must return without effect while the first import waits: neither a second import
    // nor a new file may get in.
    finish(controller->importArchive());
    finish(controller->takeFile(fileAt(path)));
    // The first import is completed only now, so the single route and the single refresh below
    // belong to it.
    finish(std::move(first));

    EXPECT_EQ(went, QStringList{"/groups"});
    EXPECT_EQ(refreshed, Kinds{kGroups});
    // takeFile() is handed a file directly and does not ask the picker, so the one question is
    // from pickFile() above.
    EXPECT_EQ(picker.asked().size(), 1U);
}

TEST_F(ArchiveImportTest, APageClosedMidRestoreStillRefreshesButNeitherNavigatesNorNotifies) {
    EXPECT_TRUE(layer->classGroups().create(classNamed("c1", "5 Amanah")).isSuccess());
    // The forms child is checked in a worker, so the restore waits there.
    EXPECT_TRUE(layer->formTemplates().create(formNamed("t1", "Spelling Test")).isSuccess());
    const QString path = masterPackage("backup.kall");
    // The class is removed after the backup was written, so finding it again at the end proves
    // that the restore ran through.
    EXPECT_TRUE(layer->classGroups().clearAll().isSuccess());
    auto controller = controllerFor(kMaster, "/settings/data");
    picker.answer({fileAt(path)});
    finish(controller->pickFile());
    decisions = {PreRestoreDecision::continueWithoutBackup};
    QCoro::Task<> running = controller->importArchive();
    // Makes sure that the restore really is in progress; had it already ended, closing the page
    // would test nothing.
    ASSERT_TRUE(controller->state().importing);
    // Destroys the controller while its coroutine is suspended. The task is held by the test, so
    // the restore can go on, but it must not touch the controller after this point.
    controller.reset();
    finish(std::move(running));

    EXPECT_EQ(layer->classGroups().getAll().value().size(), 1U);
    // The stored data has changed whether or not the page is open, so other views still need the
    // refresh. Going back and notifying belong to the closed page and are dropped.
    EXPECT_EQ(refreshed, Kinds{kMaster});
    EXPECT_TRUE(went.isEmpty());
    EXPECT_TRUE(notifications().empty());
}

TEST_F(ArchiveImportTest, TheModeAndTheSectionsStayAsTheRestoreTookThemWhileItRuns) {
    storeGroup("g1", "Colours");
    auto controller = controllerFor(kMaster, "/settings/data");
    picker.answer({fileAt(masterPackage("backup.kall"))});
    finish(controller->pickFile());
    ASSERT_TRUE(controller->canChangeChoices());
    // A copy taken before the restore, so that a later change in the state would show in the
    // comparison.
    const std::set<ArchivePackageKind> sections = controller->state().selectedSections;
    decisions = {PreRestoreDecision::continueWithoutBackup};
    QCoro::Task<> running = controller->importArchive();
    // The restore gives the event loop its turns, so the page's cards could be clicked now.
    ASSERT_TRUE(controller->state().importing);
    EXPECT_FALSE(controller->canChangeChoices());
    // Both setters must ignore the call while an import runs, or the page would show choices other
    // than those the restore was started with.
    controller->setDuplicateMode(ArchiveDuplicateMode::replace);
    controller->setSectionSelected(kGroups, false);
    EXPECT_EQ(controller->state().duplicateMode, ArchiveDuplicateMode::skip);
    EXPECT_EQ(controller->state().selectedSections, sections);
    finish(std::move(running));

    EXPECT_EQ(went, QStringList{"/settings/data"});
}

// The duplicate mode is the user's general choice and lasts from file to file. The sections belong
// to one file, so a new one starts with all of its own ticked.
TEST_F(ArchiveImportTest, ASecondFileKeepsTheModeAndResetsTheSections) {
    storeGroup("g1", "Colours");
    const QString first = masterPackage("first.kall");
    auto controller = controllerFor(kMaster, "/settings/data");
    picker.answer({fileAt(first)});
    finish(controller->pickFile());
    controller->setDuplicateMode(ArchiveDuplicateMode::replace);
    controller->setSectionSelected(kGroups, false);
    // Confirms that the groups were unticked, so that their return after the second file is due to
    // the reset.
    ASSERT_EQ(controller->state().selectedSections, std::set<ArchivePackageKind>{kProfile});

    picker.answer({fileAt(masterPackage("second.kall"))});
    finish(controller->pickFile());

    EXPECT_EQ(controller->state().duplicateMode, ArchiveDuplicateMode::replace);
    EXPECT_EQ(controller->state().selectedSections, (std::set<ArchivePackageKind>{kProfile, kGroups}));
    EXPECT_EQ(controller->state().fileName, "second.kall");
}

TEST_F(ArchiveImportTest, EverySectionUntickedDisablesTheImportAndAsksNothing) {
    auto controller = controllerFor(kMaster, "/settings/data");
    picker.answer({fileAt(masterPackage("backup.kall"))});
    finish(controller->pickFile());
    for (const ArchivePackageKind kind : controller->availableSections())
        controller->setSectionSelected(kind, false);

    EXPECT_FALSE(controller->canImport());
    // Called although the import is disabled, to show that the controller itself refuses and does
    // not rely on the button. It must stop before the safety question.
    finish(controller->importArchive());
    EXPECT_EQ(safetyAsked, 0);
    EXPECT_TRUE(refreshed.empty());
}

TEST_F(ArchiveImportTest, CancellingTheSafetyBackupQuestionChangesNothingAndSaysNothing) {
    layer->groups().create(groupNamed("g1", "Colours")).value();
    const QString path = masterPackage("backup.kall");
    // Emptying the store makes the result clear: if the restore ran in spite of the cancel, the
    // group would be back.
    layer->groups().clearAll().value();
    auto controller = controllerFor(kMaster, "/settings/data");
    picker.answer({fileAt(path)});
    finish(controller->pickFile());
    decisions = {PreRestoreDecision::cancel};
    finish(controller->importArchive());

    EXPECT_EQ(safetyAsked, 1);
    EXPECT_TRUE(layer->groups().getAll().value().empty());
    EXPECT_TRUE(refreshed.empty());
    EXPECT_TRUE(went.isEmpty());
    // Unlike after a finished import, the flag is cleared here, because the user stays on the
    // page.
    EXPECT_FALSE(controller->state().importing);
    EXPECT_TRUE(notifications().empty());
    // Cancelling the question is not the same as asking for a backup and then dismissing its
    // dialog, so no save dialog may have opened.
    EXPECT_TRUE(saveDialog.asked.isEmpty());
}

TEST_F(ArchiveImportTest, ASafetyBackupIsSavedBeforeTheRestoreAndBothAreReported) {
    // This group stays in the store, so the restore meets a duplicate and, in replace mode,
    // reports it as replaced and not as imported.
    layer->groups().create(groupNamed("g1", "Colours")).value();
    const QString path = masterPackage("backup.kall");
    const QString safety = QString::fromStdString((home.path() / "safety.kall").string());
    saveDialog.answers = {safety};
    auto controller = controllerFor(kMaster, "/settings/data");
    picker.answer({fileAt(path)});
    finish(controller->pickFile());
    // Leaves only the groups ticked, so that the summary has a single part. Kinds that the backup
    // does not hold are unticked without harm.
    for (const ArchivePackageKind kind : {kProfile, kForms, kClasses, kRecords})
        controller->setSectionSelected(kind, false);
    decisions = {PreRestoreDecision::createBackup};
    controller->setDuplicateMode(ArchiveDuplicateMode::replace);
    finish(controller->importArchive());

    EXPECT_TRUE(QFileInfo::exists(safety));
    EXPECT_EQ(backupsSaved, 1);
    EXPECT_EQ(refreshed, Kinds{kMaster});
    EXPECT_EQ(went, QStringList{"/settings/data"});
    // The order counts: the backup is reported first, as it has to be finished before the restore
    // may change anything.
    EXPECT_EQ(notifications(),
              (std::vector<std::pair<AppNotificationType, QString>>{
                  {AppNotificationType::success, "Safety backup exported as safety.kall."},
                  {AppNotificationType::success, "Groups: 0 imported, 0 skipped, 1 replaced"}}));
}

TEST_F(ArchiveImportTest, ADismissedSafetyBackupSaveStartsNoRestore) {
    const QString path = masterPackage("backup.kall");
    auto controller = controllerFor(kMaster, "/settings/data");
    picker.answer({fileAt(path)});
    finish(controller->pickFile());
    // No answer is queued for the save dialog, which stands for the user dismissing it.
    decisions = {PreRestoreDecision::createBackup};
    finish(controller->importArchive());

    EXPECT_EQ(saveDialog.asked.size(), 1);
    EXPECT_TRUE(refreshed.empty());
    // The user asked for a backup and did not get one, so the restore must not go on without it.
    // The reason is given as information, not as an error.
    EXPECT_EQ(notifications(),
              (std::vector<std::pair<AppNotificationType, QString>>{
                  {AppNotificationType::info, "Safety backup was cancelled. Restore was not started."}}));
    // The preview and the choices are kept, so the user can try again without choosing the file a
    // second time.
    EXPECT_TRUE(controller->canImport());
}

TEST_F(ArchiveImportTest, AnImportThatMovesNothingStillReturnsWithNothingWasImported) {
    // The package is built by hand around an empty list of groups, with a manifest that counts
    // zero to match it.
    const Json manifest =
        packages().buildManifest({{"groups", 0}}, kGroups, Json{{"groups", "sections/groups.json"}});
    const QString path =
        write("none.kgrp", ArchivePackageCodec::encode({{"sections/groups.json", "[]"}}, manifest).value());
    auto controller = controllerFor(kGroups, "/groups");
    picker.answer({fileAt(path)});
    finish(controller->pickFile());
    // An empty package is still valid; only then does the import itself get to decide what to
    // report.
    ASSERT_TRUE(controller->canImport()) << controller->state().preview->errors.join(" | ").toStdString();
    finish(controller->importArchive());

    // Nothing to import counts as success: no error is set, the page goes back and the
    // notification says so.
    EXPECT_EQ(controller->state().errorText, std::nullopt);
    EXPECT_EQ(went, QStringList{"/groups"});
    EXPECT_EQ(notifications(), (std::vector<std::pair<AppNotificationType, QString>>{
                                   {AppNotificationType::success, "Nothing was imported."}}));
}

TEST_F(ArchiveImportTest, ADismissedPickerKeepsThePreviewAndAFileWithoutBytesSaysSo) {
    const QString path = groupsPackage("colours.kgrp", {groupNamed("g1", "Colours")});
    auto controller = controllerFor(kGroups, "/groups");
    picker.answer({fileAt(path)});
    finish(controller->pickFile());
    // A copy, because the state will be compared after two more visits to the picker.
    const ArchiveImportState before = controller->state();
    // An empty answer stands for a dismissed dialog, which must leave the whole state as it was.
    picker.answer({});
    finish(controller->pickFile());
    EXPECT_EQ(controller->state(), before);

    // A file that has a name but no bytes. It sets the error text, while the earlier preview and
    // file name stay together, so the page never shows one file's name with another's preview.
    picker.answer({PickedFile{"lost.kgrp", {}, std::nullopt}});
    finish(controller->pickFile());
    EXPECT_EQ(controller->state().errorText, "The selected file could not be read.");
    EXPECT_EQ(controller->state().preview, before.preview);
    EXPECT_EQ(controller->state().fileName, "colours.kgrp");
    // The flag has to be cleared on failure too, or the page could not open the picker again.
    EXPECT_FALSE(controller->state().picking);
}

}  // namespace
}  // namespace archive_import_controller_test
}  // namespace sk
