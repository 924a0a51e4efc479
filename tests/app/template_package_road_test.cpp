#include "app/started_program_fixture.h"
#include "application/archive/section_archive_service.h"
#include "application/templates/form_template_service.h"
#include "state/notifications/app_notification_host_controller.h"
#include "state/providers/package_providers.h"
#include "state/providers/personal_surface_providers.h"
#include "state/providers/settings_providers.h"
#include "state/providers/template_service_providers.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace template_package_road_test {
namespace {

// A form saved as a forms package for a colleague, in the program as main() starts it, in English
// and Malay, light and dark: the form's page is opened, its "Form Info" drawer shown and the
// package "Export" pressed from the keyboard; a dismissed save dialog says nothing, a saved one
// "Export Successful" and a failed one its error, and the file reads back as the form. With
// SK_ROAD_SHOTS naming a folder, the window is saved there at each step.
class TemplatePackageRoadTest : public test::RoadTimers, public test::StartedProgramFixture {
public:
    TemplatePackageRoadTest() : StartedProgramFixture({timerSourceProvider.overrideWith(timers)}) {}
};

TEST_F(TemplatePackageRoadTest, AFormIsSavedAsAPackageFromItsPageInBothLanguagesAndLooks) {
    FormField topic;
    topic.id = QStringLiteral("topic");
    topic.type = FormFieldType::textInput;
    topic.label = QStringLiteral("Topic");
    topic.setRequiredness(FormFieldRequirementState::required);
    const auto stored = container().read(formTemplateServiceProvider)
                            .createFormTemplate({.title = "Weekly Reading Log",
                                                 .description = "What each pupil read this week.",
                                                 .fields = {topic}});
    ASSERT_TRUE(stored.isSuccess());
    const FormTemplate form = stored.value();

    showProgramWindow(container(), desktop, false, [&](ProgramWindow& shown) {
        QApplication::setActiveWindow(&shown.window);
        shown.window.resize(1280, 820);
        reachHome(shown);
        auto& notices = container().read(appNotificationHostControllerProvider);
        for (const test::RoadLook& look : test::kRoadLooks) {
            SCOPED_TRACE(look.name);
            EXPECT_TRUE(container().read(localeProvider).setLocale(look.locale).isSuccess());
            EXPECT_TRUE(container().read(appThemeSettingsProvider).setThemeMode(look.mode).isSuccess());
            FormTemplateFillPage* page = openFormPage(shown, form.id, timers);
            if (!page) {
                ADD_FAILURE() << "the form's page did not show";
                return 1;
            }
            // "Info" opens the drawer once the title splash has gone.
            spinUntil([&] {
                timers.advanceMilliseconds(100);
                page->setInfoDrawerOpen(true);
                return page->isInfoDrawerOpen();
            });
            // The drawer makes its buttons anew when the language or the look changes.
            const auto exportButton = [page] { return page->infoDrawer().button(TemplateDetailsDrawer::Action::exportPackage); };
            if (!spinUntil([&] { return exportButton() && exportButton()->isVisible(); })) {
                ADD_FAILURE() << "the drawer's package export did not show";
                return 1;
            }
            if (notices.state().active) notices.dismiss(notices.state().active->id);
            EXPECT_TRUE(spinUntil([&] { return notice().isEmpty(); }));

            // Dismissed: nothing is said.
            desktop.answerSaveFile(std::nullopt);
            QApplication::setActiveWindow(&shown.window);
            exportButton()->setFocus();
            QTest::keyClick(exportButton(), Qt::Key_Space);
            QApplication::processEvents();
            EXPECT_EQ(notice(), QString());
            EXPECT_EQ(notices.state().queuedCount, 0);

            const QString target = path((std::string("Reading ") + look.name + ".zip").c_str());
            desktop.answerSaveFile(target);
            exportButton()->setFocus();
            QTest::keyClick(exportButton(), Qt::Key_Space);
            EXPECT_TRUE(spinUntil([&] { return !notice().isEmpty(); }));
            QTest::qWait(400);  // the banner's fade in
            shoot(shown.window, (std::string("template_exported_") + look.name).c_str());
            EXPECT_EQ(notice(), look.locale == AppLocale::english ? "|Export Successful" : "|Eksport Berjaya");
            EXPECT_EQ(desktop.asked().back().title, "Save Forms Archive");

            QFile saved(path((std::string("Reading ") + look.name + ".kfrm").c_str()));
            EXPECT_TRUE(saved.open(QIODevice::ReadOnly)) << saved.fileName().toStdString();
            const auto read = container().read(sectionArchiveServiceProvider).decodeFormsArchiveBytes(saved.readAll());
            EXPECT_TRUE(read.isSuccess());
            if (read.isSuccess() && read.value().size() == 1) {
                EXPECT_EQ(read.value()[0].id, form.id);
                EXPECT_EQ(read.value()[0].title, "Weekly Reading Log");
                EXPECT_EQ(read.value()[0].fields, form.fields);
            } else {
                ADD_FAILURE() << "the package holds no single form";
            }
            if (look.locale == AppLocale::english && look.mode == AppThemeMode::light) {
                // A save that fails says the export error's own sentence.
                notices.dismiss(notices.state().active->id);
                EXPECT_TRUE(spinUntil([&] { return notice().isEmpty(); }));
                desktop.answerSaveFile(QStringLiteral("/proc/no-folder-here/Reading.kfrm"));
                exportButton()->setFocus();
                QTest::keyClick(exportButton(), Qt::Key_Space);
                EXPECT_TRUE(spinUntil([&] { return !notice().isEmpty(); }));
                EXPECT_TRUE(notice().startsWith("|Failed to save file to forms-export-")) << notice().toStdString();
            }
            page->setInfoDrawerOpen(false);
        }
        return 0;
    });
}

}  // namespace
}  // namespace template_package_road_test
}  // namespace sk
