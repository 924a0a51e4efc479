/*
 * Paints the student table in two ways and compares the pictures: once filling its own background
 * inside a scroll area, once leaving that to a parent of the same colour. The fixture builds one
 * model with a column for each listed answer kind, and both tables show it. shown() puts a table
 * in an active window, applies the selections one after the other and grabs a picture of each. The
 * test then compares the two series picture by picture, in the light and in the dark theme.
 */
#include "features/fill/class_selector/cells/class_selector_cell_builder.h"
#include "features/fill/class_selector/class_selector_student_table_model.h"
#include "features/fill/class_selector/class_selector_student_table_view.h"
#include "features/fill/class_selector/class_selector_table_layout.h"
#include "support/manual_clock.h"
#include "ui/installed_theme.h"
#include "ui/widgets/desktop/recording_desktop.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QMap>
#include <QScrollArea>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace sk {
namespace class_selector_table_ground_test {
namespace {

// Each answer kind with what a row answers in it, a column of each.
struct AnswerKind {
    const char* options;
    // A plain function pointer, so the lambdas in the list below can capture nothing and depend on
    // the row alone.
    Json (*answerOf)(int row);
};
// The order counts: an entry's index is the answer column that the test's selections name, so 2 is
// the check box and 5 the slider. Inserting a kind in the middle shifts those numbers. Star
// choices and checkboxes are left unanswered in every row.
const AnswerKind kAnswerKinds[] = {
    {R"({"version":3,"fieldType":"numeric"})", [](int row) { return Json(10 + 7 * row); }},
    {R"({"version":3,"fieldType":"text"})", [](int row) { return Json(QStringLiteral("ok %1").arg(row).toStdString()); }},
    {R"({"version":3,"fieldType":"attendance"})", [](int row) { return Json(row % 2 == 0); }},
    {R"({"version":3,"fieldType":"dropdown","settings":{"choices":["A","B","C","D"]}})", [](int) { return Json("B"); }},
    {R"({"version":3,"fieldType":"starChoices"})", [](int) { return Json(); }},
    {R"({"version":3,"fieldType":"slider"})", [](int row) { return Json(40 + 10 * row); }},
    {R"({"version":3,"fieldType":"multiCheckbox","settings":{"choices":["Art","Music"]}})", [](int) { return Json(); }},
};

// What a selection of the table shows: the current cell and the cells selected with it.
struct Selection {
    const char* what;
    int row;
    int column;  // from the first answer column; negative: the number, the name, the code
    // Counts that include the current cell, so 1 by 1 is that cell alone.
    int rows = 1;
    int columns = 1;
};

// A table that paints its own ground (as a scrolling page makes the widget it holds) and one whose
// ground its parent paints beneath it, in the same colour: the selection's tint and what the
// cells draw over it show the same bytes on both.
class ClassSelectorTableGround : public ::testing::TestWithParam<bool> {
protected:
    // The parameter picks the theme, true being dark. The theme is the first member, so it is in
    // place before the model and the tables are made.
    ClassSelectorTableGround() : theme(GetParam()) {
        ClassSelectorTableAnswers answers;
        answers.valueOf = [this](const QString& studentId, const QString& fieldId) {
            return values.value(studentId + '/' + fieldId);
        };
        // Writes are dropped, since the test only looks at painting.
        answers.write = [](const QString&, const QString&, const Json&) {};
        model = std::make_unique<ClassSelectorStudentTableModel>(std::move(answers));
        ClassSelectorTableColumns columns;
        columns.showCode = true;
        for (const AnswerKind& kind : kAnswerKinds) {
            const ClassSelectorFieldConfig config = extractClassSelectorFieldConfig(Json::parse(kind.options));
            // The id is taken from the size before the append, so the columns become a0, a1 and so
            // on, in the order of kAnswerKinds.
            columns.answers.append({QStringLiteral("a%1").arg(columns.answers.size()), QStringLiteral("Answer"), false,
                                    ClassSelectorCellBuilder::cellFor(config),
                                    static_cast<int>(classSelectorPreferredValueWidth(config.type))});
        }
        QList<ClassSelectorTableRow> rows;
        for (int row = 0; row < 4; ++row) {
            ClassSelectorTableRow line;
            line.student.id = QStringLiteral("s%1").arg(row);
            line.student.displayName = QStringLiteral("Student %1").arg(row + 1);
            line.student.studentCode = QStringLiteral("C%1").arg(row + 1);
            line.number = row + 1;
            // Hues 0, 60, 120 and 180 give each of the four rows a colour of its own.
            line.color = QColor::fromHsv(60 * row, 160, 200);
            rows.append(line);
            // Fills every cell under the "student/field" key that valueOf looks up; answer column
            // and answer kind share one index.
            for (qsizetype answer = 0; answer < columns.answers.size(); ++answer)
                values.insert(line.student.id + '/' + columns.answers.at(answer).fieldId,
                              kAnswerKinds[answer].answerOf(row));
        }
        model->setColumns(columns);
        model->setRows(rows);
    }

    // Whoever holds the table owns it: the parent passed here, or the scroll area it is given to
    // afterwards.
    ClassSelectorStudentTableView* makeTable(QWidget* parent = nullptr) {
        return new ClassSelectorStudentTableView(*model, {desktop, clock, AnimationSeams::system()}, parent);
    }

    // What the table shows with each selection, focused, in a window of its own.
    std::vector<QImage> shown(QWidget& window, ClassSelectorStudentTableView& table,
                              const std::vector<Selection>& selections) {
        window.show();
        // A widget only has the focus while its window is active, and the check in the loop wants
        // the table focused in each picture.
        QApplication::setActiveWindow(&window);
        table.setFocus();
        QApplication::processEvents();
        std::vector<QImage> shots;
        for (const Selection& selection : selections) {
            const int column = selection.column < 0 ? selection.column + model->firstAnswerColumn()
                                                    : model->firstAnswerColumn() + selection.column;
            const QModelIndex current = model->index(selection.row, column);
            table.setCurrentIndex(current);
            // The far corner is inclusive. "cells across" starts at row 1, answer column 0, with 2
            // rows and 3 columns, and so ends at row 2, answer column 2.
            const QModelIndex last = model->index(selection.row + selection.rows - 1, column + selection.columns - 1);
            // Moving the current cell changes the selection by itself; ClearAndSelect then leaves
            // exactly this rectangle selected, with the current cell in its corner.
            table.selectionModel()->select(QItemSelection(current, last), QItemSelectionModel::ClearAndSelect);
            QApplication::processEvents();
            EXPECT_TRUE(table.hasFocus()) << selection.what;
            shots.push_back(table.grab().toImage());
        }
        window.hide();
        return shots;
    }

    test::InstalledTheme theme;
    test::RecordingDesktop desktop;
    test::ManualClock clock;
    QMap<QString, Json> values;
    // The tables hold this model by reference. They are locals of the test body, so they are gone
    // before the fixture lets go of it.
    std::unique_ptr<ClassSelectorStudentTableModel> model;
};

TEST_P(ClassSelectorTableGround, AGroundTheTablePaintsShowsWhatAGroundPaintedBeneathShows) {
    const std::vector<Selection> selections{
        {"the number", 0, -3},        {"the name", 1, -2},          {"the code", 2, -1},
        {"a number answer", 0, 0},    {"a text answer", 1, 1},      {"a check box", 2, 2},
        {"a dropdown", 3, 3},         {"star choices", 0, 4},       {"a slider", 1, 5},
        {"choices", 2, 6},            {"cells across", 1, 0, 2, 3}, {"a row's start", 3, -3, 1, 4},
    };
    constexpr int kWidth = 1500;

    QScrollArea page;
    page.setWidgetResizable(true);
    page.setFrameShape(QFrame::NoFrame);
    ClassSelectorStudentTableView* ownGround = makeTable();
    // QScrollArea takes ownership and switches on the widget's autoFillBackground; this is what
    // makes the table paint its own ground.
    page.setWidget(ownGround);
    page.resize(kWidth, ownGround->sizeHint().height());
    const std::vector<QImage> painted = shown(page, *ownGround, selections);

    QWidget beneath;
    beneath.setAutoFillBackground(true);
    ClassSelectorStudentTableView* onGround = makeTable(&beneath);
    // With the fill off, the background seen through the table is the parent's, whose brush is
    // copied from the first table so that the colours match.
    onGround->setAutoFillBackground(false);
    QPalette ground = beneath.palette();
    ground.setBrush(beneath.backgroundRole(), ownGround->palette().brush(ownGround->backgroundRole()));
    beneath.setPalette(ground);
    // Read after the first table has been shown, when the page has already given it its final
    // size. Pictures of different sizes could not be compared.
    beneath.resize(ownGround->size());
    onGround->setGeometry(QRect(QPoint(0, 0), ownGround->size()));
    const std::vector<QImage> under = shown(beneath, *onGround, selections);

    // These two show that the tables really paint by different routes; otherwise the comparison
    // could pass on two identical set-ups.
    ASSERT_TRUE(ownGround->viewport()->testAttribute(Qt::WA_OpaquePaintEvent)) << "the page's table paints its ground";
    ASSERT_FALSE(onGround->viewport()->testAttribute(Qt::WA_OpaquePaintEvent)) << "the other's is painted beneath";
    ASSERT_EQ(painted.size(), under.size());
    for (std::size_t index = 0; index < selections.size(); ++index) {
        ASSERT_EQ(painted.at(index).size(), under.at(index).size());
        // RGB32 leaves out alpha, so the colours are compared and not the pixel formats of the two
        // grabs.
        EXPECT_TRUE(painted.at(index).convertToFormat(QImage::Format_RGB32) ==
                    under.at(index).convertToFormat(QImage::Format_RGB32))
            << selections.at(index).what;
    }
    // Guards against an empty success: had no selection been drawn at all, the two series would
    // still be equal.
    EXPECT_FALSE(painted.front() == painted.at(1)) << "the selection shows";
}

INSTANTIATE_TEST_SUITE_P(Looks, ClassSelectorTableGround, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Dark" : "Light"; });

}  // namespace
}  // namespace class_selector_table_ground_test
}  // namespace sk
