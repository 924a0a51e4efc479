/*
 * Brings package files back through the import page of a running program and checks the route, the
 * notices and the classes list that follow. Each test fills the store and builds its packages
 * before the session starts, then opens an import route with the desktop ready to answer the file
 * picker. openWith hands over the page only once the picked file has a preview, so the import
 * steps come after it. The tests cover packages of a single section, a full backup with a safety
 * backup taken first, and a restore whose page is closed while it still runs.
 */
#include "app/started_program_fixture.h"
#include "application/archive/section_archive_service.h"
#include "application/await_task.h"
#include "application/export/vasorec_exporter.h"
#include "application/groups/group_service.h"
#include "domain/entities/custom_footer_settings.h"
#include "domain/entities/custom_header_settings.h"
#include "features/archive/archive_import_cards.h"
#include "features/archive/archive_import_screen.h"
#include "features/archive/archive_safety_backup_dialog.h"
#include "features/classes/classes_screen.h"
#include "state/notifications/app_notification_host_controller.h"
#include "state/providers/infrastructure_providers.h"
#include "state/providers/package_providers.h"
#include "state/providers/personal_surface_providers.h"
#include "ui/lists/modular_content_list.h"
#include "ui/lists/modular_content_list_model.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace archive_import_road_test {
namespace {

// One package of each kind brought back through its import page in the program as main() starts
// it, from the keyboard alone: the picker answered by the desktop, Tab to how existing items are
// handled, Down and Space on "Replace existing", then Enter on "Import Archive". With
// SK_ROAD_SHOTS naming a folder, the window is saved there at each step.
class ArchiveImportRoadTest : public test::StartedProgramFixture {
protected:
    SectionArchiveService& packages() { return container().read(sectionArchiveServiceProvider); }

    // The folder is made first, since nothing may have been exported yet. The bytes are flushed
    // when `file` is destroyed on return, so the caller gets the path of a closed file.
    QString write(const char* name, const QByteArray& bytes) {
        QDir().mkpath(path(""));
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    // A full backup of what the store holds now, in the exports folder.
    QString buildBackup(const char* name) {
        auto built = test::awaitTask(packages().buildMasterArchive());
        EXPECT_TRUE(built.isSuccess());
        QDir().mkpath(path(""));
        // QFile::rename does not overwrite, so each name can be used once per folder. The test of
        // isSuccess() comes first in the condition to keep value() from being read on a failed
        // build.
        EXPECT_TRUE(built.isSuccess() && QFile::rename(built.value().filePath, path(name)));
        return path(name);
    }
    // Closes the notice that is up and waits until notice() is empty; with none up, the wait ends
    // at once. The outcome of the wait is not reported, so callers still check the notice they
    // expect.
    void dismissNotice() {
        auto& notices = container().read(appNotificationHostControllerProvider);
        if (notices.state().active) notices.dismiss(notices.state().active->id);
        spinUntil([&] { return notice().isEmpty(); });
    }
    // Opens the route with the picker answered with `file`; the page once the file is checked.
    ArchiveImportScreen* openWith(ProgramWindow& shown, const QString& route, const QString& file) {
        dismissNotice();
        // The answer has to be in place before the route changes: nothing here presses the choose
        // button, the page asks for its file once it is opened.
        desktop.answerOpenFiles({file});
        shown.router.go(route);
        ArchiveImportScreen* screen = nullptr;
        // The page is looked up afresh on each turn because it does not exist until the route has
        // been built. A preview alone is not enough: the picker must also have finished.
        spinUntil([&] {
            screen = StartedProgramFixture::shown<ArchiveImportScreen>(shown);
            return screen && screen->controller().state().preview && !screen->controller().state().picking;
        });
        // QApplication::focusWidget() reports a widget only in the active window, and the key
        // presses that follow depend on it.
        QApplication::setActiveWindow(&shown.window);
        // Null when the page never came up or the file got no preview, so callers assert on the
        // result before using it.
        return screen && screen->controller().state().preview ? screen : nullptr;
    }
    // Tab to the mode, Down and Space on "Replace existing", back to "Import Archive" and Enter.
    static void importReplacingFromTheKeyboard(ArchiveImportScreen& screen) {
        screen.chooseButton()->setFocus();
        // Stops at the first radio button the focus reaches. The limit of 20 keeps a broken tab
        // order from looping for ever. The loop counter hides the fixture's press(), hence the
        // qualified call.
        for (int press = 0; press < 20 && !qobject_cast<QRadioButton*>(QApplication::focusWidget()); ++press)
            StartedProgramFixture::press(Qt::Key_Tab);
        // Tab must land on the skip button, as the Down below counts from there to "Replace
        // existing". A failed ASSERT leaves only this helper; the calling test goes on to its own
        // checks.
        ASSERT_EQ(QApplication::focusWidget(),
                  screen.existingItemsCard()->modeButton(ArchiveDuplicateMode::skip));
        press(Qt::Key_Down);
        press(Qt::Key_Space);
        // Asks the controller rather than the button, since the controller's mode is what the
        // import goes by.
        ASSERT_EQ(screen.controller().state().duplicateMode, ArchiveDuplicateMode::replace);
        ASSERT_TRUE(tabTo(*screen.window(), QStringLiteral("Import Archive")));
        press(Qt::Key_Return);
    }
};

TEST_F(ArchiveImportRoadTest, EachKindOfPackageComesBackFromTheKeyboardAndLandsOnItsSection) {
    // The packages are built from this store and nothing is deleted before they are imported. Each
    // one therefore meets its own items again, which is the case that "Replace existing" has to
    // handle.
    const auto group =
        container().read(groupServiceProvider).createGroup({.name = "Warna", .items = {"Merah", "Biru"}});
    ASSERT_TRUE(group.isSuccess());
    const SavedRecord record = saveARecordOfAClass();
    const QString groups = write("warna.kgrp", packages().buildGroupsArchive({group.value()}).value().bytes);
    // Read after saveARecordOfAClass() has run, so that a class it stores is part of the package.
    const auto classes = container().read(classGroupServiceProvider).getAllClassGroups().value();
    const QString classFile =
        write("kelas.kcls", packages().buildClassesArchive({classes.begin(), classes.end()}).value().bytes);
    // Records do not go through packages() like the other three kinds: their exporter is built
    // here from the attachment service and the fixture's clock.
    const QString records =
        write("rekod.krcd", VasoRecExporter(container().read(attachmentServiceProvider), clock)
                                .exportRecords({record})
                                .value()
                                .bytes);
    const QString profile = write("profil.kapp", packages().buildProfileArchive().value().bytes);

    session([&](ProgramWindow& shown) {
        reachHome(shown);
        struct Road {
            const char* route;
            QString file;
            const char* returnRoute;
            const char* summaryStart;
        };
        // One row for each kind: the import route, the file, the route the page must lead back to,
        // and how its summary notice begins.
        const Road roads[] = {
            {"/groups/import", groups, "/groups", "Groups: "},
            {"/classes/import", classFile, "/classes", "Classes: "},
            {"/records/import", records, "/records", "Records: "},
            {"/settings/data/restore-profile", profile, "/settings/data", "Personal Profile: "}};
        // The four imports share one program. openWith dismisses the summary left by the previous
        // one, so the wait at the end of a turn cannot be met by an old notice.
        for (const Road& road : roads) {
            SCOPED_TRACE(road.route);
            ArchiveImportScreen* screen = openWith(shown, road.route, road.file);
            ASSERT_NE(screen, nullptr);
            EXPECT_TRUE(screen->importButton()->isEnabled())
                << screen->controller().state().preview->errors.join(" | ").toStdString();
            // Slashes become underscores to make a file name: "/groups/import" gives
            // "import__groups_import".
            shoot(shown.window,
                  (std::string("import_") + QString(road.route).replace('/', '_').toStdString()).c_str());
            importReplacingFromTheKeyboard(*screen);
            EXPECT_TRUE(spinUntil([&] { return shown.router.state().location.path == road.returnRoute; }));
            // The text from notice() has a bar before the message, so for groups the expected
            // start is "|Groups: ".
            EXPECT_TRUE(spinUntil([&] { return notice().startsWith(QString("|") + road.summaryStart); }))
                << notice().toStdString();
        }
    });
}

TEST_F(ArchiveImportRoadTest, AFullBackupIsRestoredAfterASafetyBackupSavedThroughTheDesktop) {
    ASSERT_TRUE(container()
                    .read(groupServiceProvider)
                    .createGroup({.name = "Warna", .items = {"Merah"}})
                    .isSuccess());
    const QString backup = buildBackup("sandaran.kall");
    const QString safety = path("keselamatan.kall");

    session([&](ProgramWindow& shown) {
        reachHome(shown);
        ArchiveImportScreen* screen = openWith(shown, "/settings/data/restore", backup);
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->sectionsCard(), nullptr);
        shoot(shown.window, "import_full_backup");
        // Answers the safety question that comes up once the import is started. The dialog is
        // shown and its events are run first, so that the picture has a laid-out dialog in it.
        desktop.answerModal([&](QDialog& dialog) {
            dialog.show();
            QApplication::processEvents();
            shoot(dialog, "import_safety_question");
            static_cast<ArchiveSafetyBackupDialog&>(dialog).backupButton()->click();
            return dialog.result();
        });
        // The backup button leads to a save dialog of its own. Both answers must be queued before
        // the import begins, as the test is then waiting inside that flow.
        desktop.answerSaveFile(safety);
        importReplacingFromTheKeyboard(*screen);
        EXPECT_TRUE(spinUntil([&] { return shown.router.state().location.path == "/settings/data"; }));
        EXPECT_TRUE(QFileInfo::exists(safety));
        EXPECT_EQ(notice(), "|Safety backup exported as keselamatan.kall.");
        // The summary of the restore comes after the safety notice, so the first one is dismissed
        // before the second is waited for.
        dismissNotice();
        EXPECT_TRUE(spinUntil([&] { return notice().startsWith("|Groups: "); })) << notice().toStdString();
    });
}

TEST_F(ArchiveImportRoadTest, APageLeftMidRestoreStillLeavesTheClassesListShowingTheRestoredClass) {
    ASSERT_TRUE(
        container().read(classGroupServiceProvider).createClassGroup({.name = "6 Cekal"}).isSuccess());
    // A form in the backup: its check runs in a worker, so the restore is still running when the page goes.
    FormTemplate form;
    form.id = QStringLiteral("t-reading");
    form.title = QStringLiteral("Reading Log");
    form.customHeaderSettings = sanitizeCustomHeaderSettings({});
    form.customFooterSettings = sanitizeCustomFooterSettings({});
    form.fields = {
        FormField{.id = "book", .type = FormFieldType::textInput, .label = QStringLiteral("Book")}};
    ASSERT_TRUE(container().read(formTemplateRepositoryProvider).create(form).isSuccess());
    const QString backup = buildBackup("sandaran.kall");
    const auto stored = container().read(classGroupServiceProvider).getAllClassGroups();
    ASSERT_TRUE(stored.isSuccess());
    // With the classes deleted, "6 Cekal" can appear in the list later only if the restore has put
    // it back.
    for (const ClassGroup& each : stored.value())
        ASSERT_TRUE(container().read(classGroupServiceProvider).deleteClassGroup(each.id).isSuccess());

    session([&](ProgramWindow& shown) {
        reachHome(shown);
        ArchiveImportScreen* screen = openWith(shown, "/settings/data/restore", backup);
        ASSERT_NE(screen, nullptr);
        desktop.answerModal([](QDialog& dialog) {
            static_cast<ArchiveSafetyBackupDialog&>(dialog).continueButton()->click();
            return dialog.result();
        });
        screen->importButton()->setFocus();
        QTest::keyClick(screen->importButton(), Qt::Key_Return);
        // Checked straight after the key, with no waiting: the rest of the test means something
        // only if the restore has started and not yet ended.
        ASSERT_TRUE(screen->controller().state().importing);
        // Back to the data page closes the restore page; then on to the classes.
        const QPointer<ArchiveImportScreen> page(screen);
        shown.router.go("/settings/data");
        // The QPointer turns null when the page is destroyed. Deferred deletes are asked for by
        // type because deleteLater() otherwise waits for control to return to the event loop. A
        // few short turns are used instead of spinUntil, to give the restore little time to finish
        // first.
        for (int turn = 0; turn < 5 && page; ++turn) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        ASSERT_TRUE(page.isNull());
        // A finished restore would have put up its summary, so an empty notice shows that the page
        // went while the work was still running.
        ASSERT_TRUE(notice().isEmpty()) << "the restore ended before the page went";
        shown.router.go("/classes");
        ClassesScreen* list = nullptr;
        // The screen, its list and its rows can each arrive later than the route, so a missing one
        // means "not yet". The row is searched for the name because its text may hold more than
        // that.
        EXPECT_TRUE(spinUntil([&] {
            list = StartedProgramFixture::shown<ClassesScreen>(shown);
            if (!list || !list->list() || list->list()->itemModel()->rowCount() == 0) return false;
            return list->list()->itemModel()->index(0, 0).data().toString().contains("6 Cekal");
        }));
        shoot(shown.window, "import_left_mid_way_classes");
        EXPECT_EQ(shown.router.state().location.path, "/classes");
        // Nobody was left to say how the restore went.
        EXPECT_TRUE(notice().isEmpty()) << notice().toStdString();
    });
}

}  // namespace
}  // namespace archive_import_road_test
}  // namespace sk
