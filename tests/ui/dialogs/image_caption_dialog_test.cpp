/*
 * Checks the caption dialog's answer, texts, length limit, sizes, keyboard use and looks above a
 * shown parent window. Tests that need the answer use answerAfter(), which queues an action and
 * then blocks in ask() until the dialog closes. Tests that inspect a dialog use dialogFor(), which
 * builds one without running it and waits until its picture is decoded. Both read the fixture's
 * window and picture, so a test changes those before calling them.
 */
#include "ui/dialogs/image_caption_dialog.h"

#include "ui/dialogs/covered_picture_box.h"
#include "ui/dialogs/modal_answer.h"
#include "ui/dialogs/picture_fixtures.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/themed_reference_image.h"
#include "ui/widgets/text/app_text_field.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cstdlib>

namespace sk {
namespace image_caption_dialog_test {
namespace {

// Holds the parent window and the encoded picture that the dialogs are made from. GoogleTest
// builds a new fixture for each test, so a resized window or a replaced picture does not carry
// over to the next one.
class ImageCaptionDialogTest : public ::testing::Test {
protected:
    ImageCaptionDialogTest() {
        window.resize(800, 600);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(new QLabel(QStringLiteral("Science Fair photos"), &window));
        window.show();
    }

    // Waits for the background decoding, because the picture's size and the screenshots depend on
    // it. The dialog is returned unshown, so a test that measures the layout calls show() first.
    std::unique_ptr<ImageCaptionDialog> dialogFor(std::optional<QString> initial, bool isNew) {
        auto dialog = std::make_unique<ImageCaptionDialog>(picture, initial, isNew, &window);
        EXPECT_TRUE(test::finishDecoding(*dialog->picture(), &CoveredPictureBox::decoded));
        return dialog;
    }
    // Opens the dialog as a caller does and acts on it once it runs; the answer it closed with.
    std::optional<QString> answerAfter(std::function<void(ImageCaptionDialog&)> act,
                                       std::optional<QString> initial = std::nullopt) {
        // The action is queued before ask(), which blocks until the dialog closes. It waits in two
        // steps: first for the modal dialog to exist, then for it to be the active window, since
        // focus and key presses depend on that. `dialog` may be held by reference because the
        // waiting is tied to the dialog's own lifetime.
        test::whenModalOpens<ImageCaptionDialog>([act = std::move(act)](ImageCaptionDialog& dialog) {
            test::whenActive(dialog, [act, &dialog] {
                act(dialog);
                if (dialog.isVisible()) dialog.reject();  // a failed check leaves no dialog open
            });
        });
        return ImageCaptionDialog::ask(&window, picture, initial, true);
    }
    static QPlainTextEdit* input(ImageCaptionDialog& dialog) {
        return dialog.captionField()->plainTextEdit();
    }

    QWidget window;
    QByteArray picture = test::sunsetPng(640, 480);
};

TEST_F(ImageCaptionDialogTest, ConfirmAnswersTheTrimmedCaptionAndBlanksAnswerAnEmptyOne) {
    struct Case {
        QString typed;
        QString answer;
    };
    // The empty braces give null QStrings, and Qt compares null and empty strings as equal. The
    // has_value() check is therefore what tells a confirmed blank caption from a cancelled dialog.
    for (const Case& c : {Case{QStringLiteral("  Sunset  "), QStringLiteral("Sunset")},
                          Case{QStringLiteral("   "), {}}, Case{{}, {}}}) {
        const std::optional<QString> answer = answerAfter([&c](ImageCaptionDialog& dialog) {
            input(dialog)->setPlainText(c.typed);
            dialog.confirmButton()->click();
        });
        ASSERT_TRUE(answer.has_value()) << "a blank caption is an answer too: it removes the caption";
        EXPECT_EQ(*answer, c.answer) << c.typed.toStdString();
    }
    const std::optional<QString> kept = answerAfter(
        [](ImageCaptionDialog& dialog) { dialog.confirmButton()->click(); }, QStringLiteral("Old caption"));
    // Confirming without touching the input must give back the caption the dialog was opened with.
    EXPECT_EQ(kept, QStringLiteral("Old caption"));
}

TEST_F(ImageCaptionDialogTest, CancelEscapeAndAClickOutsideAnswerNone) {
    const std::function<void(ImageCaptionDialog&)> ways[] = {
        [](ImageCaptionDialog& dialog) { dialog.cancelButton()->click(); },
        [](ImageCaptionDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); },
        [](ImageCaptionDialog& dialog) {
            // The point is in the dialog's own coordinates and lies outside the card given by
            // panelGeometry(), so it counts as a click outside.
            QTest::mouseClick(&dialog, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        },
    };
    for (const auto& way : ways) {
        const std::optional<QString> answer = answerAfter([&way](ImageCaptionDialog& dialog) {
            // Text is entered first, so that nullopt shows the typing was dropped and not that
            // there was nothing to answer.
            input(dialog)->setPlainText(QStringLiteral("Typed, then left"));
            way(dialog);
        });
        EXPECT_EQ(answer, std::nullopt);
    }
    const std::optional<QString> insideCard = answerAfter([](ImageCaptionDialog& dialog) {
        QTest::mouseClick(&dialog, Qt::LeftButton, Qt::NoModifier,
                          dialog.panelGeometry().topLeft() + QPoint(30, 30));
        EXPECT_TRUE(dialog.isVisible()) << "a click on the card keeps it open";
        dialog.confirmButton()->click();
    });
    // An empty QString differs from nullopt here: the dialog was confirmed, with no caption typed.
    EXPECT_EQ(insideCard, QString());
}

TEST_F(ImageCaptionDialogTest, TheNewFlagPicksTheTitleAndTheInputIsAsDesigned) {
    EXPECT_EQ(dialogFor(std::nullopt, true)->titleLabel()->text(), "Add Image Caption");
    auto dialog = dialogFor(QStringLiteral("Sunset"), false);
    EXPECT_EQ(dialog->titleLabel()->text(), "Edit Image Caption");
    EXPECT_EQ(dialog->captionField()->text(), "Sunset");
    EXPECT_EQ(dialog->captionField()->decoration().labelText, "Image Caption");
    EXPECT_EQ(dialog->captionField()->decoration().hintText,
              "Add a description or caption for this image...");
    EXPECT_TRUE(dialog->captionField()->decoration().outlined);
    EXPECT_TRUE(input(*dialog)->inputMethodHints() & Qt::ImhNoAutoUppercase);
    EXPECT_EQ(dialog->cancelButton()->text(), "Cancel");
    EXPECT_EQ(dialog->confirmButton()->text(), "Confirm");
}

TEST_F(ImageCaptionDialogTest, AHundredAndFirstCharacterCannotBeTyped) {
    auto dialog = dialogFor(std::nullopt, true);
    dialog->show();
    input(*dialog)->setFocus();
    QTest::keyClicks(input(*dialog), QString(100, QChar('a')));
    // A different letter from the first hundred, so the check also fails if the extra key replaced
    // the last character instead of being refused.
    QTest::keyClicks(input(*dialog), QStringLiteral("b"));
    EXPECT_EQ(dialog->captionField()->text(), QString(100, QChar('a')));
    EXPECT_EQ(dialog->captionField()->counterText(), "100/100");
}

TEST_F(ImageCaptionDialogTest, SizesItsContentByTheWindow) {
    struct Case {
        QSize window;
        int contentWidth;
        int pictureHeight;
        int pictureWidth;  // 4:3, held to the content's width
    };
    // In the first four cases the picture is 0.28 of the window's height and its width follows at
    // 4:3: 900 gives 252 and 336, 700 gives 196 and 261. In the last case 0.28 of 1400 would be
    // 392, which needs a width of 522, so the content's width of 280 decides and the height
    // becomes 210.
    for (const Case c : {Case{{1440, 900}, 560, 252, 336}, Case{{800, 600}, 560, 168, 224},
                         Case{{400, 700}, 280, 196, 261}, Case{{500, 900}, 372, 252, 336},
                         Case{{400, 1400}, 280, 210, 280}}) {
        window.resize(c.window);
        auto dialog = dialogFor(std::nullopt, true);
        dialog->show();
        EXPECT_EQ(dialog->content()->width(), c.contentWidth) << c.window.width();
        EXPECT_EQ(dialog->picture()->height(), c.pictureHeight)
            << c.window.width() << "x" << c.window.height();
        EXPECT_EQ(dialog->picture()->width(), c.pictureWidth) << c.window.width() << "x" << c.window.height();
        const QRect box = dialog->picture()->geometry();
        // One pixel of slack is needed for whole-pixel layout: a picture 261 wide in content 280
        // wide leaves 19 pixels, which cannot be split evenly.
        EXPECT_LE(std::abs(box.center().x() - dialog->content()->width() / 2), 1) << "the picture stands in the middle";
        EXPECT_LE(dialog->content()->height(), c.window.height() * 0.62);
        EXPECT_TRUE(dialog->rect().contains(dialog->panelGeometry()));
    }
    window.resize(800, 300);
    auto low = dialogFor(std::nullopt, true);
    low->show();
    // 0.62 of the window's height is the upper limit for the content, here 186 pixels. Equality
    // shows that the limit is reached, while the larger windows above just have to stay within it.
    EXPECT_EQ(low->content()->height(), int(300 * 0.62)) << "a low window scrolls the content";
}

TEST_F(ImageCaptionDialogTest, APictureThatCannotBeDecodedLeavesItsBoxEmpty) {
    // Must be set before dialogFor(), which passes the bytes on. Its wait applies here too, so
    // decoding has to end for bytes that hold no picture, or the helper reports a failure.
    picture = "not a picture";
    auto dialog = dialogFor(std::nullopt, true);
    EXPECT_FALSE(dialog->picture()->hasPicture());
}

TEST_F(ImageCaptionDialogTest, IsFilledInFromTheKeyboardAlone) {
    const std::optional<QString> answer = answerAfter([](ImageCaptionDialog& dialog) {
        QWidget* first = QApplication::focusWidget();
        // A failed ASSERT leaves this lambda but not the test. answerAfter() then rejects the
        // dialog, so ask() still returns and the final comparison fails as well.
        ASSERT_NE(first, nullptr);
        EXPECT_NE(first, dialog.captionField()->input()) << "the input is not focused on opening";
        QTest::keyClick(first, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), dialog.captionField()->input());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Sunset over the padi field"));
        // Allows for other focus stops between the input and the Confirm button, but gives up
        // after three Tabs instead of circling forever.
        for (int step = 0; step < 3 && QApplication::focusWidget() != dialog.confirmButton(); ++step)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), dialog.confirmButton());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(answer, QStringLiteral("Sunset over the padi field"));
}

TEST_F(ImageCaptionDialogTest, LooksAsDesignedInEachThemeAndLanguage) {
    for (const test::Look look : test::kAllLooks) {
        const test::InstalledTheme theme(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        for (const bool isNew : {true, false}) {
            auto dialog = dialogFor(
                isNew ? std::nullopt : std::optional(QStringLiteral("Sunset over the padi field")), isNew);
            dialog->show();
            QApplication::processEvents();
            // The dialog is painted over a grab of the window, so the window's content shows
            // through wherever the dialog does not cover it fully.
            QImage shot = window.grab().toImage();
            dialog->render(&shot);
            // Keeps 16 pixels around the card, so its edge and what surrounds it are compared too.
            const QRect card = dialog->panelGeometry().adjusted(-16, -16, 16, 16);
            EXPECT_TRUE(test::matchesThemedReference(
                shot.copy(card), isNew ? "image_caption_dialog_new" : "image_caption_dialog_edit", look.dark,
                look.malay))
                << test::lookName(look);
        }
    }
}

}  // namespace
}  // namespace image_caption_dialog_test
}  // namespace sk
