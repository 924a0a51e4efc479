/*
 * Checks how a form's fields are numbered: the text of a number, the map from field id to
 * position, and the badge that draws it. The badge tests also guard its size, which must stay the
 * same between numbers with equally many digits, so that renumbering a long form doesn't cause a
 * new layout of each card. That is measured by counting the layout requests that reach the badge's
 * parent.
 */
#include "ui/fields/form_field_ordinal.h"

#include <QApplication>
#include <QHBoxLayout>

#include <gtest/gtest.h>

namespace sk {
namespace form_field_ordinal_test {
namespace {

FormField fieldWithId(const char* id) {
    FormField field;
    field.id = QString::fromLatin1(id);
    return field;
}

TEST(FormFieldOrdinalTest, NumbersBelowTenTakeALeadingZero) {
    // Two digits are a minimum width and not a limit: 9 becomes "09", while 128 stays as it is.
    const std::vector<std::pair<int, QString>> cases = {{0, "00"}, {1, "01"}, {9, "09"}, {10, "10"}, {11, "11"}, {128, "128"}};
    for (const auto& [ordinal, text] : cases) EXPECT_EQ(formatFormFieldOrdinal(ordinal), text) << ordinal;
}

TEST(FormFieldOrdinalTest, TheMapNumbersFromOneAndARepeatedIdKeepsItsLastPosition) {
    // Repeated ids still use up positions. "a" stands at 1 and 3 and keeps 3, so "c" gets 4
    // although the map holds only three entries.
    const QHash<QString, int> ordinals =
        buildFormFieldOrdinalMap({fieldWithId("a"), fieldWithId("b"), fieldWithId("a"), fieldWithId("c")});
    EXPECT_EQ(ordinals.size(), 3);
    EXPECT_EQ(ordinals.value("a"), 3);
    EXPECT_EQ(ordinals.value("b"), 2);
    EXPECT_EQ(ordinals.value("c"), 4);
    EXPECT_TRUE(buildFormFieldOrdinalMap({}).isEmpty());
}

TEST(FormFieldOrdinalTest, TheBadgeShowsTheFormattedNumberInBold) {
    FormFieldOrdinalBadge badge(7);
    EXPECT_EQ(badge.text(), "07");
    badge.setOrdinal(12);
    EXPECT_EQ(badge.text(), "12");
    EXPECT_EQ(badge.ordinal(), 12);
    EXPECT_TRUE(badge.font().bold());
}

TEST(FormFieldOrdinalTest, EveryNumberOfAsManyDigitsTakesTheSameRoom) {
    FormFieldOrdinalBadge badge(1);
    const auto sizeOf = [&badge](int ordinal) {
        badge.setOrdinal(ordinal);
        return badge.sizeHint();
    };
    // One and two digits share a range because of the leading zero: 1 is drawn as "01" and takes
    // the room of 99.
    for (const auto& [first, last] : std::vector<std::pair<int, int>>{{1, 99}, {100, 999}}) {
        const QSize room = sizeOf(first);
        for (int ordinal = first + 1; ordinal <= last; ++ordinal) ASSERT_EQ(sizeOf(ordinal), room) << ordinal;
    }
    EXPECT_GT(sizeOf(100).width(), sizeOf(99).width());
}

// A field added near the top of a long form renumbers every card below it.
TEST(FormFieldOrdinalTest, ANewNumberAsksForANewLayoutOnlyWhenItsDigitsChange) {
    // Counts the layout requests sent to the widget it is installed on, and returns false so that
    // they are still handled as usual.
    struct LayoutRequests final : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::LayoutRequest) ++count;
            return false;
        }
    };
    QWidget row;
    auto* badge = new FormFieldOrdinalBadge(14);
    (new QHBoxLayout(&row))->addWidget(badge);
    row.show();
    // Lets the requests from the first showing pass before the filter is installed; they would be
    // counted otherwise.
    QApplication::processEvents();
    LayoutRequests requests;
    row.installEventFilter(&requests);

    badge->setOrdinal(15);
    badge->setOrdinal(41);
    // Layout requests are posted and not sent at once, so the count means something only after the
    // events have been processed.
    QApplication::processEvents();
    EXPECT_EQ(requests.count, 0);

    badge->setOrdinal(141);
    QApplication::processEvents();
    EXPECT_EQ(requests.count, 1);
}

TEST(FormFieldOrdinalTest, ALargerFontMakesTheBadgeWider) {
    FormFieldOrdinalBadge badge(12);
    const QSize before = badge.sizeHint();
    QFont larger = badge.font();
    // The size hint must follow the font, so a size kept from an earlier font may not be reused.
    larger.setPixelSize(22);
    badge.setFont(larger);
    EXPECT_GT(badge.sizeHint().width(), before.width());
}

}  // namespace
}  // namespace form_field_ordinal_test
}  // namespace sk
