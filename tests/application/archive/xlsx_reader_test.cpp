/*
 * Builds xlsx workbooks, passes their bytes to readXlsxWorkbook and checks the sheets, rows and
 * cells or the error that come back. One workbook is written by libxlsxwriter through a temporary
 * file; the other archives are put together member by member with ZipWriter, so a test can hold
 * XML that a spreadsheet program would hardly write. Row and column indexes in the results count
 * from zero, while the XML and the error texts count rows from one. Tests that expect a workbook
 * assert success before they touch its value, and tests that expect a refusal assert failure
 * before they look at the error.
 */
#include "application/archive/xlsx_reader.h"

#include "support/temp_dir.h"

#include <QFile>

#include <xlsxwriter.h>

#include <gtest/gtest.h>

namespace sk {
namespace xlsx_reader_test {
namespace {

// A failed open is recorded as a test failure but does not stop the caller: the ASSERT macros
// return void, so a function with a result cannot use them.
QByteArray fileBytes(const std::filesystem::path& path) {
    QFile file(QString::fromStdString(path.string()));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// A workbook as a spreadsheet program writes it: libxlsxwriter, with shared strings.
QByteArray writtenWorkbook(const test::TempDir& folder) {
    const std::string path = (folder / "students.xlsx").string();
    lxw_workbook* workbook = workbook_new(path.c_str());
    lxw_worksheet* students = workbook_add_worksheet(workbook, "Murid");
    worksheet_write_string(students, 0, 0, "Nama Pelajar", nullptr);
    worksheet_write_string(students, 0, 1, "Kelas", nullptr);
    worksheet_write_string(students, 1, 0, "Aminah binti Ali", nullptr);
    // This row has cells in A and C but none in B, so a later lookup of column 2 has to go by
    // column and not by position in the row.
    worksheet_write_number(students, 2, 0, 12, nullptr);
    worksheet_write_number(students, 2, 2, 2.5, nullptr);
    worksheet_write_boolean(students, 3, 1, 1, nullptr);
    // Row index 4 is skipped. The listed rows then have the indexes 0, 1, 2, 3 and 5, so position
    // and index differ for the last one.
    worksheet_write_string(students, 5, 0, "Tan Mei Ling", nullptr);
    lxw_worksheet* second = workbook_add_worksheet(workbook, "Kosong");
    (void)second;
    // Closing writes the file and frees the workbook with its sheets, so it must come after the
    // last cell is written and before the bytes are read back.
    EXPECT_EQ(workbook_close(workbook), LXW_NO_ERROR);
    return fileBytes(folder / "students.xlsx");
}

// Gives one entry per listed row. An empty optional stands both for a row without a cell in column
// A and for a cell there without a value, so the result cannot tell the two apart.
std::vector<std::optional<QString>> columnA(const XlsxSheet& sheet) {
    std::vector<std::optional<QString>> values;
    for (const XlsxRow& row : sheet.rows) {
        const XlsxCell* cell = row.cell(0);
        values.push_back(cell ? cell->value : std::nullopt);
    }
    return values;
}

TEST(XlsxReader, ReadsAWorkbookThatASpreadsheetWriterMade) {
    const test::TempDir folder;
    const auto workbook = readXlsxWorkbook(writtenWorkbook(folder));
    ASSERT_TRUE(workbook.isSuccess()) << toText(workbook.error()).toStdString();
    ASSERT_EQ(workbook.value().sheets.size(), 2u);
    const XlsxSheet& students = workbook.value().sheets[0];
    EXPECT_EQ(students.name, "Murid");
    EXPECT_EQ(workbook.value().sheets[1].name, "Kosong");
    EXPECT_TRUE(workbook.value().sheets[1].rows.empty());
    // Row index 3 has its one cell in column B, hence the empty optional in fourth place. The
    // number 12 comes back as text without decimals.
    EXPECT_EQ(columnA(students), (std::vector<std::optional<QString>>{QString("Nama Pelajar"), QString("Aminah binti Ali"),
                                                                      QString("12"), std::nullopt, QString("Tan Mei Ling")}));
    EXPECT_EQ(students.rows[2].cell(2)->value, "2.5");
    EXPECT_EQ(students.rows[3].cell(1)->value, "TRUE");
    EXPECT_EQ(students.rows[4].index, 5) << "row 5 is not listed, row 6 keeps its index";
}

// A workbook written by hand: inline and rich strings, a formula's cached text, an error, a cell
// without a value, and a sheet whose cells carry no references.
QByteArray handWrittenWorkbook() {
    ZipWriter zip;
    // The relationship prefix is rel instead of the usual r, and sheetId 7 matches neither the
    // sheet's position nor its relationship id, so the sheet's part has to be found through rIdA
    // and the namespace.
    zip.add("xl/workbook.xml",
            R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"
                 xmlns:rel="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
               <sheets><sheet name="Senarai" sheetId="7" rel:id="rIdA"/></sheets></workbook>)");
    // The leading slash makes the target a path from the package root, so it names the member
    // xl/worksheets/list.xml. oneSheetWorkbook uses the other form, relative to xl/.
    zip.add("xl/_rels/workbook.xml.rels",
            R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
               <Relationship Id="rIdA" Target="/xl/worksheets/list.xml" Type="worksheet"/></Relationships>)");
    // The two runs "Siti " and "Nur" form one string with index 0. The text in rPh is a
    // pronunciation hint and must stay out of it.
    zip.add("xl/sharedStrings.xml",
            R"(<sst><si><r><t>Siti </t></r><r><t>Nur</t></r><rPh><t>phonetic</t></rPh></si></sst>)");
    // A1 holds an index into the shared strings, and D2 has a style but no value. The last row and
    // its cells carry no r, so their places follow from what came before: the row after 2, columns
    // A and B.
    zip.add("xl/worksheets/list.xml",
            R"(<worksheet><sheetData>
                 <row r="1"><c r="A1" t="s"><v>0</v></c><c r="C1" t="inlineStr"><is><t>Ravi</t></is></c></row>
                 <row r="2"><c r="A2" t="str"><f>UPPER("x")</f><v>X</v></c><c r="B2" t="e"><v>#N/A</v></c>
                            <c r="D2" s="3"/></row>
                 <row><c><v>1</v></c><c><v>2</v></c></row>
               </sheetData></worksheet>)");
    return zip.finish().value();
}

TEST(XlsxReader, ReadsInlineAndRichStringsFormulasErrorsAndCellsWithoutValues) {
    const auto workbook = readXlsxWorkbook(handWrittenWorkbook());
    ASSERT_TRUE(workbook.isSuccess()) << toText(workbook.error()).toStdString();
    const XlsxSheet& sheet = workbook.value().sheets.at(0);
    EXPECT_EQ(sheet.name, "Senarai");
    ASSERT_EQ(sheet.rows.size(), 3u);
    // B1 is absent from the XML and gets no placeholder, so the columns go straight from 0 to 2.
    EXPECT_EQ(sheet.rows[0].cells, (std::vector<XlsxCell>{{0, QString("Siti Nur")}, {2, QString("Ravi")}}));
    EXPECT_EQ(sheet.rows[1].cells,
              (std::vector<XlsxCell>{{0, QString("X")}, {1, QString("#N/A")}, {3, std::nullopt}}));
    EXPECT_EQ(sheet.rows[2].index, 2);
    EXPECT_EQ(sheet.rows[2].cells, (std::vector<XlsxCell>{{0, QString("1")}, {1, QString("2")}}));
}

TEST(XlsxReader, AnOldWorkbookAMissingPartAndBrokenXmlAreToldApart) {
    // The length 16 covers eight leading bytes, the seven characters of " legacy" and the
    // literal's terminating zero.
    const auto old = readXlsxWorkbook(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 legacy", 16));
    ASSERT_TRUE(old.isFailure());
    EXPECT_EQ(old.error().kind, XlsxReadError::Kind::zip);

    ZipWriter noWorkbook;
    noWorkbook.add("docProps/app.xml", "<Properties/>");
    const auto missing = readXlsxWorkbook(noWorkbook.finish().value());
    ASSERT_TRUE(missing.isFailure());
    EXPECT_EQ(missing.error().kind, XlsxReadError::Kind::missingPart);
    EXPECT_EQ(missing.error().detail, "xl/workbook.xml");

    ZipWriter broken;
    // The start tag of sheet lacks its closing bracket, which breaks the XML on its first line.
    // The check below compares just the beginning of the detail and leaves the rest of the
    // parser's message free.
    broken.add("xl/workbook.xml", "<workbook><sheets><sheet name=\"A\"</sheets>");
    const auto badXml = readXlsxWorkbook(broken.finish().value());
    ASSERT_TRUE(badXml.isFailure());
    EXPECT_EQ(badXml.error().kind, XlsxReadError::Kind::badXml);
    EXPECT_TRUE(badXml.error().detail.startsWith("xl/workbook.xml line 1")) << badXml.error().detail.toStdString();
}

// Splices sheetData in as raw XML, so a case can pass rows that no writer would produce. The
// target s.xml resolves against xl/, which is why the expected errors name xl/s.xml.
QByteArray oneSheetWorkbook(const QByteArray& sheetData, const QByteArray& sharedStrings = "<sst/>") {
    ZipWriter zip;
    zip.add("xl/workbook.xml", R"(<workbook><sheets><sheet name="A" r:id="r1" xmlns:r="urn:r"/></sheets></workbook>)");
    zip.add("xl/_rels/workbook.xml.rels", R"(<Relationships><Relationship Id="r1" Target="s.xml"/></Relationships>)");
    zip.add("xl/sharedStrings.xml", sharedStrings);
    zip.add("xl/s.xml", "<worksheet><sheetData>" + sheetData + "</sheetData></worksheet>");
    return zip.finish().value();
}

// One case for the loop below. When detail is "<read>" the workbook must be read successfully and
// kind is ignored.
struct OutOfBounds {
    const char* name;
    QByteArray workbook;
    XlsxReadLimits limits;
    XlsxReadError::Kind kind;
    const char* detail;
};

TEST(XlsxReader, ReferencesPastTheSheetAndWorkbooksPastTheLimitsAreBadFiles) {
    // The last valid places are row 1048576 and column XFD, the 16384th (24 × 676 + 6 × 26 + 4).
    // The huge row number is 2^64 + 1, which would wrap to 1 in 64 bits, so the error quotes the
    // digits as written. A row without a number follows the previous one: 1048576 gives 1048577.
    // With columnsRead 1, five cells in two rows count as two and fit maxCells 2. Pieces of a
    // value add up: "abc" and "d" make 4, over the limit of 3.
    const OutOfBounds cases[] = {
        {"the last row", oneSheetWorkbook(R"(<row r="1048576"><c r="XFD1048576"><v>1</v></c></row>)"), {},
         XlsxReadError::Kind::badXml, "<read>"},
        {"a row past the last", oneSheetWorkbook(R"(<row r="1048577"/>)"), {}, XlsxReadError::Kind::outsideSheet,
         "xl/s.xml: row 1048577"},
        {"row zero", oneSheetWorkbook(R"(<row r="0"/>)"), {}, XlsxReadError::Kind::outsideSheet, "xl/s.xml: row 0"},
        {"a row number no integer holds", oneSheetWorkbook(R"(<row r="18446744073709551617"/>)"), {},
         XlsxReadError::Kind::outsideSheet, "xl/s.xml: row 18446744073709551617"},
        {"a row after the last one numbered", oneSheetWorkbook(R"(<row r="1048576"/><row/>)"), {},
         XlsxReadError::Kind::outsideSheet, "xl/s.xml: row 1048577"},
        {"a column past XFD", oneSheetWorkbook(R"(<row r="1"><c r="XFE1"/></row>)"), {}, XlsxReadError::Kind::outsideSheet,
         "xl/s.xml: a column past XFD in row 1"},
        {"a column of thirty letters", oneSheetWorkbook("<row r=\"1\"><c r=\"" + QByteArray(30, 'Q') + "7\"/></row>"), {},
         XlsxReadError::Kind::outsideSheet, "xl/s.xml: a column past XFD in row 1"},
        {"a cell after XFD", oneSheetWorkbook(R"(<row r="1"><c r="XFD1"/><c/></row>)"), {}, XlsxReadError::Kind::outsideSheet,
         "xl/s.xml: a column past XFD in row 1"},
        {"more rows than kept", oneSheetWorkbook("<row/><row/><row/>"), {.maxRows = 2}, XlsxReadError::Kind::overLimit,
         "xl/s.xml: more than 2 rows"},
        {"more cells than kept", oneSheetWorkbook("<row><c/><c/></row><row><c/></row>"), {.maxCells = 2},
         XlsxReadError::Kind::overLimit, "xl/s.xml: more than 2 cells"},
        {"cells past the columns read cost nothing", oneSheetWorkbook("<row><c/><c/><c/></row><row><c/><c/></row>"),
         {.columnsRead = 1, .maxCells = 2}, XlsxReadError::Kind::badXml, "<read>"},
        {"a long inline string", oneSheetWorkbook("<row><c t=\"inlineStr\"><is><t>abc</t><t>d</t></is></c></row>"),
         {.maxValueLength = 3}, XlsxReadError::Kind::overLimit, "xl/s.xml: a value longer than 3"},
        {"a long number", oneSheetWorkbook("<row><c><v>1234</v></c></row>"), {.maxValueLength = 3},
         XlsxReadError::Kind::overLimit, "xl/s.xml: a value longer than 3"},
        {"a long shared string", oneSheetWorkbook("", "<sst><si><t>abcd</t></si></sst>"), {.maxValueLength = 3},
         XlsxReadError::Kind::overLimit, "xl/sharedStrings.xml: a string longer than 3"},
        {"many shared strings", oneSheetWorkbook("", "<sst><si/><si/><si/></sst>"), {.maxSharedStrings = 2},
         XlsxReadError::Kind::overLimit, "xl/sharedStrings.xml: more than 2 strings"},
    };
    for (const OutOfBounds& row : cases) {
        const auto read = readXlsxWorkbook(row.workbook, row.limits);
        // Wrapping detail in a QByteArray compares the characters; two char pointers would compare
        // addresses.
        if (QByteArray(row.detail) == "<read>") {
            EXPECT_TRUE(read.isSuccess()) << row.name << ": " << toText(read.error()).toStdString();
            continue;
        }
        // A case that is read by mistake ends the whole test here, because the checks below need
        // an error to look at. The cases after it are then not run.
        ASSERT_TRUE(read.isFailure()) << row.name;
        EXPECT_EQ(read.error().kind, row.kind) << row.name << ": " << toText(read.error()).toStdString();
        EXPECT_EQ(read.error().detail, QString::fromUtf8(row.detail)) << row.name;
    }
}

}  // namespace
}  // namespace xlsx_reader_test
}  // namespace sk
