/*
 * Checks how Form Note markdown becomes plain, harmless text: inline images shrink to their
 * alternative text, and the view loads no picture a note points at. The fixture puts a real,
 * readable picture on disk, so a failed load cannot be put down to an absent file. Each view test
 * builds its own view from markdown and reads the result back through the text document, the
 * interaction flags or the height.
 */
#include "ui/form_note/form_note_markdown_view.h"

#include "support/temp_dir.h"
#include "ui/dialogs/picture_fixtures.h"

#include <QFile>
#include <QTextBlock>
#include <QTextFragment>
#include <QUrl>

#include <gtest/gtest.h>

namespace sk {
namespace form_note_markdown_view_test {
namespace {

TEST(StripInlineMarkdownImagesTest, PutsEachInlineImagesTrimmedAlternativeTextInItsPlace) {
    // Each pair is the markdown and what should be left of it. Only the inline form with a target
    // is replaced: the reference form, an image with an empty target and an ordinary link come
    // back unchanged. Spaces outside the image survive, so a blank alternative text leaves "
    // after" with its leading space.
    const std::pair<QString, QString> cases[] = {
        {"See ![ Diagram ](x.png) now", "See Diagram now"},
        {"![](photo.jpg)", ""},
        {"![   ](photo.jpg) after", " after"},
        {"![a](1.png)![b](2.png)", "ab"},
        {"![alt][reference]\n\n[reference]: x.png", "![alt][reference]\n\n[reference]: x.png"},
        {"![no target]()", "![no target]()"},
        {"A [link](https://example.org) stays", "A [link](https://example.org) stays"},
        {"", ""},
    };
    for (const auto& [markdown, shown] : cases) EXPECT_EQ(stripInlineMarkdownImages(markdown), shown) << markdown.toStdString();
}

// A picture on disk that a note points at in every way Markdown allows.
class FormNoteMarkdownViewTest : public ::testing::Test {
protected:
    // The file object goes out of scope at the end of the constructor, which closes it, so the
    // bytes are on disk before a test builds its view.
    FormNoteMarkdownViewTest() {
        QFile file(QString::fromStdString((folder / "secret.png").string()));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(test::sunsetPng(40, 30));
        url = QUrl::fromLocalFile(file.fileName()).toString();
    }

    // The names of every image the view's document holds.
    static QStringList imageNames(const QTextDocument& document) {
        // Qt keeps an image in a document as a text fragment with an image format, so finding
        // images means walking each fragment of each block.
        QStringList names;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isImageFormat()) names.push_back(it.fragment().charFormat().toImageFormat().name());
        return names;
    }

    test::TempDir folder;
    QString url;
};

TEST_F(FormNoteMarkdownViewTest, RawHtmlAndReferenceImagesLoadNothing) {
    // The placeholder stands twice in the text and one arg() call fills both, so the raw tag and
    // the reference definition point at the same existing file.
    FormNoteMarkdownView view(QStringLiteral("Before <img src=\"%1\"> after\n\n![logo][pic]\n\n[pic]: %1").arg(url));
    view.resize(400, 200);
    view.show();
    (void)view.grab();  // lays the document out, which asks for its images
    EXPECT_TRUE(view.toPlainText().contains(QStringLiteral("<img src=\"%1\">").arg(url))) << "raw HTML shows as text";
    const QStringList names = imageNames(*view.document());
    ASSERT_EQ(names, QStringList{url}) << "the reference image is the only image";
    // The image keeps its name in the document, yet asking for its data must give nothing, both by
    // full address and by bare file name.
    EXPECT_FALSE(view.document()->resource(QTextDocument::ImageResource, QUrl(url)).isValid());
    EXPECT_FALSE(view.document()->resource(QTextDocument::ImageResource, QUrl("secret.png")).isValid());
}

TEST_F(FormNoteMarkdownViewTest, LinksShowAsLinksButCannotBeFollowedWhileTheTextCanBeSelected) {
    FormNoteMarkdownView view(QStringLiteral("Read [the rubric](%1) first").arg(url));
    EXPECT_EQ(view.toPlainText(), "Read the rubric first");
    EXPECT_FALSE(view.textInteractionFlags() & Qt::LinksAccessibleByMouse);
    EXPECT_FALSE(view.textInteractionFlags() & Qt::LinksAccessibleByKeyboard);
    EXPECT_TRUE(view.textInteractionFlags() & Qt::TextSelectableByMouse);
    EXPECT_TRUE(view.textInteractionFlags() & Qt::TextSelectableByKeyboard);
    EXPECT_TRUE(view.isReadOnly());
}

TEST_F(FormNoteMarkdownViewTest, IsAsHighAsItsTextAtItsWidth) {
    FormNoteMarkdownView one(QStringLiteral("One line"));
    FormNoteMarkdownView three(QStringLiteral("One\n\nTwo\n\nThree"));
    for (FormNoteMarkdownView* view : {&one, &three}) {
        // The starting height of 10 is too low for a line of text, so a greater height after
        // showing must come from the view itself.
        view->resize(400, 10);
        view->show();
    }
    EXPECT_GT(one.height(), 10);
    EXPECT_GT(three.height(), 2 * one.height());
}

}  // namespace
}  // namespace form_note_markdown_view_test
}  // namespace sk
