/*
 * Checks how a field is turned into an input: which backend draws it, when its saved value can be
 * used again, and when an input is kept or replaced. The first tests call the deciding functions
 * directly with tables of types, options and modes. The others go through RendererHost, which
 * builds a renderer on the first show, updates that same one afterwards and records what it
 * reports back. Saved records are fed in through the test environment, and the renderer has to
 * follow them without being shown again.
 */
#include "ui/fields/form_field_renderer.h"

#include "support/form_field_fixture.h"
#include "ui/fields/field_input_test_environment.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace sk {
namespace form_field_renderer_test {
namespace {

using test::fieldWithOptions;

// The display modes the tests loop over where a rule has to be checked in each of them.
constexpr FieldDisplayMode kModes[] = {FieldDisplayMode::builder, FieldDisplayMode::builderPreview,
                                       FieldDisplayMode::fill, FieldDisplayMode::locked, FieldDisplayMode::readOnly};

TEST(FormFieldRenderer, ResolvesTheBackendOfEveryTypeInEveryMode) {
    using enum FormFieldType;
    // Types the package-backed inputs show outside readOnly; every other type is legacy in every mode.
    const std::vector<FormFieldType> packageBacked = {textInput, number,       toggle, checkbox, checkboxGroup,
                                                      radioGroup, date, time, dateTime};
    // A guard on the table above: a new field type makes this fail, so that someone decides which
    // backend it belongs to.
    ASSERT_EQ(kAllFormFieldTypes.size(), 24u);
    for (FormFieldType type : kAllFormFieldTypes) {
        const bool package = std::find(packageBacked.begin(), packageBacked.end(), type) != packageBacked.end();
        for (FieldDisplayMode mode : kModes) {
            const RendererBackend expected = package && mode != FieldDisplayMode::readOnly
                                                 ? RendererBackend::packageBacked
                                                 : RendererBackend::legacy;
            EXPECT_EQ(resolveBackend(fieldWithOptions(type, "{}"), mode), expected)
                << formFieldTypeName(type).toStdString() << " in " << modeName(mode).toStdString();
        }
    }
    for (FormFieldType type : {checkboxGroup, radioGroup}) {
        for (FieldDisplayMode mode : kModes) {
            // Chips are drawn by the legacy inputs only, so the option overrides the package
            // backend that both types would get outside readOnly.
            EXPECT_EQ(resolveBackend(fieldWithOptions(type, R"({"tagStyle": true})"), mode), RendererBackend::legacy);
            // Only the boolean true asks for chips.
            EXPECT_EQ(resolveBackend(fieldWithOptions(type, R"({"tagStyle": "true"})"), mode),
                      mode == FieldDisplayMode::readOnly ? RendererBackend::legacy : RendererBackend::packageBacked);
        }
    }
}

TEST(FormFieldRenderer, OffersReUseByModeAndTemplate) {
    // One row of the table: a field type with its JSON options, shown in a mode with or without a
    // template, and the re-use state expected from it.
    struct Case {
        FormFieldType type;
        const char* options;
        FieldDisplayMode mode;
        std::optional<QString> templateId;
        FieldReuse expected;
    };
    using enum FieldDisplayMode;
    const char* reuse = R"({"reuse": true})";
    // The builder shows re-use disabled whatever the template. The preview needs a template id
    // that isn't blank to be live, and is disabled without one, while fill offers nothing without
    // one. Locked and readOnly offer none. The option must be the boolean true, the type must
    // support re-use (a toggle doesn't), and a classes dropdown linked to the class selector loses
    // it even in the builder.
    for (const Case& row : {
             Case{FormFieldType::textInput, reuse, builder, std::nullopt, FieldReuse::disabled},
             Case{FormFieldType::textInput, reuse, builder, QString("t1"), FieldReuse::disabled},
             Case{FormFieldType::textInput, reuse, builderPreview, QString("t1"), FieldReuse::live},
             Case{FormFieldType::textInput, reuse, builderPreview, QString("  "), FieldReuse::disabled},
             Case{FormFieldType::textInput, reuse, builderPreview, std::nullopt, FieldReuse::disabled},
             Case{FormFieldType::textInput, reuse, fill, QString(" t1 "), FieldReuse::live},
             Case{FormFieldType::textInput, reuse, fill, std::nullopt, FieldReuse::none},
             Case{FormFieldType::textInput, reuse, locked, QString("t1"), FieldReuse::none},
             Case{FormFieldType::textInput, reuse, readOnly, QString("t1"), FieldReuse::none},
             Case{FormFieldType::textInput, R"({"reuse": "true"})", fill, QString("t1"), FieldReuse::none},
             Case{FormFieldType::textInput, "{}", fill, QString("t1"), FieldReuse::none},
             Case{FormFieldType::toggle, reuse, fill, QString("t1"), FieldReuse::none},
             Case{FormFieldType::slider, reuse, fill, QString("t1"), FieldReuse::live},
             Case{FormFieldType::classesDropdown, reuse, fill, QString("t1"), FieldReuse::live},
             Case{FormFieldType::classesDropdown, R"({"reuse": true, "linkToClassSelector": true})", fill,
                  QString("t1"), FieldReuse::none},
             Case{FormFieldType::classesDropdown, R"({"reuse": true, "linkToClassSelector": true})", builder,
                  QString("t1"), FieldReuse::none},
         }) {
        EXPECT_EQ(fieldReuseFor(fieldWithOptions(row.type, row.options), row.mode, row.templateId), row.expected)
            << formFieldTypeName(row.type).toStdString() << " " << row.options << " in "
            << modeName(row.mode).toStdString();
    }
}

// The id is made from the time, so records in one list need different times to have different ids.
// With `deletedAt` set the record counts as deleted.
SavedRecord recordSavedAt(std::int64_t milliseconds, Json commonValues, std::optional<Timestamp> deletedAt = {}) {
    SavedRecord record;
    record.id = QString::number(milliseconds);
    // Timestamps count in microseconds: 1000 ms becomes 1,000,000.
    record.savedAt = Timestamp::fromMicrosecondsSinceEpoch(milliseconds * 1000);
    record.commonValues = std::move(commonValues);
    record.deletedAt = deletedAt;
    return record;
}

// Holds a renderer with its environment and a log of its callbacks. The callbacks point back to
// this object, so it must not be copied or moved once args() has been used. The renderer is
// declared last and is therefore destroyed first, while the environment and the logs it may use
// still exist.
struct RendererHost {
    test::FieldInputTestEnvironment env;
    // The reported values in order; an entry without a value means that the field was cleared.
    std::vector<std::optional<Json>> changes;
    // Both kinds of callback in one list, so that a test can check their order and not only their
    // number.
    QStringList calls;
    std::unique_ptr<FormFieldRenderer> renderer;

    // Gives each field the id "f1" and the template "t1", whatever the caller passed, because the
    // saved records in these tests are stored under those two names.
    FormFieldRendererArgs args(FormField field, std::optional<Json> value,
                               FieldDisplayMode mode = FieldDisplayMode::fill) {
        FormFieldRendererArgs result;
        field.id = "f1";
        result.input.field = std::move(field);
        result.input.value = std::move(value);
        result.input.mode = mode;
        result.input.onInteraction = [this] { calls.append("interaction"); };
        result.input.onChanged = [this](const std::optional<Json>& reported) {
            calls.append("changed");
            changes.push_back(reported);
        };
        result.templateId = "t1";
        return result;
    }

    // Later calls update the existing renderer instead of building another, which is what lets
    // tests see whether an input survives a change.
    void show(FormFieldRendererArgs args) {
        if (!renderer) renderer.reset(buildFormFieldRenderer(std::move(args), env.environment));
        else renderer->showField(std::move(args));
    }
    bool reuseEnabled() const { return renderer->reuseButton()->isEnabled(); }
};

TEST(FormFieldRenderer, ReUseReadsOnlyTheNewestLiveRecord) {
    const FormField text = fieldWithOptions(FormFieldType::textInput, R"({"reuse": true})");
    RendererHost host;
    host.show(host.args(text, std::nullopt));
    // The renderer isn't put on screen here, so isVisible() would be false. isVisibleTo() asks
    // whether the button would show if the renderer did.
    EXPECT_TRUE(host.renderer->reuseButton()->isVisibleTo(host.renderer.get()));
    EXPECT_FALSE(host.reuseEnabled()) << "records still loading";

    // The newest holds a blank text: the older filled one is not consulted.
    host.env.setSavedRecords("t1", {recordSavedAt(1000, {{"f1", "Older"}}), recordSavedAt(3000, {{"f1", "  "}}),
                                    recordSavedAt(5000, {{"f1", "Deleted"}}, Timestamp::fromMicrosecondsSinceEpoch(6000 * 1000))});
    // The record at 5000 is deleted, which makes the one at 3000 the newest live record. Its blank
    // text is no value to offer, and the search stops there instead of going back to 1000.
    EXPECT_FALSE(host.reuseEnabled());

    // Only the records change here; the renderer isn't shown again, so the button must be
    // listening to them.
    host.env.setSavedRecords("t1", {recordSavedAt(1000, {{"f1", "Older"}}), recordSavedAt(3000, {{"f1", "Newest"}})});
    ASSERT_TRUE(host.reuseEnabled()) << "the button follows new records";
    QTest::mouseClick(host.renderer->reuseButton(), Qt::LeftButton);
    // The interaction is reported before the value, and each exactly once for one click.
    EXPECT_EQ(host.calls, QStringList({"interaction", "changed"}));
    ASSERT_EQ(host.changes.size(), 1u);
    EXPECT_EQ(host.changes[0], std::optional<Json>(Json("Newest")));

    // Equal to the record: disabled until the value changes again.
    host.show(host.args(text, Json("Newest")));
    EXPECT_FALSE(host.reuseEnabled());
    host.show(host.args(text, Json("Newest!")));
    EXPECT_TRUE(host.reuseEnabled());

    // The button was enabled just before, with "Newest!" differing from the record, so it is the
    // error alone that disables it.
    host.env.savedRecordsByTemplate["t1"].set(AsyncValue<SavedRecordList>::error("box closed"));
    EXPECT_FALSE(host.reuseEnabled());
    EXPECT_NE(host.renderer->input(), nullptr) << "a failed stream leaves the input alone";
}

TEST(FormFieldRenderer, ReUseTakesTheFirstStudentsValueAndCopiesLists) {
    RendererHost host;
    SavedRecord older = recordSavedAt(1000, Json::object());
    // The common values are empty, so the value comes from the students' own values: 7 from "s1",
    // not 9 from "s2".
    older.valuesByStudentId = {{"s1", {{"f1", 7}}}, {"s2", {{"f1", 9}}}};
    host.env.setSavedRecords("t1", {older});
    host.show(host.args(fieldWithOptions(FormFieldType::number, R"({"reuse": true})"), std::nullopt));
    ASSERT_TRUE(host.reuseEnabled());
    host.renderer->reuseButton()->click();
    ASSERT_EQ(host.changes.size(), 1u);
    EXPECT_EQ(host.changes[0], std::optional<Json>(Json(7)));

    RendererHost lists;
    const FormField multi = fieldWithOptions(
        FormFieldType::dropdown, R"({"reuse": true, "multiChoice": true, "choices": ["Art", "Maths", "Music"]})");
    // A choice that was removed since is dropped from what re-use offers.
    lists.env.setSavedRecords("t1", {recordSavedAt(1000, {{"f1", Json::array({"Music", "Drama", "Art"})}})});
    // The current value differs from what the record offers, so the button is enabled even though
    // the field isn't empty.
    lists.show(lists.args(multi, Json::array({"Art"})));
    ASSERT_TRUE(lists.reuseEnabled());
    lists.renderer->reuseButton()->click();
    ASSERT_EQ(lists.changes.size(), 1u);
    // "Drama" is no longer among the choices and drops out. The rest keeps the record's order, not
    // the order of the choices, which would put "Art" first.
    EXPECT_EQ(lists.changes[0], std::optional<Json>(Json::array({"Music", "Art"})));
    // Changing the reported list must leave the stored record as it was, so the two may not share
    // their contents.
    lists.changes[0]->push_back("Maths");
    EXPECT_EQ(lists.env.savedRecordsByTemplate["t1"].value().data()[0]->commonValues["f1"],
              Json::array({"Music", "Drama", "Art"}))
        << "the copy is a list of its own";
    // The value is compared with the filtered list. Against the stored one, which still has
    // "Drama", the button would stay enabled for good.
    lists.show(lists.args(multi, Json::array({"Music", "Art"})));
    EXPECT_FALSE(lists.reuseEnabled());
}

TEST(FormFieldRenderer, ShowsADisabledButtonInTheBuilderAndNoneWhenLocked) {
    RendererHost host;
    // A usable record is present, so the disabled button below is due to the mode and not to a
    // lack of anything to re-use.
    host.env.setSavedRecords("t1", {recordSavedAt(1000, {{"f1", "Kept"}})});
    const FormField text = fieldWithOptions(FormFieldType::textInput, R"({"reuse": true})");
    host.show(host.args(text, std::nullopt, FieldDisplayMode::builder));
    EXPECT_TRUE(host.renderer->reuseButton()->isVisibleTo(host.renderer.get()));
    EXPECT_FALSE(host.reuseEnabled());
    EXPECT_EQ(host.renderer->reuseButton()->toolTip(), "Re-use last saved value");
    host.show(host.args(text, std::nullopt, FieldDisplayMode::locked));
    // The button still exists when nothing is offered and is only hidden, which is why it can be
    // asked without a null check.
    EXPECT_FALSE(host.renderer->reuseButton()->isVisibleTo(host.renderer.get()));
}

TEST(FormFieldRenderer, UpdatesItsInputInPlaceAndReplacesItForANewKey) {
    RendererHost host;
    const FormField text = fieldWithOptions(FormFieldType::textInput, "{}");
    host.show(host.args(text, Json("a")));
    FieldInput* first = host.renderer->input();
    // The key joins the backend, the field id, the kind of input and the mode. The value is not
    // part of it, so a new value keeps the input.
    EXPECT_EQ(first->key(), "package-f1-text-fill");
    host.show(host.args(text, Json("b")));
    EXPECT_EQ(host.renderer->input(), first);
    EXPECT_EQ(host.renderer->input()->args().value, std::optional<Json>(Json("b")));
    // Going to readOnly changes both the backend and the mode in the key, so the input cannot be
    // updated in place and another takes over.
    host.show(host.args(text, Json("b"), FieldDisplayMode::readOnly));
    EXPECT_NE(host.renderer->input(), first);
    EXPECT_EQ(host.renderer->input()->key(), "legacy-f1-textInput-readOnly");
    EXPECT_TRUE(host.changes.empty()) << "values handed in are not reported back";
}

TEST(FormFieldRenderer, LegacyFallbacksShowInvalidValueAndNothingForAttachments) {
    RendererHost host;
    // A divider holds no value and has no input of its own, so it gets the fallback text.
    host.show(host.args(fieldWithOptions(FormFieldType::divider, "{}"), std::nullopt));
    const QLabel* label = host.renderer->input()->findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Invalid value");

    for (FieldDisplayMode mode : kModes) {
        RendererHost image;
        FormFieldRendererArgs args = image.args(fieldWithOptions(FormFieldType::image, "{}"), std::nullopt, mode);
        // Even with a record entry to attach to, an image field gets an input of no size, in each
        // mode.
        args.recordEntryId = "draft:t1";
        image.show(std::move(args));
        EXPECT_EQ(image.renderer->input()->size(), QSize(0, 0));
    }

}

TEST(FormFieldRenderer, ReadOnlyAndTagStyleFieldsGetTheLegacyInputOfTheirType) {
    using enum FormFieldType;
    // The expected input is given as a class name, so the table can tell the input classes apart
    // without including their headers.
    struct Case {
        FormFieldType type;
        const char* options;
        FieldDisplayMode mode;
        const char* input;
    };
    // Rows differ in type, options or mode. The tagStyle rows use modes where the group would
    // otherwise be package-backed, and the dropdowns are legacy outside readOnly too. Date, time
    // and dateTime share one class, as do text and number.
    for (const Case& row : {
             Case{textInput, "{}", FieldDisplayMode::readOnly, "sk::FieldReadOnlyTextInput"},
             Case{number, "{}", FieldDisplayMode::readOnly, "sk::FieldReadOnlyTextInput"},
             Case{toggle, "{}", FieldDisplayMode::readOnly, "sk::FieldFlagInput"},
             Case{checkbox, "{}", FieldDisplayMode::readOnly, "sk::FieldFlagInput"},
             Case{checkboxGroup, "{}", FieldDisplayMode::readOnly, "sk::FieldCheckboxGroupInput"},
             Case{checkboxGroup, R"({"tagStyle": true})", FieldDisplayMode::fill, "sk::FieldCheckboxGroupInput"},
             Case{radioGroup, R"({"tagStyle": true})", FieldDisplayMode::builder, "sk::FieldRadioGroupInput"},
             Case{dropdown, "{}", FieldDisplayMode::fill, "sk::FieldDropdownInput"},
             Case{classesDropdown, "{}", FieldDisplayMode::locked, "sk::FieldDropdownInput"},
             Case{date, "{}", FieldDisplayMode::readOnly, "sk::FieldDateTimeBox"},
             Case{time, "{}", FieldDisplayMode::readOnly, "sk::FieldDateTimeBox"},
             Case{dateTime, "{}", FieldDisplayMode::readOnly, "sk::FieldDateTimeBox"},
         }) {
        // A new host for each row, so the input is built from nothing and not carried over from
        // the row before.
        RendererHost host;
        host.show(host.args(fieldWithOptions(row.type, row.options), std::nullopt, row.mode));
        // className() gives the name with its namespace, and it names the nearest class that has
        // Q_OBJECT; an input class without that macro would report its base class here.
        EXPECT_STREQ(host.renderer->input()->metaObject()->className(), row.input)
            << formFieldTypeName(row.type).toStdString() << " in " << modeName(row.mode).toStdString();
    }
}

}  // namespace
}  // namespace form_field_renderer_test
}  // namespace sk
