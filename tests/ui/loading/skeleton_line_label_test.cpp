/*
 * Compares the size hints of SkeletonLineLabel with those of a plain QLabel built from the same
 * text, font, margins, alignment and minimum width. One template builds both kinds from a table of
 * looks. For each look, two skeleton labels with the same words are made; the second is then
 * changed step by step together with the plain label, and the first, left alone, is checked again
 * at the end.
 */
#include "ui/loading/skeleton_line_label.h"

#include <QFont>
#include <QLabel>
#include <QMargins>

#include <gtest/gtest.h>

#include <memory>

namespace sk {
namespace skeleton_line_label_test {
namespace {

struct Look {
    const char* text;
    int pixelSize;
    QFont::Weight weight;
    QMargins margins;
    Qt::Alignment alignment;
    int minimumWidth;
};

// Both kinds go through the same calls in the same order, so a difference in hints can come from
// the label class alone.
template <class Label>
std::unique_ptr<QLabel> made(const Look& look) {
    auto label = std::make_unique<Label>(QString::fromUtf8(look.text));
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(look.pixelSize);
    font.setWeight(look.weight);
    label->setFont(font);
    label->setContentsMargins(look.margins);
    label->setAlignment(look.alignment);
    // A minimum of 0 in the table means that no minimum width is set.
    if (look.minimumWidth > 0) label->setMinimumWidth(look.minimumWidth);
    return label;
}

void expectSameHints(const QLabel& line, const QLabel& plain) {
    EXPECT_EQ(line.sizeHint(), plain.sizeHint()) << plain.text().toStdString();
    EXPECT_EQ(line.minimumSizeHint(), plain.minimumSizeHint()) << plain.text().toStdString();
}

// However many lines show the same words, and whatever changes on one of them afterwards, each
// is sized as a plain label of its own words, font, margins and bounds.
TEST(SkeletonLineLabelTest, HintsArePlainLabelsOfTheSameLookAfterEveryChange) {
    const Look looks[] = {
        {"Placeholder item", 16, QFont::DemiBold, {}, Qt::AlignLeft | Qt::AlignVCenter, 1},
        {"Placeholder detail", 12, QFont::Normal, {}, Qt::AlignLeft | Qt::AlignVCenter, 1},
        {"Placeholder 1", 12, QFont::Normal, {9, 4, 9, 4}, Qt::AlignLeft | Qt::AlignVCenter, 0},
        {"Placeholder 1", 12, QFont::Normal, {}, Qt::AlignLeft | Qt::AlignVCenter, 0},
        {"Switch between sections", 12, QFont::Normal, {}, Qt::AlignHCenter | Qt::AlignVCenter, 1},
        {"", 14, QFont::Normal, {}, Qt::AlignLeft, 0},
    };
    for (const Look& look : looks) {
        const auto plain = made<QLabel>(look);
        const auto first = made<SkeletonLineLabel>(look);
        const auto second = made<SkeletonLineLabel>(look);
        expectSameHints(*first, *plain);
        expectSameHints(*second, *plain);

        // The plain label takes its text from the changed one, so both hold the same string; the
        // empty look becomes " and more".
        second->setText(second->text() + QStringLiteral(" and more"));
        plain->setText(second->text());
        expectSameHints(*second, *plain);
        QFont larger = second->font();
        larger.setPixelSize(look.pixelSize + 6);
        second->setFont(larger);
        plain->setFont(larger);
        expectSameHints(*second, *plain);
        second->setContentsMargins(2, 3, 4, 5);
        plain->setContentsMargins(2, 3, 4, 5);
        expectSameHints(*second, *plain);
        second->setMinimumWidth(40);
        plain->setMinimumWidth(40);
        expectSameHints(*second, *plain);
        // The first label was not touched, so changes on the second that leaked through the shared
        // words would show here.
        expectSameHints(*first, *made<QLabel>(look));
    }
}

}  // namespace
}  // namespace skeleton_line_label_test
}  // namespace sk
