/*
 * Checks the loading placeholders: the shimmer's colours and timing, the wrapper that turns a
 * widget tree into placeholder shapes, the ready-made tiles and the waving dots. The wrapper tests
 * build a tree of ordinary widgets, give it to the skeletonizer, process events so that it is laid
 * out, and then read the shapes it made. Sweep positions come from a manual animation, which makes
 * them exact numbers.
 */
#include "ui/loading/app_skeletonizer.h"
#include "ui/loading/media_processing_loading_indicator.h"
#include "ui/loading/skeleton_shimmer.h"
#include "ui/loading/skeleton_tiles.h"

#include "ui/installed_theme.h"
#include "ui/theme/color_blend.h"
#include "ui/widgets/manual_animation.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace sk {
namespace app_skeletonizer_test {
namespace {

// The sweep runs from -0.5 and gains 2 over each 1400 ms, then starts again. At 1750 ms the second
// sweep is 350 ms old, which gives -0.5 + 2 * 350 / 1400 = 0.0.
TEST(SkeletonShimmerTest, TakesItsColoursFromTheSurfacesAndSweepsEvery1400Ms) {
    const ColorScheme scheme = AppTheme::light(AppThemeSettings{}).colors;
    const SkeletonShimmer shimmer = SkeletonShimmer::of(scheme);
    EXPECT_EQ(shimmer.base, blendOver(scheme.surfaceContainerHighest, 0.72, scheme.surface));
    EXPECT_EQ(shimmer.highlight, blendOver(scheme.surface, 0.88, scheme.surfaceContainerHigh));
    EXPECT_DOUBLE_EQ(SkeletonShimmer::sweepAt(0), -0.5);
    EXPECT_DOUBLE_EQ(SkeletonShimmer::sweepAt(700), 0.5);
    EXPECT_DOUBLE_EQ(SkeletonShimmer::sweepAt(1400), -0.5);
    EXPECT_DOUBLE_EQ(SkeletonShimmer::sweepAt(1750), 0.0);
}

// The label and the button become one shape each. The button is disabled while the skeleton is on
// and enabled again when it is turned off, so the wrapped content comes back usable.
TEST(AppSkeletonizerTest, DrawsTextsAndControlsAsPlaceholdersAndTakesNoInput) {
    test::ManualAnimation animation;
    auto* child = new QWidget;
    auto* column = new QVBoxLayout(child);
    column->addWidget(new QLabel("Class 4A"));
    auto* button = new QPushButton("Open");
    column->addWidget(button);
    AppSkeletonizer skeleton(child, true, nullptr, animation.seams());
    skeleton.resize(300, 120);
    skeleton.show();
    QApplication::processEvents();
    EXPECT_EQ(skeleton.placeholderShapes().size(), 2);
    EXPECT_FALSE(button->isEnabled());
    // Only the difference is compared, so the test does not depend on where the sweep stood after
    // show(). A step of 350 ms is a quarter of the period and moves it by 0.5.
    const double before = skeleton.sweep();
    animation.advanceMilliseconds(350);
    EXPECT_DOUBLE_EQ(skeleton.sweep() - before, 0.5);

    skeleton.setSkeletonEnabled(false);
    EXPECT_TRUE(button->isEnabled());
}

// Each line of text becomes a shape as wide as that line in its label's font, however often the
// same words come back, in the same font or in another.
TEST(AppSkeletonizerTest, MakesEachLineAsWideAsItsTextInItsLabelsFont) {
    test::ManualAnimation animation;
    QFont title = QApplication::font();
    title.setPixelSize(16);
    title.setWeight(QFont::DemiBold);
    QFont detail = QApplication::font();
    detail.setPixelSize(12);
    // The table repeats a text in the same font, repeats it in another font, and has one text of
    // two lines. A width remembered by text alone would give the wrong result for "Placeholder
    // item" in the detail font.
    const std::pair<const char*, QFont> lines[] = {
        {"Placeholder item", title},   {"Placeholder item", title},   {"Placeholder item", detail},
        {"Placeholder detail", detail}, {"Two lines\nof words", detail}, {"Placeholder detail", title},
    };
    auto* child = new QWidget;
    auto* column = new QVBoxLayout(child);
    std::vector<const QLabel*> labels;
    for (const auto& [text, font] : lines) {
        auto* label = new QLabel(QString::fromLatin1(text));
        label->setFont(font);
        column->addWidget(label);
        labels.push_back(label);
    }
    AppSkeletonizer skeleton(child, true, nullptr, animation.seams());
    skeleton.resize(400, 300);
    skeleton.show();
    QApplication::processEvents();
    // Six labels give seven widths, because the text with a line break counts once per line.
    // Widths have a floor of 12, so a very short line still gets a visible shape. The lists are
    // compared in order, so the shapes must follow the labels from top to bottom.
    QList<double> expected;
    for (const QLabel* label : labels)
        for (const QString& line : label->text().split(QLatin1Char('\n')))
            expected << std::max(12.0, QFontMetricsF(label->font()).horizontalAdvance(line));
    QList<double> widths;
    for (const QRectF& shape : skeleton.placeholderShapes()) widths << shape.width();
    EXPECT_EQ(widths, expected);
}

// Numbering starts at 1, and a row of zero chips has no texts at all.
TEST(SkeletonTilesTest, AChipRowNumbersItsChipsAfterPlaceholder) {
    EXPECT_TRUE(AppSkeletonChipRow(0).chipTexts().isEmpty());
    EXPECT_EQ(AppSkeletonChipRow(3).chipTexts(), (QStringList{"Placeholder 1", "Placeholder 2", "Placeholder 3"}));
}

TEST(SkeletonTilesTest, ATimelineTileUnderTheSkeletonizerBecomesItsPlaceholderShapes) {
    const test::InstalledTheme theme(false);
    test::ManualAnimation animation;
    auto* tiles = new QWidget;
    auto* column = new QVBoxLayout(tiles);
    column->addWidget(new AppSkeletonTimelineTile);
    column->addWidget(new AppSkeletonListTile({LineGlyph::folderOpen, true, LineGlyph::chevronRight,
                                               {"Placeholder title"}, {"Placeholder subtitle"}}));
    column->addWidget(new AppSkeletonSelectionTile);
    AppSkeletonizer skeleton(tiles, true, nullptr, animation.seams());
    skeleton.resize(360, 260);
    skeleton.show();
    QApplication::processEvents();
    // Timeline: dot, line, title, two subtitle lines, chip. List: badge, title, subtitle,
    // chevron. Selection: box, title, subtitle, archive glyph.
    EXPECT_EQ(skeleton.placeholderShapes().size(), 6 + 4 + 4);
}

// The badge a list tile leads with: its 44-pixel picture.
QPixmap badgeOf(const AppSkeletonListTile& tile) {
    // The picture is found by its label's size alone, so a change of the badge size makes this
    // return a null pixmap.
    for (const QLabel* label : tile.findChildren<QLabel*>())
        if (label->size() == QSize(44, 44)) return label->pixmap();
    return {};
}

TEST(SkeletonTilesTest, ListTilesLeadingWithOneBadgeShareItsPictureInEachTheme) {
    const auto tile = [](LineGlyph glyph, bool circular) {
        return std::make_unique<AppSkeletonListTile>(AppSkeletonListTile::Options{glyph, circular, {}, {"Title"}, {}});
    };
    // Declared outside the block because the dark picture is compared with it later, after the
    // light theme object has gone out of scope.
    QPixmap lightHistory;
    {
        const test::InstalledTheme light(false);
        const auto first = tile(LineGlyph::history, false);
        const auto second = tile(LineGlyph::history, false);
        lightHistory = badgeOf(*first);
        // Two null pixmaps would have equal cache keys, so the sharing check below means something
        // only once a picture has been found.
        ASSERT_FALSE(lightHistory.isNull());
        // Equal cache keys mean that both tiles hold the same pixmap data, not merely equal
        // pixels. The checks below compare images instead, because two separate pixmaps have
        // different keys even when they look alike.
        EXPECT_EQ(badgeOf(*second).cacheKey(), lightHistory.cacheKey());
        EXPECT_NE(badgeOf(*tile(LineGlyph::calendar, false)).toImage(), lightHistory.toImage());
        EXPECT_NE(badgeOf(*tile(LineGlyph::history, true)).toImage(), lightHistory.toImage());
    }
    const test::InstalledTheme dark(true);
    const QPixmap darkHistory = badgeOf(*tile(LineGlyph::history, false));
    // The theme changes the colours of the badge but not its size, so a dark tile must not get the
    // picture kept for the light one.
    EXPECT_EQ(darkHistory.size(), lightHistory.size());
    EXPECT_NE(darkHistory.toImage(), lightHistory.toImage());
}

// A label of spaces counts as blank and leaves the accessible name empty. The dots share one clock
// but not one phase: at 200 ms the first and the third stand at different heights, and at time 0
// the first is at rest.
TEST(MediaProcessingLoadingIndicatorTest, AnnouncesOnlyANonBlankLabelAndWavesItsDots) {
    test::ManualAnimation animation;
    const MediaProcessingLoadingIndicator labelled(24, {}, "Processing...", nullptr, animation.seams());
    EXPECT_EQ(labelled.accessibleName(), "Processing...");
    const MediaProcessingLoadingIndicator silent(24, {}, "  ", nullptr, animation.seams());
    EXPECT_EQ(silent.accessibleName(), "");
    EXPECT_NE(MediaProcessingLoadingIndicator::dotLift(0, 200), MediaProcessingLoadingIndicator::dotLift(2, 200));
    EXPECT_DOUBLE_EQ(MediaProcessingLoadingIndicator::dotLift(0, 0), 0);
}

}  // namespace
}  // namespace app_skeletonizer_test
}  // namespace sk
