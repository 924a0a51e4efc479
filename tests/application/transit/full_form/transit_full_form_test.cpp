/*
 * Tests the functions that prepare a full form for one column of a transit table. Some rework the
 * form template: they merge picture and file fields into one attachment field and connect
 * statistics fields to the class selector. Others supply or track data: values filled in by label,
 * a comparable projection of the sheet for one column, statistics values per student, and the
 * keys, titles and TP payload. The functions are called directly with small values built in each
 * test, and no state is shared between tests.
 */
#include "application/transit/full_form/transit_full_form.h"
#include "application/transit/full_form/transit_full_form_attachments.h"
#include "application/transit/full_form/transit_full_form_autofill.h"

#include "application/transit/transit_sheet_keys.h"
#include "support/param_name.h"

#include <gtest/gtest.h>

namespace sk {
namespace transit_full_form_test {
namespace {

// Each field gets order 7, a value that matches no position in these short lists, so a merge that
// forgot to renumber the fields would be noticed. Options default to an empty object, not to null.
FormField field(const QString& id, FormFieldType type, const QString& label, Json options = Json::object()) {
    FormField made;
    made.id = id;
    made.type = type;
    made.label = label;
    made.options = std::move(options);
    made.order = 7;
    return made;
}

// --- The attachment pairs

struct MergeCase {
    // Free text with blanks, which test names can't hold; the suite passes it through
    // test::paramName.
    const char* name;
    QList<FormField> fields;
    QStringList ids;               // the fields after the merge
    QList<FormFieldType> types;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in messages
// instead of the raw bytes of the struct, so it has to stay in the same namespace as MergeCase.
void PrintTo(const MergeCase& row, std::ostream* out) { *out << row.name; }

class TransitFullFormMergeTest : public ::testing::TestWithParam<MergeCase> {};

// Checks ids, types and order together: a merged pair leaves one field, with the picture's id and
// the type fileAndImages, and the fields after it move up.
TEST_P(TransitFullFormMergeTest, MergesOnlyAPictureFieldDirectlyFollowedByAFileFieldOfItsLabel) {
    const MergeCase& row = GetParam();
    FormTemplate form;
    form.fields = row.fields;
    const FormTemplate merged = normalizeTransitFullFormAttachmentFields(form);
    QStringList ids;
    QList<FormFieldType> types;
    for (qsizetype i = 0; i < merged.fields.size(); ++i) {
        ids << merged.fields[i].id;
        types << merged.fields[i].type;
        EXPECT_EQ(merged.fields[i].order, i) << "orders follow the positions";
    }
    EXPECT_EQ(ids, row.ids);
    EXPECT_EQ(types, row.types);
}

// Labels match regardless of case and of blanks at the ends, so EVIDENS pairs with "evidens ". An
// equal label is not enough: GAMBAR on both fields stays unmerged, as it is not among the accepted
// labels. The last case has two pairs in a row, so the search has to go on after the first merge
// and with the right field.
INSTANTIATE_TEST_SUITE_P(
    Pairs, TransitFullFormMergeTest,
    ::testing::Values(
        MergeCase{"EVIDENS and evidens with a trailing blank",
                  {field("a", FormFieldType::textInput, "NAMA"), field("i", FormFieldType::image, "EVIDENS"),
                   field("f", FormFieldType::file, "evidens ")},
                  {"a", "i"},
                  {FormFieldType::textInput, FormFieldType::fileAndImages}},
        MergeCase{"a picture followed by another type",
                  {field("i", FormFieldType::image, "EVIDENS"), field("t", FormFieldType::textInput, "EVIDENS")},
                  {"i", "t"},
                  {FormFieldType::image, FormFieldType::textInput}},
        MergeCase{"a file of another label",
                  {field("i", FormFieldType::image, "EVIDENS"), field("f", FormFieldType::file, "INSTRUMEN")},
                  {"i", "f"},
                  {FormFieldType::image, FormFieldType::file}},
        MergeCase{"a pair under a label outside the four",
                  {field("i", FormFieldType::image, "GAMBAR"), field("f", FormFieldType::file, "GAMBAR")},
                  {"i", "f"},
                  {FormFieldType::image, FormFieldType::file}},
        MergeCase{"two pairs",
                  {field("i1", FormFieldType::image, "Laporan Visual"), field("f1", FormFieldType::file, "LAPORAN VISUAL"),
                   field("i2", FormFieldType::image, "RPH (RANCANGAN PENGAJARAN HARIAN)"),
                   field("f2", FormFieldType::file, " rph (rancangan pengajaran harian)")},
                  {"i1", "i2"},
                  {FormFieldType::fileAndImages, FormFieldType::fileAndImages}}),
    [](const ::testing::TestParamInfo<MergeCase>& row) { return test::paramName(row.index, row.param.name); });

// Pins the rule for each option of a merged pair. The counts 3 and 5 give 5, not their sum;
// default images come before default files in one list; edits stay allowed only if neither field
// forbids them; an option unknown to the merge, keep, survives. The two old default lists have to
// go, since defaultAttachments replaces them.
TEST(TransitFullFormMerge, CombinesTheCountsListsAndFlagsOfThePair) {
    FormTemplate form;
    form.fields = {field("i", FormFieldType::image, "INSTRUMEN",
                         Json{{"maxCount", 3}, {"defaultImages", Json::array({"img"})}, {"captionsEnabled", true},
                              {"allowDefaultEdits", true}, {"keep", "me"}}),
                   field("f", FormFieldType::file, "INSTRUMEN",
                         Json{{"maxCount", 5}, {"defaultFiles", Json::array({"doc"})}, {"allowDefaultEdits", false},
                              {"hideIfEmptyInExport", true}, {"allowedExtensions", Json::array({"docx"})}})};
    // Taken by value on purpose: front() refers into a temporary template that is gone after this
    // statement, so a reference would dangle.
    const FormField merged = normalizeTransitFullFormAttachmentFields(form).fields.front();
    EXPECT_EQ(merged.option("maxCount"), Json(5));
    EXPECT_EQ(merged.option("allowedExtensions"), Json::array({"docx"}));
    EXPECT_EQ(merged.option("defaultAttachments"), Json::array({"img", "doc"}));
    EXPECT_EQ(merged.option("allowDefaultEdits"), Json(false));
    // Neither field sets cameraCapture; the merge itself turns it on.
    EXPECT_EQ(merged.option("cameraCapture"), Json(true));
    EXPECT_EQ(merged.option("captionsEnabled"), Json(true));
    EXPECT_EQ(merged.option("hideIfEmptyInExport"), Json(true));
    EXPECT_EQ(merged.option("keep"), Json("me"));
    EXPECT_FALSE(merged.options.contains("defaultImages"));
    EXPECT_FALSE(merged.options.contains("defaultFiles"));

    // The same pair without options shows the defaults: a count of 0, pdf as the only extension,
    // an empty attachment list and edits allowed, while captions and hiding are off.
    form.fields = {field("i", FormFieldType::image, "EVIDENS"), field("f", FormFieldType::file, "EVIDENS")};
    const FormField bare = normalizeTransitFullFormAttachmentFields(form).fields.front();
    EXPECT_EQ(bare.option("maxCount"), Json(0));
    EXPECT_EQ(bare.option("allowedExtensions"), Json::array({"pdf"}));
    EXPECT_EQ(bare.option("defaultAttachments"), Json::array());
    EXPECT_EQ(bare.option("allowDefaultEdits"), Json(true));
    EXPECT_EQ(bare.option("captionsEnabled"), Json(false));
    EXPECT_EQ(bare.option("hideIfEmptyInExport"), Json(false));
}

// A statistics field without a source gets the class selector's id and a copy of its label. One
// that already names a source keeps it, even though no field of this form has the id "elsewhere".
TEST(TransitFullFormStatisticsField, AnUnconnectedStatisticsFieldCountsTheClassSelector) {
    FormTemplate form;
    form.fields = {field("cs", FormFieldType::classSelector, "TP"), field("st", FormFieldType::statistics, "STATISTIK"),
                   field("kept", FormFieldType::statistics, "OTHER", Json{{"sourceFieldId", "elsewhere"}})};
    const FormTemplate connected = connectTransitFullFormStatistics(form);
    EXPECT_EQ(connected.fields[1].option("sourceFieldId"), Json("cs"));
    EXPECT_EQ(connected.fields[1].option("frozenSourceLabel"), Json("TP"));
    EXPECT_EQ(connected.fields[2].option("sourceFieldId"), Json("elsewhere"));
}

// --- Autofill by label

struct AutofillCase {
    const char* name;
    const char* label;
    std::optional<QString> value;
    bool withDateKey = false;
};
void PrintTo(const AutofillCase& row, std::ostream* out) { *out << row.name; }

class TransitFullFormAutofillTest : public ::testing::TestWithParam<AutofillCase> {};

TEST_P(TransitFullFormAutofillTest, FillsAKnownLabelAndLeavesOthersAlone) {
    const AutofillCase& row = GetParam();
    // Builds the same context for each case, varying only the label and whether a date key is
    // stored in the sheet.
    TransitSubtopic subtopic;
    subtopic.id = "s1";
    subtopic.label = "1.1 Sel";
    subtopic.tarikDate = "2025-03-03";
    std::optional<TransitSheet> sheet = TransitSheet{};
    // Stores an empty date for the subtopic. The presence of the key decides, not its content, so
    // the result is empty and not the subtopic's own 2025-03-03.
    if (row.withDateKey)
        sheet->subtopicSharedFormValues[subtopicFullFormMetaStorageKey("s1", kTransitDateMetaKey).toStdString()] = "";
    sheet->subtopicSharedFormValues[subtopicFullFormMetaStorageKey("s1", kTransitClockMetaKey).toStdString()] = "14:05";
    // The context holds the addresses of sheet and subtopic, so both locals have to outlive the
    // call. The numbers are 5 for all active students and 3 for those present.
    TransitAutofillContext context{"Cikgu Ani", "Sains", "5 Bestari", 5, 3, &sheet, "s1", &subtopic};
    EXPECT_EQ(autofillValueForLabel(row.label, context), row.value);
}

// The first two cases differ in case, blanks and colon, yet both reduce to NAMAGURU and give the
// teacher's name. The topic case expects an empty string, so its label is known; Catatan alone
// expects no value.
INSTANTIATE_TEST_SUITE_P(
    Labels, TransitFullFormAutofillTest,
    ::testing::Values(AutofillCase{"teacher with a colon", "Nama Guru:", QString("Cikgu Ani")},
                      AutofillCase{"teacher with two blanks", "NAMA  GURU", QString("Cikgu Ani")},
                      AutofillCase{"subject", "Mata Pelajaran", QString("Sains")},
                      AutofillCase{"class", "Kelas", QString("5 Bestari")},
                      AutofillCase{"topic", "TOPIC", QString("")},
                      AutofillCase{"total of five active", "Jumlah Murid", QString("5")},
                      AutofillCase{"present of five with two absent", "Kehadiran", QString("3")},
                      AutofillCase{"date from the subtopic", "TARIKH", QString("2025-03-03")},
                      AutofillCase{"date key present but empty", "Tarikh", QString(""), true},
                      AutofillCase{"time", "MASA", QString("14:05")},
                      AutofillCase{"lesson standard", "Standard Pembelajaran", QString("1.1 Sel")},
                      AutofillCase{"unknown", "Catatan", std::nullopt}),
    [](const ::testing::TestParamInfo<AutofillCase>& row) { return test::paramName(row.index, row.param.name); });

// Blanks and punctuation are dropped, also inside the text, while digits stay: " tarikh (PdP) 2 "
// becomes TARIKHPDP2.
TEST(TransitFullFormAutofill, NormalisesToUpperCaseLettersAndDigits) {
    EXPECT_EQ(normalizeAutofillLabel("Nama Guru:"), "NAMAGURU");
    EXPECT_EQ(normalizeAutofillLabel(" tarikh (PdP) 2 "), "TARIKHPDP2");
}

// --- What the form follows of the sheet

TransitColumn subtopicColumn(const QString& id) {
    TransitColumn column;
    column.columnId = id;
    column.key = id;
    return column;
}

// Equality of projections tells whether a change of the sheet concerns the column shown. The test
// changes other data first and expects no difference, then changes this column's note and expects
// one.
TEST(TransitFullFormProjection, AnotherColumnsChangeGivesAnEqualProjection) {
    TransitSheet sheet;
    sheet.rows["a"].subtopicValues = {{"s1", "/"}, {"s2", "TH"}};
    sheet.rows["a"].columnNotes = {{"s1", "baik"}};
    const auto before = TransitFullFormSheetProjection::of(sheet, subtopicColumn("s1"));
    EXPECT_EQ(before.columnValuesByStudentId.value("a"), "/");
    EXPECT_EQ(before.columnNotesByStudentId.value("a"), "baik");

    TransitSheet other = sheet;
    other.rows["a"].subtopicValues["s2"] = "/";
    other.subtopicSharedFormValues["column:s2:field:x"] = "y";
    // Student b has a value for s2 only, so the projection for s1 must show no trace of the new
    // row, not even one that makes it compare as different.
    other.rows["b"].subtopicValues = {{"s2", "/"}};
    EXPECT_EQ(TransitFullFormSheetProjection::of(other, subtopicColumn("s1")), before)
        << "another column's values, a row it made and the shared values leave it equal";
    TransitSheet mine = sheet;
    mine.rows["a"].columnNotes["s1"] = "lebih baik";
    EXPECT_NE(TransitFullFormSheetProjection::of(mine, subtopicColumn("s1")), before);
    // Neither state carries column values, yet they have to differ, or going from loading to
    // failed would look like no change.
    EXPECT_NE(TransitFullFormSheetProjection::loading(), TransitFullFormSheetProjection::failed());
}

// The page id comes from the part of the key after "__tp__:". Page p2 gives 3. Page p3 has no
// value and reads as empty: the row's general TP value 6 is not used in its place.
TEST(TransitFullFormProjection, ATpColumnFollowsItsPagesValue) {
    TransitSheet sheet;
    sheet.rows["a"].tpValue = "6";
    sheet.rows["a"].tpValuesByPageId = {{"p2", "3"}};
    TransitColumn column;
    column.tp = true;
    column.key = "__tp__:p2";
    EXPECT_EQ(TransitFullFormSheetProjection::of(sheet, column).columnValuesByStudentId.value("a"), "3");
    column.key = "__tp__:p3";
    EXPECT_EQ(TransitFullFormSheetProjection::of(sheet, column).columnValuesByStudentId.value("a"), "");
}

// --- The statistics values

TEST(TransitFullFormStatistics, FallBackOnTheSheetAndLeaveOutAValueMatchingNoChoice) {
    // One student for each path: own has a value in the form, stored has none and falls back on
    // the sheet, unmatched has an empty value and no match in the sheet either.
    QList<Student> students;
    for (const char* id : {"own", "stored", "unmatched"}) {
        Student student;
        student.id = id;
        students.append(student);
    }
    const Json fillValues = {{"own", {{"cs", "subtopic-absent"}}}, {"unmatched", {{"cs", ""}, {"other", 1}}}};
    // The callback gives the sheet's value for a student. It would return subtopic-mastered for
    // own as well, so the check on own shows that a filled value wins over the sheet.
    const Json values = transitFullFormStatisticsValues(fillValues, QString("cs"), students, [](const QString& id) {
        return id == "unmatched" ? std::nullopt : std::optional<QString>("subtopic-mastered");
    });
    EXPECT_EQ(values["own"]["cs"], "subtopic-absent");
    // The value is written twice, under the source field's id and under the key "field", and the
    // two have to agree.
    EXPECT_EQ(values["own"]["field"], "subtopic-absent");
    EXPECT_EQ(values["stored"]["cs"], "subtopic-mastered");
    // The empty cs that was there before has to be removed, not kept, while the student's
    // unrelated value "other" stays.
    EXPECT_FALSE(values["unmatched"].contains("cs"));
    EXPECT_FALSE(values["unmatched"].contains("field"));
    EXPECT_EQ(values["unmatched"]["other"], 1);
    // Without a source field the values come back unchanged, and the empty callback must not be
    // called.
    EXPECT_EQ(transitFullFormStatisticsValues(fillValues, std::nullopt, students, {}), fillValues);
}

// --- Keys, signature and what is saved

TEST(TransitFullFormKeys, SessionSignatureSavedTemplateAndSourceReference) {
    // The two members without a value add nothing to the session key, which ends after the
    // subtopic's id.
    const TransitColumnRoute route{"T", "subtopic", "s1", std::nullopt, std::nullopt};
    EXPECT_EQ(transitFullFormSessionKey("growth", route), "growth:T:subtopic:s1");
    TransitTable table;
    table.exportTeacherName = " Ani ";
    TransitSubtopic subtopic;
    subtopic.label = "1.1";
    subtopic.tarikDate = "2025-03-03";
    Student a;
    a.id = "a";
    Student b;
    b.id = "b";
    // The parts are joined in a fixed order by "|", and the student ids by commas. The teacher's
    // name goes in as stored, with its blanks, and empty table members keep their places.
    EXPECT_EQ(transitFullFormPrefillSignature("k", "5 B", table, &subtopic, {a, b}), "k|5 B| Ani |||1.1|2025-03-03|a,b");
    // A missing subtopic and an empty student list also keep their places: both signatures have
    // eight parts.
    EXPECT_EQ(transitFullFormPrefillSignature("k", "5 B", table, nullptr, {}), "k|5 B| Ani |||||");

    // An export class name of blanks counts as not set, so the class's own name is used; either
    // one is trimmed.
    table.exportClassName = "  ";
    EXPECT_EQ(transitFullFormClassLabel(table, " 5 Bestari "), "5 Bestari");
    table.exportClassName = " 5B ";
    EXPECT_EQ(transitFullFormClassLabel(table, "5 Bestari"), "5B");

    FormTemplate prepared;
    prepared.id = "starter";
    prepared.title = "BORANG TRANSIT";
    // The prepared id and title are both replaced. The flag alone picks one of two fixed pairs, so
    // a second save of the same kind has the same id as the first.
    EXPECT_EQ(buildSavedFullFormTemplate(prepared, true).id, "transit-saved-full-form-tp");
    EXPECT_EQ(buildSavedFullFormTemplate(prepared, true).title, "Fill Full Form TP");
    EXPECT_EQ(buildSavedFullFormTemplate(prepared, false).id, "transit-saved-full-form-rpm");
    EXPECT_EQ(buildSavedFullFormTemplate(prepared, false).title, "Fill Full Form RPM");

    TransitColumn column;
    column.page.id = "P 1";
    column.pageTitle = "Topik 1";
    // Blanks in the values are written as "+", so P 1 becomes P+1; the parts are separated by "|".
    EXPECT_EQ(transitFullFormSourceReference("T", column),
              "transit_table:T|mode=full_form|topicPageId=P+1|topicPageTitle=Topik+1");
}

// A single blank counts as touched, only the empty string does not, so the value must not be
// trimmed before this check. Student b still needs an entry, with false, because the result of
// find is dereferenced without a check.
TEST(TransitFullFormTpPayload, ABlankValueCountsAsTouched) {
    TransitTable table;
    table.id = "T";
    TransitSubtopic subtopic;
    subtopic.id = "s1";
    subtopic.label = "1.1";
    table.subtopics = {subtopic};
    TransitSheet sheet;
    sheet.rows["a"].subtopicValues = {{"s1", " "}};
    sheet.rows["b"].subtopicValues = {{"s1", ""}};
    Student a;
    a.id = "a";
    Student b;
    b.id = "b";
    const auto payload = buildTransitFullFormTpPayload(table, sheet, {a, b}, {subtopic});
    // Stops the test before records[0] is read if the single subtopic did not give exactly one
    // record.
    ASSERT_EQ(payload.records.size(), 1);
    EXPECT_EQ(*payload.records[0].touchedByStudentId.find("a"), true);
    EXPECT_EQ(*payload.records[0].touchedByStudentId.find("b"), false);
}

}  // namespace
}  // namespace transit_full_form_test
}  // namespace sk
