/*
 * Drives the text field as a user and a screen would: by typing, moving focus, setting texts and
 * validating, and then reading back its label, hint, helper line, counter, outline and height. The
 * fixture puts the fields into one window with a fixed palette, next to a second input that can
 * take the focus away. Tests fill an options value, add a field from it and act on the inner line
 * edit or plain text edit, whichever the line limits call for. Focus checks need the window shown
 * and active first.
 */
#include "ui/widgets/text/app_text_field.h"

#include "state/frame/manual_post_frame_scheduler.h"
#include "ui/widgets/text/deferred_text_sync.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace sk {
namespace app_text_field_test {
namespace {

class AppTextFieldTest : public ::testing::Test {
protected:
    // A fixed palette keeps the expected colours apart from the desktop's: 0x3F51B5 for a focused
    // outline, 0xCAC4D0 for one at rest.
    AppTextFieldTest() {
        QPalette palette;
        palette.setColor(QPalette::Window, QColor(0xFAFAFA));
        palette.setColor(QPalette::Highlight, QColor(0x3F51B5));
        palette.setColor(QPalette::Mid, QColor(0xCAC4D0));
        window.setPalette(palette);
        // The layout belongs to the window and gives it each added widget as a child, so the
        // fields and `elsewhere` are deleted with the window and no test deletes them.
        new QVBoxLayout(&window);
        elsewhere = new QLineEdit;
        window.layout()->addWidget(elsewhere);
    }

    // Takes the options by value, so a test can change its own copy and add a second field from
    // it.
    AppTextField* add(AppTextField::Options options) {
        auto* field = new AppTextField(std::move(options));
        window.layout()->addWidget(field);
        return field;
    }

    void showAndFocus(QWidget* widget) {
        window.show();
        // A widget reports focus only while its window is the active one, so setFocus() alone
        // would not do.
        QApplication::setActiveWindow(&window);
        widget->setFocus();
        // A failed ASSERT leaves only this helper; the test that called it runs on with the
        // failure recorded.
        ASSERT_TRUE(widget->hasFocus());
    }

    QWidget window;
    QLineEdit* elsewhere;
};

AppTextField::Options outlined(QString label, QString hint = {}) {
    AppTextField::Options options;
    options.decoration = {.labelText = std::move(label), .hintText = std::move(hint), .outlined = true};
    return options;
}

TEST_F(AppTextFieldTest, StartsWithTheInitialValueInASingleLineInput) {
    AppTextField::Options options = outlined("Name");
    options.initialValue = "Aisyah";
    AppTextField* field = add(options);
    ASSERT_NE(field->lineEdit(), nullptr);
    EXPECT_EQ(field->plainTextEdit(), nullptr);
    EXPECT_EQ(field->text(), "Aisyah");
    // The field has no focus here; having a text is enough to lift the label.
    EXPECT_TRUE(field->labelFloats());
}

TEST_F(AppTextFieldTest, TheLabelRestsInsideUntilFocusAndOnlyThenTheHintShows) {
    AppTextField* field = add(outlined("Name", "Full name"));
    EXPECT_FALSE(field->labelFloats());
    // The hint is held back while the label rests in the input, and becomes the placeholder once
    // focus lifts the label.
    EXPECT_EQ(field->lineEdit()->placeholderText(), "");
    showAndFocus(field->lineEdit());
    EXPECT_TRUE(field->labelFloats());
    EXPECT_EQ(field->lineEdit()->placeholderText(), "Full name");
    EXPECT_EQ(field->currentBorder()->color, QColor(0x3F51B5));
    EXPECT_EQ(field->accentColor(), QColor(0x3F51B5));
    // The field is still empty, so losing focus lets the label sink back.
    elsewhere->setFocus();
    EXPECT_FALSE(field->labelFloats());
    EXPECT_EQ(field->currentBorder()->color, QColor(0xCAC4D0));
}

TEST_F(AppTextFieldTest, AFieldBuiltWithoutALabelMakesRoomForTheOneItIsGivenLater) {
    // Screens build their fields first and set the texts in the current language afterwards.
    AppTextField* labelledLater = add(outlined(""));
    AppTextField* labelledFromTheStart = add(outlined("Class Name"));
    labelledLater->setLabelAndHint("Class Name", "");
    window.show();
    // The input's top edge in the field's own coordinates, which is the room kept above it for the
    // label.
    const auto inputTop = [](AppTextField* field) { return field->input()->mapTo(field, QPoint(0, 0)).y(); };
    // A third field, without a label, gives the baseline: a label must push the input down, or the
    // equality below would prove nothing.
    EXPECT_GT(inputTop(labelledFromTheStart), inputTop(add(outlined(""))));
    EXPECT_EQ(inputTop(labelledLater), inputTop(labelledFromTheStart));
}

TEST_F(AppTextFieldTest, TheValidatorsErrorReplacesTheHelperAndColoursTheOutline) {
    AppTextField::Options options = outlined("Code");
    options.decoration.helperText = "Letters and digits";
    // A returned text is the error to show; nullopt means the value is valid.
    options.validator = [](const QString& text) -> std::optional<QString> {
        if (text.isEmpty()) return QString("Required");
        return std::nullopt;
    };
    AppTextField* field = add(options);
    EXPECT_EQ(field->helperLineText(), "Letters and digits");
    EXPECT_FALSE(field->validate());
    EXPECT_EQ(field->helperLineText(), "Required");
    EXPECT_EQ(field->currentBorder()->color, QColor(0xB3261E));
    // The validator runs again on the new text, and its nullopt clears the error and brings back
    // the resting colour.
    field->setText("A1");
    EXPECT_TRUE(field->validate());
    EXPECT_EQ(field->errorText(), "");
    EXPECT_EQ(field->currentBorder()->color, QColor(0xCAC4D0));
}

TEST_F(AppTextFieldTest, MakesItsHelperLineOnlyOnceItHasATextAndPutsItBeforeTheCounter) {
    AppTextField::Options options = outlined("Code");
    options.validator = [](const QString& text) -> std::optional<QString> {
        if (text.isEmpty()) return QString("Required");
        return std::nullopt;
    };
    AppTextField* plain = add(options);
    options.maxLength = 8;
    AppTextField* counted = add(options);
    window.show();
    QApplication::processEvents();
    // The field's label "Code" is not a QLabel child, so each QLabel found here is a line under
    // the input.
    EXPECT_TRUE(plain->findChildren<QLabel*>().isEmpty()) << "nothing to show under the field";
    ASSERT_EQ(counted->findChildren<QLabel*>().size(), 1);

    for (AppTextField* field : {plain, counted}) EXPECT_FALSE(field->validate());
    QApplication::processEvents();
    const QList<QLabel*> lines = plain->findChildren<QLabel*>();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines.front()->text(), "Required");
    EXPECT_TRUE(lines.front()->isVisible());
    // The input's bottom edge is mapped into the field's coordinates, the same ones the line's y()
    // uses.
    EXPECT_GT(lines.front()->y(), plain->input()->mapTo(plain, QPoint(0, plain->input()->height())).y());
    QLabel* error = nullptr;
    QLabel* counter = nullptr;
    // The conditional chooses which pointer is assigned: the label reading "Required" goes to
    // `error`, the other one to `counter`.
    for (QLabel* line : counted->findChildren<QLabel*>()) (line->text() == "Required" ? error : counter) = line;
    ASSERT_TRUE(error && counter);
    EXPECT_EQ(counter->text(), "0/8");
    EXPECT_LT(error->x(), counter->x()) << "the error line comes first";

    plain->setText("A1");
    EXPECT_TRUE(plain->validate());
    // The line is hidden, not deleted, so the pointer found earlier still serves.
    EXPECT_FALSE(lines.front()->isVisible());
}

TEST_F(AppTextFieldTest, ADisabledFieldDrawsThePlainOutline) {
    AppTextField::Options options = outlined("Name");
    options.decoration.errorText = "Taken";
    AppTextField* field = add(options);
    EXPECT_EQ(field->currentBorder()->color, QColor(0xB3261E));
    field->setEnabled(false);
    // The error text is still set, yet a disabled field uses the decoration's plain `border` in
    // place of the error outline.
    EXPECT_EQ(field->currentBorder(), field->decoration().border);
}

TEST_F(AppTextFieldTest, AnUnderlinedFieldHasNoOutline) {
    AppTextField* field = add({});
    EXPECT_FALSE(field->currentBorder());
}

TEST_F(AppTextFieldTest, TheCounterCountsTowardsTheMaximumLengthUnlessATextIsGiven) {
    AppTextField::Options options;
    options.maxLength = 5;
    AppTextField* field = add(options);
    // Seven keys against a maximum of 5: the last two are refused, which leaves "abcde" and "5/5".
    QTest::keyClicks(field->lineEdit(), "abcdefg");
    EXPECT_EQ(field->text(), "abcde");
    EXPECT_EQ(field->counterText(), "5/5");

    options.decoration.counterText = "optional";
    EXPECT_EQ(add(options)->counterText(), "optional");
}

TEST_F(AppTextFieldTest, AMultiLineFieldKeepsWhatFitsInTheMaximumLength) {
    AppTextField::Options options;
    options.maxLines = 4;
    options.maxLength = 6;
    AppTextField* field = add(options);
    ASSERT_NE(field->plainTextEdit(), nullptr);
    QStringList reported;
    QObject::connect(field, &AppTextField::textChanged, [&](const QString& text) { reported << text; });
    // QPlainTextEdit has no length limit of its own, so the field has to cut. The line break
    // counts as one character: "line", the break and "m" make 6.
    field->plainTextEdit()->insertPlainText("line\nmore");
    EXPECT_EQ(field->text(), "line\nm");
    // Only the last report is checked: listeners must end up with the cut text.
    EXPECT_EQ(reported.last(), "line\nm");
}

TEST_F(AppTextFieldTest, AMultiLineFieldDoesNotCutACharacterInHalf) {
    AppTextField::Options options;
    options.maxLines = std::nullopt;
    options.maxLength = 3;
    AppTextField* field = add(options);
    // The four bytes are one character that takes two UTF-16 units in a QString, so the text is 4
    // units long. Cutting at 3 would leave half a surrogate pair, so the whole character goes and
    // "ab" remains.
    field->plainTextEdit()->insertPlainText(QString("ab") + QString::fromUtf8("\xF0\x9F\x98\x80"));
    EXPECT_EQ(field->text(), "ab");
}

TEST_F(AppTextFieldTest, AMultiLineFieldGrowsWithItsLinesUpToTheMaximum) {
    AppTextField::Options options;
    options.minLines = 2;
    options.maxLines = 3;
    AppTextField* field = add(options);
    // The field is still empty, so this height comes from minLines.
    const int twoLines = field->plainTextEdit()->height();
    field->setText("1\n2\n3");
    const int threeLines = field->plainTextEdit()->height();
    EXPECT_GT(threeLines, twoLines);
    field->setText("1\n2\n3\n4\n5");
    // Five lines are as high as three, because maxLines stops the growth.
    EXPECT_EQ(field->plainTextEdit()->height(), threeLines);
}

TEST_F(AppTextFieldTest, AutofocusTakesFocusWhenShown) {
    AppTextField::Options options;
    options.autofocus = true;
    AppTextField* field = add(options);
    window.show();
    QApplication::setActiveWindow(&window);
    // Nothing in the test calls setFocus(); showing and activating the window must be enough.
    EXPECT_TRUE(field->lineEdit()->hasFocus());
}

TEST_F(AppTextFieldTest, ItsInputServesAsTheControllerOfTheDeferredTextSync) {
    AppTextField* field = add(outlined("Title"));
    test::ManualPostFrameScheduler frames;
    DeferredTextSyncOptions sync;
    sync.scheduler = &frames;
    // The sync writes to the inner line edit and knows nothing of the field, which must notice the
    // change itself to report the text and lift its label.
    scheduleDeferredTextControllerSync(&window, field->lineEdit(), "Term 1", sync);
    frames.endFrame();
    EXPECT_EQ(field->text(), "Term 1");
    EXPECT_TRUE(field->labelFloats());
}

TEST_F(AppTextFieldTest, PaintsWithoutALayoutOrAFocus) {
    AppTextField* field = add(outlined("Name", "Full name"));
    window.resize(300, 200);
    // grab() paints into a pixmap although the window was never shown, so painting is reached with
    // no earlier layout pass and no focus.
    EXPECT_FALSE(field->grab().isNull());
}

}  // namespace
}  // namespace app_text_field_test
}  // namespace sk
