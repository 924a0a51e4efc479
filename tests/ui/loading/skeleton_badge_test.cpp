#include "ui/loading/skeleton_badge.h"

#include "ui/theme/app_style.h"

#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QStyleFactory>

#include <memory>

#include <gtest/gtest.h>

namespace sk {
namespace skeleton_badge_test {
namespace {

struct Look {
    LineGlyph glyph;
    bool circular;
    bool enabled;
    QColor window;  // the palette's window colour, which a disabled picture's faded copy follows
};

QImage painted(QLabel& label, QStyle& style, const Look& look) {
    label.setStyle(&style);
    label.setEnabled(look.enabled);
    QPalette palette = label.palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Window, look.window);
    label.setPalette(palette);
    return label.grab().toImage();
}

// A badge in the program's style shows, enabled or disabled, what a plain label of its picture
// shows in Fusion, at its first paint, at its next and beside another badge of the same look,
// whatever the palette (the kept faded copies are the palette's own).
TEST(SkeletonBadgeTest, PaintsAsAPlainFusionLabelOfItsPicture) {
    AppStyle style;
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    const Look looks[] = {
        {LineGlyph::folderOpen, false, true, QColor(0xfff8f8ff)},
        {LineGlyph::folderOpen, false, false, QColor(0xfff8f8ff)},
        {LineGlyph::folderOpen, false, false, QColor(0xff202124)},
        {LineGlyph::history, true, false, QColor(0xfff8f8ff)},
        {LineGlyph::history, true, true, QColor(0xff202124)},
        {LineGlyph::edit, false, false, QColor(0xff6750a4)},
    };
    for (const Look& look : looks) {
        SCOPED_TRACE(testing::Message() << int(look.glyph) << " circular " << look.circular << " enabled "
                                        << look.enabled << " window " << look.window.name().toStdString());
        SkeletonBadge first(look.glyph, look.circular);
        QLabel plain;
        plain.setPixmap(first.pixmap());
        plain.setFixedSize(first.size());
        const QImage expected = painted(plain, *fusion, look);
        EXPECT_EQ(painted(first, style, look), expected);
        EXPECT_EQ(painted(first, style, look), expected);
        SkeletonBadge second(look.glyph, look.circular);
        EXPECT_EQ(painted(second, style, look), expected);
    }
}

}  // namespace
}  // namespace skeleton_badge_test
}  // namespace sk
