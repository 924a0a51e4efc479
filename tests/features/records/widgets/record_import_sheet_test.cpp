#include "features/records/widgets/record_import_sheet.h"

#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/themed_reference_image.h"
#include "ui/widgets/desktop/recording_desktop.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace sk {
namespace record_import_sheet_test {
namespace {

TEST(RecordImportSheetTest, TheCloseButtonAnswersFalseAndAnyOtherWayNone) {
    QWidget window;
    window.resize(800, 900);
    window.show();
    test::RecordingDesktop desktop;
    desktop.answerModal([](QDialog& dialog) {
        auto& sheet = dynamic_cast<RecordImportSheet&>(dialog);
        EXPECT_EQ(sheet.titleLabel()->text(), "Import Records");
        EXPECT_EQ(sheet.notice()->text(), "Importing record packages is not available yet.");
        sheet.closeButton()->click();
        return dialog.result();
    });
    EXPECT_EQ(RecordImportSheet::show(desktop, &window), false);
    desktop.answerModal([](QDialog& dialog) {
        QTest::keyClick(&dialog, Qt::Key_Escape);
        return dialog.result();
    });
    EXPECT_EQ(RecordImportSheet::show(desktop, &window), std::nullopt);
    ASSERT_EQ(desktop.asked().size(), 2u);
    EXPECT_EQ(desktop.asked()[0].dialogClass, "sk::RecordImportSheet");
}

TEST(RecordImportSheetTest, TheStandInSaysImportingIsNotThereYetInBothLanguages) {
    for (const test::Look look : test::kAllLooks) {
        SCOPED_TRACE(test::lookName(look));
        const test::InstalledTheme theme(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        QWidget window;
        window.resize(720, 600);
        window.show();
        RecordImportSheet sheet(&window);
        sheet.show();
        QApplication::processEvents();
        EXPECT_EQ(sheet.windowTitle(), look.malay ? "Import Rekod" : "Import Records");
        EXPECT_TRUE(test::matchesThemedReference(sheet.panel()->grab().toImage(), "record_import_sheet", look.dark,
                                                 look.malay));
    }
}

}  // namespace
}  // namespace record_import_sheet_test
}  // namespace sk
