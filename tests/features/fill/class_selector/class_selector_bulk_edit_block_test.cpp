/*
 * Drives a bulk edit from the heading of the answer column to the stored answers, with the dialogs
 * answered by a scripted desktop. A test stores twelve students, narrows the table to the last
 * three by a search, queues one answerModal reply for each dialog it expects, and then activates
 * the heading. The replies have to be queued first, because the dialogs run while the click or key
 * press is still being handled. Results are read back from the fill, and the desktop's record of
 * calls tells how many dialogs were shown. The last test works a cell widget alone, without the
 * block.
 */
#include "features/fill/class_selector/cells/class_selector_cell_builder.h"
#include "features/fill/class_selector/cells/class_selector_cell_widget.h"
#include "features/fill/class_selector/class_selector_block_fixture.h"
#include "features/fill/class_selector/class_selector_bulk_edit_dialog.h"
#include "features/fill/class_selector/class_selector_table_header.h"
#include "support/log_capture.h"
#include "support/manual_clock.h"
#include "ui/widgets/desktop/recording_desktop.h"
#include "ui/widgets/scroll/frame_ticker.h"
#include "ui/widgets/text/app_text_field.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace class_selector_bulk_edit_block_test {
namespace {

using test::fieldOf;
using test::templateOf;

// The label matters: the keyboard test expects the dialog's title to quote it.
const char* const kMarks = R"({"version":3,"fieldType":"numeric","label":"Score"})";

class ClassSelectorBulkEditBlockTest : public test::ClassSelectorBlockFixture {
protected:
    // A class of 12 ("Student 01" to "Student 12") chosen on a fill of this class selector.
    QStringList fillFor(const char* options) {
        QStringList names;
        // Numbers are padded to two digits, so a search for "Student 1" finds 10, 11 and 12 but
        // not 01, which reads "Student 01". Index 9 in the returned ids is therefore Student 10.
        for (int index = 1; index <= 12; ++index) names << QStringLiteral("Student %1").arg(index, 2, 10, QLatin1Char('0'));
        const QStringList ids = storeStudents("c1", names);
        start(templateOf("t1", {fieldOf("cs", FormFieldType::classSelector, options)}));
        fill().selectClass("c1");
        hostFill(560, 700);
        // An EXPECT, since the ASSERT macros return without a value and can't be used in a
        // function that returns one.
        EXPECT_TRUE(listsRows(12));
        return ids;
    }
    // Shows Student 10, 11 and 12 only.
    void searchForTheLastThree() {
        QTest::keyClicks(block->studentList()->searchField()->input(), "Student 1");
        // The row count is awaited rather than read at once, so a filter that is applied a little
        // after the typing still passes. A failed ASSERT here leaves this helper but not the test
        // that called it.
        ASSERT_TRUE(settleUntil([this] { return model().rowCount() == 3; }));
    }
    ClassSelectorTableHeader& header() { return table().tableHeader(); }
    void clickTheAnswerHeading() {
        // The point is the middle of the heading in viewport coordinates: sectionViewportPosition
        // already allows for sideways scrolling. The click goes to the viewport because that is
        // the widget of a header view that receives the mouse.
        const int section = model().firstAnswerColumn();
        const QPoint at(header().sectionViewportPosition(section) + header().sectionSize(section) / 2, header().height() / 2);
        QTest::mouseClick(header().viewport(), Qt::LeftButton, {}, at);
    }
    // A form with a single answer per student keeps it under the id "field", so that is the id to
    // read and write here. A student without an answer gives a null Json.
    Json answerOf(const QString& studentId) { return fill().getStudentValue(studentId, "field"); }
    int modalsAsked() const {
        int count = 0;
        // The record covers the whole test, so the count adds up over several clicks on the
        // heading.
        for (const auto& asked : env.desktop.asked()) count += asked.call == "runModal";
        return count;
    }
};

TEST_F(ClassSelectorBulkEditBlockTest, FromTheKeyboardASearchShowingThreeOfTwelveWritesThoseThreeInOneWrite) {
    const QStringList ids = fillFor(kMarks);
    searchForTheLastThree();
    QString title, entries;
    // The cast relies on the bulk edit dialog being the first one shown. Capturing locals by
    // reference is fine, as the dialog is over before the Return key press below comes back.
    env.desktop.answerModal([&](QDialog& dialog) {
        auto& bulk = static_cast<ClassSelectorBulkEditDialog&>(dialog);
        title = bulk.windowTitle();
        // The message label is found by how its text begins, so the check doesn't depend on an
        // object name or on the order of the labels.
        for (const QLabel* label : bulk.findChildren<QLabel*>())
            if (label->text().startsWith("This will")) entries = label->text();
        QTest::keyClicks(&bulk.cell(), "8");
        return int(QDialog::Accepted);
    });
    // Made after the search and just before the edit, so the count of one covers the bulk write
    // alone. Three separate writes would give 3.
    QSignalSpy changes(&fill(), &ProviderState::changed);
    header().setFocus(Qt::TabFocusReason);
    QTest::keyClick(&header(), Qt::Key_Right);  // from the name to the answer's heading
    QTest::keyClick(&header(), Qt::Key_Return);
    EXPECT_EQ(title, "Set \"Score\" for all students");
    EXPECT_EQ(entries, "This will update 3 student entries at once.");
    EXPECT_EQ(modalsAsked(), 1) << "nobody had answered: no question";
    EXPECT_EQ(changes.count(), 1);
    // Indexes 9 to 11 are the three students shown. The nine hidden by the search must stay null,
    // which shows that the write follows the filter and not the class.
    for (int at = 0; at < 12; ++at) EXPECT_EQ(answerOf(ids.at(at)), at >= 9 ? Json(8) : Json()) << at;
}

TEST_F(ClassSelectorBulkEditBlockTest, OnlyApplyToUnansweredStudentsLeavesTheAnsweredOnes) {
    const QStringList ids = fillFor(kMarks);
    // Index 10 is Student 11, the middle one of the three shown.
    fill().updateStudentValue(ids.at(10), "field", Json(3));
    searchForTheLastThree();
    // Replies are used in the order they are queued: this one serves the edit dialog, the next one
    // the question that follows because Student 11 has an answer.
    env.desktop.answerModal([](QDialog& dialog) {
        QTest::keyClicks(&static_cast<ClassSelectorBulkEditDialog&>(dialog).cell(), "9");
        return int(QDialog::Accepted);
    });
    QString question;
    env.desktop.answerModal([&question](QDialog& dialog) {
        question = dialog.windowTitle();
        // The mode travels as the dialog's result code. With it, 9 goes to Students 10 and 12
        // while Student 11 keeps 3.
        return ClassSelectorBulkApplyModeDialog::onlyUnansweredResult;
    });
    clickTheAnswerHeading();
    EXPECT_EQ(question, "There are students with answers already");
    EXPECT_EQ(answerOf(ids.at(9)), Json(9));
    EXPECT_EQ(answerOf(ids.at(10)), Json(3));
    EXPECT_EQ(answerOf(ids.at(11)), Json(9));
}

TEST_F(ClassSelectorBulkEditBlockTest, AnAnswerOfBlanksOnlyIsNoAnswerSoApplyAsksNothing) {
    const QStringList ids = fillFor(R"({"version":3,"fieldType":"text","label":"Remark"})");
    // Three blanks are stored as they are, yet count as unanswered: no second dialog appears, and
    // the blanks are overwritten like a missing answer.
    fill().updateStudentValue(ids.at(10), "field", Json("   "));
    searchForTheLastThree();
    env.desktop.answerModal([](QDialog& dialog) {
        QTest::keyClicks(&static_cast<ClassSelectorBulkEditDialog&>(dialog).cell(), "Good");
        return int(QDialog::Accepted);
    });
    clickTheAnswerHeading();
    EXPECT_EQ(modalsAsked(), 1) << "no question of students with answers";
    for (const int at : {9, 10, 11}) EXPECT_EQ(answerOf(ids.at(at)), Json("Good")) << at;
}

TEST_F(ClassSelectorBulkEditBlockTest, ClearNeverAsksAndEmptiesEveryShownAnswer) {
    const QStringList ids = fillFor(R"({"version":3,"fieldType":"multiCheckbox","settings":{"choices":["Art","Music"]}})");
    for (const int at : {9, 10}) fill().updateStudentValue(ids.at(at), "field", Json::parse(R"(["Art"])"));
    // Student 01 is outside the search. Its list must survive, so a clear that reached hidden rows
    // would fail on the last line.
    fill().updateStudentValue(ids.at(0), "field", Json::parse(R"(["Music"])"));
    searchForTheLastThree();
    // A bare result code closes the dialog without touching its cell, here as if its clear button
    // had been used.
    env.desktop.answerModal(ClassSelectorBulkEditDialog::clearResult);
    clickTheAnswerHeading();
    EXPECT_EQ(modalsAsked(), 1);
    // Student 12 had no answer at all and still ends with an empty list, not null: clearing writes
    // the empty value to all three shown rows.
    for (const int at : {9, 10, 11}) EXPECT_EQ(answerOf(ids.at(at)), Json::array()) << at;
    EXPECT_EQ(answerOf(ids.at(0)), Json::parse(R"(["Music"])"));
}

TEST_F(ClassSelectorBulkEditBlockTest, DismissingEitherDialogWritesNothing) {
    const QStringList ids = fillFor(kMarks);
    fill().updateStudentValue(ids.at(11), "field", Json(3));
    searchForTheLastThree();
    // Made after the answer of 3 is stored, as that write would otherwise be counted as a change.
    QSignalSpy changes(&fill(), &ProviderState::changed);
    // First round: the edit dialog itself is dismissed, so no question can follow. Second round:
    // the edit is accepted and the question after it dismissed. That makes the 1 + 2 = 3 dialogs
    // counted below.
    env.desktop.answerModal(int(QDialog::Rejected));
    clickTheAnswerHeading();
    env.desktop.answerModal([](QDialog& dialog) {
        QTest::keyClicks(&static_cast<ClassSelectorBulkEditDialog&>(dialog).cell(), "9");
        return int(QDialog::Accepted);
    });
    env.desktop.answerModal(int(QDialog::Rejected));
    clickTheAnswerHeading();
    EXPECT_EQ(modalsAsked(), 3);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(answerOf(ids.at(11)), Json(3));
}

TEST_F(ClassSelectorBulkEditBlockTest, ADialogStartsOnTheCommonAnswerOfTheShownStudents) {
    const QStringList ids = fillFor(kMarks);
    // All three shown students share the answer 7, so the dialog opens on 7 although the nine
    // hidden ones have none.
    for (const int at : {9, 10, 11}) fill().updateStudentValue(ids.at(at), "field", Json(7));
    searchForTheLastThree();
    Json started;
    env.desktop.answerModal([&started](QDialog& dialog) {
        started = static_cast<ClassSelectorBulkEditDialog&>(dialog).value();
        // Rejected, since the test needs just the starting value and no write.
        return int(QDialog::Rejected);
    });
    clickTheAnswerHeading();
    EXPECT_EQ(started, Json(7));
}

TEST_F(ClassSelectorBulkEditBlockTest, OverwritingAllGivesEachStudentItsOwnListAndAsksFirst) {
    const QStringList ids = fillFor(R"({"version":3,"fieldType":"multiCheckbox","settings":{"choices":["Art","Music"]}})");
    // One student has a list and two have null, so there is no common answer to start on, and
    // there is one answered student to ask about.
    fill().updateStudentValue(ids.at(9), "field", Json::parse(R"(["Music"])"));
    searchForTheLastThree();
    env.desktop.answerModal([](QDialog& dialog) {
        auto& bulk = static_cast<ClassSelectorBulkEditDialog&>(dialog);
        EXPECT_EQ(bulk.value(), Json::array());  // the answers differ: the slot's empty list
        return int(QDialog::Accepted);
    });
    env.desktop.answerModal(int(QDialog::Accepted));  // overwrite all
    clickTheAnswerHeading();
    for (const int at : {9, 10, 11}) EXPECT_EQ(answerOf(ids.at(at)), Json::array()) << at;
    // After the bulk write the three lists must be independent. Changing Student 11 would show up
    // in Students 10 and 12 if they shared one list.
    fill().updateStudentValue(ids.at(10), "field", Json::parse(R"(["Art"])"));
    EXPECT_EQ(answerOf(ids.at(9)), Json::array());
    EXPECT_EQ(answerOf(ids.at(11)), Json::array());
}

TEST_F(ClassSelectorBulkEditBlockTest, ItsLogLinesNameTheStudentsAndTheKindOfValueNeverTheAnswer) {
    const QStringList ids = fillFor(R"({"version":3,"fieldType":"text"})");
    searchForTheLastThree();
    // Capturing starts once the class is set up, so the records come from the bulk edit.
    test::LogCapture logs;
    env.desktop.answerModal([](QDialog& dialog) {
        QTest::keyClicks(&static_cast<ClassSelectorBulkEditDialog&>(dialog).cell(), "Unwell");
        return int(QDialog::Accepted);
    });
    clickTheAnswerHeading();
    // An ASSERT, because the search for "Unwell" in the log would pass without meaning if the
    // answer had never been written.
    ASSERT_EQ(answerOf(ids.at(11)), Json("Unwell"));
    const QString students = QStringLiteral("[%1, %2, %3]").arg(ids.at(9), ids.at(10), ids.at(11));
    EXPECT_TRUE(logs.contains("bulkUpdateStudentValues request | fieldId=field, students=" + students + ", value=string"));
    EXPECT_TRUE(logs.contains("bulkEditDialog:init | fieldId=field, students=" + students));
    for (const LogRecord& record : logs.records()) EXPECT_FALSE(record.message.contains("Unwell")) << record.message.toStdString();
}

TEST(ClassSelectorCellWidget, WorksItsCellFromTheKeyboardAndEscapeGivesBackWhereTheEditStarted) {
    test::RecordingDesktop desktop;
    test::ManualClock clock;
    const AnimationSeams seams = AnimationSeams::system();
    const ClassSelectorCellEnvironment environment{desktop, clock, seams};
    // Builds a cell from the same options text a form field would hold, so the widget is tested
    // with the cell its field type leads to.
    const auto cellFor = [](const char* options) {
        return ClassSelectorCellBuilder::cellFor(extractClassSelectorFieldConfig(Json::parse(options)));
    };
    ClassSelectorCellWidget box(cellFor(R"({"version":3,"fieldType":"attendance"})"), Json(false), environment);
    box.show();
    QSignalSpy reported(&box, &ClassSelectorCellWidget::valueChanged);
    // Space turns the attendance box from false to true and must report that once, not once for
    // the press and again for the release.
    QTest::keyClick(&box, Qt::Key_Space);
    EXPECT_EQ(box.value(), Json(true));
    EXPECT_EQ(reported.count(), 1);

    ClassSelectorCellWidget text(cellFor(R"({"version":3,"fieldType":"text"})"), Json("Hadir"), environment);
    text.show();
    QTest::keyClicks(&text, "Lewat");
    EXPECT_EQ(text.value(), Json("Lewat"));  // typing replaced the text
    // Escape returns to "Hadir", the value before the first typed letter, not to the state one
    // letter earlier.
    QTest::keyClick(&text, Qt::Key_Escape);
    EXPECT_EQ(text.value(), Json("Hadir"));
}

}  // namespace
}  // namespace class_selector_bulk_edit_block_test
}  // namespace sk
