/*
 * Tests the controller behind the class create page against stored data. Each test fills in a
 * name, perhaps a code, notes or pending students, calls create() and then reads back the stored
 * classes and students, the recorded routes and the controller's state. A failed create() must
 * leave nothing stored and allow another try, while a successful one stores the class under the
 * fixture's fixed id and goes to the next page once. Rows of a table share one data layer, so what
 * an earlier row stored is still there for the next.
 */
#include "features/classes/class_create_controller.h"

#include "application/import/student_import.h"
#include "domain/entities/student_default_color.h"
#include "features/classes/class_create_fixture.h"

#include <gtest/gtest.h>

namespace sk {
namespace class_create_controller_test {
namespace {

class ClassCreateControllerTest : public test::ClassCreateFixture {};

// Runs names and codes through a new controller for each row. The row that stores a class has to
// come last, because the count of stored classes covers the whole test and expects 0, 0 and then
// 1.
TEST_F(ClassCreateControllerTest, NamesAndCodesAreCheckedBeforeAnythingIsStored) {
    struct Case {
        QString name;
        QString typedCode;
        QString shownCode;
        std::optional<ClassGroupError> nameError;
        bool stored;
    };
    // The limit of 100 applies to the trimmed name: 101 letters are refused, while 100 letters
    // with three spaces around them, 103 characters in all, are accepted. In the typed code 1a!
    // the letter is raised and the mark dropped, which gives 1A.
    const Case cases[] = {
        {QString(101, 'a'), {}, {}, ClassGroupError::nameTooLong, false},
        {QStringLiteral("   "), {}, {}, ClassGroupError::nameEmpty, false},
        {QStringLiteral("  ") + QString(100, 'b') + QStringLiteral(" "), QStringLiteral("1a!"), QStringLiteral("1A"),
         std::nullopt, true},
    };
    for (const Case& row : cases) {
        auto controller = makeController();
        controller->setName(row.name);
        controller->setCode(row.typedCode);
        EXPECT_EQ(controller->state().code, row.shownCode);
        // canCreate() asks just for a name that is not blank. The 101 letters therefore pass it,
        // and the length is reported by create().
        EXPECT_EQ(controller->state().canCreate(), !row.name.trimmed().isEmpty());
        controller->create();
        EXPECT_EQ(controller->state().nameError, row.nameError);
        EXPECT_EQ(storedClasses().size(), row.stored ? 1u : 0u) << row.name.size();
    }
    ASSERT_EQ(storedClasses().size(), 1u);
    EXPECT_EQ(storedClasses().front().name, QString(100, 'b'));
    EXPECT_EQ(storedClasses().front().code, "1A");
    // The class keeps the id that the controller was built with.
    EXPECT_EQ(storedClasses().front().id, kScope);
}

// Removes a student from the middle of an imported list, so that the order in the file and the
// final positions differ, and then checks which of the two is stored.
TEST_F(ClassCreateControllerTest, StudentsFromACsvAreStoredInTheirOrderWithTheSeedsShown) {
    const StudentImportResult read =
        StudentImportUtils::importFromPath(QStringLiteral(SK_FIXTURES_DIR "/features/classes/students_semicolon_columns.csv"));
    ASSERT_EQ(read.names.size(), 4);
    auto controller = makeController();
    controller->setName(QStringLiteral("4 Bestari"));
    controller->setNotes(QStringLiteral("   "));
    controller->addStudents(StudentImportUtils::namesToPendingStudents(read.names, std::nullopt, 0, clock));
    controller->removeStudent(1);
    ASSERT_EQ(controller->state().pending.size(), 3u);
    EXPECT_EQ(controller->state().pending[2].rosterPosition, 2) << "the last one moves up";
    // The class id was not among the arguments that built the list, so the controller must have
    // put it on the row.
    EXPECT_EQ(controller->state().pending[2].classScopeId, kScope);

    controller->create();
    EXPECT_TRUE(controller->state().loading) << "stays loading once left";
    const auto stored = students().getStudentsByClassGroup(kScope).value();
    ASSERT_EQ(stored.size(), 3u);
    // The second of the four names was removed, so the stored order is the first, third and
    // fourth.
    const QStringList expected{read.names[0], read.names[2], read.names[3]};
    for (std::size_t i = 0; i < stored.size(); ++i) {
        EXPECT_EQ(stored[i].displayName, expected[static_cast<qsizetype>(i)]);
        EXPECT_EQ(stored[i].sortOrder, static_cast<std::int64_t>(i));
        // The colour depends on the class id, the name and the position. The third name of the
        // file now stands at position 1, so its colour must be the one for 1 and not for its old
        // position 2.
        EXPECT_EQ(stored[i].defaultColorValue,
                  static_cast<std::int64_t>(generateStudentDefaultColorValue(kScope, stored[i].displayName,
                                                                             static_cast<std::int64_t>(i))));
    }
    // Notes of blanks count as none; both a missing value and an empty text are accepted here.
    EXPECT_FALSE(storedClasses().front().notes.has_value() && !storedClasses().front().notes->isEmpty());
    EXPECT_EQ(routes, (QStringList{"/classes/" + kScope}));
    EXPECT_EQ(container->read(createdClassNotificationProvider).state(), kScope);

    controller->create();
    EXPECT_EQ(storedClasses().size(), 1u) << "a second press while leaving makes nothing";
}

// The first student is valid and the second is not, so this shows that create() keeps neither the
// class nor the students that came before the bad one.
TEST_F(ClassCreateControllerTest, ANameOfMoreThanAHundredCharactersLeavesNoClass) {
    auto controller = makeController();
    controller->setName(QStringLiteral("5 Cekal"));
    // Lists read from text or files are cut to a hundred already; a name may still come longer.
    const QStringList names{"Aminah", QString(101, 'x')};
    controller->addStudents(StudentImportUtils::namesToPendingStudents(names, std::nullopt, 0, clock));
    controller->create();
    EXPECT_TRUE(storedClasses().empty());
    EXPECT_TRUE(students().getStudentsByClassGroup(kScope).value().empty());
    EXPECT_EQ(shownNotification(), "Student name is too long");
    EXPECT_FALSE(controller->state().loading);
    EXPECT_TRUE(routes.isEmpty());

    // Once the bad student is removed the same controller can try again, since loading was set
    // back to false. It uses the same class id, so remains of the first try would show up in these
    // counts.
    controller->removeStudent(1);
    controller->create();
    EXPECT_EQ(storedClasses().size(), 1u) << "the retry makes the class once";
    EXPECT_EQ(students().getStudentsByClassGroup(kScope).value().size(), 1u);
}

// Checks where cancel() and create() go for different places the user came from, and when the new
// class is handed over as a selection.
TEST_F(ClassCreateControllerTest, TheNewClassIsHandedBackToWhoeverAsked) {
    using Selection = ClassSelectorCreatedClassSelection;
    struct Case {
        ClassCreateReturn from;
        QString created;
        QString cancelled;
        std::optional<Selection> selection;
    };
    const QString page = "/classes/" + kScope;
    // A known page is used for cancelling, anything else falls back to the class list. After
    // creating, the user returns to a template page if the template id given matches it, as with
    // t1 but not t2, or to the table form if it asked to resume, with the new id added to its
    // query. Otherwise the new class's own page opens.
    const Case cases[] = {
        {{}, page, "/classes", std::nullopt},
        {{"/forms/templates/t1", "t1", "f1"}, "/forms/templates/t1", "/forms/templates/t1", Selection{"t1", "f1", kScope}},
        {{"/forms/templates/t2", "t1", "f1"}, page, "/forms/templates/t2", std::nullopt},
        {{"/forms/table/new?tableFormResume=1", {}, {}},
         "/forms/table/new?tableFormResume=1&newClassId=" + kScope,
         "/forms/table/new?tableFormResume=1",
         std::nullopt},
        {{"/forms", {}, {}}, page, "/forms", std::nullopt},
        {{"https://x", "t1", "f1"}, page, "/classes", std::nullopt},
        {{"//x?tableFormResume=1", {}, {}}, page, "/classes", std::nullopt},
        {{"/\\x", {}, {}}, page, "/classes", std::nullopt},
        {{"/no/such/page?tableFormResume=1", {}, {}}, page, "/classes", std::nullopt},
    };
    for (const Case& row : cases) {
        // The selection, the stored classes and the routes outlive a row. Without clearing, the
        // selection made for t1 would still be there for t2, and each new class would meet an old
        // one with the same id.
        container->read(classSelectorCreatedClassSelectionProvider).clear();
        for (const ClassGroup& group : storedClasses()) ASSERT_TRUE(classes().deleteClassGroup(group.id).isSuccess());
        routes.clear();
        auto controller = makeController(row.from);
        // Cancelling first and then creating with one controller records both routes in a single
        // run, in the order in which the list below expects them.
        controller->cancel();
        controller->setName(QStringLiteral("6 Dedikasi"));
        controller->create();
        EXPECT_EQ(routes, (QStringList{row.cancelled, row.created})) << row.from.returnTo.value_or("-").toStdString();
        EXPECT_EQ(container->read(classSelectorCreatedClassSelectionProvider).state(), row.selection);
    }
}

}  // namespace
}  // namespace class_create_controller_test
}  // namespace sk
