/*
 * Checks how an information panel sizes and colours itself. In a bounded layout it takes the width
 * it is offered; with the unbounded flag set, its size hint wraps the message at a width worked
 * out from the window. Its colours come from the palette it inherits unless the options carry
 * their own. The window's size and palette therefore feed into the results, and the tests set them
 * before making the panel. The last test compares both width modes with reference images.
 */
#include "ui/views/adaptive_info_panel.h"

#include "ui/scheme_palettes.h"
#include "ui/widgets/icons/line_glyph.h"
#include "ui/themed_reference_image.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace sk {
namespace adaptive_info_panel_test {
namespace {

// Long enough to reach the widest limit of 520, so that in the width cases the limit and not the
// text decides the result.
const QString longMessage = QStringLiteral(
    "Records you fill for a class are kept on this computer. Export them as PDF or XLSX to share them with "
    "colleagues, or keep a package of the whole class as a backup before the end of the school year.");

// Leaves the background and text colours unset, which the test of the theme's colours relies on.
AdaptiveInfoPanel::Options note(const QString& message) {
    return {lineGlyphIcon(LineGlyph::infoCircle, 20, Qt::black), QStringLiteral("Good to know"), message, {}, {}, 20};
}

TEST(AdaptiveInfoPanelTest, InABoundedParentItFillsTheWidthWithTheGlyphBesideTheText) {
    QWidget window;
    window.resize(600, 300);
    auto* layout = new QVBoxLayout(&window);
    auto* panel = new AdaptiveInfoPanel(note("Short."), &window);
    layout->addWidget(panel);
    layout->addStretch();
    window.show();
    EXPECT_EQ(panel->width(), 600 - layout->contentsMargins().left() - layout->contentsMargins().right());
    const auto labels = panel->findChildren<QLabel*>();
    // The labels are read by position below, so their number is checked first. Index 0 is the
    // glyph and index 2 the message.
    ASSERT_EQ(labels.size(), 3);
    EXPECT_LT(labels[0]->geometry().right(), labels[2]->geometry().left()) << "glyph left of the message";
}

TEST(AdaptiveInfoPanelTest, InAnUnboundedParentItWrapsAtTheWindowWidthLess32Within180And520) {
    struct Case {
        int windowWidth;
        QString message;
        int expectedWidth;
    };
    // The wrap width is the window's width less 32, kept within 180 and 520: 150 gives 118, raised
    // to 180; 1200 gives 1168, cut to 520; 400 gives 368, which is used as it is.
    const std::vector<Case> cases = {
        {150, longMessage, 180},
        {1200, longMessage, 520},
        {400, longMessage, 368},
    };
    for (const Case& c : cases) {
        QWidget window;
        window.resize(c.windowWidth, 600);
        // Declared after its parent, so it is destroyed first and takes itself off the window's
        // list of children. The other way round, the window would try to delete an object on the
        // stack.
        AdaptiveInfoPanel panel(note(c.message), &window);
        panel.setUnboundedWidth(true);
        EXPECT_EQ(panel.sizeHint().width(), c.expectedWidth) << c.windowWidth;
    }
    // The lower limit applies to the wrap width, not to the panel. Here the text may run to 520
    // before wrapping but needs far less, so the panel ends up under 180.
    QWidget window;
    window.resize(1200, 600);
    AdaptiveInfoPanel panel(note("Saved."), &window);
    panel.setUnboundedWidth(true);
    EXPECT_LT(panel.sizeHint().width(), 180) << "a short message keeps the panel narrower";
}

TEST(AdaptiveInfoPanelTest, TakesItsColoursFromTheThemeUnlessGiven) {
    QWidget window;
    window.setPalette(test::schemePalette(false));
    AdaptiveInfoPanel themed(note("Short."), &window);
    QColor expected = window.palette().color(QPalette::Midlight);
    // 128 of 255 is about half opaque, so the parent's background shows through the panel.
    expected.setAlpha(128);
    EXPECT_EQ(themed.backgroundColor(), expected);
    EXPECT_EQ(themed.textColor(), window.palette().color(QPalette::PlaceholderText));

    // Given colours are used unchanged: the background stays fully opaque, without the alpha that
    // the theme's colour gets.
    AdaptiveInfoPanel::Options own = note("Short.");
    own.background = QColor(0xFFF3E0);
    own.textColor = QColor(0x5D4037);
    AdaptiveInfoPanel given(own, &window);
    EXPECT_EQ(given.backgroundColor(), QColor(0xFFF3E0));
    EXPECT_EQ(given.textColor(), QColor(0x5D4037));
}

TEST(AdaptiveInfoPanelTest, LooksAsDesignedInLightAndDark) {
    for (const bool dark : {false, true}) {
        QWidget window;
        window.setPalette(test::schemePalette(dark));
        window.setAutoFillBackground(true);
        window.resize(420, 250);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(new AdaptiveInfoPanel(note(longMessage), &window));
        auto* unbounded = new AdaptiveInfoPanel(note("Saved on this computer."), &window);
        unbounded->setUnboundedWidth(true);
        // The alignment keeps this panel at its size hint; without it the layout would stretch the
        // panel to the full width.
        layout->addWidget(unbounded, 0, Qt::AlignLeft);
        layout->addStretch();
        window.show();
        EXPECT_TRUE(test::matchesThemedReference(window.grab().toImage(), "adaptive_info_panel", dark));
    }
}

}  // namespace
}  // namespace adaptive_info_panel_test
}  // namespace sk
