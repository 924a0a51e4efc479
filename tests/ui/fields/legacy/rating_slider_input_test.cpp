/*
 * Checks the legacy rating and slider inputs on three levels: the stars and labels shown, the
 * values reported on clicks and keys, and the settings worked out from raw options. Host builds an
 * input through the common factory and records its reports without handing them back as new
 * arguments. The slider settings are also tested through their own functions, without a widget.
 */
#include "support/form_field_fixture.h"
#include "ui/fields/field_input_test_environment.h"
#include "ui/fields/legacy/legacy_field_input.h"
#include "ui/fields/legacy/rating_input.h"
#include "ui/fields/legacy/slider_input.h"
#include "ui/fields/legacy/slider_settings.h"

#include <QLabel>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace sk {
namespace rating_slider_input_test {
namespace {

using test::fieldWithOptions;

struct Host {
    test::FieldInputTestEnvironment env;
    std::vector<Json> changes;
    std::unique_ptr<FieldInput> input;

    void build(FormFieldType type, const char* options, std::optional<Json> value,
               FieldDisplayMode mode = FieldDisplayMode::fill) {
        FieldInputArgs args;
        args.field = fieldWithOptions(type, options);
        args.field.id = "f1";
        args.value = std::move(value);
        args.mode = mode;
        // A report without a value is kept as a Json null, so each report adds one entry.
        args.onChanged = [this](const std::optional<Json>& reported) { changes.push_back(reported.value_or(Json())); };
        input.reset(buildLegacyFieldInput(std::move(args), env.environment));
    }
    // The cast relies on the type given to build: call rating() only after building a rating and
    // slider() only after a slider. With invalid slider settings, slider() gives null.
    RatingPreview* rating() const { return static_cast<FieldRating*>(input.get())->preview(); }
    SliderPreview* slider() const { return static_cast<FieldSlider*>(input.get())->preview(); }
};

int filledStars(const RatingPreview* preview) {
    int filled = 0;
    for (const QToolButton* star : preview->stars()) filled += star->property("filled").toBool() ? 1 : 0;
    return filled;
}

TEST(FieldRating, ShowsStarsWithinBoundsAndTheUnclampedRating) {
    struct Case {
        const char* options;
        Json value;
        int stars;
        int filled;
        QString text;
    };
    // The number of stars has bounds: 12 becomes 10 and 1 becomes 2. A rating of 3.9 loses its
    // fraction and fills 3 stars, while 7 out of 5 fills all five and the text still says 7/5.
    for (const Case& row : {
             Case{R"({"maxRating": 12})", Json(4), 10, 4, "4/10"},
             Case{R"({"maxStars": 1})", Json(1), 2, 1, "1/2"},
             Case{"{}", Json(3.9), 5, 3, "3/5"},
             Case{"{}", Json(7), 5, 5, "7/5"},
             Case{"{}", Json(), 5, 0, "0/5"},
         }) {
        Host host;
        // The null in the last row means no value at all, so it is passed as nullopt and not as a
        // stored null.
        host.build(FormFieldType::rating, row.options, row.value.is_null() ? std::nullopt : std::optional<Json>(row.value));
        EXPECT_EQ(host.rating()->stars().size(), row.stars) << row.options;
        EXPECT_EQ(filledStars(host.rating()), row.filled) << row.options;
        EXPECT_EQ(host.rating()->text(), row.text);
    }
}

TEST(FieldRating, PressingAStarReportsItsNumberOnlyWhenEditable) {
    Host host;
    host.build(FormFieldType::rating, "{}", Json(2));
    QTest::mouseClick(host.rating()->stars()[3], Qt::LeftButton);
    host.rating()->stars()[1]->setFocus();
    QTest::keyClick(host.rating()->stars()[1], Qt::Key_Space);
    // A star reports its index plus one: index 3 gives 4 and index 1 gives 2.
    EXPECT_EQ(host.changes, std::vector<Json>({Json(4), Json(2)}));

    Host readOnly;
    readOnly.build(FormFieldType::rating, "{}", Json(2), FieldDisplayMode::readOnly);
    QTest::mouseClick(readOnly.rating()->stars()[3], Qt::LeftButton);
    EXPECT_TRUE(readOnly.changes.empty());
}

TEST(FieldSlider, ReadsItsRangeAndStep) {
    const auto settings = [](const char* options) { return sliderSettingsFor(fieldWithOptions(FormFieldType::slider, options)); };
    EXPECT_EQ(settings(R"({"min": 0, "max": 1, "step": 0.1})").step, 0.1);
    EXPECT_EQ(sliderDivisions(0, 1, 0.1), 10);
    EXPECT_EQ(settings(R"({"min": 0, "max": 10, "step": 20})").step, 10) << "a step above the range is the range";
    EXPECT_EQ(sliderDivisions(0, 10, 10), 1);
    // A negative step loses its sign, and a zero step becomes a tiny positive one, so dividing by
    // the step stays defined.
    EXPECT_EQ(settings(R"({"step": -2})").step, 2);
    EXPECT_EQ(settings(R"({"step": 0})").step, 0.000001);
    // Without a step, the divisions set it: a range of 100 over 4 gives 25.
    EXPECT_EQ(settings(R"({"divisions": 4})").step, 25);
    EXPECT_FALSE(settings(R"({"min": 10, "max": 20})").invalid) << "no stored start: the slider starts at min";
    EXPECT_EQ(sliderStartValue(fieldWithOptions(FormFieldType::slider, R"({"min": 10, "max": 20})"), std::nullopt), 10);
    EXPECT_TRUE(settings(R"({"min": 10, "max": 20, "initialValue": 5})").invalid);
    EXPECT_TRUE(settings(R"({"min": 30, "max": 20})").invalid);
    EXPECT_EQ(settings(R"({"min": -5000, "max": 5000})").min, -1000);
}

TEST(FieldSlider, ShowsItsLabelsAndReportsKeyboardMoves) {
    Host host;
    host.build(FormFieldType::slider, R"({"min": 0, "max": 1, "step": 0.1})", Json(0.5));
    ASSERT_NE(host.slider(), nullptr);
    EXPECT_EQ(host.slider()->divisions(), 10);
    // The labels show one decimal for this step of 0.1, while the whole step of 5 below gives
    // none.
    EXPECT_EQ(host.slider()->labels(), QStringList({"0.0", "Current: 0.5", "1.0"}));
    EXPECT_EQ(host.slider()->slider()->tickPosition(), QSlider::NoTicks);
    host.slider()->slider()->setFocus();
    QTest::keyClick(host.slider()->slider(), Qt::Key_Right);
    ASSERT_EQ(host.changes.size(), 1u);
    // One key press moves one division, from 0.5 to 0.6. The comparison has a tolerance because
    // the result is a floating point value.
    EXPECT_NEAR(host.changes[0].get<double>(), 0.6, 1e-9);

    Host whole;
    whole.build(FormFieldType::slider, R"({"min": 0, "max": 100, "step": 5})", Json(50));
    EXPECT_EQ(whole.slider()->labels(), QStringList({"0", "Current: 50", "100"}));

    Host invalid;
    invalid.build(FormFieldType::slider, R"({"min": 10, "max": 20, "initialValue": 50})", std::nullopt);
    // The initial value of 50 lies outside 10 to 20, so there is no slider and a label takes its
    // place.
    EXPECT_EQ(invalid.slider(), nullptr);
    ASSERT_NE(invalid.input->findChild<QLabel*>("slider-invalid"), nullptr);
    EXPECT_EQ(invalid.input->findChild<QLabel*>("slider-invalid")->text(), "INVALID");

    Host locked;
    locked.build(FormFieldType::slider, "{}", Json(20), FieldDisplayMode::locked);
    EXPECT_FALSE(locked.slider()->slider()->isEnabled());
}

TEST(FieldSlider, ShowsTheValueHeldToItsRangeAndStartsAtItsMinimumWithoutOne) {
    // The position counts from the minimum and is not the value: with a minimum of 2, a stored -4
    // is held to 2 and stands at position 0. The configured initialValue of 6 is within range but
    // does not become the start.
    const struct {
        const char* name;
        const char* options;
        std::optional<Json> value;
        const char* current;
        int position;
    } rows[] = {
        {"stored above the maximum", R"({"min": 0, "max": 10})", Json(25), "Current: 10", 10},
        {"stored below the minimum", R"({"min": 2, "max": 10})", Json(-4), "Current: 2", 0},
        {"no value: the minimum", R"({"min": 2, "max": 10, "initialValue": 6})", std::nullopt, "Current: 2", 0},
        {"no value, no minimum: 0", R"({"max": 10, "initialValue": 6})", std::nullopt, "Current: 0", 0},
        {"a value in range", R"({"min": 0, "max": 10, "initialValue": 6})", Json(7), "Current: 7", 7},
    };
    for (const auto& row : rows) {
        Host host;
        host.build(FormFieldType::slider, row.options, row.value);
        ASSERT_NE(host.slider(), nullptr) << row.name;
        // value(1) gives an empty string if the label is absent, so the check fails instead of
        // reading past the end.
        EXPECT_EQ(host.slider()->labels().value(1), row.current) << row.name;
        EXPECT_EQ(host.slider()->slider()->value(), row.position) << row.name;
        EXPECT_TRUE(host.changes.empty()) << row.name << ": showing reports nothing";
    }
}

}  // namespace
}  // namespace rating_slider_input_test
}  // namespace sk
