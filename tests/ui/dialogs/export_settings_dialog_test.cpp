/*
 * Checks which rows the export settings dialog builds from an offer, which flags it answers with,
 * and that leaving it without exporting answers nothing. Some tests build the dialog and click its
 * buttons directly. Others go through ask(), first on a RecordingDesktop that answers by a handler
 * and then on a SystemDesktop, where the action is queued by whenModalOpens() before the blocking
 * call. The last test compares a grab with a reference image per theme and language.
 */
#include "ui/dialogs/export_settings_dialog.h"

#include "ui/dialogs/modal_answer.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/themed_reference_image.h"
#include "ui/widgets/desktop/recording_desktop.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace export_settings_dialog_test {
namespace {

using test::whenModalOpens;

constexpr TemplateExportSettingsOffer kEverything{.header = true, .footer = true, .pageNumbers = true};
// Has both true and false flags, so an answer that fell back to all ticked or all unticked would
// not equal it.
constexpr TemplateExportSettings kMixed{.includeTemplateHeader = true,
                                        .includeTemplateFooter = false,
                                        .includePageNumbers = true};

// findChildren() also returns hidden children, so a row that is not offered must be absent, not
// just invisible. The texts come in child order, which the comparison in the test depends on.
QStringList rowTexts(const ExportSettingsDialog& dialog) {
    QStringList texts;
    for (const QCheckBox* row : dialog.findChildren<QCheckBox*>()) texts << row->text();
    return texts;
}

TEST(ExportSettingsDialogTest, OnlyTheOfferedRowsShowAndExportKeepsTheFlagsOfTheOthers) {
    struct Case {
        const char* name;
        TemplateExportSettingsOffer offer;
        QStringList rows;
    };
    const Case cases[] = {
        {"footer only", {.footer = true}, {"Include footer image"}},
        {"none", {}, {}},
        {"all three", kEverything, {"Include header image", "Include footer image", "Include page numbers"}},
        {"header and page numbers", {.header = true, .pageNumbers = true},
         {"Include header image", "Include page numbers"}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        ExportSettingsDialog dialog(row.offer, kMixed);
        EXPECT_EQ(rowTexts(dialog), row.rows);
        dialog.exportButton()->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        // With nothing offered there are no rows at all, yet the header and page number flags must
        // still come back true.
        EXPECT_EQ(dialog.answer(), kMixed) << "untouched rows and hidden ones keep their starting flags";
    }
    ExportSettingsDialog footerOnly({.footer = true}, kMixed);
    footerOnly.footerRow()->click();
    footerOnly.exportButton()->click();
    // The footer starts unticked in kMixed, so one click ticks it. The other two flags have no row
    // here and come through as they were given.
    EXPECT_EQ(footerOnly.answer(), (TemplateExportSettings{.includeTemplateHeader = true,
                                                           .includeTemplateFooter = true,
                                                           .includePageNumbers = true}));
}

TEST(ExportSettingsDialogTest, UntickingTheHeaderImageChangesOnlyThatFlag) {
    // Default settings start with the rows ticked, so one click on the header clears its flag and
    // the expected answer differs from the defaults in that flag alone.
    ExportSettingsDialog dialog(kEverything, TemplateExportSettings{});
    EXPECT_TRUE(dialog.headerRow()->isChecked());
    EXPECT_TRUE(dialog.footerRow()->isChecked());
    dialog.headerRow()->click();
    dialog.exportButton()->click();
    EXPECT_EQ(dialog.answer(), (TemplateExportSettings{.includeTemplateHeader = false}));
}

TEST(ExportSettingsDialogTest, CancelEscapeAndAPressOutsideAnswerNothing) {
    test::RecordingDesktop desktop;
    desktop.answerModal([](QDialog& dialog) {
        auto& settings = dynamic_cast<ExportSettingsDialog&>(dialog);
        // A flag is changed before leaving, so an answer carrying the edit would show up as a
        // value instead of nullopt.
        settings.headerRow()->click();
        settings.cancelButton()->click();
        return dialog.result();
    });
    EXPECT_EQ(ExportSettingsDialog::ask(desktop, nullptr, kEverything, {}), std::nullopt);
    ASSERT_EQ(desktop.asked().size(), 1u);
    EXPECT_EQ(desktop.asked().front().title, "Export Settings");
    EXPECT_EQ(desktop.asked().front().dialogClass, "sk::ExportSettingsDialog");

    // The real modal loop, worked from the keyboard alone: Space ticks, Escape leaves.
    whenModalOpens<ExportSettingsDialog>([](ExportSettingsDialog& dialog) {
        // The key is sent to the row itself. Starting from the default settings the header is
        // ticked, so Space must untick it, which settings() shows while the dialog is still open.
        dialog.headerRow()->setFocus();
        QTest::keyClick(dialog.headerRow(), Qt::Key_Space);
        EXPECT_FALSE(dialog.settings().includeTemplateHeader);
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    SystemDesktop system;
    EXPECT_EQ(ExportSettingsDialog::ask(system, nullptr, kEverything, {}), std::nullopt);

    QWidget window;
    window.resize(900, 700);
    auto* below = new QPushButton(QStringLiteral("Below"), &window);
    below->setGeometry(10, 10, 120, 40);
    int pressedBelow = 0;
    QObject::connect(below, &QPushButton::clicked, [&] { ++pressedBelow; });
    // The window has to be shown before the press below, as windowHandle() is null until the
    // native window exists.
    window.show();
    whenModalOpens<ExportSettingsDialog>([&](ExportSettingsDialog& dialog) {
        dialog.footerRow()->click();
        // The press goes to the QWindow and not to the button widget, so Qt decides which widget
        // gets it, as with a real press. The point is (69, 29), the middle of the button at (10,
        // 10) sized 120 by 40.
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, below->geometry().center());
        if (dialog.isVisible()) {
            ADD_FAILURE() << "the press outside left the dialog open";
            // ask() does not return while the dialog is open, so a failed check must close it or
            // the test would hang.
            dialog.reject();
        }
    });
    EXPECT_EQ(ExportSettingsDialog::ask(system, &window, kEverything, {}), std::nullopt);
    // The press that closes the dialog must not also click what lies under it.
    EXPECT_EQ(pressedBelow, 0);

    whenModalOpens<ExportSettingsDialog>([](ExportSettingsDialog& dialog) {
        dialog.pageNumbersRow()->click();
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    EXPECT_EQ(ExportSettingsDialog::ask(system, nullptr, kEverything, {}),
              (TemplateExportSettings{.includePageNumbers = false}))
        << "Enter presses Export";
}

TEST(ExportSettingsDialogTest, TheDialogLooksAsDesigned) {
    for (const test::Look look : test::kAllLooks) {
        const test::InstalledTheme theme(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        ExportSettingsDialog dialog(kEverything, kMixed);
        // The width is fixed and the height follows from the content, so the grab has the size the
        // layout asks for at 440 pixels.
        dialog.resize(440, dialog.sizeHint().height());
        dialog.show();
        QApplication::processEvents();
        EXPECT_TRUE(test::matchesThemedReference(dialog.grab().toImage(), "export_settings_dialog", look.dark,
                                                 look.malay));
    }
}

}  // namespace
}  // namespace export_settings_dialog_test
}  // namespace sk
