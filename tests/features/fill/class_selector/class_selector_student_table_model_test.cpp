/*
 * Checks which signals the student table model sends and what it writes, with no view attached.
 * The fixture plays the host: it keeps the answers in a map, and the model reads and writes them
 * only through the callbacks it was given. A single write calls back into the model as a fill
 * would, while a column write does not. Tests change answers either through the model or behind
 * its back in the map, then count signals and writes.
 */
#include "features/fill/class_selector/cells/class_selector_cell_builder.h"
#include "features/fill/class_selector/class_selector_student_table_model.h"

#include <QAbstractItemModelTester>
#include <QMap>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace sk {
namespace class_selector_student_table_model_test {
namespace {

// The number is passed in apart from the row's place in the list, so a shortened list can keep its
// class numbers. The code is the id in capitals: "b" gets "B".
ClassSelectorTableRow rowOf(const QString& id, int number) {
    ClassSelectorTableRow row;
    row.student.id = id;
    row.student.displayName = QStringLiteral("Student ") + id;
    row.student.studentCode = id.toUpper();
    row.number = number;
    return row;
}

// A host holding answers by "student/field", telling the model of each change as a fill does.
class TableModelTest : public ::testing::Test {
protected:
    TableModelTest() {
        ClassSelectorTableAnswers answers;
        answers.valueOf = [this](const QString& studentId, const QString& fieldId) {
            return values.value(studentId + '/' + fieldId);
        };
        // refreshAnswers runs here while writeAnswer is still under way. The model must still
        // announce the edited cell once, not once for the refresh and again for the write.
        answers.write = [this](const QString& studentId, const QString& fieldId, const Json& value) {
            values.insert(studentId + '/' + fieldId, value);
            ++writes;
            model->refreshAnswers();
        };
        // The whole column arrives in one call and counts as one write, however many rows it has.
        // Nothing is refreshed here, so the signals a pasted column gives come from writeAnswers
        // itself.
        answers.writeColumn = [this](const QString& fieldId, const QList<std::pair<QString, Json>>& written) {
            for (const auto& [studentId, value] : written) values.insert(studentId + '/' + fieldId, value);
            ++writes;
        };
        model = std::make_unique<ClassSelectorStudentTableModel>(std::move(answers));
        // Attached before columns and rows are set, so that those changes are checked too. In
        // Fatal mode a broken model rule ends the whole run.
        tester = std::make_unique<QAbstractItemModelTester>(model.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        ClassSelectorTableColumns columns;
        columns.showCode = true;
        const auto config = extractClassSelectorFieldConfig(Json::parse(R"({"version":3,"fieldType":"numeric"})"));
        columns.answers.append({QStringLiteral("field"), QStringLiteral("Marks"), true,
                                ClassSelectorCellBuilder::cellFor(config), 160});
        model->setColumns(std::move(columns));
        model->setRows({rowOf("a", 1), rowOf("b", 2), rowOf("c", 3)});
    }

    QMap<QString, Json> values;
    int writes = 0;
    // Declared after the map its callbacks read and before the tester that watches it, so
    // destruction runs tester, model, map.
    std::unique_ptr<ClassSelectorStudentTableModel> model;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(TableModelTest, OneEditTellsTheViewOfThatOneCellAndResetsNothing) {
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    QSignalSpy reset(model.get(), &QAbstractItemModel::modelReset);
    const QModelIndex cell = model->index(1, model->firstAnswerColumn());
    ASSERT_TRUE(model->writeAnswer(cell, Json(78)));
    ASSERT_EQ(changed.count(), 1);
    // Both corners of the reported range are the edited cell, so the range is one cell wide and
    // one high.
    EXPECT_EQ(changed.at(0).at(0).toModelIndex(), cell);
    EXPECT_EQ(changed.at(0).at(1).toModelIndex(), cell);
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(cell.data().toString(), "78");
}

TEST_F(TableModelTest, AChangeFromElsewhereTellsOfTheChangedCellsOnly) {
    // These two go into the map unannounced, so refreshAnswers has to find them by comparing with
    // the answers it knew. It reports rows 0 and 2 one by one, skips "b", and a second call finds
    // nothing new.
    values.insert("a/field", Json(1));
    values.insert("c/field", Json(3));
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    model->refreshAnswers();
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), 0);
    EXPECT_EQ(changed.at(1).at(0).toModelIndex().row(), 2);
    model->refreshAnswers();
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(TableModelTest, NewRowsResetTheModel) {
    QSignalSpy reset(model.get(), &QAbstractItemModel::modelReset);
    model->setRows({rowOf("b", 2)});
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(model->rowCount(), 1);
    // The student is now in row 0 but still shows "2.", the number carried by the row and not its
    // place.
    EXPECT_EQ(model->index(0, ClassSelectorStudentTableModel::numberColumn).data().toString(), "2.");
    EXPECT_EQ(model->index(0, model->codeColumn()).data().toString(), "B");
}

TEST_F(TableModelTest, APastedColumnIsOneWriteAndAReadOnlyTableWritesNothing) {
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    // Each pair is a row and its value, so "a" gets 5 and "c" gets 6: two cells announced, one
    // write.
    ASSERT_TRUE(model->writeAnswers(0, {{0, Json(5)}, {2, Json(6)}}));
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(changed.count(), 2);
    // From here on both ways of writing must return false before they reach the host, which is why
    // "a" still holds 5 at the end.
    model->setEditable(false);
    EXPECT_FALSE(model->writeAnswer(model->index(0, model->firstAnswerColumn()), Json(9)));
    EXPECT_FALSE(model->writeAnswers(0, {{1, Json(9)}}));
    EXPECT_FALSE(model->flags(model->index(0, model->firstAnswerColumn())) & Qt::ItemIsEditable);
    EXPECT_EQ(values.value("a/field"), Json(5));
}

}  // namespace
}  // namespace class_selector_student_table_model_test
}  // namespace sk
