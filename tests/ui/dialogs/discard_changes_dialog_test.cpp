#include "ui/dialogs/discard_changes_dialog.h"

#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/texts/text_set_installer.h"
#include "ui/themed_reference_image.h"

#include <QPushButton>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace sk {
namespace discard_changes_dialog_test {
namespace {

TEST(DiscardChangesDialogTest, EnterAndEscapeKeepTheEditsAndOnlyTheDiscardButtonLetsThemGo) {
    struct Case {
        const char* what;
        std::function<void(DiscardChangesDialog&)> act;
        int result;
    };
    const std::vector<Case> cases = {
        {"Enter", [](DiscardChangesDialog& d) { QTest::keyClick(&d, Qt::Key_Return); }, QDialog::Rejected},
        {"Escape", [](DiscardChangesDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, QDialog::Rejected},
        {"Cancel", [](DiscardChangesDialog& d) { d.cancelButton()->click(); }, QDialog::Rejected},
        {"Discard Changes", [](DiscardChangesDialog& d) { d.discardButton()->click(); }, QDialog::Accepted},
    };
    for (const Case& c : cases) {
        DiscardChangesDialog dialog;
        dialog.show();
        QApplication::processEvents();
        c.act(dialog);
        EXPECT_FALSE(dialog.isVisible()) << c.what;
        EXPECT_EQ(dialog.result(), c.result) << c.what;
    }
}

TEST(DiscardChangesDialogTest, LooksAsDesignedInEachThemeAndLanguage) {
    for (const test::Look look : test::kAllLooks) {
        const test::InstalledTheme theme(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        DiscardChangesDialog dialog;
        dialog.resize(420, dialog.sizeHint().height());
        dialog.show();
        QApplication::processEvents();
        EXPECT_TRUE(test::matchesThemedReference(dialog.grab().toImage(), "discard_changes_dialog", look.dark,
                                                 look.malay));
    }
}

}  // namespace
}  // namespace discard_changes_dialog_test
}  // namespace sk
