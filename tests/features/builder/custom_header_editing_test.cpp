/*
 * Checks the functions that edit custom header settings and the small writers that put single
 * options into a block's JSON. Blocks are addressed by position, not by index, and each edit
 * returns a changed copy, so the tests keep one starting value and derive their cases from it.
 * Preview values are kept apart from the settings and last through an edit only if their field is
 * still visible with the same type. The option writers go through withHeaderOptions, which applies
 * an edit to a copy of the block.
 */
#include "features/builder/custom_header_editing.h"

#include "ui/header_footer/custom_header_blocks.h"
#include <gtest/gtest.h>

namespace sk {
namespace custom_header_editing_test {
namespace {

using Position = HeaderContentBlockPosition;
using FieldType = HeaderContentFieldType;
namespace opts = header_options;

// The ids depend on the position alone, so a field keeps its id through changes of type. A text
// input in the centre holds a second value, the subtitle, under the same id with "_sub" added.
const QString kLeftField = defaultHeaderFieldId(Position::left);
const QString kCenterField = defaultHeaderFieldId(Position::center);
const QString kRightField = defaultHeaderFieldId(Position::right);

TEST(CustomHeaderEditingTest, HidingTheRightBlockKeepsEverythingSetOnIt) {
    // Type, option and label are all set, so the loss of any one of them would show in the
    // comparisons below.
    const HeaderContentBlock right = test::headerBlockOf(Position::right, FieldType::label, {{"text", "Term 1"}}, "Term");
    const CustomHeaderSettings three = test::headerSettingsOf(3, {right});
    const CustomHeaderSettings two = withHeaderContentCount(three, 2);
    EXPECT_EQ(two.contentCount, 2);
    EXPECT_EQ(two.visibleBlocks().size(), 2);
    // blockFor finds the block although it is hidden; visibleBlocks leaves it out.
    EXPECT_EQ(two.blockFor(Position::right), right);
    EXPECT_EQ(withHeaderContentCount(two, 3), three);
}

TEST(CustomHeaderEditingTest, CountsAreTakenToTheNearestWholeNumberWithinOneToThree) {
    const struct {
        // Rounded, then held to one to three: 1.4 gives 1 and 1.6 gives 2, and the half in 2.5
        // goes up to 3. NaN, which compares with nothing, must end up as 1 too.
        double given;
        int count;
    } rows[] = {{0, 1}, {5, 3}, {1.4, 1}, {1.6, 2}, {2.5, 3}, {-7, 1}, {std::nan(""), 1}};
    for (const auto& row : rows) {
        EXPECT_EQ(withHeaderContentCount(CustomHeaderSettings(), row.given).contentCount, row.count) << row.given;
    }
    EXPECT_EQ(test::headerSettingsOf(1, {}).visibleBlocks().size(), 1);
    // A single block is the centre one, not the left.
    EXPECT_EQ(test::headerSettingsOf(1, {}).visibleBlocks().front().position, Position::center);
    // Settings made with 0 or 5 still show one and three blocks, so the limits hold outside
    // withHeaderContentCount too.
    EXPECT_EQ(test::headerSettingsOf(0, {}).visibleBlocks().size(), 1);
    EXPECT_EQ(test::headerSettingsOf(5, {}).visibleBlocks().size(), 3);
}

TEST(CustomHeaderEditingTest, PreviewValuesSurviveLabelAndOptionEditsAndGoWithTypeOrVisibility) {
    const CustomHeaderSettings start = test::headerSettingsOf(
        3, {test::headerBlockOf(Position::left, FieldType::textInput), test::headerBlockOf(Position::center, FieldType::textInput),
            test::headerBlockOf(Position::right, FieldType::image)});
    // Four values for three blocks, as the centre text input has both a title and a subtitle.
    const QMap<QString, Json> values{{kLeftField, "left typed"},
                                     {kCenterField, "title typed"},
                                     {kCenterField + "_sub", "subtitle typed"},
                                     {kRightField, Json::array({"a"})}};
    // Gives the ids that are left when the fields of the starting settings are compared with those
    // of the changed ones.
    const auto survivors = [&](const CustomHeaderSettings& next) {
        return reconcileHeaderPreviewValues(values, headerPreviewFieldTypes(start), headerPreviewFieldTypes(next))
            .keys();
    };
    HeaderContentBlock relabelled = start.blockFor(Position::left);
    relabelled.label = "Name";
    const struct {
        const char* change;
        CustomHeaderSettings next;
        // Label and option edits keep all four. Hiding the right block drops only its value, and
        // showing one block leaves the centre with both of its values. An image turned into a text
        // input loses its value although both types can be filled in.
        QStringList kept;
    } rows[] = {
        {"a label edit", withHeaderBlock(start, Position::left, relabelled), values.keys()},
        {"an option edit",
         withHeaderBlock(start, Position::left, withHeaderOptions(start.blockFor(Position::left), [](Json& o) {
                             o["hintText"] = "Your name";
                         })),
         values.keys()},
        {"the left block turned into a label",
         withHeaderBlock(start, Position::left, withHeaderFieldType(start.blockFor(Position::left), FieldType::label)),
         {kCenterField, kCenterField + "_sub", kRightField}},
        {"the right block hidden", withHeaderContentCount(start, 2), {kLeftField, kCenterField, kCenterField + "_sub"}},
        {"only the centre shown", withHeaderContentCount(start, 1), {kCenterField, kCenterField + "_sub"}},
        {"the right image turned into a text input",
         withHeaderBlock(start, Position::right,
                         withHeaderFieldType(start.blockFor(Position::right), FieldType::textInput)),
         {kLeftField, kCenterField, kCenterField + "_sub"}},
    };
    for (const auto& row : rows) {
        // A QMap gives its keys sorted, so the expected ids, written in reading order, are sorted
        // to match. The copy is needed because the rows are const.
        QStringList kept = row.kept;
        kept.sort();
        EXPECT_EQ(survivors(row.next), kept) << row.change;
    }
}

TEST(CustomHeaderEditingTest, ASuggestionSourceIsWrittenUnderTheKeysOfTheInputItWasChosenOn) {
    // The title already has a source, so a choice for the subtitle that wrote under the wrong keys
    // would show.
    const CustomHeaderSettings start = test::headerSettingsOf(1, {test::headerBlockOf(Position::center, FieldType::textInput,
                                                             {{"allowUseGroup", true},
                                                              {"textSuggestionSourceType", "classes"},
                                                              {"textSuggestionSourceNameSnapshot", "Classes"}})});
    // The same options as in start, kept to prove at the end that none of the edits reached back
    // into it.
    const Json titleKeys = {{"allowUseGroup", true},
                            {"textSuggestionSourceType", "classes"},
                            {"textSuggestionSourceNameSnapshot", "Classes"}};
    const struct {
        const char* choice;
        QString fieldId;
        TextInputSuggestionSourceSelection selection;
        // The complete options after the choice, so stray keys fail as well. Choosing none for the
        // title takes its type and name away but leaves allowUseGroup on, and the id "ignored" is
        // not stored because its type is classes.
        Json expected;
    } rows[] = {
        {"a group on the subtitle writes only sub_ keys", kCenterField + "_sub",
         {"group", "Houses", QStringLiteral("g-1")},
         {{"allowUseGroup", true},
          {"textSuggestionSourceType", "classes"},
          {"textSuggestionSourceNameSnapshot", "Classes"},
          {"sub_allowUseGroup", true},
          {"sub_textSuggestionSourceType", "group"},
          {"sub_textSuggestionSourceId", "g-1"},
          {"sub_textSuggestionSourceNameSnapshot", "Houses"}}},
        {"an empty type keeps allowUseGroup", kCenterField, TextInputSuggestionSourceSelection::none(),
         {{"allowUseGroup", true}}},
        {"a type other than group stores no id", kCenterField, {"classes", "Kelas", QStringLiteral("ignored")},
         {{"allowUseGroup", true},
          {"textSuggestionSourceType", "classes"},
          {"textSuggestionSourceNameSnapshot", "Kelas"}}},
    };
    for (const auto& row : rows) {
        const auto next = withHeaderSuggestionSource(start, row.fieldId, row.selection);
        // Must stop here if nothing was returned, as the next lines read through the optional.
        ASSERT_TRUE(next) << row.choice;
        EXPECT_TRUE(jsonContentEquals(next->blockFor(Position::center).field.options, row.expected))
            << row.choice << ": " << dumpJson(next->blockFor(Position::center).field.options).toStdString();
    }
    // An id that belongs to no field gives an empty optional, not unchanged settings.
    EXPECT_FALSE(withHeaderSuggestionSource(start, "elsewhere", TextInputSuggestionSourceSelection::none()));
    EXPECT_TRUE(jsonContentEquals(start.blockFor(Position::center).field.options, titleKeys));
}

TEST(CustomHeaderEditingTest, OptionWritersStoreWhatTheBoxesAndTogglesMean) {
    // Starts with a character rule, a regex filter and a suggestion source already set, so that
    // the rows which switch these off have something to remove.
    const HeaderContentBlock side = test::headerBlockOf(Position::left, FieldType::textInput,
                                            {{"alphabetsOnly", true},
                                             {"regexFilterEnabled", true},
                                             {"regexPattern", "[A-Z]+"},
                                             {"allowUseGroup", true},
                                             {"textSuggestionSourceType", "classes"},
                                             {"textSuggestionSourceNameSnapshot", "Classes"}});
    // Each call edits a new copy of side, so no row sees what an earlier one wrote.
    const auto options = [&](const HeaderOptionsEdit& edit) { return withHeaderOptions(side, edit).field.options; };
    // Asks without reading the value, because indexing a const Json by a key that is not there is
    // not allowed.
    const auto has = [](const Json& o, const char* key) { return o.contains(key); };
    const struct {
        const char* edit;
        HeaderOptionsEdit write;
        // A condition in place of a whole expected object: each row looks only at the keys its
        // edit is about, and the other options of side may stay.
        std::function<bool(const Json&)> holds;
    } rows[] = {
        {"\" 12 \" stores 12", [](Json& o) { opts::writeLength(o, "minLength", " 12 "); },
         [](const Json& o) { return o["minLength"] == 12; }},
        {"\"1.5\" removes the key",
         [](Json& o) {
             // Stored first, so the row proves that bad text removes an existing length and does
             // not merely fail to add one.
             o["minLength"] = 3;
             opts::writeLength(o, "minLength", "1.5");
         },
         [&](const Json& o) { return !has(o, "minLength"); }},
        {"\"abc\" removes the key", [](Json& o) { opts::writeLength(o, "maxLength", "abc"); },
         [&](const Json& o) { return !has(o, "maxLength"); }},
        {"0, a sign and hexadecimal are not lengths",
         [](Json& o) {
             opts::writeLength(o, "minLength", "0");
             opts::writeLength(o, "maxLength", "0x10");
         },
         [&](const Json& o) { return !has(o, "minLength") && !has(o, "maxLength"); }},
        {"a minimum above the maximum is not stored",
         [](Json& o) {
             // The order matters: a minimum of 6 is refused because a maximum of 5 is already
             // there, and that maximum stays.
             opts::writeLength(o, "maxLength", "5");
             opts::writeLength(o, "minLength", "6");
         },
         [&](const Json& o) { return o["maxLength"] == 5 && !has(o, "minLength"); }},
        {"Numbers only turns Alphabets only off",
         [](Json& o) { opts::writeExclusiveFlag(o, "numbersOnly", "alphabetsOnly", true); },
         [&](const Json& o) { return o["numbersOnly"] == true && !has(o, "alphabetsOnly"); }},
        {"Regex Filter off removes the pattern", [](Json& o) { opts::writeRegexFilter(o, false); },
         [&](const Json& o) { return !has(o, "regexFilterEnabled") && !has(o, "regexPattern"); }},
        {"Allow Use Group off removes the source", [](Json& o) { opts::writeUseGroup(o, {}, false); },
         [&](const Json& o) {
             // The type and name of the source must go along with the switch, or a group would
             // still be named while its use is off.
             return !has(o, "allowUseGroup") && !has(o, "textSuggestionSourceType") &&
                    !has(o, "textSuggestionSourceNameSnapshot");
         }},
        {"a blank hint is removed, a padded one trimmed",
         [](Json& o) {
             // Blank after trimming, so no key is written, whereas "  Name " is stored as "Name".
             opts::writeTrimmed(o, "hintText", "  ");
             opts::writeTrimmed(o, "textboxName", "  Name ");
         },
         [&](const Json& o) { return !has(o, "hintText") && o["textboxName"] == "Name"; }},
    };
    for (const auto& row : rows) {
        const Json result = options(row.write);
        EXPECT_TRUE(row.holds(result)) << row.edit << ": " << dumpJson(result).toStdString();
    }
    // Empty text is valid, as it means that no limit is set. The last case mirrors the minimum
    // rule: with a minimum of 8 stored, a maximum of 7 is refused.
    EXPECT_TRUE(opts::lengthTextIsValid(Json::object(), "minLength", ""));
    EXPECT_FALSE(opts::lengthTextIsValid(Json::object(), "minLength", "1.5"));
    EXPECT_FALSE(opts::lengthTextIsValid({{"minLength", 8}}, "maxLength", "7"));
}

TEST(CustomHeaderEditingTest, TheDescriptionToggleStoresFalseAndTypeChangesDropWhatTheTypeDoesNotCarry) {
    const HeaderContentBlock center = test::headerBlockOf(Position::center, FieldType::label, {{"title", "Report"}});
    EXPECT_TRUE(opts::displayDescriptionOn(center.field.options)) << "on for a new centre label";
    // Off has to be stored as an explicit false. The options given above do not mention the
    // description, yet it reads as on, so removing the key would switch it back on.
    const HeaderContentBlock off =
        withHeaderOptions(center, [](Json& o) { opts::writeDisplayDescription(o, false); });
    EXPECT_EQ(off.field.options["displayDescriptionInExport"], false);
    // The type changes first and the flag is written after, so this shows that a block of type
    // none discards even options written later.
    const HeaderContentBlock none = withHeaderOptions(
        withHeaderFieldType(center, FieldType::none), [](Json& o) { opts::writeFlag(o, "displayLabelInExport", true); });
    EXPECT_TRUE(none.field.options.empty()) << "none carries no options";

    HeaderImageAsset asset{QString(64, u'a'), std::nullopt, "image/jpeg", 100, 10, 10};
    HeaderContentBlock image = test::headerBlockOf(Position::left, FieldType::image);
    image.field.required = true;
    image = withHeaderOptions(image, [&](Json& o) { opts::writeImageAsset(o, asset); });
    // Checked before the type changes, since finding no picture afterwards would prove nothing if
    // it had never been stored.
    ASSERT_EQ(opts::imageAsset(image.field.options), asset);
    // Turning the image into a text input drops the picture from the options, and turning it back
    // does not restore it. The required flag lasts through both changes.
    const HeaderContentBlock back =
        withHeaderFieldType(withHeaderFieldType(image, FieldType::textInput), FieldType::image);
    EXPECT_FALSE(opts::imageAsset(back.field.options)) << "the picture is lost";
    EXPECT_TRUE(back.field.required);
    // A label has nothing to fill in, so changing to it also takes the required flag away.
    EXPECT_FALSE(withHeaderFieldType(image, FieldType::label).field.required);
}

}  // namespace
}  // namespace custom_header_editing_test
}  // namespace sk
