/*
 * Checks the rule that divides Link IDs into those shown and a count of those hidden, with the
 * order kept and a negative maximum treated as zero.
 */
#include "ui/tags/link_id_tag_split.h"

#include <gtest/gtest.h>

namespace sk {
namespace link_id_tag_split_test {
namespace {

TEST(LinkIdTagSplitTest, ShowsAtMostTheMaximumAndCountsTheRest) {
    const QStringList five = {"#A-0", "#A-1", "#B-4", "#D-2", "#E-7"};
    struct Case {
        std::optional<int> maximum;
        QStringList shown;
        qsizetype hidden;
    };
    const std::vector<Case> cases = {
        {3, {"#A-0", "#A-1", "#B-4"}, 2},
        {std::nullopt, five, 0},
        {9, five, 0},
        {0, {}, 5},
        {-2, {}, 5},
    };
    for (const Case& c : cases) {
        // The -99 stands in for "no maximum" in a failure message, as no row uses that number.
        EXPECT_EQ(splitLinkIdTags(five, c.maximum), (LinkIdTagSplit{c.shown, c.hidden})) << c.maximum.value_or(-99);
    }
    EXPECT_EQ(splitLinkIdTags({}, 3), LinkIdTagSplit{});
}

}  // namespace
}  // namespace link_id_tag_split_test
}  // namespace sk
