/*
 * Compares the class selector preview and the fields list block with stored reference pictures,
 * once for each look in kAllLooks. Each test installs the theme and language first, then builds
 * its widget from a JSON options text, opens rows or writes answers through the controller, and
 * ends in looksLike. The preview gets a page from showPreview here, while the fields list uses
 * show from the base fixture. Setting up the look before the widget means it is built with the
 * right colours and texts from the start.
 */
#include "application/compiler/class_selector_records_compiler_service.h"
#include "features/fill/class_selector/class_selector_preview.h"
#include "features/fill/class_selector/class_selector_student_table_model.h"
#include "features/fill/class_selector/class_selector_student_table_view.h"
#include "features/fill/fields_list/fields_list_block_fixture.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/texts/text_set_installer.h"
#include "ui/themed_reference_image.h"

#include <QToolButton>

#include <gtest/gtest.h>

namespace sk {
namespace fields_list_and_preview_look_test {
namespace {

// How the builder's class selector preview and the fields list block look, in both themes and
// both languages.
class BuilderPreviewLook : public test::FieldsListBlockFixture, public ::testing::TestWithParam<test::Look> {
protected:
    void useLook() {
        theme.emplace(GetParam().dark);
        texts.emplace();
        texts->use(test::localeOf(GetParam().malay));
    }
    ::testing::AssertionResult looksLike(QWidget& view, const char* reference) {
        // Focus is dropped before the grab, so that no focus frame or text cursor makes the
        // picture differ between runs.
        if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
        // An open row makes its table taller: the layouts around take a few rounds to follow.
        for (int round = 0; round < 4; ++round) {
            // Layout requests are delivered first, so the events processed next already work with
            // the new sizes; each round can post further requests for the layouts further out.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
        }
        return test::matchesThemedReference(view.grab().toImage(), reference, GetParam().dark, GetParam().malay);
    }
    ClassSelectorPreview& showPreview(const char* options) {
        FormField classField;
        classField.id = QStringLiteral("cs");
        classField.type = FormFieldType::classSelector;
        classField.label = QStringLiteral("Register");
        classField.options = Json::parse(options);
        // Adding the preview to the page's layout makes the page its owner, so this pointer is
        // valid only as long as previewPage is.
        preview = new ClassSelectorPreview(classField, 1, env.environment, compiler);
        previewPage = std::make_unique<QWidget>();
        auto* column = new QVBoxLayout(previewPage.get());
        column->addWidget(preview);
        // The stretch takes up the spare height of the 900 pixel page, so the preview is not
        // pulled taller than it needs to be.
        column->addStretch(1);
        previewPage->resize(600, 900);
        previewPage->show();
        QApplication::setActiveWindow(previewPage.get());
        QCoreApplication::processEvents();
        return *preview;
    }

    // Declared before previewPage and so destroyed after it: the preview is given this service and
    // must not outlive it.
    const ClassSelectorRecordsCompilerService compiler{};
    std::optional<test::InstalledTheme> theme;
    std::optional<TextSetInstaller> texts;
    std::unique_ptr<QWidget> previewPage;
    ClassSelectorPreview* preview = nullptr;
};

TEST_P(BuilderPreviewLook, TheCurrentPreviewWithANoteAndPicturesLooksAsDesigned) {
    useLook();
    showPreview(R"({"version":3,"fieldType":"numeric","label":"Score","showStudentId":true,)"
                R"("showStudentProfilePictures":true,"allowStudentNote":true,"allowNoteImageAttachments":true,)"
                R"("maxNoteImageAttachments":2})");
    // Student 1 gets an answer and student 0 a note, so one picture shows an answered row, a row
    // with a note and that note opened.
    preview->controller().writeValue("preview-student-1", Json(78));
    preview->controller().writeNote("preview-student-0", "Reads aloud well");
    preview->controller().toggleRow("preview-student-0");
    QCoreApplication::processEvents();
    EXPECT_TRUE(looksLike(*preview, "class_selector_preview_notes_pictures"));
}

TEST_P(BuilderPreviewLook, TheCompilingPreviewWithAStudentsValuesOpenLooksAsDesigned) {
    useLook();
    showPreview(
        R"({"version":3,"fieldType":"text","label":"Grade","recordsCompiler":{"enabled":true,"maxRecords":2,)"
        R"("useCustomLabel":true,"customLabelFieldId":"unit","sourceTemplateTitle":"Weekly Test"}})");
    // No records are stored here: the preview is given only the compiler's options, and opening
    // the first student's row brings its compiled values into the picture.
    preview->controller().toggleRow("preview-student-0");
    QCoreApplication::processEvents();
    EXPECT_TRUE(looksLike(*preview, "class_selector_preview_compiler"));
}

TEST_P(BuilderPreviewLook, TheOlderPreviewLooksAsDesigned) {
    useLook();
    // These options have slotA and slotB in place of a version and a fieldType, which is the older
    // shape that the preview still has to draw.
    showPreview(R"({"slotA":{"type":"rating","label":"Effort","settings":{"maxRating":8}},)"
                R"("slotB":{"type":"toggle","label":"Homework"}})");
    EXPECT_TRUE(looksLike(*preview, "class_selector_preview_legacy"));
}

TEST_P(BuilderPreviewLook, AFieldsListInTheFillLooksAsDesigned) {
    useLook();
    // Of the three rows only r1 and r3 have values, so the picture holds answered rows with an
    // unanswered one, r2, between them.
    show(R"({"version":1,"fieldType":"numeric","label":"Marks","required":true,"allowRowNote":true,"items":[)"
         R"({"id":"r1","label":"Reading"},{"id":"r2","label":"Writing"},{"id":"r3","label":"Counting"}]})",
         FieldDisplayMode::fill,
         Json::parse(R"({"valuesByItemId":{"r1":7,"r3":9},"notesByItemId":{"r1":"Clear and steady"}})"));
    block->controller().toggleRow("r1");
    QCoreApplication::processEvents();
    EXPECT_TRUE(looksLike(*block, "fields_list_fill"));
}

TEST_P(BuilderPreviewLook, AFieldsListInTheBuilderLooksAsDesigned) {
    useLook();
    show(R"({"version":1,"fieldType":"attendance","allowRowNote":true,"allowNoteImageAttachments":true,)"
         R"("maxNoteImageAttachments":3,"items":[{"id":"r1","label":"Brought a textbook"},)"
         R"({"id":"r2","label":"Finished the homework"}]})",
         FieldDisplayMode::builder);
    // Two states share one picture: r2 is opened for its note and placeholder images, while the
    // label of r1 is being edited.
    block->controller().toggleRow("r2");
    block->controller().startRelabel("r1");
    QCoreApplication::processEvents();
    EXPECT_TRUE(looksLike(*block, "fields_list_builder"));
}

INSTANTIATE_TEST_SUITE_P(AllLooks, BuilderPreviewLook, ::testing::ValuesIn(test::kAllLooks), test::lookCaseName);

}  // namespace
}  // namespace fields_list_and_preview_look_test
}  // namespace sk
