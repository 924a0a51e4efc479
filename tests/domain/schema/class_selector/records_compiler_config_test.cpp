/*
 * Checks the settings that control compiling earlier records into a class selector. Reading from
 * JSON clamps the record count, accepts flags just as real booleans, trims texts and drops blank
 * ones. The members stay open to direct edits, so after a change normalized() has to run to
 * restore these rules. The custom label field additionally depends on its own flag and is lost
 * once the config is normalised with that flag off.
 */
#include "domain/schema/class_selector/records_compiler_config.h"

#include <gtest/gtest.h>

namespace sk {
namespace records_compiler_config_test {
namespace {

using Config = ClassSelectorRecordsCompilerConfig;

TEST(RecordsCompilerConfig, MaxRecordsIsClampedToOneToNine) {
    // Numbers and numeric text are cut to whole numbers and then clamped: 12 gives 9, -2 gives 1,
    // 4.8 gives 4. Missing or unreadable input gives the default of 3, not the lower limit.
    const struct {
        const char* map;
        int maxRecords;
    } rows[] = {
        {R"({"maxRecords":12})", 9},    {R"({"maxRecords":"12"})", 9}, {R"({"maxRecords":0})", 1},
        {R"({"maxRecords":-2})", 1},    {R"({"maxRecords":4.8})", 4},  {R"({"maxRecords":" 5 "})", 5},
        {R"({"maxRecords":"abc"})", 3}, {R"({"enabled":true})", 3},
    };
    for (const auto& row : rows) {
        const Config config = Config::fromMap(Json::parse(row.map));
        EXPECT_EQ(config.maxRecords, row.maxRecords) << row.map;
        EXPECT_EQ(config.toMap()["maxRecords"], row.maxRecords) << row.map;
    }
}

TEST(RecordsCompilerConfig, EmptyOrMissingMapIsTheDefault) {
    const Json expected =
        Json::parse(R"({"enabled":false,"maxRecords":3,"showDate":false,"useCustomLabel":false})");
    // Null, an empty object and a plain text all lead to the same default, so a wrongly typed
    // value doesn't throw.
    for (const Json& map : {Json(), Json::object(), Json("x")}) {
        EXPECT_EQ(Config::fromMap(map).toMap(), expected) << map.dump();
    }
}

TEST(RecordsCompilerConfig, FlagsHoldOnlyForTheBooleanTrue) {
    // The text "true" and the number 1 both read as false; there is no conversion as there is for
    // the record count.
    const Config config =
        Config::fromMap(Json::parse(R"({"enabled":"true","showDate":1,"useCustomLabel":true})"));
    EXPECT_FALSE(config.enabled);
    EXPECT_FALSE(config.showDate);
    EXPECT_TRUE(config.useCustomLabel);
}

TEST(RecordsCompilerConfig, CustomLabelFieldNeedsUseCustomLabel) {
    // The field id is discarded on reading, not just hidden on writing, when the flag is off.
    const Config config =
        Config::fromMap(Json::parse(R"({"useCustomLabel":false,"customLabelFieldId":"f7"})"));
    EXPECT_FALSE(config.customLabelFieldId.has_value());
    EXPECT_EQ(config.toMap().dump(),
              R"({"enabled":false,"maxRecords":3,"showDate":false,"useCustomLabel":false})");
}

TEST(RecordsCompilerConfig, TextsAreTrimmedAndBlankOnesLeftOut) {
    const Config padded = Config::fromMap(Json::parse(R"({"sourceTemplateTitle":"  Weekly quiz "})"));
    EXPECT_EQ(padded.sourceTemplateTitle, QStringLiteral("Weekly quiz"));
    EXPECT_EQ(padded.effectiveSourceTemplateTitle(), QStringLiteral("Weekly quiz"));

    // A blank title becomes an absent value, and its key is left out of the map instead of being
    // written as an empty text.
    const Config blank = Config::fromMap(Json::parse(R"({"sourceTemplateTitle":"   "})"));
    EXPECT_FALSE(blank.sourceTemplateTitle.has_value());
    EXPECT_FALSE(blank.toMap().contains("sourceTemplateTitle"));
}

TEST(RecordsCompilerConfig, WritesKeysInTheirOrder) {
    // The input lists its keys in another order than the expected output, so the order comes from
    // the writer. Every optional text is filled and both dependent flags are on, which makes all
    // the keys appear.
    const Config config = Config::fromMap(Json::parse(
        R"({"customLabelHeaderLabel":"Who","dateHeaderLabel":"When","recordTypeHeaderLabel":"What",)"
        R"("customLabelFieldId":"c","useCustomLabel":true,"filterFieldId":"fi","connectedDateFieldId":"d",)"
        R"("showDate":true,"sourceTemplateTitle":"T","sourceTemplateId":"t1","maxRecords":2,"enabled":true})"));
    EXPECT_EQ(config.toMap().dump(),
              R"({"enabled":true,"maxRecords":2,"sourceTemplateId":"t1","sourceTemplateTitle":"T",)"
              R"("showDate":true,"connectedDateFieldId":"d","filterFieldId":"fi","useCustomLabel":true,)"
              R"("customLabelFieldId":"c","recordTypeHeaderLabel":"What","dateHeaderLabel":"When",)"
              R"("customLabelHeaderLabel":"Who"})");
}

TEST(RecordsCompilerConfig, DroppedCustomLabelFieldDoesNotComeBack) {
    Config config = Config::fromMap(Json::parse(R"({"useCustomLabel":true,"customLabelFieldId":"c"})"));
    // Normalising while the flag is off erases the field id itself. Turning the flag back on can't
    // restore it, so the id has to be set again.
    config.useCustomLabel = false;
    config = config.normalized();
    EXPECT_FALSE(config.customLabelFieldId.has_value());
    config.useCustomLabel = true;
    config = config.normalized();
    EXPECT_FALSE(config.effectiveCustomLabelFieldId().has_value());
}

TEST(RecordsCompilerConfig, EditsAreNormalised) {
    // Direct edits skip the rules applied on reading: 40 stays until normalized() cuts it to 9,
    // and the blank filter id until it is cleared.
    Config config;
    config.maxRecords = 40;
    config.dateHeaderLabel = QStringLiteral(" Day ");
    config.filterFieldId = QStringLiteral("  ");
    config = config.normalized();
    EXPECT_EQ(config.maxRecords, 9);
    EXPECT_EQ(config.dateHeaderLabel, QStringLiteral("Day"));
    EXPECT_FALSE(config.filterFieldId.has_value());
    // Removing the header label gives no effective label either; no default text takes its place
    // here.
    config.dateHeaderLabel.reset();
    EXPECT_FALSE(config.normalized().effectiveDateHeaderLabel().has_value());
}

}  // namespace
}  // namespace records_compiler_config_test
}  // namespace sk
