/*
 * Checks that an elided label's height for a width always fits its present text, font and line
 * limit. Expected heights are the line spacing times the number of lines elidedLines gives for the
 * same input, so label and helper must agree. Repeated and alternating widths, then changes of
 * text and font, would expose a height kept from an earlier state.
 */
#include "ui/widgets/text/elided_text_label.h"

#include "ui/widgets/text/elided_lines.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

namespace sk {
namespace elided_text_label_test {
namespace {

const QString kLongText = QStringLiteral("How many times did the student read aloud to the class this week");

int linesAt(const ElidedTextLabel& label, int width, int maxLines) {
    return int(elidedLines(label.text(), label.textFont(), width, maxLines).size());
}

// Layout passes ask a label for its height at several widths in turn, again and again: each
// answer is that width's height, whatever was asked before it.
TEST(ElidedTextLabel, ItsHeightAtEachWidthIsThatWidthsLinesWhateverWasAskedBefore) {
    for (const int maxLines : {0, 2}) {
        ElidedTextLabel label(kLongText, maxLines, QPalette::WindowText);
        const int line = QFontMetrics(label.textFont()).lineSpacing();
        // Widths come back after others were asked, such as 60 after 120 and 2000, so an answer
        // stored for the wrong width would show.
        const int widths[] = {60, 2000, 120, 60, 300, 45, 2000, 120, 700, 60, 45};
        for (const int width : widths)
            EXPECT_EQ(label.heightForWidth(width), line * linesAt(label, width, maxLines))
                << "width " << width << ", at most " << maxLines << " lines";
        EXPECT_EQ(label.heightForWidth(2000), line) << "one line where the text fits";
        EXPECT_GT(label.heightForWidth(60), line) << "narrow widths take more lines";
        if (maxLines == 2) {
            EXPECT_EQ(label.heightForWidth(45), 2 * line) << "cut after two lines";
        }
    }
}

TEST(ElidedTextLabel, ANewTextOrFontGivesTheHeightsOfWhatIsShownNow) {
    ElidedTextLabel label(kLongText, 0, QPalette::WindowText);
    // Asked before any change, so a height for width 80 already exists when the text and font
    // change.
    const int narrow = label.heightForWidth(80);
    ASSERT_GT(narrow, label.heightForWidth(2000));

    label.setText(QStringLiteral("Mood"));
    const int line = QFontMetrics(label.textFont()).lineSpacing();
    EXPECT_EQ(label.heightForWidth(80), line) << "no lines of the earlier text remain";
    // The hint is one pixel wider than the text's advance.
    EXPECT_EQ(label.sizeHint().width(), QFontMetrics(label.textFont()).horizontalAdvance("Mood") + 1);

    label.setText(kLongText);
    QFont larger = label.textFont();
    larger.setPointSizeF(larger.pointSizeF() * 2);
    label.setTextFont(larger);
    const int largerLine = QFontMetrics(larger).lineSpacing();
    // The line count is worked out anew, since larger letters also wrap sooner.
    EXPECT_EQ(label.heightForWidth(80), largerLine * linesAt(label, 80, 0));
    EXPECT_GT(label.heightForWidth(80), narrow);
    EXPECT_EQ(label.minimumSizeHint().height(), largerLine);
}

}  // namespace
}  // namespace elided_text_label_test
}  // namespace sk
