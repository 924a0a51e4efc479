/*
 * Renders notes through the real image store and checks what each block shows, how the blocks are
 * spaced and when a picture opens a viewer. Most tests go through the fixture's render(), which
 * builds a renderer of fixed width whose viewer callback merely records its arguments. Pictures
 * are decoded apart from the rendering call, so tests wait with finishDecoding before they judge a
 * decoded picture. The last test compares a note holding every kind of block with reference
 * screenshots in each look.
 */
#include "ui/form_note/form_note_renderer.h"

#include "ui/form_note/form_note_editor_card.h"
#include "ui/form_note/form_note_fixture.h"
#include "ui/form_note/form_note_image_block_editor.h"
#include "ui/form_note/form_note_markdown_view.h"
#include "ui/form_note/form_note_reorderable_list.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/themed_reference_image.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace sk {
namespace form_note_renderer_test {
namespace {

using test::noteOf;
using test::textBlock;

struct OpenedViewer {
    QString path;
    QString caption;
};

class FormNoteRendererTest : public ::testing::Test {
protected:
    // Replaces the renderer of an earlier call, so references and block pointers taken from that
    // one are dead afterwards. The width is fixed before showing and events are processed once, so
    // geometry can be read as soon as this returns.
    FormNoteRenderer& render(const FormNote& note, const QString& emptyText = "No Form Note added yet.") {
        renderer = std::make_unique<FormNoteRenderer>(note, images.assets, emptyText,
                                                      [this](QWidget*, const QString& path, const QString& caption) {
                                                          opened.push_back({path, caption});
                                                      });
        renderer->setFixedWidth(480);
        renderer->show();
        QApplication::processEvents();
        return *renderer;
    }
    // Gives null when the block at that index is drawn by another kind of widget, which tests use
    // to prove that an image is not shown. The index must be within the rendered blocks.
    FormNoteImageDisplayBlock* imageView(int index) const {
        return qobject_cast<FormNoteImageDisplayBlock*>(renderer->blockViews().at(index));
    }

    // Declared before the renderer, which works on this store: members are destroyed in reverse
    // order, so the store outlives it.
    test::FormNoteImages images;
    std::unique_ptr<FormNoteRenderer> renderer;
    std::vector<OpenedViewer> opened;
};

TEST_F(FormNoteRendererTest, ANoteWithoutBlocksShowsTheCallersText) {
    FormNoteRenderer& shown = render({}, "No Form Notes saved with this record.");
    ASSERT_NE(shown.emptyText(), nullptr);
    EXPECT_EQ(shown.emptyText()->text(), "No Form Notes saved with this record.");
    EXPECT_TRUE(shown.blockViews().empty());
}

TEST_F(FormNoteRendererTest, TextThenASpacerOf50ThenADividerLieTwelveApart) {
    FormNoteRenderer& shown = render(noteOf({textBlock("t", "Bring the register"), test::spacerBlock("s", 50),
                                             FormNoteDividerBlock{"d"}}));
    ASSERT_EQ(shown.blockViews().size(), 3u);
    const QRect text = shown.blockViews()[0]->geometry();
    const QRect spacer = shown.blockViews()[1]->geometry();
    const QRect divider = shown.blockViews()[2]->geometry();
    EXPECT_EQ(text.top(), 0);
    EXPECT_GT(text.height(), 0);
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. A text 20 high from 0
    // has its bottom at 19, so the spacer starts at 19 + 1 + 12 = 32.
    EXPECT_EQ(spacer.top(), text.bottom() + 1 + 12);
    EXPECT_EQ(spacer.height(), 35) << "held to 35";
    EXPECT_EQ(divider.top(), spacer.bottom() + 1 + 12);
    EXPECT_EQ(divider.height(), 24);
}

TEST_F(FormNoteRendererTest, ABlockThatShowsNothingKeepsItsGaps) {
    // Three blocks with nothing to show, each for its own reason: a text that is empty once its
    // image is stripped, an image still processing and an image block that was never given a
    // picture.
    FormNoteImageBlock processing = test::emptyImageBlock("busy").asProcessing();
    FormNoteRenderer& shown = render(noteOf({textBlock("only", "![](diagram.png)"), processing,
                                             test::emptyImageBlock("empty"), test::spacerBlock("s", 20)}));
    ASSERT_EQ(shown.blockViews().size(), 4u);
    for (int index = 0; index < 3; ++index) {
        EXPECT_EQ(shown.blockViews()[index]->height(), 0) << index;
        EXPECT_EQ(qobject_cast<FormNoteMarkdownView*>(shown.blockViews()[index]), nullptr);
        EXPECT_EQ(imageView(index), nullptr) << "an image that is not ready is not shown";
    }
    // Three blocks of height 0, each followed by a gap of 12, put the spacer at 36. Dropping an
    // empty block from the layout would move it up by 12.
    EXPECT_EQ(shown.blockViews()[3]->y(), 3 * 12);
}

TEST_F(FormNoteRendererTest, InlineImagesShowAsTheirAlternativeText) {
    FormNoteRenderer& shown = render(noteOf({textBlock("t", "See ![ Diagram ](x.png) now")}));
    auto* text = qobject_cast<FormNoteMarkdownView*>(shown.blockViews()[0]);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->toPlainText(), "See Diagram now");
}

TEST_F(FormNoteRendererTest, AnImageShowsItsDisplayFileWithItsTrimmedCaptionAndOpensTheViewerOnAClick) {
    FormNoteImageBlock picture = images.stored("pic", 640, 360);
    picture.caption = "  The volcano   model \n";
    picture.altText = "  Volcano ";
    FormNoteRenderer& shown = render(noteOf({picture}));
    FormNoteImageDisplayBlock* block = imageView(0);
    ASSERT_NE(block, nullptr);
    // Until decoding is over, the absence of the missing text would prove nothing.
    ASSERT_TRUE(test::finishDecoding(*block->preview(), &FormNoteStoredImagePreview::decoded));
    ASSERT_TRUE(block->preview()->path().has_value());
    EXPECT_TRUE(block->preview()->path()->contains("display")) << "the renderer shows the display file";
    EXPECT_FALSE(block->preview()->showsMissingText());
    EXPECT_EQ(block->preview()->accessibleName(), "Volcano");
    ASSERT_NE(block->caption(), nullptr);
    // Trimming touches the ends alone: the three spaces inside the caption stay, and the viewer
    // gets the same trimmed text.
    EXPECT_EQ(block->caption()->text(), "The volcano   model");
    EXPECT_EQ(block->caption()->y(), block->preview()->geometry().bottom() + 1 + 6);

    QTest::mouseClick(block->preview(), Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].path, *block->preview()->path());
    EXPECT_EQ(opened[0].caption, "The volcano   model");
    // The recorded click is kept, so opening with Return brings the count from one to two.
    block->preview()->setFocus();
    QTest::keyClick(block->preview(), Qt::Key_Return);
    EXPECT_EQ(opened.size(), 2u) << "and from the keyboard";
    (void)shown;
}

TEST_F(FormNoteRendererTest, AnImageWhoseDisplayFileWasDeletedShowsTheMissingText) {
    const FormNoteImageBlock picture = images.stored("pic");
    // The picture is stored first and its display folder removed afterwards, so the block still
    // carries a valid hash while the lookup finds no file.
    ASSERT_TRUE(QDir(images.assets.root() + "/display").removeRecursively());
    render(noteOf({picture}));
    FormNoteImageDisplayBlock* block = imageView(0);
    ASSERT_NE(block, nullptr);
    EXPECT_FALSE(block->preview()->path().has_value());
    EXPECT_TRUE(block->preview()->showsMissingText());
    QTest::mouseClick(block->preview(), Qt::LeftButton);
    EXPECT_TRUE(opened.empty()) << "nothing to open";
}

TEST_F(FormNoteRendererTest, AFileThatHoldsNoPictureShowsTheMissingText) {
    FormNoteImageBlock picture = images.stored("pic");
    // Unlike the deleted file above, this one stays at its path with other content, so the missing
    // text has to come from the failed decoding. Truncating makes sure no picture bytes remain
    // behind the new text.
    const auto path = images.assets.findDisplayFilePath(*picture.sha256);
    ASSERT_TRUE(path.isSuccess() && path.value());
    QFile file(*path.value());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("not a picture");
    // Closing writes out the buffered bytes; the renderer built next must not read a half-written
    // file.
    file.close();
    render(noteOf({picture}));
    ASSERT_TRUE(test::finishDecoding(*imageView(0)->preview(), &FormNoteStoredImagePreview::decoded));
    EXPECT_TRUE(imageView(0)->preview()->showsMissingText());
}

TEST_F(FormNoteRendererTest, TheEditorsPreviewOpensNoViewer) {
    FormNoteEditorCard card(noteOf({images.stored("pic")}), images.assets, false);
    card.resize(480, 900);
    card.show();
    auto* editor = qobject_cast<FormNoteImageBlockEditor*>(card.list()->editors().front());
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(test::finishDecoding(*editor->preview(), &FormNoteStoredImagePreview::decoded));
    // A modal dialog run from the click would hold up mouseClick in its own event loop. This timer
    // is queued beforehand, so it would fire inside that loop, record the failure and close the
    // dialog instead of letting the test hang. With no dialog, it fires in processEvents below and
    // does nothing.
    QTimer::singleShot(0, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "a viewer opened";
            modal->close();
        }
    });
    QTest::mouseClick(editor->preview(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(FormNoteRendererTest, LooksAsDesignedWithEveryKindOfBlock) {
    for (const test::Look look : test::kAllLooks) {
        SCOPED_TRACE(test::lookName(look));
        // Put in place before the renderer is built, so the renderer starts out with this look's
        // theme and texts. It is rebuilt for each look, and its window owns the renderer created
        // below.
        test::LookFrame frame(look, {520, 820});
        // Larger than the room it gets: the window is 520 wide with margins of 20 on both sides,
        // which leaves 480, so the picture has to be scaled down.
        FormNoteImageBlock picture = images.stored("pic", 960, 540);
        picture.caption = " The volcano model of Class 5 Amanah ";
        FormNoteImageBlock missing = images.stored("gone", 10, 10);
        // Has the length of a SHA-256 in hex but matches nothing stored, so this block shows the
        // missing text in the screenshot.
        missing.sha256 = QString(64, QChar('a'));
        auto* shown = new FormNoteRenderer(
            noteOf({textBlock("t", "## Before the lesson\n\nBring the **register** and:\n\n- pencils\n- rulers\n\n"
                                   "Read [the rubric](https://example.org) first.\n\n---\n\n1. Mark\n2. Return"),
                    picture, FormNoteDividerBlock{"d"}, test::spacerBlock("s", 24), missing,
                    textBlock("u", "Marks go in *by Friday*.")}),
            images.assets, {}, {}, &frame.window);
        frame.column->addWidget(shown, 0, Qt::AlignTop);
        // The stretch takes the spare height below the note, so the blocks keep their own heights
        // at the top of the window.
        frame.column->addStretch(1);
        frame.window.show();
        auto* preview = qobject_cast<FormNoteImageDisplayBlock*>(shown->blockViews()[1])->preview();
        // Decoding has to end before the height is awaited, and both before the grab; otherwise
        // the screenshot would depend on how fast the machine is.
        ASSERT_TRUE(test::finishDecoding(*preview, &FormNoteStoredImagePreview::decoded));
        ASSERT_TRUE(test::settlesToItsHeight(*preview));
        // The selectable text's blinking caret stays out of the picture.
        if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
        QApplication::processEvents();
        EXPECT_TRUE(test::matchesThemedReference(frame.window.grab().toImage(), "form_note_renderer", look.dark, look.malay));
    }
}

}  // namespace
}  // namespace form_note_renderer_test
}  // namespace sk
