/*
 * Exercises the controller behind one column of a transit table, either the TP column of a topic
 * page or a subtopic column. A test opens the controller on a route, changes values or notes
 * through it, and then compares what it shows with the sheet read back from storage. Choices show
 * at once but are saved by queued work, which settle() runs; notes wait on timers that move only
 * when a test advances them. The later tests follow the same column into saved records, PDF and
 * spreadsheet exports, attachments, failure views and logs.
 */
#include "state/transit/transit_column_subpage_controller.h"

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
#include "application/transit/transit_sheet_keys.h"
#include "application/transit/transit_table_service.h"
#include "domain/entities/transit/transit_star_choices.h"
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
namespace transit_column_subpage_controller_test {
namespace {

using View = TransitColumnSubpageController::View;
using Notice = TransitColumnSubpageController::Notice;

// Builds the smallest form the controller can start from: a class selector field, plus a
// statistics field on request. The title doubles as the id. The field count matters later, because
// the record test tells records with and without statistics apart by finding 2 fields or 1.
FormTemplate starter(const QString& title, bool withStatistics) {
    FormTemplate form;
    form.id = title;
    form.title = title;
    FormField selector;
    selector.id = "cs";
    selector.type = FormFieldType::classSelector;
    form.fields = {selector};
    if (withStatistics) {
        FormField statistics;
        statistics.id = "st";
        statistics.type = FormFieldType::statistics;
        statistics.label = "STATISTIK";
        form.fields.append(statistics);
    }
    return form;
}

// Seeds one class with three students and one table that has two topic pages, with the only
// subtopic column on the second page. Controllers returned by open() point at exporter and
// exportService in this fixture, so they must be destroyed before it; as locals of a test body
// they are.
class TransitColumnSubpageControllerTest : public test::ProviderGraphFixture {
protected:
    TransitColumnSubpageControllerTest() : timers(clock) {
        CreateClassGroupInput group;
        group.name = "5 Bestari";
        classId = container->read(classGroupServiceProvider).createClassGroup(group).value().id;
        std::vector<StudentInput> inputs;
        for (const char* name : {"Aina", "Ben", "Chandra"}) {
            StudentInput one;
            one.displayName = name;
            inputs.push_back(one);
        }
        EXPECT_TRUE(container->read(studentServiceProvider).createStudentsBatch(classId, inputs).isSuccess());
        CreateTransitTableInput input;
        input.classGroupId = classId;
        input.templateName = "Sains 5";
        input.subjectName = "Sains";
        input.language = TransitTableLanguage::bahasaMelayu;
        // Each service call returns the changed table, and the member must be replaced by it. The
        // next call needs its id, and secondPage and subtopicId are read from the new lists, which
        // an older copy would not contain.
        table = tables().createTable(input).value();
        table = tables().addTopicPage(table.id, "Bab 2").value();
        secondPage = resolvedTopicPages(table)[1].id;
        table = tables().addSubtopic(table.id, secondPage, "2.1").value();
        subtopicId = table.subtopics.last().id;
    }

    TransitTableService& tables() { return container->read(transitTableServiceProvider); }
    SavedRecordService& records() { return container->read(savedRecordServiceProvider); }
    AttachmentService& attachments() { return container->read(attachmentServiceProvider); }
    // Reads the sheet from storage on each call, so a test sees what was really saved and not what
    // the controller holds. The result is a copy: indexing a missing student in it with [] yields
    // an empty row and changes nothing stored.
    std::optional<TransitSheet> sheet() { return layer->transitSheets().getByTableId(table.id).value(); }

    // Opens a controller and returns only once it has left both loading views, so callers can read
    // its state straight away. Passing startersLoad as false makes the starter form callback fail,
    // which is how a test reaches the templatesFailed view.
    std::unique_ptr<TransitColumnSubpageController> open(TransitColumnRoute route, bool startersLoad = true) {
        TransitColumnSubpageServices services{
            tables(), records(), attachments(), timers, clock, [startersLoad] {
                if (!startersLoad)
                    return Result<TransitStarterTemplates, ArchiveFormatError>(
                        Failure(ArchiveFormatError{"Transit starter forms are missing."}));
                return pickTransitStarterTemplates(
                    {starter(kTransitFormTitle, true), starter(kStudentGrowthRecordTitle, false)});
            }};
        services.pdf = &exporter;
        services.exports = &exportService;
        // Copied before the call below because that call both moves route away and needs its table
        // id. Function arguments are evaluated in no fixed order, so reading route.tableId there
        // could find a string already moved from.
        const QString tableId = route.tableId;
        auto controller = std::make_unique<TransitColumnSubpageController>(
            std::make_unique<TransitEditorSources>(*container, tableId), std::move(route),
            std::move(services), TransitColumnSubpageTexts{"Subtopic label", "Statistics"});
        spinUntil([&] {
            return controller->state().view != View::loading &&
                   controller->state().view != View::studentsLoading;
        });
        return controller;
    }
    std::unique_ptr<TransitColumnSubpageController> openTp(const std::optional<QString>& pageId) {
        return open({table.id, "tp", "tp", pageId, std::nullopt});
    }
    std::unique_ptr<TransitColumnSubpageController> openSubtopic() {
        return open({table.id, "subtopic", subtopicId, std::nullopt, std::nullopt});
    }
    // Turns a stored symbol such as "5" into the choice id that chooseValue() expects. The lookup
    // uses this table's own settings, so a symbol has to be one of its choices.
    QString tpChoice(const QString& stored) {
        return resolveTransitStarChoiceIdForStoredValue(table.resolvedTpStarChoiceSettings(), stored).value();
    }
    QString subtopicChoice(const QString& stored) {
        return resolveTransitStarChoiceIdForStoredValue(table.resolvedSubtopicStarChoiceSettings(), stored)
            .value();
    }
    // Runs the event loop for a fixed 20 turns, since handling one queued event may post another.
    // It does not move the manual timers, so a note still waiting for its delay stays unsaved.
    static void settle() {
        for (int turn = 0; turn < 20; ++turn) QCoreApplication::processEvents();
    }

    test::ManualTimerSource timers;
    test::ScriptedSaveDialog saveDialog;
    test::ScriptedPrinter printer;
    test::ScriptedShareSheet shareSheet;
    test::ScriptedChartCapture charts;
    // Members are initialised in the order they are declared. The statistics service must come
    // before models, models before exporter, and exporter and packages before exportService,
    // because each is handed to the one that follows.
    ClassSelectorStatisticsService statistics;
    ServiceReportStatisticsModels models{statistics};
    pdf::PdfDocumentFactory documents;
    SavedRecordPdfExporter exporter{{&attachments(), nullptr, models, charts, documents, clock, QTimeZone::utc()}};
    VasoRecExporter packages{attachments(), clock};
    ExportService exportService{{exporter, packages, attachments(), models, clock, saveDialog, printer, shareSheet,
                                 nullptr, QTimeZone::utc()}};
    QString classId;
    TransitTable table;
    QString secondPage;
    QString subtopicId;
};

// The page id is passed with spaces around it, and the column key must still name the trimmed id.
// The test then tells two moments apart: right after chooseValue() the new value shows while the
// sheet has no row yet, and after settle() the row holds it under that page's id.
TEST_F(TransitColumnSubpageControllerTest, SingleAndBatchWritesOfATpColumnLandOnTheResolvedPage) {
    auto page = openTp(QString(" %1 ").arg(secondPage));
    ASSERT_EQ(page->state().view, View::ready);
    EXPECT_EQ(page->state().column->key, "__tp__:" + secondPage);
    const QString first = page->students()[0].id;
    const QString second = page->students()[1].id;

    page->chooseValue(first, toJson(tpChoice("5")));
    EXPECT_EQ(page->storedValue(first), "5") << "shown while its save waits";
    EXPECT_FALSE(sheet()->rows.contains(first));
    settle();
    EXPECT_EQ(sheet()->rows[first].tpValuesByPageId.value(secondPage), "5");

    page->chooseValues({first, second}, toJson(tpChoice("3")));
    settle();
    EXPECT_EQ(sheet()->rows[first].tpValuesByPageId.value(secondPage), "3");
    EXPECT_EQ(sheet()->rows[second].tpValuesByPageId.value(secondPage), "3");
    EXPECT_EQ(page->columnValue(second), tpChoice("3"));
}

// Two choices are made before either save has run. Every fillChanged records the value showing at
// that moment, giving "TH" first and the blank choice from then on. At least four signals are
// expected, so the later ones cover the saves finishing, when an older result could overwrite the
// newer choice.
TEST_F(TransitColumnSubpageControllerTest, ASaveKeepsAValueChosenWhileItRan) {
    auto page = openSubtopic();
    const QString student = page->students()[0].id;
    QStringList seen;
    QObject::connect(page.get(), &TransitColumnSubpageController::fillChanged,
                     [&] { seen << page->storedValue(student); });
    page->chooseValue(student, toJson(subtopicChoice("TH")));
    page->chooseValue(student, toJson(subtopicChoice("")));
    settle();
    ASSERT_GE(seen.size(), 4);
    EXPECT_EQ(seen.first(), "TH");
    // An empty and a null QString compare equal, so a list of default strings matches the blank
    // values recorded.
    EXPECT_EQ(seen.mid(1), QStringList(seen.size() - 1, QString()))
        << "the first save's success leaves the newer choice showing, and no old value shows in between";
    EXPECT_EQ(sheet()->rows[student].subtopicValues.value(subtopicId), "");
}

// An edit restarts only its own student's timer. With edits to Aina at 0, 300 and 600 ms and to
// Ben at 300 ms, nothing is stored at 600. At 800 Ben's note is stored, 500 ms after his edit,
// while Aina's last edit is just 200 ms old. At 1100 hers follows, and only the final text "Baik"
// is kept.
TEST_F(TransitColumnSubpageControllerTest, NotesSaveOnceABurstEndsAndOnLeavingAtOnce) {
    auto page = openSubtopic();
    const QString aina = page->students()[0].id;
    const QString ben = page->students()[1].id;
    const QString key = page->state().column->key;
    page->editNote(aina, "B");
    timers.advanceMilliseconds(300);
    page->editNote(aina, "Ba");
    page->editNote(ben, "x");
    timers.advanceMilliseconds(300);
    page->editNote(aina, "Baik");
    EXPECT_EQ(sheet()->rows.value(aina).columnNotes.value(key), "") << "the burst has not ended";
    EXPECT_EQ(sheet()->rows.value(ben).columnNotes.value(key), "");
    timers.advanceMilliseconds(200);
    EXPECT_EQ(sheet()->rows.value(ben).columnNotes.value(key), "x")
        << "each student has a timer of their own";
    EXPECT_EQ(sheet()->rows.value(aina).columnNotes.value(key), "");
    timers.advanceMilliseconds(300);
    EXPECT_EQ(sheet()->rows.value(aina).columnNotes.value(key), "Baik");
    EXPECT_EQ(timers.pendingCount(), 0);

    // No time passes between this edit and destroying the controller, so the note can reach the
    // sheet only if destruction writes out what is still waiting.
    page->editNote(ben, "typed and left");
    page.reset();
    EXPECT_EQ(sheet()->rows.value(ben).columnNotes.value(key), "typed and left");
}

// Walks down the fallback chain by rewriting the stored sheet underneath open controllers. Each
// save needs a settle() before the next check, so that the controller can take in the changed
// sheet.
TEST_F(TransitColumnSubpageControllerTest, StoredValuesComeFromTheRowTheSeedOrTheDefault) {
    const QString defaultPage = resolvedTopicPages(table)[0].id;
    TransitSheet stored = *sheet();
    auto tp = openTp(defaultPage);
    const QString aina = tp->students()[0].id;
    const QString ben = tp->students()[1].id;
    EXPECT_EQ(tp->storedValue(aina), "") << "no row";
    stored.rows[aina].tpValue = "4";
    // An entry for the page counts even when it is empty, so Ben shows "" and not the "6" of his
    // single TP value. Aina has no such entry and therefore shows "4".
    stored.rows[ben].tpValuesByPageId.insert(defaultPage, "");
    stored.rows[ben].tpValue = "6";
    ASSERT_TRUE(layer->transitSheets().save(stored).isSuccess());
    settle();
    EXPECT_EQ(tp->storedValue(aina), "4") << "the single TP value counts on the default page";
    EXPECT_EQ(tp->storedValue(ben), "") << "the page's own empty value wins";
    EXPECT_EQ(openTp(secondPage)->storedValue(aina), "") << "another page has no single value";

    auto growth = openSubtopic();
    EXPECT_EQ(growth->storedValue(aina), "/") << "the value the new column was seeded with";
    // Read again so that this save builds on the sheet as now stored. Emptying the shared values
    // removes the seeded initial value, leaving only the table's default to fall back on.
    stored = *sheet();
    stored.subtopicSharedFormValues = Json::object();
    ASSERT_TRUE(layer->transitSheets().save(stored).isSuccess());
    settle();
    EXPECT_EQ(growth->storedValue(aina), resolveTransitDefaultSubtopicStoredValue(table))
        << "the table's default";
    stored.subtopicSharedFormValues[subtopicFullFormMetaStorageKey(subtopicId, kTransitInitialValueMetaKey)
                                        .toStdString()] = "TH";
    ASSERT_TRUE(layer->transitSheets().save(stored).isSuccess());
    settle();
    EXPECT_EQ(growth->storedValue(aina), "TH") << "the seeded value";
}

// Three calls to saveRecord() must give two records, because the second comes before the first has
// finished. The third runs with statistics switched on. Field counts are sorted before comparing,
// so the test does not depend on the order in which records are listed.
TEST_F(TransitColumnSubpageControllerTest, RecordsHoldTheStatisticsOnlyWhenAskedAndExportsNever) {
    auto page = openTp(secondPage);
    page->saveRecord();
    page->saveRecord();  // ignored while the first runs
    settle();
    page->setShowStatisticsInExport(true);
    page->saveRecord();
    settle();
    const auto saved = records().getAllSavedRecords().value();
    ASSERT_EQ(saved.size(), 2);
    EXPECT_NE(saved[0]->id, saved[1]->id);
    QList<int> fieldCounts;
    for (const SharedSavedRecord& shared : saved) {
        const SavedRecord& record = *shared;
        EXPECT_EQ(record.templateRefId, "transit-saved-subpage-tp");
        EXPECT_EQ(record.templateSnapshot.title, "TP");
        EXPECT_TRUE(record.commonValues.contains(page->classSelectorField().id.toStdString()))
            << "the compiled subtopics";
        EXPECT_EQ(record.sourceReference, "transit_table:" + table.id + "|mode=column|topicPageId=" +
                                              secondPage + "|topicPageTitle=Bab+2|columnLabel=TP");
        fieldCounts << record.templateSnapshot.fields.size();
    }
    std::sort(fieldCounts.begin(), fieldCounts.end());
    EXPECT_EQ(fieldCounts, (QList<int>{1, 2}));
    // The statistics switch is still on here, yet the composed record has a single field: the
    // arguments of composeRecord() decide, not the switch. Its source reference also lacks the
    // columnLabel part that stored records carry.
    const auto exported = page->composeRecord(false, false);
    ASSERT_TRUE(exported.isSuccess());
    EXPECT_EQ(exported.value().templateSnapshot.fields.size(), 1);
    EXPECT_FALSE(exported.value().sourceReference->contains("columnLabel"));
    EXPECT_EQ(records().getAllSavedRecords().value().size(), 2) << "composing stores nothing";
}

TEST_F(TransitColumnSubpageControllerTest, ThePreviewIsAPdfAndTheSpreadsheetsLeaveTheStatisticsOut) {
    auto page = openSubtopic();
    page->setShowStatisticsInExport(true);
    EXPECT_TRUE(page->pdfFileName().endsWith(".pdf"));
    const auto pdf = test::awaitTask(page->previewPdf());
    ASSERT_TRUE(pdf.has_value());
    EXPECT_TRUE(pdf->startsWith("%PDF"));

    const QString csvPath = QString::fromStdString((home.path() / "column.csv").string());
    // Only one answer is queued. The CSV export uses it up, so the later call with true finds no
    // path and counts as cancelled, which must still be reported as success.
    saveDialog.answers.push_back(csvPath);
    EXPECT_TRUE(test::awaitTask(page->exportSpreadsheet(false)).isSuccess());
    QFile csv(csvPath);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(csv.readAll());
    EXPECT_TRUE(text.contains("Aina"));
    EXPECT_FALSE(text.contains("Statistics")) << text.toStdString();
    EXPECT_TRUE(test::awaitTask(page->exportSpreadsheet(true)).isSuccess()) << "a cancelled save is no failure";
    EXPECT_EQ(records().getAllSavedRecords().value().size(), 0u);
}

// Saving must give the record a link of its own to the note image. Once the column's link is
// deleted, the column's entry lists 0 attachments while the saved record still lists 1.
TEST_F(TransitColumnSubpageControllerTest, ASavedRecordKeepsItsNoteImagesWhenTheColumnsChange) {
    auto page = openSubtopic();
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    const QString entry = page->attachmentEntryId();
    EXPECT_EQ(entry, "transit-subpage-" + table.id + "-" + subtopicId);
    const auto link =
        attachments().addAttachment({entry, "note:" + page->students()[0].id, png, "image/png"});
    ASSERT_TRUE(link.isSuccess());
    page->saveRecord();
    settle();
    const auto saved = records().getAllSavedRecords().value();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0]->templateRefId, "transit-saved-subpage-rpm");
    ASSERT_TRUE(attachments().deleteLink(link.value().id).isSuccess());
    EXPECT_EQ(attachments().getAttachmentsForRecord(entry).value().size(), 0u);
    EXPECT_EQ(attachments().getAttachmentsForRecord(saved[0]->id).value().size(), 1u);
}

// Covers the ways opening can end other than a normal page. A missing page id is no failure and
// selects the first page, whereas failed starter forms, an unknown table id and a class without
// students each give their own view.
TEST_F(TransitColumnSubpageControllerTest, PagesThatCannotShowTheColumnSayWhy) {
    EXPECT_EQ(openTp(std::nullopt)->state().column->page.id, resolvedTopicPages(table)[0].id);
    EXPECT_EQ(open({table.id, "tp", "tp", std::nullopt, std::nullopt}, false)->state().view,
              View::templatesFailed);
    EXPECT_EQ(open({"nowhere", "tp", "tp", std::nullopt, std::nullopt})->state().view, View::tableMissing);
    CreateClassGroupInput group;
    group.name = "Empty";
    CreateTransitTableInput input;
    input.classGroupId = container->read(classGroupServiceProvider).createClassGroup(group).value().id;
    input.templateName = "Empty";
    input.subjectName = "Sains";
    // Replaces the fixture's table, so the openTp() call below opens the table of the empty class.
    table = tables().createTable(input).value();
    settle();
    EXPECT_EQ(openTp(std::nullopt)->state().view, View::noStudents);
}

// The capture starts before the controller opens, so lines logged while loading are checked too.
// Other components are skipped, and the final count guards against the loop passing because it met
// no lines.
TEST_F(TransitColumnSubpageControllerTest, ValuesLogOnlyAtDebugLevel) {
    test::LogCapture logs;
    auto page = openSubtopic();
    page->chooseValue(page->students()[0].id, toJson(subtopicChoice("TH")));
    page->chooseValues({page->students()[1].id, page->students()[2].id}, toJson(subtopicChoice("TH")));
    settle();
    int lines = 0;
    for (const LogRecord& record : logs.records()) {
        if (record.component != "transit.column_subpage") continue;
        ++lines;
        EXPECT_EQ(record.level, LogLevel::fine) << record.message.toStdString();
    }
    EXPECT_GT(lines, 2);
}

}  // namespace
}  // namespace transit_column_subpage_controller_test
}  // namespace sk
