/*
 * Checks the modal picture viewer: what it refuses to open, how it lays out picture, title,
 * caption and close button, how it closes, and how it zooms and remembers the zoom. The static
 * show calls return only after the dialog has closed, so a test first registers what to do when
 * the dialog opens and then makes the call. Decoding is waited for separately, inside that
 * callback. Tests of layout and clicks build the dialog directly instead and never enter a modal
 * loop. Memory and animation time come from the fixture, so nothing is carried from one test to
 * the next.
 */
#include "ui/dialogs/app_image_viewer_dialog.h"

#include "support/temp_dir.h"
#include "support/written_file.h"
#include "ui/dialogs/image_viewer_text_box.h"
#include "ui/dialogs/modal_answer.h"
#include "ui/dialogs/picture_fixtures.h"
#include "ui/dialogs/zoomable_image_view.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/themed_reference_image.h"
#include "ui/widgets/manual_animation.h"
#include "ui/widgets/wheel_events.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace sk {
namespace app_image_viewer_dialog_test {
namespace {

// A window the viewer opens over, and the viewer's own memory and animation time.
class AppImageViewerDialogTest : public ::testing::Test {
protected:
    // The window is sized and shown before a viewer exists, because the viewer takes its geometry
    // from it. The label gives the window some content for the picture comparison.
    AppImageViewerDialogTest() {
        window.resize(800, 600);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(new QLabel(QStringLiteral("Class 5 Amanah: Science Fair"), &window));
        window.show();
    }

    // These are pointers into the fixture, so a viewer may not outlive the test that made it.
    ImageViewerSeams seams() { return {&memory, animation.seams()}; }
    // The window is the Qt parent and would delete the viewer too. The caller's pointer is a local
    // of the test body and goes first, which takes the viewer out of the window's children.
    std::unique_ptr<AppImageViewerDialog> viewer(AppImageViewerDialog::Texts texts) {
        return std::make_unique<AppImageViewerDialog>(std::move(texts), seams(), &window);
    }
    QString writeFile(const char* name, const QByteArray& bytes) { return test::writeFileIn(files, name, bytes); }

    test::TempDir files;
    QWidget window;
    ImageViewMemory memory;
    test::ManualAnimation animation;
};

TEST_F(AppImageViewerDialogTest, EmptyBytesAndAMissingFileOpenNothing) {
    // A false result means that no dialog was opened, so these calls return at once and need no
    // callback to close anything.
    EXPECT_FALSE(AppImageViewerDialog::showMemory(&window, {}, QStringLiteral("Title"), {}, seams()));
    EXPECT_FALSE(
        AppImageViewerDialog::showFile(&window, writeFile("x", {}) + QStringLiteral("-gone"), {}, seams()));
    EXPECT_FALSE(
        AppImageViewerDialog::showFile(&window, QString::fromStdString(files.path().string()), {}, seams()))
        << "a folder is no image file";
    // Without this check a dialog left open by one of the refused calls would go unnoticed.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    const QString path = writeFile("photo.png", test::sunsetPng(120, 90));
    // Registered before showFile, which blocks until the dialog is closed. The picture is decoded
    // after the dialog opens, hence the second wait inside; the click on the close button is what
    // lets showFile return.
    test::whenModalOpens<AppImageViewerDialog>([path](AppImageViewerDialog& dialog) {
        test::whenPictureShown(*dialog.imageView(), [&dialog, path] {
            EXPECT_TRUE(dialog.imageView()->hasPicture());
            EXPECT_EQ(dialog.titleBox(), nullptr) << "a file is shown with its caption only";
            EXPECT_TRUE(dialog.captionBox() && dialog.captionBox()->text() == "Volcano model");
            EXPECT_EQ(dialog.imageView()->sourceKey(), ImageViewMemory::keyOfFile(path));
            dialog.closeButton()->click();
        });
    });
    // The spaces around the caption are trimmed, as the box is expected to show it without them.
    EXPECT_TRUE(AppImageViewerDialog::showFile(&window, path, QStringLiteral(" Volcano model "), seams()));
}

TEST_F(AppImageViewerDialogTest, BlankTextsAreAbsentAndTheAccessibleNameFallsBackToTheCaption) {
    struct Case {
        AppImageViewerDialog::Texts texts;
        bool titleShown;
        bool captionShown;
        QString accessibleName;
    };
    // Texts of only spaces or tabs count as missing. The accessible name is the one given, else
    // the title, else the caption, and stays empty if all three are missing.
    const Case cases[] = {
        {{QStringLiteral("   "), QStringLiteral("Sunset over the field"), {}},
         false,
         true,
         "Sunset over the field"},
        {{QStringLiteral("Field trip"), QStringLiteral(" \t"), {}}, true, false, "Field trip"},
        {{QStringLiteral("Field trip"), QStringLiteral("Sunset"), QStringLiteral("Photo 3")},
         true,
         true,
         "Photo 3"},
        {{{}, {}, {}}, false, false, {}},
    };
    for (const Case& c : cases) {
        auto dialog = viewer(c.texts);
        EXPECT_EQ(dialog->titleBox() != nullptr, c.titleShown) << c.texts.title.toStdString();
        EXPECT_EQ(dialog->captionBox() != nullptr, c.captionShown) << c.texts.caption.toStdString();
        EXPECT_EQ(dialog->imageView()->accessibleName(), c.accessibleName);
        ASSERT_NE(dialog->closeButton(), nullptr);
        EXPECT_EQ(dialog->closeButton()->toolTip(), "Close");
    }
}

TEST_F(AppImageViewerDialogTest, KeepsItsInsetAndShrinksToFitASmallWindow) {
    auto dialog =
        viewer({QStringLiteral("A title long enough to be cut short with an ellipsis at the end of its line, "
                               "because on a window of this size it does not fit beside the button "
                               "that closes the viewer"),
                QStringLiteral("Caption"),
                {}});
    dialog->show();
    EXPECT_EQ(dialog->geometry(), window.geometry()) << "the barrier covers the window";
    // An inset of 16 on each side leaves 800 - 32 = 768 by 600 - 32 = 568.
    EXPECT_EQ(dialog->stackGeometry(), QRect(16, 16, 768, 568));
    EXPECT_EQ(dialog->imageView()->geometry(), QRect(16, 16, 768, 568));
    // QRect's right and bottom are the last pixel inside, x + width - 1, which is why a 1 is taken
    // off here and below. The button's corner is 12 px in from the stack's corner.
    EXPECT_EQ(dialog->closeButton()->geometry().topRight(), QPoint(16 + 768 - 1 - 12, 16 + 12));
    EXPECT_EQ(dialog->titleBox()->geometry().left(), 32);
    // The title ends 72 px before the stack's right edge, which keeps it clear of the close
    // button.
    EXPECT_EQ(dialog->titleBox()->geometry().right(), 16 + 768 - 1 - 72);
    EXPECT_TRUE(dialog->titleBox()->shownText().endsWith(QChar(0x2026)));
    EXPECT_EQ(dialog->captionBox()->geometry().bottom(), 16 + 568 - 1 - 16);

    // The open viewer follows its window. The limits now apply: (1440 - 960) / 2 = 240 and (900 -
    // 760) / 2 = 70.
    window.resize(1440, 900);
    EXPECT_EQ(dialog->stackGeometry(), QRect(240, 70, 960, 760)) << "at most 960 by 760, centred";
}

TEST_F(AppImageViewerDialogTest, AClickOnTheBarrierClosesButOneOnThePictureDoesNot) {
    auto dialog = viewer({});
    dialog->imageView()->showBytes(test::sunsetPng(80, 60));
    dialog->show();
    // Both clicks are sent to the dialog itself, which has to tell picture from barrier by
    // position: (400, 300) is the middle, while x = 8 lies in the 16 px inset.
    QTest::mouseClick(dialog.get(), Qt::LeftButton, Qt::NoModifier, QPoint(400, 300));
    EXPECT_TRUE(dialog->isVisible());
    QTest::mouseClick(dialog.get(), Qt::LeftButton, Qt::NoModifier, QPoint(8, 300));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

TEST_F(AppImageViewerDialogTest, RemembersEachPicturesZoomWhileTheProgramRuns) {
    const QByteArray field = test::sunsetPng(160, 120);
    const QByteArray other = test::sunsetPng(120, 120);
    test::whenModalOpens<AppImageViewerDialog>([this](AppImageViewerDialog& dialog) {
        test::whenPictureShown(*dialog.imageView(), [this, &dialog] {
            // A wheel notch is 120 in Qt, so this is two notches forward.
            test::sendWheel(dialog.imageView(), {0, 240});
            // The zoom is animated on the fixture's clock. Without this step the dialog would
            // close before the scale had changed.
            animation.advanceMilliseconds(1000);
            dialog.reject();
        });
    });
    ASSERT_TRUE(AppImageViewerDialog::showMemory(&window, field, {}, {}, seams()));
    // The memory is written by the time showMemory returns, under a key made from the picture's
    // bytes.
    const ImageViewPlacement left = *memory.recall(ImageViewMemory::keyOfBytes(field));
    EXPECT_GT(left.scale, 1.1);

    std::optional<ImageViewPlacement> reopened;
    const auto shownAgain = [&reopened](AppImageViewerDialog& dialog) {
        test::whenPictureShown(*dialog.imageView(), [&reopened, &dialog] {
            reopened = dialog.imageView()->placement();
            dialog.reject();
        });
    };
    test::whenModalOpens<AppImageViewerDialog>(shownAgain);
    ASSERT_TRUE(AppImageViewerDialog::showMemory(&window, QByteArray(field), {}, {}, seams()));
    // The same bytes bring back the exact placement, not just the scale.
    EXPECT_EQ(reopened, left);
    test::whenModalOpens<AppImageViewerDialog>(shownAgain);
    ASSERT_TRUE(AppImageViewerDialog::showMemory(&window, other, {}, {}, seams()));
    // The other picture has its own key, so it opens at the default placement. This also shows
    // that the callback ran again, as the variable held the first picture's zoom until then.
    EXPECT_EQ(reopened, ImageViewPlacement{});
}

TEST_F(AppImageViewerDialogTest, ZoomsAndClosesFromTheKeyboardAlone) {
    std::vector<double> scales;
    // Keys reach the viewer once its window is active, as they reach a teacher's.
    test::whenModalOpens<AppImageViewerDialog>([this, &scales](AppImageViewerDialog& dialog) {
        test::whenActive(dialog, [this, &scales, &dialog] {
            test::whenPictureShown(*dialog.imageView(), [this, &scales, &dialog] {
                EXPECT_EQ(QApplication::focusWidget(), dialog.imageView())
                    << "the picture has the focus at first";
                // Looked up again for each key, because Tab moves the focus during the test. The
                // dialog stands in when no widget has the focus.
                const auto focused = [&dialog] {
                    return QApplication::focusWidget() ? QApplication::focusWidget() : &dialog;
                };
                const auto press = [&](const QKeySequence& keys) {
                    QTest::keySequence(focused(), keys);
                    // The scale is read only after the animation has run out, otherwise it would
                    // be a value on the way.
                    animation.advanceMilliseconds(1000);
                    scales.push_back(dialog.imageView()->placement().scale);
                };
                press(QKeySequence::ZoomIn);
                press(QKeySequence::ZoomIn);
                press(QKeySequence::ZoomOut);
                press(QKeySequence(Qt::CTRL | Qt::Key_0));
                QTest::keyClick(focused(), Qt::Key_Tab);
                EXPECT_EQ(QApplication::focusWidget(), dialog.closeButton());
                // Pressed while the close button has the focus, so the zoom keys must work for the
                // whole dialog and not only for the picture.
                press(QKeySequence::ZoomIn);
                QTest::keyClick(focused(), Qt::Key_Escape);
            });
        });
    });
    ASSERT_TRUE(AppImageViewerDialog::showMemory(&window, test::sunsetPng(160, 120), QStringLiteral("Sunset"),
                                                 {}, seams()));
    // A step multiplies or divides by 1.25: 1.25, then 1.5625, back to 1.25, then Ctrl+0 resets to
    // 1. The last 1.25 comes from the close button.
    const std::vector<double> expected{1.25, 1.5625, 1.25, 1.0, 1.25};
    // Stops the test if the callback did not run to its end, as the loop below would then read
    // past the vector.
    ASSERT_EQ(scales.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(scales[i], expected[i], 1e-9) << i;
}

TEST_F(AppImageViewerDialogTest, LooksAsDesignedInEachThemeAndLanguage) {
    for (const test::Look look : test::kAllLooks) {
        // Theme and language are in place before the dialog is built, so its texts and colours
        // start out right.
        const test::InstalledTheme theme(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        auto dialog =
            viewer({QStringLiteral("Science Fair 2025: the volcano model of Class 5 Amanah"),
                    QStringLiteral("Aisyah and Daniel explain how the lava flows, with baking soda and "
                                   "vinegar. Judged second of twelve projects."),
                    {}});
        dialog->imageView()->showBytes(test::sunsetPng(900, 600));
        dialog->show();
        // A shot taken before the picture is decoded would compare an empty viewer.
        ASSERT_TRUE(test::finishDecoding(*dialog->imageView()));
        QImage shot = window.grab().toImage();
        // Drawn over the grab of the window, which the dialog covers exactly, so the window stays
        // visible wherever the viewer lets it through.
        dialog->render(&shot);
        // The language changes nothing that shows: both compare with one picture per theme.
        EXPECT_TRUE(test::matchesThemedReference(shot, "image_viewer_dialog", look.dark))
            << test::lookName(look);
    }
}

}  // namespace
}  // namespace app_image_viewer_dialog_test
}  // namespace sk
