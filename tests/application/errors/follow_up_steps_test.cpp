/*
 * Makes the stored settings refuse writes and checks that the template, class, student and group
 * services still answer success for a change the store has taken. Such a change is written first;
 * the steps after it, such as the outbox entry and the Link IDs, may fail one by one, each leaving
 * a warning that names the step. One test refuses every settings write over a chain of operations,
 * the other refuses a single write and looks for the steps after it. Services and starting data
 * come from the fixture, built on DataLayerFixture.
 */
#include "application/errors/follow_up_steps.h"

#include "application/classes/class_group_service.h"
#include "application/classes/student_service.h"
#include "application/connected_form_samples.h"
#include "application/data_layer_fixture.h"
#include "application/groups/group_service.h"
#include "application/links/connection_link_document.h"
#include "application/links/connection_link_service.h"
#include "application/templates/form_template_service.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <functional>

namespace sk {
namespace follow_up_steps_test {
namespace {

// The five writing services over the stored data, with a Link-ID service, the usage statistics
// and the activity log. Stored before each test: the group "Buah", the form "Quiz" drawing on it
// (so it holds a Link ID), the class "5 Amanah" and its student "Ali".
class FollowUpStepsTest : public test::DataLayerFixture {
protected:
    FollowUpStepsTest()
        : links(layer->appSettings(), layer->formTemplates(), layer->groups(), clock),
          templates(layer->formTemplates(), layer->groups(), *outbox, ids, clock, {&links, nullptr, nullptr, usage.get()}),
          classes(layer->classGroups(), *outbox, ids, clock, usage.get(), activity.get()),
          students(layer->students(), *outbox, ids, clock, activity.get()),
          groups(layer->groups(), layer->formTemplates(), *outbox, ids, clock, &links, usage.get()) {
        // Each entity needs the id of one before it: the form's dropdown points to the group, and
        // the student belongs to the class. The writes go through the services, so they also leave
        // outbox entries, usage counts and activity entries that both tests start from.
        buah = groups.createGroup({"Buah", {}, {}, {}, true, false, {"Apple", "Pear"}}).value().id;
        CreateFormTemplateInput quizInput;
        quizInput.title = "Quiz";
        quizInput.fields = {test::groupDropdown(buah)};
        quiz = templates.createFormTemplate(quizInput).value().id;
        amanah = classes.createClassGroup({"5 Amanah"}).value().id;
        ali = students.createStudent({amanah, "Ali"}).value().id;
    }

    // What the store holds of one kind, by name, with the flags the rows change, sorted.
    template <class Entity>
    static QStringList stateOf(const std::vector<Entity>& stored, QString Entity::*name) {
        // The flags become part of the text, so one list comparison covers names, pins and
        // archiving. Sorting makes the result free of the store's order; after pinning, "Quiz
        // (Copy)" still comes before "Quiz [pinned]", as ( sorts before [.
        QStringList state;
        for (const Entity& each : stored) {
            QString text = each.*name;
            if (each.isPinned) text += " [pinned]";
            if (each.archived) text += " [archived]";
            state << text;
        }
        state.sort();
        return state;
    }
    QStringList templateState() {
        return stateOf(layer->formTemplates().getAllIncludingArchived().value(), &FormTemplate::title);
    }
    QStringList classState() { return stateOf(layer->classGroups().getAllIncludingArchived().value(), &ClassGroup::name); }
    // In the class's order.
    QStringList studentState() {
        // Left unsorted, because the order is what reorderStudents changes: naming only Mei and
        // Wei puts them first, and Ali Baba and Siti follow in the order they had.
        QStringList state;
        const auto stored = students.getStudentsByClassGroup(amanah);
        for (const Student& each : stored.value()) state << each.displayName + (each.isActive ? "" : " [inactive]");
        return state;
    }
    QStringList groupState() { return stateOf(layer->groups().getAllIncludingArchived().value(), &Group::name); }

    // Looks the id up when a row runs, so students made by earlier rows are found; an unknown name
    // gives an empty id.
    QString studentNamed(const QString& name) {
        const auto stored = students.getStudentsByClassGroup(amanah);
        for (const Student& each : stored.value()) {
            if (each.displayName == name) return each.id;
        }
        return {};
    }

    // Members are built in this order and destroyed in reverse: templates and groups are handed a
    // pointer to links, so links must stay ahead of them.
    ConnectionLinkService links;
    FormTemplateService templates;
    ClassGroupService classes;
    StudentService students;
    GroupService groups;
    QString buah;
    QString quiz;
    QString amanah;
    QString ali;
};

// Brings results of different value types down to a bool, so that each row fits the same
// std::function.
template <class T, class E>
bool succeeded(const Result<T, E>& result) {
    return result.isSuccess();
}

TEST_F(FollowUpStepsTest, AStoredWriteWhoseFollowUpsAreRefusedAnswersSuccessWithAWarningAndIsNeverMadeTwice) {
    // Both snapshots are taken before the writes are refused, and hold what the set-up stored; the
    // end of the test compares against them.
    const QStringList queuedBefore = queuedChanges();
    const QString linkIdsBefore = layer->appSettings().read(kConnectionLinkGroupsKey).value().text().value_or("");
    refuseEveryWriteTo("app_settings");  // the outbox, the Link IDs, the usage counts and the activity log

    // Filled by the create rows and read by the later rows that update, archive or delete the same
    // entity. The lambdas capture them by reference, so a value set by one row is seen by the
    // next.
    QString testForm;
    QString bestari;
    QString sayur;
    // The rows form a chain and must run in this order, as each expected state includes what the
    // rows before left behind. A row added or moved changes the expected lists of the later rows
    // of its kind. The refused steps differ by operation: pinning a form has the outbox alone
    // refused, pinning a group the Link IDs as well.
    const struct {
        const char* operation;
        std::function<bool()> run;
        std::function<QStringList()> state;
        QStringList expected;
        QStringList refusedSteps;  // in the order they were first refused (the activity log keeps quiet
                                   // about a log it could not store, so only its outbox entry would show)
    } cases[] = {
        {"createFormTemplate",
         [&] {
             CreateFormTemplateInput input;
             input.title = "Test";
             input.fields = {test::groupDropdown(buah)};
             const auto created = templates.createFormTemplate(input);
             if (created.isSuccess()) testForm = created.value().id;
             return created.isSuccess();
         },
         [&] { return templateState(); }, {"Quiz", "Test"}, {"outbox", "link ids"}},
        {"duplicateFormTemplate", [&] { return succeeded(templates.duplicateFormTemplate(quiz)); },
         [&] { return templateState(); }, {"Quiz", "Quiz (Copy)", "Test"}, {"outbox", "link ids"}},
        {"updateFormTemplate",
         [&] {
             // Only the title is set, yet the Link IDs step still runs and is refused.
             UpdateFormTemplateInput input;
             input.id = testForm;
             input.title = "Test 2";
             return succeeded(templates.updateFormTemplate(input));
         },
         [&] { return templateState(); }, {"Quiz", "Quiz (Copy)", "Test 2"}, {"outbox", "link ids"}},
        {"togglePinned", [&] { return succeeded(templates.togglePinned(quiz)); }, [&] { return templateState(); },
         {"Quiz (Copy)", "Quiz [pinned]", "Test 2"}, {"outbox"}},
        {"archiveFormTemplate", [&] { return succeeded(templates.archiveFormTemplate(testForm)); },
         [&] { return templateState(); }, {"Quiz (Copy)", "Quiz [pinned]", "Test 2 [archived]"}, {"outbox", "link ids"}},
        {"deleteFormTemplate", [&] { return succeeded(templates.deleteFormTemplate(testForm)); },
         [&] { return templateState(); }, {"Quiz (Copy)", "Quiz [pinned]"}, {"outbox", "link ids"}},

        {"createClassGroup",
         [&] {
             const auto created = classes.createClassGroup({"5 Bestari"});
             if (created.isSuccess()) bestari = created.value().id;
             return created.isSuccess();
         },
         [&] { return classState(); }, {"5 Amanah", "5 Bestari"}, {"outbox"}},
        {"updateClassGroup", [&] { return succeeded(classes.updateClassGroup({amanah, "5 Amanah Pagi"})); },
         [&] { return classState(); }, {"5 Amanah Pagi", "5 Bestari"}, {"outbox"}},
        {"archiveClassGroup", [&] { return succeeded(classes.archiveClassGroup(bestari)); },
         [&] { return classState(); }, {"5 Amanah Pagi", "5 Bestari [archived]"}, {"outbox"}},
        {"deleteClassGroup", [&] { return succeeded(classes.deleteClassGroup(bestari)); },
         [&] { return classState(); }, {"5 Amanah Pagi"}, {"outbox"}},

        {"createStudent", [&] { return succeeded(students.createStudent({amanah, "Siti"})); },
         [&] { return studentState(); }, {"Ali", "Siti"}, {"outbox"}},
        {"createStudentsBatch", [&] { return succeeded(students.createStudentsBatch(amanah, {{"Wei"}, {"Mei"}})); },
         [&] { return studentState(); }, {"Ali", "Siti", "Wei", "Mei"}, {"outbox"}},
        {"updateStudent", [&] { return succeeded(students.updateStudent({ali, "Ali Baba"})); },
         [&] { return studentState(); }, {"Ali Baba", "Siti", "Wei", "Mei"}, {"outbox"}},
        {"reorderStudents",
         [&] { return succeeded(students.reorderStudents(amanah, {studentNamed("Mei"), studentNamed("Wei")})); },
         [&] { return studentState(); }, {"Mei", "Wei", "Ali Baba", "Siti"}, {"outbox"}},
        {"setMultipleStudentsActive",
         [&] { return succeeded(students.setMultipleStudentsActive({studentNamed("Siti")}, false)); },
         [&] { return studentState(); }, {"Mei", "Wei", "Ali Baba", "Siti [inactive]"}, {"outbox"}},
        {"deleteStudent", [&] { return succeeded(students.deleteStudent(studentNamed("Wei"))); },
         [&] { return studentState(); }, {"Mei", "Ali Baba", "Siti [inactive]"}, {"outbox"}},

        {"createGroup",
         [&] {
             const auto created = groups.createGroup({"Sayur", {}, {}, {}, true, false, {"Kangkung"}});
             if (created.isSuccess()) sayur = created.value().id;
             return created.isSuccess();
         },
         [&] { return groupState(); }, {"Buah", "Sayur"}, {"outbox", "link ids"}},
        {"updateGroup",
         [&] { return succeeded(groups.updateGroup({sayur, "Sayuran", {}, false, {}, false, {}, false, true, false, {"Bayam"}})); },
         [&] { return groupState(); }, {"Buah", "Sayuran"}, {"outbox", "link ids"}},
        {"archiveGroup", [&] { return succeeded(groups.archiveGroup(sayur)); }, [&] { return groupState(); },
         {"Buah", "Sayuran [archived]"}, {"outbox", "link ids"}},
        {"setGroupPinned", [&] { return succeeded(groups.setGroupPinned(buah, true)); }, [&] { return groupState(); },
         {"Buah [pinned]", "Sayuran [archived]"}, {"outbox", "link ids"}},
        {"deleteGroup", [&] { return succeeded(groups.deleteGroup(buah)); }, [&] { return groupState(); },
         {"Sayuran [archived]"}, {"outbox", "link ids"}},
    };
    for (const auto& row : cases) {
        // A new capture for each row keeps the warnings of earlier operations out of its list.
        test::LogCapture logs;
        // A caller that retries on an error: it must never make a second entity or change.
        const bool answered = row.run();
        // A second run happens only after an error answer. Were createFormTemplate to store the
        // form and then report failure, the retry would add a second "Test" and the state below
        // would show it.
        if (!answered) row.run();
        EXPECT_TRUE(answered) << row.operation;
        EXPECT_EQ(row.state(), row.expected) << row.operation;
        const QString prefix = QString::fromLatin1(row.operation) + " follow-up failed step=";
        QStringList refused;
        for (const LogRecord& warning : logs.withPrefix(prefix)) {
            EXPECT_EQ(warning.level, LogLevel::warning) << row.operation;
            EXPECT_FALSE(warning.error.isEmpty()) << row.operation;
            // The text after the prefix runs up to " id=": from "link ids id=7" this cuts "link
            // ids", since the s after " id" keeps the step's own name whole.
            const QString step = warning.message.mid(prefix.size()).section(" id=", 0, 0);
            // A step refused several times within one operation counts once, at its first place.
            if (!refused.contains(step)) refused << step;
        }
        EXPECT_EQ(refused, row.refusedSteps) << row.operation;
    }
    EXPECT_EQ(queuedChanges(), queuedBefore) << "every follow-up was refused";
    EXPECT_EQ(layer->appSettings().read(kConnectionLinkGroupsKey).value().text().value_or(""), linkIdsBefore);
}

TEST_F(FollowUpStepsTest, EachRefusedStepIsNamedAndTheStepsAfterItStillRun) {
    test::LogCapture logs;
    // Unlike the refusal in the test above, this one is used up by a single write, so the usage
    // count and the activity entry that follow can be stored.
    refuseNextWriteTo("app_settings");  // only the first write after the class: its outbox entry
    const auto created = classes.createClassGroup({"5 Bestari"});
    ASSERT_TRUE(created.isSuccess());
    const auto warnings = logs.withPrefix("createClassGroup follow-up failed");
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_EQ(warnings[0].message, "createClassGroup follow-up failed step=outbox id=" + created.value().id);
    EXPECT_EQ(warnings[0].component, "ClassGroupService");
    EXPECT_TRUE(warnings[0].error.startsWith("RepositoryError.storageError: ")) << warnings[0].error.toStdString();
    EXPECT_EQ(usageCount("classes_created"), 2) << "counted as the class before it";
    // The set-up's group and form add no entry, as their services are not given the activity log.
    EXPECT_EQ(activityTitles().size(), 3) << "two classes and a student logged";
}

}  // namespace
}  // namespace follow_up_steps_test
}  // namespace sk
