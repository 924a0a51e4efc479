/*
 * Plays the user in the two dialogs that hand over group items: text becomes rows, and rows are
 * removed, confirmed or cancelled. Some tests build the dialog themselves and press its buttons;
 * others queue an answer on the RecordingDesktop first and then call the show function, so the
 * queued callback acts inside the running dialog and returns its result. The show functions give
 * the remaining items, or std::nullopt after a cancel.
 */
#include "features/groups/group_item_dialogs.h"

#include "features/groups/group_item_preview_list.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/texts/text_set_installer.h"
#include "ui/themed_reference_image.h"
#include "ui/widgets/desktop/recording_desktop.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace group_item_dialogs_test {
namespace {

// The confirm button has two roles: from the text step it extracts, and once the preview shows it
// imports. This helper makes only the first click, so a test that wants the import clicks again.
void typeAndExtract(PasteGroupItemsDialog& dialog, const QString& text) {
    dialog.textField()->setPlainText(text);
    dialog.confirmButton()->click();
}

TEST(PasteGroupItemsDialog, ExtractsItemsOnceEachKeepingTabsAndSplittingAtCommas) {
    test::RecordingDesktop desktop;
    PasteGroupItemsDialog dialog(desktop);
    // Newline, comma and semicolon end an item, while a tab stays inside one. The five pieces give
    // four items: "red" repeats "Red" apart from case, so the first spelling is kept, and " Blue"
    // loses its leading space.
    typeAndExtract(dialog, "Red\nred\nGreen\tLight, Blue;A");
    ASSERT_TRUE(dialog.showsPreview());
    EXPECT_EQ(dialog.previewList()->items(), (QStringList{"Red", "Green\tLight", "Blue", "A"}));
    EXPECT_EQ(dialog.heading()->text(), "4 items extracted");
    EXPECT_EQ(dialog.confirmButton()->text(), "Confirm Import");
}

TEST(PasteGroupItemsDialog, BlankTextSaysNoItemsAndTypingClearsTheError) {
    test::RecordingDesktop desktop;
    PasteGroupItemsDialog dialog(desktop);
    // Without show() the error line would count as hidden whatever its text, since isVisible()
    // needs visible parents.
    dialog.show();
    typeAndExtract(dialog, " \n ,; ");
    EXPECT_FALSE(dialog.showsPreview());
    EXPECT_EQ(dialog.errorLine()->text(), "No items found in the text");
    EXPECT_TRUE(dialog.errorLine()->isVisible());
    QTest::keyClicks(dialog.textField(), "x");
    EXPECT_FALSE(dialog.errorLine()->isVisible());
}

TEST(PasteGroupItemsDialog, RemovingEveryRowOrCancelReturnsToTheTextUnchanged) {
    test::RecordingDesktop desktop;
    desktop.setClipboardText("Math\nScience");
    PasteGroupItemsDialog dialog(desktop);
    dialog.show();
    dialog.pasteButton()->click();
    EXPECT_EQ(dialog.textField()->toPlainText(), "Math\nScience");
    dialog.confirmButton()->click();
    ASSERT_TRUE(dialog.showsPreview());
    dialog.cancelButton()->click();
    EXPECT_FALSE(dialog.showsPreview()) << "Cancel in the preview goes back, it does not close";
    EXPECT_EQ(dialog.QDialog::result(), QDialog::Rejected);
    dialog.confirmButton()->click();
    dialog.previewList()->setFocus();
    dialog.previewList()->setCurrentIndex(dialog.previewList()->model()->index(0, 0));
    QTest::keyClick(dialog.previewList(), Qt::Key_Delete);
    EXPECT_EQ(dialog.previewList()->items(), (QStringList{"Science"}));
    // Science has moved up to row 0 by now. The click goes to the viewport, whose coordinates the
    // button's rectangle is in, and removing this last row brings the text step back.
    QTest::mouseClick(dialog.previewList()->viewport(), Qt::LeftButton, {},
                      dialog.previewList()->removeButtonRect(0).center());
    EXPECT_FALSE(dialog.showsPreview());
    EXPECT_EQ(dialog.textField()->toPlainText(), "Math\nScience");
    dialog.clearButton()->click();
    EXPECT_TRUE(dialog.textField()->toPlainText().isEmpty());
}

TEST(PasteGroupItemsDialog, TheDesktopRunsItAndConfirmImportGivesThePreview) {
    test::RecordingDesktop desktop;
    desktop.answerModal([](QDialog& dialog) {
        auto& paste = dynamic_cast<PasteGroupItemsDialog&>(dialog);
        typeAndExtract(paste, "A\nB\nC\nD");
        paste.confirmButton()->click();
        return dialog.result();
    });
    EXPECT_EQ(showPasteGroupItemsDialog(nullptr, desktop), (QStringList{"A", "B", "C", "D"}));
    // An answer given as a number skips the callback; a rejection comes back as std::nullopt, not
    // as an empty list.
    desktop.answerModal(int(QDialog::Rejected));
    EXPECT_EQ(showPasteGroupItemsDialog(nullptr, desktop), std::nullopt);
    EXPECT_EQ(desktop.asked().back().title, "Paste Item List");
}

TEST(GroupImportPreviewDialog, RemovingEveryItemTurnsConfirmOffAndCancelGivesNothing) {
    test::RecordingDesktop desktop;
    desktop.answerModal([](QDialog& dialog) {
        auto& preview = dynamic_cast<GroupImportPreviewDialog&>(dialog);
        EXPECT_EQ(preview.heading()->text(), "2 items extracted");
        preview.previewList()->setCurrentIndex(preview.previewList()->model()->index(0, 0));
        QTest::keyClick(preview.previewList(), Qt::Key_Delete);
        EXPECT_EQ(preview.heading()->text(), "1 items extracted");
        // No row is chosen again before this key press, so the list has to keep a current row
        // after a removal. Unlike the paste dialog, the emptied preview stays open with its
        // confirm button off.
        QTest::keyClick(preview.previewList(), Qt::Key_Delete);
        EXPECT_FALSE(preview.confirmButton()->isEnabled());
        preview.cancelButton()->click();
        return dialog.result();
    });
    EXPECT_EQ(showGroupImportPreviewDialog(nullptr, desktop, {"Room 1", "Room 2"}), std::nullopt);
    EXPECT_EQ(desktop.asked().back().title, "Import Group Items");
    desktop.answerModal([](QDialog& dialog) {
        dynamic_cast<GroupImportPreviewDialog&>(dialog).confirmButton()->click();
        return dialog.result();
    });
    EXPECT_EQ(showGroupImportPreviewDialog(nullptr, desktop, {"Room 1"}), (QStringList{"Room 1"}));
}

TEST(PasteGroupItemsDialog, ThePreviewLooksAsDesigned) {
    test::RecordingDesktop desktop;
    for (const test::Look look : test::kAllLooks) {
        const test::InstalledTheme theme(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        PasteGroupItemsDialog dialog(desktop);
        dialog.show();
        typeAndExtract(dialog, "Bilik 21\nMakmal Sains\nDewan Besar\nPerpustakaan");
        // Several rounds, because handling one event can post another, such as a layout request,
        // before the picture is taken.
        for (int turn = 0; turn < 5; ++turn) QApplication::processEvents();
        EXPECT_TRUE(test::matchesThemedReference(dialog.grab().toImage(), "group_paste_preview", look.dark,
                                                 look.malay));
    }
}

}  // namespace
}  // namespace group_item_dialogs_test
}  // namespace sk
