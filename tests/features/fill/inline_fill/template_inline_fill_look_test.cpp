/*
 * Compares grabs of the inline fill screen with stored reference images, running the three tests
 * once per look in kAllLooks. A test first installs the look's theme and language through useLook,
 * then opens the marked form, goes on to the preview where it needs one, and last hands the view
 * to looksLike. The form's data is fixed, and the helpers wait for table, render and viewer before
 * the grab, so a difference in the image comes from the drawing and not from timing.
 */
#include "features/fill/inline_fill/template_inline_fill_fixture.h"
#include "features/fill/class_selector/class_selector_block.h"
#include "features/fill/class_selector/class_selector_student_table_model.h"
#include "ui/installed_theme.h"
#include "ui/pdf_preview/zoomable_pdf_preview.h"
#include "ui/language.h"
#include "ui/texts/text_set_installer.h"
#include "ui/themed_reference_image.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace template_inline_fill_look_test {
namespace {

using test::fieldOf;
using test::templateOf;

// A class of three, a class selector of marks on the first of two pages, a remark after it.
FormTemplate markedForm() {
    FormField remark = fieldOf("remark", FormFieldType::textInput);
    remark.label = QStringLiteral("Remark");
    FormField pageTwo = fieldOf("pb", FormFieldType::pageBreak);
    pageTwo.label = QStringLiteral("Wrap-up");
    FormField closing = fieldOf("closing", FormFieldType::textInput);
    closing.label = QStringLiteral("Closing note");
    // The page break splits the form: the marks table and the remark stand on page one, the
    // closing note on the page titled Wrap-up.
    FormTemplate form = templateOf(
        "t1", {fieldOf("cs", FormFieldType::classSelector,
                       R"({"version":3,"fieldType":"numeric","label":"Marks","required":true})"),
               remark, pageTwo, closing});
    form.title = QStringLiteral("Weekly Quiz");
    return form;
}

class TemplateInlineFillLook : public test::TemplateInlineFillFixture, public ::testing::WithParamInterface<test::Look> {
protected:
    void useLook() {
        theme.emplace(GetParam().dark);
        texts.emplace();
        texts->use(test::localeOf(GetParam().malay));
    }
    ::testing::AssertionResult looksLike(const char* reference) {
        // A focused input can draw a caret or a focus frame, which would make the image depend on
        // where the focus happened to be.
        if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
        // Animation time moves first and the queued events run after it, so repaints caused by the
        // last step are done before the grab.
        animation.advanceMilliseconds(400);
        QApplication::processEvents();
        return test::matchesThemedReference(view->grab().toImage(), reference, GetParam().dark, GetParam().malay);
    }
    // The form on screen with its class chosen and listed, every mark given.
    void openMarkedForm() {
        // The marks below index this list up to 2, so the class must hold at least three students.
        const QStringList ids = storeClass("c1", 3);
        open(markedForm());
        fill().selectClass("c1");
        fill().updateStudentValue(ids.at(0), "field", Json(78));
        fill().updateStudentValue(ids.at(1), "field", Json(64));
        fill().updateStudentValue(ids.at(2), "field", Json(91));
        auto* block = view->findChild<ClassSelectorBlock*>();
        ASSERT_NE(block, nullptr);
        // The rows are awaited rather than assumed, since a grab taken earlier could show a table
        // without its students.
        ASSERT_TRUE(settleUntil([block] { return block->tableModel().rowCount() == 3; }));
        endFrame();
    }
    // The preview open, its render let go (failed or drawn) and settled.
    void openPreviewThat(bool fails) {
        openMarkedForm();
        env.desktop.answerModal(QDialog::Accepted);  // the remark is still empty
        screen().openPreview();
        render.release(fails);
        // Leaving the generating state covers success and failure alike, so the tests check for
        // themselves which of the two was reached. An ASSERT in this helper leaves only the
        // helper, not the test that called it.
        ASSERT_TRUE(settleUntil([this] { return preview.state().status != InlineFillPdfPreviewStatus::generating; }));
        endFrame();
        if (!fails) {
            ZoomablePdfPreview& pdf = *view->previewPane()->pdf();
            ASSERT_TRUE(settleUntil([&pdf] { return pdf.isReady(); }));
            animation.advanceMilliseconds(400);
            // The viewer renders its pages on a thread of its own and shows them when they arrive.
            const QImage blank = pdf.grab().toImage();
            // The wait runs the event loop and compares new grabs with the blank one until they
            // differ, for ten seconds at most.
            EXPECT_TRUE(QTest::qWaitFor([&] { return pdf.grab().toImage() != blank; }, 10000));
        }
    }

    // Both are optional because GetParam is read in useLook and not at construction. They are
    // destroyed in reverse order, texts before theme, and both before the members of the base
    // fixture.
    std::optional<test::InstalledTheme> theme;
    std::optional<TextSetInstaller> texts;
};

TEST_P(TemplateInlineFillLook, APageWithAClassSelectorLooksAsDesigned) {
    useLook();
    openMarkedForm();
    EXPECT_TRUE(looksLike("template_inline_fill_class_selector_page"));
}

TEST_P(TemplateInlineFillLook, TheReadyPreviewLooksAsDesigned) {
    useLook();
    openPreviewThat(false);
    ASSERT_EQ(preview.state().status, InlineFillPdfPreviewStatus::ready);
    EXPECT_TRUE(looksLike("template_inline_fill_preview_ready"));
}

TEST_P(TemplateInlineFillLook, TheFailedPreviewLooksAsDesigned) {
    useLook();
    openPreviewThat(true);
    ASSERT_EQ(preview.state().status, InlineFillPdfPreviewStatus::error);
    EXPECT_TRUE(looksLike("template_inline_fill_preview_failed"));
}

INSTANTIATE_TEST_SUITE_P(AllLooks, TemplateInlineFillLook, ::testing::ValuesIn(test::kAllLooks), test::lookCaseName);

}  // namespace
}  // namespace template_inline_fill_look_test
}  // namespace sk
