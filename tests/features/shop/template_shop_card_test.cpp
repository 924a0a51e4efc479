/*
 * Builds shop cards from hand-made catalog entries and reads back the summary, chips, button texts
 * and avatar code they show. entryOf makes the entry, a test changes a field or two, and the card
 * is built on the stack and searched for its child widgets. The cards are not shown on screen; the
 * tests read widget state and click the buttons directly.
 */
#include "features/shop/template_shop_card.h"

#include "features/shop/shop_chip_label.h"
#include "features/shop/template_shop_card_parts.h"
#include "ui/tags/compact_code_avatar.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace sk {
namespace template_shop_card_test {
namespace {

// The number of forms and the list of form titles are set apart from each other: more than one
// form gives two titles whatever the number, so forms = 3 yields a templateCount of 3 with two
// titles. The code, tags and highlights stay at their defaults for the tests that set them.
TemplateCatalogEntry entryOf(std::int64_t fields, std::int64_t forms, QStringList groups) {
    TemplateCatalogEntry entry;
    entry.id = QStringLiteral("pro-a");
    entry.title = QStringLiteral("Weekly Assessment");
    entry.description = QStringLiteral("Marks for the weekly quiz.");
    entry.authorName = QStringLiteral("Quennet");
    entry.fieldCount = fields;
    entry.templateCount = forms;
    entry.bundledFormTitles = forms > 1 ? QStringList{"Weekly Assessment", "Homework Check"} : QStringList{};
    entry.bundledGroupNames = std::move(groups);
    entry.packTier = TemplateCatalogPackTier::professional;
    entry.primaryTemplateId = QStringLiteral("form-a");
    return entry;
}

// Labels come in the order of the child widgets, and the tests on first() and last() rest on that
// order.
QStringList chipsOf(const QWidget& card) {
    QStringList labels;
    for (const ShopChipLabel* chip : card.findChildren<ShopChipLabel*>()) labels << chip->label();
    return labels;
}

TEST(TemplateShopCard, TheSummarySaysWhatThePackageBrings) {
    struct Case {
        std::int64_t fields;
        std::int64_t forms;
        QStringList groups;
        bool bundle;
        const char* summary;
    };
    // A single form without groups is described by its fields, a bundle by its forms and groups.
    // One group is enough to make a bundle, as in the fourth row, and the 4 fields then go
    // unnamed. The fifth row has three forms but two titles, so the number shown is templateCount
    // and not the length of the title list.
    const Case cases[] = {
        {1, 1, {}, false, "1 field included"},
        {0, 1, {}, false, "0 fields included"},
        {7, 1, {}, false, "7 fields included"},
        {4, 1, {"Houses"}, true, "1 form bundled • 1 group included"},
        {4, 3, {"Houses", "Clubs"}, true, "3 forms bundled • 2 groups included"},
        {4, 2, {}, true, "2 forms bundled"},
    };
    for (const Case& c : cases) {
        const TemplateCatalogEntry entry = entryOf(c.fields, c.forms, c.groups);
        EXPECT_EQ(entryHasBundleContents(entry), c.bundle) << c.summary;
        EXPECT_EQ(bundleSummaryText(entry), QString::fromUtf8(c.summary));
        TemplateShopCard card({entry});
        EXPECT_EQ(card.summaryText()->text(), QString::fromUtf8(c.summary));
        EXPECT_EQ(chipsOf(card).contains("Bundle"), c.bundle) << c.summary;
        EXPECT_EQ(card.findChildren<TemplateBundleContents*>().size(), c.bundle ? 1 : 0) << c.summary;
    }
}

TEST(TemplateShopCard, InstalledCopiesChangeTheChipAndTheButton) {
    struct Case {
        int installed;
        const char* chip;
        const char* button;
    };
    // No copy gives no installed chip, one copy a plain word and two copies a number. From the
    // first copy on, the button offers another.
    for (const Case& c : {Case{0, nullptr, "Install template"}, Case{1, "Installed", "Install another copy"},
                          Case{2, "2 copies installed", "Install another copy"}}) {
        TemplateCatalogEntry entry = entryOf(3, 1, {});
        entry.tags = QStringList{"Assessment"};
        TemplateShopCard card({entry, c.installed});
        const QStringList chips = chipsOf(card);
        EXPECT_EQ(chips.last(), "Assessment") << "tags come last";
        if (c.chip) {
            EXPECT_EQ(chips.first(), c.chip);
            // The installed chip stands before the tag, so the first chip found is the one whose
            // colours count.
            const ShopChipLabel* installed = card.findChildren<ShopChipLabel*>().first();
            EXPECT_EQ(installed->options().background, QColor::fromRgba(0xFFC8E6C9));
            EXPECT_EQ(installed->options().foreground, QColor::fromRgba(0xFF1B5E20));
        } else {
            EXPECT_EQ(chips, QStringList{"Assessment"});
        }
        EXPECT_EQ(static_cast<QPushButton*>(card.installButton())->text(), c.button);
    }
}

TEST(TemplateShopCard, WhileInstallingOnlyTheInstallButtonRests) {
    int previews = 0;
    int installs = 0;
    TemplateShopCard card({entryOf(3, 1, {}), 0, true, false, [&] { ++installs; }, [&] { ++previews; }});
    EXPECT_FALSE(card.installButton()->isEnabled());
    EXPECT_TRUE(card.installButton()->isVisible() || !card.isVisible());
    ASSERT_TRUE(card.previewButton()->isEnabled());
    card.previewButton()->click();
    // A disabled QPushButton ignores click(), so installs stays at 0 without any check in the
    // callback.
    card.installButton()->click();
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(installs, 0);
}

TEST(TemplateShopCard, AnEntryWithoutACodeShowsTheCodeOfItsTitle) {
    TemplateCatalogEntry entry = entryOf(3, 1, {});
    TemplateShopCard generated({entry});
    // entryOf sets no code, so the avatar falls back to the initials of "Weekly Assessment".
    EXPECT_EQ(generated.findChild<CompactCodeAvatar*>()->characters(), "WA");
    entry.code = QStringLiteral("QZ");
    TemplateShopCard own({entry});
    EXPECT_EQ(own.findChild<CompactCodeAvatar*>()->characters(), "QZ");
}

TEST(TemplateShopCard, HighlightsAreBulletLinesAndNoneLeaveNoLines) {
    TemplateCatalogEntry entry = entryOf(3, 1, {});
    // The plain card is the baseline: the two entries differ in their highlights alone, so the
    // labels they share cancel out. Two highlights with two labels each make the 4 expected below.
    TemplateShopCard plain({entry});
    entry.highlights = QStringList{"Ready for term 1", "Prints on one page"};
    TemplateShopCard highlighted({entry});
    QStringList texts;
    for (const QLabel* label : highlighted.findChildren<QLabel*>()) texts << label->text();
    EXPECT_TRUE(texts.contains("Ready for term 1"));
    EXPECT_TRUE(texts.contains("Prints on one page"));
    EXPECT_EQ(highlighted.findChildren<QLabel*>().size(), plain.findChildren<QLabel*>().size() + 4)
        << "each highlight is its arrow and its text";
}

}  // namespace
}  // namespace template_shop_card_test
}  // namespace sk
