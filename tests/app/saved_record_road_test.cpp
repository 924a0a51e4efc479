/*
 * Takes a stored record through three journeys in the started program: opening it from the browser
 * and previewing its PDF, exporting and archiving it, and starting a new fill from it. Each test
 * saves the record first and then works inside a session, waiting with spinUntil where a route or
 * page has to follow. An answer to a dialog is given to desktop before the key or click that opens
 * the dialog, and what the answer saw is carried out in captured locals. The record's id ties the
 * steps together, as part of the route and as the key to the app bar's actions.
 */
#include "app/started_program_fixture.h"
#include "features/records/record_browser_list.h"
#include "features/records/record_folder_level_view.h"
#include "features/records/record_pdf_preview_sheet.h"
#include "features/records/records_root_view.h"
#include "features/records/records_screen.h"
#include "features/records/saved_record_detail_controller.h"
#include "features/records/saved_record_detail_screen.h"
#include "features/library/form_template_detail_screen.h"
#include "features/library/form_template_fill_page.h"
#include "features/records/saved_record_details_drawer.h"
#include "features/records/saved_record_pdf_preview_controller.h"
#include "application/archive/xlsx_reader.h"
#include "features/records/widgets/export_format_tiles.h"
#include "features/records/widgets/record_export_controller.h"
#include "features/records/widgets/record_export_sheet.h"
#include "state/providers/settings_providers.h"
#include "state/shell/shell_app_bar_actions_registry.h"
#include "state/settings/onboarding_state_notifier.h"
#include "ui/router/app_router.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPdfDocument>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace saved_record_road_test {
namespace {

class SavedRecordRoadTest : public test::StartedProgramFixture {
protected:
    // Runs before the test body and so before its session, which is then expected to settle on
    // /home. EXPECT is used because gtest's ASSERT macros do not compile in a constructor.
    SavedRecordRoadTest() { EXPECT_TRUE(container().read(onboardingStateProvider).setCompleted().isSuccess()); }

    // Gives null until the page exists, is visible and has its content, so callers can poll it and
    // afterwards use content() without a check of their own.
    static SavedRecordDetailScreen* shownRecord(ProgramWindow& shown) {
        auto* page = shown.window.findChild<SavedRecordDetailScreen*>();
        return page && page->isVisible() && page->content() ? page : nullptr;
    }
};

TEST_F(SavedRecordRoadTest, ATeacherOpensARecordFromTheBrowserReachesInfoAndPreviewsItsPdfByKeyboard) {
    const SavedRecord kept = saveARecordOfAClass();
    session([&](ProgramWindow& shown) {
        ASSERT_TRUE(spinUntil([&] { return shown.router.state().location.path == "/home"; }));
        shown.router.go(QStringLiteral("/records"));
        RecordBrowserList* list = nullptr;
        // Saved Records, the form's folder, the record: each by Enter.
        for (int level = 0; level < 3; ++level) {
            // The list is looked up again on every poll, so each level works on the one shown at
            // that moment. Waiting for a row matters because index(0, 0) of an empty model is
            // invalid and Enter would have nothing to open.
            ASSERT_TRUE(spinUntil([&] { return (list = shownRecordList(shown)) != nullptr && list->model()->rowCount() > 0; }));
            list->setFocus();
            list->setCurrentIndex(list->model()->index(0, 0));
            QTest::keyClick(list, Qt::Key_Return);
            // Lets the Enter take effect before the next round, whose wait could otherwise be met
            // by the list of the level just left.
            QApplication::processEvents();
        }
        ASSERT_TRUE(spinUntil([&] { return shownRecord(shown) != nullptr; }));
        // Taking the first row at each level ends at the right record only if the path carries its
        // id.
        EXPECT_EQ(shown.router.state().location.path, "/records/" + kept.id);
        SavedRecordDetailScreen& page = *shownRecord(shown);
        // The app bar takes the page's buttons after the frame.
        ShellAppBarActionsRegistry& appBar = container().read(shellAppBarActionsRegistryProvider);
        ASSERT_TRUE(spinUntil([&] { return appBar.actionsFor("/records/" + kept.id).has_value(); }));
        // This condition never comes true, so the call lasts until spinUntil gives up. It is a
        // plain pause for the app bar to show the registered buttons, and its false result is
        // ignored on purpose.
        spinUntil([] { return false; });
        shoot(shown.window, "saved_record_page");

        // "Info" in the app bar opens the drawer; Escape closes it again.
        ASSERT_TRUE(tabTo(shown.window, "Info"));
        // The key goes to whatever has the focus, so the ASSERT on tabTo has to come first: a
        // failed walk would send Space to another widget.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        ASSERT_TRUE(spinUntil([&] { return page.content()->drawer()->isVisible(); }));
        shoot(shown.window, "saved_record_drawer");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        ASSERT_TRUE(spinUntil([&] { return !page.content()->drawer()->isVisible(); }));

        // The drawer's PDF Preview: the sheet generates the PDF, and Escape closes it.
        ASSERT_TRUE(tabTo(shown.window, "Info"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        ASSERT_TRUE(spinUntil([&] { return page.content()->drawer()->isVisible(); }));
        // Declared outside the answer because it is checked after the sheet has closed. It stays
        // false both when no PDF arrives and when the dialog never opens.
        bool generated = false;
        desktop.answerModal([&](QDialog& dialog) {
            dialog.show();
            generated = spinUntil([&] { return page.content()->preview().state().pdfBytes.has_value(); });
            shoot(dialog, "saved_record_preview");
            QTest::keyClick(&dialog, Qt::Key_Escape);
            // Passes on the result that Escape left in the dialog instead of setting one, so the
            // caller sees a real dismissal.
            return dialog.result();
        });
        ASSERT_TRUE(tabTo(shown.window, "PDF Preview"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(generated);
        EXPECT_FALSE(page.controller().state().previewOpen);
        // An unchanged path shows that Escape closed the sheet alone and did not also leave the
        // record.
        EXPECT_EQ(shown.router.state().location.path, "/records/" + kept.id);
    });
}


TEST_F(SavedRecordRoadTest, ANewTeacherExportsTheRecordAsPdfAndXlsxThenArchivesIt) {
    const SavedRecord kept = saveARecordOfAClass();
    session([&](ProgramWindow& shown) {
        ASSERT_TRUE(spinUntil([&] { return shown.router.state().location.path == "/home"; }));
        shown.router.go("/records/" + kept.id);
        ASSERT_TRUE(spinUntil([&] { return shownRecord(shown) != nullptr; }));
        SavedRecordDetailScreen& page = *shownRecord(shown);
        // Waits until the strip has its four buttons, since Export is later taken by position as
        // the first of them.
        ASSERT_TRUE(spinUntil([&] { return page.content()->stripButtons().size() == 4; }));

        // The strip's Export: the export sheet of this record, saving a PDF and a workbook.
        QStringList saved;
        desktop.answerModal([&](QDialog& dialog) {
            auto* sheet = qobject_cast<RecordExportSheet*>(&dialog);
            // ASSERT returns void and cannot be used in a lambda that returns int, so a wrong
            // dialog is reported here and left through the early return.
            EXPECT_NE(sheet, nullptr);
            if (!sheet) return int(QDialog::Rejected);
            for (const auto& [format, name] : {std::pair{ExportFormat::pdf, "Reading.pdf"},
                                               std::pair{ExportFormat::xlsx, "Reading.xlsx"}}) {
                QTest::mouseClick(sheet->formatTiles()->tile(format), Qt::LeftButton);
                // The file name has to be ready before Save is clicked. Both rounds use the same
                // sheet: first the PDF tile with Reading.pdf, then the workbook tile with
                // Reading.xlsx.
                desktop.answerSaveFile(path(name));
                QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
                spinUntil([&] { return !sheet->controller().state().isExporting; });
                // An export without a result adds nothing, which leaves the list short and fails
                // the comparison after the dialog.
                const auto& result = sheet->controller().state().lastResult;
                if (result) saved << result->filePath;
            }
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(page.content()->stripButtons().first(), Qt::LeftButton);
        // Besides the paths this fixes count and order, so saved[0] is the PDF and saved[1] the
        // workbook in the lines below.
        ASSERT_EQ(saved, (QStringList{path("Reading.pdf"), path("Reading.xlsx")}));
        QPdfDocument document;
        document.load(saved[0]);
        EXPECT_EQ(document.status(), QPdfDocument::Status::Ready);
        EXPECT_GE(document.pageCount(), 1);
        QFile workbook(saved[1]);
        ASSERT_TRUE(workbook.open(QIODevice::ReadOnly));
        // Checks that the saved bytes can be parsed as a workbook; the cell values are not
        // compared.
        EXPECT_TRUE(readXlsxWorkbook(workbook.readAll()).isSuccess());

        // Info, then Archive after the question: the archives open.
        ShellAppBarActionsRegistry& appBar = container().read(shellAppBarActionsRegistryProvider);
        // The next statement reaches through the optional with ->, which is undefined while it is
        // empty, so this has to be an ASSERT.
        ASSERT_TRUE(spinUntil([&] { return appBar.actionsFor("/records/" + kept.id).has_value(); }));
        (*appBar.actionsFor("/records/" + kept.id)->primary->onPressed)();
        ASSERT_TRUE(spinUntil([&] { return page.content()->drawer()->isVisible(); }));
        desktop.answerModal(int(QDialog::Accepted));
        QTest::mouseClick(page.content()->drawer()->button(SavedRecordDetailsDrawer::Action::toggleArchived),
                          Qt::LeftButton);
        EXPECT_TRUE(spinUntil([&] { return shown.router.state().location.path == "/records/archives"; }));
        // The route alone would not prove the change, so the status is read back from the service.
        EXPECT_EQ(container().read(savedRecordServiceProvider).getSavedRecord(kept.id).value().status,
                  RecordStatus::archived);
    });
}

TEST_F(SavedRecordRoadTest, ATeacherStartsANewFillFromARecordAndFindsItsValuesInTheForm) {
    const SavedRecord kept = saveARecordOfAClass();
    session([&](ProgramWindow& shown) {
        ASSERT_TRUE(spinUntil([&] { return shown.router.state().location.path == "/home"; }));
        shown.router.go("/records/" + kept.id);
        ASSERT_TRUE(spinUntil([&] { return shownRecord(shown) != nullptr; }));
        SavedRecordDetailScreen& page = *shownRecord(shown);
        ShellAppBarActionsRegistry& appBar = container().read(shellAppBarActionsRegistryProvider);
        ASSERT_TRUE(spinUntil([&] { return appBar.actionsFor("/records/" + kept.id).has_value(); }));
        (*appBar.actionsFor("/records/" + kept.id)->primary->onPressed)();
        ASSERT_TRUE(spinUntil([&] { return page.content()->drawer()->isVisible(); }));

        // The record's form is not in the library: the flow makes it again from the record, then
        // says that the class stays behind, since the form selects none.
        QStringList asked;
        // Two answers are lined up before the click, one for each question, and each notes the
        // title of its dialog.
        for (int question = 0; question < 2; ++question) {
            desktop.answerModal([&](QDialog& dialog) {
                asked << dialog.windowTitle();
                return int(QDialog::Accepted);
            });
        }
        QTest::mouseClick(page.content()->drawer()->button(SavedRecordDetailsDrawer::Action::reuse), Qt::LeftButton);
        // Only the start of the path is compared, because the id of the form made by the flow is
        // not known here.
        ASSERT_TRUE(spinUntil([&] { return shown.router.state().location.path.startsWith("/forms/templates/"); }));
        // value(0) copes with an empty list, where asked[0] would not, so a missing dialog fails
        // the comparison instead of stopping the program.
        EXPECT_EQ(asked.value(0), "Form Not Found");

        // The new fill of that form starts with the record's values.
        const auto bookRefilled = [&] {
            // Looked up afresh on each call and answered with false while the screen is absent,
            // hidden or without content, so the check can be polled from the moment the route
            // changes.
            auto* screen = shown.window.findChild<FormTemplateDetailScreen*>();
            if (!screen || !screen->isVisible() || !screen->content()) return false;
            // Any visible line edit with this text is enough; which field holds it is not checked.
            for (QLineEdit* edit : screen->content()->fill().findChildren<QLineEdit*>())
                if (edit->isVisible() && edit->text() == "Sang Kancil") return true;
            return false;
        };
        bool refilled = false;
        // Allows up to five full waits and stops after the first that succeeds.
        for (int wait = 0; wait < 5 && !refilled; ++wait) refilled = spinUntil(bookRefilled);
        // The titles of the dialogs met are printed on failure, to show how far the flow came.
        EXPECT_TRUE(refilled) << asked.join(", ").toStdString();
        shoot(shown.window, "saved_record_reused");
    });
}

}  // namespace
}  // namespace saved_record_road_test
}  // namespace sk
