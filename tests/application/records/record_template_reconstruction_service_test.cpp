/*
 * Checks how a saved record finds the live classes and forms it can be reused with, and how a
 * class or form is made again from the record's own snapshots. A typical test stores live data,
 * builds a record with the sample helpers, calls the service and compares the answer with short
 * text lines or with what the store now holds. Classes, students and drafts reach the service
 * through their application services, forms through a catalog over the template repository, and
 * all of them share one store. Setting a flag on that catalog makes its reads fail. Several tests
 * change one record step by step, so the order of their checks decides which error is expected.
 */
#include "application/records/record_template_reconstruction_service.h"

#include "application/await_task.h"
#include "application/data_layer_fixture.h"
#include "application/records/record_template_reconstruction_catalog.h"
#include "application/records/saved_record_reuse_samples.h"

#include <gtest/gtest.h>

namespace sk {
namespace record_template_reconstruction_service_test {
namespace {

using test::fieldSnapshot;
using test::liveField;
using test::liveTemplate;
using test::studentSnapshot;

// Wires the service under test to the class, student and draft services and to the template
// catalog, all over the store of DataLayerFixture. The helpers fill that store and turn search
// results into strings, so a test can compare a whole answer, its order included, in one
// expectation.
class RecordTemplateReconstructionServiceTest : public test::DataLayerFixture {
protected:
    // Members are built in the order they are declared below, not in the order of this list. The
    // service is declared last because its constructor is handed the four objects before it; moved
    // above them, it would be given objects that are not built yet.
    RecordTemplateReconstructionServiceTest()
        : classes(layer->classGroups(), *outbox, ids, clock, usage.get(), activity.get()),
          students(layer->students(), *outbox, ids, clock, activity.get()),
          drafts(layer->formDrafts(), clock),
          templates(layer->formTemplates(), ids, clock),
          service(templates, classes, students, drafts, clock) {}

    // Goes through the class service, while students and forms are written straight to their
    // repositories. A failed ASSERT_TRUE leaves this helper but not the test that called it, so
    // the test goes on without the class.
    void storeClass(const QString& id, const QString& name) {
        CreateClassGroupInput input{name};
        input.id = id;
        ASSERT_TRUE(classes.createClassGroup(input).isSuccess());
    }

    // A student put straight into the store, with the id and code the test needs.
    void storeStudent(const QString& classId, const QString& id, const QString& name,
                      std::optional<QString> code = std::nullopt, bool isActive = true) {
        Student student;
        student.id = id;
        student.classGroupId = classId;
        student.displayName = name;
        student.studentCode = std::move(code);
        student.isActive = isActive;
        // The sort order is the number of students the class already has, so students keep the
        // order in which a test stores them: the first gets 0, the next 1.
        student.sortOrder = layer->students().countByClassGroup(classId).value();
        ASSERT_TRUE(layer->students().create(student).isSuccess());
    }

    void storeTemplate(const FormTemplate& formTemplate) {
        ASSERT_TRUE(layer->formTemplates().create(formTemplate).isSuccess()) << formTemplate.title.toStdString();
    }

    // Each class candidate as "<name> <exact|named> <record id>=<live id>,...".
    QStringList classMatches(const SavedRecord& record) {
        // Candidates keep the order the service gave them, while the pairs inside a line follow
        // the order of the id map. Expected strings therefore list the record ids alphabetically,
        // whatever order the students have in the record.
        const auto found = service.findClassMatches(record);
        EXPECT_TRUE(found.isSuccess());
        QStringList lines;
        for (const SavedRecordClassCandidate& candidate : found.value()) {
            QStringList pairs;
            for (auto it = candidate.studentIdMap.begin(); it != candidate.studentIdMap.end(); ++it)
                pairs << it.key() + '=' + it.value();
            lines << candidate.classGroup.name + (candidate.isExactRefMatch ? " exact " : " named ") + pairs.join(',');
        }
        return lines;
    }

    // Each template candidate as "<title> <exact|copy> <record id>=<live id>,...".
    QStringList templateMatches(const SavedRecord& record, QStringList* reasons = nullptr) {
        // The service is handed a reporter even when the caller wants no reasons; the lambda then
        // drops them. Reasons are kept as "<template id> <reason>" in the order they are reported,
        // which is not the order of the candidates returned.
        const auto found = service.findTemplateMatches(record, [&](const QString& id, const QString& reason) {
            if (reasons) *reasons << id + ' ' + reason;
        });
        EXPECT_TRUE(found.isSuccess());
        QStringList lines;
        for (const SavedRecordTemplateCandidate& candidate : found.value()) {
            QStringList pairs;
            for (auto it = candidate.fieldIdMap.begin(); it != candidate.fieldIdMap.end(); ++it)
                pairs << it.key() + '=' + it.value();
            lines << candidate.formTemplate.title + (candidate.isExactRefMatch ? " exact " : " copy ") + pairs.join(',');
        }
        return lines;
    }

    // A record with one attendance selector, the field that makes class matching possible at all.
    // The first test below shows that the same students without such a field match no class.
    static SavedRecord classRecord(QList<StudentSnapshot> students) {
        return test::savedRecordOf({fieldSnapshot("att", "classSelector", "Attendance", test::kAttendanceSelector)},
                                   std::move(students));
    }

    ClassGroupService classes;
    StudentService students;
    FormDraftService drafts;
    test::RepositoryTemplateCatalog templates;
    SavedRecordReconstructionService service;
};

// Each of the three records lacks one thing: a class selector field, the class snapshot, or
// students. The live class c1 is stored with the very student the first two records name, so an
// empty answer comes from the missing part and not from a lack of data to pair with.
TEST_F(RecordTemplateReconstructionServiceTest, ARecordWithoutClassDataOrStudentsMatchesNoClass) {
    storeClass("c1", "5 Amanah");
    storeStudent("c1", "s1", "Aina");

    SavedRecord withoutSelector = test::savedRecordOf({fieldSnapshot("f1", "textInput", "Topic")},
                                                      {studentSnapshot("s1", "Aina")});
    SavedRecord withoutClassSnapshot = classRecord({studentSnapshot("s1", "Aina")});
    withoutClassSnapshot.classSnapshot.reset();
    EXPECT_TRUE(classMatches(withoutSelector).isEmpty());
    EXPECT_TRUE(classMatches(withoutClassSnapshot).isEmpty());
    EXPECT_TRUE(classMatches(classRecord({})).isEmpty()) << "not even the referenced class";
}

// Walks the three ways of pairing. In c1 the ids s1 and s2 still agree, so the changed names do
// not matter. In c2 no id agrees: x1 is found through the code " a-01 " against "A-01" although
// its name is different, and x2 through its name, compared without regard to case and repeated
// spaces.
TEST_F(RecordTemplateReconstructionServiceTest, StudentsPairByIdThenUniqueCodeThenUniqueName) {
    // The referenced class: every student renamed since the save, the ids unchanged.
    storeClass("c1", "5 Amanah");
    storeStudent("c1", "s1", "Aina binti Ali");
    storeStudent("c1", "s2", "Badrul bin Bakar");
    storeStudent("c1", "gone", "Left the school", std::nullopt, false);
    // The same class kept again elsewhere, under the same name in other letters and spacing.
    storeClass("c2", "  5   AMANAH ");
    storeStudent("c2", "x1", "Somebody Else", QStringLiteral(" a-01 "));
    storeStudent("c2", "x2", "badrul  BIN bakar");
    // Two students of the same name and no code: neither can stand for the record's student.
    storeClass("c3", "5 Amanah");
    storeStudent("c3", "y1", "Aina");
    storeStudent("c3", "y2", " aina ");
    // A class of another name never qualifies without the reference.
    storeClass("c4", "6 Bestari");
    storeStudent("c4", "z1", "Aina", QStringLiteral("A-01"));
    storeStudent("c4", "z2", "Badrul bin Bakar");

    const SavedRecord record =
        classRecord({studentSnapshot("s1", "Aina", QStringLiteral("A-01")), studentSnapshot("s2", "Badrul bin Bakar")});
    // c3 and c4 are absent. In c3 "Aina" fits both y1 and y2, so it pairs with neither, and c4
    // pairs both students but bears another name. The class c2 is reported without its outer
    // spaces while the three inner ones stay.
    EXPECT_EQ(classMatches(record), (QStringList{"5 Amanah exact s1=s1,s2=s2", "5   AMANAH named s1=x1,s2=x2"}));
}

// Both classes bear the right name and hold five of the record's six students, so the reference to
// c1 is the one thing that separates them. Farah has no partner in either class: c1 is still
// offered, with five pairs, while c2 is dropped.
TEST_F(RecordTemplateReconstructionServiceTest, OnlyTheReferencedClassIsTakenWithAPartialPairing) {
    const QStringList names{"Aina", "Badrul", "Chong", "Devi", "Elan", "Farah"};
    QList<StudentSnapshot> snapshots;
    // The record's ids start with "r-" and the live ones with the class id, so no pair can come
    // from equal ids. No codes are given either, which leaves the names to do the pairing.
    for (const QString& name : names) snapshots << studentSnapshot("r-" + name, name);
    storeClass("c1", "5 Amanah");
    storeClass("c2", "5 Amanah");
    for (qsizetype i = 0; i < 5; ++i) {
        storeStudent("c1", "c1-" + names[i], names[i]);
        storeStudent("c2", "c2-" + names[i], names[i]);
    }
    storeStudent("c2", "c2-Zara", "Zara");  // six students, but one pairs with nobody

    EXPECT_EQ(classMatches(classRecord(snapshots)),
              QStringList{"5 Amanah exact r-Aina=c1-Aina,r-Badrul=c1-Badrul,r-Chong=c1-Chong,r-Devi=c1-Devi,"
                          "r-Elan=c1-Elan"});
}

// The referenced form is matched field by field through id and type, the others by position. Of
// t1's fields, "topic" pairs despite its new label, "mood" does not because a dropdown became a
// radio group, "score" has no live partner and "extra" is unknown to the record. That leaves one
// pair, and one is enough for the referenced form.
TEST_F(RecordTemplateReconstructionServiceTest, TheReferencedFormMatchesThroughTheFieldsThatKeptIdAndType) {
    const SavedRecord record = test::savedRecordOf({fieldSnapshot("topic", "textInput", "Topic"),
                                                    fieldSnapshot("score", "number", "Score"),
                                                    fieldSnapshot("mood", "dropdown", "Mood", R"({"choices":["Happy"]})")});
    // Edited since the save: a field added, one removed, one turned into another type, a label changed.
    storeTemplate(liveTemplate("t1", "Weekly Check",
                               {liveField("extra", FormFieldType::date, "When"),
                                liveField("topic", FormFieldType::textInput, "Lesson topic"),
                                liveField("mood", FormFieldType::radioGroup, "Mood", R"({"choices":["Happy"]})")}));
    // A copy with new ids lines up field for field; one in another order does not.
    storeTemplate(liveTemplate("t2", "a copy",
                               {liveField("n1", FormFieldType::textInput, " Topic "),
                                liveField("n2", FormFieldType::number, "Score"),
                                liveField("n3", FormFieldType::dropdown, "Mood", R"({"choices":["Happy"]})")}));
    // Holds the same three fields as t2 with the last two swapped. Position 0 agrees, then
    // position 1 sets a number against a dropdown, which ends the comparison.
    storeTemplate(liveTemplate("t3", "Reordered",
                               {liveField("m1", FormFieldType::textInput, "Topic"),
                                liveField("m3", FormFieldType::dropdown, "Mood", R"({"choices":["Happy"]})"),
                                liveField("m2", FormFieldType::number, "Score")}));
    storeTemplate(liveTemplate("t4", "Shorter", {liveField("k1", FormFieldType::textInput, "Topic")}));

    QStringList reasons;
    EXPECT_EQ(templateMatches(record, &reasons),
              (QStringList{"Weekly Check exact topic=topic", "a copy copy mood=n3,score=n2,topic=n1"}));
    // The referenced form t1 is reported last although it leads the returned candidates. The
    // reports for t2, t3 and t4 follow their ids, so a change in the order of the checks shows up
    // here first.
    ASSERT_EQ(reasons.size(), 4);
    EXPECT_EQ(reasons[0], "t2 candidate_added:isExactRefMatch=false,mappedFields=3");
    // The index counts from zero, so 1 is the record's "score" field. Just the start of the text
    // is compared, up to the opening brace of the options, and the live side is looked for
    // separately below, so the exact options text is not pinned down.
    EXPECT_TRUE(reasons[1].startsWith("t3 signature_mismatch_index_1: snapshot={type: number, label: Score, "
                                      "description: , required: false, requiredness: optional, "
                                      "conditionalValue: null, options: {"))
        << reasons[1].toStdString();
    EXPECT_TRUE(reasons[1].contains(", live={type: dropdown, label: Mood, ")) << reasons[1].toStdString();
    EXPECT_EQ(reasons[2], "t4 field_count_mismatch: snapshot=3, live=1");
    // One mapped field out of three is reported as a success here, whereas t2 above had to map all
    // three.
    EXPECT_EQ(reasons[3], "t1 candidate_added:isExactRefMatch=true,mappedFields=1");
}

// The saved options and those of "Same form" differ in group id (g1 and g9), group name, version
// (3 and 7) and key order, and still match. What has to agree is the list of things a user can
// pick. The attendance field matches through the label in its options: the live field's own label
// is empty, and "frozenLabel" exists on the record's side alone.
TEST_F(RecordTemplateReconstructionServiceTest, SnapshotCopiesInOptionsDoNotStopAMatchButOtherChoicesDo) {
    const SavedRecord record = test::savedRecordOf(
        {fieldSnapshot("colour", "dropdown", "Colour",
                       R"({"optionSourceType":"group","optionSourceId":"g1","optionSourceNameSnapshot":"Colours",
                           "optionSourceVersionSnapshot":3,"optionSourceItemsSnapshot":["Red","Blue"],
                           "frozenLabel":"Colour"})"),
         fieldSnapshot("att", "classSelector", "Hadir",
                       R"({"version":3,"fieldType":"attendance","label":"Hadir","frozenLabel":"Hadir"})"),
         fieldSnapshot("size", "dropdown", "Size", R"({"choices":["S","M"]})")});
    // Builds forms that differ in two places, the items copied from the group and the plain
    // choices. Everything else is fixed, so when a form below fails to match, the list passed in
    // is the cause.
    const auto form = [](const QString& id, const QString& title, const char* items, const char* choices) {
        const std::string colour = std::string(R"({"optionSourceItemsSnapshot":)") + items +
                                   R"(,"optionSourceVersionSnapshot":7,"optionSourceType":"group",
                                      "optionSourceNameSnapshot":"Warna","optionSourceId":"g9"})";
        return liveTemplate(id, title,
                            {liveField("a", FormFieldType::dropdown, "Colour", colour.c_str()),
                             liveField("b", FormFieldType::classSelector, "",
                                       R"({"fieldType":"attendance","version":3,"label":"Hadir"})"),
                             liveField("c", FormFieldType::dropdown, "Size", choices)});
    };
    storeTemplate(form("t2", "Same form", R"(["Red","Blue"])", R"({"choices":["S","M"]})"));
    storeTemplate(form("t3", "Other choices", R"(["Red","Blue"])", R"({"choices":["S","L"]})"));
    storeTemplate(form("t4", "Other group items", R"(["Red","Green"])", R"({"choices":["S","M"]})"));

    // "Other choices" fails on "L" in place of "M", and "Other group items" on "Green" in place of
    // "Blue". The group items thus count for the match although the group's name and version do
    // not.
    EXPECT_EQ(templateMatches(record), QStringList{"Same form copy att=b,colour=a,size=c"});
}

// "Zulu" would come last by title and leads because the record refers to t1. The forms are stored
// in yet another order, beta first, so the expected order cannot come from the store. Each form
// has one field that fits the record, so none is lost to a mismatch.
TEST_F(RecordTemplateReconstructionServiceTest, CandidatesComeReferencedFirstThenByTitleWithoutRegardToCase) {
    const SavedRecord record = test::savedRecordOf({fieldSnapshot("topic", "textInput", "Topic")});
    for (const auto& [id, title] : {std::pair{"t2", "beta"}, {"t3", "Alpha"}, {"t1", "Zulu"}, {"t4", "alpha 2"}})
        storeTemplate(liveTemplate(id, title, {liveField(QStringLiteral("f-") + id, FormFieldType::textInput, "Topic")}));
    EXPECT_EQ(templateMatches(record), (QStringList{"Zulu exact topic=f-t1", "Alpha copy topic=f-t3",
                                                    "alpha 2 copy topic=f-t4", "beta copy topic=f-t2"}));
}

// Failures that concern no single form are reported under "_global" in place of a template id.
// Once reads are refused, the record with the unknown field type gets templateLoadFailed, so the
// search reads the templates before it looks at the record's fields. Making a form works the other
// way round, as a later test shows.
TEST_F(RecordTemplateReconstructionServiceTest, AnUnknownFieldTypeOrUnreadableTemplatesFailTheSearch) {
    QStringList reasons;
    const auto report = [&](const QString& id, const QString& reason) { reasons << id + ' ' + reason; };
    const SavedRecord unknown = test::savedRecordOf({fieldSnapshot("f", "hologram", "Hologram")});
    EXPECT_EQ(test::errorOf(service.findTemplateMatches(unknown, report)),
              SavedRecordReconstructionError::unsupportedSnapshotField);
    templates.refuseReads = true;
    EXPECT_EQ(test::errorOf(service.findTemplateMatches(unknown, report)),
              SavedRecordReconstructionError::templateLoadFailed);
    // The reporter may be left out. This call fails like the one before it but adds no line, so
    // two reasons are expected from three calls.
    EXPECT_EQ(test::errorOf(service.findTemplateMatches(unknown)), SavedRecordReconstructionError::templateLoadFailed);
    EXPECT_EQ(reasons, (QStringList{"_global unsupportedSnapshotField", "_global templateLoadFailed"}));
}

// The number is the first free one, not one past the highest: with 1, 2 and 4 taken the answer is
// 3. The suffix is added even when no existing name clashes, as the first row shows. The given
// name loses its outer spaces and keeps its own case.
TEST_F(RecordTemplateReconstructionServiceTest, ADuplicateNameTakesTheFirstNumberNoNameHasInAnyCaseOrSpacing) {
    const struct {
        QString name;
        QStringList existing;
        QString expected;
    } cases[] = {
        {"Name", {}, "Name - Duplicate 1"},
        {"  Name ", {"Name"}, "Name - Duplicate 1"},
        {"Name", {"NAME  -  duplicate 1"}, "Name - Duplicate 2"},
        {"Name", {"name - Duplicate 1", " Name - DUPLICATE 2 ", "Name - Duplicate 4"}, "Name - Duplicate 3"},
    };
    for (const auto& row : cases)
        EXPECT_EQ(SavedRecordReconstructionService::buildDuplicateName(row.name, row.existing), row.expected)
            << row.existing.join('|').toStdString();
}

// The stored class "5 amanah - duplicate 1" takes the first number in spite of its case, so the
// copy becomes "5 Amanah - Duplicate 2". The record's name is set with outer spaces to show that
// they are removed before the suffix is added.
TEST_F(RecordTemplateReconstructionServiceTest, AClassIsMadeAgainWithTheRecordsStudentsInOrder) {
    storeClass("c9", "5 amanah - duplicate 1");
    SavedRecord record = classRecord({studentSnapshot("s1", "Aina", QStringLiteral("A-01")),
                                      studentSnapshot("s2", "Badrul")});
    record.classSnapshot->name = QStringLiteral(" 5 Amanah ");
    // One student gets a chosen colour and the other a default colour, so a mix-up of the two
    // values or of the two students would show in the stored data.
    record.students[0].colorValue = 0xFF112233;
    record.students[1].defaultColorValue = 0xFF445566;

    const auto created = service.createClassFromRecord(record, true);
    ASSERT_TRUE(created.isSuccess()) << toText(created.error()).toStdString();
    EXPECT_EQ(created.value().classGroup.name, "5 Amanah - Duplicate 2");
    const auto stored = students.getStudentsByClassGroup(created.value().classGroup.id).value();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].displayName, "Aina");
    EXPECT_EQ(stored[0].studentCode, "A-01");
    EXPECT_EQ(stored[0].color, 0xFF112233);
    EXPECT_EQ(stored[1].displayName, "Badrul");
    EXPECT_EQ(stored[1].defaultColorValue, 0xFF445566);
    EXPECT_TRUE(stored[0].isActive && stored[1].isActive);
    // The map leads from the record's student ids to those of the students just made, in the same
    // form as the map of a matched class.
    EXPECT_EQ(created.value().studentIdMap, (StudentIdMap{{"s1", stored[0].id}, {"s2", stored[1].id}}));
    EXPECT_TRUE(queuedChanges().contains("upsert class_group " + created.value().classGroup.id));

    // Without the second argument no duplicate name is built, and the class gets the record's
    // trimmed name as it is.
    const auto plain = service.createClassFromRecord(record);
    ASSERT_TRUE(plain.isSuccess());
    EXPECT_EQ(plain.value().classGroup.name, "5 Amanah");
}

// "Aina" is valid and comes before the blank name, so the failure comes after the class has been
// made. The empty class list then shows that the class is taken back, and a caller has nothing to
// clean up.
TEST_F(RecordTemplateReconstructionServiceTest, AClassWhoseStudentsCannotBeMadeIsRemovedAgain) {
    SavedRecord record = classRecord({studentSnapshot("s1", "Aina"), studentSnapshot("s2", "   ")});
    EXPECT_EQ(test::errorOf(service.createClassFromRecord(record)), SavedRecordReconstructionError::studentCreateFailed);
    EXPECT_TRUE(classes.getAllClassGroups().value().empty());

    // The record still holds the student with the blank name, yet the error is now about the
    // class, because the class is made before its students.
    record.classSnapshot->name = QStringLiteral("  ");
    EXPECT_EQ(test::errorOf(service.createClassFromRecord(record)), SavedRecordReconstructionError::classCreateFailed);
    record.classSnapshot.reset();
    EXPECT_EQ(test::errorOf(service.createClassFromRecord(record)), SavedRecordReconstructionError::missingClassSnapshot);
}

// Gives the snapshot a value for many settings and then checks that they arrive in the stored
// form. The form note is filled in on purpose, since it is the part that must not be carried over.
// The stored title "weekly check - duplicate 1" uses up the first number.
TEST_F(RecordTemplateReconstructionServiceTest, AFormIsMadeAgainFromTheSnapshotWithItsFieldIdsAndNoFormNote) {
    storeTemplate(liveTemplate("t5", "weekly check - duplicate 1", {}));
    SavedRecord record = test::savedRecordOf({fieldSnapshot("topic", "textInput", "Topic"),
                                              fieldSnapshot("att", "classSelector", "Attendance", test::kAttendanceSelector)});
    // A reference, so the assignments below change the record that is handed to the service. A
    // copy would leave the record with its sample values.
    TemplateSnapshot& snapshot = record.templateSnapshot;
    snapshot.title = QStringLiteral(" Weekly Check ");
    snapshot.code = QStringLiteral("WC");
    snapshot.description = QStringLiteral("Every Friday");
    snapshot.colorValue = 0xFF336699;
    snapshot.authorName = QStringLiteral("Cikgu Siti");
    snapshot.formNote.blocks << FormNoteTextBlock{QStringLiteral("b1"), QStringLiteral("Bring a ruler")};
    snapshot.headerEnabled = true;
    snapshot.headerPaddingPx = 20;
    snapshot.footerDividerColorValue = 0xFF000000;
    snapshot.pageNumbersEnabled = true;
    snapshot.oneLineExportHeightPt = 40.0;

    const auto created = test::awaitTask(service.createFormFromRecord(record, true));
    ASSERT_TRUE(created.isSuccess()) << toText(created.error()).toStdString();
    // Reads the form back from the repository, so the checks below cover what was written and not
    // just what the service returned.
    const FormTemplate stored = layer->formTemplates().getById(created.value().id).value();
    EXPECT_EQ(stored.title, "Weekly Check - Duplicate 2");
    EXPECT_EQ(stored.code, "WC");
    EXPECT_EQ(stored.description, "Every Friday");
    EXPECT_EQ(stored.color, 0xFF336699u);
    EXPECT_EQ(stored.authorName, "Cikgu Siti");
    EXPECT_TRUE(stored.formNote.blocks.isEmpty());
    EXPECT_TRUE(stored.headerEnabled);
    EXPECT_EQ(stored.headerPaddingPx, 20);
    EXPECT_EQ(stored.footerDividerColorValue, 0xFF000000u);
    EXPECT_TRUE(stored.pageNumbersEnabled);
    EXPECT_EQ(stored.oneLineExportHeightPt, 40.0);
    EXPECT_FALSE(stored.isPinned);
    // The fields keep the record's ids, so the record's values can be matched to the new form by
    // id. The order counts from zero, which gives the second field 1.
    ASSERT_EQ(stored.fields.size(), 2);
    EXPECT_EQ(stored.fields[0].id, "topic");
    EXPECT_EQ(stored.fields[1].id, "att");
    EXPECT_EQ(stored.fields[1].order, 1);

    const auto plain = test::awaitTask(service.createFormFromRecord(record));
    ASSERT_TRUE(plain.isSuccess());
    EXPECT_EQ(plain.value().title, "Weekly Check");
}

// A "required" option that holds text or a number is read as if it were not there. Both the making
// of a form and the later comparison must read it that way, or a record would fail to match the
// form just made from it.
TEST_F(RecordTemplateReconstructionServiceTest, ARequiredFlagOfTheWrongKindStillMatchesAndMakesTheForm) {
    for (const char* damaged : {R"({"required":"yes"})", R"({"required":3})"}) {
        SavedRecord record = test::savedRecordOf({fieldSnapshot("topic", "textInput", "Topic", damaged),
                                                  fieldSnapshot("kit", "fieldsList", "Kit", damaged),
                                                  fieldSnapshot("done", "toggle", "Done")});
        // Without a reference no form can be an exact match, so the new form has to pass the
        // strict comparison of all fields and is expected as a copy.
        record.templateRefId.reset();
        const auto created = test::awaitTask(service.createFormFromRecord(record, true));
        ASSERT_TRUE(created.isSuccess()) << damaged << ": " << toText(created.error()).toStdString();
        ASSERT_EQ(created.value().fields.size(), 3) << damaged;
        EXPECT_FALSE(created.value().fields[0].required()) << "a damaged flag reads as not given";
        EXPECT_EQ(created.value().fields[1].id, "kit");
        // Looks for one line among the candidates and not for the whole list, because the form
        // made in the first pass is still stored during the second.
        EXPECT_TRUE(templateMatches(record).contains(created.value().title + " copy done=done,kit=kit,topic=topic"))
            << damaged;
    }
}

// The errors are piled onto one record to show which check comes first. With a blank title and
// refused reads the answer is templateLoadFailed, so the templates are read before the title is
// refused. With an unknown field type added it is unsupportedSnapshotField, so the fields are
// checked before anything is read.
TEST_F(RecordTemplateReconstructionServiceTest, AFormThatCannotBeMadeIsAnError) {
    SavedRecord record = test::savedRecordOf({fieldSnapshot("topic", "textInput", "Topic")});
    refuseNextWriteTo("formtemplates");
    EXPECT_EQ(test::errorOf(test::awaitTask(service.createFormFromRecord(record))),
              SavedRecordReconstructionError::formCreateFailed);
    record.templateSnapshot.title = QStringLiteral(" ");
    EXPECT_EQ(test::errorOf(test::awaitTask(service.createFormFromRecord(record))),
              SavedRecordReconstructionError::formCreateFailed);
    templates.refuseReads = true;
    EXPECT_EQ(test::errorOf(test::awaitTask(service.createFormFromRecord(record))),
              SavedRecordReconstructionError::templateLoadFailed);
    record.templateSnapshot.fields << fieldSnapshot("f", "hologram", "Hologram");
    EXPECT_EQ(test::errorOf(test::awaitTask(service.createFormFromRecord(record))),
              SavedRecordReconstructionError::unsupportedSnapshotField);
}

// A form without a draft is a success with an empty optional, not an error, so a caller must look
// at both the result and the optional. An empty template id is an error.
TEST_F(RecordTemplateReconstructionServiceTest, TheDraftOfAFormIsReadBeforeARecordIsPouredIntoIt) {
    EXPECT_FALSE(service.getDraftForTemplate("t1").value().has_value());
    ASSERT_TRUE(drafts.saveDraft({"t1", 2, QStringLiteral("c1")}).isSuccess());
    const auto draft = service.getDraftForTemplate("t1");
    ASSERT_TRUE(draft.isSuccess());
    ASSERT_TRUE(draft.value().has_value());
    EXPECT_TRUE(draft.value()->hasData());
    EXPECT_EQ(test::errorOf(service.getDraftForTemplate("")), SavedRecordReconstructionError::draftLoadFailed);
}

// The request id is the record's id, a colon and the clock's time in microseconds. Moving the
// clock by one microsecond changes the ending from 000000 to 000001, so asking twice for the same
// record and form gives two ids that can be told apart. At an unchanged clock time both parts
// would be equal.
TEST_F(RecordTemplateReconstructionServiceTest, EachReusePayloadIsStampedWithTheMomentItWasAskedFor) {
    const SavedRecord record = test::savedRecordOf({fieldSnapshot("topic", "textInput", "Topic")});
    const SavedRecordTemplateCandidate form{
        liveTemplate("t1", "Weekly Check", {liveField("topic", FormFieldType::textInput, "Topic")}),
        {{"topic", "topic"}},
        true};
    const auto first = service.buildReusePayload(std::nullopt, record, form);
    clock.set(Timestamp::fromMicrosecondsSinceEpoch(clock.now().microsecondsSinceEpoch() + 1));
    const auto second = service.buildReusePayload(std::nullopt, record, form);
    ASSERT_TRUE(first.isSuccess() && second.isSuccess());
    EXPECT_EQ(first.value().requestId, "record-1:1717243200000000");
    EXPECT_EQ(second.value().requestId, "record-1:1717243200000001");
    EXPECT_EQ(second.value().mode, SavedRecordReuseMode::reuse);
}

}  // namespace
}  // namespace record_template_reconstruction_service_test
}  // namespace sk
