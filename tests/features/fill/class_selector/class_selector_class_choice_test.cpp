/*
 * Checks the decisions around choosing a class: which entries the picker offers, how the chosen
 * class is summed up, whether the source form of a records compiler still exists, where creating a
 * class leads, and when a newly created class is picked up. These are functions of their
 * arguments, so the tests build small classes, templates and selections and compare results. Most
 * run from tables whose rows carry the name shown for the case. The last two topics belong
 * together: the address carries the template and field ids, and a pick-up is accepted for that
 * same pair.
 */
#include "features/fill/class_selector/class_selector_class_choice.h"

#include <gtest/gtest.h>

namespace sk {
namespace class_selector_class_choice_test {
namespace {

// The name is made from the id, so the class "a" is shown as "Class a" in the summaries below.
ClassGroup classOf(const QString& id, bool archived = false) {
    ClassGroup group;
    group.id = id;
    group.name = QStringLiteral("Class ") + id;
    group.archived = archived;
    return group;
}

// A template with one class selector field. That field's id is always "src", whatever id the
// template gets.
FormTemplate templateOf(const QString& id, const QString& title) {
    FormTemplate made;
    made.id = id;
    made.title = title;
    made.fields = {FormField{}};
    made.fields.first().id = QStringLiteral("src");
    made.fields.first().type = FormFieldType::classSelector;
    made.fields.first().options = Json::parse(R"({"version":3,"fieldType":"text"})");
    return made;
}

struct ChoiceCase {
    const char* name;
    std::vector<ClassGroup> classes;
    QStringList values;
};
// GoogleTest finds this by argument lookup and prints the case's name, where it would otherwise
// print the bytes of the struct.
void PrintTo(const ChoiceCase& row, std::ostream* out) { *out << row.name; }

class ClassPickerChoices : public ::testing::TestWithParam<ChoiceCase> {};

// The values are compared as an ordered list, so the entry for creating a class also has to come
// first.
TEST_P(ClassPickerChoices, OfferCreatingAClassOnlyWhileThereIsAtMostOne) {
    QStringList values;
    for (const ClassPickerChoice& choice : classPickerChoices(GetParam().classes)) values << choice.value;
    EXPECT_EQ(values, GetParam().values);
}

// An archived class is not offered but still counts towards the total: one active and one archived
// make two, so the entry for creating a class is gone. A lone archived class is one in total, so
// that entry is all that remains.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClassPickerChoices,
    ::testing::Values(ChoiceCase{"OneClass", {classOf("a")}, {kCreateNewClassChoice, "a"}},
                      ChoiceCase{"OneActiveOneArchived", {classOf("a"), classOf("b", true)}, {"a"}},
                      ChoiceCase{"ArchivedOnly", {classOf("b", true)}, {kCreateNewClassChoice}},
                      ChoiceCase{"None", {}, {kCreateNewClassChoice}},
                      ChoiceCase{"Three", {classOf("a"), classOf("b"), classOf("c", true)}, {"a", "b"}}),
    [](const ::testing::TestParamInfo<ChoiceCase>& row) { return std::string(row.param.name); });

TEST(ClassSelectorSummary, NamesTheChosenClassArchivedOrDeletedAndOtherwiseAsksForOne) {
    using Kind = ClassSelectorSummary::Kind;
    ClassGroup deleted = classOf("d");
    deleted.deletedAt = Timestamp::fromMicrosecondsSinceEpoch(1000);
    // Class "a" is archived and class "d" deleted. Both are still found by id and named, and the
    // last member of the summary is true for the deleted one alone.
    const auto list = AsyncValue<std::vector<ClassGroup>>::data({classOf("a", true), deleted});
    EXPECT_EQ(pickerClassSummary(list, std::nullopt).kind, Kind::selectClass);
    EXPECT_EQ(pickerClassSummary(list, QStringLiteral("a")), (ClassSelectorSummary{Kind::className, "Class a", false}));
    EXPECT_EQ(pickerClassSummary(list, QStringLiteral("d")), (ClassSelectorSummary{Kind::className, "Class d", true}));
    // An id that is not in the list is treated like no choice at all.
    EXPECT_EQ(pickerClassSummary(list, QStringLiteral("gone")).kind, Kind::selectClass);
    // The state of the list goes before the chosen id: while it loads or has failed, no name is
    // looked up.
    EXPECT_EQ(pickerClassSummary(AsyncValue<std::vector<ClassGroup>>::loading(), QStringLiteral("a")).kind, Kind::loading);
    EXPECT_EQ(pickerClassSummary(AsyncValue<std::vector<ClassGroup>>::error("x"), QStringLiteral("a")).kind, Kind::error);
    // A given name is trimmed first. Blanks alone leave nothing, which counts as not filled in,
    // while " 4 Bestari " keeps its inner blank.
    EXPECT_EQ(givenClassSummary(QStringLiteral("  ")).kind, Kind::notFilled);
    EXPECT_EQ(givenClassSummary(QStringLiteral(" 4 Bestari ")).name, "4 Bestari");
}

struct BrokenCase {
    const char* name;
    const char* compiler;
    AsyncValue<std::vector<FormTemplate>> templates;
    bool broken;
};
void PrintTo(const BrokenCase& row, std::ostream* out) { *out << row.name; }

class BrokenCompilerSource : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenCompilerSource, IsBrokenOnlyWhenTheNamedSourceFormIsGone) {
    FormField field;
    field.id = QStringLiteral("cs");
    field.type = FormFieldType::classSelector;
    // The case's compiler text is spliced in as a JSON object, and the last brace closes the
    // options around it.
    field.options = Json::parse(std::string(R"({"version":3,"fieldType":"text","recordsCompiler":)") +
                                GetParam().compiler + "}");
    EXPECT_EQ(isRecordsCompilerSourceBroken(field, GetParam().templates, ClassSelectorRecordsCompilerService{}),
              GetParam().broken);
}

const auto kTermOne = AsyncValue<std::vector<FormTemplate>>::data({templateOf("src", "Term 1 marks")});

// An id decides when there is one, so a changed title does no harm as long as "src" is found.
// Without an id the trimmed title is looked up, and a blank title means no source was chosen.
// While the templates are loading nothing can be found, and the result is true as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenCompilerSource,
    ::testing::Values(
        BrokenCase{"CompilerOff", R"({"enabled":false,"sourceTemplateId":"gone"})", kTermOne, false},
        BrokenCase{"NoSourceChosen", R"({"enabled":true,"sourceTemplateTitle":"  "})", kTermOne, false},
        BrokenCase{"SourceDeleted", R"({"enabled":true,"sourceTemplateId":"gone","sourceTemplateTitle":"Term 1 marks"})",
                   kTermOne, true},
        BrokenCase{"SourceRetitled", R"({"enabled":true,"sourceTemplateId":"src","sourceTemplateTitle":"Old title"})",
                   kTermOne, false},
        BrokenCase{"TitleOnlyFound", R"({"enabled":true,"sourceTemplateTitle":" Term 1 marks "})", kTermOne, false},
        BrokenCase{"TitleOnlyMissing", R"({"enabled":true,"sourceTemplateTitle":"Term 2 marks"})", kTermOne, true},
        BrokenCase{"TemplatesStillLoading", R"({"enabled":true,"sourceTemplateId":"src"})",
                   AsyncValue<std::vector<FormTemplate>>::loading(), true}),
    [](const ::testing::TestParamInfo<BrokenCase>& row) { return std::string(row.param.name); });

TEST(CreateNewClassLocation, ReturnsToTheTemplatePageOnlyWithBothIds) {
    // Both ids are trimmed, then the values are percent-encoded. The trimmed "t 1" gives the path
    // /forms/templates/t 1, whose slashes become %2F and whose blank becomes %20, so the whole
    // path stays one query value.
    EXPECT_EQ(createNewClassLocation(" t 1 ", QStringLiteral(" cs ")),
              "/classes/new?returnTo=%2Fforms%2Ftemplates%2Ft%201&returnTemplateId=t%201&returnFieldId=cs");
    // With either id blank or missing there is no page to return to, and the query is left out
    // entirely.
    EXPECT_EQ(createNewClassLocation("", QStringLiteral("cs")), "/classes/new");
    EXPECT_EQ(createNewClassLocation("t1", std::nullopt), "/classes/new");
}

// The inputs of one decision: the selection that waits, the class chosen now, and the key of the
// pick-up scheduled last.
struct PickUpCase {
    const char* name;
    std::optional<ClassSelectorCreatedClassSelection> pending;
    std::optional<QString> selected;
    std::optional<QString> lastKey;
    CreatedClassPickUp expected;
};
void PrintTo(const PickUpCase& row, std::ostream* out) { *out << row.name; }

class CreatedClassPickUpDecision : public ::testing::TestWithParam<PickUpCase> {};

TEST_P(CreatedClassPickUpDecision, PicksUpTheCreatedClassOnceAndOnlyForItsOwnField) {
    // The classes that can be chosen. A waiting class outside this list, such as "later", can't be
    // picked up yet.
    const std::vector<ClassGroup> usable{classOf("c1"), classOf("new")};
    EXPECT_EQ(decideCreatedClassPickUp(GetParam().pending, "t1", QStringLiteral("cs"), GetParam().selected, usable,
                                       GetParam().lastKey),
              GetParam().expected);
}

using Action = CreatedClassPickUp::Action;
// The usual waiting selection. Its key joins template, field and class with colons: "t1:cs:new".
const ClassSelectorCreatedClassSelection kNew{"t1", "cs", "new"};

// With nothing waiting the old key is forgotten, so a later selection starts fresh. A class that
// is not listed yet is left waiting, and one already chosen is cleared without scheduling. When
// the last key equals "t1:cs:new" the pick-up was scheduled before, and a second one would repeat
// it.
INSTANTIATE_TEST_SUITE_P(
    Cases, CreatedClassPickUpDecision,
    ::testing::Values(PickUpCase{"NothingWaits", std::nullopt, std::nullopt, "t1:cs:new", {Action::forgetKey}},
                      PickUpCase{"OtherTemplate", ClassSelectorCreatedClassSelection{"t2", "cs", "new"}, {}, {}, {Action::leave}},
                      PickUpCase{"OtherField", ClassSelectorCreatedClassSelection{"t1", "f2", "new"}, {}, {}, {Action::leave}},
                      PickUpCase{"AlreadyChosen", kNew, QStringLiteral("new"), {}, {Action::clearPending}},
                      PickUpCase{"NotListedYet", ClassSelectorCreatedClassSelection{"t1", "cs", "later"}, {}, {}, {Action::leave}},
                      PickUpCase{"Listed", kNew, QStringLiteral("c1"), {}, {Action::schedule, "t1:cs:new"}},
                      PickUpCase{"ScheduledBefore", kNew, {}, QStringLiteral("t1:cs:new"), {Action::leave}}),
    [](const ::testing::TestParamInfo<PickUpCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace class_selector_class_choice_test
}  // namespace sk
