/*
 * Exercises the chain that turns a starter forms package into the form of a transit column.
 * Starter templates are picked by title, read from an archive and put into the table's language;
 * the column then gets a class selector field, a statistics field and an export template that can
 * hold both. The later tests compile subtopic cells into the records payload of the tp column and
 * hold two builders, one returning a structure and one returning JSON, to the same output. Tables,
 * sheets and students are built in memory.
 */
#include "application/transit/subpage/transit_subpage_template.h"

#include "application/archive/forms_archive_fixture.h"
#include "application/transit/subpage/transit_starter_templates.h"
#include "application/transit/subpage/transit_tp_compiler_payload.h"
#include "application/transit/transit_sheet_keys.h"
#include "domain/entities/transit/transit_star_choices.h"
#include "domain/schema/class_selector/class_selector_config.h"
#include "domain/schema/statistics/statistics_field_config.h"
#include "support/param_name.h"

#include <QFile>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace sk {
namespace transit_subpage_template_test {
namespace {

// Leaves the other members at their defaults, which is enough for the picker because it goes by
// title.
FormTemplate titled(const QString& id, const QString& title) {
    FormTemplate t;
    t.id = id;
    t.title = title;
    return t;
}

// Templates "a" and "c" share a title and the later one is kept, while the unrelated "x" is passed
// over.
TEST(TransitStarterPick, TakesBothTitlesTheLastOfATitleWinning) {
    const auto picked =
        pickTransitStarterTemplates({titled("a", kTransitFormTitle), titled("x", "Other"),
                                     titled("b", kStudentGrowthRecordTitle), titled("c", kTransitFormTitle)});
    ASSERT_TRUE(picked.isSuccess());
    EXPECT_EQ(picked.value().transitForm.id, "c");
    EXPECT_EQ(picked.value().studentGrowthRecord.id, "b");
    // The flag false gives the growth record; the same value selects the rpm template in
    // buildSavedSubpageTemplate.
    EXPECT_EQ(picked.value().forColumn(false).id, "b");
}

// A title in lower case is no match here, though the label translation accepts one. A lone
// starter, a title in the wrong case and an empty list all end in the same message.
TEST(TransitStarterPick, RefusesAPackageWithoutEitherTitle) {
    const QString missing = "Transit starter forms are missing.";
    EXPECT_EQ(pickTransitStarterTemplates({titled("a", kTransitFormTitle)}).error().message, missing);
    EXPECT_EQ(
        pickTransitStarterTemplates({titled("a", "borang transit"), titled("b", kStudentGrowthRecordTitle)})
            .error()
            .message,
        missing);
    EXPECT_EQ(pickTransitStarterTemplates({}).error().message, missing);
}

class TransitStarterLoadTest : public test::FormsArchiveFixture {
protected:
    // Calls share one path and truncate it, so a package has to be loaded before the next is
    // written. The QFile flushes and closes when the function returns, before the loader opens the
    // path. EXPECT is used because a failing ASSERT returns without a value, which does not
    // compile in a function returning QString.
    QString written(const QByteArray& bytes) {
        const QString path = dataPath("starter.kfrm");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
};

TEST_F(TransitStarterLoadTest, ReadsAFormsPackageAndRefusesOtherFiles) {
    FormTemplate transit = templateNamed("t1", kTransitFormTitle);
    // One field is enough to show that the loader brings back the contents of a template and not
    // just the title it is picked by.
    transit.fields = {field("f1", FormFieldType::textInput)};
    const FormTemplate growth = templateNamed("t2", kStudentGrowthRecordTitle);
    const auto package = service.buildFormsArchive({transit, growth});
    ASSERT_TRUE(package.isSuccess());
    const auto loaded = loadTransitStarterTemplates(service, written(package.value().bytes));
    ASSERT_TRUE(loaded.isSuccess()) << loaded.error().message.toStdString();
    EXPECT_EQ(loaded.value().transitForm.fields.size(), 1);

    // This archive is a proper forms package, but the pick then fails for want of the growth
    // record, so the message is the picker's own.
    const auto onlyOne = service.buildFormsArchive({transit});
    EXPECT_EQ(loadTransitStarterTemplates(service, written(onlyOne.value().bytes)).error().message,
              "Transit starter forms are missing.");
    // The group must be stored before getById can hand it to the archive builder. The result is an
    // archive of another kind, and its message tells it apart from a forms package that lacks a
    // starter.
    storeGroup("g1", "Houses");
    const auto groups = service.buildGroupsArchive({layer->groups().getById("g1").value()});
    EXPECT_EQ(loadTransitStarterTemplates(service, written(groups.value().bytes)).error().message,
              "Archive is not a forms package.");
    EXPECT_TRUE(loadTransitStarterTemplates(service, dataPath("nothing-here.kfrm")).isFailure());
}

struct LabelCase {
    const char* name;
    const char* label;
    TransitTableLanguage language;
    const char* expected;
};
void PrintTo(const LabelCase& row, std::ostream* out) { *out << row.name; }

class TransitLabelTranslationTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(TransitLabelTranslationTest, TranslatesKeysForEnglishTablesOnly) {
    const LabelCase& row = GetParam();
    EXPECT_EQ(translateTemplateLabelForLanguage(QString::fromUtf8(row.label), row.language),
              QString::fromUtf8(row.expected));
}

constexpr TransitTableLanguage kEnglish = TransitTableLanguage::english;
constexpr TransitTableLanguage kMalay = TransitTableLanguage::bahasaMelayu;
// The lookup ignores case and outer spaces, so "borang transit " and " tp" are found. A label with
// no entry comes back exactly as given, " Catatan guru " with both its spaces. A Malay table gets
// its labels back unchanged, trailing space included.
INSTANTIATE_TEST_SUITE_P(
    Labels, TransitLabelTranslationTest,
    ::testing::Values(
        LabelCase{"lower case with a trailing space", "borang transit ", kEnglish, "TRANSIT FORM"},
        LabelCase{"the growth record", "RPM - REKOD PERKEMBANGAN MURID", kEnglish,
                  "RPM - STUDENT GROWTH RECORD"},
        LabelCase{"teacher", "Nama Guru", kEnglish, "TEACHER NAME"},
        LabelCase{"subject", "SUBJEK", kEnglish, "SUBJECT"}, LabelCase{"class", "KELAS", kEnglish, "CLASS"},
        LabelCase{"date", "TARIKH", kEnglish, "DATE"}, LabelCase{"time", "MASA", kEnglish, "TIME"},
        LabelCase{"lesson", "STANDARD PEMBELAJARAN", kEnglish, "STANDARD LESSON"},
        LabelCase{"topic", "TAJUK", kEnglish, "TOPIC"},
        LabelCase{"students", "JUMLAH MURID", kEnglish, "TOTAL STUDENTS"},
        LabelCase{"attendance", "KEHADIRAN", kEnglish, "ATTENDANCE"},
        LabelCase{"mastery", " tp", kEnglish, "ML"},
        LabelCase{"outside the table, untouched", " Catatan guru ", kEnglish, " Catatan guru "},
        LabelCase{"a Malay table keeps a key", "borang transit ", kMalay, "borang transit "},
        LabelCase{"a Malay table keeps the teacher", "NAMA GURU", kMalay, "NAMA GURU"}),
    [](const auto& row) { return test::paramName(row.index, row.param.name); });

FormField fieldOf(const QString& id, FormFieldType type, const QString& label,
                  const Json& options = Json::object()) {
    FormField f;
    f.id = id;
    f.type = type;
    f.label = label;
    f.options = options;
    return f;
}

TEST(TransitStarterLocalisation, GivesEnglishLabelsAndTheColumnsStarChoices) {
    FormTemplate starter = titled("t", "borang transit ");
    // The fields cover a label that has a translation, a selector that names its type but holds no
    // choices, and a label without a translation.
    starter.fields = {
        fieldOf("a", FormFieldType::textInput, "NAMA GURU"),
        fieldOf("b", FormFieldType::classSelector, "TP", Json{{"version", 3}, {"fieldType", "starChoices"}}),
        fieldOf("c", FormFieldType::textInput, "Catatan")};
    const Json tp = defaultTransitTpStarChoiceSettings();
    const FormTemplate english = localizedTemplateForTableLanguage(starter, kEnglish, tp);
    EXPECT_EQ(english.title, "TRANSIT FORM");
    EXPECT_EQ(english.fields[0].label, "TEACHER NAME");
    EXPECT_EQ(english.fields[1].label, "ML");
    EXPECT_EQ(english.fields[2].label, "Catatan");
    // The choices passed in for the column end up in the selector's settings, together with the
    // flag that shows their symbols.
    const ClassSelectorFieldConfig config = extractClassSelectorFieldConfig(english.fields[1].options);
    EXPECT_EQ(config.settings.at("options"), tp.at("options"));
    EXPECT_EQ(config.settings.at("displayStarChoiceSymbol"), true);

    const FormTemplate malay = localizedTemplateForTableLanguage(starter, kMalay, tp);
    EXPECT_EQ(malay.title, "borang transit ");
    EXPECT_EQ(malay.fields[0].label, "NAMA GURU");
    // Star choices follow the column and not the language, so the Malay copy gets the same options
    // while its labels stay as stored.
    EXPECT_EQ(malay.fields[1].options, english.fields[1].options);
}

// The fixed updatedAt makes times predictable: compiled records take it as savedAt, and the
// template test passes it in as the current time.
TransitTable tableOf(TransitTableLanguage language) {
    TransitTable table;
    table.id = "T";
    table.subjectName = "Sains";
    table.tableLanguage = language;
    table.updatedAt = Timestamp::parseIso8601(u"2026-02-03T04:05:06.000Z").value();
    return table;
}

// With tp false, "s1" names a subtopic that the tables passed here do not hold, so the label falls
// back to "Subtopic label" while the key stays "s1". With tp true the label comes from the table,
// ML in English and TP in Malay.
TransitColumn columnOf(const TransitTable& table, bool tp) {
    return resolveTransitColumn(table, {"T", tp ? "tp" : "subtopic", "s1", std::nullopt, std::nullopt},
                                "Subtopic label");
}

// Follows the two shapes of the selector. A subtopic column allows notes with images; the tp
// column turns the records compiler on instead, and the compiler's headers follow the table
// language.
TEST(TransitColumnClassSelector, OffersTheColumnsChoicesWithNotesOrTheCompiledSubtopics) {
    const TransitTable table = tableOf(kEnglish);
    const FormField subtopic = buildTransitColumnClassSelectorField(columnOf(table, false), table);
    EXPECT_EQ(subtopic.id, "transit-column-field-s1");
    EXPECT_EQ(subtopic.type, FormFieldType::classSelector);
    EXPECT_FALSE(subtopic.required());
    const ClassSelectorFieldConfig notes = extractClassSelectorFieldConfig(subtopic.options);
    EXPECT_EQ(notes.type, ClassSelectorFieldType::starChoices);
    EXPECT_EQ(notes.label, "Subtopic label");
    EXPECT_TRUE(notes.showStudentProfilePictures);
    EXPECT_TRUE(notes.allowStudentNote);
    EXPECT_TRUE(notes.allowNoteImageAttachments);
    EXPECT_EQ(notes.maxNoteImageAttachments, 4) << "9 asked, 4 kept";
    // The limit is read from the raw options too, since extraction could lower a larger number by
    // itself. This shows that the field already stores 4.
    EXPECT_EQ(subtopic.options.at("maxNoteImageAttachments"), 4);
    // The colour 0xFF9E9E9E lies above the range of a signed 32-bit integer, so it is compared as
    // unsigned.
    EXPECT_EQ(notes.settings.at("emptyOutlineColorValue"), 0xFF9E9E9Eu);
    EXPECT_EQ(notes.settings.at("displayStarChoiceSymbol"), true);
    EXPECT_EQ(notes.settings.at("options"), table.resolvedSubtopicStarChoiceSettings().at("options"));
    EXPECT_FALSE(notes.recordsCompiler.enabled);

    const FormField tp = buildTransitColumnClassSelectorField(columnOf(table, true), table);
    const ClassSelectorFieldConfig compiled = extractClassSelectorFieldConfig(tp.options);
    EXPECT_EQ(compiled.label, "ML");
    EXPECT_TRUE(compiled.recordsCompiler.enabled);
    // Nine is also the number of subtopics that buildTpRecordsCompilerPayload keeps, so the field
    // and its payload agree on the limit.
    EXPECT_EQ(compiled.recordsCompiler.maxRecords, 9);
    EXPECT_TRUE(compiled.recordsCompiler.showDate);
    EXPECT_TRUE(compiled.recordsCompiler.useCustomLabel);
    EXPECT_EQ(compiled.recordsCompiler.recordTypeHeaderLabel, "STANDARD LESSON");
    EXPECT_EQ(compiled.recordsCompiler.dateHeaderLabel, "DATE");
    EXPECT_FALSE(compiled.allowStudentNote) << "a compiling selector keeps no notes";
    const TransitTable malay = tableOf(kMalay);
    EXPECT_EQ(extractClassSelectorFieldConfig(
                  buildTransitColumnClassSelectorField(columnOf(malay, true), malay).options)
                  .recordsCompiler.customLabelHeaderLabel,
              "STANDARD PEMBELAJARAN");
}

// The selector takes the column's resolved settings as they are: they must be exactly what
// normalising them again gives, whatever the table stored.
TEST(TransitColumnClassSelector, HoldsSettingsThatNormalisingAgainLeavesAsTheyAre) {
    // Fifty options exceed what a selector keeps, so resolving the column has to cut the list, and
    // normalising again must find nothing left to cut.
    Json many = Json::array();
    for (int n = 0; n < 50; ++n)
        many.push_back(Json{{"id", "o" + std::to_string(n)}, {"value", std::to_string(n)}});
    // The shapes range from nothing at all to wrong types, repeated ids and blank symbols. Among
    // the colours, 4283215696.0 equals 0xFF4CAF50, the "#4CAF50" of the option before it with full
    // alpha, written as a floating-point number.
    const std::vector<std::pair<const char*, Json>> cases{
        {"nothing stored", Json::object()},
        {"not an object", Json::array({1, 2})},
        {"options not a list", Json{{"options", "x"}}},
        {"repeated ids, blank and missing ids",
         Json{{"options",
               Json::array({Json{{"id", "a"}, {"value", "Satu"}}, Json{{"id", "a"}, {"value", "Dua"}},
                            Json{{"id", "  "}, {"value", "Tiga"}}, Json{{"value", "Empat"}},
                            Json{{"id", "a-2"}, {"value", "Lima"}}})}}},
        {"symbols: long, blank, explicit empty, icon",
         Json{
             {"options", Json::array({Json{{"id", "l"}, {"symbol", "  Menguasai  "}, {"value", "Menguasai"}},
                                      Json{{"id", "b"}, {"symbol", "   "}, {"value", " Tidak Hadir "}},
                                      Json{{"id", "e"}, {"symbol", ""}, {"value", "Kosong"}},
                                      Json{{"id", "i"}, {"symbol", " icon:star "}, {"value", "Bintang"}}})}}},
        {"colours as text, as a fraction, out of range and wrong",
         Json{
             {"options", Json::array({Json{{"id", "c1"}, {"value", "1"}, {"outlineColorValue", "#4CAF50"}},
                                      Json{{"id", "c2"}, {"value", "2"}, {"outlineColorValue", 4283215696.0}},
                                      Json{{"id", "c3"}, {"value", "3"}, {"outlineColorValue", -1}},
                                      Json{{"id", "c4"}, {"value", "4"}, {"outlineColorValue", true}}})},
             {"emptyOutlineColorValue", "0xFF9E9E9E"}}},
        {"a default and keys of its own",
         Json{{"options", Json::array({Json{{"id", "tp-5"}, {"value", "5"}}})},
              {"defaultValue", "tp-5"},
              {"startOnFirstPage", false},
              {"extra", 5.0}}},
        {"more options than a selector keeps", Json{{"options", many}}},
        {"items that are no options",
         Json{{"options", Json::array({1, "x", nullptr, Json{{"value", "ok"}}})}}},
    };
    for (const auto& [name, stored] : cases) {
        // The cases share their assertions, so the trace is what tells which stored shape failed.
        SCOPED_TRACE(name);
        // Both column types are run because each has its own stored settings member in the table.
        for (const bool tp : {false, true}) {
            TransitTable table = tableOf(kMalay);
            (tp ? table.tpStarChoiceSettings : table.subtopicStarChoiceSettings) = stored;
            // The column is resolved after the settings are stored, since its starChoiceSettings
            // are worked out from the table at that moment.
            const TransitColumn column = columnOf(table, tp);
            const Json settings = buildTransitColumnClassSelectorField(column, table).options.at("settings");
            // Comparing the text is stricter than comparing values: 5 and 5.0 are equal as JSON
            // numbers but dump differently.
            EXPECT_EQ(normalizeClassSelectorSettings(ClassSelectorFieldType::starChoices, settings).dump(),
                      settings.dump());
            // The field holds an unsigned number even where the stored colour was text or was
            // absent.
            EXPECT_TRUE(settings.at("emptyOutlineColorValue").is_number_unsigned());
            EXPECT_EQ(settings.at("options").dump(), column.starChoiceSettings.at("options").dump());
        }
    }
}

TEST(TransitColumnStatistics, ConnectsTheStartersFieldOrMakesOne) {
    const TransitTable table = tableOf(kMalay);
    const TransitColumn column = columnOf(table, true);
    const FormField selector = buildTransitColumnClassSelectorField(column, table);
    // The title override lets the test see that connecting a field rewrites its source and keeps
    // this setting of the starter.
    StatisticsFieldConfig starterConfig;
    starterConfig.summaryTitleOverride = "Ringkasan";
    FormTemplate starter = titled("t", kTransitFormTitle);
    starter.fields = {fieldOf("x", FormFieldType::textInput, "TAJUK"),
                      fieldOf("s", FormFieldType::statistics, "STATISTIK", starterConfig.toMap())};
    // The starter's statistics field supplies the label and options, so the fallback label in the
    // last argument goes unused. The id is replaced by one derived from the column key.
    const FormField connected = transitColumnStatisticsField(column, selector, starter, "Statistik");
    EXPECT_EQ(connected.id, "transit-column-statistics-" + column.key);
    EXPECT_EQ(connected.label, "STATISTIK");
    EXPECT_EQ(connected.order, 1);
    const StatisticsFieldConfig config = extractStatisticsFieldConfig(connected.options).value();
    // The statistics point at the selector built above through its id, and the frozen label is the
    // column's own, TP in a Malay table.
    EXPECT_EQ(config.sourceFieldId, selector.id);
    EXPECT_EQ(config.frozenSourceLabel, "TP");
    EXPECT_EQ(config.summaryTitleOverride, "Ringkasan");

    // Leaves the starter with the text field alone. The field made instead takes the fallback
    // label and empty options, so it names no source, and it gets order 1 just as the connected
    // one does.
    starter.fields.removeLast();
    const FormField made = transitColumnStatisticsField(column, selector, starter, "Statistik");
    EXPECT_EQ(made.label, "Statistik");
    EXPECT_EQ(made.type, FormFieldType::statistics);
    EXPECT_EQ(made.options, Json::object());
    EXPECT_EQ(made.order, 1);
}

TEST(TransitSubpageTemplates, HoldTheStatisticsOnlyWhenAskedAndSaveUnderTheColumnTypesId) {
    const TransitTable table = tableOf(kEnglish);
    const TransitColumn column = columnOf(table, false);
    const FormField selector = buildTransitColumnClassSelectorField(column, table);
    // An empty starter has no statistics field, so this one is made with the label "Statistics".
    const FormField statistics = transitColumnStatisticsField(column, selector, FormTemplate{}, "Statistics");
    const Timestamp now = table.updatedAt;
    const QString title = transitSubpageTemplateTitle(table, column);
    EXPECT_EQ(title, "Sains - Subtopic label");
    // The statistics field is passed in both calls; the flag alone decides whether it is included,
    // and it then follows the selector.
    const FormTemplate without =
        buildTransitSubpageExportTemplate(selector, false, statistics, "id", now, title);
    EXPECT_EQ(without.fields, QList<FormField>{selector});
    const FormTemplate with = buildTransitSubpageExportTemplate(selector, true, statistics, "id", now, title);
    EXPECT_EQ(with.fields, (QList<FormField>{selector, statistics}));
    EXPECT_EQ(with.createdAt, now);
    EXPECT_EQ(with.updatedAt, now);
    EXPECT_EQ(with.version, 1);
    EXPECT_TRUE(with.formNote.blocks.isEmpty());
    EXPECT_FALSE(with.pageNumbersEnabled);

    // Saving puts in the id and title of the column type and keeps the fields. The title for true
    // is TP even though the tp column of an English table is labelled ML.
    const FormTemplate rpm = buildSavedSubpageTemplate(with, false);
    EXPECT_EQ(rpm.id, "transit-saved-subpage-rpm");
    EXPECT_EQ(rpm.title, "RPM");
    EXPECT_EQ(rpm.fields, with.fields);
    EXPECT_EQ(buildSavedSubpageTemplate(without, true).id, "transit-saved-subpage-tp");
    EXPECT_EQ(buildSavedSubpageTemplate(without, true).title, "TP");
}

Student studentOf(const QString& id) {
    Student student;
    student.id = id;
    return student;
}

QString valueOf(const ClassSelectorCompiledRecordSnapshot& record, const QString& id) {
    const QString* value = record.valuesByStudentId.find(id);
    return value ? *value : QString("<none>");
}
// A missing cell gives nullopt and not false, because false already means a cell that exists and
// is untouched.
std::optional<bool> touchedOf(const ClassSelectorCompiledRecordSnapshot& record, const QString& id) {
    const bool* touched = record.touchedByStudentId.find(id);
    return touched ? std::optional<bool>(*touched) : std::nullopt;
}

TEST(TransitTpPayload, CompilesTheFirstNineSubtopicsWithSymbolsAndDates) {
    TransitTable table = tableOf(kEnglish);
    QList<TransitSubtopic> subtopics;
    // Twelve subtopics exceed the limit of nine. The day i % 9 + 1 stays a single digit behind the
    // fixed 0: i = 8 gives 2026-03-09 and i = 9 starts again at 2026-03-01.
    for (int i = 0; i < 12; ++i)
        subtopics.append({QString("s%1").arg(i), QString(" 1.%1 ").arg(i), i,
                          QString("2026-03-0%1").arg(i % 9 + 1), std::nullopt});
    // An unreadable date and a blank label replace good ones, to show that the record stays and
    // merely loses its date or its label.
    subtopics[1].tarikDate = "not a date";
    subtopics[2].label = "  ";
    table.subtopics = subtopics;
    TransitSheet sheet;
    // Student a has one stored symbol and one stored empty value. Student b has no row, so the
    // cells of b must come from a seed or a default.
    sheet.rows["a"].subtopicValues = {{"s0", "TH"}, {"s1", ""}};
    // The seed is stored once for the subtopic and not per student, and it fills a cell of s2 that
    // has no stored value, ahead of the table's default.
    sheet.subtopicSharedFormValues[subtopicFullFormMetaStorageKey("s2", kTransitInitialValueMetaKey)
                                       .toStdString()] = "TH";
    const ClassSelectorRecordsCompilerPayload payload =
        buildTpRecordsCompilerPayload(table, sheet, {studentOf("a"), studentOf("b")}, subtopics);

    // ASSERT stops the test here on a wrong size, because the lines below index into the records.
    ASSERT_EQ(payload.records.size(), 9);
    EXPECT_EQ(payload.records.last().sourceRecordId, "s8");
    EXPECT_EQ(payload.dateHeader, "DATE");
    EXPECT_EQ(payload.customLabelHeader, "STANDARD LESSON");
    const ClassSelectorCompiledRecordSnapshot& first = payload.records[0];
    EXPECT_EQ(first.recordTypeLabel, "STANDARD LESSON");
    EXPECT_EQ(first.customLabel, "1.0");
    EXPECT_EQ(first.savedAt, table.updatedAt);
    EXPECT_EQ(first.connectedDate, Timestamp::parseIso8601(u"2026-03-01"));
    EXPECT_EQ(valueOf(first, "a"), "TH");
    EXPECT_EQ(valueOf(first, "b"), "/") << "no row: the table's default";
    EXPECT_EQ(touchedOf(first, "a"), true);
    EXPECT_EQ(payload.records[1].connectedDate, std::nullopt) << "a date that is no date";
    EXPECT_EQ(valueOf(payload.records[1], "a"), "") << "a stored empty value stays empty";
    // Touched follows the value and not the presence of a row: the empty cell stored for a counts
    // as untouched.
    EXPECT_EQ(touchedOf(payload.records[1], "a"), false);
    EXPECT_EQ(payload.records[2].customLabel, std::nullopt);
    EXPECT_EQ(valueOf(payload.records[2], "b"), "TH") << "the seeded value";
    // A missing date leaves the member out of the map instead of writing a null.
    EXPECT_FALSE(payload.toMap().at("records").at(1).contains("connectedDate"));
    EXPECT_EQ(buildTpRecordsCompilerPayloadJson(table, sheet, {studentOf("a"), studentOf("b")}, subtopics),
              payload.toMap())
        << "written as found, the same payload";
}

TEST(TransitTpPayload, AStudentListedTwiceKeepsOneCellInTheClassOrder) {
    TransitTable table = tableOf(kEnglish);
    table.subtopics = {{"s0", "1.0", 0, std::nullopt, std::nullopt}};
    TransitSheet sheet;
    sheet.rows["a"].subtopicValues = {{"s0", "TH"}};
    sheet.rows["c"].subtopicValues = {{"s0", ""}};
    // Student a comes second and fourth. The first place is kept and the repeat adds nothing, so
    // the cells run c, a, b.
    const ClassSelectorRecordsCompilerPayload payload = buildTpRecordsCompilerPayload(
        table, sheet, {studentOf("c"), studentOf("a"), studentOf("b"), studentOf("a")}, table.subtopics);

    ASSERT_EQ(payload.records.size(), 1);
    const ClassSelectorCompiledRecordSnapshot& record = payload.records[0];
    EXPECT_EQ(record.valuesByStudentId.size(), 3);
    EXPECT_EQ(record.touchedByStudentId.size(), 3);
    const Json map = payload.toMap().at("records").at(0);
    // The dumped text pins the order of the members, which follows the class list and not the
    // alphabet. Student b has no row and gets the default "/", which counts as touched, whereas
    // the stored empty value of c does not.
    EXPECT_EQ(map.at("valuesByStudentId").dump(), R"({"c":"","a":"TH","b":"/"})");
    EXPECT_EQ(map.at("touchedByStudentId").dump(), R"({"c":false,"a":true,"b":true})");
    // Reading the map into a snapshot and writing it out again must lose nothing.
    EXPECT_EQ(ClassSelectorCompiledRecordSnapshot::fromMap(map).toMap(), map);
    EXPECT_EQ(buildTpRecordsCompilerPayloadJson(table, sheet,
                                                {studentOf("c"), studentOf("a"), studentOf("b"), studentOf("a")},
                                                table.subtopics)
                  .dump(),
              payload.toMap().dump())
        << "written as found, the same payload in the same order";
}

// Records with and without a label and a date, so that a record's map has from four to seven
// members, and cells stored, seeded and unstored.
TEST(TransitTpPayload, WrittenAsFoundGivesThePayloadKeptFirstForEveryKindOfRecord) {
    TransitTable table = tableOf(kEnglish);
    // A label of blanks and an empty one both count as none. The five records have neither label
    // nor date, a date alone, a label alone, both, and neither again but with a seeded value.
    table.subtopics = {{"bare", " ", 0, std::nullopt, std::nullopt},
                       {"dated", "", 1, QString("2026-03-02"), std::nullopt},
                       {"labelled", "1.2", 2, std::nullopt, std::nullopt},
                       {"both", "1.3", 3, QString("2026-03-04"), std::nullopt},
                       {"seeded", "", 4, std::nullopt, std::nullopt}};
    TransitSheet sheet;
    sheet.rows["a"].subtopicValues = {{"bare", "TH"}, {"both", ""}};
    // A value outside the star choices holds the two builders to the same treatment of it, without
    // fixing here what that treatment is.
    sheet.rows["b"].subtopicValues = {{"labelled", "not an option"}};
    sheet.subtopicSharedFormValues[subtopicFullFormMetaStorageKey("seeded", kTransitInitialValueMetaKey)
                                       .toStdString()] = "TH";
    // The class order b, a, c differs from the alphabet, so a builder that sorted its cells would
    // show up in the dump. Student c has no row.
    const std::vector<Student> students{studentOf("b"), studentOf("a"), studentOf("c")};

    const Json kept = buildTpRecordsCompilerPayload(table, sheet, students, table.subtopics).toMap();
    EXPECT_EQ(buildTpRecordsCompilerPayloadJson(table, sheet, students, table.subtopics).dump(), kept.dump());
    ASSERT_EQ(kept.at("records").size(), 5u);
    // The label and the date add one member each: 5 for the record with neither, 7 for the one
    // with both.
    EXPECT_EQ(kept.at("records").at(0).size(), 5u) << "no label and no date";
    EXPECT_EQ(kept.at("records").at(3).size(), 7u);
}

}  // namespace
}  // namespace transit_subpage_template_test
}  // namespace sk
