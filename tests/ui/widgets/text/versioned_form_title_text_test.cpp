/*
 * Checks the style of the version run and how a title with its version is shown in the room it
 * has. versionRunStyle derives the smaller run from the title's style, and the view then joins
 * both texts, cutting or wrapping them by width and line limit.
 */
#include "ui/widgets/text/versioned_form_title_text.h"

#include <gtest/gtest.h>

namespace sk {
namespace versioned_form_title_text_test {
namespace {

TEST(VersionRunStyle, ScalesTheTitleSizeAndMutesTheColour) {
    const QColor onSurface(Qt::black);
    const QColor variant(Qt::gray);
    TitleTextStyle title{std::nullopt, 600, onSurface};
    const TitleTextStyle withoutSize = versionRunStyle(title, variant, onSurface);
    // Without a title size the base is 14: 14 * 0.82 = 11.48.
    EXPECT_DOUBLE_EQ(*withoutSize.fontSize, 11.48);
    EXPECT_EQ(withoutSize.weight, 500);
    EXPECT_EQ(withoutSize.color, variant);

    title.fontSize = 16.0;
    // With no variant colour the run falls back to onSurface.
    const TitleTextStyle withSize = versionRunStyle(title, std::nullopt, onSurface);
    EXPECT_DOUBLE_EQ(*withSize.fontSize, 16.0 * 0.82);
    EXPECT_EQ(withSize.color, onSurface);
}

TEST(VersionedFormTitleText, ShowsTitleAndVersionOrCutsWithAnEllipsis) {
    const TitleTextStyle style{16.0, 600, QColor(Qt::black)};
    const TitleTextStyle version = versionRunStyle(style, std::nullopt, QColor(Qt::black));
    VersionedFormTitleText view(QStringLiteral("Weekly check"), 2, style, version, 1);
    // At its own size hint the whole text fits on one line.
    view.resize(view.sizeHint());
    EXPECT_EQ(view.shownText(), QStringLiteral("Weekly check - v2"));

    view.resize(view.sizeHint().width() / 2, view.sizeHint().height());
    const QString cut = view.shownText();
    EXPECT_TRUE(cut.endsWith(QChar(0x2026))) << cut.toStdString();
    EXPECT_LT(cut.size(), QStringLiteral("Weekly check - v2").size());

    VersionedFormTitleText twoLines(QStringLiteral("Weekly check"), 2, style, version, 2);
    twoLines.resize(twoLines.sizeHint().width() / 2 + 10, 200);
    // A little over half the width makes the text wrap, so a limit of two lines must give more
    // height than one.
    EXPECT_GT(twoLines.heightForWidth(twoLines.width()), view.heightForWidth(view.sizeHint().width()));
}

}  // namespace
}  // namespace versioned_form_title_text_test
}  // namespace sk
