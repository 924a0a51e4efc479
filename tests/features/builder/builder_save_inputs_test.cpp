/*
 * Checks the functions that turn a FormBuilderState into what is saved: the name and code rules,
 * the create and update inputs, the template used for validation and the check on a records
 * compiler's source form. Most tests are tables whose rows pair an input with its expected result,
 * and the functions are called directly with no screen or storage. The last test covers
 * BuilderFieldIds, which does keep state: each id depends on the clock, on the ids given before
 * and on the stored ids it was told about.
 */
#include "features/builder/builder_save_inputs.h"

#include "application/compiler/class_selector_records_compiler_service.h"
#include "core/time/clock.h"
#include "domain/schema/class_selector/class_selector_config.h"
#include "domain/schema/short_code.h"
#include "features/builder/builder_field_ids.h"
#include "features/builder/builder_field_operations.h"
#include "support/manual_clock.h"

#include <gtest/gtest.h>

namespace sk {
namespace builder_save_inputs_test {
namespace {

using namespace builder_save;

// The limit is applied after trimming: 200 letters with two spaces on each side are 204 characters
// and pass, while 201 letters fail.
TEST(BuilderSaveInputs, TheNameMayHold200CharactersOnceTrimmed) {
    const struct {
        QString name;
        std::optional<FormTemplateError> problem;
    } rows[] = {
        {QString(200, QLatin1Char('n')), std::nullopt},
        {QStringLiteral("  ") + QString(200, QLatin1Char('n')) + QStringLiteral("  "), std::nullopt},
        {QString(201, QLatin1Char('n')), FormTemplateError::titleTooLong},
        {QStringLiteral("   "), FormTemplateError::titleEmpty},
        {QString(), FormTemplateError::titleEmpty},
        {QStringLiteral("Weekly"), std::nullopt},
    };
    // Prints the length instead of the name. The lengths 200, 204, 201, 3, 0 and 6 all differ, so
    // the number alone tells which row failed.
    for (const auto& row : rows) EXPECT_EQ(nameProblem(row.name), row.problem) << row.name.size();
}

// typedShortCode repairs what is typed, while codeProblem only judges. "ABCD" is therefore
// reported as too long here, although typing "a-1b" is simply cut to "A-1".
TEST(BuilderSaveInputs, TheCodeKeepsThreeLettersDigitsOrDashesUpperCased) {
    const struct {
        const char* typed;
        // What is left after dropping other characters and cutting to three. The space in "w p"
        // goes, and so does "é", which is a letter but not one of those kept.
        const char* kept;
    } typing[] = {{"wpr", "WPR"}, {"w p", "WP"}, {"a-1b", "A-1"}, {"é!x", "X"}, {"", ""}};
    for (const auto& row : typing) EXPECT_EQ(typedShortCode(QString::fromUtf8(row.typed)), row.kept) << row.typed;

    // An empty code is no problem, because displayFormCode makes one from the name, or falls back
    // to FRM when the name is empty too.
    EXPECT_EQ(codeProblem(QString()), std::nullopt);
    EXPECT_EQ(codeProblem(QStringLiteral("AB-")), std::nullopt);
    EXPECT_EQ(codeProblem(QStringLiteral("abc")), std::nullopt) << "checked upper-cased";
    EXPECT_EQ(codeProblem(QStringLiteral("ABCD")), FormTemplateError::codeTooLong);
    // Three characters, so the length is fine and the space alone makes it invalid.
    EXPECT_EQ(codeProblem(QStringLiteral("A B")), FormTemplateError::codeInvalid);
    EXPECT_EQ(displayFormCode(QStringLiteral("Weekly Progress Report"), QString()), "WPR");
    EXPECT_EQ(displayFormCode(QString(), QString()), "FRM");
    // A code that is set wins over the name's initials, and is trimmed and upper-cased for
    // display.
    EXPECT_EQ(displayFormCode(QStringLiteral("Weekly"), QStringLiteral(" ab ")), "AB");
}

// Nothing is stored as on while the band is switched off. With it on, custom blocks win over image
// picking: switched, custom and pick all true give {true, true, false}.
TEST(BuilderSaveInputs, TheStoredBandFlagsFollowTheSwitch) {
    const struct {
        bool switched;
        bool custom;
        bool pick;
        StoredBandFlags stored;
    } rows[] = {
        {false, false, false, {false, false, false}},
        {false, true, false, {false, false, false}},  // custom blocks set up, band switched off
        {false, false, true, {false, false, false}},
        {true, false, false, {true, false, false}},
        {true, true, false, {true, true, false}},
        {true, false, true, {true, false, true}},
        {true, true, true, {true, true, false}},  // picking only without custom blocks
    };
    for (const auto& row : rows) {
        FormBuilderState state;
        state.title = QStringLiteral("Form");
        // Header and footer get the same three switches, so one expected value serves both bands.
        state.page.header = {row.switched, row.custom, row.pick};
        state.page.footer = {row.switched, row.custom, row.pick};
        const CreateFormTemplateInput created = createInputOf(state, {});
        EXPECT_EQ((StoredBandFlags{created.headerEnabled, created.customHeaderEnabled, created.headerImagePickEnabled}),
                  row.stored);
        EXPECT_EQ((StoredBandFlags{created.footerEnabled, created.customFooterEnabled, created.footerImagePickEnabled}),
                  row.stored);
        // The same flags must come out of all three conversions. The update input is sampled by
        // its header flags and the validation template by one footer flag.
        const UpdateFormTemplateInput updated = updateInputOf(state, {}, "t1");
        EXPECT_EQ(updated.headerEnabled, row.stored.enabled);
        EXPECT_EQ(updated.customHeaderEnabled, row.stored.customEnabled);
        EXPECT_EQ(updated.headerImagePickEnabled, row.stored.imagePickEnabled);
        const FormTemplate checked = validationTemplate(state, {}, std::nullopt, Timestamp());
        EXPECT_EQ(checked.customFooterEnabled, row.stored.customEnabled);
    }
}

// The update input has a clear flag beside each optional value, so that a value emptied in the
// builder is stated outright and not just left out.
TEST(BuilderSaveInputs, AnEditedFormsEmptyValuesTravelAsClearFlags) {
    FormBuilderState state;
    state.title = QStringLiteral("  Reading Log ");
    state.code = QStringLiteral("rl");
    // Only spaces: trimming leaves nothing, so the description counts as empty and has to be
    // cleared.
    state.description = QStringLiteral("   ");
    const UpdateFormTemplateInput cleared = updateInputOf(state, {}, "t1");
    EXPECT_EQ(cleared.title, "Reading Log");
    EXPECT_EQ(cleared.code, "RL");
    EXPECT_TRUE(cleared.clearDescription);
    // None of these was ever set on the state, so each must ask to be cleared.
    EXPECT_TRUE(cleared.clearColor && cleared.clearAuthorName && cleared.clearHeaderImage && cleared.clearFooterImage);
    EXPECT_TRUE(cleared.clearHeaderDividerColorValue && cleared.clearFooterDividerColorValue);
    EXPECT_TRUE(cleared.clearBackgroundStartColorValue && cleared.clearBackgroundEndColorValue);

    state.description = QStringLiteral(" For week 3 ");
    state.color = 0xFF112233;
    state.authorName = QStringLiteral("Cikgu Aminah");
    // The same state with three values filled in: their clear flags must go off again, and the
    // description is sent trimmed.
    const UpdateFormTemplateInput kept = updateInputOf(state, {}, "t1");
    EXPECT_EQ(kept.description, "For week 3");
    EXPECT_FALSE(kept.clearDescription || kept.clearColor || kept.clearAuthorName);
    EXPECT_EQ(kept.color, 0xFF112233u);

    // Without an id or a stored form to draw on, the template still gets a fixed id and version 1,
    // so that an unsaved form can be validated.
    const FormTemplate preview = validationTemplate(state, {}, std::nullopt, Timestamp());
    EXPECT_EQ(preview.id, "validation-preview");
    EXPECT_EQ(preview.version, 1);
    EXPECT_FALSE(preview.archived);
}

// Makes a class selector with its records compiler switched on. The config is read from the
// default options, changed and written back whole, so the other settings keep their defaults. A
// nullopt id or title leaves that part of the source unset.
FormField compilingSelector(const QString& label, std::optional<QString> sourceId, std::optional<QString> title) {
    FormField field = builder_fields::createDefaultField("cs", FormFieldType::classSelector, 0);
    field.label = label;
    ClassSelectorFieldConfig config = extractClassSelectorFieldConfig(field.options);
    config.recordsCompiler.enabled = true;
    config.recordsCompiler.sourceTemplateId = std::move(sourceId);
    config.recordsCompiler.sourceTemplateTitle = std::move(title);
    field.options = config.toMap();
    return field;
}

// A source may be found by id or by title, but it only counts if it has a class selector of its
// own.
TEST(BuilderSaveInputs, ARecordsCompilerNeedsItsSourceFormOnThisDevice) {
    FormTemplate source;
    source.id = "src";
    source.title = "Attendance";
    // This field is what makes the form usable as a source. The form named other has no fields, so
    // it is reported as not available although it is in the list.
    source.fields = {builder_fields::createDefaultField("cs", FormFieldType::classSelector, 0)};
    FormTemplate other;
    other.id = "other";
    other.title = "Other";
    // The rows below hold pointers to these lists, so both have to outlive the table.
    const std::vector<FormTemplate> onDevice = {source, other};
    const std::vector<FormTemplate> none;
    const ClassSelectorRecordsCompilerService compilers;
    const struct {
        const char* name;
        FormField field;
        // Null stands for a list that is not loaded yet. Neither null nor an empty list reports a
        // problem, even for the id "gone"; a source is only called missing against a list that has
        // forms in it.
        const std::vector<FormTemplate>* templates;
        // The text begins with the trimmed label, or "Records Compiler" if that is blank, and
        // names the source by title if there is one and otherwise by id.
        QStringList problems;
    } rows[] = {
        {"found by id", compilingSelector("Marks", "src", std::nullopt), &onDevice, {}},
        {"found by title", compilingSelector("Marks", std::nullopt, "Attendance"), &onDevice, {}},
        {"missing, named by title",
         compilingSelector("  Marks ", "gone", "Old Register"),
         &onDevice,
         {"Marks cannot be saved because Record Type \"Old Register\" is not available on this device."}},
        {"missing, blank label, named by id",
         compilingSelector("  ", "gone", std::nullopt),
         &onDevice,
         {"Records Compiler cannot be saved because Record Type \"gone\" is not available on this device."}},
        {"not a source: no class selector", compilingSelector("Marks", "other", std::nullopt), &onDevice,
         {"Marks cannot be saved because Record Type \"other\" is not available on this device."}},
        {"no templates loaded yet", compilingSelector("Marks", "gone", std::nullopt), nullptr, {}},
        {"no templates at all", compilingSelector("Marks", "gone", std::nullopt), &none, {}},
        {"nothing configured", compilingSelector("Marks", std::nullopt, std::nullopt), &onDevice, {}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(recordsCompilerSourceProblems({row.field}, row.templates, compilers), row.problems) << row.name;
}

TEST(BuilderFieldIds, IdsAreMillisecondsAndNeverRepeat) {
    test::ManualClock clock;
    // Given in microseconds, while ids count milliseconds: the last three digits fall away and
    // leave 1700000000000.
    clock.set(Timestamp::fromMicrosecondsSinceEpoch(1'700'000'000'000'000));
    BuilderFieldIds ids(clock);
    EXPECT_EQ(ids.next(), "1700000000000");
    EXPECT_EQ(ids.next(), "1700000000001") << "the same millisecond";
    // The clock now reads 1699999995000, below the last id, so the next id is the last one plus
    // one.
    clock.advanceMilliseconds(-5000);
    EXPECT_EQ(ids.next(), "1700000000002") << "the clock set back";
    // Now at 1700000005000, past the last id, so the ids follow the clock again.
    clock.advanceMilliseconds(10000);
    EXPECT_EQ(ids.next(), "1700000005000");

    // A new generator knows nothing of the ids on a loaded form until noteExisting is called,
    // which must happen before the first next().
    BuilderFieldIds loaded(clock);
    FormField ahead;
    ahead.id = "1800000000000";
    FormField named;
    // Not a number, so it has no part in finding the highest id and must not upset the search.
    named.id = "f1";
    loaded.noteExisting({named, ahead});
    EXPECT_EQ(loaded.next(), "1800000000001") << "a stored id from a clock ahead of ours";
}

}  // namespace
}  // namespace builder_save_inputs_test
}  // namespace sk
