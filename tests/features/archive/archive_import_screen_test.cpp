/*
 * Drives the import page through clicks, drops and language changes, then checks its widgets
 * against the controller's state. Each test begins with open(), which queues the picker's answer,
 * shows the page and waits for the pick the page starts by itself. The page gets the fixture's
 * collaborators and picker, but asks its safety question through the recording desktop, so the
 * fixture's queued decisions play no part here. Checking a file goes on in the event loop, so a
 * step that starts one is followed by settleUntil before anything is asserted.
 */
#include "features/archive/archive_import_screen.h"

#include "features/archive/archive_import_cards.h"
#include "features/archive/archive_import_fixture.h"
#include "features/archive/widgets/archive_inline_notice.h"
#include "support/time_zone_guard.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/lists/empty_state.h"
#include "ui/texts/text_set_installer.h"
#include "ui/themed_reference_image.h"
#include "ui/widgets/desktop/recording_desktop.h"

#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>

namespace sk {
namespace archive_import_screen_test {
namespace {

class ArchiveImportScreenTest : public test::ArchiveImportFixture {
protected:
    // The page as the shell shows it, its picker answered with `file` (none: dismissed).
    std::unique_ptr<ArchiveImportScreen> open(ArchivePackageKind kind, const QString& returnRoute,
                                              std::optional<QString> file) {
        // Queued before the page exists, because the page asks for a file without a click.
        picker.answer(file ? std::vector<PickedFile>{fileAt(*file)} : std::vector<PickedFile>{});
        auto screen =
            std::make_unique<ArchiveImportScreen>(kind, returnRoute, collaborators(), picker, desktop);
        screen->resize(900, 860);
        screen->show();
        // Counted after show(), so the wait relies on the page asking from the event loop and not
        // inside show(). The count is relative because one test opens many pages over the same
        // picker.
        const std::size_t picks = picker.asked().size();
        // The picking flag is also down before the pick begins, so it means "finished" only once
        // the picker has been asked again.
        settleUntil([&] { return picker.asked().size() > picks && !screen->controller().state().picking; });
        return screen;
    }
    // Until `done` holds, for ten seconds at most: a loaded machine checks a file slowly.
    static void settleUntil(const std::function<bool()>& done) {
        // Running out of time raises no failure here; the caller's own assertions have to show it.
        const QDeadlineTimer deadline(10'000);
        while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // One more round delivers whatever the last step posted, such as updates to the widgets.
        QCoreApplication::processEvents();
    }
    static QImage shotOf(QWidget& screen) {
        // A focus frame or a text cursor would make the picture depend on which widget happened to
        // have the focus.
        if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
        return screen.grab().toImage();
    }

    // Pages are locals of the test bodies, so they are gone before this desktop is destroyed.
    test::RecordingDesktop desktop;
};

TEST_F(ArchiveImportScreenTest, TheFourLooksOfThePage) {
    // Times shown in local time would otherwise differ between machines and miss the reference
    // pictures.
    const test::TimeZoneGuard zone("Asia/Kuala_Lumpur");
    const QString forms =
        formsPackage("spelling.kfrm", {formNamed("t1", "Spelling Test"), formNamed("t2", "Reading")});
    // Stored before the backup is built, so that the backup contains a group.
    storeGroup("g1", "Colours");
    const QString backup = masterPackage("backup.kall");
    // Holds groups under a .kcls name and is opened below as classes, so the contents do not fit
    // the page's kind and the error look appears.
    const QString wrong = groupsPackage("colours.kcls", {groupNamed("g2", "Sizes")});
    struct Shot {
        const char* name;
        ArchivePackageKind kind;
        std::optional<QString> file;
    };
    const Shot shots[] = {{"archive_import_empty", ArchivePackageKind::forms, std::nullopt},
                          {"archive_import_forms", ArchivePackageKind::forms, forms},
                          {"archive_import_backup", ArchivePackageKind::master, backup},
                          {"archive_import_errors", ArchivePackageKind::classes, wrong}};
    for (const test::Look look : test::kAllLooks) {
        SCOPED_TRACE(test::lookName(look));
        // Theme and texts are installed before the pages of this look are built and outlive each
        // of them. The packages serve all looks again, as nothing is imported.
        const test::InstalledTheme theme(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        for (const Shot& shot : shots) {
            auto screen = open(shot.kind, "/back", shot.file);
            // An expectation and not an assertion, so one mismatch does not keep the remaining
            // pictures from being compared.
            EXPECT_TRUE(test::matchesThemedReference(shotOf(*screen), shot.name, look.dark, look.malay))
                << shot.name;
        }
    }
}

TEST_F(ArchiveImportScreenTest, TheEmptyStateNamesTheExtensionAndChoosesAgain) {
    auto screen = open(ArchivePackageKind::records, "/records", std::nullopt);
    ASSERT_TRUE(screen->emptyState()->isVisible());
    EXPECT_EQ(screen->emptyState()->message(),
              "Select a .krcd file to validate its contents before anything is restored on this device.");
    EXPECT_FALSE(screen->importButton()->isEnabled());
    EXPECT_EQ(screen->chooseButton()->text(), "Choose Archive");
    EXPECT_FALSE(screen->fileNotice()->isVisible());

    picker.answer({fileAt(recordsPackage("week.krcd", {recordNumbered(1)}))});
    QTest::mouseClick(screen->emptyState()->actionButton(), Qt::LeftButton);
    // The first request came from open() and the second from the click; without the count the wait
    // could end before the new pick had begun.
    settleUntil([&] { return picker.asked().size() == 2 && !screen->controller().state().picking; });
    EXPECT_FALSE(screen->emptyState()->isVisible());
    EXPECT_EQ(screen->chooseButton()->text(), "Choose Different File");
    EXPECT_EQ(screen->fileNotice()->message(), "week.krcd");
    EXPECT_TRUE(screen->importButton()->isEnabled());
    EXPECT_EQ(screen->previewCard()->exportedLine(), QString());
    // A records package has no sections to choose from, so the card is not created at all, unlike
    // for a full backup.
    EXPECT_EQ(screen->sectionsCard(), nullptr);
}

TEST_F(ArchiveImportScreenTest, ALanguageChangeRebuildsThePageInTheOtherLanguageWithItsPreview) {
    TextSetInstaller texts;
    auto screen = open(ArchivePackageKind::groups, "/groups",
                       groupsPackage("colours.kgrp", {groupNamed("g1", "Colours")}));
    // Chosen on the controller before the switch, so the button checked afterwards shows that the
    // rebuilt card takes its choice from the state.
    screen->controller().setDuplicateMode(ArchiveDuplicateMode::replace);
    texts.use(AppLocale::bahasaMelayu);
    // There is no flag to wait for while the page is rebuilt, so a few turns of the event loop are
    // given. The widgets are fetched anew below, since pointers from before the switch may no
    // longer be valid.
    for (int turn = 0; turn < 10; ++turn) QCoreApplication::processEvents();

    EXPECT_EQ(screen->chooseButton()->text(), "Pilih Fail Lain");
    EXPECT_EQ(screen->importButton()->text(), "Import Arkib");
    ASSERT_NE(screen->existingItemsCard(), nullptr);
    EXPECT_TRUE(screen->existingItemsCard()->modeButton(ArchiveDuplicateMode::replace)->isChecked());
    EXPECT_EQ(screen->existingItemsCard()->modeButton(ArchiveDuplicateMode::replace)->text(),
              "Gantikan yang sedia ada");
    EXPECT_EQ(screen->fileNotice()->message(), "colours.kgrp");
}

TEST_F(ArchiveImportScreenTest, AFileDroppedOnThePageIsCheckedAndOneOfAnotherKindIsNot) {
    auto screen = open(ArchivePackageKind::groups, "/groups", std::nullopt);
    const QString path = groupsPackage("colours.kgrp", {groupNamed("g1", "Colours")});
    // Returns whether the page accepted the drag. A refused drag gets no drop event, just as on a
    // real desktop, so false also means that no check was started.
    const auto dropped = [&](const QString& file) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file)});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(screen.get(), &enter);
        if (!enter.isAccepted()) return false;
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(screen.get(), &drop);
        // Only the picking flag is watched, because a drop does not go through the picker; the
        // page has to raise it before sendEvent returns.
        settleUntil([&] { return !screen->controller().state().picking; });
        return true;
    };
    EXPECT_FALSE(dropped(write("notes.txt", "hello")));
    // The pick in open() was dismissed, so a preview here could only have come from the refused
    // file.
    EXPECT_EQ(screen->controller().state().preview, std::nullopt);
    EXPECT_TRUE(dropped(path));
    ASSERT_TRUE(screen->controller().state().preview);
    EXPECT_EQ(screen->controller().state().fileName, "colours.kgrp");
    EXPECT_TRUE(screen->importButton()->isEnabled());

    // A second file puts its own preview in place of the first.
    EXPECT_TRUE(
        dropped(groupsPackage("sizes.kgrp", {groupNamed("g1", "Colours"), groupNamed("g2", "Sizes")})));
    EXPECT_EQ(screen->fileNotice()->message(), "sizes.kgrp");
    EXPECT_EQ(screen->findChildren<ArchivePreviewCard*>().size(), 1);
    // Two groups, not three: the count is that of the second file alone and is not added to the
    // first file's one.
    EXPECT_EQ(screen->controller().state().preview->entityCounts,
              (ArchiveEntityCounts{{QStringLiteral("groups"), 2}}));
}

TEST_F(ArchiveImportScreenTest, TheSectionRowsFollowTheControllerAndUntickingAllDisablesTheImport) {
    storeGroup("g1", "Colours");
    auto screen = open(ArchivePackageKind::master, "/settings/data", masterPackage("backup.kall"));
    ASSERT_NE(screen->sectionsCard(), nullptr);
    QStringList labels;
    for (QCheckBox* row : screen->sectionsCard()->rows()) {
        labels << row->text();
        EXPECT_TRUE(row->isChecked());
    }
    // Only a group was stored, yet the backup offers the profile too, and there are no rows for
    // kinds without data.
    EXPECT_EQ(labels, (QStringList{"Personal Profile", "Groups"}));
    for (QCheckBox* row : screen->sectionsCard()->rows()) row->click();
    EXPECT_FALSE(screen->importButton()->isEnabled());
    EXPECT_TRUE(screen->controller().state().selectedSections.empty());
    // The duplicate mode can still be changed while no section is selected and the import is
    // disabled.
    screen->existingItemsCard()->modeButton(ArchiveDuplicateMode::duplicate)->click();
    EXPECT_EQ(screen->controller().state().duplicateMode, ArchiveDuplicateMode::duplicate);
}

TEST_F(ArchiveImportScreenTest, TheSafetyBackupQuestionIsAskedThroughTheDesktopAndItsCloseIsCancel) {
    storeGroup("g1", "Colours");
    auto screen = open(ArchivePackageKind::master, "/settings/data", masterPackage("backup.kall"));
    // Queued before the click, since the desktop answers the question as soon as it is asked.
    desktop.answerModal(QDialog::Rejected);
    QTest::mouseClick(screen->importButton(), Qt::LeftButton);
    // The button is enabled before the click as well, so its state marks the end of the cancelled
    // run only once the question has been recorded.
    settleUntil([&] { return !desktop.asked().empty() && screen->importButton()->isEnabled(); });
    ASSERT_EQ(desktop.asked().size(), 1U);
    EXPECT_EQ(desktop.asked()[0].title, "Create Safety Backup First?");
    EXPECT_TRUE(refreshed.empty());
    // Checked again because the wait above also ends when its time runs out.
    EXPECT_TRUE(screen->importButton()->isEnabled());
}

}  // namespace
}  // namespace archive_import_screen_test
}  // namespace sk
