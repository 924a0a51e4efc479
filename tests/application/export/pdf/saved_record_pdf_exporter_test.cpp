/*
 * Exports single records through the fixture, which holds the stores, the statistics model and the
 * chart capture that the tests fill beforehand. The finished bytes are opened with PdfReader and
 * judged by page count, page size, extracted text and the number of pixels near a known colour.
 * Attachments, header, model and charts must be set before exportOf runs. Besides complete records
 * the tests cover damaged attachments, wrongly typed settings, cancelling, failing captures and
 * several scripts. One test lays out the page bands directly, without an export.
 */
#include "application/export/pdf/saved_record_pdf_exporter.h"

#include "application/export/export_fixtures.h"
#include "application/export/pdf/record_page_bands.h"
#include "saved_record_pdf_fixture.h"
#include "support/image_comparison.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace sk {
namespace saved_record_pdf_exporter_test {
namespace {

using pdf::test::PdfReader;
using test::snapshotOf;

using SavedRecordPdfExporterTest = test::SavedRecordPdfFixture;
using test::allText;
using test::colouredPagesPdf;
using test::kAttachedPageColours;
using test::kLogoRed;
using test::pixelsNear;
using test::solidPng;

// Twenty fields of the common types, a class of `students`, and their values.
SavedRecord classRecord(int students) {
    // The ids given here are the keys of the values below. "worksheet" and "photos" have no value
    // in the JSON, because their content comes from files that a test attaches under the same ids,
    // and the answers to "scores" are stored by student.
    QList<FieldSnapshot> fields = {
        snapshotOf("intro", "sectionHeader", "Weekly Check",
                   R"({"displayLabelInExport":true,"showLabelInExport":true,"displayDescriptionInExport":true})"),
        snapshotOf("teacher", "textInput", "Teacher"),
        snapshotOf("room", "textInput", "Room", R"({"oneLine":true})"),
        snapshotOf("count", "number", "Pupils present"),
        snapshotOf("done", "toggle", "Marked"),
        snapshotOf("agree", "checkbox", "Parents informed"),
        snapshotOf("topics", "checkboxGroup", "Topics", R"({"choices":["Fractions","Decimals","Angles"]})"),
        snapshotOf("mood", "radioGroup", "Class mood", R"({"choices":["Calm","Lively"]})"),
        snapshotOf("subject", "dropdown", "Subject", R"({"choices":["Mathematics","Science"]})"),
        snapshotOf("day", "date", "Day"),
        snapshotOf("start", "time", "Start"),
        snapshotOf("rate", "rating", "Effort"),
        snapshotOf("level", "slider", "Pace"),
        snapshotOf("line", "divider"),
        snapshotOf("gap", "spacer", "", R"({"height":12})"),
        snapshotOf("scores", "classSelector", "Scores", R"({"version":3,"fieldType":"text"})"),
        snapshotOf("worksheet", "file", "Worksheet"),
        snapshotOf("photos", "image", "Photos"),
        snapshotOf("notes", "textInput", "Notes"),
        snapshotOf("closing", "textInput", "Closing remark"),
    };
    SavedRecord record = test::recordOf(fields, R"({
        "teacher":"Puan Aminah","room":"Bilik 3","count":38,"done":true,"agree":true,
        "topics":["Fractions","Angles"],"mood":"Calm","subject":"Mathematics","day":"2025-03-04",
        "start":"08:15","rate":4,"level":60,"notes":"Revise fractions next week.","closing":"Well done, class."})");
    record.classSnapshot = ClassSnapshot{QStringLiteral("4 Bestari")};
    // Starting from an empty object keeps the value an object even for a class of no students.
    Json perStudent = Json::object();
    for (int i = 1; i <= students; ++i) {
        // The ids are padded to two digits, "s01" to "s40", so that sorting them as text keeps the
        // order of the class. The names are not padded.
        const QString id = QStringLiteral("s%1").arg(i, 2, 10, QLatin1Char('0'));
        record.students.append(StudentSnapshot{id, QStringLiteral("Student %1").arg(i)});
        perStudent[id.toStdString()] = Json{{"field", QStringLiteral("Answer %1").arg(i).toStdString()}};
    }
    record.valuesByStudentId = perStudent;
    return record;
}

TEST_F(SavedRecordPdfExporterTest, AClassOfFortyWithHeaderImageAndAttachedPdfPrintsEveryPartInOrder) {
    SavedRecord record = classRecord(40);
    record.templateSnapshot.showFormTitleInPdf = true;
    record.templateSnapshot.pageNumbersEnabled = true;
    useCustomHeader(record);
    attach("worksheet", colouredPagesPdf(kAttachedPageColours), "application/pdf", "worksheet.pdf");
    attach("photos", solidPng(300, 200, QColor(142, 36, 170)), "image/png", "board.png");

    const auto exported = exportOf(record);
    ASSERT_TRUE(exported.isSuccess()) << toText(exported.error()).toStdString();
    EXPECT_TRUE(exported.value().warnings.isEmpty()) << exported.value().warnings.join("; ").toStdString();

    PdfReader reader(exported.value().bytes);
    ASSERT_TRUE(reader.opened());
    const int total = reader.pageCount();
    // The attached worksheet has three pages, which stand after the pages of the record.
    const int recordPages = total - 3;
    EXPECT_EQ(recordPages, 4);
    for (int page = 0; page < recordPages; ++page) {
        // The record's own pages are A4 in portrait, unlike the attached pages of 420 x 595
        // checked further down.
        EXPECT_NEAR(reader.pageSize(page).width(), 595.28, 0.01);
        EXPECT_NEAR(reader.pageSize(page).height(), 841.89, 0.01);
    }

    // Only the record's pages are searched, so text on an attached page could not satisfy the
    // list.
    const QString text = allText(reader, recordPages);
    const QStringList inOrder = {"Sekolah Kebangsaan Taman Melati", "Weekly Check", "Teacher", "Puan Aminah",
                                 "Room", "Bilik 3", "Pupils present", "38", "Topics", "Fractions; Angles",
                                 "Subject", "Mathematics", "4 Bestari", "Student 1", "Answer 1",
                                 "Student 40", "Answer 40", "Worksheet", "Photos", "board.png", "Notes",
                                 "Revise fractions next week.", "Closing remark", "Well done, class."};
    // Each search starts behind the previous match, which turns a list of words into a check of
    // their order. A missing entry leaves the position as it is, so the later ones are still
    // looked for and reported.
    qsizetype at = 0;
    for (const QString& expected : inOrder) {
        const qsizetype found = text.indexOf(expected, at);
        EXPECT_GE(found, 0) << "missing or out of order: " << expected.toStdString();
        if (found >= 0) at = found + expected.size();
    }
    // The total counts the attached pages too: four of the record and three of the worksheet give
    // "Page 1 of 7".
    EXPECT_TRUE(reader.lines(0).contains(QStringLiteral("Page 1 of %1").arg(total)));

    // The logo of the custom header stands at the top left of every record page.
    for (int page = 0; page < recordPages; ++page) {
        // The rectangle has 80 x 100 = 8000 pixels at one pixel per point, of which more than a
        // quarter must be logo red.
        EXPECT_GT(pixelsNear(reader.render(page), kLogoRed, QRect(40, 0, 80, 100)), 2000) << "page " << page + 1;
    }
    // The attached PDF follows as three pictures of its pages, at their own size, without text.
    for (int i = 0; i < 3; ++i) {
        const int page = recordPages + i;
        EXPECT_NEAR(reader.pageSize(page).width(), 420, 0.5);
        EXPECT_NEAR(reader.pageSize(page).height(), 595, 0.5);
        // No line at all, so the attached pages carry no page number or header of the record
        // either.
        EXPECT_TRUE(reader.lines(page).isEmpty());
        EXPECT_GT(pixelsNear(reader.render(page), kAttachedPageColours[i], QRect(0, 0, 420, 595)), 200000);
    }
}

TEST_F(SavedRecordPdfExporterTest, LongAnswersContinueOnTheNextPagesInsteadOfFailing) {
    QString essay;
    while (essay.size() < 20000) essay += QStringLiteral("Pupils compared fractions with pictures and number lines. ");
    // The cut makes the length exact: 19,990 characters and the 8 of the end marker give 19,998.
    essay.truncate(19990);
    essay += QStringLiteral(" THE END");
    struct Case {
        const char* options;
    };
    // The same essay goes through two layouts of a text field, the default and the one-line
    // setting with a fixed left side, since each has to break across pages.
    for (const Case& row : {Case{"{}"}, Case{R"({"oneLine":true,"fixedLeft":true})"}}) {
        SavedRecord record = test::recordOf({snapshotOf("essay", "textInput", "Reflection", row.options)});
        record.commonValues = Json{{"essay", essay.toStdString()}};
        const auto exported = exportOf(record);
        ASSERT_TRUE(exported.isSuccess()) << row.options << ": " << toText(exported.error()).toStdString();
        PdfReader reader(exported.value().bytes);
        // A table row or box kept in one piece could not reach a third page, so this shows that
        // the text itself was split.
        EXPECT_GE(reader.pageCount(), 3) << row.options;
        EXPECT_TRUE(reader.lines(0).join(' ').contains(QStringLiteral("Reflection"))) << row.options;
        // The marker must be the last text of the document, which fails if the end of the essay is
        // cut off or printed before another part of it.
        EXPECT_TRUE(allText(reader, reader.pageCount()).endsWith(QStringLiteral("THE END"))) << row.options;
    }
}

TEST_F(SavedRecordPdfExporterTest, ARequiredFlagOfTheWrongKindNeverCostsTheExportOrAnyOtherField) {
    // The flag is given as a text and as a number where a boolean belongs. The other fields carry
    // the same kind of damage under "fieldRequired" and inside a field list, so several readers of
    // the flag are tried in one record.
    for (const char* damaged : {R"({"required":"yes"})", R"({"required":3})"}) {
        SavedRecord record = test::recordOf(
            {snapshotOf("teacher", "textInput", "Teacher", damaged), snapshotOf("room", "textInput", "Room"),
             snapshotOf("count", "number", "Pupils present", R"({"fieldRequired":"no"})"),
             snapshotOf("kit", "fieldsList", "Kit", R"({"version":1,"fieldType":"text","required":3,"items":[)"
                                                    R"({"id":"pen","label":"Pen","sortOrder":0}]})")},
            R"({"teacher":"Puan Aminah","room":"Bilik 3","count":38})");
        const auto exported = exportOf(record);
        ASSERT_TRUE(exported.isSuccess()) << damaged << ": " << toText(exported.error()).toStdString();
        PdfReader reader(exported.value().bytes);
        // The reader may break a line at any glyph: compare the letters only.
        const QString letters = allText(reader, reader.pageCount()).remove(QRegularExpression("\\s"));
        // With the blanks removed, "Puan Aminah" is looked up as "PuanAminah". The damaged fields
        // are in the list too: they must be printed like the sound ones.
        for (const char* shown : {"Teacher", "PuanAminah", "Room", "Bilik3", "Pupilspresent", "38", "Pen"})
            EXPECT_TRUE(letters.contains(QString::fromUtf8(shown))) << damaged << ": " << shown;
    }
}

TEST_F(SavedRecordPdfExporterTest, ADamagedImageIsLeftOutWithAWarningAndTheRestIsPrinted) {
    SavedRecord record = test::recordOf({snapshotOf("photos", "image", "Photos"), snapshotOf("note", "textInput", "Note")},
                                        R"({"note":"Still printed"})");
    // The bytes begin with the PNG signature, so the file looks like an image until it is decoded.
    // The length is passed explicitly.
    attach("photos", QByteArray("\x89PNG\r\n\x1a\n broken bytes", 20), "image/png", "broken.png");
    attach("photos", solidPng(300, 200, QColor(142, 36, 170)), "image/png", "good.png");

    const auto exported = exportOf(record);
    ASSERT_TRUE(exported.isSuccess()) << toText(exported.error()).toStdString();
    // Comparing the whole list proves that the sound image and the note caused no warning.
    EXPECT_EQ(exported.value().warnings,
              QStringList{"Attached image \"broken.png\" could not be read and was left out of the PDF."});
    PdfReader reader(exported.value().bytes);
    const QString text = allText(reader, reader.pageCount());
    EXPECT_TRUE(text.contains("good.png"));
    // The file name must be gone as well, so that no caption is left without its picture.
    EXPECT_FALSE(text.contains("broken.png"));
    EXPECT_TRUE(text.contains("Still printed"));
    // The good image may stand anywhere on the page, so the whole of it is searched for the
    // colour.
    EXPECT_GT(pixelsNear(reader.render(0), QColor(142, 36, 170), QRect(0, 0, 595, 842)), 5000);
}

TEST_F(SavedRecordPdfExporterTest, PdfsOnFileAndImagesFieldsShowInlineAndUnreadableOnesBecomeWarnings) {
    // The two field types treat a PDF differently: "fileAndImages" draws its pages within the
    // record, while "file" appends them at the end. Each gets an unreadable PDF here, and each has
    // its own warning.
    SavedRecord record = test::recordOf({snapshotOf("mixed", "fileAndImages", "Evidence"), snapshotOf("file", "file", "Plan")});
    attach("mixed", colouredPagesPdf({kAttachedPageColours[0], kAttachedPageColours[1]}), "application/pdf", "two.pdf");
    attach("mixed", QByteArray("not a pdf"), "application/pdf", "");
    attach("file", QByteArray("%PDF-1.4 damaged"), "application/pdf", "plan.pdf");

    const auto exported = exportOf(record);
    ASSERT_TRUE(exported.isSuccess()) << toText(exported.error()).toStdString();
    // The order counts too: the warning of the inline PDF comes before that of the appended one.
    EXPECT_EQ(exported.value().warnings,
              (QStringList{"Attached PDF \"Attachment\" had no readable pages for inline export.",
                           "An attached PDF had no readable pages to append."}));
    PdfReader reader(exported.value().bytes);
    const int pages = reader.pageCount();
    ASSERT_GE(pages, 1);
    // Nothing was appended: every page is a record page, and the two inline pages are drawn in them.
    for (int page = 0; page < pages; ++page) EXPECT_NEAR(reader.pageSize(page).width(), 595.28, 0.01);
    EXPECT_TRUE(allText(reader, pages).contains("two.pdf"));
    // The colours are summed over all pages, because the layout decides on which page each inline
    // picture lands.
    int blue = 0;
    int green = 0;
    for (int page = 0; page < pages; ++page) {
        const QImage image = reader.render(page);
        blue += pixelsNear(image, kAttachedPageColours[0], image.rect());
        green += pixelsNear(image, kAttachedPageColours[1], image.rect());
    }
    // One A4 page has about 500,000 pixels at this scale, so each colour must fill about a tenth
    // of a page.
    EXPECT_GT(blue, 50000);
    EXPECT_GT(green, 50000);
}

TEST_F(SavedRecordPdfExporterTest, ACancelledExportEndsQuietlyBeforeTouchingTheStore) {
    int asked = 0;
    // The callback says yes from the first time it is asked. A count of 1 shows that the export
    // stops at that answer and does not ask again.
    const auto exported = exportOf(classRecord(3), {}, [&asked] {
        ++asked;
        return true;
    });
    ASSERT_TRUE(exported.isFailure());
    // Cancelling comes back as a failure with its own mark, so a caller can tell it from a real
    // error and show nothing.
    EXPECT_TRUE(exported.error().cancelled());
    EXPECT_EQ(asked, 1);
}

TEST_F(SavedRecordPdfExporterTest, ARecordWithoutFieldsPrintsOnePageSayingSo) {
    const auto exported = exportOf(test::recordOf({}));
    ASSERT_TRUE(exported.isSuccess());
    PdfReader reader(exported.value().bytes);
    EXPECT_EQ(reader.pageCount(), 1);
    // The whole list is compared, so the page holds this one sentence and no title or page number.
    EXPECT_EQ(reader.lines(0), QStringList{"No form fields available in this record."});
}

// The header band is built by hand here, which allows page numbers that a single export could not
// have, such as a record starting on page 4.
TEST_F(SavedRecordPdfExporterTest, FirstPageOnlyArtworkCountsTheRecordsOwnFirstPage) {
    SavedRecord record = test::recordOf({});
    record.templateSnapshot.headerFirstPageOnly = true;
    RecordAttachmentExportData data;
    RecordPageBands bands;
    // The bands keep pointers to the record and the attachment data, so both must outlive them.
    // Here they are locals of the same test.
    bands.record = &record;
    bands.attachments = &data;
    bands.headerArtwork = ArtworkAsset{QImage(20, 10, QImage::Format_RGB32), 100};
    bands.headerSettings = headerEdgeSettings(record.templateSnapshot, pdf::PageOrientation::portrait);
    // pageNumber is the place in the whole document and flowPageIndex the place within the record,
    // counted from 0. The band is laid out at 515.28, the width of an A4 page without its margins
    // of 40, and only its height is returned.
    const auto bandHeight = [&](int pageNumber, int flowPageIndex) {
        const pdf::PageContext page{pageNumber, 0, flowPageIndex, pdf::PageTheme::a4Size()};
        return pdf::layoutOf(bands.header(page), pdf::test::testContext(), pdf::WidthRange::exactly(515.28))
            ->size()
            .height();
    };
    // A record that starts on page 4 of a document still has its header on that page.
    EXPECT_DOUBLE_EQ(bandHeight(4, 0), 118);
    // The next page of the same record has index 1 and the lower band of 40 instead of 118.
    // Together the two lines show that the artwork follows flowPageIndex: judged by the page
    // number, page 4 would not have counted as a first page.
    EXPECT_DOUBLE_EQ(bandHeight(5, 1), 40);
}

TEST_F(SavedRecordPdfExporterTest, TheFirstPageOfASampleRecordLooksAsItsReference) {
    SavedRecord record = classRecord(6);
    record.templateSnapshot.showFormTitleInPdf = true;
    record.templateSnapshot.pageNumbersEnabled = true;
    useCustomHeader(record);
    const auto exported = exportOf(record);
    ASSERT_TRUE(exported.isSuccess());
    PdfReader reader(exported.value().bytes);
    // The first page is drawn at one pixel per point, so the reference image must be made at that
    // scale. Six students, the form title, the page number and the custom header all influence it.
    EXPECT_TRUE(test::matchesReferenceImage(reader.render(0),
                                            QStringLiteral(SK_FIXTURES_DIR "/application/saved_record_pdf_first_page.png")));
}

// A ready statistics model with a metric, a breakdown row and a bar and a pie chart.
std::shared_ptr<const StatisticsRenderModel> moodStatistics() {
    auto model = std::make_shared<StatisticsRenderModel>();
    model->status = StatisticsRenderStatus::ready;
    model->metrics = {{"Total", "3", std::nullopt}};
    model->breakdown = {{"calm", "Calm", 3, 0xFF43A047u}};
    StatisticsVisualDisplay bar;
    bar.entries = {{"calm", "Calm", 3, 0xFF43A047u}};
    // The pie starts as a copy of the bar and changes only its kind, so both charts show the same
    // entry.
    StatisticsVisualDisplay pie = bar;
    pie.style.kind = StatisticsVisualStyleKind::pieChart;
    model->visuals = {bar, pie};
    return model;
}

// The same record is exported three times while the chart capture changes: it returns a picture,
// then none, then a failure. Only the last may fail the export. The order matters, because each
// step builds on the state the one before left in `charts`.
TEST_F(SavedRecordPdfExporterTest, StatisticsChartsArePicturesOfTheCaptureAndAFailingCaptureFailsTheExport) {
    const SavedRecord record = test::recordOf({snapshotOf("mood", "statistics", "Class mood")});
    statistics.model = moodStatistics();
    const QColor purple(142, 36, 170);
    charts.png = solidPng(1910, 600, purple);
    const auto drawn = exportOf(record);
    ASSERT_TRUE(drawn.isSuccess()) << toText(drawn.error()).toStdString();
    // One request for each of the two visuals of the model.
    EXPECT_EQ(charts.asked.size(), 2);
    PdfReader reader(drawn.value().bytes);
    const QString text = allText(reader, reader.pageCount());
    for (const char* shown : {"Summary", "Total", "Breakdown", "Calm", "Charts"}) EXPECT_TRUE(text.contains(shown)) << shown;
    int purplePixels = 0;
    for (int page = 0; page < reader.pageCount(); ++page) purplePixels += pixelsNear(reader.render(page), purple, QRect(0, 0, 595, 842));
    // Two charts of at least 400 x 100 pixels each, 80,000 in all, so a single small picture would
    // not be enough.
    EXPECT_GT(purplePixels, 2 * 400 * 100) << "both charts are on the pages";

    // A capture without a picture is no error: the export succeeds and prints a sentence in place
    // of the charts.
    charts.png.reset();
    const auto undrawn = exportOf(record);
    ASSERT_TRUE(undrawn.isSuccess());
    PdfReader without(undrawn.value().bytes);
    EXPECT_TRUE(allText(without, without.pageCount()).contains("Statistics preview unavailable."));

    charts.failure = "No view is available for statistics export capture";
    const auto failed = exportOf(record);
    ASSERT_TRUE(failed.isFailure());
    // This must hold before the next check, which reads the failure through a pointer-like member.
    ASSERT_FALSE(failed.error().cancelled());
    EXPECT_EQ(failed.error().failure->message(),
              "Failed to generate PDF: Exception: No view is available for statistics export capture");
}

TEST_F(SavedRecordPdfExporterTest, AnExportCancelledWhileAChartIsDrawnEndsQuietlyAfterIt) {
    statistics.model = moodStatistics();
    charts.png = solidPng(20, 10, Qt::red);
    // The callback turns true as soon as the first chart has been requested. The model has two, so
    // a count of 1 at the end shows that the export asks again between them.
    const auto exported = exportOf(test::recordOf({snapshotOf("mood", "statistics", "Class mood")}), {},
                                   [this] { return !charts.asked.isEmpty(); });
    ASSERT_TRUE(exported.isFailure());
    EXPECT_TRUE(exported.error().cancelled());
    EXPECT_EQ(charts.asked.size(), 1) << "the second chart is not drawn";
}

TEST_F(SavedRecordPdfExporterTest, AFortyStudentCompilerTableFitsLandscapePagesUnderATallHeader) {
    // Answers of four lines make rows of 42 pt: thirteen of them, as many as 560 pt hold, would not
    // fit between a custom header and the footer of a landscape page.
    SavedRecord record = test::recordOf({snapshotOf("cs", "classSelector", "Attendance",
                                                    R"({"version":3,"fieldType":"text","recordsCompiler":{"enabled":true}})")});
    // The compiled records are a value of the whole field, stored under its id "cs" in the common
    // values, while each student's answer is stored by student id. Two of the three share the type
    // "Quiz".
    Json compiled = Json::array();
    for (const char* type : {"Quiz", "Quiz", "Test"}) compiled.push_back(Json{{"recordTypeLabel", type}});
    record.commonValues["cs"] = Json{{"records", compiled}};
    for (int i = 1; i <= 40; ++i) {
        const QString id = QStringLiteral("s%1").arg(i);
        record.students.append(StudentSnapshot{id, QStringLiteral("Student %1").arg(i)});
        record.valuesByStudentId[id.toStdString()] = Json{{"field", "Came late, left early, brought a note home"}};
    }
    useCustomHeader(record);
    // Landscape leaves less height than portrait, and the custom header set above takes part of
    // it.
    const auto exported = exportOf(record, SavedRecordPdfOptions{}.copyWith(pdf::PageOrientation::landscape));
    ASSERT_TRUE(exported.isSuccess()) << toText(exported.error()).toStdString();
    PdfReader reader(exported.value().bytes);
    // If fewer than thirteen rows fit on a page, three pages hold at most 3 x 12 = 36 of the 40
    // students, so a fourth is needed.
    EXPECT_GE(reader.pageCount(), 4);
    const QString text = allText(reader, reader.pageCount());
    // "Student 1" is also the beginning of "Student 10", so the name must be followed by a line
    // end or a blank to count.
    for (int i = 1; i <= 40; ++i) EXPECT_TRUE(text.contains(QStringLiteral("Student %1\n").arg(i)) ||
                                              text.contains(QStringLiteral("Student %1 ").arg(i))) << i;
}

TEST_F(SavedRecordPdfExporterTest, NamesAndAnswersInLatinChineseAndTamilScriptAreAllReadBackInOrder) {
    // A Malaysian class: names in Malay, in Chinese characters alone or beside their romanised
    // form, in Tamil (whose vowel signs stand before their consonant and whose letters join).
    struct Student {
        const char* name;
        const char* answer;
    };
    const Student students[] = {
        {"Nur Aisyah binti Rahman", "Hadir"},
        {"陈美玲", "很好"},
        {"Tan Mei Ling 陈美玲", "Baik 好"},
        {"முருகன்", "நன்று"},
        {"Arjun a/l கணேசன்", "வெளியே ✓"},
    };
    // The source strings are UTF-8. They become QString through fromUtf8 for the names and the
    // expected texts, and enter the JSON as they are for the answers.
    SavedRecord record = test::recordOf({snapshotOf("cs", "classSelector", "Catatan", R"({"version":3,"fieldType":"text"})")});
    QStringList inOrder;
    for (int i = 0; i < 5; ++i) {
        const QString id = QStringLiteral("s%1").arg(i);
        record.students.append(StudentSnapshot{id, QString::fromUtf8(students[i].name)});
        record.valuesByStudentId[id.toStdString()] = Json{{"field", students[i].answer}};
        // Name and answer alternate, which is the order in which the rows of the table are read.
        inOrder << QString::fromUtf8(students[i].name) << QString::fromUtf8(students[i].answer);
    }
    const auto exported = exportOf(record);
    ASSERT_TRUE(exported.isSuccess()) << toText(exported.error()).toStdString();

    PdfReader reader(exported.value().bytes);
    ASSERT_TRUE(reader.opened());
    const QString text = allText(reader, reader.pageCount());
    // The search moves on behind each match. This matters here because the Chinese name of the
    // second student occurs again inside the third one's: without the moving start, a match in the
    // wrong row could pass.
    qsizetype at = 0;
    for (const QString& expected : inOrder) {
        const qsizetype found = text.indexOf(expected, at);
        EXPECT_GE(found, 0) << "missing or out of order: " << expected.toStdString() << "\n" << text.toStdString();
        if (found >= 0) at = found + expected.size();
    }
    // Each script's own face is embedded, not drawn from a stand-in.
    for (const char* face : {"/NotoSans-Regular", "/NotoSansCJKsc-Regular", "/NotoSansTamil-Regular"})
        EXPECT_TRUE(exported.value().bytes.contains(face)) << face;
}

}  // namespace
}  // namespace saved_record_pdf_exporter_test
}  // namespace sk
