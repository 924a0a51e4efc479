/*
 * Tests a layout place that makes its widget through a factory, only when the widget is first
 * shown or asked for. The shared window holds an input, the place and another input, and the
 * factory counts its calls, so a test can tell a reused part from a new one. From there the tests
 * compare the column's preferred height with the part hidden and shown, and walk the Tab order
 * with simulated key presses.
 */
#include "ui/widgets/layout/on_demand_place.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace sk {
namespace on_demand_place_test {
namespace {

constexpr int kSpacing = 12;
constexpr int kPartHeight = 40;

// A part of two inputs, `kPartHeight` high.
struct TwoInputs : QWidget {
    explicit TwoInputs(QWidget* parent) : QWidget(parent), first(new QLineEdit(this)), second(new QLineEdit(this)) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(first);
        row->addWidget(second);
        // A fixed height lets a test state the column's growth as an exact sum.
        setFixedHeight(kPartHeight);
    }
    QLineEdit* first;
    QLineEdit* second;
};

// An input, the place of a part of two inputs, and another input, in a shown window.
struct Column {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QVBoxLayout* layout = new QVBoxLayout(window.get());
    QLineEdit* before = new QLineEdit(window.get());
    QLineEdit* after;
    int made = 0;
    // The factory captures `this`, so a Column must stay where it was built. It parents the part
    // to the window, which then owns it.
    OnDemandPlace<TwoInputs>* place = new OnDemandPlace<TwoInputs>([this] {
        ++made;
        return new TwoInputs(window.get());
    });

    Column() {
        layout->setSpacing(kSpacing);
        layout->addWidget(before);
        layout->addLayout(place);
        // Made before the part, as any widget of the column is.
        after = new QLineEdit(window.get());
        layout->addWidget(after);
        window->resize(300, 400);
        window->show();
        // Tab needs a focus widget, and QApplication reports one only while a window is active.
        QApplication::setActiveWindow(window.get());
        QApplication::processEvents();
    }
    int height() const {
        // Showing or hiding a widget posts its layout work, so that has to run before the size is
        // read. The size hint is used because the window itself stays 400 high whatever the column
        // needs.
        QApplication::processEvents();
        return window->layout()->sizeHint().height();
    }
};

TEST(OnDemandPlace, MakesItsPartOnlyOnceItIsShownOrAskedFor) {
    Column column;
    EXPECT_EQ(column.made, 0);
    EXPECT_EQ(column.place->madePart(), nullptr);
    column.place->setPartShown(false);
    EXPECT_EQ(column.made, 0) << "hiding a part not made makes nothing";

    TwoInputs* part = column.place->part();
    EXPECT_EQ(column.made, 1);
    EXPECT_EQ(column.place->madePart(), part);
    QApplication::processEvents();
    EXPECT_FALSE(part->isVisible()) << "asked for, it is made hidden";

    column.place->setPartShown(true);
    EXPECT_TRUE(part->isVisible());
    column.place->setPartShown(false);
    column.place->setPartShown(true);
    EXPECT_EQ(column.place->part(), part);
    EXPECT_EQ(column.made, 1);
}

TEST(OnDemandPlace, TakesRoomOnlyWhileItsPartShows) {
    Column column;
    const int empty = column.height();
    column.place->part();
    EXPECT_EQ(column.height(), empty) << "a hidden part takes no room and no spacing";
    column.place->setPartShown(true);
    // The part adds its own height and one more gap: 40 + 12 = 52.
    EXPECT_EQ(column.height(), empty + kPartHeight + kSpacing);
    column.place->setPartShown(false);
    EXPECT_EQ(column.height(), empty);
}

TEST(OnDemandPlace, APartMadeLateIsReachedWithTabWhereItIsLaidOut) {
    Column column;
    // The part is made here, after `after`, and Qt's default Tab order follows creation. Unless
    // the place moves the part in the order, Tab would go from `before` straight to `after`.
    column.place->setPartShown(true);
    TwoInputs* part = column.place->madePart();
    column.before->setFocus(Qt::TabFocusReason);
    for (QWidget* next : {static_cast<QWidget*>(part->first), static_cast<QWidget*>(part->second),
                          static_cast<QWidget*>(column.after)}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next);
    }
    // Going back from `after` must enter the part at its second input, so the order holds in both
    // directions.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), part->second);
}

}  // namespace
}  // namespace on_demand_place_test
}  // namespace sk
