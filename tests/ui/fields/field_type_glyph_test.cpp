/*
 * Checks the small pictures that stand for the form field types, first as painted directly and
 * then through the widget that shows them. The first two tests measure pixels on transparent
 * images, so they need no stored picture. The last one paints a sheet of glyphs for each theme and
 * compares it with a reference image.
 */
#include "ui/fields/field_type_glyph.h"

#include "ui/fields/field_type_icon_widget.h"
#include "ui/installed_theme.h"
#include "ui/themed_reference_image.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace sk {
namespace field_type_glyph_test {
namespace {

QImage glyphImage(FormFieldType type, int size = 24) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so it must be cleared before pixels are counted or
    // images compared.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintFieldTypeGlyph(painter, type, QRectF(0, 0, size, size), Qt::black);
    return image;
}

// Counts pixels with an alpha above 64 of 255, which leaves out the faintest edges of smoothed
// lines.
int inkedPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += qAlpha(image.pixel(x, y)) > 64;
    return count;
}

TEST(FieldTypeGlyphTest, EveryTypeHasAGlyphOfItsOwn) {
    std::vector<QImage> images;
    for (const FormFieldType type : kAllFormFieldTypes) {
        images.push_back(glyphImage(type));
        EXPECT_GT(inkedPixels(images.back()), 12) << formFieldTypeName(type).toStdString();
    }
    // Starting b after a compares each pair once and no image with itself.
    for (std::size_t a = 0; a < images.size(); ++a)
        for (std::size_t b = a + 1; b < images.size(); ++b)
            EXPECT_NE(images[a], images[b]) << formFieldTypeName(kAllFormFieldTypes[a]).toStdString() << " and "
                                            << formFieldTypeName(kAllFormFieldTypes[b]).toStdString();
}

TEST(FieldTypeGlyphTest, TheWidgetIsAsLargeAsAskedAndDrawsADisabledTypeAtHalfOpacity) {
    const test::InstalledTheme theme(false);
    FieldTypeIconWidget icon(FormFieldType::divider, 24, Qt::black);
    EXPECT_EQ(icon.size(), QSize(24, 24));
    icon.setAttribute(Qt::WA_TranslucentBackground);
    const auto strongestAlpha = [&icon] {
        QImage image(icon.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // DrawChildren without DrawWindowBackground keeps the widget's background out of the
        // image, so the alpha measured is that of the glyph.
        icon.render(&image, {}, {}, QWidget::DrawChildren);
        int strongest = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) strongest = std::max(strongest, qAlpha(image.pixel(x, y)));
        return strongest;
    };
    EXPECT_GT(strongestAlpha(), 240);
    icon.setEnabled(false);
    // Half of 255 is about 128; the tolerance of 3 allows for rounding.
    EXPECT_NEAR(strongestAlpha(), 128, 3);
}

// All 24 at the field card's 20 px in the primary colour, in the order of the types.
TEST(FieldTypeGlyphTest, LooksAsDesignedInLightAndDark) {
    for (const bool dark : {false, true}) {
        const test::InstalledTheme theme(dark);
        QImage sheet(8 * 32, 3 * 32, QImage::Format_ARGB32_Premultiplied);
        sheet.fill(installedColorScheme().surface);
        QPainter painter(&sheet);
        // Each 20 px glyph sits in a 32 px cell with a 6 px margin, eight to a row. Index 10 falls
        // in column 2, row 1, so it is painted at (70, 38).
        for (int i = 0; i < 24; ++i)
            paintFieldTypeGlyph(painter, kAllFormFieldTypes[std::size_t(i)], QRectF(i % 8 * 32 + 6, i / 8 * 32 + 6, 20, 20),
                                installedColorScheme().primary);
        // Painting must end before the sheet is read for the comparison.
        painter.end();
        EXPECT_TRUE(test::matchesThemedReference(sheet, "field_type_glyphs", dark));
    }
}

}  // namespace
}  // namespace field_type_glyph_test
}  // namespace sk
