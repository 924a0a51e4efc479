/*
 * Checks the mapping of a whole form template to its stored row and back. The note, the header and
 * footer settings and the revision history are stored as JSON texts, and reading treats two kinds
 * of trouble differently: empty or wrongly shaped text gives defaults, while text that is not JSON
 * raises JsonError. Reading also brings the artwork flags into line and logs when it changes one.
 * The reading tests pass the fixture's manual clock, so they do not depend on the real time.
 */
#include "data/mappers/form_template_mapper.h"

#include "data/form_template_sample.h"
#include "data/mappers/json_text.h"
#include "support/log_capture.h"
#include "support/manual_clock.h"

#include <gtest/gtest.h>

#include <limits>

namespace sk {
namespace form_template_mapper_test {
namespace {

// The smallest row the reading tests need; each test then changes just the parts it is about. The
// id appears again in the expected log message.
FormTemplateModel storedTemplate() {
    FormTemplateModel model;
    model.id = QStringLiteral("t1");
    model.title = QStringLiteral("Attendance");
    return model;
}

class FormTemplateMapperTest : public ::testing::Test {
protected:
    test::ManualClock clock;
};

TEST_F(FormTemplateMapperTest, RoundTripGivesAnEqualTemplate) {
    const FormTemplate original = test::sampleFormTemplate();
    const auto model = FormTemplateEntityMapper::toModel(original);
    EXPECT_EQ(model->scopeIndex, 0);
    EXPECT_FALSE(model->classGroupId.has_value());
    EXPECT_EQ(model->colorValue, 0xFF3366CC);
    EXPECT_EQ(FormTemplateModelMapper::toEntity(*model, clock), original);
}

TEST_F(FormTemplateMapperTest, StoresTheEmptyNoteAsItsFixedText) {
    FormTemplate empty = test::sampleFormTemplate();
    empty.formNote = FormNote{};
    EXPECT_EQ(FormTemplateEntityMapper::toModel(empty)->formNote, R"({"schemaVersion":1,"blocks":[]})");
    // A row that was never given a note must hold the same text as one written from an empty note,
    // so the default in the model and the mapper's output have to change together.
    EXPECT_EQ(FormTemplateModel{}.formNote, R"({"schemaVersion":1,"blocks":[]})");
}

TEST_F(FormTemplateMapperTest, EmptyAndWrongShapedTextsGiveDefaults) {
    FormTemplateModel model = storedTemplate();
    model.formNote = QString();
    model.customHeaderSettings = QStringLiteral("[]");
    model.customFooterSettings = QString();
    model.revisionHistory = QStringLiteral(R"({"version":1})");
    const FormTemplate t = FormTemplateModelMapper::toEntity(model, clock);
    EXPECT_EQ(t.formNote, FormNote{});
    EXPECT_EQ(t.customHeaderSettings, CustomHeaderSettings{});
    EXPECT_EQ(t.customFooterSettings, CustomFooterSettings{});
    EXPECT_TRUE(t.revisionHistory.isEmpty());

    // An object without the note's keys also counts as an empty note.
    model.formNote = QStringLiteral("{}");
    EXPECT_EQ(FormTemplateModelMapper::toEntity(model, clock).formNote, FormNote{});
}

// The history is a list of two entries, the number 3 and an object. The number is skipped, so one
// revision remains, with version 2.
TEST_F(FormTemplateMapperTest, HistorySkipsEntriesThatAreNotObjects) {
    FormTemplateModel model = storedTemplate();
    model.revisionHistory = QStringLiteral(
        R"([3,{"version":2,"timestamp":"2025-03-04T14:05:00.000Z","kind":"edited","summary":"x"}])");
    const FormTemplate t = FormTemplateModelMapper::toEntity(model, clock);
    ASSERT_EQ(t.revisionHistory.size(), 1);
    EXPECT_EQ(t.revisionHistory.front().version, 2);
}

// The text breaks off in the middle of a key. Each pass starts from a new row and spoils one part,
// so every part has to raise by itself.
TEST_F(FormTemplateMapperTest, TextThatIsNotJsonMakesTheTemplateUnreadable) {
    for (QString FormTemplateModel::*part :
         {&FormTemplateModel::formNote, &FormTemplateModel::customHeaderSettings,
          &FormTemplateModel::customFooterSettings, &FormTemplateModel::revisionHistory}) {
        FormTemplateModel model = storedTemplate();
        model.*part = QStringLiteral(R"({"schemaVersion":1,"blo)");
        EXPECT_THROW(FormTemplateModelMapper::toEntity(model, clock), JsonError);
    }
}

// The stored row allows picking a header image while its header flag is off. The entity gets the
// flag turned on, but the row passed in stays as it was.
TEST_F(FormTemplateMapperTest, PickingTurnsTheArtworkFlagOnAndLogsOnce) {
    test::LogCapture logs;
    FormTemplateModel model = storedTemplate();
    model.headerImagePickEnabled = true;
    const FormTemplate t = FormTemplateModelMapper::toEntity(model, clock);
    EXPECT_TRUE(t.headerEnabled);
    EXPECT_FALSE(t.footerEnabled);
    EXPECT_FALSE(model.headerEnabled);
    ASSERT_EQ(logs.records().size(), 1);
    EXPECT_EQ(logs.records().front().component, "FormTemplateMapper");
    EXPECT_EQ(logs.records().front().message,
              "Normalized form artwork flags from storage for template=t1 (header: false->true, footer: "
              "false->false)");
}

TEST_F(FormTemplateMapperTest, AgreeingArtworkFlagsLogNothing) {
    // The capture has to exist before the mapping runs, or an unwanted record would go unnoticed.
    test::LogCapture logs;
    FormTemplateModel model = storedTemplate();
    model.footerEnabled = true;
    EXPECT_TRUE(FormTemplateModelMapper::toEntity(model, clock).footerEnabled);
    EXPECT_TRUE(logs.records().isEmpty());
}

TEST_F(FormTemplateMapperTest, AFieldThatCannotBeEncodedFailsTheWholeTemplate) {
    FormTemplate t = test::sampleFormTemplate();
    // The bad value is in the second field, so the mapper must not stop checking after the first.
    t.fields[1].defaultValue = Json(std::numeric_limits<double>::quiet_NaN());
    EXPECT_THROW(FormTemplateEntityMapper::toModel(t), JsonEncodingError);
}

}  // namespace
}  // namespace form_template_mapper_test
}  // namespace sk
