/*
 * Renders the settings sections of a statistics field and an image field, then four statistics
 * dialogs, and compares each picture with a named reference for one combination of theme and
 * language. The helpers at the top supply sample fields and options; shotOf and dialogShot settle
 * the layout, drop keyboard focus and return the image that is compared. Both tests read the dark
 * and Malay flags from their parameter and set up theme and texts before they build any widget.
 */
#include "domain/schema/default_attachments.h"
#include "ui/field_settings/class_selector/class_selector_settings_host.h"
#include "ui/field_settings/statistics/statistics_editor_dialogs.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/texts/text_set_installer.h"
#include "ui/themed_reference_image.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

namespace sk {
namespace statistics_and_attachment_settings_look_test {
namespace {

constexpr int kWidth = 560;

// The id has to equal sourceFieldId in kConnectedStatistics, because that is what ties the
// statistics field to this source. The labels Present and Absent belong to the stored values true
// and false there.
FormField attendanceSource() {
    FormField source;
    source.id = QStringLiteral("present");
    source.type = FormFieldType::classSelector;
    source.label = QStringLiteral("Attendance");
    source.options = Json::parse(
        R"({"version":3,"fieldType":"attendance","settings":{"checkedLabel":"Present","uncheckedLabel":"Absent"}})");
    return source;
}

// Mixes enabled and disabled entries, own and missing colours, and one empty label, so that a
// single picture covers these variants. Colours are decimal because JSON has no hex numbers:
// 4281236786 is 0xFF2E7D32. The keys of itemColorOverrides are breakdown item ids, so "p"
// recolours the item whose sourceValueKey is "true".
const char* kConnectedStatistics = R"({
    "sourceFieldId": "present", "frozenSourceLabel": "Attendance", "summaryTitleOverride": "Today",
    "summaryMetrics": [{"kind":"total","enabled":true},{"kind":"notFilled","enabled":true,"colorValue":4286091420},
                       {"kind":"average","enabled":false},{"kind":"majority","enabled":true,"labelOverride":"Most"}],
    "breakdownItems": [
        {"id":"p","kind":"sourceValue","sourceValueKey":"true","label":"Present","enabled":true,"colorValue":4281236786,"sortOrder":0},
        {"id":"a","kind":"sourceValue","sourceValueKey":"false","label":"","enabled":true,"colorValue":4291045416,"sortOrder":1},
        {"id":"n","kind":"notFilled","label":"Not Filled","enabled":false,"sortOrder":2}],
    "visualStyles": [{"kind":"barChart","enabled":true,"showChartName":true,"chartNameOverride":"Who came",
                      "itemColorOverrides":{"p":4280391411}},
                     {"kind":"pieChart","enabled":false}]})";

// The buffer writes straight into bytes and must be open for writing before the image is saved to
// it.
QByteArray jpegOf(QColor color) {
    QImage image(160, 120, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 80);
    return bytes;
}

std::string imageFieldWithThreeDefaults() {
    Json defaults = Json::array();
    int n = 0;
    for (const QColor color : {QColor(0x1E88E5), QColor(0x43A047), QColor(0xFB8C00)}) {
        const QByteArray bytes = jpegOf(color);
        defaults.push_back(FormFieldDefaultAttachment::fromBytes(
                               bytes, QStringLiteral("class-photo-%1.jpg").arg(++n), QStringLiteral("image/jpeg"), bytes)
                               .toMap());
    }
    return Json{{"maxCount", 4}, {"defaultImages", defaults}, {"gridType", "square"}, {"captionsEnabled", true}}.dump();
}

// The section at its height for the width, without a focus frame.
QImage shotOf(QWidget& view) {
    // A focused input could draw a frame or a blinking caret, which would make the picture differ
    // from run to run.
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    // Wrapped content gets the height it needs at kWidth; a widget whose height doesn't depend on
    // its width falls back to its size hint. The events processed afterwards let the new size
    // reach the children before the grab.
    view.resize(kWidth, view.hasHeightForWidth() ? view.heightForWidth(kWidth) : view.sizeHint().height());
    QApplication::processEvents();
    return view.grab().toImage();
}

// Uses show() rather than exec(), which would block the test in its own event loop. Focus is
// cleared after the first events, since showing a dialog can give focus to one of its children.
QImage dialogShot(QDialog& dialog) {
    dialog.show();
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
    dialog.adjustSize();
    QApplication::processEvents();
    return dialog.grab().toImage();
}

class StatisticsAndAttachmentSettingsLook : public ::testing::TestWithParam<test::Look> {};

TEST_P(StatisticsAndAttachmentSettingsLook, TheSectionsLookAsDesigned) {
    const test::Look look = GetParam();
    const test::InstalledTheme theme(look.dark);
    TextSetInstaller texts;
    texts.use(test::localeOf(look.malay));
    {
        // The host gets both the source and the statistics field itself, so the section can look
        // up "present" among the form's fields.
        FormField self;
        self.id = QStringLiteral("f");
        self.type = FormFieldType::statistics;
        test::SlotSettingsHost host(FormFieldType::statistics, kConnectedStatistics, kWidth, {attendanceSource(), self});
        EXPECT_TRUE(test::matchesThemedReference(shotOf(*host.section), "statistics_settings_connected", look.dark,
                                                 look.malay));
    }
    {
        // The string behind c_str() is a temporary that lives until this declaration ends, so the
        // pointer is valid only while the host is being constructed.
        test::SlotSettingsHost host(FormFieldType::image, imageFieldWithThreeDefaults().c_str(), kWidth);
        EXPECT_TRUE(test::matchesThemedReference(shotOf(*host.section), "image_field_settings_three_defaults",
                                                 look.dark, look.malay));
    }
}

TEST_P(StatisticsAndAttachmentSettingsLook, TheStatisticsDialogsLookAsDesigned) {
    const test::Look look = GetParam();
    const test::InstalledTheme theme(look.dark);
    TextSetInstaller texts;
    texts.use(test::localeOf(look.malay));
    test::FieldInputTestEnvironment env;
    QWidget window;
    window.resize(700, 700);
    window.show();

    StatisticsSourceOption present{QStringLiteral("true"), QStringLiteral("Present"),
                                   StatisticsBreakdownItemKind::sourceValue, 0xFF2E7D32u, 1.0};
    StatisticsSourceOption absent{QStringLiteral("false"), QStringLiteral("Absent"),
                                  StatisticsBreakdownItemKind::sourceValue, 0xFFC62828u, 0.0};
    // The dialogs live on the stack with window as parent. Being declared after window and env,
    // they are destroyed first, so the parent doesn't delete them a second time and env.desktop
    // outlives them.
    StatisticsAddBreakdownDialog add({present, absent}, &window);
    EXPECT_TRUE(test::matchesThemedReference(dialogShot(add), "statistics_add_breakdown_dialog", look.dark, look.malay));

    // Starts from the defaults of the majority metric and changes only label and colour.
    StatisticsSummaryMetricConfig metric = defaultStatisticsSummaryMetric(StatisticsSummaryMetricKind::majority);
    metric.labelOverride = QStringLiteral("Most");
    metric.colorValue = 0xFF6A1B9Au;
    StatisticsMetricEditorDialog metricEditor(metric, env.desktop, &window);
    EXPECT_TRUE(test::matchesThemedReference(dialogShot(metricEditor), "statistics_metric_editor_dialog", look.dark,
                                             look.malay));

    StatisticsBreakdownItemConfig item;
    item.id = QStringLiteral("p");
    item.sourceValueKey = QStringLiteral("true");
    item.label = QStringLiteral("Present");
    item.colorValue = 0xFF2E7D32u;
    StatisticsBreakdownEditorDialog itemEditor(item, env.desktop, &window);
    EXPECT_TRUE(test::matchesThemedReference(dialogShot(itemEditor), "statistics_breakdown_editor_dialog", look.dark,
                                             look.malay));

    // The heading is passed in by the caller, so the test has to choose its language itself;
    // "Present" is the user's own label and stays the same in both.
    StatisticsVisualColorDialog colour(look.malay ? QStringLiteral("Carta bar: Present") : QStringLiteral("Bar chart: Present"),
                                       0xFF1565C0u, env.desktop, &window);
    EXPECT_TRUE(test::matchesThemedReference(dialogShot(colour), "statistics_chart_color_dialog", look.dark,
                                             look.malay));
}

INSTANTIATE_TEST_SUITE_P(AllLooks, StatisticsAndAttachmentSettingsLook, ::testing::ValuesIn(test::kAllLooks),
                         test::lookCaseName);

}  // namespace
}  // namespace statistics_and_attachment_settings_look_test
}  // namespace sk
