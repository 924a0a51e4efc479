/*
 * Drives the dialog that edits one note, with an optional description shown above the text. Some
 * tests build the dialog directly and read its widgets; others go through showMoreInfoEditDialog,
 * which returns the typed text on save and nullopt otherwise. For those the modal answer has to be
 * queued before the call, since the call returns only once the dialog is closed. The last tests
 * install a language or theme first and then build the dialog under it.
 */
#include "ui/fields/more_info_edit_dialog.h"

#include "ui/dialogs/modal_answer.h"
#include "ui/fields/more_info_section.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/themed_reference_image.h"
#include "ui/widgets/text/app_text_field.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace more_info_edit_dialog_test {
namespace {

using test::whenModalOpens;

TEST(MoreInfoEditDialogTest, SaveIsEnabledOnlyForMoreThanBlanks) {
    MoreInfoEditDialog dialog(std::nullopt, "");
    EXPECT_FALSE(dialog.saveButton()->isEnabled());
    // The closing empty text follows an enabled state, so it also proves that the button is
    // switched off again.
    for (const auto& [text, enabled] : std::vector<std::pair<QString, bool>>{{"   ", false}, {"\n\t", false}, {" a ", true}, {"", false}}) {
        dialog.textField()->setText(text);
        EXPECT_EQ(dialog.saveButton()->isEnabled(), enabled) << text.toStdString();
    }
}

TEST(MoreInfoEditDialogTest, OpensOnTheGivenTextAndShowsTheDescriptionOnlyWhenNotBlank) {
    const MoreInfoEditDialog with(QString("  Morning roll call "), "Old note");
    EXPECT_EQ(with.text(), "Old note");
    EXPECT_TRUE(with.saveButton()->isEnabled());
    const QList<MoreInfoSection*> sections = with.findChildren<MoreInfoSection*>();
    ASSERT_EQ(sections.size(), 1);
    EXPECT_EQ(sections.front()->label(), "Description");
    // The description is trimmed for display, unlike the note itself, which comes back with its
    // spaces.
    EXPECT_EQ(sections.front()->value(), "Morning roll call");
    EXPECT_EQ(with.width(), 460);
    // A description of blanks alone counts as none, so no section is built.
    const MoreInfoEditDialog without(QString("  "), "");
    EXPECT_TRUE(without.findChildren<MoreInfoSection*>().isEmpty());
}

TEST(MoreInfoEditDialogTest, AnswersTheTextAsTypedOnSaveAndNothingOnCancelOrEscape) {
    whenModalOpens<MoreInfoEditDialog>([](MoreInfoEditDialog& dialog) {
        dialog.textField()->setText("  Keep it short  ");
        dialog.saveButton()->click();
    });
    // The outer spaces survive: blanks matter for enabling Save, not for the answer.
    EXPECT_EQ(showMoreInfoEditDialog(nullptr, std::nullopt, ""), std::optional<QString>("  Keep it short  "));
    whenModalOpens<MoreInfoEditDialog>([](MoreInfoEditDialog& dialog) { dialog.cancelButton()->click(); });
    // Cancelling gives nullopt rather than the opening text "Old", so a caller can tell it from
    // saving an unchanged note.
    EXPECT_EQ(showMoreInfoEditDialog(nullptr, std::nullopt, "Old"), std::nullopt);
    whenModalOpens<MoreInfoEditDialog>([](MoreInfoEditDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
    EXPECT_EQ(showMoreInfoEditDialog(nullptr, std::nullopt, "Old"), std::nullopt);
}

TEST(MoreInfoEditDialogTest, SpeaksMalay) {
    TextSetInstaller texts;
    // The language is chosen before the dialog is built, so its labels are Malay from the start.
    texts.use(AppLocale::bahasaMelayu);
    const MoreInfoEditDialog dialog(QString("Pagi"), "");
    EXPECT_EQ(dialog.windowTitle(), "Butiran");
    EXPECT_EQ(dialog.saveButton()->text(), "Simpan");
    EXPECT_EQ(dialog.cancelButton()->text(), "Batal");
    EXPECT_EQ(dialog.findChildren<MoreInfoSection*>().front()->label(), "Keterangan");
}

TEST(MoreInfoEditDialogTest, LooksAsDesignedInEachThemeAndLanguage) {
    for (const test::Look look : test::kAllLooks) {
        const test::InstalledTheme theme(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        MoreInfoEditDialog dialog(QString("Morning roll call"), "Mark a student late when they arrive after 8:00.");
        dialog.show();
        // Lets the pending show and layout events run before the picture is taken.
        QApplication::processEvents();
        EXPECT_TRUE(test::matchesThemedReference(dialog.grab().toImage(), "more_info_edit_dialog", look.dark, look.malay));
    }
}

}  // namespace
}  // namespace more_info_edit_dialog_test
}  // namespace sk
