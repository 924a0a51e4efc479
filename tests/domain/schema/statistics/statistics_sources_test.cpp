/*
 * Follows a source field from its stored options to the breakdown rows of a statistics field. The
 * tests cover reading the source type, offering options with key, label, colour and number,
 * seeding rows from those options, and finding and synchronising the bound source. Small builders
 * turn JSON text into views, fields and configs. The resolving and synchronising tests share one
 * template list, whose order and missing labels their expectations rely on.
 */
#include "domain/schema/statistics/statistics_sources.h"

#include "support/form_field_fixture.h"

#include <gtest/gtest.h>

namespace sk {
namespace statistics_sources_test {
namespace {

using Type = ClassSelectorFieldType;
using ItemKind = StatisticsBreakdownItemKind;

// A source view with the settings exactly as given, not normalised by the class selector.
ClassSelectorFieldConfig sourceView(Type type, const char* settings) {
    ClassSelectorFieldConfig view;
    view.type = type;
    view.settings = Json::parse(settings);
    return view;
}

// Without a label argument the field has no label at all, which is not the same as a blank one.
// Synchronising keeps the old frozen label for a missing label but stores the empty text for a
// blank one.
FormField field(const char* id, FormFieldType type, const char* options, std::optional<QString> label = {}) {
    FormField made = test::fieldWithOptions(type, options);
    made.id = QString::fromUtf8(id);
    made.label = std::move(label);
    return made;
}

QStringList keysOf(const QList<StatisticsSourceOption>& options) {
    QStringList keys;
    for (const auto& option : options) keys.append(option.key);
    return keys;
}

QStringList idsOf(const QList<StatisticsBreakdownItemConfig>& items) {
    QStringList ids;
    for (const auto& item : items) ids.append(item.id);
    return ids;
}

QStringList idsOf(const QList<FormField>& fields) {
    QStringList ids;
    for (const auto& one : fields) ids.append(one.id);
    return ids;
}

// The result is unwrapped without a check, so pass only options that extract successfully.
StatisticsFieldConfig config(const char* options) {
    return extractStatisticsFieldConfig(Json::parse(options)).value();
}

TEST(StatisticsSources, SliderValuesAreEvenlySpacedTexts) {
    // A slider with n divisions offers n + 1 values, written with at most two decimals. From 0 to
    // 10 in 3 divisions the step is 3.333, giving 3.33 and 6.67. From 0 to 0.01 the steps 0.0033
    // and 0.0067 round to "0" and "0.01", so keys may repeat. Missing or non-finite bounds become
    // 0 and 100, numbers written as text are accepted, 0 divisions still gives both ends, and 2.9
    // is cut to 2.
    const struct {
        const char* settings;
        QStringList keys;
    } rows[] = {
        {R"({"min":1,"max":5,"divisions":4})", {"1", "2", "3", "4", "5"}},
        {R"({"min":0,"max":10,"divisions":3})", {"0", "3.33", "6.67", "10"}},
        {R"({"min":0,"max":0.01,"divisions":3})", {"0", "0", "0.01", "0.01"}},
        {R"({})", {"0", "25", "50", "75", "100"}},
        {R"({"min":"NaN","max":"Infinity","divisions":"2"})", {"0", "50", "100"}},
        {R"({"min":"-1","max":"1e0","divisions":0})", {"-1", "1"}},
        {R"({"min":0,"max":1,"divisions":2.9})", {"0", "0.5", "1"}},
    };
    for (const auto& row : rows) {
        const auto options = statisticsSourceOptionsForConfig(sourceView(Type::slider, row.settings));
        EXPECT_EQ(keysOf(options), row.keys) << row.settings;
        for (const auto& option : options) {
            EXPECT_EQ(option.label, option.key);
            EXPECT_FALSE(option.colorValue);
        }
    }
    // Each step also counts as its number, kept within the range.
    QList<double> steps;
    // A missing number becomes -1, which lies outside the range, so it shows up as a mismatch in
    // the comparison.
    for (const auto& option :
         statisticsSourceOptionsForConfig(sourceView(Type::slider, R"({"min":0,"max":10,"divisions":4})")))
        steps.append(option.numericValue.value_or(-1.0));
    EXPECT_EQ(steps, (QList<double>{0.0, 2.5, 5.0, 7.5, 10.0}));
    const auto thirds =
        statisticsSourceOptionsForConfig(sourceView(Type::slider, R"({"min":0,"max":0.3,"divisions":3})"));
    // Dividing 0.3 by 3 is inexact in binary, so the last step is checked against the maximum and
    // not for an exact value. Rounding must never carry it past the range.
    EXPECT_LE(*thirds.last().numericValue, 0.3);
    // The number of divisions is capped: 1001 values means that 5000 was cut to 1000, plus the
    // starting value.
    EXPECT_EQ(statisticsSourceOptionsForConfig(sourceView(Type::slider, R"({"divisions":5000})")).size(),
              1001);
}

TEST(StatisticsSources, SliderValueText) {
    // Two decimals are the limit and trailing zeros are dropped: 2.499 rounds to 2.50 and reads
    // "2.5", while 0.001 rounds to 0.00 and reads "0". Large values are written out in full,
    // without an exponent.
    const std::pair<double, const char*> rows[] = {{25.0, "25"},      {12.5, "12.5"},
                                                   {0.001, "0"},      {2.499, "2.5"},
                                                   {-3.333, "-3.33"}, {1e20, "100000000000000000000"},
                                                   {6.666666, "6.67"}};
    for (const auto& [value, text] : rows)
        EXPECT_EQ(statisticsSliderValueText(value), QString::fromUtf8(text)) << value;
}

TEST(StatisticsSources, AttendanceOffersTrueAndFalseWithItsLabels) {
    // An empty or null label gives way to "Yes" or "No", but one made of spaces does not: it is
    // trimmed and stays empty. The default is therefore chosen on the stored text, before
    // trimming.
    const struct {
        const char* settings;
        const char* checked;
        const char* unchecked;
    } rows[] = {
        {R"({"checkedLabel":" Here ","uncheckedLabel":"  "})", "Here", ""},
        {R"({"checkedLabel":"","uncheckedLabel":null})", "Yes", "No"},
        {R"({"checkedLabel":"In","uncheckedLabel":"Out"})", "In", "Out"},
    };
    for (const auto& row : rows) {
        const auto options = statisticsSourceOptionsForConfig(sourceView(Type::attendance, row.settings));
        // This must stop the test on a mismatch, because the lines below index both options.
        ASSERT_EQ(keysOf(options), (QStringList{"true", "false"}));
        EXPECT_EQ(options[0].label, QString::fromUtf8(row.checked)) << row.settings;
        EXPECT_EQ(options[1].label, QString::fromUtf8(row.unchecked)) << row.settings;
        EXPECT_EQ(options[0].colorValue, 0xFF2E7D32u);
        EXPECT_EQ(options[1].colorValue, 0xFFC62828u);
        EXPECT_EQ(options[0].kind, ItemKind::sourceValue);
    }
}

TEST(StatisticsSources, ChoicesStandAsStored) {
    // Choices are neither trimmed nor made unique, so " A " and both copies of "A" survive, and
    // the number 3 turns into the key "3". Only a dropdown without a "choices" entry gets the two
    // default options; one whose "choices" is not a list gets none. Numeric sources offer nothing
    // even when choices are stored.
    const struct {
        Type type;
        const char* settings;
        QStringList keys;
    } rows[] = {
        {Type::dropdown, R"({"choices":[" A ","A","A",3]})", {" A ", "A", "A", "3"}},
        {Type::dropdown, R"({})", {"Option 1", "Option 2"}},
        {Type::dropdown, R"({"choices":"A"})", {}},
        {Type::multiCheckbox, R"({"choices":["x","y"]})", {"x", "y"}},
        {Type::multiCheckbox, R"({})", {}},
        {Type::numeric, R"({"choices":["x"]})", {}},
        {Type::text, R"({})", {}},
    };
    for (const auto& row : rows) {
        const auto options = statisticsSourceOptionsForConfig(sourceView(row.type, row.settings));
        EXPECT_EQ(keysOf(options), row.keys) << row.settings;
        for (const auto& option : options) EXPECT_EQ(option.label, option.key);
    }
}

TEST(StatisticsSources, ChoicesCountByPositionAndABlankOneHasALabel) {
    const auto dropdown =
        statisticsSourceOptionsForConfig(sourceView(Type::dropdown, R"({"choices":["A"," "]})"));
    ASSERT_EQ(dropdown.size(), 2);
    // The number of a dropdown choice is its position counted from 1, not anything read from its
    // text.
    EXPECT_EQ(dropdown[0].numericValue, 1.0);
    EXPECT_EQ(dropdown[1].numericValue, 2.0);
    // The readable label must not leak into the key. Recorded answers can only match the choice by
    // its stored text, here a single space.
    EXPECT_EQ(dropdown[1].key, QStringLiteral(" "));
    EXPECT_EQ(dropdown[1].label, QStringLiteral("(No Value)"));
    const auto boxes =
        statisticsSourceOptionsForConfig(sourceView(Type::multiCheckbox, R"({"choices":["A"]})"));
    ASSERT_EQ(boxes.size(), 1);
    // Check box options carry no number, unlike dropdown and attendance options.
    EXPECT_FALSE(boxes[0].numericValue);
    const auto attendance = statisticsSourceOptionsForConfig(sourceView(Type::attendance, "{}"));
    // With true as 1 and false as 0, the mean of the answers is the share of true: 1, 1, 0 and 0
    // average to 0.5.
    EXPECT_EQ(attendance[0].numericValue, 1.0);
    EXPECT_EQ(attendance[1].numericValue, 0.0);
}

TEST(StatisticsSources, StarChoicesOfferTheirIdsWithAReadableLabel) {
    // The label is the first non-blank of the trimmed value and the symbol, then "(No Value)". So
    // "good" reads "Good", "sym" falls through its blank value to "*", and "none" has neither.
    const auto options = statisticsSourceOptionsForConfig(sourceView(
        Type::starChoices,
        R"({"options":[{"id":"good","value":" Good ","symbol":"G","outlineColorValue":4278190335},)"
        R"({"id":"sym","value":" ","symbol":"*"},{"id":"none","value":"","symbol":""}]})"));
    ASSERT_EQ(keysOf(options), (QStringList{"good", "sym", "none"}));
    EXPECT_EQ(options[0].label, QStringLiteral("Good"));
    // The stored outline colour 4278190335 is the same number in decimal, and a choice without one
    // gets no colour.
    EXPECT_EQ(options[0].colorValue, 0xFF0000FFu);
    EXPECT_EQ(options[1].label, QStringLiteral("*"));
    EXPECT_EQ(options[2].label, QStringLiteral("(No Value)"));
    EXPECT_FALSE(options[2].colorValue);
    EXPECT_EQ(options[2].numericValue, 3.0);
}

TEST(StatisticsSources, SeedingMakesOneEnabledRowPerKey) {
    const auto attendance =
        seedStatisticsBreakdownItemsForSource(sourceView(Type::attendance, R"({"checkedLabel":"In"})"));
    ASSERT_EQ(attendance.size(), 2);
    // Comparing the dumped text pins the names of the entries and their order as well as the
    // values. The id is "seed-" followed by the key, and 4281236786 is 0xFF2E7D32, the colour
    // offered for "true".
    EXPECT_EQ(attendance[0].toMap().dump(),
              R"({"id":"seed-true","kind":"sourceValue","sourceValueKey":"true","label":"In","enabled":true,)"
              R"("sortOrder":0,"colorValue":4281236786})");
    EXPECT_EQ(attendance[1].sortOrder, 1);
    // A missing unchecked label seeds an empty text, whereas an explicit null gives "No" in the
    // attendance options test.
    EXPECT_EQ(attendance[1].label, QString());

    const auto slider = seedStatisticsBreakdownItemsForSource(
        sourceView(Type::slider, R"({"min":0,"max":0.01,"divisions":3})"));
    // This slider offers the keys 0, 0, 0.01 and 0.01. Seeding keeps one row per key, since ids
    // built from repeated keys would collide.
    EXPECT_EQ(idsOf(slider), (QStringList{"seed-0", "seed-0.01"}));
    EXPECT_TRUE(seedStatisticsBreakdownItemsForSource(sourceView(Type::numeric, "{}")).isEmpty());
}

TEST(StatisticsSources, SourceTypeOfEachKindOfField) {
    // Having a source type and being usable for statistics are separate answers: numeric and text
    // fields report their type yet are not compatible. A class selector at version 3 without a
    // "fieldType" counts as attendance, while the slotA form has no source type. A fields list
    // needs version 1 and its items; otherwise it gives no type, which is still a success. The
    // last row shows that the type of the form field decides, not the look of its options.
    const struct {
        FormFieldType type;
        const char* options;
        std::optional<Type> sourceType;
        bool compatible;
    } rows[] = {
        {FormFieldType::classSelector, R"({"version":3,"fieldType":"slider"})", Type::slider, true},
        {FormFieldType::classSelector, R"({"fieldType":"numeric"})", Type::numeric, false},
        {FormFieldType::classSelector, R"({"version":3})", Type::attendance, true},
        {FormFieldType::classSelector, R"({"slotA":{"type":"dropdown"}})", std::nullopt, false},
        {FormFieldType::fieldsList, R"({"version":1,"items":[],"fieldType":"multiCheckbox"})",
         Type::multiCheckbox, true},
        {FormFieldType::fieldsList, R"({"version":1,"items":[],"fieldType":"text"})", Type::text, false},
        {FormFieldType::fieldsList, R"({"version":1,"fieldType":"slider"})", std::nullopt, false},
        {FormFieldType::fieldsList, R"({"version":2,"items":[]})", std::nullopt, false},
        {FormFieldType::textInput, R"({"version":3,"fieldType":"slider"})", std::nullopt, false},
    };
    for (const auto& row : rows) {
        const FormField one = field("f", row.type, row.options);
        const auto type = extractStatisticsSourceType(one);
        ASSERT_TRUE(type.isSuccess()) << row.options;
        EXPECT_EQ(type.value(), row.sourceType) << row.options;
        EXPECT_EQ(isStatisticsCompatibleSourceField(one).value(), row.compatible) << row.options;
    }
}

TEST(StatisticsSources, AFieldsListSourceIsReadThroughItsClassSelectorView) {
    const auto view = extractStatisticsSourceCompatConfig(
        field("list", FormFieldType::fieldsList,
              R"({"version":1,"items":[],"fieldType":"slider","settings":{"min":0,"max":2,"divisions":2}})"));
    ASSERT_TRUE(view.isSuccess());
    // A successful result can still hold no view, so both levels are checked before the view is
    // dereferenced.
    ASSERT_TRUE(view.value());
    EXPECT_EQ(keysOf(statisticsSourceOptionsForConfig(*view.value())), (QStringList{"0", "1", "2"}));
}

// The list is built once and handed out by const reference, so a test that needs another field
// must copy it first. "present", "tasks" and "mood" are compatible sources, "marks" is numeric,
// and "name" and "stats" are of other field types. Only "name" and "present" have labels, which
// the frozen label checks depend on.
const QList<FormField>& templateFields() {
    static const QList<FormField> fields = {
        field("name", FormFieldType::textInput, "{}", QStringLiteral("Name")),
        field("marks", FormFieldType::classSelector, R"({"version":3,"fieldType":"numeric"})"),
        field("present", FormFieldType::classSelector, R"({"version":3,"fieldType":"attendance"})",
              QStringLiteral("  Present ")),
        field("stats", FormFieldType::statistics, "{}"),
        field("tasks", FormFieldType::fieldsList,
              R"({"version":1,"items":[],"fieldType":"multiCheckbox","settings":{"choices":["a","b"]}})"),
        field("mood", FormFieldType::classSelector,
              R"({"version":3,"fieldType":"dropdown","settings":{"choices":["Happy"]}})"),
    };
    return fields;
}

TEST(StatisticsSources, CompatibleSourcesKeepTemplateOrderAndLeaveOutTheStatisticsField) {
    EXPECT_EQ(idsOf(compatibleStatisticsSourceFields(templateFields(), "stats").value()),
              (QStringList{"present", "tasks", "mood"}));
    // Here "tasks" plays the statistics field and drops out although it is compatible, because a
    // field must not be its own source.
    EXPECT_EQ(idsOf(compatibleStatisticsSourceFields(templateFields(), "tasks").value()),
              (QStringList{"present", "mood"}));
}

TEST(StatisticsSources, ResolvingFindsOnlyACompatibleOtherField) {
    // The stored id is trimmed before the lookup, so " tasks " finds "tasks". A field naming
    // itself, an unknown id, an incompatible field, a blank id and no id each give an empty
    // success. The call fails only when options can't be read.
    const struct {
        const char* sourceFieldId;
        const char* statisticsFieldId;
        const char* resolved;
    } rows[] = {
        {"present", "stats", "present"}, {" tasks ", "stats", "tasks"}, {"present", "present", nullptr},
        {"gone", "stats", nullptr},      {"name", "stats", nullptr},    {"marks", "stats", nullptr},
        {"  ", "stats", nullptr},        {nullptr, "stats", nullptr},
    };
    for (const auto& row : rows) {
        StatisticsFieldConfig statistics;
        // A null entry leaves the id unset, which is a different case from the blank id in the row
        // before it.
        if (row.sourceFieldId) statistics.sourceFieldId = QString::fromUtf8(row.sourceFieldId);
        const auto source = resolveStatisticsSourceField(statistics, templateFields(),
                                                         QString::fromUtf8(row.statisticsFieldId));
        ASSERT_TRUE(source.isSuccess());
        if (row.resolved) {
            ASSERT_TRUE(source.value()) << row.sourceFieldId;
            EXPECT_EQ(source.value()->id, QString::fromUtf8(row.resolved));
        } else {
            EXPECT_FALSE(source.value()) << (row.sourceFieldId ? row.sourceFieldId : "none");
        }
    }
}

// This is a fragment without outer braces, to be placed after other entries of an options object.
// Its rows fit different sources: "true" and "false" belong to attendance, "a" to the check boxes
// of "tasks", "nf" needs no key, and "keyless" has none to match.
constexpr const char* kRows = R"("breakdownItems":[{"id":"yes","sourceValueKey":"true"},)"
                              R"({"id":"no","sourceValueKey":"false"},{"id":"nf","kind":"notFilled"},)"
                              R"({"id":"a","sourceValueKey":"a"},{"id":"keyless"}])";

TEST(StatisticsSources, SynchronisingWithoutASourceDisconnectsAndKeepsTheRows) {
    // The four ids fail for different reasons: the statistics field itself, a field that doesn't
    // exist, a text input and a numeric field.
    for (const char* sourceId : {"stats", "gone", "name", "marks"}) {
        const std::string options =
            std::string(R"({"sourceFieldId":")") + sourceId + R"(","frozenSourceLabel":"Old",)" + kRows + "}";
        const auto synced =
            synchronizeStatisticsFieldConfig(templateFields(), config(options.c_str()), "stats");
        ASSERT_TRUE(synced.isSuccess());
        EXPECT_FALSE(synced.value().sourceFieldId) << sourceId;
        EXPECT_FALSE(synced.value().frozenSourceLabel);
        // Without a source there are no offered keys to compare with, so even "keyless" stays.
        // Dropping rows here would lose the user's setup when a source field is removed.
        EXPECT_EQ(idsOf(synced.value().breakdownItems), (QStringList{"yes", "no", "nf", "a", "keyless"}));
    }
}

TEST(StatisticsSources, SynchronisingKeepsTheRowsTheSourceStillOffers) {
    // A source row survives only if its key is still offered, while "nf" survives under each
    // source. "mood" offers just "Happy", so "nf" is left alone. The bound id is stored trimmed,
    // and so is the label of "present". "tasks" and "mood" have no label, so the frozen "Old"
    // stays.
    const struct {
        const char* sourceFieldId;
        const char* boundId;
        std::optional<QString> frozenLabel;
        QStringList ids;
    } rows[] = {
        {" present ", "present", QStringLiteral("Present"), {"yes", "no", "nf"}},
        {"tasks", "tasks", QStringLiteral("Old"), {"nf", "a"}},
        {"mood", "mood", QStringLiteral("Old"), {"nf"}},
    };
    for (const auto& row : rows) {
        const std::string options = std::string(R"({"sourceFieldId":")") + row.sourceFieldId +
                                    R"(","frozenSourceLabel":"Old",)" + kRows + "}";
        const auto synced =
            synchronizeStatisticsFieldConfig(templateFields(), config(options.c_str()), "stats");
        ASSERT_TRUE(synced.isSuccess());
        EXPECT_EQ(synced.value().sourceFieldId, QString::fromUtf8(row.boundId));
        EXPECT_EQ(synced.value().frozenSourceLabel, row.frozenLabel) << row.sourceFieldId;
        EXPECT_EQ(idsOf(synced.value().breakdownItems), row.ids) << row.sourceFieldId;
        // Order numbers are assigned anew after the filtering. For "tasks", "nf" moves from
        // position 2 to 0 and "a" from 3 to 1, so no gaps remain.
        for (int position = 0; position < synced.value().breakdownItems.size(); ++position)
            EXPECT_EQ(synced.value().breakdownItems[position].sortOrder, position);
    }
}

TEST(StatisticsSources, ABlankSourceLabelFreezesAsTheEmptyText) {
    const QList<FormField> fields = {
        field("present", FormFieldType::classSelector, R"({"version":3})", QStringLiteral("   "))};
    const auto synced = synchronizeStatisticsFieldConfig(
        fields, config(R"({"sourceFieldId":"present","frozenSourceLabel":"Old"})"), "stats");
    // An unset label would not equal the empty text, so this also proves that "Old" was replaced
    // and not cleared.
    EXPECT_EQ(synced.value().frozenSourceLabel, QString());
}

TEST(StatisticsSources, UnreadableSourceOptionsFailTheCalls) {
    QList<FormField> fields = templateFields();
    fields.append(field("broken", FormFieldType::fieldsList, R"({"version":1,"items":[],"fieldType":3})"));
    // The chosen source is readable and stands before "broken" in the list, yet resolving and
    // synchronising must fail too. One unreadable field spoils the whole search, wherever the
    // wanted field is.
    const StatisticsFieldConfig statistics = config(R"({"sourceFieldId":"present"})");
    const auto sources = compatibleStatisticsSourceFields(fields, "stats");
    ASSERT_TRUE(sources.isFailure());
    EXPECT_EQ(toText(sources.error()), QStringLiteral("\"fieldType\" must be text"));
    EXPECT_TRUE(resolveStatisticsSourceField(statistics, fields, "stats").isFailure());
    EXPECT_TRUE(synchronizeStatisticsFieldConfig(fields, statistics, "stats").isFailure());
    // A version of the wrong JSON type is an error, whereas the unsupported number 2 in the source
    // type table merely means no source.
    EXPECT_TRUE(
        extractStatisticsSourceType(field("v", FormFieldType::fieldsList, R"({"version":"1","items":[]})"))
            .isFailure());
}

}  // namespace
}  // namespace statistics_sources_test
}  // namespace sk
