/*
 * Checks the class selector field configuration from stored JSON to typed object and back. Reading
 * fills in defaults, maps older type names and applies the rules that tie one option to another;
 * writing gives a map with a fixed key order. Because the members can be edited directly, an
 * edited object may break those rules until normalized() or toMap() applies them again. Other
 * tests cover telling current options from legacy ones, the label fallback and the input field
 * type used for each selector type.
 */
#include "domain/schema/class_selector/class_selector_config.h"

#include <gtest/gtest.h>

namespace sk {
namespace class_selector_config_test {
namespace {

using Config = ClassSelectorFieldConfig;
using Type = ClassSelectorFieldType;

Config read(const char* json) { return Config::fromMap(Json::parse(json)); }

TEST(ClassSelectorConfig, EmptyOptionsReadAndWriteTheDefaults) {
    // Comparing the dumped text pins the key order and the exact form of each value, so moving a
    // key in the writer fails here. Optional keys such as frozenLabel are absent when unset.
    EXPECT_EQ(read("{}").toMap().dump(),
              R"({"version":3,"fieldType":"attendance","label":"","numberLabel":"","nameLabel":"",)"
              R"("noteLabel":"","displayLabelInExport":false,"displayDescriptionInExport":false,)"
              R"("required":false,"showStudentId":false,"showStudentProfilePictures":false,)"
              R"("allowStudentNote":true,"allowNoteImageAttachments":false,"maxNoteImageAttachments":1,)"
              R"("recordsCompiler":{"enabled":false,"maxRecords":3,"showDate":false,"useCustomLabel":false},)"
              R"("settings":{"checkedLabel":"Yes","uncheckedLabel":"No","defaultValue":false}})");
    EXPECT_EQ(Config().toMap(), read("{}").toMap());
}

TEST(ClassSelectorConfig, GradeReadsAsADropdownWithTheGradeScale) {
    // "grade" has no type of its own: it becomes a dropdown whose fallback choices are the grade
    // scale, not the usual "Option 1" and "Option 2". Choices stored with the field win over the
    // scale.
    const Config grade = read(R"({"fieldType":"grade"})");
    EXPECT_EQ(grade.type, Type::dropdown);
    EXPECT_EQ(grade.settings["choices"].dump(), R"(["A+","A","A-","B+","B","B-","C+","C","C-","D","F"])");
    EXPECT_EQ(read(R"({"fieldType":"grade","settings":{"choices":["Pass","Fail"]}})").settings["choices"],
              Json::parse(R"(["Pass","Fail"])"));
    // A list holding just a blank entry counts as no list, so all eleven grades come back.
    EXPECT_EQ(read(R"({"fieldType":"grade","settings":{"choices":[" "]}})").settings["choices"].size(), 11u);
}

TEST(ClassSelectorConfig, TypeNamesCompareWithLetterCase) {
    // Surrounding spaces are forgiven but letter case is not. An unknown name or a non-string
    // falls back to attendance.
    EXPECT_EQ(read(R"({"fieldType":"Slider"})").type, Type::attendance);
    EXPECT_EQ(read(R"({"fieldType":" slider "})").type, Type::slider);
    EXPECT_EQ(read(R"({"fieldType":7})").type, Type::attendance);
}

TEST(ClassSelectorConfig, LayoutRecognition) {
    // The two predicates are not opposites, since the last two rows are neither current nor
    // legacy. The version has to be a number, so 3.7 passes and the text "3" does not, while a
    // slot key marks legacy options even when its value is null.
    const struct {
        const char* options;
        bool current;
        bool legacy;
    } rows[] = {
        {R"({"version":3.7})", true, false},
        {R"({"version":2,"fieldType":"text"})", true, false},
        {R"({"slotA":{"type":"rating"}})", false, true},
        {R"({"slotB":null})", false, true},
        {R"({"version":"3"})", false, false},
        {R"({})", false, false},
    };
    for (const auto& row : rows) {
        const Json options = Json::parse(row.options);
        EXPECT_EQ(isClassSelectorV3Options(options), row.current) << row.options;
        EXPECT_EQ(isLegacyClassSelectorOptions(options), row.legacy) << row.options;
    }
    EXPECT_FALSE(isClassSelectorV3Options(Json("x")));
}

TEST(ClassSelectorConfig, LegacyOptionsExtractAsTheDefault) {
    // Legacy options are not converted here: even the label "Mood" beside the slot is dropped and
    // the plain default comes back. The same label survives once the version is 3.
    const Config config =
        extractClassSelectorFieldConfig(Json::parse(R"({"slotA":{"type":"rating"},"label":"Mood"})"));
    EXPECT_EQ(config.toMap(), Config().toMap());
    EXPECT_EQ(extractClassSelectorFieldConfig(Json::parse(R"({"version":3,"label":"Mood"})")).label,
              QStringLiteral("Mood"));
}

TEST(ClassSelectorConfig, RecordsCompilerTurnsNotesOff) {
    // Compiling records overrides both stored note flags, although the JSON sets them to true.
    Config config = read(
        R"({"recordsCompiler":{"enabled":true},"allowStudentNote":true,"allowNoteImageAttachments":true})");
    EXPECT_FALSE(config.allowStudentNote);
    EXPECT_FALSE(config.allowNoteImageAttachments);
    // Assigning the member doesn't run the rule, so the flag stays on until normalized() turns it
    // off again.
    config.allowStudentNote = true;
    EXPECT_FALSE(config.normalized().allowStudentNote);
}

TEST(ClassSelectorConfig, ImagesNeedNotes) {
    const Config config = read(R"({"allowStudentNote":false,"allowNoteImageAttachments":true})");
    EXPECT_FALSE(config.allowNoteImageAttachments);
    Config edited = read(R"({"allowNoteImageAttachments":true})");
    EXPECT_TRUE(edited.allowNoteImageAttachments);
    // Turning notes off leaves the image flag set on the object itself. Both toMap() and
    // normalized() must clear it, or the stored options would allow images without notes.
    edited.allowStudentNote = false;
    EXPECT_FALSE(edited.toMap()["allowNoteImageAttachments"].get<bool>());
    EXPECT_FALSE(edited.normalized().allowNoteImageAttachments);
}

TEST(ClassSelectorConfig, NoteImageCountIsClampedOnReadAndEdit) {
    // The text "7" is parsed and cut to the upper limit of 4, while 2.9 loses its fraction and
    // becomes 2.
    EXPECT_EQ(read(R"({"maxNoteImageAttachments":"7"})").maxNoteImageAttachments, 4);
    EXPECT_EQ(read(R"({"maxNoteImageAttachments":2.9})").maxNoteImageAttachments, 2);
    Config config;
    // A direct edit can put 0 in the member; both ways out raise it to the lower limit of 1.
    config.maxNoteImageAttachments = 0;
    EXPECT_EQ(config.normalized().maxNoteImageAttachments, 1);
    EXPECT_EQ(config.toMap()["maxNoteImageAttachments"], 1);
}

TEST(ClassSelectorConfig, ChangingTheTypeKeepsOldSettingsBesideTheNewDefaults) {
    Config config = read(R"({"fieldType":"dropdown","settings":{"choices":["A","B"],"defaultValue":"A"}})");
    EXPECT_EQ(config.defaultValue(), "A");
    // The old choices stay because the new type uses the same key. The default "A" is text where a
    // multi-checkbox needs a list, so it becomes an empty list instead of ["A"].
    config.type = Type::multiCheckbox;
    config = config.normalized();
    EXPECT_EQ(config.settings.dump(), R"({"choices":["A","B"],"defaultValue":[]})");
}

TEST(ClassSelectorConfig, NormalizedMapIsTheMapOfTheNormalizedConfig) {
    // normalizedMap() must give the same result as normalized() followed by toMap(). The rows feed
    // both paths unclean settings, such as reversed slider limits, duplicate choices, a default
    // missing from the options and options that are not a list, so a rule applied in just one path
    // shows up as a difference.
    struct Case {
        Type type;
        const char* settings;
        bool compiling;
    };
    const Case cases[] = {
        {Type::starChoices, R"({})", false},
        {Type::starChoices,
         R"({"options":[{"id":" a ","value":"1","symbol":"*","label":"One"},{"value":"2"},7],)"
         R"("defaultValue":"missing","emptyOutlineColorValue":4288585374,"startOnFirstPage":true})",
         true},
        {Type::starChoices, R"({"options":"not a list","defaultValue":" a "})", false},
        {Type::dropdown, R"({"choices":[" B ","B","",3],"defaultValue":"C"})", false},
        {Type::attendance, R"({"checkedLabel":"  ","defaultValue":"yes"})", true},
        {Type::numeric, R"({"allowDecimal":"no","defaultValue":"4.5"})", false},
        {Type::slider, R"({"min":9,"max":2,"divisions":0,"defaultValue":12})", false},
        {Type::multiCheckbox, R"({"choices":["x","x"],"defaultValue":"x"})", false},
    };
    for (const Case& each : cases) {
        Config config;
        config.type = each.type;
        config.settings = Json::parse(each.settings);
        // Images are on and the count of 9 is above the limit of 4, so each case also runs the
        // clamp, and the compiling ones the rule that turns notes off.
        config.allowNoteImageAttachments = true;
        config.maxNoteImageAttachments = 9;
        config.recordsCompiler.enabled = each.compiling;
        EXPECT_EQ(config.normalizedMap().dump(), config.normalized().toMap().dump()) << each.settings;
    }
}

TEST(ClassSelectorConfig, EffectiveLabel) {
    // The frozen label comes first, then the label, then the display name of the type. Each text
    // is trimmed before it is judged, so a blank one passes the choice on.
    EXPECT_EQ(read(R"({"label":"Score","frozenLabel":" Mood "})").effectiveLabel(), QStringLiteral("Mood"));
    EXPECT_EQ(read(R"({"label":" Score ","frozenLabel":"  "})").effectiveLabel(), QStringLiteral("Score"));
    EXPECT_EQ(read(R"({"fieldType":"starChoices"})").effectiveLabel(), QStringLiteral("Star Choices"));
    EXPECT_EQ(read(R"({"fieldType":"multiCheckbox","label":" "})").effectiveLabel(),
              QStringLiteral("Multi-Checkbox"));
}

TEST(ClassSelectorConfig, InputFieldTypes) {
    // Star choices are entered through a dropdown and attendance through a single checkbox; a new
    // selector type needs its own row here.
    const std::pair<Type, FormFieldType> rows[] = {
        {Type::attendance, FormFieldType::checkbox},
        {Type::dropdown, FormFieldType::dropdown},
        {Type::starChoices, FormFieldType::dropdown},
        {Type::numeric, FormFieldType::number},
        {Type::slider, FormFieldType::slider},
        {Type::text, FormFieldType::textInput},
        {Type::multiCheckbox, FormFieldType::checkboxGroup},
    };
    for (const auto& [slot, input] : rows) {
        Config config;
        config.type = slot;
        EXPECT_EQ(config.inputFieldType(), input) << toText(slot).toStdString();
    }
}

TEST(ClassSelectorConfig, WrittenOptionsReadBackTheSame) {
    // Every value is already in normal form: texts are trimmed, the image count of 3 lies within 1
    // to 4, the default is a whole number because decimals are off, and the compiler is disabled
    // so the note flags may stay on. Reading must therefore change nothing.
    const Json stored = Json::parse(
        R"({"version":3,"fieldType":"numeric","label":"Score","numberLabel":"No.","nameLabel":"Pupil",)"
        R"("noteLabel":"Remarks","displayLabelInExport":true,"displayDescriptionInExport":true,)"
        R"("required":true,"showStudentId":true,"showStudentProfilePictures":true,"allowStudentNote":true,)"
        R"("allowNoteImageAttachments":true,"maxNoteImageAttachments":3,)"
        R"("recordsCompiler":{"enabled":false,"maxRecords":5,"showDate":true,"useCustomLabel":false},)"
        R"("settings":{"allowDecimal":false,"prefix":"RM","suffix":"","defaultValue":2},"frozenLabel":"Marks"})");
    EXPECT_EQ(read(stored.dump().c_str()).toMap(), stored);
}

}  // namespace
}  // namespace class_selector_config_test
}  // namespace sk
