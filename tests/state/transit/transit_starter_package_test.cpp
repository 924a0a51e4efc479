/*
 * Loads the built-in transit starter templates through the fixture's service and checks both forms
 * against what a usable starter needs. The two helpers search a form's field list by type and
 * label, and one test runs the same checks over both forms before it turns to what sets them
 * apart. A failed load ends the test at once, because the forms are read out of the loaded value.
 */
#include "application/archive/forms_archive_fixture.h"
#include "application/transit/subpage/transit_starter_templates.h"
#include "domain/schema/class_selector/class_selector_config.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace sk {
namespace transit_starter_package_test {
namespace {

using TransitStarterPackageTest = test::FormsArchiveFixture;

// Gives the position of the first field whose type and exact label both match, or -1 when there is
// none. Callers can therefore test presence with >= 0 and neighbourhood by arithmetic: a match in
// the third field gives 2.
qsizetype indexOf(const FormTemplate& form, FormFieldType type, const QString& label) {
    const auto found = std::find_if(form.fields.cbegin(), form.fields.cend(), [&](const FormField& field) {
        return field.type == type && field.label == label;
    });
    return found == form.fields.cend() ? -1 : found - form.fields.cbegin();
}

qsizetype countOf(const FormTemplate& form, FormFieldType type) {
    return std::count_if(form.fields.cbegin(), form.fields.cend(),
                         [type](const FormField& field) { return field.type == type; });
}

TEST_F(TransitStarterPackageTest, TheBuiltInPackageHoldsBothFormsWithASelectorAndStatisticsEach) {
    const auto loaded = loadTransitStarterTemplates(service);
    ASSERT_TRUE(loaded.isSuccess()) << loaded.error().message.toStdString();
    const TransitStarterTemplates& starters = loaded.value();
    EXPECT_EQ(starters.transitForm.title, "BORANG TRANSIT");
    EXPECT_EQ(starters.studentGrowthRecord.title, "RPM - REKOD PERKEMBANGAN MURID");
    for (const FormTemplate* form : {&starters.transitForm, &starters.studentGrowthRecord}) {
        SCOPED_TRACE(form->title.toStdString());
        EXPECT_EQ(countOf(*form, FormFieldType::classSelector), 1);
        EXPECT_EQ(countOf(*form, FormFieldType::statistics), 1);
        const auto selector =
            std::find_if(form->fields.cbegin(), form->fields.cend(),
                         [](const FormField& field) { return field.type == FormFieldType::classSelector; });
        EXPECT_EQ(extractClassSelectorFieldConfig(selector->options).type,
                  ClassSelectorFieldType::starChoices);
        // Labels that are keys of the translation, so that an English table reads them in English.
        for (const char* label : {"NAMA GURU", "SUBJEK", "KELAS", "TAJUK", "JUMLAH MURID"})
            EXPECT_NE(translateTemplateLabelForLanguage(label, TransitTableLanguage::english), label);
        EXPECT_GE(indexOf(*form, FormFieldType::textInput, "NAMA GURU"), 0);
        EXPECT_GE(indexOf(*form, FormFieldType::date, "TARIKH"), 0);
        EXPECT_GE(indexOf(*form, FormFieldType::number, "JUMLAH MURID"), 0);
    }
    const FormTemplate& rpm = starters.studentGrowthRecord;
    for (const char* label : {"EVIDENS", "RPH (RANCANGAN PENGAJARAN HARIAN)"}) {
        const qsizetype image = indexOf(rpm, FormFieldType::image, label);
        ASSERT_GE(image, 0) << label;
        // Both fields carry the same label, so the type tells them apart; with the image at
        // position 7 the file must be at 8.
        EXPECT_EQ(indexOf(rpm, FormFieldType::file, label), image + 1)
            << label << ": the file follows its images";
    }
    EXPECT_EQ(countOf(starters.transitForm, FormFieldType::image), 0);
}

}  // namespace
}  // namespace transit_starter_package_test
}  // namespace sk
