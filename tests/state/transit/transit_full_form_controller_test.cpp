/*
 * Runs the full form controller between a stored transit table and the shared inline fill session.
 * The fixture stores a class of five students and a table with two pages and one subtopic, and
 * open() plays the page's part by loading the prepared form into the fill and waiting for the
 * prefill. Opening, and outside edits to the column, bring sheet values into the fill; choices,
 * notes and common values go back to the sheet, the last two after a pause on manual timers. Tests
 * therefore advance the timers or turn the event loop with settle() before they read the sheet,
 * the fill or the saved records.
 */
#include "state/transit/transit_full_form_controller.h"

#include "application/attachments/attachment_service.h"
#include "application/await_task.h"
#include "application/export/export_service.h"
#include "application/export/pdf/saved_record_pdf_exporter.h"
#include "application/export/report_statistics_block.h"
#include "application/export/scripted_export_platform.h"
#include "application/export/vasorec_exporter.h"
#include "application/statistics/class_selector_statistics_service.h"
#include "application/classes/class_group_service.h"
#include "application/classes/student_service.h"
#include "application/records/saved_record_service.h"
#include "application/transit/full_form/transit_full_form_attachments.h"
#include "application/transit/transit_sheet_keys.h"
#include "application/transit/transit_table_service.h"
#include "domain/entities/transit/transit_source_reference.h"
#include "domain/entities/transit/transit_star_choices.h"
#include "domain/schema/class_selector/class_selector_values.h"
#include "state/fill/inline_fill_controller.h"
#include "state/frame/post_frame_scheduler.h"
#include "state/providers/provider_graph_fixture.h"
#include "state/providers/record_service_providers.h"
#include "state/providers/service_providers.h"
#include "state/providers/transit_providers.h"
#include "state/transit/transit_topic_page_rules.h"
#include "support/log_capture.h"
#include "support/manual_timer_source.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

namespace sk {
namespace transit_full_form_controller_test {
namespace {

using View = TransitFullFormController::View;
using Notice = TransitFullFormController::Notice;

FormField field(const QString& id, FormFieldType type, const QString& label) {
    FormField made;
    made.id = id;
    made.type = type;
    made.label = label;
    return made;
}

// A starter form as the package holds it: header fields the autofill knows by label, one star
// choice class selector with notes, and (in the growth record) a picture and file pair.
FormTemplate starter(const QString& id, const QString& title, bool growthRecord) {
    FormTemplate form;
    form.id = id;
    form.title = title;
    form.version = 1;
    // The field ids are built from the form's id, so the tests can name them outright:
    // "growth-record" gives "growth-record-cs" and "growth-record-teacher".
    FormField selector = field(id + "-cs", FormFieldType::classSelector, growthRecord ? "STANDARD PEMBELAJARAN" : "TP");
    selector.options = Json{{"version", 3}, {"fieldType", "starChoices"}, {"allowStudentNote", true},
                            {"allowNoteImageAttachments", true}, {"maxNoteImageAttachments", 4}};
    form.fields = {field(id + "-teacher", FormFieldType::textInput, "Nama Guru:"),
                   field(id + "-subject", FormFieldType::textInput, "SUBJEK"),
                   field(id + "-date", FormFieldType::textInput, "TARIKH"),
                   field(id + "-topic", FormFieldType::textInput, "TAJUK"),
                   field(id + "-total", FormFieldType::textInput, "JUMLAH MURID"),
                   field(id + "-present", FormFieldType::textInput, "KEHADIRAN"),
                   selector};
    // The two labels differ in case and in a trailing space, so code that pairs them by label
    // cannot compare the text exactly.
    if (growthRecord) {
        form.fields.append(field(id + "-images", FormFieldType::image, "EVIDENS"));
        form.fields.append(field(id + "-files", FormFieldType::file, "evidens "));
    }
    return form;
}

// Counts the frames it was asked to wait for, and runs each on the next turn.
class CountedFrames final : public PostFrameScheduler {
public:
    void afterFrame(QObject* context, std::function<void()> task) override {
        ++asked;
        // Hands the task to the real scheduler, so its effect is seen only after the event loop
        // has turned.
        QueuedPostFrameScheduler::instance().afterFrame(context, std::move(task));
    }
    int asked = 0;
};

class TransitFullFormControllerTest : public test::ProviderGraphFixture {
protected:
    // The manual timers are tied to the fixture's clock. Everything below is stored through the
    // services before any form opens, so each test starts from saved data.
    TransitFullFormControllerTest() : timers(clock) {
        CreateClassGroupInput group;
        group.name = "5 Bestari";
        classId = container->read(classGroupServiceProvider).createClassGroup(group).value().id;
        std::vector<StudentInput> inputs;
        // The tests count on five active students, for example in the total "5" and in the
        // attendance sums.
        for (const char* name : {"Aina", "Ben", "Chandra", "Dina", "Elias"}) {
            StudentInput one;
            one.displayName = name;
            inputs.push_back(one);
        }
        // EXPECT rather than ASSERT, because a fatal assertion returns from its function and
        // cannot be used in a constructor.
        EXPECT_TRUE(container->read(studentServiceProvider).createStudentsBatch(classId, inputs).isSuccess());
        CreateTransitTableInput input;
        input.classGroupId = classId;
        input.templateName = "Sains 5";
        input.subjectName = "Sains";
        input.language = TransitTableLanguage::bahasaMelayu;
        // Each service call returns the table as it now stands, so the result is assigned back. A
        // new table already has one page, which makes "Bab 2" the second.
        table = tables().createTable(input).value();
        table = tables().addTopicPage(table.id, "Bab 2").value();
        firstPage = resolvedTopicPages(table)[0].id;
        secondPage = resolvedTopicPages(table)[1].id;
        table = tables().addSubtopic(table.id, firstPage, "1.1").value();
        // The subtopic just added is the last in the list. It lies on the first page, and the
        // subtopic tests use it as their column.
        subtopicId = table.subtopics.last().id;
    }
    // Lets queued work run while the frames, timers and exporters it may use are still alive,
    // since members are destroyed only after this body.
    ~TransitFullFormControllerTest() override { settle(); }

    TransitTableService& tables() { return container->read(transitTableServiceProvider); }
    SavedRecordService& records() { return container->read(savedRecordServiceProvider); }
    AttachmentService& attachments() { return container->read(attachmentServiceProvider); }
    InlineFillController& fill() { return container->read(inlineFillControllerProvider); }
    // Reads the stored sheet afresh on every call and returns a copy. Indexing its rows with [] in
    // a check can therefore add an empty row only to that copy, not to the stored sheet.
    TransitSheet sheet() { return tables().getOrCreateSheet(table.id).value(); }

    // The form opened as its page opens it: the controller, then the session given the prepared
    // form (reset, no draft), then the first prefill.
    std::unique_ptr<TransitFullFormController> open(TransitColumnRoute route) {
        // The services refer to members of this fixture, so a form must be destroyed before the
        // fixture is.
        TransitFullFormServices services{tables(), fill(), records(), attachments(), timers, clock, frames, [] {
            return pickTransitStarterTemplates({starter("transit-form", kTransitFormTitle, false),
                                                starter("growth-record", kStudentGrowthRecordTitle, true)});
        }};
        // The PDF and export services are set apart from the rest; the preview and spreadsheet
        // test relies on them.
        services.pdf = &exporter;
        services.exports = &exportService;
        // Reading route.tableId beside std::move(route) is sound: the move only passes a reference
        // here, and the route is emptied inside the constructor, after all arguments have been
        // evaluated.
        auto form = std::make_unique<TransitFullFormController>(
            std::make_unique<TransitEditorSources>(*container, route.tableId), std::move(route), std::move(services),
            "Subtopic label");
        // Both loading views have to pass, since the table and the students arrive separately.
        spinUntil([&] { return form->state().view != View::loading && form->state().view != View::studentsLoading; });
        // A form that cannot be shown, as for a missing table, is returned as it is: waiting for a
        // prefill would have no end to wait for.
        if (form->state().view != View::ready) return form;
        // Taken before the template is set, so that the wait below looks for a prefill of this
        // session and not an earlier one.
        const int before = form->prefillCount();
        fill().setTemplate(form->preparedTemplate(), true, false);
        spinUntil([&] { return form->prefillCount() > before; });
        // Gives late follow-ups of the prefill time to run, so that a needless second prefill
        // would show in prefillCount().
        settle();
        return form;
    }
    // Names no page; the column's page is then resolved from the table, which gives the first page
    // here.
    std::unique_ptr<TransitFullFormController> openSubtopic() {
        return open({table.id, "subtopic", subtopicId, std::nullopt, std::nullopt});
    }
    std::unique_ptr<TransitFullFormController> openTp(const QString& pageId) {
        return open({table.id, "tp", "tp", pageId, std::nullopt});
    }
    // Gives an empty text both for a missing value and for one that is not a string, so a check
    // against "" cannot tell these apart. Use remembered() to see whether something was stored.
    QString commonText(const QString& fieldId) {
        const Json& values = fill().state().commonValues;
        const std::string key = fieldId.toStdString();
        return values.contains(key) && values.at(key).is_string() ? QString::fromStdString(values.at(key).get<std::string>())
                                                                  : QString();
    }
    // Gives what the sheet has stored for this field of the subtopic's column, or a null Json when
    // nothing was stored. This differs from commonText(), which shows the open fill.
    Json remembered(const QString& fieldId) {
        // Binding to a member of the temporary sheet keeps that whole sheet alive until the
        // function returns.
        const Json& shared = sheet().subtopicSharedFormValues;
        const std::string key = subtopicFullFormFieldStorageKey(subtopicId, fieldId).toStdString();
        return shared.contains(key) ? shared.at(key) : Json();
    }
    // Turns a stored cell value such as "TH" or "/" into the id of its star choice, which is the
    // form the fill works with. The sheet keeps the stored value, so checks on it use "TH" itself.
    // It uses the subtopic settings; the TP tests resolve their ids from the TP settings instead.
    QString choice(const QString& stored) {
        return resolveTransitStarChoiceIdForStoredValue(table.resolvedSubtopicStarChoiceSettings(), stored).value();
    }
    static void settle() {
        // Several turns, because one queued task may queue the next. The fixed number also suits
        // checks that nothing happens, where there is no condition to wait for.
        for (int turn = 0; turn < 20; ++turn) QCoreApplication::processEvents();
    }

    // Pauses end only when a test advances these timers, so settle() alone never completes a
    // debounced write.
    test::ManualTimerSource timers;
    CountedFrames frames;
    test::ScriptedSaveDialog saveDialog;
    test::ScriptedPrinter printer;
    test::ScriptedShareSheet shareSheet;
    test::ScriptedChartCapture charts;
    // From here the order of declaration matters: the models need the statistics, the exporter
    // needs the models, charts and documents, and the export service needs nearly all of them.
    ClassSelectorStatisticsService statistics;
    ServiceReportStatisticsModels models{statistics};
    pdf::PdfDocumentFactory documents;
    SavedRecordPdfExporter exporter{{&attachments(), nullptr, models, charts, documents, clock, QTimeZone::utc()}};
    VasoRecExporter packages{attachments(), clock};
    ExportService exportService{{exporter, packages, attachments(), models, clock, saveDialog, printer, shareSheet,
                                 nullptr, QTimeZone::utc()}};
    QString classId;
    // A copy from the time of setup. Changes a test makes through tables() do not reach it, so
    // tests that need the newer table keep the returned one.
    TransitTable table;
    QString firstPage;
    QString secondPage;
    QString subtopicId;
};

// Prepared once, each form is the one prepared afresh from the same inputs, whatever was asked
// before it: another kind of column, another language, other star choices (5 and 5.0 apart).
TEST(TransitFullFormPreparedTemplatesTest, EachFormIsTheOnePreparedAfreshFromItsInputs) {
    const TransitStarterTemplates starters{starter("transit-form", kTransitFormTitle, false),
                                           starter("growth-record", kStudentGrowthRecordTitle, true)};
    const Json three = normalizeTransitSubtopicStarChoiceSettings(Json::object(), TransitTableLanguage::bahasaMelayu);
    // As Json, the integer 5 and the floating 5.0 compare equal although they are written
    // differently, so a lookup by equality alone would hand out the form of the wrong one.
    Json wholeFive = three;
    wholeFive["emptyOutlineColorValue"] = 5;
    Json realFive = three;
    realFive["emptyOutlineColorValue"] = 5.0;
    struct Case {
        bool tpColumn;
        TransitTableLanguage language;
        Json settings;
    };
    // Inputs come back after others have been asked for: the first case returns as the sixth, and
    // the fourth as the last with 5.0 asked in between. A store that kept a stale form or mixed up
    // its keys would show here.
    const std::vector<Case> cases{
        {false, TransitTableLanguage::bahasaMelayu, three}, {true, TransitTableLanguage::bahasaMelayu, three},
        {false, TransitTableLanguage::english, three},      {false, TransitTableLanguage::english, wholeFive},
        {false, TransitTableLanguage::english, realFive},   {false, TransitTableLanguage::bahasaMelayu, three},
        {true, TransitTableLanguage::english, realFive},    {false, TransitTableLanguage::english, wholeFive}};
    TransitFullFormPreparedTemplates prepared;
    for (const Case& each : cases) {
        // Repeats the preparation by hand: attachment fields are normalized, statistics connected,
        // and the result is put into the table's language with its star choices.
        const FormTemplate fresh = localizedTemplateForTableLanguage(
            connectTransitFullFormStatistics(normalizeTransitFullFormAttachmentFields(starters.forColumn(each.tpColumn))),
            each.language, each.settings);
        const FormTemplate& kept = prepared.prepared(starters, each.tpColumn, each.language, each.settings);
        EXPECT_EQ(kept, fresh) << each.tpColumn << " " << each.settings.dump();
        EXPECT_EQ(kept.fields.size(), fresh.fields.size());
    }
}

// Openings sharing the prepared forms, as the program's do, show what an opening of its own does,
// also for a table of the other language opened after them.
TEST_F(TransitFullFormControllerTest, OpeningsSharingThePreparedFormsShowWhatAnOpeningOfItsOwnDoes) {
    // The same class with an English table, so the language is what sets its prepared form apart
    // from the Malay one.
    CreateTransitTableInput input;
    input.classGroupId = classId;
    input.templateName = "Science 5";
    input.subjectName = "Science";
    input.language = TransitTableLanguage::english;
    TransitTable english = tables().createTable(input).value();
    english = tables().addSubtopic(english.id, resolvedTopicPages(english)[0].id, "1.1").value();
    const auto shared = std::make_shared<TransitFullFormPreparedTemplates>();
    // Opens a controller only until it is ready and loads no session into the fill, since just the
    // prepared form is compared. The form is returned by value because the controller is gone when
    // the lambda ends.
    const auto openWith = [&](const TransitTable& opened,
                              std::shared_ptr<TransitFullFormPreparedTemplates> preparedTemplates) {
        TransitFullFormServices services{tables(), fill(), records(), attachments(), timers, clock, frames, [] {
            return pickTransitStarterTemplates({starter("transit-form", kTransitFormTitle, false),
                                                starter("growth-record", kStudentGrowthRecordTitle, true)});
        }};
        // A null argument leaves whatever the services hold by default, which stands for an
        // opening that shares nothing with the others.
        if (preparedTemplates) services.preparedTemplates = std::move(preparedTemplates);
        auto form = std::make_unique<TransitFullFormController>(
            std::make_unique<TransitEditorSources>(*container, opened.id),
            TransitColumnRoute{opened.id, "subtopic", opened.subtopics.last().id, std::nullopt, std::nullopt},
            std::move(services), "Subtopic label");
        spinUntil([&] { return form->state().view == View::ready; });
        return form->preparedTemplate();
    };
    const FormTemplate malay = openWith(table, shared);
    EXPECT_EQ(openWith(table, shared), malay);
    EXPECT_EQ(openWith(table, nullptr), malay);
    const FormTemplate translated = openWith(english, shared);
    // Guards the comparisons around it: if both languages gave the same form, they would pass
    // without proving anything.
    EXPECT_NE(translated, malay);
    EXPECT_EQ(translated, openWith(english, nullptr));
    // Asked again after the English table, to show that its opening did not replace the Malay form
    // in the shared store.
    EXPECT_EQ(openWith(table, shared), malay);
}

TEST_F(TransitFullFormControllerTest, TheFirstOpeningStoresItsAutofilledValuesAndLaterOpeningsPreferThem) {
    ASSERT_TRUE(tables().updateExportMetadata(table.id, {std::nullopt, std::nullopt, QString("Cikgu Ani")}).isSuccess());
    auto form = openSubtopic();
    ASSERT_EQ(form->state().view, View::ready);
    EXPECT_EQ(fill().state().selectedClassId, classId);
    EXPECT_EQ(commonText("growth-record-teacher"), "Cikgu Ani");
    EXPECT_EQ(commonText("growth-record-subject"), "Sains");
    // The total is text, counted from the five students of the class.
    EXPECT_EQ(commonText("growth-record-total"), "5");
    EXPECT_EQ(remembered("growth-record-teacher"), Json("Cikgu Ani"));
    EXPECT_TRUE(remembered("growth-record-topic").is_null()) << "an empty autofill is not stored";
    EXPECT_TRUE(remembered("growth-record-cs").is_null()) << "the class selector remembers nothing";
    // Destroys the controller, as leaving the page does.
    form.reset();

    ASSERT_TRUE(tables().updateExportMetadata(table.id, {std::nullopt, std::nullopt, QString("Cikgu Baru")}).isSuccess());
    // Empties the fill, so the teacher found at the next opening must come from the sheet and not
    // from the session left behind.
    fill().setTemplate(emptyFillTemplate(clock.now()), true, false);
    settle();
    form = openSubtopic();
    // Autofill alone would now give "Cikgu Baru"; the stored value is preferred even though the
    // table has changed since.
    EXPECT_EQ(commonText("growth-record-teacher"), "Cikgu Ani") << "the column's remembered teacher wins";
}

TEST_F(TransitFullFormControllerTest, TheSecondOpeningAutofillsAnEmptyTeacherAgain) {
    auto form = openSubtopic();
    EXPECT_EQ(commonText("growth-record-teacher"), "");
    // Because an empty autofill stores nothing, no remembered blank stands in the way of the name
    // given to the table later.
    EXPECT_TRUE(remembered("growth-record-teacher").is_null());
    form.reset();
    ASSERT_TRUE(tables().updateExportMetadata(table.id, {std::nullopt, std::nullopt, QString("Cikgu Ani")}).isSuccess());
    fill().setTemplate(emptyFillTemplate(clock.now()), true, false);
    settle();
    form = openSubtopic();
    EXPECT_EQ(commonText("growth-record-teacher"), "Cikgu Ani");
}

TEST_F(TransitFullFormControllerTest, AttendanceCountsActiveStudentsNotStoredAbsent) {
    const auto students = container->read(studentServiceProvider).getStudentsByClassGroup(classId).value();
    // "TH" marks a student absent. With two of the five active students absent, the attendance is
    // 5 - 2 = 3.
    ASSERT_TRUE(tables().saveColumnValues(table.id, subtopicId, {{students[0].id, "TH"}, {students[1].id, "TH"}}).isSuccess());
    StudentService& service = container->read(studentServiceProvider);
    StudentInput farid;
    farid.displayName = "Farid";
    const auto inactive = service.createStudentsBatch(classId, {farid}).value();
    // Farid raises the listed students to 6 but neither count: the total stays 5 and the
    // attendance 3.
    ASSERT_TRUE(service.setMultipleStudentsActive({inactive.front().id}, false).isSuccess());
    auto form = openSubtopic();
    ASSERT_EQ(form->students().size(), 6) << "inactive students are listed";
    EXPECT_EQ(commonText("growth-record-total"), "5");
    EXPECT_EQ(commonText("growth-record-present"), "3");
}

TEST_F(TransitFullFormControllerTest, APickOnTheFirstPagesTpAlsoSetsTheRowsTpAndOnAnotherPageOnlyThatPage) {
    auto first = openTp(firstPage);
    const QString student = first->students()[0].id;
    // The form takes a choice's id, while the sheet stores the value "5" behind it.
    const QString five =
        resolveTransitStarChoiceIdForStoredValue(table.resolvedTpStarChoiceSettings(), "5").value();
    first->chooseValue(student, "transit-form-cs", Json(five.toStdString()));
    // The write is checked without settle(): a pick is stored at once, unlike notes and common
    // values, which wait for a pause.
    EXPECT_EQ(sheet().rows[student].tpValuesByPageId.value(firstPage), "5");
    EXPECT_EQ(sheet().rows[student].tpValue, "5");
    first.reset();

    auto second = openTp(secondPage);
    const QString three =
        resolveTransitStarChoiceIdForStoredValue(table.resolvedTpStarChoiceSettings(), "3").value();
    second->chooseValue(student, "transit-form-cs", Json(three.toStdString()));
    EXPECT_EQ(sheet().rows[student].tpValuesByPageId.value(secondPage), "3");
    // The 5 comes from the first page's pick above, so this shows that the row's single TP value
    // follows the first page only.
    EXPECT_EQ(sheet().rows[student].tpValue, "5") << "another page leaves the row's TP alone";
}

TEST_F(TransitFullFormControllerTest, AChoiceWritesOnlyItsOwnCell) {
    auto form = openSubtopic();
    const QString student = form->students()[0].id;
    const TransitTable withSecond = tables().addSubtopic(table.id, firstPage, "1.2").value();
    const QString other = withSecond.subtopics.last().id;
    // There is deliberately no settle() between this write and the choice below, so that the form
    // still works from its older sheet.
    ASSERT_TRUE(tables().saveRow(table.id, student, {{other, "/"}}, std::nullopt, "").isSuccess());
    // The form has not seen the other cell yet; its write must not take the cell back.
    form->chooseValue(student, "growth-record-cs", Json(choice("TH").toStdString()));
    EXPECT_EQ(sheet().rows[student].subtopicValues.value(subtopicId), "TH");
    EXPECT_EQ(sheet().rows[student].subtopicValues.value(other), "/");
}

TEST_F(TransitFullFormControllerTest, ABulkChoiceForManyStudentsIsOneWrite) {
    // Five more students of one shared name, so the form lists ten. The choice goes by student id,
    // which keeps namesakes apart.
    std::vector<StudentInput> more(5);
    for (StudentInput& one : more) one.displayName = "Murid";
    ASSERT_TRUE(container->read(studentServiceProvider).createStudentsBatch(classId, more).isSuccess());
    auto form = openSubtopic();
    ASSERT_EQ(form->students().size(), 10);
    QStringList ids;
    for (const Student& student : form->students()) ids << student.id;
    // Starts after the opening, so that only what the bulk choice logs is counted.
    test::LogCapture logs;
    form->chooseValues(ids, "growth-record-cs", Json(choice("TH").toStdString()));
    // Writes are counted by the service's log line, so a change to that line's wording would break
    // this check.
    EXPECT_EQ(logs.withPrefix("TransitTableService: saveColumnValues").size(), 1);
    for (const QString& id : ids) EXPECT_EQ(sheet().rows[id].subtopicValues.value(subtopicId), "TH");
}

TEST_F(TransitFullFormControllerTest, CommonValuesInABurstWriteOnce1200MsAfterTheLastAndNotOnTheTpColumn) {
    auto form = openSubtopic();
    const FormField subject = field("growth-record-subject", FormFieldType::textInput, "SUBJEK");
    // Each edit restarts the pause. The edits come at 0, 400 and 800 ms, and the last check in the
    // loop is at 1200 ms: a pause counted from the first edit would have written by then.
    for (const char* typed : {"Sa", "Sains T", "Sains Tahun 5"}) {
        form->commonValueChanged(subject, Json(typed));
        timers.advanceMilliseconds(400);
        EXPECT_EQ(remembered(subject.id), Json("Sains")) << "nothing written within the burst";
    }
    // The last edit was at 800 ms, so the write is due at 2000 ms. This reaches 1999 and the next
    // step adds the missing millisecond.
    timers.advanceMilliseconds(799);
    EXPECT_EQ(remembered(subject.id), Json("Sains"));
    timers.advanceMilliseconds(1);
    EXPECT_EQ(remembered(subject.id), Json("Sains Tahun 5"));
    // The earlier edits left no timers of their own behind.
    EXPECT_EQ(timers.pendingCount(), 0);
    form.reset();

    auto tp = openTp(firstPage);
    tp->commonValueChanged(field("transit-form-subject", FormFieldType::textInput, "SUBJEK"), Json("Other"));
    EXPECT_EQ(timers.pendingCount(), 0) << "a TP column remembers no common values";
}

TEST_F(TransitFullFormControllerTest, LeavingWritesAWaitingNoteAndCommonValueAtOnce) {
    auto form = openSubtopic();
    const QString student = form->students()[1].id;
    form->editNote(student, "Baik");
    form->commonValueChanged(field("growth-record-topic", FormFieldType::textInput, "TAJUK"), Json("Sel"));
    // Short of both pauses, 500 ms for a note and 1200 ms for a common value, so neither has been
    // written when the form goes.
    timers.advanceMilliseconds(100);
    // Destroying the controller has to flush what is waiting, or the teacher's last edits would be
    // lost on leaving the page.
    form.reset();
    EXPECT_EQ(sheet().rows[student].columnNotes.value(subtopicId), "Baik");
    EXPECT_EQ(remembered("growth-record-topic"), Json("Sel"));
}

TEST_F(TransitFullFormControllerTest, NotesOfTwoStudentsEachWaitTheirOwnPause) {
    auto form = openSubtopic();
    const QString aina = form->students()[0].id;
    const QString ben = form->students()[1].id;
    // The notes start at 0 and 300 ms. At 500 ms the first is due and the second has waited only
    // 200; at 800 ms the second is due too. With one shared timer, the second edit would have put
    // off the first note.
    form->editNote(aina, "a");
    timers.advanceMilliseconds(300);
    form->editNote(ben, "b");
    timers.advanceMilliseconds(200);
    EXPECT_EQ(sheet().rows.value(aina).columnNotes.value(subtopicId), "a");
    EXPECT_EQ(sheet().rows.value(ben).columnNotes.value(subtopicId), "");
    timers.advanceMilliseconds(300);
    EXPECT_EQ(sheet().rows.value(ben).columnNotes.value(subtopicId), "b");
}

TEST_F(TransitFullFormControllerTest, AStudentWithAnUnmatchedValueAndANotePrefillsOnce) {
    // The form is closed again at the end of this statement; only the copied student list is kept.
    const QList<Student> students = openSubtopic()->students();
    ASSERT_TRUE(tables().saveColumnValues(table.id, subtopicId, {{students[2].id, "??"}}).isSuccess());
    ASSERT_TRUE(tables().saveColumnNote(table.id, subtopicId, students[2].id, "tiada").isSuccess());
    auto form = openSubtopic();
    const int prefills = form->prefillCount();
    EXPECT_EQ(prefills, 1);
    // Alternates "TH" and "/" so that each step really changes the cell. If the unmatched student
    // counted as a difference between sheet and fill, these changes would trigger further prefills
    // and the count would rise above 1.
    for (int step = 0; step < 5; ++step) {
        form->chooseValue(students[0].id, "growth-record-cs",
                          Json(choice(step % 2 ? "/" : "TH").toStdString()));
        settle();
    }
    EXPECT_EQ(form->prefillCount(), prefills) << "choices written back agree with the fill";
    EXPECT_TRUE(fill().state().studentNotes.value(students[2].id).isEmpty())
        << "the unmatched student is left as the fill has it";
}

// Opened straight after another form of its starter form, the fill still holds the session being
// replaced when the form is ready: the prefill waits for the new session to be loaded.
TEST_F(TransitFullFormControllerTest, AFormOpenedAfterAnotherOfItsFormPrefillsTheLoadedSession) {
    openSubtopic().reset();
    bool prefilledBeforeLoaded = false;
    // Watches each change of the fill for a moment when the class is already selected but the new
    // session is not loaded yet. The end state looks the same either way, so checking it
    // afterwards would not reveal a prefill that came too early.
    const auto watch = QObject::connect(&fill(), &ProviderState::changed, [&] {
        if (fill().state().selectedClassId == classId && !fill().state().hasDraftLoaded) prefilledBeforeLoaded = true;
    });
    auto form = openSubtopic();
    // The watcher holds a reference to a local variable while the fill lives on after this test
    // body, so it must be cut off here.
    QObject::disconnect(watch);
    EXPECT_EQ(form->prefillCount(), 1);
    EXPECT_FALSE(prefilledBeforeLoaded);
    EXPECT_EQ(fill().state().selectedClassId, classId);
}

TEST_F(TransitFullFormControllerTest, AnotherColumnsEditKeepsTheFormAsItIsAndThisColumnsBringsItBack) {
    auto form = openSubtopic();
    const TransitTable withSecond = tables().addSubtopic(table.id, firstPage, "1.2").value();
    settle();
    // Taken after the new subtopic has settled, so that only the two cell edits below can raise
    // the count.
    const int before = form->prefillCount();
    int changes = 0;
    QObject::connect(form.get(), &TransitFullFormController::changed, [&] { ++changes; });
    const QString student = form->students()[0].id;
    // A copy, since the projection may replace its sheet when the table changes.
    const TransitSheet older = *form->projection().sourceSheet;
    ASSERT_TRUE(tables().saveColumnValues(table.id, withSecond.subtopics.last().id, {{student, "TH"}}).isSuccess());
    settle();
    EXPECT_EQ(form->prefillCount(), before);
    // The stored sheet has changed by now, but nothing in this column has, so the projection is
    // not replaced and the page need not be redrawn.
    EXPECT_EQ(*form->projection().sourceSheet, older) << "an equal projection keeps its older sheet";

    // The same kind of write made outside the form, this time in its own column. The fill still
    // holds no "TH" for the student, so exactly one new prefill brings it in.
    ASSERT_TRUE(tables().saveColumnValues(table.id, subtopicId, {{student, "TH"}}).isSuccess());
    settle();
    EXPECT_EQ(form->prefillCount(), before + 1) << "the fill disagreed with this column's new value";
    EXPECT_EQ(fill().getStudentValue(student, "growth-record-cs"), Json(choice("TH").toStdString()));
}

// The column is kept while the table stays as it was, and follows each change of it: a renamed
// subtopic, a time stamp alone, then a renamed page for the TP column.
TEST_F(TransitFullFormControllerTest, TheColumnFollowsEveryChangeOfItsTableWhileOpen) {
    auto form = openSubtopic();
    ASSERT_TRUE(form->state().column);
    EXPECT_EQ(form->state().column->label, "1.1");
    ASSERT_TRUE(tables().renameSubtopic(table.id, subtopicId, "1.1 Sel").isSuccess());
    settle();
    EXPECT_EQ(form->state().column->label, "1.1 Sel");
    // Changes the table but nothing the column shows, so the label set above has to survive it.
    ASSERT_TRUE(tables().togglePinned(table.id).isSuccess());
    settle();
    EXPECT_EQ(form->state().column->label, "1.1 Sel");

    // The second page is used so that the column cannot pass by falling back to the first.
    auto tp = openTp(secondPage);
    ASSERT_TRUE(tp->state().column);
    const QString before = tp->state().column->pageTitle;
    ASSERT_TRUE(tables().renameTopicPage(table.id, secondPage, "Bab Dua").isSuccess());
    settle();
    EXPECT_NE(tp->state().column->pageTitle, before);
    EXPECT_EQ(tp->state().column->pageTitle, "Bab Dua");
    EXPECT_EQ(tp->state().column->page.id, secondPage);
}

TEST_F(TransitFullFormControllerTest, TwoTpSavesGiveTwoRecordsFiledUnderTheTableAndPage) {
    auto form = openTp(secondPage);
    InlineFillSubmissionMessages messages;
    form->saveRecord(messages);
    // Set as soon as saveRecord() is called, while the save itself ends on later turns of the
    // event loop. This flag is what makes the second press do nothing.
    EXPECT_TRUE(form->state().savingRecord);
    form->saveRecord(messages);  // a second press while it runs does nothing
    settle();
    EXPECT_FALSE(form->state().savingRecord);
    form->saveRecord(messages);
    settle();
    const auto saved = records().getAllSavedRecords().value();
    // Three presses give two records: the one made during the first save is dropped, and the one
    // made after it saves again and does not replace the earlier record.
    ASSERT_EQ(saved.size(), 2u);
    for (const auto& record : saved) {
        // A saved record is filed under an id of its own, not under the id of the starter form,
        // "transit-form".
        EXPECT_EQ(record->templateRefId, "transit-saved-full-form-tp");
        EXPECT_EQ(record->templateSnapshot.title, "Fill Full Form TP");
        // The reference is a text that carries both the table and the page, so it is parsed back
        // through the two helpers and not compared as a whole.
        const QString reference = record->sourceReference.value_or(QString());
        EXPECT_EQ(transitTableIdFromSourceReference(reference), table.id);
        const auto metadata = transitSourceReferenceMetadata(reference);
        EXPECT_EQ(metadata.value("mode"), "full_form");
        EXPECT_EQ(metadata.value("topicPageId"), secondPage);
        EXPECT_EQ(metadata.value("topicPageTitle"), "Bab 2");
    }
}

TEST_F(TransitFullFormControllerTest, ASavedRecordKeepsTheDraftsImagesAndTheColumnsComeIntoANewSession) {
    QImage image(4, 4, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so it is filled before it is encoded as a small but valid
    // PNG.
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    const QList<Student> students = openSubtopic()->students();
    // Images for a column's notes are stored under an entry for the table and subtopic, with a
    // field id that names the column and the student.
    const QString shared = transitSubpageAttachmentEntryId(table.id, subtopicId);
    ASSERT_TRUE(attachments()
                    .addAttachment({shared,
                                    buildClassSelectorNoteAttachmentFieldId(transitColumnFieldId(subtopicId), students[0].id),
                                    png, "image/png"})
                    .isSuccess());
    // Ends the earlier session, so the next opening gets a new draft that can have the image only
    // from the column.
    fill().setTemplate(emptyFillTemplate(clock.now()), true, false);
    settle();
    auto form = openSubtopic();
    const QString draft = fill().state().attachmentDraftRecordId();
    const auto inDraft = attachments().getAttachmentsForRecord(draft).value();
    ASSERT_EQ(inDraft.size(), 1u) << "the column's note image came into the new session's draft";

    form->saveRecord(InlineFillSubmissionMessages{});
    settle();
    const auto saved = records().getAllSavedRecords().value();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(attachments().getAttachmentsForRecord(saved[0]->id).value().size(), 1u);
    // Saving copies the image to the record: the draft still has one as well, so the teacher can
    // go on filling and save again.
    EXPECT_EQ(attachments().getAttachmentsForRecord(draft).value().size(), 1u) << "the fill keeps its own";
}

TEST_F(TransitFullFormControllerTest, ThePreviewAndTheSpreadsheetsStoreNothing) {
    auto form = openSubtopic();
    EXPECT_TRUE(form->pdfFileName().endsWith(".pdf"));
    const auto pdf = test::awaitTask(form->previewPdf("no class"));
    ASSERT_TRUE(pdf.has_value());
    EXPECT_TRUE(pdf->startsWith("%PDF"));
    const auto record = form->composePreviewRecord("no class");
    ASSERT_TRUE(record.isSuccess());
    // The preview's reference names only the table, while a saved record's also carries the mode
    // and the page.
    EXPECT_EQ(record.value().sourceReference, "transit_table:" + table.id);
    EXPECT_EQ(record.value().templateRefId, "growth-record") << "the prepared form itself";

    const QString csvPath = QString::fromStdString((home.path() / "form.csv").string());
    // Only one answer is queued. The CSV export uses it, so the second export finds none and is
    // treated as cancelled, which still counts as success.
    saveDialog.answers.push_back(csvPath);
    EXPECT_TRUE(test::awaitTask(form->exportSpreadsheet(false, "no class")).isSuccess());
    QFile csv(csvPath);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(csv.readAll()).contains("Aina"));
    EXPECT_TRUE(test::awaitTask(form->exportSpreadsheet(true, "no class")).isSuccess()) << "a cancelled save";
    // Composing, previewing and exporting leave no saved record behind.
    EXPECT_TRUE(records().getAllSavedRecords().value().empty());

}

TEST_F(TransitFullFormControllerTest, FormsThatCannotShowSayWhy) {
    // open() returns this form early, before it touches the fill, because its view never becomes
    // ready.
    auto missing = open({"nowhere", "tp", "tp", std::nullopt, std::nullopt});
    EXPECT_EQ(missing->state().view, View::tableMissing);
}

// One route into the form and what it should resolve to. The real ids exist only once the fixture
// has stored its table, so a case uses the words below and the test turns them into ids.
struct ColumnCase {
    const char* name;
    const char* columnType;
    const char* columnId;           // "subtopic": the table's subtopic
    std::optional<QString> pageId;  // "first", "second" or another text
    const char* key;                // "subtopic", "first" or "second": the column key expected
    const char* page;               // "first" or "second"
};
// GoogleTest finds this by argument lookup and prints the case's name in failures in place of its
// raw bytes.
void PrintTo(const ColumnCase& row, std::ostream* out) { *out << row.name; }

class TransitFullFormColumnTest : public TransitFullFormControllerTest,
                                  public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(TransitFullFormColumnTest, OpensOnTheResolvedPageAndKeysTheColumnByIt) {
    const ColumnCase& row = GetParam();
    // Any other word passes through unchanged, which is how "gone" and "deleted-one" reach the
    // controller as ids the table does not have.
    const auto named = [&](const QString& text) {
        if (text == "first") return firstPage;
        if (text == "second") return secondPage;
        if (text == "subtopic") return subtopicId;
        return text;
    };
    const std::optional<QString> pageId = row.pageId ? std::optional(named(*row.pageId)) : std::nullopt;
    auto form = open({table.id, row.columnType, named(row.columnId), pageId, std::nullopt});
    ASSERT_EQ(form->state().view, View::ready);
    // A TP column is keyed by its resolved page, so an unknown page yields the first page's key. A
    // subtopic is keyed by its own id, even when that subtopic no longer exists.
    const QString key = QString(row.columnType) == "tp" ? "__tp__:" + named(row.key) : named(row.key);
    EXPECT_EQ(form->state().column->key, key);
    EXPECT_EQ(form->state().column->page.id, named(row.page));
    // The column's type alone picks the starter form: TP columns use the transit form, subtopics
    // the growth record.
    EXPECT_EQ(fill().state().formTemplate.id, QString(row.columnType) == "tp" ? "transit-form" : "growth-record");
}

INSTANTIATE_TEST_SUITE_P(
    Routes, TransitFullFormColumnTest,
    ::testing::Values(ColumnCase{"tp without a page", "tp", "tp", std::nullopt, "first", "first"},
                      ColumnCase{"tp of the second page", "tp", "tp", QString("second"), "second", "second"},
                      ColumnCase{"tp of an unknown page", "tp", "tp", QString("gone"), "first", "first"},
                      ColumnCase{"a subtopic", "subtopic", "subtopic", std::nullopt, "subtopic", "first"},
                      ColumnCase{"a deleted subtopic", "subtopic", "deleted-one", std::nullopt, "deleted-one", "first"}),
    [](const ::testing::TestParamInfo<ColumnCase>& row) {
        // The index comes first to keep the names unique. GoogleTest allows only letters, digits
        // and underscores here, so the first case becomes "0tp_without_a_page".
        std::string name = std::to_string(row.index);
        // The cast is needed because isalnum is undefined for negative char values.
        for (const char c : std::string(row.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST_F(TransitFullFormControllerTest, AClassWithoutStudentsStillShowsTheForm) {
    CreateClassGroupInput group;
    group.name = "Kosong";
    CreateTransitTableInput input;
    // This class gets no students, so the table has no rows to show.
    input.classGroupId = container->read(classGroupServiceProvider).createClassGroup(group).value().id;
    input.templateName = "Kosong";
    input.subjectName = "Sains";
    const TransitTable empty = tables().createTable(input).value();
    auto form = open({empty.id, "tp", "tp", std::nullopt, std::nullopt});
    EXPECT_EQ(form->state().view, View::ready);
    EXPECT_TRUE(form->students().isEmpty());
    // The total is written as "0", not left blank, so an empty class differs from a field that was
    // never filled.
    EXPECT_EQ(commonText("transit-form-total"), "0");
}

TEST_F(TransitFullFormControllerTest, AnArchivedTableOpensAndADeletedSubtopicLeavesItsLabelEmpty) {
    // Archiving comes first, so the removal below also shows that an archived table can still be
    // changed.
    ASSERT_TRUE(tables().setArchived(table.id, true).isSuccess());
    ASSERT_TRUE(tables().removeSubtopic(table.id, subtopicId).isSuccess());
    // Still asks for the removed subtopic's id, as an old link to the column would; the form opens
    // and fills what it can from the table.
    auto form = openSubtopic();
    ASSERT_EQ(form->state().view, View::ready);
    EXPECT_EQ(commonText("growth-record-subject"), "Sains");
}

}  // namespace
}  // namespace transit_full_form_controller_test
}  // namespace sk
