/*
 * Checks the rows, the summary card and the shell of the form info drawer as stand-alone widgets.
 * A row is built from a label, a value, a flag for showing the value in full and an optional
 * action with an icon, and the action decides whether the row takes focus and is coloured as a
 * link. The card replaces its rows as a set, and the shell reports Escape through a signal.
 */
#include "ui/drawers/form_info_cards.h"

#include "ui/drawers/form_info_drawer_shell.h"
#include "ui/widgets/text/elided_text_label.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace sk {
namespace form_info_cards_test {
namespace {

QString tenLines() {
    QStringList lines;
    for (int i = 1; i <= 10; ++i) lines << QStringLiteral("Line %1").arg(i);
    return lines.join('\n');
}

TEST(FormInfoDetailRowTest, ALongValueStopsAfterThreeLinesUnlessItIsShownInFull) {
    for (const bool full : {false, true}) {
        SCOPED_TRACE(full);
        FormInfoDetailRow row({"Description", tenLines(), full});
        // Gives the row the height it asks for at this width, so that lines are missing because of
        // the limit of three and not for lack of room.
        row.resize(300, row.heightForWidth(300));
        row.show();
        QApplication::processEvents();
        const QStringList shown = row.valueText()->shownLines();
        if (full) {
            EXPECT_EQ(shown.size(), 10);
            EXPECT_EQ(shown.last(), "Line 10");
        } else {
            ASSERT_EQ(shown.size(), 3);
            EXPECT_TRUE(shown.last().endsWith(QChar(0x2026))) << shown.last().toStdString();
        }
    }
}

TEST(FormInfoDetailRowTest, ARowWithAnActionRunsItByMouseEnterAndSpace) {
    int taps = 0;
    FormInfoDetailRow row({"Author Name", "Anonymous", false, [&taps] { ++taps; }, QStringLiteral("timeline")});
    row.resize(300, 50);
    row.show();
    // Focus and key presses depend on an active window, so the row is made active first.
    QApplication::setActiveWindow(&row);
    ASSERT_NE(row.icon(), nullptr);
    EXPECT_EQ(row.focusPolicy(), Qt::StrongFocus);
    QTest::mouseClick(&row, Qt::LeftButton, {}, row.rect().center());
    row.setFocus();
    QTest::keyClick(&row, Qt::Key_Return);
    QTest::keyClick(&row, Qt::Key_Space);
    // One run each for the click, Return and Space, which also shows that no key press fires
    // twice.
    EXPECT_EQ(taps, 3);
    EXPECT_EQ(row.valueText()->colorRole(), QPalette::Link);
}

TEST(FormInfoDetailRowTest, ARowWithoutAnActionIsPlainText) {
    FormInfoDetailRow row({"Code", "WPR"});
    EXPECT_FALSE(row.isTappable());
    EXPECT_EQ(row.focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(row.icon(), nullptr);
    EXPECT_EQ(row.valueText()->colorRole(), QPalette::WindowText);
}

TEST(FormInfoSummaryCardTest, NewRowsReplaceTheOldOnes) {
    FormInfoSummaryCard card("Basic Information", {{"Form Name", "A"}, {"Code", "A"}});
    card.setRows({{"Form Name", "Reading Log"}});
    // Two rows went in and one came back, so setRows replaces the list and does not append to it.
    ASSERT_EQ(card.rows().size(), 1);
    EXPECT_EQ(card.rows().front()->valueText()->text(), "Reading Log");
    EXPECT_EQ(card.titleText()->text(), "Basic Information");
}

TEST(FormInfoDrawerShellTest, TheEditButtonShowsOnlyWithAnEditActionAndEscapeAsksToClose) {
    FormInfoDrawerShell plain;
    // Without an edit action the button is not created at all, so callers have to expect null.
    EXPECT_EQ(plain.editButton(), nullptr);
    EXPECT_EQ(plain.width(), 331);
    int edits = 0;
    FormInfoDrawerShell editable({[&edits] { ++edits; }, "Edit details"});
    ASSERT_NE(editable.editButton(), nullptr);
    EXPECT_EQ(editable.editButton()->toolTip(), "Edit details");
    editable.editButton()->click();
    EXPECT_EQ(edits, 1);
    // The spy has to exist before the key press, as it records just the signals sent after it was
    // connected.
    QSignalSpy closing(&editable, &FormInfoDrawerShell::closeRequested);
    QTest::keyClick(&editable, Qt::Key_Escape);
    EXPECT_EQ(closing.count(), 1);
}

}  // namespace
}  // namespace form_info_cards_test
}  // namespace sk
