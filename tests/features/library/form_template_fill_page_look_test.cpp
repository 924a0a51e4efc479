/*
 * Draws the template fill page over the fixture's session and compares a grab of it with a
 * reference picture, once for each mix of look, width and drawer state. The rows come from
 * pageLooks. openPage installs the theme and the language before it builds the page, then brings
 * the page to rest and opens the drawer if the row asks for it. looksLike takes away focus and
 * moves the animations on before the grab, so the picture does not depend on the moment it is
 * taken.
 */
#include "features/fill/inline_fill/template_inline_fill_fixture.h"
#include "features/library/form_template_fill_page.h"
#include "state/attachments/pending_field_attachments.h"
#include "state/fill/fill_templates.h"
#include "state/providers/service_providers.h"
#include "state/providers/template_service_providers.h"
#include "state/shell/shell_app_bar_actions_registry.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/texts/text_set_installer.h"
#include "ui/themed_reference_image.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace sk {
namespace form_template_fill_page_look_test {
namespace {

using test::fieldOf;
using test::templateOf;

// A reading log with a topic and a remark, described, at 1440 or 500 wide.
FormTemplate readingLog() {
    FormField topic = fieldOf("topic", FormFieldType::textInput);
    topic.label = QStringLiteral("Topic");
    topic.setRequiredness(FormFieldRequirementState::required);
    FormField remark = fieldOf("remark", FormFieldType::textInput);
    remark.label = QStringLiteral("Remark");
    FormTemplate form = templateOf("t1", {topic, remark});
    form.title = QStringLiteral("Weekly Reading Log");
    form.description = QStringLiteral("What each pupil read this week.");
    // A fixed time, used for both dates, keeps anything drawn from them the same on every run.
    form.createdAt = Timestamp::fromMicrosecondsSinceEpoch(1'780'000'000'000'000);
    form.updatedAt = form.createdAt;
    return form;
}

struct PageLook {
    test::Look look;
    int width;
    bool drawer;
};

// Four rows for each look, in the order 1440 shut, 1440 open, 500 shut, 500 open.
std::vector<PageLook> pageLooks() {
    std::vector<PageLook> looks;
    for (const test::Look& look : test::kAllLooks)
        for (int width : {1440, 500})
            for (bool drawer : {false, true}) looks.push_back({look, width, drawer});
    return looks;
}

class FormTemplateFillPageLook : public test::TemplateInlineFillFixture,
                                 public ::testing::WithParamInterface<PageLook> {
protected:
    // Members go in reverse order of declaration, so without this reset the texts and the theme
    // would be destroyed while the page still stood.
    ~FormTemplateFillPageLook() override { page.reset(); }

    // Returns void because ASSERT_TRUE leaves its function with a plain return.
    void openPage() {
        theme.emplace(GetParam().look.dark);
        texts.emplace();
        texts->use(test::localeOf(GetParam().look.malay));
        FormTemplateDetailCollaborators services{sources.fill(),
                                                 preview,
                                                 sources.processing(),
                                                 sources.outline(),
                                                 container->read(pendingFieldAttachmentsControllerProvider),
                                                 env.notifications,
                                                 container->read(usageStatsServiceProvider),
                                                 clock,
                                                 [](const QString&) {}};
        page = std::make_unique<FormTemplateFillPage>(
            std::make_unique<FormTemplateDetailController>(std::move(services), readingLog()), seams(),
            FormTemplateFillPageSeams{container->read(shellAppBarActionsRegistryProvider), env.desktop, {},
                                      container->read(formTemplateServiceProvider),
                                      container->read(formTemplateDependencyServiceProvider), env.notifications});
        page->resize(GetParam().width, 900);
        page->show();
        ASSERT_TRUE(settle());
        // The fixture's timers move only by hand here, so whatever they hold for the first 2500 ms
        // runs before the picture.
        timers.advanceMilliseconds(2500);
        endFrame();
        if (GetParam().drawer) page->setInfoDrawerOpen(true);
        endFrame();
    }
    ::testing::AssertionResult looksLike(const std::string& reference) {
        // A focused field could draw a caret or a focus frame, which would make the grab differ
        // from the reference.
        if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
        animation.advanceMilliseconds(400);
        QApplication::processEvents();
        return test::matchesThemedReference(page->grab().toImage(), reference.c_str(), GetParam().look.dark,
                                            GetParam().look.malay);
    }

    std::unique_ptr<FormTemplateFillPage> page;
    std::optional<test::InstalledTheme> theme;
    std::optional<TextSetInstaller> texts;
};

TEST_P(FormTemplateFillPageLook, ThePageLooksAsDesigned) {
    openPage();
    // A row of 500 with the drawer open gives "form_template_fill_page_500_drawer". Dark and Malay
    // are not in the name; looksLike passes them on separately.
    const std::string name = "form_template_fill_page_" + std::to_string(GetParam().width) +
                             (GetParam().drawer ? "_drawer" : "");
    EXPECT_TRUE(looksLike(name));
}

INSTANTIATE_TEST_SUITE_P(AllLooks, FormTemplateFillPageLook, ::testing::ValuesIn(pageLooks()),
                         [](const auto& row) {
                             // Test names may hold only letters, digits and underscores and must
                             // be unique, so all three parts of the row go in.
                             return test::lookName(row.param.look) + "_" + std::to_string(row.param.width) + (row.param.drawer ? "_Drawer" : "_Shut");
                         });

}  // namespace
}  // namespace form_template_fill_page_look_test
}  // namespace sk
