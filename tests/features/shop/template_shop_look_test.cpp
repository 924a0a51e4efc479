/*
 * Renders the shop's bundle card and the template preview sheet and compares the pixels with
 * reference images, once for each look of theme and language. The fixture installs the theme and
 * texts before a test makes its widgets, the test builds and sizes the view, and looksLike lets
 * the layout settle before it grabs the image. The content comes from bundleEntry, so a change to
 * that entry can change the images too.
 */
#include "application/compiler/class_selector_records_compiler_service.h"
#include "features/shop/template_preview_sheet.h"
#include "features/shop/template_shop_card.h"
#include "ui/fields/field_input_test_environment.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/texts/text_set_installer.h"
#include "ui/themed_reference_image.h"
#include "ui/widgets/manual_animation.h"

#include <QApplication>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace sk {
namespace template_shop_look_test {
namespace {

// The times are constants, so nothing drawn from them changes from run to run.
TemplateCatalogEntry bundleEntry() {
    TemplateCatalogEntry entry;
    entry.id = QStringLiteral("pro-bundle");
    entry.title = QStringLiteral("Weekly Assessment");
    entry.code = QStringLiteral("WAS");
    entry.colorValue = 0xFF2E7D32;
    entry.description = QStringLiteral("Marks for the weekly quiz and homework, with the house groups.");
    entry.authorName = QStringLiteral("Quennet");
    entry.createdAt = Timestamp::parseIso8601(u"2025-03-04T14:05:00Z").value();
    entry.publishedAt = entry.createdAt;
    entry.tags = QStringList{"Assessment", "Weekly"};
    entry.highlights = QStringList{"Ready for term 1", "One page per class"};
    entry.templateCount = 2;
    entry.fieldCount = 3;
    entry.bundledFormTitles = QStringList{"Weekly Assessment", "Homework Check"};
    entry.bundledGroupNames = QStringList{"Houses"};
    entry.primaryTemplateId = QStringLiteral("form-weekly");
    TemplateCatalogSourceField topic;
    topic.id = QStringLiteral("topic");
    topic.type = QStringLiteral("textInput");
    topic.label = QStringLiteral("Topic");
    topic.required = true;
    // The copy keeps required = true from topic. The third field is copied from topic as well and
    // not from mark, so the default value of 10 stays with mark alone.
    TemplateCatalogSourceField mark = topic;
    mark.id = QStringLiteral("mark");
    mark.type = QStringLiteral("number");
    mark.label = QStringLiteral("Quiz mark");
    mark.order = 1;
    mark.defaultValue = Json(10);
    TemplateCatalogSourceField done = topic;
    done.id = QStringLiteral("done");
    done.type = QStringLiteral("checkboxGroup");
    done.label = QStringLiteral("Handed in");
    done.order = 2;
    done.options = Json::parse(R"({"choices":["Quiz","Homework"]})");
    entry.fields = {topic, mark, done};
    return entry;
}

// The shop's bundle card and the preview sheet in both layouts, light and dark, English and Malay.
class TemplateShopLook : public ::testing::TestWithParam<test::Look> {
protected:
    TemplateShopLook() : theme(GetParam().dark) { texts.use(test::localeOf(GetParam().malay)); }

    ::testing::AssertionResult looksLike(QWidget& view, const char* reference) {
        // Laying out one widget can change its size hint and post a new LayoutRequest for its
        // parent, so delivery is repeated. The four rounds are a fixed bound, and a view that
        // needs more would be grabbed before it is fully laid out.
        for (int round = 0; round < 4; ++round) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
        }
        return test::matchesThemedReference(view.grab().toImage(), reference, GetParam().dark, GetParam().malay);
    }
    ::testing::AssertionResult sheetLooksLike(int width, const char* reference) {
        // The window is the sheet's parent and is declared first, so the sheet is destroyed before
        // it and the parent never tries to delete an object on the stack. The animation stands
        // before the sheet too, because the sheet holds its seams.
        QWidget window;
        window.resize(width, 760);
        window.show();
        test::ManualAnimation animation;
        TemplatePreviewSheet sheet({bundleEntry(), 2, false}, env.environment, compiler, &window, animation.seams());
        sheet.resize(width, 760);
        sheet.show();
        QCoreApplication::processEvents();
        // The sheet's animation runs on time moved by hand, so it is stepped on by two seconds to
        // be grabbed at rest and not midway.
        animation.advanceMilliseconds(2000);
        QApplication::setActiveWindow(&sheet);
        return looksLike(sheet, reference);
    }

    test::InstalledTheme theme;
    TextSetInstaller texts;
    test::FieldInputTestEnvironment env;
    const ClassSelectorRecordsCompilerService compiler{};
};

TEST_P(TemplateShopLook, ABundleCardLooksAsDesigned) {
    QWidget page;
    auto* column = new QVBoxLayout(&page);
    // The layout makes page the parent of both cards, so page deletes them. The first card has two
    // installed copies, the second has none and is installing, which puts both states in one
    // image.
    column->addWidget(new TemplateShopCard({bundleEntry(), 2, false, true}));
    column->addWidget(new TemplateShopCard({bundleEntry(), 0, true}));
    page.resize(640, page.sizeHint().height());
    page.show();
    EXPECT_TRUE(looksLike(page, "template_shop_bundle_card"));
}

TEST_P(TemplateShopLook, ThePreviewWithItsInfoPanelBesideLooksAsDesigned) {
    // The width alone picks the layout: 1180 gives the panel beside the preview, 760 in the next
    // test the narrow form.
    EXPECT_TRUE(sheetLooksLike(1180, "template_preview_sheet_wide"));
}

TEST_P(TemplateShopLook, TheNarrowPreviewLooksAsDesigned) { EXPECT_TRUE(sheetLooksLike(760, "template_preview_sheet_narrow")); }

INSTANTIATE_TEST_SUITE_P(AllLooks, TemplateShopLook, ::testing::ValuesIn(test::kAllLooks), test::lookCaseName);

}  // namespace
}  // namespace template_shop_look_test
}  // namespace sk
