/*
 * Opens the full-form page of one column of a transit table and checks its buttons, its saving,
 * its export and its looks. The fixture rebuilds the service container with test doubles and
 * prepares a class, a table and a subtopic; open() then joins controller, services and seams into
 * a page and takes it past its splash. Timers and animations move only when advanced by hand, so
 * delayed work needs both an advance and a settled event loop. Navigation ends up in a list of
 * routes and messages in a list of notices, which the tests read afterwards.
 */
#include "features/transit/transit_full_form_screen.h"

#include "application/archive/section_archive_service.h"
#include "application/attachments/attachment_service.h"
#include "application/compiler/class_selector_records_compiler_service.h"
#include "application/export/scripted_export_platform.h"
#include "application/records/saved_record_service.h"
#include "features/fill/inline_fill/template_inline_fill_seams.h"
#include "features/transit/transit_pdf_preview_sheet.h"
#include "features/transit/transit_screen_fixture.h"
#include "state/fill/class_selector_sources.h"
#include "state/fill/template_inline_fill_sources.h"
#include "state/frame/post_frame_scheduler.h"
#include "state/providers/export_providers.h"
#include "state/providers/record_service_providers.h"
#include "state/providers/template_service_providers.h"
#include "state/transit/transit_topic_page_rules.h"
#include "ui/fields/field_input_test_environment.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/texts/text_set_installer.h"
#include "ui/themed_reference_image.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace transit_full_form_screen_test {
namespace {

using View = TransitFullFormController::View;

class TransitFullFormScreenTest : public test::TransitScreenFixture {
protected:
    // The container is replaced first, because the services read from it below must come from the
    // new one. The class, students, table and subtopic are then made through the services, so the
    // tests have real ids for their routes.
    TransitFullFormScreenTest() {
        // The fill session counts statistics for its previews, which asks for a chart capture.
        container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            dataLayerProvider.overrideWith(*layer), clockProvider.overrideWith(clock),
            uuidSourceProvider.overrideWith(ids), statisticsChartCaptureProvider.overrideWith(charts)});
        // The signal may come again for a notice already seen, so a message is noted only when the
        // active id differs from the last one. Starting from -1, active ids 4, 4 and 5 note two
        // messages.
        QObject::connect(&notificationHost(), &AppNotificationHostController::changed, &notificationHost(), [this] {
            const auto& active = notificationHost().state().active;
            if (active && active->id != shownNotice) {
                shownNotice = active->id;
                notices << active->request.message;
            }
        });
        notifications.emplace(notificationHost());
        SectionArchiveServiceParts parts{layer->groups(), clock, ids, saveDialog, shareSheet};
        // These parts are pointers into the data layer and the container, both of which must
        // outlive the archive service.
        parts.formTemplates = &layer->formTemplates();
        parts.formNoteAssets = &container->read(formNoteAssetServiceProvider);
        parts.customHeaderAssets = &container->read(customHeaderAssetServiceProvider);
        packages = std::make_unique<SectionArchiveService>(parts);
        const ClassGroup group = addClass("5 Amanah");
        addStudents(group.id, {"Aisyah", "Irfan", "Mei Ling"});
        table = addTable(group.id, "Sains Tahun 5");
        // The returned table replaces the old copy, which does not hold the new subtopic and its
        // id.
        table = tables().addSubtopic(table.id, resolvedTopicPages(table)[0].id, "1.1 Sel").value();
        settle();
    }

    // The page as the program makes it, its fill view on the fixture's timers, past the splash.
    std::unique_ptr<TransitFullFormScreen> open(TransitColumnRoute route) {
        // The services below use what fill() gives out, while the seams later take over the owner.
        // Moving the unique_ptr leaves the object at its address, so both keep working on the same
        // sources.
        auto fillSources = std::make_unique<TemplateInlineFillSources>(*container);
        TransitFullFormServices services{tables(),
                                         fillSources->fill(),
                                         container->read(savedRecordServiceProvider),
                                         container->read(attachmentServiceProvider),
                                         timers,
                                         clock,
                                         QueuedPostFrameScheduler::instance(),
                                         [this] {
                                             // Loads the starter templates from the archive
                                             // service. A failed load is passed on unchanged, as
                                             // value() is reached only after isSuccess().
                                             auto starters = loadTransitStarterTemplates(*packages);
                                             if (requireTeacher && starters.isSuccess())
                                                 for (TransitStarterTemplates* each : {&starters.value()})
                                                     for (FormTemplate* form : {&each->transitForm, &each->studentGrowthRecord})
                                                         form->fields.first().setRequired(true);
                                             return starters;
                                         }};
        // Copied before the route is moved. The arguments of one call are evaluated in no fixed
        // order, so reading route.tableId inside the call could find it already moved from.
        const QString tableId = route.tableId;
        auto controller = std::make_unique<TransitFullFormController>(
            std::make_unique<TransitEditorSources>(*container, tableId), std::move(route), std::move(services),
            "Subtopic label");
        // Navigation is only noted: an opened location as its path, going back as the word "back".
        TransitFullFormScreenSeams seams{
            std::move(fillSources),
            [this](TemplateInlineFillSources& sources) {
                // Makes the seams with the same function the program uses; the struct is then put
                // together again so that one collaborator can be exchanged.
                TemplateInlineFillSeams made = templateInlineFillSeams(
                    sources, *notifications, env.environment, container->read(customHeaderAssetServiceProvider),
                    desktop, container->read(formTitleSplashSequenceProvider),
                    [this] { return std::make_unique<ClassSelectorSources>(*container); }, compiler,
                    QueuedPostFrameScheduler::instance(), animation.seams());
                // Only the timers are replaced, by the hand-driven ones. The rest is passed on by
                // position, so a change to the struct's order or members has to be followed here.
                const TemplateInlineFillCollaborators& real = made.services;
                return TemplateInlineFillSeams{{real.fill, real.preview, real.outline, real.reuseIntent,
                                                real.processing, real.notifications, timers, real.frames},
                                               made.commonFieldView,
                                               made.environment,
                                               made.headerImages,
                                               made.desktop,
                                               made.splashes,
                                               made.blocks,
                                               made.animation};
            },
            *notifications,
            env.environment,
            compiler,
            [this] { return std::make_unique<ClassSelectorSources>(*container); },
            desktop,
            [this](const QString& location) { routes << location; },
            [this] { routes << "back"; }};
        auto screen = std::make_unique<TransitFullFormScreen>(std::move(controller), std::move(seams));
        screen->resize(760, 900);
        screen->show();
        QApplication::setActiveWindow(screen.get());
        settle();
        // How many steps loading and splash take is not fixed, so time moves 100 ms at a time
        // until the fill view exists and Save shows, for 30 steps or 3 seconds at most. A page
        // without a form, as for a missing table, uses up the steps and is returned all the same.
        for (int step = 0; step < 30 && !(screen->fillView() && screen->saveButton()->isVisible()); ++step) {
            timers.advanceMilliseconds(100);
            settle();
        }
        // The form fades in over the splash.
        animation.advanceMilliseconds(400);
        settle();
        return screen;
    }
    // A subtopic is named by its kind and id alone; the "tp" route below also gives the topic
    // page.
    std::unique_ptr<TransitFullFormScreen> openSubtopic() {
        return open({table.id, "subtopic", table.subtopics.first().id, std::nullopt, std::nullopt});
    }
    std::unique_ptr<TransitFullFormScreen> openTp() {
        return open({table.id, "tp", "tp", resolvedTopicPages(table)[0].id, std::nullopt});
    }

    test::ScriptedChartCapture charts;
    std::int64_t shownNotice = -1;
    test::FieldInputTestEnvironment env;
    // Optional because it needs the notification host, which is first used in the constructor
    // body, once the container has been replaced.
    std::optional<AppNotificationService> notifications;
    ClassSelectorRecordsCompilerService compiler;
    TransitTable table;
    // Makes the first field of both starter forms required. The loader reads it, so it must be set
    // before the page is opened.
    bool requireTeacher = false;
    test::ScriptedSaveDialog saveDialog;
    test::ScriptedShareSheet shareSheet;
    // Declared after the two dialogs it was given, so it is destroyed before them.
    std::unique_ptr<SectionArchiveService> packages;
};

TEST_F(TransitFullFormScreenTest, ShowsTheFormWithItsThreeButtonsUnderTheLastPage) {
    auto screen = openSubtopic();
    ASSERT_EQ(screen->controller().state().view, View::ready);
    ASSERT_NE(screen->fillView(), nullptr);
    EXPECT_TRUE(screen->saveButton()->isVisible());
    EXPECT_EQ(screen->cancelButton()->text(), "Cancel");
    EXPECT_EQ(screen->exportButton()->text(), "Export");
    EXPECT_EQ(screen->saveButton()->text(), "Save Record");
    EXPECT_EQ(screen->controller().fill().state().formTemplate.title, "RPM - STUDENT GROWTH RECORD")
        << "an English table's starter form, translated";
    // The button only asks to go back; the page itself stays with the test, which owns it.
    screen->cancelButton()->click();
    EXPECT_EQ(routes, QStringList{"back"});
}

TEST_F(TransitFullFormScreenTest, ExportIsRefusedUntilReadyAndAsksWhenOnlyOptionalFieldsAreEmpty) {
    // With a required field left empty the form cannot be saved, so Export must refuse before it
    // asks anything.
    requireTeacher = true;
    auto screen = openSubtopic();
    ASSERT_EQ(screen->controller().state().view, View::ready);
    screen->exportButton()->click();
    settle();
    // value() gives an empty string for an index outside the list, so with no notices at all this
    // fails as a comparison, where last() would need a non-empty list.
    EXPECT_EQ(notices.value(notices.size() - 1),
              "Complete the form until it is ready to save before opening PDF Preview.");
    EXPECT_TRUE(desktop.asked().empty()) << "no question, no sheet";

    // The first field is the one the loader made required. Once it is filled only optional fields
    // are empty, and Export goes on to its question.
    const QString teacher = screen->controller().preparedTemplate().fields.first().id;
    screen->controller().fill().updateCommonValue(teacher, Json("Cikgu Ani"));
    // Rejected is the answer of someone who backs out of the question.
    desktop.answerModal([](QDialog&) { return QDialog::Rejected; });
    screen->exportButton()->click();
    settle();
    ASSERT_EQ(desktop.asked().size(), 1u);
    EXPECT_EQ(desktop.asked().back().title, "Export");
    EXPECT_TRUE(screen->findChildren<TransitPdfPreviewSheet*>().isEmpty()) << "Cancel shows no sheet";
}

TEST_F(TransitFullFormScreenTest, SavingDisablesTheButtonsAndOpensTheRecord) {
    auto screen = openTp();
    screen->saveButton()->setFocus();
    // Space presses the focused button, so the save is started from the keyboard.
    QTest::keyClick(screen->saveButton(), Qt::Key_Space);
    // Checked before settle(), because the save finishes while events are pumped; afterwards the
    // buttons are on again.
    for (QPushButton* button : {screen->cancelButton(), screen->exportButton(), screen->saveButton()})
        EXPECT_FALSE(button->isEnabled()) << "disabled while the save runs";
    settle();
    EXPECT_TRUE(screen->saveButton()->isEnabled());
    const auto saved = container->read(savedRecordServiceProvider).getAllSavedRecords().value();
    ASSERT_EQ(saved.size(), 1u);
    // The route must carry the id of the record just stored, so the expected path is built from
    // the store, not from the page.
    EXPECT_EQ(routes, QStringList{"/records/" + saved[0]->id});
    EXPECT_EQ(notices.value(notices.size() - 1), "Record saved successfully");
}

TEST_F(TransitFullFormScreenTest, ACommonValueWhoseWriteFailedIsWrittenOnLeaving) {
    auto screen = openSubtopic();
    const QString subtopicId = table.subtopics.first().id;
    // Taken by position, so the test depends on the field order of the starter form.
    const FormField topic = screen->controller().preparedTemplate().fields[6];
    // From here until acceptWrites() each write to this store fails, so the delayed save is tried
    // and refused.
    refuseEveryWriteTo("transitsheets");
    screen->controller().commonValueChanged(topic, Json("Sel haiwan"));
    // A typed value is written only after this delay; advancing by exactly that much is enough to
    // start the write.
    timers.advanceMilliseconds(TransitFullFormController::kCommonValueSaveDelay.count());
    settle();
    EXPECT_EQ(notices.value(notices.size() - 1), "Something went wrong. Please try again.");
    acceptWrites();
    // Destroying the page is what leaving means here. Writes must be accepted again before this,
    // or the last attempt to store the waiting value would be refused too.
    screen.reset();
    const TransitSheet sheet = tables().getOrCreateSheet(table.id).value();
    // The key joins "column:", the subtopic id, ":field:" and the field id, so one field can hold
    // a different value in each subtopic.
    const std::string key = ("column:" + subtopicId + ":field:" + topic.id).toStdString();
    ASSERT_TRUE(sheet.subtopicSharedFormValues.contains(key)) << "kept waiting, then written on leaving";
    EXPECT_EQ(sheet.subtopicSharedFormValues.at(key), Json("Sel haiwan"));
}

TEST_F(TransitFullFormScreenTest, TabWalksTheThreeButtonsAndEscapeCancels) {
    auto screen = openSubtopic();
    // Without an active window focusWidget() is null and the checks below could not tell where Tab
    // went.
    QApplication::setActiveWindow(screen.get());
    screen->cancelButton()->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), screen->cancelButton())
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
    QTest::keyClick(screen->cancelButton(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), screen->exportButton());
    QTest::keyClick(screen->exportButton(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), screen->saveButton());
    // Sent to Save on purpose: Escape goes back whether or not Cancel has the focus.
    QTest::keyClick(screen->saveButton(), Qt::Key_Escape);
    EXPECT_EQ(routes, QStringList{"back"});
}

TEST_F(TransitFullFormScreenTest, AMissingTableIsSaid) {
    auto screen = open({"nowhere", "tp", "tp", std::nullopt, std::nullopt});
    EXPECT_EQ(screen->message()->text(), "Transit table not found.");
}

TEST_F(TransitFullFormScreenTest, ATpAndAGrowthRecordFormLookAsDesigned) {
    for (const test::Look look : test::kAllLooks) {
        const test::InstalledTheme theme(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        // Tall enough for the class selector and the buttons under the last field.
        auto growth = openSubtopic();
        growth->resize(760, 2600);
        settle();
        EXPECT_TRUE(test::matchesThemedReference(growth->grab().toImage(), "transit_full_form_rpm", look.dark,
                                                 look.malay));
        // The first page is closed before the second opens, so anything it writes on leaving is
        // done by then and only one page at a time works on the table.
        growth.reset();
        auto tp = openTp();
        tp->resize(760, 2600);
        settle();
        EXPECT_TRUE(test::matchesThemedReference(tp->grab().toImage(), "transit_full_form_tp", look.dark, look.malay));
    }
}

}  // namespace
}  // namespace transit_full_form_screen_test
}  // namespace sk
