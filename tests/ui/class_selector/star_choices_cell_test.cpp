/*
 * Drives a star choices cell and the menu it opens as a user would, by keys and clicks, and checks
 * pages, focus, motion, labels and looks. A cell's square opens the menu, the menu's squares pick
 * an option or turn the page, and the cell reports the pick through its picked signal. Time moves
 * only when a test advances the shared manual animation; the opening and a page change each take
 * 220 ms. Closing is finished by the event loop, so tests run pending events before expecting the
 * menu to be gone.
 */
#include "ui/class_selector/star_choices_cell.h"

#include "ui/class_selector/star_choice_options.h"
#include "ui/class_selector/star_choice_square_button.h"
#include "ui/class_selector/star_choices_menu.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/themed_reference_image.h"
#include "ui/widgets/manual_animation.h"

#include <QAccessible>
#include <QApplication>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace star_choices_cell_test {
namespace {

using test::numberedStarChoices;

// Holds the window the cells live in and the animation clock they share. Cells are children of the
// window, which deletes them, so tests keep plain pointers.
class StarChoicesCellTest : public ::testing::Test {
protected:
    StarChoicesCellTest() {
        window.resize(900, 600);
        window.setAutoFillBackground(true);
    }

    StarChoicesCell* placeCell(StarChoicesCell::Options options, QPoint at = {600, 275}) {
        auto* cell = new StarChoicesCell(std::move(options), &window, animation.seams());
        cell->move(at);
        cell->show();
        // The window has to be shown and active before setFocus, or the cell would not become the
        // application's focus widget and keys would go elsewhere. The focus given to the cell ends
        // up on its square.
        window.show();
        QApplication::setActiveWindow(&window);
        cell->setFocus();
        return cell;
    }

    // Keys go where the keyboard focus is: into the open menu, else to the window. The offscreen
    // platform does not hand the activation back to the window when a popup closes, as desktops do.
    void press(Qt::Key key) {
        if (!QApplication::activeWindow() && !QApplication::activePopupWidget()) QApplication::setActiveWindow(&window);
        // Looked up anew for each key, since opening, paging and closing the menu all move the
        // focus between two presses.
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : &window, key);
    }

    // Includes the pager, whose symbol is the page count such as "2/2", as the last entry when
    // there is more than one page.
    QStringList symbolsOf(const StarChoicesMenu& menu) const {
        QStringList symbols;
        for (const StarChoiceSquareButton* square : menu.squares()) symbols << square->look().symbol;
        return symbols;
    }

    QWidget window;
    test::ManualAnimation animation;
};

TEST_F(StarChoicesCellTest, IsPickedFromTheKeyboardAlone) {
    // A page holds five options, so seven make two pages: o1 to o5 and a pager, then o6, o7 and a
    // pager. Page numbers in code start at 0, those in the texts at 1.
    StarChoicesCell* cell = placeCell({.options = numberedStarChoices(7), .value = QString("o2")});
    QSignalSpy picked(cell, &StarChoicesCell::picked);
    EXPECT_EQ(QApplication::focusWidget(), cell->square());

    press(Qt::Key_Space);
    StarChoicesMenu* menu = cell->menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->currentPage(), 0);
    EXPECT_EQ(QApplication::focusWidget(), menu->squares()[1]) << "the focus starts on the chosen option";

    // From index 1, two steps down reach 3 and one step up 2; End then jumps past the remaining
    // options to the pager.
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), menu->squares()[3]);
    press(Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), menu->squares()[2]);
    press(Qt::Key_End);
    EXPECT_EQ(QApplication::focusWidget(), menu->squares().back()) << "the pager";
    press(Qt::Key_Return);
    EXPECT_EQ(menu->currentPage(), 1);
    EXPECT_EQ(symbolsOf(*menu), (QStringList{"6", "7", "2/2"}));
    press(Qt::Key_PageDown);
    EXPECT_EQ(menu->currentPage(), 0) << "the last page leads back to the first";
    press(Qt::Key_PageDown);
    EXPECT_EQ(menu->currentPage(), 1);
    EXPECT_EQ(QApplication::focusWidget(), menu->squares()[0]);
    // The new page starts with the focus on o6, so one step down is o7, the option the pick must
    // name.
    press(Qt::Key_Down);
    press(Qt::Key_Return);

    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked.at(0).at(0).toString(), "o7");
    QApplication::processEvents();
    EXPECT_EQ(cell->menu(), nullptr) << "the menu closes and goes";
    EXPECT_EQ(window.focusWidget(), cell->square()) << "the focus comes back to the cell";
}

TEST_F(StarChoicesCellTest, EscapeClosesWithoutAPickAndF4AndEnterOpenToo) {
    StarChoicesCell* cell = placeCell({.options = numberedStarChoices(3)});
    QSignalSpy picked(cell, &StarChoicesCell::picked);
    // Each round needs the one before to have closed its menu and given the focus back to the
    // cell, as the next opener key goes to whatever has the focus.
    for (const Qt::Key opener : {Qt::Key_F4, Qt::Key_Return, Qt::Key_Enter}) {
        press(opener);
        ASSERT_NE(cell->menu(), nullptr) << opener;
        press(Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_EQ(cell->menu(), nullptr);
        EXPECT_EQ(window.focusWidget(), cell->square());
    }
    EXPECT_EQ(picked.count(), 0);
}

TEST_F(StarChoicesCellTest, PickingTheChosenOptionReportsItAgain) {
    StarChoicesCell* cell = placeCell({.options = numberedStarChoices(3), .value = QString("o3")});
    // The value is already o3, so the signal must follow the pick itself and not a change of
    // value.
    QSignalSpy picked(cell, &StarChoicesCell::picked);
    cell->square()->click();
    ASSERT_NE(cell->menu(), nullptr);
    // Lets the opening finish, so the squares have spread out from the cell, where they all start
    // on top of each other.
    animation.advanceMilliseconds(220);
    QTest::mouseClick(cell->menu()->squares()[2], Qt::LeftButton);
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked.at(0).at(0).toString(), "o3");
}

TEST_F(StarChoicesCellTest, AClickBesideTheSquaresClosesWithoutAPick) {
    StarChoicesCell* cell = placeCell({.options = numberedStarChoices(3)});
    QSignalSpy picked(cell, &StarChoicesCell::picked);
    cell->square()->click();
    StarChoicesMenu* menu = cell->menu();
    ASSERT_NE(menu, nullptr);
    // The click goes to the menu widget itself, at its corner, and not to any square.
    QTest::mouseClick(menu, Qt::LeftButton, {}, QPoint(2, 2));
    QApplication::processEvents();
    EXPECT_EQ(cell->menu(), nullptr);
    EXPECT_EQ(picked.count(), 0);
}

TEST_F(StarChoicesCellTest, OpensOnThePageOfTheChosenOptionWhenAsked) {
    StarChoicesCell* onPage = placeCell({.options = numberedStarChoices(20), .value = QString("o12"), .openOnSelectedPage = true});
    onPage->square()->click();
    ASSERT_NE(onPage->menu(), nullptr);
    // o12 has index 11, and 11 / 5 = 2 with 1 left over: the third page, second square.
    EXPECT_EQ(onPage->menu()->currentPage(), 2);
    EXPECT_TRUE(onPage->menu()->squares()[1]->look().selected);
    onPage->menu()->close();

    // The same options and value without openOnSelectedPage start on page 0, even though the
    // chosen option is not on it.
    StarChoicesCell* first = placeCell({.options = numberedStarChoices(20), .value = QString("o12")}, {600, 100});
    first->square()->click();
    ASSERT_NE(first->menu(), nullptr);
    EXPECT_EQ(first->menu()->currentPage(), 0);
    first->menu()->close();
}

TEST_F(StarChoicesCellTest, ShowingEveryOptionPutsTwentyOnOneArcWithoutAPager) {
    StarChoicesCell* cell = placeCell({.options = numberedStarChoices(20), .showAllOptions = true});
    cell->square()->click();
    StarChoicesMenu* menu = cell->menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->squares().size(), 20);
    EXPECT_EQ(menu->pageCount(), 1);
    EXPECT_EQ(menu->geometryInWindow().radiusX, 156);
    EXPECT_EQ(menu->geometryInWindow().radiusY, 138);
    // Twenty squares could also be nineteen options and a pager; the last key rules that out.
    EXPECT_FALSE(menu->squareKeys().last().startsWith("pager-"));
}

TEST_F(StarChoicesCellTest, TheMenuSpringsOpenOverItsFramesAndThePageSlidesIn) {
    StarChoicesCell* cell = placeCell({.options = numberedStarChoices(7)});
    cell->square()->click();
    StarChoicesMenu* menu = cell->menu();
    ASSERT_NE(menu, nullptr);
    const StarChoicesMenuGeometry geometry = menu->geometryInWindow();
    // The anchor is the middle of the cell's square; taking off half of its 50 px side gives the
    // top-left corner that pos() reports.
    const QPoint cellSquare = (geometry.anchor - QPointF(25, 25)).toPoint();
    StarChoiceSquareButton* first = menu->squares()[0];
    EXPECT_EQ(first->pos(), cellSquare) << "at the start every square sits on the cell";
    EXPECT_EQ(first->opacity(), 0);

    // Half of the 220 ms. Only the direction is checked, up and to the left, so the exact curve of
    // the spring may change.
    animation.advanceMilliseconds(110);
    const QPoint halfway = first->pos();
    EXPECT_LT(halfway.x(), cellSquare.x());
    EXPECT_LT(halfway.y(), cellSquare.y());
    EXPECT_GT(first->opacity(), 0);

    animation.advanceMilliseconds(110);
    EXPECT_EQ(first->pos(), starChoiceSquarePosition(geometry, 240, 1).toPoint());
    EXPECT_EQ(first->opacity(), 1);

    menu->showNextPage();
    // Right after the page change squares() already gives the new page, while its squares are
    // still see-through and on their way in.
    StarChoiceSquareButton* incoming = menu->squares()[0];
    EXPECT_EQ(incoming->opacity(), 0);
    EXPECT_GT(incoming->x(), starChoiceSquarePosition(geometry, 240, 1).x()) << "comes in from the right";
    animation.advanceMilliseconds(220);
    EXPECT_EQ(incoming->opacity(), 1);
    EXPECT_EQ(incoming->pos(), starChoiceSquarePosition(geometry, 240, 1).toPoint());
    // Counts the real child widgets, not squares(), so leftovers of the old page would show. The
    // three are o6, o7 and the pager.
    EXPECT_EQ(menu->findChildren<StarChoiceSquareButton*>().size(), 3) << "the old page is gone";
}

TEST_F(StarChoicesCellTest, WithoutOptionsItIsInertAndAnnouncedDisabled) {
    StarChoicesCell* cell = placeCell({});
    EXPECT_FALSE(cell->square()->isEnabled());
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(cell->square());
    ASSERT_NE(accessible, nullptr);
    EXPECT_TRUE(accessible->state().disabled);
    EXPECT_EQ(accessible->text(QAccessible::Name), "No star choice selected. Open star choices.");
    QTest::mouseClick(cell->square(), Qt::LeftButton);
    // Qt does not pass clicks on to a disabled widget, so the click alone proves little. The
    // direct call checks that openMenu itself refuses when there are no options.
    cell->openMenu();
    EXPECT_EQ(cell->menu(), nullptr);
}

TEST_F(StarChoicesCellTest, TheMenuSquaresCarryTheirLabels) {
    StarChoicesCell* cell = placeCell({.options = numberedStarChoices(7)});
    cell->square()->click();
    StarChoicesMenu* menu = cell->menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->squares()[0]->accessibleName(), "Selected star choice: Mark 1");
    EXPECT_EQ(menu->squares()[0]->toolTip(), "Mark 1");
    EXPECT_EQ(menu->squares().back()->accessibleName(), "Open next star choices page. Current page 1 of 2.");
    EXPECT_EQ(menu->squares().back()->toolTip(), "Next page. Currently page 1 of 2.");
    // The open menu is closed before the language changes; the next click opens another one, which
    // must take its texts from the new language.
    menu->close();
    TextSetInstaller texts;
    texts.use(AppLocale::bahasaMelayu);
    cell->square()->click();
    ASSERT_NE(cell->menu(), nullptr);
    EXPECT_EQ(cell->menu()->squares().back()->accessibleName(),
              "Buka halaman pilihan bintang seterusnya. Halaman semasa 1 daripada 2.");
    EXPECT_EQ(cell->menu()->squares().back()->toolTip(), "Halaman seterusnya. Kini halaman 1 daripada 2.");
}

// The window with the open menu laid over it where it shows.
QImage shotWithMenu(QWidget& window, StarChoicesMenu& menu) {
    QImage shot = window.grab().toImage();
    QPainter painter(&shot);
    // The menu is a window of its own, so grabbing the window leaves it out. The difference of the
    // two global origins places it where it shows on screen.
    painter.drawImage(menu.mapToGlobal(QPoint()) - window.mapToGlobal(QPoint()), menu.grab().toImage());
    return shot;
}

TEST_F(StarChoicesCellTest, LooksAsDesignedOpenWithSevenOptionsInEachThemeAndLanguage) {
    for (const test::Look look : test::kAllLooks) {
        const test::InstalledTheme theme(look.dark);
        TextSetInstaller texts;
        // Theme and language are installed before the frame, cell and menu are made, so all of
        // them are built under the look being tested.
        texts.use(test::localeOf(look.malay));
        QWidget frame;
        frame.setAutoFillBackground(true);
        frame.resize(300, 360);
        QList<ClassSelectorStarChoiceOption> options = numberedStarChoices(7);
        // These three and the digits after them bring two letters, an icon and a single sign into
        // one picture, each with its own symbol size.
        options[0].symbol = "EX";
        options[1].symbol = "icon:check";
        options[2].symbol = "\u2713";
        auto* cell = new StarChoicesCell({.options = options, .value = QString("o2")}, &frame, animation.seams());
        cell->move(220, 155);
        frame.show();
        QApplication::setActiveWindow(&frame);
        cell->square()->click();
        ASSERT_NE(cell->menu(), nullptr);
        animation.advanceMilliseconds(220);
        QApplication::processEvents();
        const QImage shot = shotWithMenu(frame, *cell->menu());
        // The picture is already taken. Closing here keeps the menu from staying open while the
        // frame, which owns the cell, is destroyed at the end of the round.
        cell->menu()->close();
        EXPECT_TRUE(test::matchesThemedReference(shot, "star_choices_menu_open", look.dark, look.malay));
    }
}

}  // namespace
}  // namespace star_choices_cell_test
}  // namespace sk
