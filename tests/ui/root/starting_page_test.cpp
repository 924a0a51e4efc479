#include "ui/root/starting_page.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace sk {
namespace starting_page_test {
namespace {

TEST(StartingPageTest, MeasuresItsTextOnlyOnceShownAndThenCentresBothLines) {
    QWidget window;
    auto* page = new StartingPage;
    auto* frame = new QVBoxLayout(&window);
    frame->addWidget(page);
    window.resize(480, 320);
    // Put in place while its window is hidden (as the program's start does before it replaces
    // it), it has laid out nothing.
    frame->activate();
    EXPECT_EQ(page->layout(), nullptr);

    window.show();
    QApplication::processEvents();
    ASSERT_NE(page->layout(), nullptr);
    const QList<QLabel*> lines = page->findChildren<QLabel*>();
    ASSERT_EQ(lines.size(), 2);
    for (const QLabel* line : lines) {
        EXPECT_TRUE(line->isVisible());
        EXPECT_EQ(line->geometry().center().x(), page->rect().center().x());
        EXPECT_GE(line->height(), line->sizeHint().height());
    }
    EXPECT_LT(lines[0]->geometry().bottom(), lines[1]->geometry().top());
    EXPECT_LT(lines[0]->geometry().top(), page->rect().center().y());
    EXPECT_GT(lines[1]->geometry().bottom(), page->rect().center().y());
}

}  // namespace
}  // namespace starting_page_test
}  // namespace sk
