/*
 * Drives a class page whose Export and Share run a real archive service, and checks the files on
 * disk, the notices and the buttons. A test stores a class, builds the page over `packages`,
 * queues the desktop's answer and then triggers the action. The queueing comes first because the
 * dialogs take the answers given ahead. The package travels from the page through the service to
 * the save dialog or share sheet, and both write below the same temporary folder. Notices are read
 * last, since collecting them dismisses the active ones.
 */
#include "features/classes/class_detail_screen.h"

#include "application/archive/archive_package_codec.h"
#include "application/archive/archive_package_reading.h"
#include "application/archive/section_archive_service.h"
#include "features/classes/class_detail_fixture.h"
#include "support/temp_dir.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/popover/anchor_choice_list.h"
#include "ui/popover/app_anchor_menu_button.h"
#include "ui/texts/text_set_installer.h"
#include "ui/themed_reference_image.h"
#include "ui/widgets/platform/desktop_export_save_dialog.h"
#include "ui/widgets/platform/desktop_share_sheet.h"
#include "ui/widgets/platform/share_file_dialog.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace sk {
namespace class_detail_package_test {
namespace {

// A class page whose packages leave through the desktop's own save dialog and share sheet, over
// the recording desktop that answers ahead.
class ClassDetailPackageTest : public test::ClassDetailFixture {
protected:
    // Passing `packages` is what makes Export available: `makeScreen` defaults to a null service,
    // and the menu then lists export as disabled.
    std::unique_ptr<ClassDetailScreen> makePackageScreen(const QString& classId, QSize size = {760, 720}) {
        return makeScreen(classId, size, &packages);
    }
    // A student whose avatar names a picture the store does not have.
    void addStudentWithLostAvatar(const QString& classId, const QString& name) {
        // The change goes straight to the data layer, not through the student service. The batch
        // holds one name, so `front()` is the new student.
        Student student = addStudents(classId, {name}).front();
        student.avatarImageSha256 = QString(64, 'e');
        ASSERT_TRUE(layer->students().update(student).isSuccess());
        settle();
    }
    // Opens the menu with the keyboard and chooses "Export" with the arrow keys and Return.
    void exportByKeys(ClassDetailScreen& screen) {
        // The `ASSERT_` checks in this helper leave only the helper, not the calling test, so a
        // caller must check for itself that a dialog was really asked for.
        QAbstractButton* trigger = screen.menuButton()->trigger();
        trigger->setFocus();
        QTest::keyClick(trigger, Qt::Key_Space);
        AnchorChoiceList& menu = screen.menuButton()->list();
        ASSERT_TRUE(spinUntil([&] { return menu.isVisible(); }));
        // Ten presses at most, so a menu without "Export" fails the check below instead of looping
        // without end.
        for (int press = 0; press < 10 && menu.rows()[menu.currentRow()].label != "Export"; ++press)
            QTest::keyClick(&menu, Qt::Key_Down);
        ASSERT_EQ(menu.rows()[menu.currentRow()].label, "Export");
        QTest::keyClick(&menu, Qt::Key_Return);
        settle();
    }
    QString savedPath(const char* name) const { return QString::fromStdString((saved / name).string()); }
    QString shareFolder() const { return savedPath("share"); }

    // Declaration order matters from here on: `shareFolder()` reads `saved` while `shareSheet` is
    // being built, and `packages` takes both the dialog and the sheet. Moving `saved` below them
    // would use it before it is constructed.
    test::TempDir saved;
    DesktopExportSaveDialog saveDialog{desktop};
    QStringList openedUrls;
    // Opened addresses are recorded and reported as opened, so no real file manager or browser
    // starts.
    DesktopShareSheet shareSheet{desktop, shareFolder(), [this](const QUrl& url) {
                                     openedUrls << url.toString();
                                     return true;
                                 }};
    SectionArchiveService packages{SectionArchiveServiceParts{layer->groups(), clock, ids, saveDialog, shareSheet, nullptr,
                                                              nullptr, {}, &layer->classGroups(), &layer->students(),
                                                              &attachments()}};
};

TEST_F(ClassDetailPackageTest, ExportByKeysSavesTheClassAndWarnsOfAMissingAvatar) {
    const ClassGroup group = addClass("5 Bestari");
    addStudents(group.id, {"Aina", "Badrul"});
    addStudentWithLostAvatar(group.id, "Chong");
    auto screen = makePackageScreen(group.id);
    // The typed name ends in .zip, yet the file is read back below as Bestari.kcls, so the save
    // path has to swap the extension.
    desktop.answerSaveFile(savedPath("Bestari.zip"));
    exportByKeys(*screen);
    ASSERT_FALSE(desktop.asked().empty());
    EXPECT_EQ(desktop.asked().back().title, "Save Classes Archive");
    // Success comes first and the warning second. A lost picture costs only the avatar and doesn't
    // fail the export.
    EXPECT_EQ(allNotices(), (QStringList{"Export Successful", "Class \"5 Bestari\" was exported without the avatar for "
                                                              "\"Chong\" because the stored image is missing."}));
    QFile file(savedPath("Bestari.kcls"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the .zip the teacher typed became .kcls";
    const auto decoded = ArchivePackageCodec::decode(file.readAll());
    ASSERT_TRUE(decoded.isSuccess());
    // Two students from the batch plus Chong make 3, so the student with the lost picture is still
    // in the package.
    EXPECT_EQ(decoded.value().manifest["entityCounts"]["students"], 3);
    const auto section = readJsonList(decoded.value(), "sections/classes.json");
    EXPECT_EQ((*section)[0]["name"], "5 Bestari");
}

TEST_F(ClassDetailPackageTest, AClosedSaveDialogEndsQuietly) {
    const ClassGroup group = addClass("5 Bestari");
    auto screen = makePackageScreen(group.id);
    desktop.answerSaveFile(std::nullopt);
    screen->choose(ClassMenuAction::exportPackage);
    settle();
    EXPECT_EQ(allNotices(), QStringList{}) << "no \"Export was cancelled\"";
    // Starts as false so that a menu with no export entry at all fails too, not only one where it
    // is disabled.
    bool offered = false;
    for (const AppAnchorMenuEntry& entry : screen->menuButton()->entries())
        if (entry.value.toString() == "export") offered = entry.enabled;
    EXPECT_TRUE(offered) << "Export is offered again";
}

TEST_F(ClassDetailPackageTest, TheShareButtonSharesTheClassFromTheKeyboardWithItsWarning) {
    const ClassGroup group = addClass("5 Bestari");
    addStudentWithLostAvatar(group.id, "Chong");
    auto screen = makePackageScreen(group.id);
    QToolButton* share = screen->studentsTab()->shareButton();
    ASSERT_TRUE(share->isEnabled());
    EXPECT_NE(share->focusPolicy() & Qt::TabFocus, 0) << "reached with Tab";
    // The callback runs while the sheet is still open, the one moment at which the disabled button
    // can be seen. It answers as if the teacher had chosen to open the folder.
    desktop.answerModal([&share](QDialog& dialog) {
        EXPECT_FALSE(share->isEnabled()) << "no second share while the sheet is open";
        EXPECT_TRUE(dialog.inherits("sk::ShareFileDialog"));
        return int(ShareFileDialog::openFolder);
    });
    share->setFocus();
    QTest::keyClick(share, Qt::Key_Space);
    settle();
    // The sheet's folder must hold exactly one file after one share. The middle of its name isn't
    // compared, only the prefix and the extension.
    const QStringList shared = QDir(shareFolder()).entryList(QDir::Files);
    ASSERT_EQ(shared.size(), 1);
    EXPECT_TRUE(shared.front().startsWith("classes-export-") && shared.front().endsWith(".kcls")) << shared.front().toStdString();
    // Sharing adds no success message, unlike exporting, so the warning stands alone.
    EXPECT_EQ(allNotices(),
              QStringList{"Class \"5 Bestari\" was exported without the avatar for \"Chong\" because the stored image is missing."});
    EXPECT_TRUE(share->isEnabled());
}

TEST_F(ClassDetailPackageTest, AShareThatCannotBeOfferedSaysSo) {
    const ClassGroup group = addClass("5 Bestari");
    QFile blocker(shareFolder());  // a file where the share folder would be made
    // Opening for writing creates the plain file, which then occupies the path.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    auto screen = makePackageScreen(group.id);
    screen->studentsTab()->shareButton()->click();
    settle();
    EXPECT_EQ(allNotices(), QStringList{"Unable to share file: Unable to share this archive right now."});
}

TEST_F(ClassDetailPackageTest, TheShareableStudentsTabLooksAsDesigned) {
    const ClassGroup group = addClass("Tahun 4 Amanah", 0xFFE53935);
    addStudents(group.id, {"Nur Aisyah binti Hassan", "Daniel Lim", "Mei Ling"});
    for (const test::Look look : test::kAllLooks) {
        // Theme and texts are set up before the page, so it is built with them, and it is
        // destroyed before them at the end of each round.
        const test::InstalledTheme theme(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        auto screen = makePackageScreen(group.id);
        EXPECT_TRUE(test::matchesThemedReference(screen->grab().toImage(), "class_detail_shareable", look.dark, look.malay));
    }
}

}  // namespace
}  // namespace class_detail_package_test
}  // namespace sk
