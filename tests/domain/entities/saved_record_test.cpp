/*
 * Checks what a saved record keeps through JSON and how a stored field snapshot is turned back
 * into a form field. Snapshots are converted one by one to pin the fallbacks for type, label,
 * texts and requiredness. sampleRecord() then supplies one richly filled record that the later
 * tests write, read back, compare or alter. Reading is expected to be lenient: damaged parts
 * become defaults or are left out, while the parts beside them survive.
 */
#include "domain/entities/custom_header_settings_json.h"
#include "domain/entities/saved_record.h"

#include "domain/entities/form_note_json.h"
#include "domain/entities/saved_record_json.h"

#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace sk {
namespace saved_record_test {
namespace {

using State = FormFieldRequirementState;

Timestamp at(std::int64_t micros) { return Timestamp::fromMicrosecondsSinceEpoch(micros); }

// Gives every field the id "f1" and a usable label unless told otherwise, so a test names just the
// type and options it is about.
FieldSnapshot snapshot(const char* type, const char* options = "{}", QString label = QStringLiteral("Name")) {
    FieldSnapshot field;
    field.id = QStringLiteral("f1");
    field.label = std::move(label);
    field.type = QString::fromLatin1(type);
    field.options = Json::parse(options);
    return field;
}

struct AliasCase {
    const char* text;
    std::optional<FormFieldType> type;
};

// Old and alternative names map onto the current types, and the type's own name works too.
// Matching is exact: "textarea" is read, while "Textarea" gives no type.
TEST(FieldSnapshotType, ReadsAliasesAndTypeNamesExactly) {
    const AliasCase cases[] = {
        {"text", FormFieldType::textInput},
        {"textarea", FormFieldType::textInput},
        {"boolean", FormFieldType::checkbox},
        {"multiselect", FormFieldType::checkboxGroup},
        {"list", FormFieldType::checkboxGroup},
        {"select", FormFieldType::dropdown},
        {"radio", FormFieldType::radioGroup},
        {"datetime", FormFieldType::dateTime},
        {"numeric", FormFieldType::number},
        {"integer", FormFieldType::number},
        {"float", FormFieldType::number},
        {"classSelector", FormFieldType::classSelector},
        {"logoHeader", FormFieldType::sectionHeader},
        {"Textarea", std::nullopt},
        {"sketch", std::nullopt},
        {"", std::nullopt},
    };
    for (const AliasCase& c : cases) {
        EXPECT_EQ(parseFieldSnapshotType(QString::fromLatin1(c.text)), c.type) << c.text;
    }
}

TEST(FieldSnapshotToFormField, UnknownTypeGivesNone) {
    EXPECT_FALSE(fieldSnapshotToFormField(snapshot("sketch")).has_value());
}

TEST(FieldSnapshotToFormField, TakesTextsFromTheSnapshotThenTheOptions) {
    // The padded texts show that label, description and moreInfo are trimmed. The options
    // themselves are carried over unchanged, spaces included.
    FieldSnapshot field = snapshot("textarea", R"({"description":"  From options ","moreInfo":" More "})",
                                   QStringLiteral("  Name  "));
    const auto converted = fieldSnapshotToFormField(field);
    ASSERT_TRUE(converted.has_value());
    EXPECT_EQ(converted->type, FormFieldType::textInput);
    EXPECT_EQ(converted->label, QStringLiteral("Name"));
    EXPECT_EQ(converted->description, QStringLiteral("From options"));
    EXPECT_EQ(converted->moreInfo, QStringLiteral("More"));
    EXPECT_EQ(converted->options, field.options);
    EXPECT_EQ(converted->order, 0);
    EXPECT_FALSE(converted->defaultValue.has_value());

    // A description on the snapshot wins over the one in the options, and is trimmed as well.
    field.description = QStringLiteral(" Own ");
    EXPECT_EQ(fieldSnapshotToFormField(field)->description, QStringLiteral("Own"));
}

// Trimming would leave nothing here and a plain text field has no configuration to lend a label,
// so the spaces are kept rather than an empty label.
TEST(FieldSnapshotToFormField, LabelOfSpacesStaysAsItIs) {
    const auto converted = fieldSnapshotToFormField(snapshot("textInput", "{}", QStringLiteral("   ")));
    EXPECT_EQ(converted->label, QStringLiteral("   "));
}

struct BlankLabelCase {
    const char* type;
    const char* options;
    const char* label;
    const char* expected;
};

// The order of choice is the field's own label, trimmed; then the label in the configuration; then
// a name for the kind of field. So "  " with fieldType "starChoices" gives "Star Choices", and a
// label of 7, which is no text, falls through to "Checkboxes".
TEST(FieldSnapshotToFormField, BlankLabelOfAConfiguredFieldTakesTheConfigurationsLabel) {
    const BlankLabelCase cases[] = {
        {"classSelector", R"({"version":3,"label":"Mood"})", "", "Mood"},
        {"classSelector", R"({"version":3,"fieldType":"starChoices"})", "  ", "Star Choices"},
        {"classSelector", R"({"version":3,"label":"Mood"})", " Own ", "Own"},
        {"fieldsList", R"({"version":1,"label":"Reading","items":[]})", "", "Reading"},
        {"fieldsList", R"({"version":1,"label":7,"items":[]})", "", "Checkboxes"},
    };
    for (const BlankLabelCase& c : cases) {
        const auto converted =
            fieldSnapshotToFormField(snapshot(c.type, c.options, QString::fromUtf8(c.label)));
        ASSERT_TRUE(converted.has_value()) << c.options;
        EXPECT_EQ(converted->label, QString::fromUtf8(c.expected)) << c.options;
    }
}

struct RequirednessCase {
    const char* type;
    const char* options;
    State expected;
};

// A valid fieldRequiredness decides first, then fieldRequired, then required, and with none of
// them the field is optional. An unknown word such as "bogus" is passed over, so the flag after it
// counts. For toggle and statistics the answer is notApplicable, even when a flag says true.
TEST(FieldSnapshotToFormField, ResolvesRequiredness) {
    const RequirednessCase cases[] = {
        {"textInput", R"({"fieldRequired":true})", State::required},
        {"textInput", R"({"required":true})", State::required},
        {"textInput", R"({"fieldRequired":false,"required":true})", State::optional},
        {"checkboxGroup", "{}", State::optional},
        {"toggle", "{}", State::notApplicable},
        {"statistics", R"({"fieldRequired":true})", State::notApplicable},
        {"textInput", R"({"fieldRequiredness":"optional","fieldRequired":true})", State::optional},
        {"textInput", R"({"fieldRequiredness":"bogus","fieldRequired":true})", State::required},
    };
    for (const RequirednessCase& c : cases) {
        const auto converted = fieldSnapshotToFormField(snapshot(c.type, c.options));
        ASSERT_TRUE(converted.has_value()) << c.type;
        EXPECT_EQ(converted->storedRequiredness, c.expected) << c.type << " " << c.options;
        // The answer is carried by storedRequiredness alone; the legacy flag stays off even when
        // the options held the older "required".
        EXPECT_FALSE(converted->legacyRequired);
    }
}

// A damaged flag is passed over like a missing one, so with fieldRequired "yes" and required true
// the second flag still makes the field required.
TEST(FieldSnapshotToFormField, AFlagThatIsNoBooleanCountsAsAbsentAndIsLoggedOnce) {
    test::LogCapture logs;
    const struct {
        const char* options;
        State expected;
    } cases[] = {
        {R"({"required":"yes"})", State::optional},
        {R"({"required":3})", State::optional},
        {R"({"fieldRequired":"yes","required":true})", State::required},
    };
    for (const auto& c : cases) {
        FieldSnapshot damaged = snapshot("textInput", c.options);
        // Set apart from the "f1" that snapshot() gives, so the log line counted below is about
        // these rows.
        damaged.id = QStringLiteral("damaged-flag");
        const auto converted = fieldSnapshotToFormField(damaged);
        ASSERT_TRUE(converted.has_value()) << c.options;
        EXPECT_EQ(converted->storedRequiredness, c.expected) << c.options;
        EXPECT_EQ(converted->label, QStringLiteral("Name"));
    }
    // The first two rows both damage "required" on the same field, so two readings must leave a
    // single line. The third row damages fieldRequired, and a line naming that option would not
    // match this prefix.
    const auto lines = logs.withPrefix("damaged value read as its default what=field=damaged-flag option=required");
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].level, LogLevel::warning);
    EXPECT_EQ(lines[0].component, "StoredValues");
}

// Fills both snapshots, students, values, notes and input states, so that a member lost on the way
// through JSON shows up as an unequal record. Returned new on each call, which lets a test alter
// its copy and compare with a fresh one.
SavedRecord sampleRecord() {
    SavedRecord record;
    record.id = QStringLiteral("r1");
    // This is 2025-03-04 14:05:00.000123 UTC. The last 123 microseconds would be lost if times
    // were stored to the millisecond.
    record.savedAt = at(1'741'097'100'000'123);
    record.status = RecordStatus::complete;
    record.source = RecordSource::import_;
    record.sourceReference = QStringLiteral("transit_table:t1");
    record.editedFromRecordId = QStringLiteral("r0");
    record.editedFromSavedAt = at(1'741'000'000'000'000);
    record.templateRefId = QStringLiteral("t1");
    record.classRefId = QStringLiteral("c1");
    TemplateSnapshot& t = record.templateSnapshot;
    t.title = QStringLiteral("Reading log");
    t.code = QStringLiteral("RL");
    t.version = 3;
    t.colorValue = 0xFF2196F3;
    t.createdAt = at(1'700'000'000'000'000);
    // The order matters: the class selector is first, and a later test removes the first field to
    // get a record without one.
    t.fields = {snapshot("classSelector", R"({"version":3,"label":"Mood"})"),
                snapshot("float", R"({"hasExplicitLabel":true,"ratio":0.5})")};
    t.formNote =
        formNoteFromJson(Json::parse(R"({"blocks":[{"id":"b1","type":"text","markdown":"Bring books"}]})"));
    t.headerEnabled = true;
    // The length is given because the bytes contain a zero; without it the array would end after
    // "PNG".
    t.headerImage = QByteArray("\x89PNG\x00\x01", 6);
    t.customHeaderSettings = customHeaderSettingsFromJson(Json::parse(R"({"contentCount":2})"));
    t.headerPaddingPx = 35;
    t.headerDividerLengthPercent = 100;
    t.footerImage = QByteArray("jpeg");
    t.pageNumbersEnabled = true;
    t.headerHeightPt = 72.5;
    t.oneLineExportHeightPt = 5.0;
    record.classSnapshot = ClassSnapshot{QStringLiteral("5 Amanah")};
    // One student has every detail and the other has none of the optional ones, so both a present
    // and an absent value go through JSON.
    record.students = {
        {QStringLiteral("s1"), QStringLiteral("Aina"), QStringLiteral("A01"), 0xFF00FF00, 42},
        {QStringLiteral("s2"), QStringLiteral("Badrul"), std::nullopt, std::nullopt, std::nullopt}};
    // Holds a text, a real with no fraction and an explicit null, each of which has to come back
    // as the same kind of value.
    record.valuesByStudentId = Json::parse(R"({"s1":{"f1":"/","f2":5.0},"s2":{"f1":null}})");
    record.commonValues = Json::parse(R"({"date":"2025-03-04","count":5})");
    record.notesByStudentId = {{QStringLiteral("s1"), QStringLiteral("Read well")}};
    record.inputStatesByStudentId = decodeStudentInputStates(
        Json::parse(R"({"s1":{"f1":{"touched":true,"lastChangedAt":"2025-03-04T14:05:00.000Z"}}})"));
    record.vasoRecFileSizeBytes = 2048;
    return record;
}

// The default record checks the opposite case to the sample, where the optional parts are unset.
TEST(SavedRecordJson, RoundTripsToAnEqualRecord) {
    const SavedRecord records[] = {sampleRecord(), SavedRecord{}};
    for (const SavedRecord& record : records) {
        const Json json = savedRecordToJson(record);
        EXPECT_EQ(savedRecordFromJson(json), record) << json.dump();
        // The second round goes through text as well, which catches a loss that the JSON tree in
        // memory would hide, such as 5.0 written as 5.
        EXPECT_EQ(savedRecordFromJson(*parseJson(dumpJson(json))), record);
    }
}

TEST(SavedRecordJson, KeepsRealsApartFromIntegers) {
    const Json json = savedRecordToJson(sampleRecord());
    // The stored value is 5.0. Read back as an integer it would no longer be the kind of number
    // that was saved.
    EXPECT_TRUE(json["valuesByStudentId"]["s1"]["f2"].is_number_float());
    EXPECT_EQ(json["source"], "import");
    EXPECT_EQ(json["status"], "complete");
}

// An unknown status reads as complete and an unreadable time as the default Timestamp. The source
// "import_" is accepted here although "import" is the form that gets written.
TEST(SavedRecordJson, ReadsLenientlyWithDefaults) {
    const SavedRecord record =
        savedRecordFromJson(Json::parse(R"({"status":"finished","source":"import_","savedAt":"nope"})"));
    EXPECT_EQ(record.status, RecordStatus::complete);
    EXPECT_EQ(record.source, RecordSource::import_);
    EXPECT_EQ(record.savedAt, Timestamp());
    EXPECT_FALSE(record.classSnapshot.has_value());
}

// These parts are typed objects in the record, but their stored JSON has to keep the member names
// and values they were read from.
TEST(SavedRecordJson, KeepsTheStoredFormOfTypedDocuments) {
    const Json json = savedRecordToJson(sampleRecord());
    EXPECT_EQ(json["inputStatesByStudentId"],
              Json::parse(R"({"s1":{"f1":{"touched":true,"lastChangedAt":"2025-03-04T14:05:00.000Z"}}})"));
    EXPECT_EQ(json["templateSnapshot"]["customHeaderSettings"]["contentCount"], 2);
    EXPECT_EQ(json["templateSnapshot"]["formNote"]["blocks"][0]["markdown"], "Bring books");
}

// Each document is damaged in its own way: a number for the blocks, a text for a count, a list for
// a map. Each falls back to its default alone, and the title beside them is still read.
TEST(SavedRecordJson, DamagedDocumentsOfTheSnapshotReadAsDefaults) {
    const TemplateSnapshot snapshot = templateSnapshotFromJson(
        Json::parse(R"({"title":"T","formNote":{"blocks":5},"customHeaderSettings":{"contentCount":"two"},)"
                    R"("customFooterSettings":[1]})"));
    EXPECT_EQ(snapshot.title, QStringLiteral("T"));
    EXPECT_EQ(snapshot.formNote, FormNote());
    EXPECT_EQ(snapshot.customHeaderSettings, TemplateSnapshot().customHeaderSettings);
    EXPECT_EQ(snapshot.customFooterSettings, TemplateSnapshot().customFooterSettings);
}

// Entries that are not maps are dropped where they stand: "f2" goes but "f1" stays, and "s2" goes
// as a whole.
TEST(SavedRecordJson, InputStatesAreReadAsStates) {
    const SavedRecord record = savedRecordFromJson(
        Json::parse(R"({"inputStatesByStudentId":{"s1":{"f1":{"touched":true},"f2":3},"s2":"x"}})"));
    const FieldInputStates* states = record.inputStatesByStudentId.find(QStringLiteral("s1"));
    // Stops the test when the student is missing, since the pointer is dereferenced next.
    ASSERT_NE(states, nullptr);
    EXPECT_EQ(states->size(), 1);
    EXPECT_TRUE(states->find(QStringLiteral("f1"))->touched);
    EXPECT_FALSE(record.inputStatesByStudentId.contains(QStringLiteral("s2")));
}

TEST(SavedRecordEquality, DiffersByOneNote) {
    SavedRecord other = sampleRecord();
    other.notesByStudentId[QStringLiteral("s1")] = QStringLiteral("Read very well");
    EXPECT_NE(other, sampleRecord());
}

// The same members in another order must compare equal, so equality cannot rest on the order in
// which they were read.
TEST(SavedRecordEquality, ComparesValuesByContent) {
    SavedRecord other = sampleRecord();
    other.commonValues = Json::parse(R"({"count":5,"date":"2025-03-04"})");
    EXPECT_EQ(other, sampleRecord());
}

// Reusable class data takes both a class selector field and a class snapshot. The snapshot is
// removed first, which leaves the field check true, and restored before the field goes.
TEST(SavedRecordClassData, NeedsAClassSelectorAndAClassSnapshot) {
    SavedRecord record = sampleRecord();
    record.classSnapshot.reset();
    EXPECT_TRUE(savedRecordHasClassSelectorField(record));
    EXPECT_FALSE(savedRecordHasReusableClassData(record));
    record.classSnapshot = ClassSnapshot{QStringLiteral("5 Amanah")};
    EXPECT_TRUE(savedRecordHasReusableClassData(record));
    record.templateSnapshot.fields.removeFirst();
    EXPECT_FALSE(savedRecordHasClassSelectorField(record));
}

// The text form carries the enumerator with its underscore, "import_", while the name parsed from
// storage is plain "import".
TEST(RecordEnums, NamesAndTextForms) {
    EXPECT_EQ(toText(RecordStatus::archived), QStringLiteral("RecordStatus.archived"));
    EXPECT_EQ(toText(RecordSource::import_), QStringLiteral("RecordSource.import_"));
    EXPECT_EQ(parseRecordSourceName(QStringLiteral("import")), RecordSource::import_);
    EXPECT_EQ(parseRecordSourceName(QStringLiteral("sync")), RecordSource::sync);
    EXPECT_FALSE(parseRecordStatusName(QStringLiteral("Draft")).has_value());
}

}  // namespace
}  // namespace saved_record_test
}  // namespace sk
