/*
 * Exercises one shared const compiler service along the path of a compile: picking a source
 * template by its class selector, pointing a config at it, judging saved records against it, then
 * reading filter values, dates and labels from those records. Fixtures build the templates and
 * records in memory, and each case alters just the part it is about. Log output is captured where
 * wording matters, since messages carry ids but no titles, class names or student names.
 * Table-driven tests stream the row's name or input into the failure message, so a failing row can
 * be found.
 */
#include "application/compiler/class_selector_records_compiler_service.h"

#include "compiler_fixtures.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace sk {
namespace class_selector_records_compiler_service_test {
namespace {

using Issue = RecordsCompilerEligibilityIssue;
using Type = FormFieldType;
using test::classSelectorOptions;
using test::compilableRecord;
using test::fieldOf;
using test::sourceTemplate;
using test::templateOf;
using test::withCommonValue;

// Shared by all tests below, so they may call const methods alone and no test can leave state
// behind for the next.
const ClassSelectorRecordsCompilerService kCompiler;

// Keeps the order of the list, so comparing ids also checks order, and a failure prints short ids
// instead of whole objects.
QStringList idsOf(const QList<FormTemplate>& templates) {
    QStringList ids;
    for (const FormTemplate& each : templates) ids.append(each.id);
    return ids;
}

QStringList idsOf(const QList<SavedRecord>& records) {
    QStringList ids;
    for (const SavedRecord& each : records) ids.append(each.id);
    return ids;
}

// Lists the pairs in the map's iteration order, so an expectation fails on wrong order as well as
// on wrong keys or labels.
QList<std::pair<QString, QString>> entriesOf(const OrderedMap<QString>& map) {
    return QList<std::pair<QString, QString>>(map.begin(), map.end());
}

// Builds configs by way of fromMap, so a key left out of the JSON text is tested as an absent key
// and not as a value set by hand.
ClassSelectorRecordsCompilerConfig configFrom(const char* json) {
    return ClassSelectorRecordsCompilerConfig::fromMap(Json::parse(json));
}

// A source needs a class selector with current options. Version 3.0, written as a real number, is
// accepted, while options holding just slotA and no version are not.
TEST(ClassSelectorRecordsCompilerServiceTest,
     OnlyTemplatesWithACurrentClassSelectorThatDoesNotCompileAreSources) {
    // Built like an accepted source apart from deletedAt, so the deletion mark is the sole reason
    // it can drop out.
    FormTemplate deleted = sourceTemplate("deleted", "Deleted");
    deleted.deletedAt = Timestamp::fromMicrosecondsSinceEpoch(1);
    const QList<FormTemplate> templates = {
        sourceTemplate("plain", "Plain"),
        templateOf("real-version", "Real version",
                   {fieldOf("cs", Type::classSelector, "", Json::parse(R"({"version":3.0})"))}),
        templateOf("legacy", "Legacy",
                   {fieldOf("cs", Type::classSelector, "", Json::parse(R"({"slotA":{}})"))}),
        templateOf("compiling", "Compiling",
                   {fieldOf("cs", Type::classSelector, "", classSelectorOptions(true))}),
        // Only the first current class selector counts.
        templateOf("first-compiles", "First compiles",
                   {fieldOf("a", Type::classSelector, "", classSelectorOptions(true)),
                    fieldOf("b", Type::classSelector, "", classSelectorOptions())}),
        templateOf("no-selector", "No selector", {fieldOf("t", Type::textInput)}),
        deleted,
    };
    // Two of the seven templates remain, in input order. The template whose second selector would
    // qualify is still left out, because its first one compiles.
    EXPECT_EQ(idsOf(kCompiler.availableSourceTemplates(templates)), (QStringList{"plain", "real-version"}));
    // Finding the selector field is separate from being a source: this template is rejected above,
    // yet its first field "a" is still returned. The indexes follow the list order, so a template
    // inserted in the middle shifts them.
    EXPECT_EQ(kCompiler.resolveSourceTemplateClassSelectorField(templates[4])->id, QStringLiteral("a"));
    EXPECT_FALSE(kCompiler.resolveSourceTemplateClassSelectorField(templates[2]));
}

// Spaces around ids and titles are ignored, but case counts: "Weekly Quiz" finds the stored "
// Weekly Quiz ", while "weekly quiz" finds nothing. In the first row the id points to t2 and the
// title to t1, and the id wins.
TEST(ClassSelectorRecordsCompilerServiceTest, TheConfiguredSourceIsFoundByIdElseByTitle) {
    const QList<FormTemplate> templates = {sourceTemplate("t1", " Weekly Quiz "),
                                           sourceTemplate("t2", "Spelling")};
    const struct {
        const char* config;
        std::optional<QString> expected;
    } rows[] = {
        {R"({"sourceTemplateId":" t2 ","sourceTemplateTitle":"Weekly Quiz"})", "t2"},
        // A configured id that is gone never falls back to the title.
        {R"({"sourceTemplateId":"gone","sourceTemplateTitle":"Weekly Quiz"})", std::nullopt},
        {R"({"sourceTemplateTitle":"Weekly Quiz"})", "t1"},
        {R"({"sourceTemplateTitle":"weekly quiz"})", std::nullopt},
        {R"({})", std::nullopt},
    };
    for (const auto& row : rows) {
        const auto resolved = kCompiler.resolveConfiguredSourceTemplate(templates, configFrom(row.config));
        // A missing template becomes nullopt, so one comparison covers both found and not found
        // without dereferencing an empty result.
        EXPECT_EQ(resolved ? std::optional(resolved->id) : std::nullopt, row.expected) << row.config;
    }
}

TEST(ClassSelectorRecordsCompilerServiceTest, SourceResolutionLogsIdsButNoTitles) {
    // Has to exist before the calls below, whose messages it collects.
    const test::LogCapture logs;
    const QList<FormTemplate> templates = {sourceTemplate("t1", "Weekly Quiz")};
    (void)kCompiler.resolveEffectiveSourceTemplate(templates,
                                                   configFrom(R"({"sourceTemplateTitle":"Weekly Quiz"})"));
    (void)kCompiler.resolveEffectiveSourceTemplate(templates, configFrom(R"({"sourceTemplateId":"gone"})"));
    (void)kCompiler.resolveEffectiveSourceTemplate(templates,
                                                   configFrom(R"({"sourceTemplateTitle":"Spelling"})"));

    QStringList messages;
    for (const LogRecord& record : logs.records()) {
        EXPECT_EQ(record.component, QStringLiteral("RecordsCompiler"));
        messages.append(record.message);
    }
    // The three calls log one, two and two messages. A failed lookup first gives its own reason
    // and then the general line. The failed id is quoted, but the failed title is not.
    EXPECT_EQ(messages,
              (QStringList{"Resolved configured source template by title: t1",
                           "Configured source template id gone was not found in current templates list",
                           "No effective source template could be resolved",
                           "Configured source template title was not found in current templates list",
                           "No effective source template could be resolved"}));
}

// A field's own label is used with its outer spaces removed. Unlabelled fields get the type name
// and a number counted per type, and labelled ones do not use up a number: d1, Visit, d2 gives
// "Date - 1", "Visit", "Date - 2".
TEST(ClassSelectorRecordsCompilerServiceTest, ConnectableFieldsAreNamedByLabelOrByTypeAndCount) {
    const FormTemplate source = templateOf(
        "t", "T",
        {fieldOf("d1", Type::date), fieldOf("visit", Type::date, " Visit "), fieldOf("dt1", Type::dateTime),
         fieldOf("d2", Type::date), fieldOf("name", Type::textInput),
         fieldOf("pick", Type::dropdown, "Group"), fieldOf("radio", Type::radioGroup),
         fieldOf("cls", Type::classesDropdown), fieldOf("n", Type::number)});

    EXPECT_EQ(entriesOf(kCompiler.connectedDateFieldLabelsForTemplate(&source, "Date", "Date & Time")),
              (QList<std::pair<QString, QString>>{
                  {"d1", "Date - 1"}, {"visit", "Visit"}, {"dt1", "Date & Time - 1"}, {"d2", "Date - 2"}}));
    EXPECT_EQ(entriesOf(kCompiler.connectedLabelFieldLabels(source.fields, "Text Input")),
              (QList<std::pair<QString, QString>>{{"name", "Text Input - 1"}}));
    // The four type names are given by position, so swapping two would still compile and mislabel
    // fields. The result follows the order of the fields, not of these names, and leaves out date
    // and number fields.
    EXPECT_EQ(entriesOf(kCompiler.filterFieldLabelsForTemplate(
                  &source, {"Classes Dropdown", "Dropdown", "Radio Group", "Text Input"})),
              (QList<std::pair<QString, QString>>{{"name", "Text Input - 1"},
                                                  {"pick", "Group"},
                                                  {"radio", "Radio Group - 1"},
                                                  {"cls", "Classes Dropdown - 1"}}));
    // A null template is a valid input here and yields empty results.
    EXPECT_TRUE(kCompiler.availableFilterFieldsForTemplate(nullptr).isEmpty());
    EXPECT_TRUE(kCompiler.connectedDateFieldLabelsForTemplate(nullptr, "Date", "Date & Time").isEmpty());
}

// A requested field id is kept if the new template has it; otherwise each kind of field has its
// own fallback. The date becomes unset, the label takes the first text input, and the filter goes
// back to the current config's field if the new template has that.
TEST(ClassSelectorRecordsCompilerServiceTest, PointingAtANewSourceKeepsOnlyTheFieldsItHas) {
    const FormTemplate withFields =
        templateOf("new", " New ",
                   {fieldOf("when", Type::date), fieldOf("note", Type::textInput),
                    fieldOf("topic", Type::dropdown), fieldOf("note2", Type::textInput)});
    const FormTemplate bare = templateOf("bare", "Bare", {fieldOf("when", Type::date)});
    // The filter id is padded with spaces and the label id "x" exists in neither template. So in
    // the fallback row "topic" can be carried over after trimming, while the label has to move on
    // to "note". The remaining settings are there to show that they survive the change.
    const ClassSelectorRecordsCompilerConfig current = configFrom(
        R"({"enabled":true,"maxRecords":5,"showDate":true,"sourceTemplateId":"old","filterFieldId":" topic ",)"
        R"("useCustomLabel":true,"customLabelFieldId":"x","dateHeaderLabel":"Day"})");
    const struct {
        const char* name;
        const FormTemplate* chosen;
        std::optional<QString> date;
        std::optional<QString> label;
        std::optional<QString> filter;
        std::optional<QString> wantDate;
        bool wantUseLabel;
        std::optional<QString> wantLabel;
        std::optional<QString> wantFilter;
    } rows[] = {
        {"all requested fields exist", &withFields, "when", "note2", "note", "when", true, "note2", "note"},
        {"unknown requests fall back", &withFields, "gone", "gone", "gone", std::nullopt, true, "note",
         "topic"},
        {"no text inputs switch the label off", &bare, "when", "note", std::nullopt, "when", false,
         std::nullopt, std::nullopt},
    };
    for (const auto& row : rows) {
        // Date, label and filter ids share one type, so mixing them up would compile. The rows ask
        // for different ids in each place to expose a swap.
        const ClassSelectorRecordsCompilerConfig updated = kCompiler.updatedConfigForSourceTemplateSelection(
            row.date, current, row.label, *row.chosen, row.filter);
        EXPECT_EQ(updated.sourceTemplateId, row.chosen->id) << row.name;
        EXPECT_EQ(updated.sourceTemplateTitle, row.chosen->title) << row.name;
        EXPECT_EQ(updated.connectedDateFieldId, row.wantDate) << row.name;
        // The current config has the custom label on, so false in the "bare" row shows that a
        // template without text inputs turns it off.
        EXPECT_EQ(updated.useCustomLabel, row.wantUseLabel) << row.name;
        EXPECT_EQ(updated.customLabelFieldId, row.wantLabel) << row.name;
        EXPECT_EQ(updated.filterFieldId, row.wantFilter) << row.name;
        EXPECT_TRUE(updated.enabled && updated.showDate) << row.name;
        EXPECT_EQ(updated.maxRecords, 5) << row.name;
        EXPECT_EQ(updated.dateHeaderLabel, QStringLiteral("Day")) << row.name;
    }
}

// An empty issue means the record is expected to be eligible. The class id is a plain string, so
// an empty one stands for no class selected.
struct EligibilityCase {
    const char* name;
    SavedRecord record;
    std::optional<QString> sourceId;
    std::optional<QString> sourceTitle;
    QString classId;
    std::optional<QString> className;
    std::optional<Issue> issue;
};

// Starts from a fresh eligible record on every call, so a change made for one row cannot leak into
// another.
SavedRecord changed(const std::function<void(SavedRecord&)>& change) {
    SavedRecord record = compilableRecord();
    change(record);
    return record;
}

// The first failing check decides the issue, so rows that break several rules pin down the order.
// The deleted row also has no students and no configured source, yet must report deletedRecord.
TEST(ClassSelectorRecordsCompilerServiceTest, RecordsAreJudgedInOrderOfTheChecks) {
    const SavedRecord plain = compilableRecord();
    // Removes the class id so that the snapshot's name is what gets compared. While a record has a
    // class id, the id decides: c4b against c4a fails although both are called 4A. If no name is
    // selected either, as in the "5B" row without a class name, the class check passes.
    const auto noClassRef = [](const char* snapshotName) {
        return changed([snapshotName](SavedRecord& r) {
            r.classRefId.reset();
            r.classSnapshot = ClassSnapshot{QString::fromUtf8(snapshotName)};
        });
    };
    // A blank source id counts as not configured. The title is consulted just when the record has
    // no template reference, so "spelling" is a mismatch even with the right title beside it.
    const EligibilityCase rows[] = {
        {"eligible", plain, "quiz", std::nullopt, "c4a", "4A", std::nullopt},
        {"deleted before anything else", changed([](SavedRecord& r) {
             r.deletedAt = Timestamp::fromMicrosecondsSinceEpoch(1);
             r.students.clear();
         }),
         std::nullopt, std::nullopt, "c4a", "4A", Issue::deletedRecord},
        {"nothing configured", plain, " ", std::nullopt, "c4a", "4A", Issue::missingRecordType},
        {"another template", plain, "spelling", "Weekly Quiz", "c4a", "4A", Issue::mismatchedRecordType},
        {"no template reference matches by title", changed([](SavedRecord& r) { r.templateRefId.reset(); }),
         "quiz", " Weekly Quiz ", "c4a", "4A", std::nullopt},
        {"no current class selector", changed([](SavedRecord& r) {
             // Version 2 is not current, so the record counts as having no class selector at all.
             // This relies on the selector being the first field of the fixture's snapshot.
             r.templateSnapshot.fields[0].options = Json::parse(R"({"version":2})");
         }),
         "quiz", std::nullopt, "c4a", "4A", Issue::missingClassSelector},
        {"its class selector compiles",
         changed([](SavedRecord& r) { r.templateSnapshot.fields[0].options = classSelectorOptions(true); }),
         "quiz", std::nullopt, "c4a", "4A", Issue::compilerEnabled},
        {"another class of the same name", plain, "quiz", std::nullopt, "c4b", "4A", Issue::mismatchedClass},
        {"a class id and none selected", plain, "quiz", std::nullopt, "", std::nullopt,
         Issue::mismatchedClass},
        {"class name with spaces", noClassRef(" 4A "), "quiz", std::nullopt, "c4a", "4A", std::nullopt},
        {"no class name selected", noClassRef("5B"), "quiz", std::nullopt, "c4a", std::nullopt, std::nullopt},
        {"another class name", noClassRef("5B"), "quiz", std::nullopt, "c4a", "4A", Issue::mismatchedClass},
        {"no students", changed([](SavedRecord& r) { r.students.clear(); }), "quiz", std::nullopt, "c4a",
         "4A", Issue::noStudents},
    };
    for (const EligibilityCase& row : rows) {
        const RecordsCompilerEligibility verdict =
            kCompiler.evaluateRecord(row.record, row.sourceId, row.sourceTitle, row.classId, row.className);
        EXPECT_EQ(verdict.issue, row.issue) << row.name;
        // Keeps the two views of a verdict in step: eligible exactly when no issue is set.
        EXPECT_EQ(verdict.isEligible(), !row.issue) << row.name;
    }
}

TEST(ClassSelectorRecordsCompilerServiceTest, EligibleRecordsKeepTheirOrderAndTheLogsNameNoOne) {
    const test::LogCapture logs;
    SavedRecord deleted = compilableRecord("r2");
    deleted.deletedAt = Timestamp::fromMicrosecondsSinceEpoch(1);
    SavedRecord otherClass = compilableRecord("r3");
    otherClass.classRefId = QStringLiteral("c5b");
    // A second record with the same fault, so that the summary has to count 2 for one reason
    // instead of listing it twice.
    SavedRecord alsoOtherClass = otherClass;
    alsoOtherClass.id = QStringLiteral("r4");
    // The order is r1, r3, r2, r4, r5. The rejected records sit between the two eligible ones, so
    // dropping them must not disturb the order of the rest.
    const QList<SavedRecord> records = {compilableRecord("r1"), otherClass, deleted, alsoOtherClass,
                                        compilableRecord("r5")};

    EXPECT_EQ(idsOf(kCompiler.eligibleRecords(records, "quiz", "Weekly Quiz", "c4a", "4A")),
              (QStringList{"r1", "r5"}));

    const auto verdicts = logs.withPrefix("Record ");
    // Stops the test on a wrong count, since reading verdicts[1] below would otherwise go out of
    // range. There is one verdict per input record, and index 1 is r3.
    ASSERT_EQ(verdicts.size(), 5);
    EXPECT_EQ(verdicts[1].message,
              QStringLiteral("Record r3 => rejected:mismatchedClass | recordTemplateRefId=quiz "
                             "recordClassRefId=c5b selectedClassId=c4a "
                             "requiredSourceTemplateId=quiz"));
    const auto summary = logs.withPrefix("Eligibility summary");
    ASSERT_EQ(summary.size(), 1);
    // The counts add up: 2 eligible, 2 of another class and 1 deleted make 5. The reasons appear
    // in the order in which the input list first meets them, r3 before r2.
    EXPECT_EQ(
        summary[0].message,
        QStringLiteral("Eligibility summary: input=5 eligible=2 selectedClassId=c4a sourceTemplateId=quiz "
                       "rejections={RecordsCompilerEligibilityIssue.mismatchedClass: 2, "
                       "RecordsCompilerEligibilityIssue.deletedRecord: 1}"));
    // The title and class name are passed into the call above, so a message echoing its arguments
    // would fail here. The search is case-sensitive, so the logged id c4a does not count as the
    // name 4A.
    for (const LogRecord& record : logs.records()) {
        for (const char* content : {"Weekly Quiz", "4A", "Aminah"})
            EXPECT_FALSE(record.message.contains(QString::fromUtf8(content))) << record.message.toStdString();
    }
}

// With no rejections the braces are still printed, so the line keeps its shape. Source title and
// class name are left out, which shows that ids alone are enough for a match.
TEST(ClassSelectorRecordsCompilerServiceTest, ASummaryWithoutRejectionsShowsEmptyBraces) {
    const test::LogCapture logs;
    (void)kCompiler.eligibleRecords({compilableRecord()}, "quiz", std::nullopt, "c4a", std::nullopt);
    EXPECT_TRUE(
        logs.contains("Eligibility summary: input=1 eligible=1 selectedClassId=c4a sourceTemplateId=quiz "
                      "rejections={}"));
}

// Values differing just in case or outer spaces merge into one. "Science" wins over "science"
// before it and "SCIENCE" after it, and "Art" over " art ". The blank value is dropped, so seven
// records give three values, sorted.
TEST(ClassSelectorRecordsCompilerServiceTest, FilterValuesKeepOneSpellingPreferringCapitals) {
    const auto recordWithTopic = [](const char* topic) {
        return withCommonValue(compilableRecord(), "topic", "dropdown", Json(topic));
    };
    const QList<SavedRecord> records = {recordWithTopic("science"), recordWithTopic("Science"),
                                        recordWithTopic("SCIENCE"), recordWithTopic(" art "),
                                        recordWithTopic("Art"),     recordWithTopic("   "),
                                        recordWithTopic("Biology")};
    EXPECT_EQ(kCompiler.resolveFilterValues(records, " topic "), (QStringList{"Art", "Biology", "Science"}));
    // An empty field id gives no values, whatever the records hold.
    EXPECT_TRUE(kCompiler.resolveFilterValues(records, "").isEmpty());

    const SavedRecord numbered = withCommonValue(compilableRecord(), "count", "number", Json(4));
    // A number field is not a filter field, so its value is not offered even though it is filled
    // in.
    EXPECT_FALSE(kCompiler.resolveFilterValue(numbered, "count"));
    // A damaged flag of the snapshot costs nothing: the value is still offered.
    SavedRecord damaged = recordWithTopic("Science");
    // Expects the topic field to be the last one in the snapshot. The flag is a string where a
    // boolean belongs.
    damaged.templateSnapshot.fields.last().options = Json::parse(R"({"fieldRequired":"yes"})");
    EXPECT_EQ(kCompiler.resolveFilterValue(damaged, "topic"), "Science");
}

TEST(ClassSelectorRecordsCompilerServiceTest,
     TheConnectedDateIsTheFieldsDateOrTheSaveTimeWhenNoneIsConfigured) {
    SavedRecord record = compilableRecord();
    // Set to a different day from the dates in the fields, so the assertions can tell which source
    // was used. The dereference needs the literal to parse.
    record.savedAt = *Timestamp::parseIso8601(u"2026-03-05T07:00:00Z");
    // Each call builds on the record returned by the one before, so the final record holds all
    // three fields.
    record = withCommonValue(record, "when", "date", Json("2026-02-01T00:00:00Z"));
    record = withCommonValue(record, "bad", "date", Json("soon"));
    record = withCommonValue(record, "text", "textInput", Json("2026-02-01"));

    EXPECT_EQ(kCompiler.resolveConnectedDateValue(record, std::nullopt), record.savedAt);
    // A blank field id is treated like none and also falls back to the save time.
    EXPECT_EQ(kCompiler.resolveConnectedDateValue(record, QStringLiteral("  ")), record.savedAt);
    EXPECT_EQ(kCompiler.resolveConnectedDateValue(record, QStringLiteral("when")),
              Timestamp::parseIso8601(u"2026-02-01T00:00:00Z"));
    // Once a field is configured, a failure gives no date instead of the save time. "bad" is a
    // date field with unreadable text, "text" holds a readable date in a text input, and "missing"
    // is not in the record.
    for (const char* unusable : {"bad", "text", "missing"})
        EXPECT_FALSE(kCompiler.resolveConnectedDateValue(record, QString::fromUtf8(unusable))) << unusable;
}

// The label is trimmed. The dropdown does hold a value, so its empty result comes from the field's
// type.
TEST(ClassSelectorRecordsCompilerServiceTest, CustomLabelsComeFromTextInputsOnly) {
    SavedRecord record = withCommonValue(compilableRecord(), "note", "textInput", Json(" Week 3 "));
    record = withCommonValue(record, "topic", "dropdown", Json("Science"));
    EXPECT_EQ(kCompiler.resolveCustomLabelValue(record, QStringLiteral("note")), QStringLiteral("Week 3"));
    EXPECT_FALSE(kCompiler.resolveCustomLabelValue(record, QStringLiteral("topic")));
    EXPECT_FALSE(kCompiler.resolveCustomLabelValue(record, std::nullopt));
}

// A blank title is replaced by "Record", and without a version the suffix is left out altogether,
// dash included.
TEST(ClassSelectorRecordsCompilerServiceTest, TheRecordTypeLabelIsTheTitleAndVersion) {
    const struct {
        const char* title;
        std::optional<std::int64_t> version;
        const char* expected;
    } rows[] = {
        {" Weekly Quiz ", 3, "Weekly Quiz - v3"},
        {"   ", 2, "Record - v2"},
        {"Spelling", std::nullopt, "Spelling"},
    };
    for (const auto& row : rows) {
        SavedRecord record = compilableRecord();
        record.templateSnapshot.title = QString::fromUtf8(row.title);
        record.templateSnapshot.version = row.version;
        EXPECT_EQ(kCompiler.resolveRecordTypeLabel(record), QString::fromUtf8(row.expected)) << row.title;
    }
}

TEST(ClassSelectorRecordsCompilerServiceTest, OnlyAMapIsACompilerPayload) {
    const ClassSelectorRecordsCompilerPayload read = extractClassSelectorRecordsCompilerPayload(Json::parse(
        R"({"filterValue":"Science","records":[{"sourceRecordId":"r1","recordTypeLabel":"Quiz"}]})"));
    EXPECT_EQ(read.sourceRecordIds(), QStringList{"r1"});
    EXPECT_EQ(read.filterValue, QStringLiteral("Science"));
    // Covers null, a list, a string and a number. The raw string keeps the inner quotes, without
    // which text would not be valid JSON. Each gives an empty payload with nothing persisted.
    for (const char* other : {"null", "[]", R"("text")", "3"}) {
        const ClassSelectorRecordsCompilerPayload empty =
            extractClassSelectorRecordsCompilerPayload(Json::parse(other));
        EXPECT_FALSE(empty.hasPersistedState()) << other;
    }
}

}  // namespace
}  // namespace class_selector_records_compiler_service_test
}  // namespace sk
