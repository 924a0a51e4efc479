/*
 * Drives the settings section of image, file and mixed attachment fields through a hosted window
 * and checks both what it shows and what it writes. A test builds a host with a field type and
 * stored options, acts through real mouse and key events or the slider itself, then reads the
 * options back from the host, which applies an edit and refreshes the section before the input
 * call returns. The rebuild flags recorded with the writes tell plain toggles from changes that
 * alter the offered controls. Lowering the picture count has two stages: the count is written at
 * once, while surplus default pictures are dropped when the slider is let go or loses focus.
 */
#include "ui/field_settings/attachments/attachment_field_settings_section.h"

#include "domain/schema/default_attachments.h"
#include "ui/field_settings/attachments/attachment_default_picker.h"
#include "ui/field_settings/class_selector/class_selector_settings_host.h"
#include "ui/field_settings/class_selector/settings_count_slider.h"
#include "ui/widgets/buttons/toggle_text_button.h"

#include <QLabel>
#include <QSlider>

#include <gtest/gtest.h>

namespace sk {
namespace attachment_field_settings_section_test {
namespace {

using test::SlotSettingsHost;

// The cast is unchecked, so the host must have been built with one of the attachment field types.
// The host keeps ownership, and the pointer is good for as long as the host lives.
AttachmentFieldSettingsSection* section(SlotSettingsHost& host) {
    return static_cast<AttachmentFieldSettingsSection*>(host.section.get());
}

// Presses the middle of the widget and then drains the event queue, so that posted work such as
// layout is done before the caller looks at the result.
void click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
    QApplication::processEvents();
}

// Options of an image field holding `count` default pictures named "1.png", "2.png", ...
std::string imageOptionsWithDefaults(int count, int maxCount) {
    Json defaults = Json::array();
    // Counting starts at 1 so that the names match the comment above, and the number goes into the
    // bytes too, which keeps the pictures different in content as well as in name.
    for (int i = 1; i <= count; ++i) {
        const QByteArray bytes = QByteArray("picture ") + QByteArray::number(i);
        defaults.push_back(
            FormFieldDefaultAttachment::fromBytes(bytes, QString::number(i) + ".png", QStringLiteral("image/png")).toMap());
    }
    // The count limit is independent of the number of pictures, so a caller can store more
    // defaults than the limit allows.
    return Json{{"maxCount", maxCount}, {"defaultImages", defaults}}.dump();
}

// Keeps the stored order, so a comparison shows which pictures survived and in what sequence. An
// entry must hold a string under "filename".
QStringList defaultNames(const Json& list) {
    QStringList names;
    for (const Json& entry : list) names << QString::fromStdString(entry["filename"].get<std::string>());
    return names;
}

QStringList choiceLabels(const AppAnchorDropdownField* dropdown) {
    QStringList labels;
    for (const AppAnchorDropdownOption& choice : dropdown->choices()) labels << choice.label;
    return labels;
}

// With no options stored, the section falls back to its own defaults: one picture, grid display,
// and two toggles on although their keys are absent.
TEST(AttachmentFieldSettingsSection, AnEmptyImageFieldShowsOneGridNoGridTypeAndTwoTogglesOn) {
    SlotSettingsHost host(FormFieldType::image);
    AttachmentFieldSettingsSection* view = section(host);
    EXPECT_EQ(view->countSlider()->slider()->value(), 1);
    EXPECT_EQ(view->countSlider()->countLabel()->text(), "1 selected");
    EXPECT_EQ(view->displayStyleDropdown()->displayedText(), "Grid");
    // isVisibleTo asks about hiding between the dropdown and the section, so the answer does not
    // depend on the window being on screen.
    EXPECT_FALSE(view->gridTypeDropdown()->isVisibleTo(view));
    for (const char* on : {"allowDefaultEdits", "showFileNamesInExport"}) EXPECT_TRUE(view->toggle(on)->isSelected()) << on;
    for (const char* off : {"cameraCapture", "pdfImageFullWidth", "captionsEnabled"})
        EXPECT_FALSE(view->toggle(off)->isSelected()) << off;
    EXPECT_EQ(view->toggle("allowDefaultEdits")->toolTip(),
              "When disabled, seeded default attachments stay locked in the form.");
    // Building and showing the section must not store the defaults it displays.
    EXPECT_TRUE(host.writes.empty());
}

TEST(AttachmentFieldSettingsSection, TogglesWriteExplicitTrueAndFalse) {
    struct Case {
        const char* key;
        // The value expected after the first click, which is the opposite of the unset state:
        // allowDefaultEdits starts on, so its first click stores false and its second stores true.
        bool first;
    };
    for (const Case& row : {Case{"allowDefaultEdits", false}, Case{"showFileNamesInExport", false},
                            Case{"pdfImageFullWidth", true}, Case{"cameraCapture", true}, Case{"captionsEnabled", true}}) {
        SCOPED_TRACE(row.key);
        SlotSettingsHost host(FormFieldType::image);
        click(section(host)->toggle(row.key));
        EXPECT_EQ(host.options()[row.key], row.first);
        EXPECT_EQ(section(host)->toggle(row.key)->isSelected(), row.first);
        click(section(host)->toggle(row.key));
        EXPECT_EQ(host.options()[row.key], !row.first);
        // Two clicks give two writes, neither asking for a rebuild.
        EXPECT_EQ(host.rebuilds, (std::vector<bool>{false, false}));
    }
}

TEST(AttachmentFieldSettingsSection, RaisingTheCountOffersGridTypesAndLoweringItResanitisesThem) {
    SlotSettingsHost host(FormFieldType::image);
    QSlider* slider = section(host)->countSlider()->slider();
    slider->setFocus();
    // The slider starts at 1, so three steps to the right reach 4, the count at which "Square" is
    // on offer.
    for (int i = 0; i < 3; ++i) host.window.press(Qt::Key_Right);
    EXPECT_EQ(host.options()["maxCount"], 4);
    AppAnchorDropdownField* gridType = section(host)->gridTypeDropdown();
    EXPECT_TRUE(gridType->isVisibleTo(section(host)));
    EXPECT_EQ(choiceLabels(gridType), (QStringList{"Vertical", "Horizontal", "Square"}));
    host.choose(gridType, 2);
    EXPECT_EQ(host.options()["gridType"], "square");
    EXPECT_EQ(gridType->displayedText(), "Square");
    // Choosing from the dropdown moved the focus there, and the window's key presses need the
    // slider focused again.
    slider->setFocus();
    host.window.press(Qt::Key_Left);
    EXPECT_EQ(host.options()["maxCount"], 3);
    // Three pictures no longer allow "square", so the stored type falls back to "vertical" in step
    // with the shorter list of choices.
    EXPECT_EQ(host.options()["gridType"], "vertical");
    EXPECT_EQ(choiceLabels(gridType), (QStringList{"Vertical", "Horizontal"}));
    EXPECT_EQ(host.rebuilds.back(), true);
}

TEST(AttachmentFieldSettingsSection, ChoosingListHidesGridTypeAndWritesVertical) {
    // Starting from "square" makes the reset to "vertical" show up as a real change in the
    // options.
    SlotSettingsHost host(FormFieldType::image, R"({"maxCount": 4, "gridType": "square"})");
    EXPECT_TRUE(section(host)->gridTypeDropdown()->isVisibleTo(section(host)));
    host.choose(section(host)->displayStyleDropdown(), 1);
    EXPECT_EQ(host.options()["displayStyle"], "list");
    EXPECT_EQ(host.options()["gridType"], "vertical");
    EXPECT_FALSE(section(host)->gridTypeDropdown()->isVisibleTo(section(host)));
    // Row 0 brings the grid back, which makes the grid type selectable again; row 1 there is
    // "Horizontal".
    host.choose(section(host)->displayStyleDropdown(), 0);
    host.choose(section(host)->gridTypeDropdown(), 1);
    EXPECT_EQ(host.options()["gridType"], "horizontal");
}

TEST(AttachmentFieldSettingsSection, DefaultsBeyondTheCountGoOnlyOnceTheSliderIsLetGo) {
    SlotSettingsHost host(FormFieldType::image, imageOptionsWithDefaults(5, 5).c_str());
    QSlider* slider = section(host)->countSlider()->slider();
    slider->setFocus();
    // Home takes the count through 1 on its way to 2. If the pictures were trimmed at that point,
    // "2.png" would already be lost when the count goes up again.
    host.window.press(Qt::Key_Home);
    EXPECT_EQ(host.options()["maxCount"], 1);
    EXPECT_EQ(host.options()["defaultImages"].size(), 5u);
    host.window.press(Qt::Key_Right);
    EXPECT_EQ(host.options()["maxCount"], 2);
    EXPECT_EQ(host.options()["defaultImages"].size(), 5u);
    // The focus moves on: the count is settled.
    host.window.press(Qt::Key_Tab);
    EXPECT_EQ(defaultNames(host.options()["defaultImages"]), (QStringList{"1.png", "2.png"}));
    EXPECT_EQ(section(host)->picker()->tiles().size(), 2u);
}

TEST(AttachmentFieldSettingsSection, ReleasingTheDraggedHandleSettlesTheCount) {
    SlotSettingsHost host(FormFieldType::image, imageOptionsWithDefaults(5, 5).c_str());
    QSlider* slider = section(host)->countSlider()->slider();
    // Setting the slider down and up again plays the part of a mouse drag: the value changes while
    // the handle is held, and the release is what trims five pictures to two.
    slider->setSliderDown(true);
    slider->setValue(2);
    EXPECT_EQ(host.options()["defaultImages"].size(), 5u);
    slider->setSliderDown(false);
    QApplication::processEvents();
    EXPECT_EQ(defaultNames(host.options()["defaultImages"]), (QStringList{"1.png", "2.png"}));
}

TEST(AttachmentFieldSettingsSection, FileAndMixedFieldsOfferOnlyTheirOwnControls) {
    SlotSettingsHost file(FormFieldType::file);
    EXPECT_EQ(section(file)->defaultsLabel()->text(), "Default Files");
    // Controls that do not belong to the field type are null rather than hidden, so code using
    // these getters has to check for it.
    EXPECT_EQ(section(file)->displayStyleDropdown(), nullptr);
    EXPECT_NE(section(file)->toggle("allowDefaultEdits"), nullptr);
    for (const char* absent : {"cameraCapture", "showFileNamesInExport", "pdfImageFullWidth", "captionsEnabled"})
        EXPECT_EQ(section(file)->toggle(absent), nullptr) << absent;

    SlotSettingsHost mixed(FormFieldType::fileAndImages);
    EXPECT_EQ(section(mixed)->defaultsLabel()->text(), "Default Files & Images");
    EXPECT_EQ(section(mixed)->displayStyleDropdown(), nullptr);
    // The null check comes first, so a missing toggle fails the expectation instead of crashing.
    // Unlike in an image field, allowDefaultEdits carries no tooltip here.
    for (const char* present : {"cameraCapture", "captionsEnabled", "allowDefaultEdits"})
        EXPECT_TRUE(section(mixed)->toggle(present) && section(mixed)->toggle(present)->toolTip().isEmpty()) << present;
    for (const char* absent : {"showFileNamesInExport", "pdfImageFullWidth"})
        EXPECT_EQ(section(mixed)->toggle(absent), nullptr) << absent;
    click(section(mixed)->toggle("allowDefaultEdits"));
    EXPECT_EQ(mixed.options()["allowDefaultEdits"], false);
}

TEST(AttachmentFieldSettingsSection, AStoredCountOutOfRangeShowsWithinIt) {
    // The slider runs from 1 to 9: 0 is raised to 1, 12 is lowered to 9, and 3.6 is rounded to 4.
    // A number stored as text does not count as a number, so "4" shows as 1.
    for (const auto& [options, shown] : {std::pair{R"({"maxCount": 0})", 1}, std::pair{R"({"maxCount": 12})", 9},
                                         std::pair{R"({"maxCount": "4"})", 1}, std::pair{R"({"maxCount": 3.6})", 4}}) {
        SCOPED_TRACE(options);
        SlotSettingsHost host(FormFieldType::file, options);
        EXPECT_EQ(section(host)->countSlider()->slider()->value(), shown);
    }
}

}  // namespace
}  // namespace attachment_field_settings_section_test
}  // namespace sk
