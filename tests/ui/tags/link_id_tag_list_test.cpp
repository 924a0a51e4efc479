/*
 * Checks the row of Link ID pills as widgets, from the list of IDs and the maximum to the texts
 * and tooltips shown, and the code avatar that draws shortened text in a square.
 */
#include "ui/tags/compact_code_avatar.h"
#include "ui/tags/link_id_tag_list.h"

#include "ui/language.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace sk {
namespace link_id_tag_list_test {
namespace {

const QStringList fiveLinkIds = {"#A-0", "#A-1", "#B-4", "#D-2", "#E-7"};

QStringList tagTexts(const LinkIdTagList& list) {
    QStringList texts;
    for (const LinkIdTag* tag : list.tags()) texts.append(tag->text());
    return texts;
}

// The counting pill comes last, in addition to the maximum: five IDs with room for three give
// three pills and "+2". Its kind sets it apart from a pill for an ID.
TEST(LinkIdTagListTest, PastTheMaximumOnePillCountsTheRestAndNamesThemInItsTooltip) {
    const LinkIdTagList list(fiveLinkIds, 3, true);
    EXPECT_EQ(tagTexts(list), (QStringList{"#A-0", "#A-1", "#B-4", "+2"}));
    const LinkIdTag* overflow = list.tags().back();
    EXPECT_EQ(overflow->kind(), LinkIdTag::Kind::overflow);
    EXPECT_EQ(overflow->toolTip(), "2 more Link IDs");
    EXPECT_EQ(list.tags().front()->toolTip(), "Link ID #A-0");
    EXPECT_EQ(list.tags().front()->accessibleName(), "Link ID #A-0");
}

// A maximum above the number of IDs adds no counting pill, and an empty list gives no pills at all
// rather than "+0".
TEST(LinkIdTagListTest, ShowsEverythingWithoutAMaximumAndOnlyTheCountAtZero) {
    EXPECT_EQ(tagTexts(LinkIdTagList(fiveLinkIds, std::nullopt, false)), fiveLinkIds);
    EXPECT_EQ(tagTexts(LinkIdTagList(fiveLinkIds, 8, false)), fiveLinkIds);
    EXPECT_EQ(tagTexts(LinkIdTagList(fiveLinkIds, 0, false)), (QStringList{"+5"}));
    EXPECT_TRUE(LinkIdTagList({}, 3, false).tags().isEmpty());
}

TEST(LinkIdTagListTest, TheTooltipsFollowTheLanguage) {
    TextSetInstaller texts;
    // Built before the switch on purpose: its tooltips must change in place, while the second list
    // starts out in Malay.
    const LinkIdTagList list(fiveLinkIds, 3, true);
    texts.use(AppLocale::bahasaMelayu);
    QApplication::processEvents();  // the change of language reaches the widgets through the event loop
    EXPECT_EQ(list.tags().back()->toolTip(), "2 lagi ID Pautan");
    const LinkIdTagList malay(fiveLinkIds, 1, true);
    EXPECT_EQ(malay.tags().front()->toolTip(), "ID Pautan #A-0");
}

TEST(CompactCodeAvatarTest, ShowsTheUpperCasedCodeAtTheSizeOfItsCharacterCount) {
    struct Case {
        QString text, shown;
        double fontSize;
    };
    // The size follows the characters shown, not the text given: "Tahun 4-bestari" shortens to
    // three, so 36 * 0.24 = 8.64.
    for (const Case& c : std::vector<Case>{{"x", "X", 13.68}, {"bm", "BM", 10.8}, {"Tahun 4-bestari", "4-B", 8.64}}) {
        const CompactCodeAvatar avatar({c.text, 36, 5});
        EXPECT_EQ(avatar.characters(), c.shown);
        EXPECT_NEAR(avatar.fontSize(), c.fontSize, 1e-9);
        EXPECT_EQ(avatar.size(), QSize(36, 36));
    }
}

}  // namespace
}  // namespace link_id_tag_list_test
}  // namespace sk
