/*
 * Checks a list view that takes its rows from a builder and can put separators between them. The
 * content struct carries the variant, given children, item count, row builder and separator
 * builder. Without a count the list is open: it builds rows as they come near the visible part,
 * and ends at the first null row.
 */
#include "ui/widgets/scroll/app_silky_list_view.h"

#include "ui/widgets/manual_animation.h"

#include <QCoreApplication>
#include <QLabel>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <stdexcept>

namespace sk {
namespace app_silky_list_view_test {
namespace {

QWidget* row(int index) {
    auto* label = new QLabel(QString::number(index));
    label->setFixedHeight(40);
    return label;
}

class AppSilkyListViewTest : public ::testing::Test {
protected:
    std::unique_ptr<AppSilkyListView> show(AppSilkyListViewContent content) {
        // The seams refer to the fixture's animation, which outlives the list because the list is
        // a local of the test body.
        auto list = std::make_unique<AppSilkyListView>(std::move(content), nullptr, animation.seams());
        list->resize(200, 200);
        list->show();
        return list;
    }

    test::ManualAnimation animation;
};

TEST_F(AppSilkyListViewTest, VariantsHaveTheirTextForms) {
    EXPECT_EQ(toText(AppSilkyListViewVariant::children), "_AppSilkyListViewVariant.children");
    EXPECT_EQ(toText(AppSilkyListViewVariant::separated), "_AppSilkyListViewVariant.separated");
}

TEST_F(AppSilkyListViewTest, ASeparatedListNeedsACountAndASeparatorBuilder) {
    AppSilkyListViewContent noSeparator{AppSilkyListViewVariant::separated, {}, 3, row, {}};
    // Braces matter here: with parentheses the statement would declare a new variable named
    // noSeparator instead of constructing from it.
    EXPECT_THROW(AppSilkyListView{noSeparator}, std::invalid_argument);
    AppSilkyListViewContent noCount{AppSilkyListViewVariant::separated, {}, std::nullopt, row, row};
    EXPECT_THROW(AppSilkyListView{noCount}, std::invalid_argument);
}

TEST_F(AppSilkyListViewTest, AnOpenBuilderListEndsWhenTheBuilderHasNoMore) {
    auto list = show(
        {AppSilkyListViewVariant::builder, {}, std::nullopt, [](int i) { return i < 3 ? row(i) : nullptr; }});
    // Indexes 0 to 2 give rows; the null for index 3 marks the end and is not counted.
    EXPECT_EQ(list->builtItemCount(), 3);
    EXPECT_TRUE(list->isComplete());
}

TEST_F(AppSilkyListViewTest, AnOpenBuilderListBuildsOnlyWhatComesIntoReach) {
    auto list = show({AppSilkyListViewVariant::builder, {}, std::nullopt, row});
    const int first = list->builtItemCount();
    // A view 200 tall shows five rows of 40, so more than 5 means some are built ahead, and fewer
    // than 100 means the endless builder is not run on.
    EXPECT_GT(first, 5);
    EXPECT_LT(first, 100);
    EXPECT_FALSE(list->isComplete());

    QCoreApplication::processEvents();  // lets the content's new height reach the scroll bar
    // Jumping to the end brings the unbuilt part into reach, which must build more rows straight
    // away.
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    EXPECT_GT(list->builtItemCount(), first);
}

TEST_F(AppSilkyListViewTest, SeparatorsGoBetweenItems) {
    // Declared before the list, as the separator builder holds a reference to it.
    QList<int> separatorsAfter;
    auto list = show({AppSilkyListViewVariant::separated, {}, 3, row, [&](int i) {
                          separatorsAfter.append(i);
                          return new QWidget;
                      }});
    EXPECT_EQ(list->builtItemCount(), 3);
    // Three items have two places between them, after 0 and after 1; separators do not count as
    // built items.
    EXPECT_EQ(separatorsAfter, (QList<int>{0, 1}));
}

}  // namespace
}  // namespace app_silky_list_view_test
}  // namespace sk
