/*
 * Runs the delete, reset and backup actions of the data settings against a fixture and checks
 * their effects. A test queues the answers to the coming dialogs, starts a coroutine on the
 * actions object and lets finish() run it to its end. It then reads what the fixture recorded:
 * visited routes, refreshed package kinds, sign-outs, remaining classes and the notification
 * shown. Deleting one section takes one typed confirmation, while the two delete-all actions take
 * three. The last suite checks on its own how a saved path is shortened for display.
 */
#include "features/settings/settings_data_fixture.h"
#include "ui/dialogs/confirmation_word.h"
#include "ui/texts/text_set_installer.h"

#include "state/providers/service_providers.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace sk {
namespace settings_data_actions_test {
namespace {

using test::typeAndConfirm;
using SettingsDataActionsTest = test::SettingsDataFixture;

// An empty route means that the action must stay on the page, and classesLeft holds the class
// names expected after the deletion.
struct SectionCase {
    const char* name;
    ArchivePackageKind kind;
    QStringList classesLeft;
    QStringList route;
    QString success;
};

class SectionDeletionTest : public SettingsDataActionsTest, public ::testing::WithParamInterface<SectionCase> {};

TEST_P(SectionDeletionTest, TheTypedWordDeletesTheSectionThenRefreshesNavigatesAndNotifiesOnce) {
    const SectionCase& row = GetParam();
    addClass("c1", "5 Amanah");
    holdListSurfaces();
    // A stored order gives the deletion something to clear, so that the check on it below can tell
    // clearing from leaving alone.
    container->read(listOrderProvider).setOrder(QStringLiteral("classes_list"), {"c1"});
    QStringList seen;
    // The handler adds the texts of the dialog to seen, which lets the test check that the message
    // belongs to the chosen section.
    desktop.answerModal(typeAndConfirm(&seen));

    finish(actions->deleteSection(row.kind, &page));

    EXPECT_TRUE(seen.contains(SettingsDataTexts::section(row.kind).message));
    EXPECT_EQ(classNames(), row.classesLeft);
    EXPECT_EQ(went, row.route);
    EXPECT_EQ(refreshed, std::vector<ArchivePackageKind>{row.kind});
    // The stored class order is cleared with the classes and with the profile. For groups,
    // ordersGo is false and the order must still hold c1.
    const bool ordersGo = row.kind == ArchivePackageKind::classes || row.kind == ArchivePackageKind::profile;
    EXPECT_EQ(container->read(listOrderProvider).state().getOrder(QStringLiteral("classes_list")).isEmpty(), ordersGo);
    EXPECT_EQ(onlyNotification(), std::pair(AppNotificationType::success, row.success));
}

// Only the classes case removes the added class. Forms, classes and groups end on the classes
// page, while records and profile leave the route list empty because the user stays where they
// are.
INSTANTIATE_TEST_SUITE_P(
    EachSection, SectionDeletionTest,
    ::testing::Values(
        SectionCase{"forms", ArchivePackageKind::forms, {"5 Amanah"}, {"/classes"}, "Forms deleted successfully."},
        SectionCase{"classes", ArchivePackageKind::classes, {}, {"/classes"}, "Classes deleted successfully."},
        SectionCase{"groups", ArchivePackageKind::groups, {"5 Amanah"}, {"/classes"}, "Groups deleted successfully."},
        SectionCase{"records", ArchivePackageKind::records, {"5 Amanah"}, {}, "Saved Records deleted successfully."},
        SectionCase{"profile", ArchivePackageKind::profile, {"5 Amanah"}, {}, "Personal Profile deleted successfully."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsDataActionsTest, TheProfileResetsEveryPageViewAndKeepsTheNavigationLog) {
    holdListSurfaces();
    PageViewSettingsNotifier& views = container->read(pageViewSettingsNotifierProvider);
    // A search text in each context moves its settings away from the defaults, so the comparison
    // after the deletion proves a reset for each of them.
    for (PageViewContext context : allPageViewContexts()) views.setSearchQuery(context, QStringLiteral("amanah"));
    container->read(navigationErrorProvider).logError(QStringLiteral("/nowhere"));
    desktop.answerModal(typeAndConfirm());

    finish(actions->deleteSection(ArchivePackageKind::profile, &page));

    for (PageViewContext context : allPageViewContexts())
        EXPECT_EQ(views.getSettings(context), PageViewSettings::defaultFor(context)) << pageViewContextName(context).toStdString();
    // The logged error must outlive a profile deletion; deleting all data, tested further down,
    // does empty this log.
    EXPECT_EQ(container->read(navigationErrorProvider).state().size(), 1U);
}

TEST_F(SettingsDataActionsTest, TheProfileDeletionPutsTheLanguageAndThemeBackInTheHoldersTheWindowKeeps) {
    LocaleNotifier& locale = container->read(localeProvider);
    AppThemeSettingsNotifier& theme = container->read(appThemeSettingsProvider);
    // Both handles stay in scope to the end of the test, as a window that keeps listening would
    // hold them. The address comparisons below then check that the values were reset inside the
    // same notifiers, since a replaced notifier would leave such a window with the old one.
    const auto keepLocale = container->listen(localeProvider, [] {});
    const auto keepTheme = container->listen(appThemeSettingsProvider, [] {});
    const AppLocale startingLocale = locale.state();
    const AppThemeSettings startingTheme = theme.state();
    // Taking whichever language is not the starting one makes the change real, whatever the
    // fixture starts with.
    const AppLocale other = startingLocale == AppLocale::english ? AppLocale::bahasaMelayu : AppLocale::english;
    // A failed ASSERT_TRUE in here leaves only the lambda, not the test; the checks after each use
    // show whether the values are as expected.
    const auto chooseOthers = [&] {
        ASSERT_TRUE(locale.setLocale(other).isSuccess());
        ASSERT_TRUE(theme.setThemeMode(AppThemeMode::dark).isSuccess());
    };

    // The texts follow the language, as the window makes them.
    TextSetInstaller texts;
    QObject::connect(&locale, &ProviderState::changed, [&] { texts.use(locale.state()); });

    // A section leaves them.
    chooseOthers();
    desktop.answerModal(typeAndConfirm());
    finish(actions->deleteSection(ArchivePackageKind::classes, &page));
    EXPECT_EQ(locale.state(), other);
    EXPECT_EQ(theme.state().mode, AppThemeMode::dark);
    // The notice of the first deletion is dismissed so that the final check sees only the one from
    // the profile.
    host().dismiss(host().state().active->id);
    QCoreApplication::processEvents();

    // The profile puts them back at once, in the same holders.
    int localeChanges = 0;
    // Connected after the other language was chosen, so the counter sees only the changes made by
    // the profile deletion. The expected count of one rules out passing through a further language
    // on the way back.
    QObject::connect(&locale, &ProviderState::changed, [&] { ++localeChanges; });
    // The confirmation word depends on the language now in use, so it is looked up when the dialog
    // opens and not beforehand.
    desktop.answerModal([](QDialog& dialog) {
        auto& confirm = static_cast<DestructiveConfirmationDialog&>(dialog);
        confirm.wordField()->setText(destructiveConfirmationWord());  // "PADAM" in Malay
        confirm.confirmButton()->click();
        return dialog.result();
    });
    finish(actions->deleteSection(ArchivePackageKind::profile, &page));
    EXPECT_EQ(&container->read(localeProvider), &locale);
    EXPECT_EQ(&container->read(appThemeSettingsProvider), &theme);
    EXPECT_EQ(locale.state(), startingLocale);
    EXPECT_EQ(theme.state(), startingTheme);
    EXPECT_EQ(localeChanges, 1);
    // The notice is in the language now shown, whole.
    EXPECT_EQ(onlyNotification(),
              std::pair(AppNotificationType::success, SettingsDataTexts::sectionDeleted(
                                                          SettingsDataTexts::section(ArchivePackageKind::profile).sectionName)));
}

// The flag goes through the base constructor, so these tests need a class of their own and can't
// use the plain alias.
class RefusingSectionTest : public test::SettingsDataFixture {
protected:
    RefusingSectionTest() : SettingsDataFixture(true) {}
};

TEST_F(RefusingSectionTest, ABlockingErrorIsTheOneErrorNoticeAndNothingIsResetOrLeft) {
    holdListSurfaces();
    container->read(listOrderProvider).setOrder(QStringLiteral("records_saved"), {"r1"});
    // Set before the action starts, so that clearing the saved records fails after the user has
    // confirmed.
    savedRecords.failClear = true;
    desktop.answerModal(typeAndConfirm());

    finish(actions->deleteSection(ArchivePackageKind::records, &page));

    EXPECT_EQ(onlyNotification(), std::pair(AppNotificationType::error, QString("Failed to delete saved records.")));
    EXPECT_TRUE(refreshed.empty());
    EXPECT_TRUE(went.isEmpty());
    // The order is still there along with the empty refresh and route lists, which shows that a
    // failed deletion skips the steps that follow a successful one.
    EXPECT_EQ(container->read(listOrderProvider).state().getOrder(QStringLiteral("records_saved")), QStringList{"r1"});
}

TEST_F(SettingsDataActionsTest, ARefusedWordChangesNothing) {
    addClass("c1", "5 Amanah");
    // A bare result code closes the dialog without typing the word.
    desktop.answerModal(QDialog::Rejected);

    finish(actions->deleteSection(ArchivePackageKind::classes, &page));

    EXPECT_EQ(classNames(), QStringList{"5 Amanah"});
    EXPECT_TRUE(went.isEmpty());
    EXPECT_TRUE(refreshed.empty());
    EXPECT_EQ(onlyNotification(), std::nullopt);
}

// The parameter is the number of the confirmation step, counted from 1, at which the user refuses.
class RefusedStepTest : public SettingsDataActionsTest, public ::testing::WithParamInterface<int> {};

TEST_P(RefusedStepTest, EitherDeleteAllStopsAtTheRefusedStepAndChangesNothing) {
    addClass("c1", "5 Amanah");
    for (bool reset : {false, true}) {
        // For a parameter of 3, steps 1 and 2 are confirmed and the third is refused; for 1 the
        // loop does not run and the first dialog is refused. Both actions can run in one test
        // because a refused one leaves nothing changed for the next.
        for (int step = 1; step < GetParam(); ++step) desktop.answerModal(typeAndConfirm());
        desktop.answerModal(QDialog::Rejected);
        finish(reset ? actions->deleteAllAndResetAll(&page) : actions->deleteAllData(&page));
    }
    // Each of the two actions asks exactly as many times as the parameter says, so a parameter of
    // 3 gives 6 dialogs. A larger number would mean that an action went on asking after the
    // refusal.
    EXPECT_EQ(desktop.asked().size(), std::size_t(2 * GetParam()));
    EXPECT_EQ(classNames(), QStringList{"5 Amanah"});
    EXPECT_TRUE(went.isEmpty());
    EXPECT_TRUE(refreshed.empty());
    EXPECT_EQ(signOuts, 0);
    EXPECT_EQ(onlyNotification(), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(EachStep, RefusedStepTest, ::testing::Values(1, 2, 3));

TEST_F(SettingsDataActionsTest, DeleteAllDataLeavesOnlyTheExampleClassAndEndsOnTheClasses) {
    // This class must be gone afterwards, while an example class is found in its place.
    addClass("c1", "5 Amanah");
    holdListSurfaces();
    container->read(navigationErrorProvider).logError(QStringLiteral("/nowhere"));
    confirmThreeSteps();

    finish(actions->deleteAllData(&page));

    EXPECT_EQ(classNames(), QStringList{"Example Class"});
    EXPECT_EQ(went, QStringList{"/classes"});
    // One refresh of the master kind is expected, not one for each section.
    EXPECT_EQ(refreshed, std::vector<ArchivePackageKind>{ArchivePackageKind::master});
    EXPECT_TRUE(container->read(navigationErrorProvider).state().empty());
    EXPECT_EQ(onlyNotification(),
              std::pair(AppNotificationType::success, QString("All local data has been deleted from this device")));
}

// What Delete All Data leaves of what a device holds besides its sections: the settings kept for
// the sync switch, the device id and what belongs to nobody it knows; files it does not own. (The
// sync controller, which runs on, writes its user and its activity again: they are not asked.)
TEST_F(SettingsDataActionsTest, DeleteAllDataRemovesWhatItOwnsAndNothingElse) {
    struct Row {
        QString key;
        bool kept;
    };
    // The queue rows cover the anonymous user and a named one, as well as an entry, a count and a
    // bare queue key, so that removal can't depend on one form of the key. The key that belongs to
    // nobody guards against simply emptying the whole store.
    const std::vector<Row> settingsRows = {
        {"online_sync.auto.enabled", true},
        {"account.device_id", true},
        {"someone.elses_key", true},
        {"delta_sync.last_applied_revision", false},
        {"online_sync.auto.last_successful_sync_at", false},
        {"delta_sync.queue.anonymous/000000000001", false},
        {"delta_sync.queue.u1#count", false},
        {"delta_sync.queue.u1", false},
        {"app_theme_settings", false},
        {"theme_mode", false},
        {"app_locale", false},
        {"startup_preferences", false},
        {"forms_shop_last_pack", false},
        {"template_catalog.cached_manifest_v3", false},
        {"template_catalog.professional_manifest_v1", false},
        {"template_catalog.professional_cache_info_v1", false},
    };
    AppSettingsStore& settings = layer->appSettings();
    // Each key gets the same non-empty text, so after the deletion an empty value can only mean
    // that the row was removed.
    for (const Row& row : settingsRows) ASSERT_TRUE(settings.write(row.key, SettingValue::ofText("{}")).isSuccess());
    const QString data = directories.getAppDataDirectory().value();
    const QString temporary = directories.getAppTemporaryDirectory();
    struct FileRow {
        QString path;
        bool kept;
    };
    // A stray file directly in the data directory must stay, while the professional template cache
    // beneath it and the file in the temporary directory must go.
    const std::vector<FileRow> fileRows = {
        {data + "/my notes.txt", true},
        {data + "/template_catalog/professional/pack.json", false},
        {temporary + "/half-written.kall", false},
    };
    for (const FileRow& row : fileRows) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(row.path).path()));
        QFile file(row.path);
        // The write must report all 5 bytes of "kept?". The file object closes at the end of each
        // pass, so the content is on disk before the deletion starts.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("kept?") == 5);
    }
    const auto attached = container->read(attachmentServiceProvider)
                              .addAttachment({"r1", "photos", "photo bytes", "image/jpeg", "photo.jpg", {}, {}});
    ASSERT_TRUE(attached.isSuccess());
    // The path is worked out from the hash while the attachment still exists, and is kept to check
    // later that the stored file is gone as well as its link.
    const QString blobFile = container->read(attachmentServiceProvider).blobFilePath(attached.value().sha256).value();
    confirmThreeSteps();

    finish(actions->deleteAllData(&page));

    for (const Row& row : settingsRows)
        EXPECT_EQ(!settings.read(row.key).value().isEmpty(), row.kept) << row.key.toStdString();
    for (const FileRow& row : fileRows) EXPECT_EQ(QFileInfo::exists(row.path), row.kept) << row.path.toStdString();
    EXPECT_FALSE(QFileInfo::exists(blobFile));
    EXPECT_TRUE(layer->attachmentLinks().getAll().value().empty());
    EXPECT_EQ(classNames(), QStringList{"Example Class"});
    EXPECT_EQ(onlyNotification(),
              std::pair(AppNotificationType::success, QString("All local data has been deleted from this device")));
}

TEST_F(SettingsDataActionsTest, AFailedSignOutSaysTheDataIsGoneAndStaysOnThePage) {
    addClass("c1", "5 Amanah");
    // Only the sign-out is made to fail. It comes after the deletion, so the data is already gone
    // when the error is reported, and the notice has to say so.
    signOutFails = true;
    // The capture has to exist before the action runs, as the log lines are the only evidence here
    // of which phases were reached.
    const test::LogCapture logs;
    confirmThreeSteps();

    finish(actions->deleteAllAndResetAll(&page));

    EXPECT_EQ(classNames(), QStringList{"Example Class"});
    EXPECT_TRUE(went.isEmpty());
    EXPECT_EQ(onlyNotification(), std::pair(AppNotificationType::error, SettingsDataTexts::resetFailedAfterDeletion()));
    EXPECT_EQ(logs.withPrefix("Delete/reset phase failed").size(), 1);
    EXPECT_EQ(logs.withPrefix("Delete/reset phase: clear local session").size(), 1);
    // The session phase was entered and failed, so the phase after it must not have been logged.
    EXPECT_TRUE(logs.withPrefix("Delete/reset phase: reset first-launch state").isEmpty());
}

TEST_F(SettingsDataActionsTest, DeleteAllAndResetAllSignsOutForgetsOnboardingAndGoesToTheStart) {
    // Onboarding starts as completed, so finding it incomplete afterwards proves that the reset
    // changed it.
    ASSERT_TRUE(container->read(onboardingStateProvider).update(OnboardingState{.completed = true}).isSuccess());
    const test::LogCapture logs;
    confirmThreeSteps();

    finish(actions->deleteAllAndResetAll(&page));

    EXPECT_EQ(signOuts, 1);
    EXPECT_FALSE(container->read(onboardingStateProvider).state().completed);
    // The route list holds the start page alone, so the reset does not pass through the classes
    // page as deleting all data does.
    EXPECT_EQ(went, QStringList{"/startup"});
    EXPECT_EQ(logs.withPrefix("Delete/reset phase: mark onboarding incomplete").size(), 1);
    EXPECT_EQ(onlyNotification(),
              std::pair(AppNotificationType::success, QString("All local data was deleted and the app was reset")));
}

TEST_F(SettingsDataActionsTest, ThePageLeftMidActionStillRefreshesButNeitherNavigatesNorNotifies) {
    addClass("c1", "5 Amanah");
    // Allocated by hand because the test destroys this page itself while the action is still
    // running.
    auto* leaving = new QWidget;
    confirmThreeSteps();
    // A QCoro task starts when it is called and runs to its first suspension. The page is then
    // deleted before finish() takes over the task and resumes it, so the rest of the action must
    // notice that the page is gone.
    QCoro::Task<> running = actions->deleteAllData(leaving);
    delete leaving;
    finish(std::move(running));

    EXPECT_EQ(classNames(), QStringList{"Example Class"});
    // The data has changed whether or not the page is there, so the refresh still has to happen;
    // navigation and notices are tied to the page and are dropped.
    EXPECT_EQ(refreshed, std::vector<ArchivePackageKind>{ArchivePackageKind::master});
    EXPECT_TRUE(went.isEmpty());
    EXPECT_EQ(onlyNotification(), std::nullopt);
}

TEST_F(SettingsDataActionsTest, TheFullBackupIsSavedAndNamedByItsFileName) {
    addClass("c1", "5 Amanah");
    const QString target = QString::fromStdString((home / "Exports" / "full-backup.kall").string());
    saveDialog.answers.push_back(target);

    finish(actions->exportFullBackup(&page));

    // QFileInfo reports a size of 0 for a missing file, so this one check covers both that the
    // file exists and that it has content.
    EXPECT_TRUE(QFileInfo(target).size() > 0);
    EXPECT_EQ(onlyNotification(),
              std::pair(AppNotificationType::success, SettingsDataTexts::backupExported("full-backup.kall")));
}

TEST_F(SettingsDataActionsTest, ADismissedSaveDialogOfTheFullBackupIsSilent) {
    // An empty optional stands for a save dialog closed without choosing a file.
    saveDialog.answers.push_back(std::nullopt);

    finish(actions->exportFullBackup(&page));

    EXPECT_EQ(saveDialog.asked.size(), 1);
    EXPECT_EQ(onlyNotification(), std::nullopt);
}

struct NoticeCase {
    const char* name;
    bool signedIn;
    bool unsynced;
    bool saysNotSignedIn;
    bool saysChangesLost;
};

class NoticeTest : public SettingsDataActionsTest, public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(NoticeTest, TheNoticeFollowsTheSignInAndTheLastStepNamesUnsyncedChanges) {
    const NoticeCase& row = GetParam();
    signedIn = row.signedIn;
    unsynced = row.unsynced;
    QStringList seen;
    // All three steps add to the same list, so the counts below are totals over the whole chain of
    // dialogs.
    for (int step = 0; step < 3; ++step) desktop.answerModal(typeAndConfirm(&seen));
    finish(actions->deleteAllData(&page));

    const QString notSignedIn = QStringLiteral("You are not signed in. Type \"DELETE\" to confirm this action.");
    // count() compares whole texts. A signed-out user meets the longer sentence three times and
    // the short one never; a signed-in user the reverse.
    EXPECT_EQ(seen.count(notSignedIn), row.saysNotSignedIn ? 3 : 0);
    EXPECT_EQ(seen.count(QStringLiteral("Type \"DELETE\" to confirm this action.")), row.saysNotSignedIn ? 0 : 3);
    // Matching the end of the text allows other words before the warning. With queued changes the
    // plain sentence is still counted three times, so the warning is found in a text of its own,
    // and only once in the three steps.
    const auto lost = std::count_if(seen.begin(), seen.end(), [](const QString& text) {
        return text.endsWith(SettingsDataTexts::unsyncedChangesLost());
    });
    EXPECT_EQ(lost, row.saysChangesLost ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(EachState, NoticeTest,
                         ::testing::Values(NoticeCase{"signedOut", false, false, true, false},
                                           NoticeCase{"signedInNothingQueued", true, false, false, false},
                                           NoticeCase{"signedInWithQueuedChanges", true, true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DestinationCase {
    const char* name;
    QString path;
    QString described;
};

// No fixture is needed because the function works on the path text and the fallback passed to it.
class SavedDestinationTest : public ::testing::TestWithParam<DestinationCase> {};

TEST_P(SavedDestinationTest, TheSavedFileIsNamedByItsLastSegment) {
    EXPECT_EQ(describeSavedArchiveDestination(GetParam().path, "the selected location"), GetParam().described);
}

// Both kinds of slash separate segments, so "D:\\Exports\\full-backup.kall" gives
// "full-backup.kall", and the blank after the posix path is dropped. A path of blanks gives the
// fallback text, but "///" has no segment to show and comes back unchanged.
INSTANTIATE_TEST_SUITE_P(
    EachPath, SavedDestinationTest,
    ::testing::Values(DestinationCase{"windows", "D:\\Exports\\full-backup.kall", "full-backup.kall"},
                      DestinationCase{"posix", "/home/cikgu/Backups/full-backup.kall ", "full-backup.kall"},
                      DestinationCase{"blank", "   ", "the selected location"},
                      DestinationCase{"onlySlashes", "///", "///"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace settings_data_actions_test
}  // namespace sk
