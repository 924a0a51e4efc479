/*
 * Pins down how the stored JSON options of a fields list become a typed configuration and how that
 * configuration is written back. Most tests send literal options through the read helper and then
 * look at single members, at the row ids, or at the exact text that toMap produces. Texts and sort
 * orders of the wrong kind fail the read, while wrong flags and unusable row lists fall back to
 * defaults. Derived row ids are written out in full, so a change to their derivation breaks tests
 * here.
 */
#include "domain/schema/fields_list/fields_list_config.h"

#include "support/log_capture.h"

#include <QSet>

#include <gtest/gtest.h>

namespace sk {
namespace fields_list_config_test {
namespace {

using Config = FieldsListFieldConfig;
using Type = ClassSelectorFieldType;

// A failed read is recorded with its options text as a non-fatal failure. The caller then gets a
// default Config and carries on, so later mismatches in the same test can be mere consequences of
// the first.
Config read(const char* json) {
    const auto result = Config::fromMap(Json::parse(json));
    EXPECT_TRUE(result.isSuccess()) << json;
    return result.isSuccess() ? result.value() : Config();
}

QStringList idsOf(const QList<FieldsListItem>& items) {
    QStringList ids;
    for (const FieldsListItem& item : items) ids.append(item.id);
    return ids;
}

// The dump is compared as text, which fixes the order of the keys as well as their values.
TEST(FieldsListConfig, EmptyOptionsGiveTheDefaultWithThreeRows) {
    const Config config = read("{}");
    ASSERT_EQ(config.items.size(), 3);
    EXPECT_EQ(config.nameLabel, QStringLiteral("List Label"));
    EXPECT_EQ(
        config.toMap().dump(),
        R"({"version":1,"fieldType":"attendance","label":"","numberLabel":"","nameLabel":"List Label",)"
        R"("noteLabel":"","displayLabelInExport":false,"displayDescriptionInExport":false,"required":false,)"
        R"("allowRowNote":true,"allowNoteImageAttachments":false,"maxNoteImageAttachments":1,)"
        R"("settings":{"checkedLabel":"Yes","uncheckedLabel":"No","defaultValue":false},"items":[)"
        R"({"id":"fields-list-item-66542c05aaf1","label":"List Item 1","sortOrder":0},)"
        R"({"id":"fields-list-item-87f15b31bed7","label":"List Item 2","sortOrder":1},)"
        R"({"id":"fields-list-item-50b7ab50e309","label":"List Item 3","sortOrder":2}]})");
    // With a label present, the missing nameLabel reads as empty. The text List Label therefore
    // belongs to the empty map and is not a general default of the key.
    EXPECT_EQ(read(R"({"label":"Marks"})").nameLabel, QString());
}

TEST(FieldsListConfig, DropdownAndGradeReadAsAttendance) {
    EXPECT_EQ(read(R"({"fieldType":"dropdown"})").type, Type::attendance);
    EXPECT_EQ(read(R"({"fieldType":"grade"})").type, Type::attendance);
    // Blanks around the type name are trimmed before it is matched.
    EXPECT_EQ(read(R"({"fieldType":" slider "})").type, Type::slider);
    Config edited = read(R"({"fieldType":"text"})");
    // The type is set after the read, so here it is normalized that has to fold dropdown into
    // attendance.
    edited.type = Type::dropdown;
    EXPECT_EQ(edited.normalized().type, Type::attendance);
}

// Each row spoils one key and expects the message to name it. The sort order "1" is refused
// although it holds a digit, whereas the note image count further down does accept a number stored
// as text.
TEST(FieldsListConfig, ValuesOfTheWrongKindFailTheRead) {
    const struct {
        const char* options;
        const char* error;
    } rows[] = {
        {R"({"fieldType":3})", R"("fieldType" must be text)"},
        {R"({"label":true})", R"("label" must be text)"},
        {R"({"frozenLabel":1})", R"("frozenLabel" must be text)"},
        {R"({"items":[{"id":"a","sortOrder":"1"}]})", R"("sortOrder" must be a number)"},
    };
    for (const auto& row : rows) {
        const auto result = Config::fromMap(Json::parse(row.options));
        ASSERT_TRUE(result.isFailure()) << row.options;
        EXPECT_EQ(toText(result.error()), QString::fromUtf8(row.error));
    }
}

// Flags fall back to their own defaults, not to one common value: "yes" leaves allowRowNote true,
// while 1 leaves required false. The intact label, the intact flag and the row must survive next
// to them.
TEST(FieldsListConfig, AFlagOfTheWrongKindReadsAsItsDefaultAndKeepsTheRest) {
    test::LogCapture logs;
    const Config config = read(R"({"label":"Kit","allowRowNote":"yes","required":1,"displayLabelInExport":"no",)"
                               R"("displayDescriptionInExport":true,"items":[{"id":"a","label":"Pen"}]})");
    EXPECT_EQ(config.label, "Kit");
    EXPECT_TRUE(config.allowRowNote);
    EXPECT_FALSE(config.required);
    EXPECT_FALSE(config.displayLabelInExport);
    EXPECT_TRUE(config.displayDescriptionInExport);
    EXPECT_EQ(idsOf(config.items), QStringList{QStringLiteral("a")});
    const QString line = "damaged value read as its default what=fieldsList option=displayLabelInExport readAs=false";
    ASSERT_EQ(logs.withPrefix(line).size(), 1);
    EXPECT_EQ(logs.withPrefix(line)[0].level, LogLevel::warning);

    (void)read(R"({"displayLabelInExport":3})");
    // The second read spoils the same flag with a number instead of a text. The count stays at 1,
    // so a repeat is recognised by the option and not by the bad value.
    EXPECT_EQ(logs.withPrefix(line).size(), 1) << "logged once";
}

// Note images depend on row notes, so a stored true is cleared during the read and is written back
// as false.
TEST(FieldsListConfig, ImagesNeedRowNotes) {
    const Config config = read(R"({"allowRowNote":false,"allowNoteImageAttachments":true})");
    EXPECT_FALSE(config.allowNoteImageAttachments);
    EXPECT_FALSE(config.toMap()["allowNoteImageAttachments"].get<bool>());
}

// The count is held between 1 and 4: 0 rises to 1 and 9 drops to 4. The text " 3 " is trimmed and
// converted, and a text without a number gives 1.
TEST(FieldsListConfig, NoteImageCount) {
    const std::pair<const char*, int> rows[] = {{R"({"maxNoteImageAttachments":0})", 1},
                                                {R"({"maxNoteImageAttachments":9})", 4},
                                                {R"({"maxNoteImageAttachments":" 3 "})", 3},
                                                {R"({"maxNoteImageAttachments":"three"})", 1}};
    for (const auto& [options, count] : rows)
        EXPECT_EQ(read(options).maxNoteImageAttachments, count) << options;
}

// List order decides, not the stored sortOrder: the values 5, 0, 1 become 0, 1, 2 and the rows
// stay where they are. The first "a" keeps its id, the repeated one gets a derived id, and " c "
// is trimmed.
TEST(FieldsListConfig, RowsGetUniqueIdsAndTheirPositions) {
    const Config config =
        read(R"({"items":[{"id":"a","label":"A","sortOrder":5},{"id":"a","label":"A","sortOrder":0},)"
             R"({"id":" c ","label":"C","sortOrder":1}]})");
    EXPECT_EQ(idsOf(config.items),
              (QStringList{QStringLiteral("a"), QStringLiteral("fields-list-item-daf724243e8b"),
                           QStringLiteral("c")}));
    for (int position = 0; position < 3; ++position) EXPECT_EQ(config.items[position].sortOrder, position);
}

TEST(FieldsListConfig, DerivedIdsAreStableAndRederivedUntilUnique) {
    // The first row already holds the id a blank second row labelled B would get.
    const char* options =
        R"({"items":[{"id":"fields-list-item-9b63b8d46ed8","label":"X"},{"label":"B"},{"label":"B"}]})";
    const Config first = read(options);
    EXPECT_EQ(first.items[1].id, QStringLiteral("fields-list-item-4770fc45457d"));
    // The payload stores its values under the row ids, so an id that changed from one read to the
    // next would cut a row off from its stored value.
    EXPECT_EQ(idsOf(read(options).items), idsOf(first.items));
    const QStringList ids = idsOf(first.items);
    // Both B rows have the same label and no id, yet they must end up apart from each other and
    // from the first row.
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), 3);
    EXPECT_EQ(idsOf(Config::defaultItems()), idsOf(Config::defaultItems()));
}

// A list without a single map, such as [1,"x"], counts as empty, and so does a value that is no
// list at all.
TEST(FieldsListConfig, EmptyOrUnreadableItemsGiveTheDefaultRows) {
    for (const char* options : {R"({"items":[]})", R"({"items":[1,"x"]})", R"({"items":"x","label":"L"})"}) {
        EXPECT_EQ(read(options).items, Config::defaultItems()) << options;
    }
    Config edited = read("{}");
    edited.items.clear();
    EXPECT_EQ(edited.normalized().items, Config::defaultItems());
}

// Read by itself, an empty map takes the id, label and sort order of the first default row.
TEST(FieldsListConfig, EmptyItemMapIsTheFirstDefaultRow) {
    const auto item = FieldsListItem::fromMap(Json::object());
    ASSERT_TRUE(item.isSuccess());
    EXPECT_EQ(item.value(), Config::defaultItems().first());
}

// Both keys must be present. Version 1.5 passes and 2 does not, so a fraction above 1 still counts
// as version 1. A version stored as text is a failure, not a plain false.
TEST(FieldsListConfig, RecognisesFieldsListOptions) {
    const struct {
        const char* options;
        bool fieldsList;
    } rows[] = {
        {R"({"version":1,"items":[]})", true},
        {R"({"version":1.0,"items":[]})", true},
        {R"({"version":1.5,"items":[]})", true},
        {R"({"version":2,"items":[]})", false},
        {R"({"version":1})", false},
        {R"({"items":[]})", false},
    };
    for (const auto& row : rows) {
        const auto result = isFieldsListOptions(Json::parse(row.options));
        ASSERT_TRUE(result.isSuccess()) << row.options;
        EXPECT_EQ(result.value(), row.fieldsList) << row.options;
    }
    EXPECT_TRUE(isFieldsListOptions(Json::parse(R"({"version":"1","items":[]})")).isFailure());
}

// The view renames allowRowNote to allowStudentNote and turns off the student id and the records
// compiler. The row default comes from settings, here 4, and effectiveLabel trims the label or
// falls back to the name of the type.
TEST(FieldsListConfig, ClassSelectorView) {
    const Config config = read(
        R"({"fieldType":"numeric","label":" Marks ","allowRowNote":true,"allowNoteImageAttachments":true,)"
        R"("maxNoteImageAttachments":2,"settings":{"defaultValue":4}})");
    const ClassSelectorFieldConfig view = config.asClassSelectorCompatConfig();
    EXPECT_EQ(view.type, Type::numeric);
    EXPECT_TRUE(view.allowStudentNote);
    EXPECT_TRUE(view.allowNoteImageAttachments);
    EXPECT_EQ(view.maxNoteImageAttachments, 2);
    EXPECT_FALSE(view.showStudentId);
    EXPECT_FALSE(view.recordsCompiler.enabled);
    EXPECT_EQ(config.rowDefaultValue(), 4);
    EXPECT_EQ(config.effectiveLabel(), QStringLiteral("Marks"));
    EXPECT_EQ(read(R"({"fieldType":"slider"})").effectiveLabel(), QStringLiteral("Slider"));
}

TEST(FieldsListConfig, WrittenOptionsReadBackTheSame) {
    const Config config = read(
        R"({"fieldType":"multiCheckbox","label":"Tags","numberLabel":"#","nameLabel":"Row","noteLabel":"Why",)"
        R"("displayLabelInExport":true,"required":true,"allowRowNote":true,"allowNoteImageAttachments":true,)"
        R"("maxNoteImageAttachments":4,"settings":{"choices":["A","B"]},"items":[{"id":"r1","label":"One"}],)"
        R"("frozenLabel":"Old"})");
    const Json written = config.toMap();
    // The second written map is compared with the first one, not with the literal above, so what
    // counts is that reading and writing again changes nothing.
    EXPECT_EQ(read(written.dump().c_str()).toMap(), written);
}

// The field id comes before the row id. Both arguments are plain texts, so swapping them would
// still compile.
TEST(FieldsListConfig, NoteAttachmentFieldId) {
    EXPECT_EQ(buildFieldsListNoteAttachmentFieldId(QStringLiteral("f1"), QStringLiteral("r2")),
              QStringLiteral("fields-list-note-image:f1:r2"));
}

}  // namespace
}  // namespace fields_list_config_test
}  // namespace sk
