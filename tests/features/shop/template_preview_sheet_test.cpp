/*
 * Checks the template preview in two steps: first the plain functions that turn a catalog entry
 * into form fields, sample values and a template, then the sheet that shows them with an info
 * panel. The helpers build small entries and read the panel's rows back by label. Sheet tests go
 * through open, which sizes and shows the parent window and the sheet together, since the layout
 * depends on the width. The last test uses the attachment fixture instead, to look at stored
 * records and files.
 */
#include "features/shop/template_preview_sheet.h"

#include "application/compiler/class_selector_records_compiler_service.h"
#include "features/shop/template_catalog_preview.h"
#include "features/shop/template_shop_card_parts.h"
#include "ui/drawers/form_info_cards.h"
#include "ui/drawers/form_info_drawer_shell.h"
#include "ui/fields/body/shared_form_body.h"
#include "ui/fields/body/shared_form_field_card.h"
#include "ui/fields/attachments/attachment_input_fixture.h"
#include "ui/fields/field_input_test_environment.h"

#include <QApplication>
#include <QDirIterator>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace template_preview_sheet_test {
namespace {

// The label repeats the id, so a field can be recognised by either. Everything else keeps its
// default, and tests set what they need afterwards.
TemplateCatalogSourceField sourceField(const QString& id, const QString& type, std::int64_t order) {
    TemplateCatalogSourceField field;
    field.id = id;
    field.type = type;
    field.order = order;
    field.label = id;
    return field;
}

// The entry id and the primary template id differ on purpose of the checks: the preview template
// is expected to carry "reading-log". No code is set, which leaves the preview to supply "RL". The
// count is read from the entry's own list, because the parameter has been moved from by then.
TemplateCatalogEntry entryWith(QList<TemplateCatalogSourceField> fields) {
    TemplateCatalogEntry entry;
    entry.id = QStringLiteral("pro-a");
    entry.title = QStringLiteral("Reading Log");
    entry.description = QStringLiteral("Books read this term.");
    entry.authorName = QStringLiteral("Quennet");
    entry.primaryTemplateId = QStringLiteral("reading-log");
    entry.fields = std::move(fields);
    entry.fieldCount = entry.fields.size();
    return entry;
}

QStringList rowLabels(const TemplatePreviewSheet& sheet) {
    QStringList labels;
    for (const FormInfoDetailRow* row : sheet.infoPanel()->findChildren<FormInfoDetailRow*>()) labels << row->data().label;
    return labels;
}

// Returns the first match, or an empty string if there is no such row. A missing row and an empty
// value look the same here, so tests for absence use rowLabels.
QString rowValue(const TemplatePreviewSheet& sheet, const QString& label) {
    for (const FormInfoDetailRow* row : sheet.infoPanel()->findChildren<FormInfoDetailRow*>())
        if (row->data().label == label) return row->data().value;
    return {};
}

class TemplatePreviewSheetTest : public ::testing::Test {
protected:
    // The window is shown first because a child widget only counts as visible when its parent is.
    // The sheet is resized by hand to the same width, and pending events are run so the layout is
    // settled on return. The caller's pointer owns the sheet and destroys it before the fixture's
    // window, which removes it from the window's children, so it is not deleted twice.
    std::unique_ptr<TemplatePreviewSheet> open(TemplateCatalogEntry entry, int width = 1200) {
        window.resize(width, 800);
        window.show();
        auto sheet = std::make_unique<TemplatePreviewSheet>(TemplatePreviewSheetArgs{std::move(entry)},
                                                            env.environment, compiler, &window);
        sheet->resize(width, 800);
        sheet->show();
        QCoreApplication::processEvents();
        return sheet;
    }

    test::FieldInputTestEnvironment env;
    const ClassSelectorRecordsCompilerService compiler{};
    QWidget window;
};

// Fields go in as c, a, b with orders 3, 1, 2 and must come out as a, b, c. Field a holds both a
// legacy flag and a stored requiredness that disagree; field c holds only the flag. After
// conversion the flag is cleared on all of them, its meaning having moved into requiredness.
TEST(TemplateCatalogPreview, CatalogFieldsBecomeFormFieldsByOrder) {
    TemplateCatalogSourceField unknown = sourceField("c", "hologram", 3);
    unknown.required = true;
    TemplateCatalogSourceField stored = sourceField("a", "number", 1);
    stored.required = true;
    stored.requiredness = QStringLiteral("optional");
    const QList<FormField> fields = catalogPreviewFields(entryWith({unknown, stored, sourceField("b", "date", 2)}));
    ASSERT_EQ(fields.size(), 3);
    EXPECT_EQ(fields[0].id, "a");
    EXPECT_EQ(fields[1].id, "b");
    EXPECT_EQ(fields[2].id, "c");
    EXPECT_EQ(fields[2].type, FormFieldType::textInput) << "a type no field has is previewed as a text input";
    EXPECT_EQ(fields[2].requiredness(), FormFieldRequirementState::required) << "the legacy flag decides";
    EXPECT_EQ(fields[0].requiredness(), FormFieldRequirementState::optional) << "the stored requiredness wins";
    for (const FormField& field : fields) EXPECT_FALSE(field.legacyRequired);
}

// Types that hold several values start as an empty list, while a text field without a default has
// no value at all. The two are different results and must not be mixed up.
TEST(TemplateCatalogPreview, SampleValuesAreDefaultsOrEmptyLists) {
    FormField boxes;
    boxes.type = FormFieldType::checkboxGroup;
    EXPECT_EQ(previewValueForField(boxes), Json::array());
    FormField picture;
    picture.type = FormFieldType::image;
    EXPECT_EQ(previewValueForField(picture), Json::array());
    FormField text;
    EXPECT_EQ(previewValueForField(text), std::nullopt);
    text.defaultValue = Json("Chapter 1");
    EXPECT_EQ(previewValueForField(text), Json("Chapter 1"));
}

TEST(TemplateCatalogPreview, ThePreviewTemplateIsVersionOneWithTheEntrysCode) {
    TemplateCatalogEntry entry = entryWith({});
    const FormTemplate preview = catalogPreviewTemplate(entry, {});
    EXPECT_EQ(preview.version, 1);
    EXPECT_EQ(preview.id, "reading-log");
    EXPECT_EQ(preview.code, "RL");
    EXPECT_FALSE(preview.headerEnabled);
    EXPECT_FALSE(preview.footerEnabled);
}

// Given with orders 3, 1, 2, the cards stand as boxes, pages, title. The ordinal counts from 1, so
// the card at index 2 has ordinal 3.
TEST_F(TemplatePreviewSheetTest, TheFormShowsTheFieldsInOrderWithTheirSamples) {
    TemplateCatalogSourceField boxes = sourceField("boxes", "checkboxGroup", 1);
    boxes.options = Json::parse(R"({"choices":["Fiction","Science"]})");
    TemplateCatalogSourceField pages = sourceField("pages", "number", 2);
    pages.defaultValue = Json(10);
    const auto sheet = open(entryWith({sourceField("title", "textInput", 3), boxes, pages}));
    ASSERT_EQ(sheet->body()->cardCount(), 3);
    EXPECT_EQ(sheet->body()->cardAt(0)->args().field.id, "boxes");
    EXPECT_EQ(sheet->body()->cardAt(0)->args().value, Json::array()) << "nothing ticked";
    EXPECT_EQ(sheet->body()->cardAt(1)->args().value, Json(10)) << "the default value shows";
    EXPECT_EQ(sheet->body()->cardAt(2)->args().value, std::nullopt);
    EXPECT_EQ(sheet->body()->cardAt(2)->args().ordinal, 3);
    EXPECT_EQ(rowValue(*sheet, "Fields"), "3 fields");
    EXPECT_EQ(rowValue(*sheet, "Version"), "v1");
}

// Tests both sides of the limit: 1080 still has the side panel, 1079 does not. Both sheets share
// one window, which the second open resizes, so the wide sheet is checked before that.
TEST_F(TemplatePreviewSheetTest, TheInfoPanelStandsBesideFromTenEightyAndIsADrawerBelow) {
    const auto wide = open(entryWith({}), 1080);
    EXPECT_TRUE(wide->showsSidePanel());
    EXPECT_FALSE(wide->formInfoButton()->isVisible());
    EXPECT_TRUE(wide->infoPanel()->isVisible());

    const auto narrow = open(entryWith({}), 1079);
    EXPECT_FALSE(narrow->showsSidePanel());
    EXPECT_TRUE(narrow->formInfoButton()->isVisible());
    EXPECT_FALSE(narrow->drawerOpen());
    narrow->formInfoButton()->click();
    EXPECT_TRUE(narrow->drawerOpen());
    // Sent to the sheet itself, so the sheet has to decide what Escape closes; the same key is
    // sent twice to prove the order.
    QTest::keyClick(narrow.get(), Qt::Key_Escape);
    EXPECT_FALSE(narrow->drawerOpen());
    EXPECT_TRUE(narrow->isVisible()) << "Escape closes the drawer first, then the sheet";
    QTest::keyClick(narrow.get(), Qt::Key_Escape);
    EXPECT_FALSE(narrow->isVisible());
}

// Each row depends on its own list: titles alone give no groups row, and adding group names brings
// it in. Several titles are joined with line breaks into one value. open takes a copy, so the same
// entry can be extended and opened again.
TEST_F(TemplatePreviewSheetTest, BundleRowsFollowWhatThePackageHolds) {
    TemplateCatalogEntry bundle = entryWith({});
    bundle.templateCount = 2;
    bundle.bundledFormTitles = QStringList{"Reading Log", "Book Review"};
    const auto forms = open(bundle);
    EXPECT_TRUE(rowLabels(*forms).contains("Bundle forms"));
    EXPECT_FALSE(rowLabels(*forms).contains("Bundle groups"));
    EXPECT_EQ(rowValue(*forms, "Bundle forms"), "Reading Log\nBook Review");
    EXPECT_EQ(rowValue(*forms, "Code"), "RL") << "the generated code without one of its own";

    bundle.bundledGroupNames = QStringList{"Houses"};
    const auto groups = open(bundle);
    EXPECT_EQ(rowValue(*groups, "Bundle groups"), "Houses");
    // The temporary sheet lives until the end of the whole statement, long enough for its labels
    // to be read.
    EXPECT_FALSE(rowLabels(*open(entryWith({}))).contains("Bundle forms"));
}

// The choice is read after the sheet has closed, which works because closing only hides it and the
// test's pointer still owns it.
TEST_F(TemplatePreviewSheetTest, BothActionsCloseTheSheetWithTheirChoice) {
    const auto installing = open(entryWith({}));
    installing->installButton()->click();
    EXPECT_EQ(installing->choice(), TemplatePreviewSheet::Choice::install);
    EXPECT_FALSE(installing->isVisible());
    const auto timeline = open(entryWith({}));
    timeline->timelineButton()->click();
    EXPECT_EQ(timeline->choice(), TemplatePreviewSheet::Choice::timeline);
}

// The preview's form over the program's real attachment work: its picture and file fields have no
// record to belong to, so they offer nothing to add and nothing reaches the store.
class TemplatePreviewAttachmentsTest : public test::AttachmentInputFixture {
protected:
    const ClassSelectorRecordsCompilerService compiler{};
};

TEST_F(TemplatePreviewAttachmentsTest, APreviewsPictureFieldStoresNothing) {
    TemplatePreviewSheet sheet({entryWith({sourceField(kField, "image", 0), sourceField("files", "fileAndImages", 1)})},
                               fields.environment, compiler, &window);
    sheet.resize(1200, 800);
    sheet.show();
    settle();
    // Both fields must have a card; otherwise the empty searches below would pass merely because
    // nothing was built.
    ASSERT_EQ(sheet.body()->cardCount(), 2);
    EXPECT_TRUE(sheet.findChildren<AttachmentFieldInput*>().isEmpty());
    EXPECT_TRUE(sheet.findChildren<AttachmentAddButton*>().isEmpty()) << "no way to add a picture";
    EXPECT_TRUE(stored().empty());
    int files = 0;
    // Counts files at any depth and leaves folders out, so an empty folder made by the store does
    // not fail the test. The iterator advances in the loop's last step, once for each file
    // counted.
    for (QDirIterator it(dataFolder(), QDir::Files, QDirIterator::Subdirectories); it.hasNext(); it.next()) ++files;
    EXPECT_EQ(files, 0) << "no attachment file was written";
}

}  // namespace
}  // namespace template_preview_sheet_test
}  // namespace sk
