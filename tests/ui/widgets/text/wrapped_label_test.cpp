#include "ui/widgets/text/wrapped_label.h"

#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

#include <functional>

namespace sk {
namespace wrapped_label_test {
namespace {

const QString kLongText =
    QStringLiteral("Records you save from a form show here, newest first, with the class they belong to");
const QString kOtherText = QStringLiteral("No notes yet, showing classes");

// A plain word-wrapped label given the same text, font, margins and indent: what the wrapped
// label must answer and draw.
struct PlainLabel {
    QLabel label;
    explicit PlainLabel(const WrappedLabel& like) {
        label.setWordWrap(true);
        label.setText(like.text());
        label.setFont(like.font());
        label.setContentsMargins(like.contentsMargins());
        label.setMargin(like.margin());
        label.setIndent(like.indent());
    }
};

struct Change {
    const char* name;
    std::function<void(QLabel&)> apply;
};

// Layouts ask for a handful of widths in turn, again and again; whatever was asked before and
// whatever changed since, each answer is a plain label's at that width.
TEST(WrappedLabel, AnswersAPlainLabelsHeightAtEveryWidthAfterEveryChange) {
    const Change changes[] = {
        {"as made", [](QLabel&) {}},
        {"other text", [](QLabel& label) { label.setText(kOtherText); }},
        {"larger font",
         [](QLabel& label) {
             QFont font = label.font();
             font.setPixelSize(22);
             label.setFont(font);
         }},
        {"contents margins", [](QLabel& label) { label.setContentsMargins(10, 4, 30, 4); }},
        {"margin", [](QLabel& label) { label.setMargin(9); }},
        {"indent", [](QLabel& label) { label.setIndent(40); }},
        {"long text again", [](QLabel& label) { label.setText(kLongText); }},
    };
    WrappedLabel label;
    label.setText(kLongText);
    const int widths[] = {80, 600, 200, 80, 340, 45, 600, 200, 1200, 80, 45, 333};
    for (const Change& change : changes) {
        change.apply(label);
        const PlainLabel plain(label);
        for (const int width : widths)
            EXPECT_EQ(label.heightForWidth(width), plain.label.heightForWidth(width))
                << change.name << ", width " << width;
    }
    EXPECT_TRUE(label.wordWrap());
    EXPECT_GT(label.heightForWidth(80), label.heightForWidth(1200)) << "narrow widths take more lines";
}

TEST(WrappedLabel, DrawsAsAPlainWordWrappedLabel) {
    WrappedLabel label;
    label.setText(kLongText);
    PlainLabel plain(label);
    for (QLabel* each : {static_cast<QLabel*>(&label), &plain.label})
        each->resize(180, each->heightForWidth(180));
    ASSERT_EQ(label.size(), plain.label.size());
    EXPECT_EQ(label.grab().toImage(), plain.label.grab().toImage());
}

}  // namespace
}  // namespace wrapped_label_test
}  // namespace sk
