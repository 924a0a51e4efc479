/*
 * Checks the saved record page through its widgets: the fields it shows, its not-found and error
 * views, its heading and background, its path bar and the PDF preview with the export sheet above
 * it. Tests store records, open the page and then compare widget state or the routes it asked for.
 * Dialogs run modally, so a test registers the handler with answerModal() before the click that
 * opens the dialog, and makes the checks that need the open dialog inside it. The render gate is
 * released in that handler too, which lets a test see the state before and after the PDF is ready.
 */
#include "features/records/saved_record_detail_screen_fixture.h"

#include "features/fill/class_selector/class_selector_block.h"
#include "features/records/record_path_bar.h"
#include "features/records/record_pdf_preview_sheet.h"
#include "features/records/saved_record_detail_controller.h"
#include "features/records/saved_record_pdf_preview_controller.h"
#include "features/records/widgets/record_export_controller.h"
#include "features/records/widgets/record_export_sheet.h"
#include "domain/text/record_package_text.h"
#include "state/providers/saved_record_providers.h"
#include "state/records/record_folder_notifier.h"
#include "ui/fields/body/shared_form_body.h"
#include "ui/pdf_preview/zoomable_pdf_preview.h"
#include "ui/fields/body/shared_form_field_card.h"
#include "ui/lists/empty_state.h"
#include "ui/tutorials/guided_tutorial_target.h"

#include <QApplication>
#include <QBuffer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPdfDocument>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <stdexcept>

namespace sk {
namespace saved_record_detail_screen_test {
namespace {

using Look = SavedRecordDetailLook;

QStringList labelTexts(const QWidget& view) {
    QStringList texts;
    // findChildren() searches the whole subtree and also returns hidden labels, so a text found
    // here is not proof that it is visible.
    for (QLabel* label : view.findChildren<QLabel*>()) texts << label->text();
    return texts;
}

class SavedRecordDetailScreenTest : public test::SavedRecordDetailScreenFixture {
protected:
    // A record of the class "5 Amanah" with five students and `fields` fields in all: the class
    // selector, then text fields answered "Value n".
    SavedRecord keepClassRecord(const QString& id, int fields) {
        // The selector counts as one of the fields, so keep() makes one fewer: for 20 it makes the
        // text fields t1 to t19.
        SavedRecord record = keep(id, fields - 1);
        // Placed first, the selector takes index 0 and pushes each text field to the index that
        // matches its number, so card 7 holds "Value 7".
        record.templateSnapshot.fields.prepend({.id = "cs", .label = "Marks", .type = "classSelector",
                                                .options = Json{{"version", 3}, {"fieldType", "text"}}});
        record.classRefId = "c1";
        record.classSnapshot = ClassSnapshot{"5 Amanah"};
        for (int i = 1; i <= 5; ++i) {
            const QString sid = QStringLiteral("s%1").arg(i);
            record.students.append(StudentSnapshot{.id = sid, .displayName = QStringLiteral("Student %1").arg(i)});
            // Students s1 to s5 get A1 to A5. These answers are kept per student, apart from the
            // commonValues that hold the text answers.
            record.valuesByStudentId[sid.toStdString()]["field"] = QStringLiteral("A%1").arg(i).toStdString();
        }
        return records().upsertSavedRecord(record).value();
    }
};

TEST_F(SavedRecordDetailScreenTest, AClassOfFiveOnATwentyFieldFormShowsEverySnapshotFieldWithItsValue) {
    keepClassRecord("r1", 20);
    SavedRecordDetailScreen& page = open("r1");
    ASSERT_NE(page.content(), nullptr);
    SharedFormBody* body = page.content()->form()->body();
    ASSERT_EQ(body->cardCount(), 20);
    auto* target = qobject_cast<GuidedTutorialTarget*>(body->parentWidget());
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->title(), "Record Details");
    // Starts at 1 because card 0 is the class selector, which has no "Value n" answer and is
    // checked separately below.
    for (int i = 1; i < 20; ++i)
        EXPECT_EQ(body->cardAt(i)->args().value, Json(QStringLiteral("Value %1").arg(i).toStdString())) << i;
    auto* block = page.findChild<ClassSelectorBlock*>();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->findChildren<QWidget*>().isEmpty(), false);
    EXPECT_EQ(page.content()->stripButtons().size(), 4);
}

TEST_F(SavedRecordDetailScreenTest, AnUnknownIdShowsRecordNotFoundWithGoBack) {
    // No record is stored, so the stream has nothing to give for this id.
    SavedRecordDetailScreen& page = open("nothing");
    ASSERT_NE(page.emptyState(), nullptr);
    EXPECT_EQ(page.currentView(), page.emptyState());
    const QStringList texts = labelTexts(*page.emptyState());
    EXPECT_TRUE(texts.contains("Record not found"));
    QPushButton* back = nullptr;
    for (QPushButton* button : page.emptyState()->findChildren<QPushButton*>())
        if (button->text().contains("Go Back")) back = button;
    // Stops the test here if no button matched, since the next line would use a null pointer.
    ASSERT_NE(back, nullptr);
    back->click();
    EXPECT_EQ(routes, QStringList{"/records"});
}

TEST_F(SavedRecordDetailScreenTest, AStreamErrorShowsErrorLoadingRecordWithGoBack) {
    // No preview is made here: the fixture's render keeps the container it was made with.
    container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
        dataLayerProvider.overrideWith(*layer), clockProvider.overrideWith(clock), uuidSourceProvider.overrideWith(ids),
        savedRecordStreamProvider.overrideWith([](Ref&, const QString&) -> StreamSource<std::optional<SavedRecord>> {
            // Thrown while the provider is being created, before there is a stream that could
            // carry an error.
            throw std::runtime_error("the records box cannot be read");
        })});
    // open() builds its sources from the container just put in place, so the page meets the
    // throwing provider.
    SavedRecordDetailScreen& page = open("r1");
    ASSERT_NE(page.emptyState(), nullptr);
    EXPECT_EQ(page.currentView(), page.emptyState());
    const QStringList texts = labelTexts(*page.emptyState());
    EXPECT_TRUE(texts.contains("Error loading record"));
}

TEST_F(SavedRecordDetailScreenTest, DeletingTheShownRecordElsewhereGoesOnceToTheRecords) {
    keep("r1");
    SavedRecordDetailScreen& page = open("r1");
    // Deleted through the service and not through the page, so the page can learn of it only from
    // its stream.
    ASSERT_TRUE(records().deleteSavedRecord("r1").isSuccess());
    settle();
    EXPECT_EQ(routes, QStringList{"/records"});
    // The page leaves for the records list without first switching to its "Record not found" view.
    EXPECT_NE(page.currentView(), page.emptyState());
    // Storing another record stirs the data once more; the routes must still hold the single entry
    // from the deletion.
    keep("r2");
    settle();
    EXPECT_EQ(routes, QStringList{"/records"});
}

TEST_F(SavedRecordDetailScreenTest, TheTitleHeadingShowsOnlyBelowSixHundredPixels) {
    keep("r1");
    // The limit is exclusive: at 600 pixels the heading is hidden, at 599 it shows.
    SavedRecordDetailScreen& page = open("r1", {600, 700});
    EXPECT_FALSE(page.content()->title()->isVisible());
    page.resize(599, 700);
    QApplication::processEvents();
    EXPECT_TRUE(page.content()->title()->isVisible());
    EXPECT_EQ(page.content()->title()->text(), "Science Year Five");
}

TEST_F(SavedRecordDetailScreenTest, NarrowIsTheWindowsWidthNotWhatTheSidePanelLeavesThePage) {
    keep("r1");
    // At 360 wide and on its own the page would count as narrow. Beside the 240-pixel panel in a
    // 600-wide window it has at most 360 pixels again, yet the heading must stay hidden, because
    // the window's width decides.
    SavedRecordDetailScreen& page = open("r1", {360, 700});
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    row->setContentsMargins(0, 0, 0, 0);
    auto* panel = new QWidget;
    panel->setFixedWidth(240);
    row->addWidget(panel);
    row->addWidget(&page);
    window.resize(600, 700);
    window.show();
    QApplication::processEvents();
    EXPECT_LT(page.content()->width(), 600);
    EXPECT_FALSE(page.content()->title()->isVisible()) << "a 600-wide window is not narrow";
    window.resize(599, 700);
    QApplication::processEvents();
    EXPECT_TRUE(page.content()->title()->isVisible());
    // The fixture's unique_ptr owns the page, while the window is a local that deletes its
    // children. Without taking the page out again it would be deleted twice.
    row->removeWidget(&page);
    page.setParent(nullptr);
}

TEST_F(SavedRecordDetailScreenTest, TheFormsBackgroundShowsBesideTheFields) {
    // The column's margin, left of the cards, halfway down.
    const auto margin = [](QWidget& page) { return page.grab().toImage().pixelColor(4, page.height() / 2); };
    keep("plain");
    // Both pages open at the default size, so the same point is sampled on each and only the
    // record's background should make the colours differ.
    const QColor plain = margin(open("plain"));
    keepTinted(keep("tinted"));
    EXPECT_NE(margin(open("tinted")), plain);
}

TEST_F(SavedRecordDetailScreenTest, TheFloatingButtonIsDisabledWhileARequiredFieldIsEmpty) {
    keep("r1", 3, true);
    keep("r2", 3);
    // Record r1 has no answers, so its required field t1 is empty. The second open() destroys this
    // page, which is why each button is checked at once.
    EXPECT_FALSE(open("r1").content()->floatingExport()->isEnabled());
    EXPECT_TRUE(open("r2").content()->floatingExport()->isEnabled());
}

TEST_F(SavedRecordDetailScreenTest, APathStepOpensTheBrowserAtThatFolder) {
    keep("r1");
    SavedRecordDetailScreen& page = open("r1");
    const QList<QWidget*> steps = page.content()->pathBar()->stepWidgets();
    ASSERT_EQ(steps.size(), 4);
    // keep() stamps savedAt from the same clock, so the expected name of the last step can be
    // worked out from clock.now().
    EXPECT_EQ(qobject_cast<QLabel*>(steps[3])->text(), recordPackageDisplayName(clock.now()));
    qobject_cast<QToolButton*>(steps[1])->click();
    EXPECT_EQ(routes, QStringList{"/records"});
    // The route is the same for any folder; which one the browser opens at is held in
    // recordFolderProvider, so it is checked separately.
    EXPECT_EQ(container->read(recordFolderProvider).state().location, RecordLocation::savedRecords);
}

TEST_F(SavedRecordDetailScreenTest, ThePreviewShowsGeneratingThenThePdfWithTheShareIconMeanwhile) {
    keep("r1");
    SavedRecordDetailScreen& page = open("r1");
    SavedRecordDetailContent& content = *page.content();
    int pages = 0;
    QString generating;
    bool openWhileShown = false;
    // This runs while the click below is still in progress. The gate is closed at first, so the
    // label text and the disabled export button are read before release() lets the PDF be made.
    env.desktop.answerModal([&](QDialog& dialog) {
        auto& sheet = static_cast<RecordPdfPreviewSheet&>(dialog);
        for (QLabel* label : sheet.currentPane()->findChildren<QLabel*>()) generating += label->text();
        // Copied out while the dialog is up, because the flag is expected to be false again once
        // the click returns.
        openWhileShown = page.controller().state().previewOpen;
        EXPECT_FALSE(sheet.exportButton()->isEnabled());
        render.release();
        spinUntil([&] { return !content.preview().state().isLoading; });
        EXPECT_EQ(sheet.currentPane(), static_cast<QWidget*>(sheet.pdf()));
        EXPECT_TRUE(sheet.exportButton()->isEnabled());
        // The bytes and the buffer are declared before the document, so they outlive it;
        // QPdfDocument reads from the device it was given and does not own it.
        QByteArray bytes = content.preview().state().pdfBytes.value_or(QByteArray());
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QPdfDocument document;
        document.load(&buffer);
        pages = document.pageCount();
        return int(QDialog::Rejected);
    });
    content.floatingExport()->click();
    EXPECT_EQ(generating, "Generating PDF...");
    EXPECT_TRUE(openWhileShown);
    EXPECT_GE(pages, 1);
    EXPECT_FALSE(page.controller().state().previewOpen);
}

TEST_F(SavedRecordDetailScreenTest, AnExporterThatThrowsShowsTheFailureWithExportStillEnabled) {
    keep("r1");
    SavedRecordDetailScreen& page = open("r1");
    QString message;
    bool exportEnabled = false;
    env.desktop.answerModal([&](QDialog& dialog) {
        auto& sheet = static_cast<RecordPdfPreviewSheet&>(dialog);
        // Passing true makes the render fail, where release() alone lets it succeed.
        render.release(true);
        spinUntil([&] { return !page.content()->preview().state().isLoading; });
        // isVisibleTo() asks whether the message would show if the sheet did, so the answer does
        // not depend on the sheet itself being on screen.
        message = sheet.message()->isVisibleTo(&sheet) ? sheet.message()->text() : QString();
        exportEnabled = sheet.exportButton()->isEnabled();
        return int(QDialog::Rejected);
    });
    // The second button of the strip opens the same preview as the floating button used in the
    // other preview tests.
    page.content()->stripButtons().at(1)->click();
    EXPECT_EQ(message, "PDF preview could not be generated for this record.");
    EXPECT_TRUE(exportEnabled);
}


TEST_F(SavedRecordDetailScreenTest, ThePreviewsExportOpensTheExportSheetOnTopOfIt) {
    keep("r1");
    SavedRecordDetailScreen& page = open("r1");
    std::optional<RecordExportSummary> exported;
    env.desktop.answerModal([&](QDialog& dialog) {
        auto& sheet = static_cast<RecordPdfPreviewSheet&>(dialog);
        // A widget counts as visible only once it has been shown, and the check after the export
        // click relies on that.
        sheet.show();
        // The render fails here on purpose: export must work without a finished preview.
        render.release(true);
        spinUntil([&] { return !page.content()->preview().state().isLoading; });
        // The export click opens a second modal inside the first, so its answer is registered
        // here, just before that click.
        env.desktop.answerModal([&](QDialog& inner) {
            // If some other dialog opened, exported stays unset and the ASSERT_TRUE at the end
            // fails.
            if (auto* exportSheet = qobject_cast<RecordExportSheet*>(&inner)) {
                exported = exportSheet->controller().summary();
                EXPECT_EQ(inner.parentWidget(), &sheet);
            }
            return int(QDialog::Rejected);
        });
        sheet.exportButton()->click();
        EXPECT_TRUE(sheet.isVisible()) << "the preview stays open under the export sheet";
        return int(QDialog::Rejected);
    });
    page.content()->floatingExport()->click();
    ASSERT_TRUE(exported);
    EXPECT_EQ(exported->recordCount, 1);
    EXPECT_EQ(exported->templateTitles, QStringList{"Science Year Five"});
}

}  // namespace
}  // namespace saved_record_detail_screen_test
}  // namespace sk
