/*
 * Checks that a catalog entry is shown in its own colour if it has one, and otherwise in a palette
 * colour seeded by its primary template's id.
 */
#include "ui/colour/template_catalog_entry_color.h"

#include "ui/colour/color_palettes.h"

#include <gtest/gtest.h>

namespace sk {
namespace template_catalog_entry_color_test {
namespace {

// Without a colour value the entry has no colour of its own, which sends it down the palette path.
TemplateCatalogEntry entrySeeded(const QString& primaryTemplateId, std::optional<std::int64_t> colorValue = {}) {
    TemplateCatalogEntry entry;
    entry.id = primaryTemplateId + QStringLiteral("-entry");
    entry.primaryTemplateId = primaryTemplateId;
    entry.colorValue = colorValue;
    return entry;
}

TEST(TemplateCatalogEntryColorTest, TheSamePrimaryTemplateGivesTheSamePaletteColour) {
    const QColor first = templateCatalogEntryColor(entrySeeded(QStringLiteral("starter-template-reading")));
    TemplateCatalogEntry other = entrySeeded(QStringLiteral("starter-template-reading"));
    // Only the title differs between the two entries, so an equal colour shows that the title is
    // no part of the seed.
    other.title = QStringLiteral("Another title");
    EXPECT_EQ(templateCatalogEntryColor(other), first);
    EXPECT_TRUE(consistentColorPalette().contains(first));
    EXPECT_EQ(first, getConsistentColor(QStringLiteral("starter-template-reading")));
}

TEST(TemplateCatalogEntryColorTest, AnOwnColourWinsWithItsAlpha) {
    const QColor own = templateCatalogEntryColor(entrySeeded(QStringLiteral("x"), 0x80336699));
    // The alpha of 80 must come through, so the value may not pass through an RGB-only conversion.
    EXPECT_EQ(own.rgba(), 0x80336699u);
}

}  // namespace
}  // namespace template_catalog_entry_color_test
}  // namespace sk
