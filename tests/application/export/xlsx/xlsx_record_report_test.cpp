/*
 * Checks which rows and cells a record's blocks take on an XLSX sheet, by writing a real workbook
 * and reading it back. The helper sends the blocks through XlsxRecordReport, finishes the workbook
 * as bytes and gives those to the program's own reader, so the expected strings show the sheet as
 * read. One test covers footer slots with and without attachments, the other layout fields, an
 * unlabelled field and class tables.
 */
#include "application/export/xlsx/xlsx_record_report.h"

#include "application/archive/xlsx_reader.h"
#include "application/export/export_fixtures.h"

#include <gtest/gtest.h>

namespace sk {
namespace xlsx_record_report_test {
namespace {

using test::labelledField;

// The blocks written on one sheet, read back row by row: "index: cell | cell".
QStringList written(const QList<ReportExportBlock>& blocks, const XlsxRecordAttachments& attachments = {}) {
    XlsxWorkbookWriter workbook(true);
    const int sheet = workbook.sheet("Report");
    XlsxRecordReport(workbook, sheet, attachments).writeBlocks(blocks, 0);
    const auto read = readXlsxWorkbook(workbook.finish().value());
    QStringList rows;
    // Each row is labelled with the index read from the sheet, not its place in the list, so a
    // jump such as 1 to 3 shows a row left blank.
    for (const XlsxRow& row : read.value().sheets[0].rows) {
        QStringList cells;
        for (const XlsxCell& cell : row.cells) cells.append(QString::number(cell.column) + "=" + cell.value.value_or(""));
        rows.append(QString::number(row.index) + ": " + cells.join(" | "));
    }
    return rows;
}

// The hide flag makes the slot depend on an attachment linked to its id.
FormField footerImageSlot(const char* id) {
    FormField slot = labelledField(FormFieldType::image, "Slot",
                                   R"({"customFooterFieldType":"image","hideWhenNoAttachmentsInExport":true})");
    slot.id = QString::fromUtf8(id);
    return slot;
}

TEST(XlsxRecordReport, AFooterSlotLeftOutKeepsItsNumber) {
    FormField text = labelledField(FormFieldType::textInput, "Signed by");
    text.id = "signed";
    const ReportCustomFooterBlock footer{{ReportCustomFooterColumn{
        "Sign-off", 8.0, {{text, "Cikgu Aminah"}, {footerImageSlot("stamp"), ""}, {footerImageSlot("sign"), ""}}}}};
    AttachmentWithBlob signature;
    signature.link.fieldId = "sign";
    signature.link.originalFilename = "sign.png";
    // "stamp" has no attachment and is left out. "sign" is still Item 3 but takes row 3, straight
    // after Item 1: the number follows the slot's place, the row follows what was written.
    EXPECT_EQ(written({footer}, {{"sign", {signature}}}),
              (QStringList{"0: 0=Custom Footer", "1: 0=Sign-off", "2: 0=Item 1 | 1=Cikgu Aminah",
                           "3: 0=Item 3 | 1=sign.png"}));
}

TEST(XlsxRecordReport, LayoutFieldsAndTablesTakeTheirRows) {
    FormField header = labelledField(FormFieldType::sectionHeader, "Part A");
    header.description = "Answer all";
    const FormField divider = labelledField(FormFieldType::divider, "");
    const FormField spacer = labelledField(FormFieldType::spacer, "");
    FormField unlabelled = labelledField(FormFieldType::textInput, "", R"({"hasExplicitLabel":false})");
    unlabelled.description = "Only the value shows";
    ReportClassSelectorBlock empty;
    empty.field = labelledField(FormFieldType::classSelector, "Attendance");
    empty.className = "5 Bestari";
    empty.columns = {{"rowNumber", "No.", ReportClassSelectorColumnKind::rowNumber},
                     {"field", "Present", ReportClassSelectorColumnKind::fieldValue}};
    empty.emptyMessage = "No students in this record";
    ReportClassSelectorBlock filled = empty;
    // Without a class name the table starts at its column headings, on row 12.
    filled.className.reset();
    filled.rows = {{StudentSnapshot{"s1", "Ali"}, {{"rowNumber", "1"}, {"field", "Yes"}}}};

    // Rows 2, 4, 5, 7 and 11 hold no cells. The unlabelled field puts its value in column 0 and
    // its description nowhere.
    EXPECT_EQ(written({ReportNonDataBlock{header}, ReportNonDataBlock{divider}, ReportNonDataBlock{spacer},
                       ReportCommonFieldBlock{unlabelled, "plain"}, empty, filled}),
              (QStringList{"0: 0=Part A", "1: 0=Answer all", "3: 0=", "6: 0=plain", "8: 0=5 Bestari",
                           "9: 0=No. | 1=Present", "10: 0=No students in this record", "12: 0=No. | 1=Present",
                           "13: 0=1 | 1=Yes"}));
}

}  // namespace
}  // namespace xlsx_record_report_test
}  // namespace sk
