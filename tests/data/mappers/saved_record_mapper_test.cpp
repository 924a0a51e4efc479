/*
 * Checks the mapping between a saved record and its stored model, where per-student maps and page
 * settings are held as JSON texts and the class, students and form are held as snapshot models.
 * Reading accepts empty texts and some wrong shapes, but raises for damage in the record's values,
 * so that broken data is not taken for an empty record. Writing raises for values JSON cannot
 * express. Records mapped one after another may share equal snapshot models, so those models must
 * not be changed in place; storedRecord makes private copies for the tests that do.
 */
#include "data/mappers/saved_record_mapper.h"

#include "data/mappers/json_text.h"
#include "data/mappers/stored_json_text.h"
#include "data/models/record_fields.h"
#include "data/saved_record_sample.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace sk {
namespace saved_record_mapper_test {
namespace {

// The model that toModel returns is a temporary that lives until the end of the statement, so
// toEntity can read from it here.
SavedRecord roundTrip(const SavedRecord& record) {
    return SavedRecordModelMapper::toEntity(*SavedRecordEntityMapper::toModel(record));
}

// The tests damage the snapshot models in place, which the program never does to models that
// records share: these are the record's own.
SavedRecordModel storedRecord() {
    // Copying the model copies its pointers, so the snapshots are still shared at this point.
    SavedRecordModel model = *SavedRecordEntityMapper::toModel(test::sampleSavedRecord());
    // The template snapshot is copied first because the loop below replaces the field pointers
    // inside it; without this copy the loop would write into the shared snapshot.
    model.templateSnapshot = std::make_shared<TemplateSnapshotModel>(*model.templateSnapshot);
    for (auto& field : model.templateSnapshot->fields) field = std::make_shared<FieldSnapshotModel>(*field);
    // The model points to a const list, so a new list is filled and put in its place rather than
    // edited.
    StudentSnapshotModels students;
    for (const auto& student : *model.students) students.push_back(std::make_shared<StudentSnapshotModel>(*student));
    model.students = std::make_shared<const StudentSnapshotModels>(std::move(students));
    return model;
}

TEST(SavedRecordMapperTest, RoundTripGivesAnEqualRecord) {
    const SavedRecord original = test::sampleSavedRecord();
    EXPECT_EQ(roundTrip(original), original);

    // Sets little beyond the id, status, source and deletion time, so the remaining members go
    // through the mapping with their default values.
    SavedRecord bare;
    bare.id = QStringLiteral("r2");
    bare.status = RecordStatus::draft;
    bare.source = RecordSource::sync;
    bare.deletedAt = test::sampleTime(5);
    EXPECT_EQ(roundTrip(bare), bare);
}

TEST(SavedRecordMapperTest, WritesTheMapsAsCompactJsonInTheirOrder) {
    const SavedRecordModel model = storedRecord();
    EXPECT_EQ(model.statusIndex, 1);
    EXPECT_EQ(model.sourceIndex, 1);
    // The values keep s2 before s1, the order of the sample, so a writer that sorted its keys
    // would fail here. The nested list and object and the null must survive too.
    EXPECT_EQ(model.valuesByStudentIdJson,
              R"({"s2":{"f1":87.5,"f2":"Baik","f3":[1,"a",null],"f4":{"x":true}},"s1":{"f1":40,"f2":null}})");
    EXPECT_EQ(model.commonValuesJson, R"({"date":"2024-03-09","teacher":"Aminah"})");
    EXPECT_EQ(model.notesByStudentIdJson, R"({"s1":"Absent on Monday","s2":""})");
    EXPECT_EQ(
        model.inputStatesByStudentIdJson,
        R"({"s2":{"f1":{"touched":true,"lastChangedAt":"2024-03-09T15:43:20.000Z"},"f2":{"touched":false}}})");
    EXPECT_EQ(model.templateSnapshot->formNoteJson.toStdString(),
              R"({"schemaVersion":1,"blocks":[{"id":"n1","type":"text","markdown":"**Bring** a pencil"}]})");
}

// These values are expected to come back changed, so a plain round-trip comparison would not do.
// Header settings come back sanitized, times come back in UTC, and absent image-pick flags come
// back as false.
TEST(SavedRecordMapperTest, NormalisesWhatTheStoreNormalises) {
    SavedRecord record = test::sampleSavedRecord();
    record.templateSnapshot.customHeaderSettings.contentCount = 5;
    FieldInputStates states;
    states.insert(QStringLiteral("f1"), StudentFieldInputState{true, test::sampleTime(1'000).toLocal()});
    record.inputStatesByStudentId = {};
    record.inputStatesByStudentId.insert(QStringLiteral("s1"), states);

    const SavedRecord read = roundTrip(record);
    EXPECT_EQ(read.templateSnapshot.customHeaderSettings,
              sanitizeCustomHeaderSettings(record.templateSnapshot.customHeaderSettings));
    // Shows that sanitizing really changes the count of 5; without this the comparison above could
    // pass with nothing normalised.
    EXPECT_NE(read.templateSnapshot.customHeaderSettings.contentCount, 5);
    const auto* state = read.inputStatesByStudentId.find(QStringLiteral("s1"))->find(QStringLiteral("f1"));
    ASSERT_TRUE(state->lastChangedAt.has_value());
    // QDateTime compares instants whatever their time zone, so the equality below would also hold
    // for a local time. The zone needs its own check.
    EXPECT_TRUE(state->lastChangedAt->isUtc());
    EXPECT_EQ(*state->lastChangedAt, test::sampleTime(1'000));

    SavedRecordModel model = storedRecord();
    model.templateSnapshot->headerImagePickEnabled = std::nullopt;
    model.templateSnapshot->footerImagePickEnabled = std::nullopt;
    const TemplateSnapshot snapshot = SavedRecordModelMapper::toEntity(model).templateSnapshot;
    EXPECT_FALSE(snapshot.headerImagePickEnabled);
    EXPECT_FALSE(snapshot.footerImagePickEnabled);
}

TEST(SavedRecordMapperTest, EmptyTextsGiveEmptyMapsAndNotesTakeTheirTextForm) {
    SavedRecordModel model = storedRecord();
    model.valuesByStudentIdJson.clear();
    model.commonValuesJson.clear();
    model.inputStatesByStudentIdJson.clear();
    // Notes are read as text whatever their JSON type: null gives an empty text and the number 7
    // gives "7". The student with the null note stays in the map.
    model.notesByStudentIdJson = QStringLiteral(R"({"s1":null,"s2":7,"s3":"Hadir"})");
    model.templateSnapshot->fields.front()->optionsJson.clear();
    const SavedRecord record = SavedRecordModelMapper::toEntity(model);
    EXPECT_EQ(record.valuesByStudentId, Json::object());
    EXPECT_EQ(record.commonValues, Json::object());
    EXPECT_TRUE(record.inputStatesByStudentId.isEmpty());
    const QMap<QString, QString> notes{{QStringLiteral("s1"), QString()},
                                       {QStringLiteral("s2"), QStringLiteral("7")},
                                       {QStringLiteral("s3"), QStringLiteral("Hadir")}};
    EXPECT_EQ(record.notesByStudentId, notes);
    EXPECT_EQ(record.templateSnapshot.fields.front().options, Json::object());
}

// Readable states are picked out one by one. For s1, f1 is a bare true and is dropped, while f2 is
// an object and is kept. Nothing readable remains for s2, and s3 is a list, so neither student
// appears and the map has one entry.
TEST(SavedRecordMapperTest, InputStatesKeepOnlyWhatIsReadable) {
    SavedRecordModel model = storedRecord();
    model.inputStatesByStudentIdJson =
        QStringLiteral(R"({"s1":{"f1":true,"f2":{"touched":true}},"s2":{"f1":3},"s3":[]})");
    const StudentInputStates states = SavedRecordModelMapper::toEntity(model).inputStatesByStudentId;
    ASSERT_EQ(states.size(), 1);
    const FieldInputStates* s1 = states.find(QStringLiteral("s1"));
    ASSERT_NE(s1, nullptr);
    EXPECT_EQ(s1->size(), 1);
    EXPECT_TRUE(s1->find(QStringLiteral("f2"))->touched);
}

// Page settings only affect how the form looks around its values, and the reader is lenient with
// their shape: a list, a number or an empty text gives default settings. Text that does not parse
// still fails the whole record.
TEST(SavedRecordMapperTest, PageSettingsOfTheWrongShapeFallBackButTextThatIsNotJsonFails) {
    SavedRecordModel model = storedRecord();
    model.templateSnapshot->formNoteJson = QStringLiteral("[]");
    model.templateSnapshot->customHeaderSettingsJson = QStringLiteral("3");
    model.templateSnapshot->customFooterSettingsJson.clear();
    const TemplateSnapshot snapshot = SavedRecordModelMapper::toEntity(model).templateSnapshot;
    EXPECT_EQ(snapshot.formNote, FormNote{});
    EXPECT_EQ(snapshot.customHeaderSettings, CustomHeaderSettings{});
    EXPECT_EQ(snapshot.customFooterSettings, CustomFooterSettings{});

    for (QString TemplateSnapshotModel::*part :
         {&TemplateSnapshotModel::formNoteJson, &TemplateSnapshotModel::customHeaderSettingsJson,
          &TemplateSnapshotModel::customFooterSettingsJson}) {
        // A new model for each pass, so the one spoilt part is the sole reason for the error.
        SavedRecordModel broken = storedRecord();
        (*broken.templateSnapshot).*part = QStringLiteral(R"({"schemaVersion":1,"blo)");
        EXPECT_THROW(SavedRecordModelMapper::toEntity(broken), JsonError);
    }
}

struct DamagedCase {
    const char* name;
    void (*damage)(SavedRecordModel&);
};

// The record's own data is treated more strictly than its page settings: valid JSON of the wrong
// shape raises as well, as with a list for the values or a number for one student's values. Field
// options belong to this strict group, so "[]" fails where an empty text is read as an empty
// object.
TEST(SavedRecordMapperTest, DamagedRecordsRaiseInsteadOfBeingRepaired) {
    const DamagedCase cases[] = {
        {"values not JSON", [](SavedRecordModel& m) { m.valuesByStudentIdJson = "{"; }},
        {"values a list", [](SavedRecordModel& m) { m.valuesByStudentIdJson = "[]"; }},
        {"student values a number", [](SavedRecordModel& m) { m.valuesByStudentIdJson = R"({"s1":1})"; }},
        {"common values a list", [](SavedRecordModel& m) { m.commonValuesJson = QStringLiteral("[1]"); }},
        {"notes a text", [](SavedRecordModel& m) { m.notesByStudentIdJson = QStringLiteral(R"("x")"); }},
        {"input states not JSON",
         [](SavedRecordModel& m) { m.inputStatesByStudentIdJson = QStringLiteral("nope"); }},
        {"options a list",
         [](SavedRecordModel& m) { m.templateSnapshot->fields.front()->optionsJson = QStringLiteral("[]"); }},
    };
    for (const DamagedCase& c : cases) {
        SavedRecordModel model = storedRecord();
        c.damage(model);
        EXPECT_THROW(SavedRecordModelMapper::toEntity(model), JsonError) << c.name;
    }
}

// Status fails at 3 and at -1, so both ends of the range are checked. In the last pair status 1 is
// valid, which leaves source 3 as the cause. The error is StoredRecordError, not JsonError,
// because the number is readable but names nothing.
TEST(SavedRecordMapperTest, StatusOrSourceOutsideItsListFailsTheMapping) {
    // The first element spells out std::pair so that the list's element type can be deduced; the
    // other braces follow from it.
    for (const auto& [status, source] : {std::pair{3, 0}, {-1, 0}, {1, 3}}) {
        SavedRecordModel model = storedRecord();
        model.statusIndex = status;
        model.sourceIndex = source;
        EXPECT_THROW(SavedRecordModelMapper::toEntity(model), StoredRecordError) << status << "/" << source;
    }
}

TEST(SavedRecordMapperTest, AValueWithoutAJsonTextFailsTheMappingInsteadOfBecomingNull) {
    const double notANumber = std::numeric_limits<double>::quiet_NaN();
    SavedRecord record = test::sampleSavedRecord();
    record.valuesByStudentId["s1"]["f1"] = notANumber;
    EXPECT_THROW(SavedRecordEntityMapper::toModel(record), JsonEncodingError);

    // The record is rebuilt before each case, since a bad value left over from the one before
    // would raise by itself and hide a missing check.
    record = test::sampleSavedRecord();
    record.commonValues["date"] = std::numeric_limits<double>::infinity();
    EXPECT_THROW(SavedRecordEntityMapper::toModel(record), JsonEncodingError);

    record = test::sampleSavedRecord();
    record.templateSnapshot.fields.front().options["max"] = notANumber;
    EXPECT_THROW(SavedRecordEntityMapper::toModel(record), JsonEncodingError);

    record = test::sampleSavedRecord();
    record.valuesByStudentId["s1"]["f2"] = std::string("\xff\xfe");
    EXPECT_THROW(SavedRecordEntityMapper::toModel(record), JsonEncodingError);
}

// Records mapped one after another share the parts they hold alike, and each still maps back to
// itself alone, whatever the record before it held.
TEST(SavedRecordMapperTest, RecordsMappedInTurnShareEqualPartsAndKeepTheirOwn) {
    // One change made to the second record, with the parts that both models must still hold as the
    // same object afterwards. The fields are part of the template snapshot, so a changed field
    // means sameFields and sameSnapshot are both false, while a new header height replaces the
    // snapshot and keeps the fields shared.
    struct Case {
        const char* name;
        std::function<void(SavedRecord&)> change;
        bool sameStudents;
        bool sameClass;
        bool sameFields = true;
        bool sameSnapshot = true;
    };
    // Students are shared as a whole list: renaming one, changing a colour or swapping two of them
    // gives the second record a list of its own. The class is shared separately, so renaming it
    // leaves the student list shared.
    const std::vector<Case> cases{
        {"the same class and students", [](SavedRecord&) {}, true, true},
        {"a student renamed", [](SavedRecord& r) { r.students[1].displayName = QStringLiteral("Ali bin Abu"); }, false, true},
        {"a student's colour", [](SavedRecord& r) { r.students[0].colorValue = 0xFF123456; }, false, true},
        {"a student's code dropped", [](SavedRecord& r) { r.students[0].studentCode = std::nullopt; }, false, true},
        {"the students reordered", [](SavedRecord& r) { std::swap(r.students[0], r.students[1]); }, false, true},
        {"no students", [](SavedRecord& r) { r.students.clear(); }, false, true},
        {"the class renamed", [](SavedRecord& r) { r.classSnapshot = ClassSnapshot{QStringLiteral("5 Cerdas")}; }, true, false},
        {"a field relabelled and a note", [](SavedRecord& r) {
             r.templateSnapshot.fields[0].label = QStringLiteral("Markah");
             r.notesByStudentId = {{QStringLiteral("s1"), QStringLiteral("Late")}};
         }, true, true, false, false},
        {"a field's options", [](SavedRecord& r) { r.templateSnapshot.fields[1].options = Json{{"maxLength", 40}}; },
         true, true, false, false},
        {"the header's height", [](SavedRecord& r) { r.templateSnapshot.headerHeightPt = 72.0; }, true, true, true, false},
        {"the header image", [](SavedRecord& r) { r.templateSnapshot.headerImage = QByteArray("GIF89a", 6); },
         true, true, true, false},
        {"the form's creation time", [](SavedRecord& r) { r.templateSnapshot.createdAt = test::sampleTime(1); },
         true, true, true, false},
        {"the footer's padding", [](SavedRecord& r) { r.templateSnapshot.footerPaddingPx = 12; }, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The two samples are built separately and have different ids, so any shared part was
        // matched by its content.
        const SavedRecord first = test::sampleSavedRecord(QStringLiteral("r-first"));
        SavedRecord second = test::sampleSavedRecord(QStringLiteral("r-second"));
        c.change(second);
        // The order matters: the second record is mapped straight after the first, so it can take
        // over equal parts. From the second row on, the first record itself follows a changed one
        // and must not pick up that change.
        const auto firstModel = SavedRecordEntityMapper::toModel(first);
        const auto secondModel = SavedRecordEntityMapper::toModel(second);
        // Both are read back after both were written, so a second mapping that altered a part
        // shared with the first would show here.
        EXPECT_EQ(SavedRecordModelMapper::toEntity(*firstModel), first);
        EXPECT_EQ(SavedRecordModelMapper::toEntity(*secondModel), second);
        // With no students there is no list worth comparing, so the empty case counts as not
        // shared whatever the two pointers hold.
        EXPECT_EQ(!second.students.isEmpty() && firstModel->students == secondModel->students, c.sameStudents);
        EXPECT_EQ(firstModel->classSnapshot == secondModel->classSnapshot, c.sameClass);
        EXPECT_EQ(firstModel->templateSnapshot->fields == secondModel->templateSnapshot->fields, c.sameFields);
        EXPECT_EQ(firstModel->templateSnapshot == secondModel->templateSnapshot, c.sameSnapshot);
        // No row changes the custom header settings or the first field's options, so these texts
        // must use the same buffer even where the snapshot or field around them is new. For
        // example, relabelling the first field gives a new field model that still reuses its
        // options text.
        EXPECT_TRUE(firstModel->templateSnapshot->customHeaderSettingsJson.isSharedWith(
            secondModel->templateSnapshot->customHeaderSettingsJson));
        EXPECT_TRUE(firstModel->templateSnapshot->fields[0]->optionsJson.isSharedWith(
            secondModel->templateSnapshot->fields[0]->optionsJson));
    }
}

}  // namespace
}  // namespace saved_record_mapper_test
}  // namespace sk
