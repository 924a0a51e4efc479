/*
 * Checks the student list in its view and edit modes: what it shows, which part of a row takes a
 * click, and what it asks its owner to do. Rows and mode go in through setters. Opening a student
 * comes out through the route callback, and toggling, editing, avatar and move requests come out
 * as signals that spies count. The view only asks for a move and leaves its rows alone, so tests
 * can go on using the same row numbers and positions afterwards. Photos are decoded in the
 * background and animations run on a manual clock, so both are brought to a known point before
 * pictures are compared.
 */
#include "features/classes/class_detail_tabs/student_list_view.h"

#include "features/students/student_fixture.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/texts/text_set_installer.h"
#include "ui/themed_reference_image.h"
#include "ui/widgets/manual_animation.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace student_list_view_test {
namespace {

using test::StudentStatus;
using test::studentOfClass;

class StudentListViewTest : public test::StudentPhotoFixture {
protected:
    std::unique_ptr<StudentListView> makeView(std::vector<StudentListRow> rows, StudentListMode mode = {}) {
        // The route callback writes into the fixture's list, so the view must not outlive the
        // fixture. The animation seams replace real time with the manual clock.
        auto view = std::make_unique<StudentListView>(
            QStringLiteral("class-4b"), [this](const QString& route) { routes << route; }, &photos, nullptr,
            animation.seams());
        view->setMode(mode);
        view->setRows(std::move(rows));
        // Tall enough for the four sample rows without scrolling: three rows of 80 px and one of
        // 64 px come to 304 px before any spacing. A row scrolled out of sight could not be
        // clicked by position.
        view->resize(480, 420);
        view->show();
        QApplication::setActiveWindow(view.get());
        view->setFocus();
        QCoreApplication::processEvents();
        return view;
    }
    static std::vector<StudentListRow> rowsOf(std::vector<Student> students) {
        std::vector<StudentListRow> rows;
        // The students are moved out of the by-value parameter, so the caller's own vector is
        // untouched. Selection and avatar state keep their defaults for tests to set.
        for (Student& student : students) rows.push_back({std::move(student)});
        return rows;
    }
    static void clickOn(StudentListView& view, int row, StudentTileArea area) {
        const QRect rect = view.areaRect(row, area);
        // An empty rectangle means the current mode has no such part. The assertion leaves only
        // this helper, so the test goes on and its later counts will fail as well.
        ASSERT_FALSE(rect.isEmpty()) << "row " << row << " has no such part";
        // Near the row's left end for the row itself: clear of every other part.
        const QPoint at = area == StudentTileArea::row ? QPoint(rect.center().x(), rect.top() + 6) : rect.center();
        // Sent to the viewport because an item view gets its mouse events there, and visual
        // rectangles are in the viewport's coordinates.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
    }
    static void key(StudentListView& view, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(&view, key, modifiers);
    }

    // Time stands still until a test advances it, so a picture of something animated comes out the
    // same in each run.
    test::ManualAnimation animation;
    QStringList routes;
};

// The four rows the looks show: a code, no code (one line), pinned, and pinned but not active.
std::vector<Student> fourStudents(const QString& photo = {}) {
    std::vector<Student> students = {
        studentOfClass("s1", "Nur Aisyah binti Hassan", QString("S001")),
        studentOfClass("s2", "Daniel Lim"),
        studentOfClass("s3", "Mei Ling", QString("S003"), StudentStatus::pinned),
        studentOfClass("s4", "Arjun a/l Kumar", QString("S004"), StudentStatus::pinnedInactive),
    };
    // Only s2, the student without a code, gets the photo, so the photo checks look at row 1.
    if (!photo.isEmpty()) students[1].avatarImageSha256 = photo;
    return students;
}

TEST_F(StudentListViewTest, ItsModelPassesQtsChecksAndSaysWhatEachRowIs) {
    StudentListModel model;
    // Attached before any rows are set, so it watches the changes that follow. In Fatal mode a
    // broken model rule ends the run instead of only logging it.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setRows({{studentOfClass("s4", "Arjun", QString(" S004 "), StudentStatus::pinnedInactive), true}});
    // The first flag turns on editing and the second adds drag handles. Both are needed for the
    // full list of actions in the description below.
    model.setMode({true, true});
    const QModelIndex row = model.index(0);
    EXPECT_EQ(row.data(Qt::DisplayRole).toString(), "Arjun");
    // The code was given as " S004 " and is read out trimmed. Status words follow the name and
    // code in a fixed order.
    EXPECT_EQ(row.data(Qt::AccessibleTextRole).toString(), "Arjun, S004, Inactive, Pinned, Selected");
    EXPECT_EQ(row.data(Qt::AccessibleDescriptionRole).toString(),
              "Select student (Space), Edit student (F2), Edit avatar (Shift+F2), Drag to reorder (Alt+Up, Alt+Down)");
    model.setRows({{studentOfClass("s5", "Bea")}, {studentOfClass("s4", "Arjun")}});
    // The new rows replace the old ones, and s4 has moved from row 0 to row 1, so a position
    // remembered from before would be wrong.
    EXPECT_EQ(model.rowOf("s4"), 1);
}

TEST_F(StudentListViewTest, APinnedInactiveStudentShowsTheBadgeAndInactiveAndAStudentWithoutCodeHasOneLine) {
    auto view = makeView(rowsOf(fourStudents()));
    const int twoLines = view->visualRect(view->model()->index(0, 0)).height();
    const int oneLine = view->visualRect(view->model()->index(1, 0)).height();
    EXPECT_EQ(twoLines, 80);
    EXPECT_EQ(oneLine, 64) << "no code: one line";
    // Pinned and inactive are independent: the badge has to stay on a student that is also shown
    // as inactive.
    const StudentAvatarLook look = view->tileDelegate()->avatarLook(view->studentModel()->row(3).student);
    EXPECT_TRUE(look.isPinned && look.showPinnedBadge) << "the pinned badge of a student that is not active";
    EXPECT_FALSE(view->studentModel()->row(3).student.isActive);
    EXPECT_TRUE(view->studentModel()->index(3).data(Qt::AccessibleTextRole).toString().contains("Inactive"));
}

TEST_F(StudentListViewTest, InViewModeARowOpensTheStudentAndTheAvatarItsEditing) {
    auto view = makeView(rowsOf(fourStudents()));
    QSignalSpy avatars(view.get(), &StudentListView::avatarRequested);
    QSignalSpy toggles(view.get(), &StudentListView::selectionToggled);
    clickOn(*view, 1, StudentTileArea::row);
    EXPECT_EQ(routes, QStringList{"/classes/class-4b/students/s2"});
    clickOn(*view, 2, StudentTileArea::avatar);
    ASSERT_EQ(avatars.count(), 1);
    EXPECT_EQ(avatars.at(0).at(0).toString(), "s3");
    EXPECT_EQ(routes.size(), 1) << "the avatar is its own target";
    // Parts that belong to edit mode have no area here, so a click in their place falls to the
    // row.
    EXPECT_TRUE(view->areaRect(0, StudentTileArea::checkbox).isEmpty());
    EXPECT_TRUE(view->areaRect(0, StudentTileArea::editButton).isEmpty());
    EXPECT_EQ(toggles.count(), 0);
}

TEST_F(StudentListViewTest, InEditModeAClickBesideTheAvatarCheckboxAndEditButtonTogglesTheSelection) {
    std::vector<StudentListRow> rows = rowsOf(fourStudents());
    rows[0].selected = true;
    auto view = makeView(rows, {true, true});
    QSignalSpy toggles(view.get(), &StudentListView::selectionToggled);
    QSignalSpy edits(view.get(), &StudentListView::editRequested);
    QSignalSpy avatars(view.get(), &StudentListView::avatarRequested);
    clickOn(*view, 0, StudentTileArea::row);
    clickOn(*view, 1, StudentTileArea::checkbox);
    clickOn(*view, 2, StudentTileArea::dragHandle);
    ASSERT_EQ(toggles.count(), 3);
    // The signal carries the state being asked for, not the present one: s1 starts selected and so
    // asks for false, while the others ask for true.
    EXPECT_EQ(toggles.at(0), (QVariantList{"s1", false})) << "a selected row turns unselected";
    EXPECT_EQ(toggles.at(1), (QVariantList{"s2", true}));
    EXPECT_EQ(toggles.at(2), (QVariantList{"s3", true})) << "a click on the handle without a drag";
    // These buttons sit inside the row, so the toggle count is checked again afterwards to show
    // that their clicks do not reach the row too.
    clickOn(*view, 3, StudentTileArea::editButton);
    clickOn(*view, 3, StudentTileArea::avatar);
    EXPECT_EQ(edits.count(), 1);
    EXPECT_EQ(avatars.count(), 1);
    EXPECT_EQ(toggles.count(), 3) << "neither the edit button nor the avatar toggles";
    EXPECT_TRUE(routes.isEmpty()) << "edit mode opens nothing";
}

TEST_F(StudentListViewTest, AProcessingAvatarIgnoresClicksWhileTheRowStillWorks) {
    std::vector<StudentListRow> rows = rowsOf(fourStudents());
    rows[1].avatarProcessing = true;
    auto view = makeView(rows, {true, false});
    QSignalSpy avatars(view.get(), &StudentListView::avatarRequested);
    QSignalSpy toggles(view.get(), &StudentListView::selectionToggled);
    QSignalSpy edits(view.get(), &StudentListView::editRequested);
    EXPECT_TRUE(view->tileDelegate()->avatarPhoto(view->studentModel()->row(1)).loading) << "the loading look";
    clickOn(*view, 1, StudentTileArea::avatar);
    // F2 acts on the current row, so row 1 is made current first. Mouse and keyboard are both
    // tried because each could reach the avatar by its own path.
    view->setCurrentIndex(view->model()->index(1, 0));
    key(*view, Qt::Key_F2, Qt::ShiftModifier);
    EXPECT_EQ(avatars.count(), 0);
    clickOn(*view, 1, StudentTileArea::row);
    clickOn(*view, 1, StudentTileArea::editButton);
    EXPECT_EQ(toggles.count(), 1);
    EXPECT_EQ(edits.count(), 1);
    EXPECT_TRUE(view->areaRect(1, StudentTileArea::dragHandle).isEmpty()) << "no handles asked for";
}

TEST_F(StudentListViewTest, AStoredPhotoTakesClicksOnlyOnceItIsRead) {
    std::vector<Student> students = fourStudents(storePhoto());
    auto view = makeView(rowsOf(students));
    QSignalSpy avatars(view.get(), &StudentListView::avatarRequested);
    // Decoding happens after the view is built, so the test waits for it before it checks the
    // photo and clicks. Clicking earlier would meet the loading look.
    ASSERT_TRUE(photosDecoded());
    EXPECT_TRUE(view->tileDelegate()->avatarPhoto(view->studentModel()->row(1)).showsPhoto());
    clickOn(*view, 1, StudentTileArea::avatar);
    EXPECT_EQ(avatars.count(), 1);
}

TEST_F(StudentListViewTest, TheKeyboardOpensTogglesEditsAndMovesTheCurrentRow) {
    auto view = makeView(rowsOf(fourStudents()));
    // Focus starts on the first row, so one Down makes s2 at row 1 current.
    key(*view, Qt::Key_Down);
    key(*view, Qt::Key_Return);
    EXPECT_EQ(routes, QStringList{"/classes/class-4b/students/s2"});

    view->setMode({true, true});
    QSignalSpy toggles(view.get(), &StudentListView::selectionToggled);
    QSignalSpy edits(view.get(), &StudentListView::editRequested);
    QSignalSpy avatars(view.get(), &StudentListView::avatarRequested);
    QSignalSpy moves(view.get(), &StudentListView::moveRequested);
    // The change of mode keeps row 1 current, and the keys below all act on it. Space and Return
    // both toggle here, which gives the two toggles, and Return no longer opens a route.
    key(*view, Qt::Key_Space);
    key(*view, Qt::Key_Return);
    key(*view, Qt::Key_F2);
    key(*view, Qt::Key_F2, Qt::ShiftModifier);
    key(*view, Qt::Key_Down, Qt::AltModifier);
    key(*view, Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(toggles.count(), 2);
    EXPECT_EQ(edits.count(), 1);
    EXPECT_EQ(avatars.count(), 1);
    ASSERT_EQ(moves.count(), 2);
    // The second number is a gap between rows, counted before the row is taken out. Moving row 1
    // down one place means the gap after row 2, which is 3; moving it up means gap 0. The second
    // request still starts from 1 because the first one moved nothing.
    EXPECT_EQ(moves.at(0), (QVariantList{1, 3})) << "one row down, as a drop after the next row";
    EXPECT_EQ(moves.at(1), (QVariantList{1, 0}));
    EXPECT_EQ(routes.size(), 1);
}

TEST_F(StudentListViewTest, ARowDraggedByItsHandleAsksToMoveAndEscapeDropsTheDrag) {
    auto view = makeView(rowsOf(fourStudents()), {true, true});
    QSignalSpy moves(view.get(), &StudentListView::moveRequested);
    const QPoint handle = view->areaRect(0, StudentTileArea::dragHandle).center();
    // Ten pixels below the middle of row 2 is in its lower half, so the drop counts as after that
    // row: gap 3.
    const QPoint below = view->visualRect(view->model()->index(2, 0)).center() + QPoint(0, 10);
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, handle);
    // A move has no button of its own but reports the left one as held, and the event is built by
    // hand to say both. sendEvent delivers it at once, so the dragged row can be read on the next
    // line.
    QMouseEvent move(QEvent::MouseMove, below, view->viewport()->mapToGlobal(below), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(view->viewport(), &move);
    EXPECT_EQ(view->draggedRow(), 0);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, below);
    ASSERT_EQ(moves.count(), 1);
    EXPECT_EQ(moves.at(0), (QVariantList{0, 3})) << "dropped after the third row";
    EXPECT_EQ(view->draggedRow(), -1);

    // The handle is still where it was, since the first drop only asked for a move. Escape comes
    // between the move and the release, so the release that follows must find no drag to finish.
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, handle);
    QApplication::sendEvent(view->viewport(), &move);
    key(*view, Qt::Key_Escape);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, below);
    EXPECT_EQ(moves.count(), 1) << "a dropped drag moves nothing";
}

TEST_F(StudentListViewTest, RowsLookAsDesigned) {
    const QString photo = storePhoto();
    for (const test::Look look : test::kAllLooks) {
        const test::InstalledTheme theme(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        auto view = makeView(rowsOf(fourStudents(photo)));
        // Without this wait the picture could catch the photo still loading.
        ASSERT_TRUE(photosDecoded());
        QCoreApplication::processEvents();
        EXPECT_TRUE(test::matchesThemedReference(view->grab().toImage(), "student_rows_view", look.dark, look.malay));

        std::vector<StudentListRow> rows = rowsOf(fourStudents(photo));
        rows[0].selected = true;
        rows[2].avatarProcessing = true;
        // The same view is switched to editing, so this picture also covers a change of mode on a
        // view that is already showing.
        view->setMode({true, true});
        view->setRows(rows);
        // Keeps a focus mark on the current row out of the picture.
        view->clearFocus();
        // Brings running animations to the same moment in each look, the processing avatar among
        // them.
        animation.advanceMilliseconds(300);
        QCoreApplication::processEvents();
        EXPECT_TRUE(test::matchesThemedReference(view->grab().toImage(), "student_rows_edit", look.dark, look.malay));
    }
}

}  // namespace
}  // namespace student_list_view_test
}  // namespace sk
