/*
 * Feeds StudentImportUtils with pasted text, with files on disk and with the answer of a file
 * dialog, and compares the names and the error code that come back. Small helpers write the files
 * into a temporary folder. Workbooks come either from libxlsxwriter or from XML zipped by hand,
 * which allows shapes a spreadsheet program would not write. Names are expected trimmed, cut to a
 * storable length and listed once regardless of case. The last test turns such names into pending
 * students.
 */
#include "application/import/student_import.h"

#include "application/archive/zip_archive.h"
#include "support/manual_clock.h"
#include "support/temp_dir.h"

#include <QFile>

#include <xlsxwriter.h>

#include <gtest/gtest.h>

namespace sk {
namespace student_import_test {
namespace {

// SK_FIXTURES_DIR must be a string literal supplied by the build, because it is joined to the rest
// of the path at compile time.
const QString kFixtures = QStringLiteral(SK_FIXTURES_DIR "/application/import/");

QString pathIn(const test::TempDir& folder, const char* name) {
    return QString::fromStdString((folder / name).string());
}

// Opening with WriteOnly empties an existing file, so a test may use one name again for each of
// its cases. The file is closed when the function returns, which puts the bytes on disk before the
// importer opens the path. The folder must still exist at that time.
QString written(const test::TempDir& folder, const char* name, const QByteArray& bytes) {
    const QString path = pathIn(folder, name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// Takes the value of finish() without a check, so it is meant for member lists that the writer
// accepts.
QByteArray zipOf(const std::vector<std::pair<QString, QByteArray>>& members) {
    ZipWriter writer;
    for (const auto& [path, bytes] : members) writer.add(path, bytes);
    return writer.finish().value();
}

// A workbook put together by hand: inline strings, and its sheets listed in the workbook in
// another order than their files (the first sheet lives in sheet2.xml).
QByteArray handMadeWorkbook(const QByteArray& firstSheetRows, const QByteArray& prolog = {}) {
    const QByteArray workbook =
        "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
        "<sheet name=\"Senarai\" sheetId=\"2\" r:id=\"rId7\"/><sheet name=\"Lain\" sheetId=\"1\" r:id=\"rId3\"/>"
        "</sheets></workbook>";
    const QByteArray relations =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId3\" Target=\"worksheets/sheet1.xml\"/>"
        "<Relationship Id=\"rId7\" Target=\"worksheets/sheet2.xml\"/></Relationships>";
    // The decoy sheet. The workbook lists rId7 first and the relations map it to sheet2.xml, so a
    // reader that simply opened sheet1.xml would return "Not this sheet" as a name.
    const QByteArray other = "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Not this "
                             "sheet</t></is></c></row></sheetData></worksheet>";
    // The prolog goes in front of the root element of the first listed sheet only, which is where
    // a document type declaration has to stand.
    return zipOf({{"xl/workbook.xml", workbook},
                  {"xl/_rels/workbook.xml.rels", relations},
                  {"xl/worksheets/sheet1.xml", other},
                  {"xl/worksheets/sheet2.xml", prolog + "<worksheet><sheetData>" + firstSheetRows + "</sheetData></worksheet>"}});
}

// Splits the cell into two text runs, so "Hafiz" must come back as "Hafiz bin Ahmad", with the
// runs joined and the blank between them kept. The text goes into the XML unescaped, which lets a
// test pass an entity reference such as "&lol;".
QByteArray inlineRow(int row, const char* text) {
    return QStringLiteral("<row r=\"%1\"><c r=\"A%1\" t=\"inlineStr\"><is><r><t>%2</t></r><r><t> bin Ahmad</t></r></is>"
                          "</c></row>")
        .arg(row)
        .arg(QString::fromUtf8(text))
        .toUtf8();
}

// A workbook as a spreadsheet program writes it: a heading in A1, a number, a row whose column A
// is empty but whose column B is not, and a second sheet that is never read.
QString libxlsxwriterWorkbook(const test::TempDir& folder) {
    // Rows and columns count from zero in the calls below, so row 3, column 1 is cell B4. The
    // importer is expected to trim the blanks around "Aminah binti Ali", to give the number as the
    // name "1024" and to skip the row with an empty column A.
    const QString path = pathIn(folder, "kelas.xlsx");
    lxw_workbook* workbook = workbook_new(path.toStdString().c_str());
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Murid");
    worksheet_write_string(sheet, 0, 0, "Nama Pelajar", nullptr);
    worksheet_write_string(sheet, 1, 0, " Aminah binti Ali ", nullptr);
    worksheet_write_number(sheet, 2, 0, 1024, nullptr);
    worksheet_write_string(sheet, 3, 1, "Only in column B", nullptr);
    worksheet_write_string(sheet, 4, 0, "Tan Mei Ling", nullptr);
    worksheet_write_string(workbook_add_worksheet(workbook, "Lain"), 0, 0, "Other sheet", nullptr);
    // Closing is what writes the file, and it also frees the workbook and its sheets, so none of
    // these pointers may be used afterwards.
    EXPECT_EQ(workbook_close(workbook), LXW_NO_ERROR);
    return path;
}

struct TextCase {
    const char* text;
    QStringList names;
    std::optional<QString> error;
};

TEST(StudentImport, ExtractsDistinctNamesFromPastedText) {
    // Commas, semicolons and line breaks separate names, while a tab inside a name stays. "Ali"
    // and "ali" count as one and the first spelling is kept, yet "Ali  Bakar" and "Ali Bakar" stay
    // two because inner blanks are not merged. List marks such as "1." are kept. A byte order mark
    // in mid-text and the wide space after "Mei" are trimmed. Names of one character are dropped,
    // and if nothing is left the error is set.
    const TextCase cases[] = {
        {"Ali, Bala; Chong\nali", {"Ali", "Bala", "Chong"}, std::nullopt},
        {"A\nBo", {"Bo"}, std::nullopt},
        {"  \n\t ", {}, StudentImportResult::kNoStudentsExtracted},
        {"A\nB, C", {}, StudentImportResult::kNoStudentsExtracted},
        {"1. Aminah\n- Bala", {"1. Aminah", "- Bala"}, std::nullopt},
        {"Siti\tNurhaliza\r\n\xef\xbb\xbfMei\xe2\x80\x83", {"Siti\tNurhaliza", "Mei"}, std::nullopt},
        {"Ali  Bakar\nAli Bakar", {"Ali  Bakar", "Ali Bakar"}, std::nullopt},
    };
    for (const TextCase& row : cases) {
        const StudentImportResult result = StudentImportUtils::extractFromText(QString::fromUtf8(row.text));
        EXPECT_EQ(result.names, row.names) << row.text;
        EXPECT_EQ(result.errorCode, row.error) << row.text;
    }
}

TEST(StudentImport, GroupItemsMayBeASingleCharacterWhereStudentNamesMayNot) {
    const test::TempDir folder;
    // As group items this gives A, B, C and d, since the last "a" repeats the first. As student
    // names all five are too short, which leaves nothing and sets the error.
    const QString text = QStringLiteral("A\nB, C; d\na");
    EXPECT_EQ(StudentImportUtils::extractFromText(text, NameListKind::groupItems).names, (QStringList{"A", "B", "C", "d"}));
    EXPECT_EQ(StudentImportUtils::extractFromText(text).errorCode, StudentImportResult::kNoStudentsExtracted);
    // "Grade" is not taken for a heading, so it appears in both results. Read as student names,
    // only it remains, because A and B have one character each.
    const QString csv = written(folder, "grades.csv", "Grade\nA,4.0\n\"B\",3.0\n");
    EXPECT_EQ(StudentImportUtils::importFromPath(csv, NameListKind::groupItems).names, (QStringList{"Grade", "A", "B"}));
    EXPECT_EQ(StudentImportUtils::importFromPath(csv).names, (QStringList{"Grade"}));
    const QString txt = written(folder, "grades.txt", "A\nB\n");
    EXPECT_EQ(StudentImportUtils::importFromPath(txt, NameListKind::groupItems).names, (QStringList{"A", "B"}));
    const QString path = pathIn(folder, "grades.xlsx");
    lxw_workbook* workbook = workbook_new(path.toStdString().c_str());
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Gred");
    worksheet_write_string(sheet, 0, 0, "A", nullptr);
    // Two characters are enough for a student name, so "B+" survives in both readings while "A" is
    // dropped in one.
    worksheet_write_string(sheet, 1, 0, "B+", nullptr);
    ASSERT_EQ(workbook_close(workbook), LXW_NO_ERROR);
    EXPECT_EQ(StudentImportUtils::importFromPath(path, NameListKind::groupItems).names, (QStringList{"A", "B+"}));
    EXPECT_EQ(StudentImportUtils::importFromPath(path).names, (QStringList{"B+"}));
}

// The same content can be treated differently by file kind. A first line "Name" is kept in a text
// file, while a heading is dropped from a CSV file or a workbook. A text file without names
// reports kNoStudentsExtracted, and a CSV file with only its heading reports kNoDataInFile.
TEST(StudentImport, ReadsEachFileKindByItsOwnRules) {
    const test::TempDir folder;
    struct FileCase {
        QString path;
        QStringList names;
        std::optional<QString> error;
    };
    // The generated files are written while this table is being built, so they all exist before
    // the loop starts. The hand-made workbook goes from row 1 to row 3, and the gap must not
    // produce an empty name. The fixture ending in .TXT shows that the extension's case does not
    // matter.
    const FileCase cases[] = {
        {kFixtures + "students_with_heading.csv",
         {"Aminah binti Ali", "Tan Mei Ling", "Lim, Wei Jie", "Ravi a/l Kumar", "Siti"},
         std::nullopt},
        {kFixtures + "students_without_heading.csv", {"Aminah binti Ali", "Bala"}, std::nullopt},
        {kFixtures + "names_first_line_kept.TXT", {"Name", "Aminah", "Bala", "Chong"}, std::nullopt},
        {kFixtures + "names_invalid_utf8.txt", {}, StudentImportResult::kFileReadError},
        {kFixtures + "students.docx", {}, StudentImportResult::kFileFormatNotSupported},
        {kFixtures + "students_old_format.xls", {}, StudentImportResult::kFileFormatNotSupported},
        {kFixtures + "missing.csv", {}, StudentImportResult::kFileReadError},
        {written(folder, "blank.txt", " \n"), {}, StudentImportResult::kNoStudentsExtracted},
        {written(folder, "heading_only.csv", "Nama\n"), {}, StudentImportResult::kNoDataInFile},
        {libxlsxwriterWorkbook(folder), {"Aminah binti Ali", "1024", "Tan Mei Ling"}, std::nullopt},
        {written(folder, "hand_made.xlsx", handMadeWorkbook(inlineRow(1, "Hafiz") + inlineRow(3, "Iskandar"))),
         {"Hafiz bin Ahmad", "Iskandar bin Ahmad"},
         std::nullopt},
        {written(folder, "no_rows.xlsx", handMadeWorkbook({})), {}, StudentImportResult::kNoDataInFile},
    };
    for (const FileCase& row : cases) {
        const StudentImportResult result = StudentImportUtils::importFromPath(row.path);
        EXPECT_EQ(result.names, row.names) << row.path.toStdString();
        EXPECT_EQ(result.errorCode, row.error) << row.path.toStdString();
    }
}

// Has no error member, because each of these files is expected to give names.
struct CsvCase {
    const char* name;
    QByteArray csv;
    QStringList names;
};

// The first column as RFC 4180 reads it, beside the header, BOM and blank-line rules.
TEST(StudentImport, ReadsTheFirstColumnOfACsvFileByItsQuotingRules) {
    const test::TempDir folder;
    // A comma, a semicolon or a tab ends a field unless it stands in quotes. A quote opens a
    // quoted field only at its start, with blanks allowed before it, and inside a name it is an
    // ordinary character. A quote that is never closed is ordinary too: the file
    // "\"Ali,4B\nBala\n" gives "\"Ali" and "Bala", so one stray quote does not swallow the lines
    // after it. Lines whose first field is empty, quoted or not, give no name.
    const CsvCase cases[] = {
        {"quoted comma", "\"Lim, Wei Jie\",4 Bestari\nBala,4 Bestari\n", {"Lim, Wei Jie", "Bala"}},
        {"doubled quote", "\"Ahmad \"\"Mat\"\" bin Ali\",4B\n", {"Ahmad \"Mat\" bin Ali"}},
        {"quoted line break", "\"Tan\nMei Ling\",4B\r\n\"Siti\r\nNur\"\r\nBala\n", {"Tan\nMei Ling", "Siti\r\nNur", "Bala"}},
        {"quoted semicolon", "\"Lim; Wei\";4B\n", {"Lim; Wei"}},
        {"quoted tab and blanks around", "  \"Siti\tNur\" \tx\n", {"Siti\tNur"}},
        {"BOM before a heading", "\xEF\xBB\xBFNama,Kelas\nAminah\n", {"Aminah"}},
        {"BOM before a name", "\xEF\xBB\xBF\"Aminah\",4B\nBala\n", {"Aminah", "Bala"}},
        {"quoted heading", "\"Student Name\",\"Class\"\nAli,4B\n", {"Ali"}},
        {"no heading", "Ali,4B\nBala;4C\nChong\t4D\n", {"Ali", "Bala", "Chong"}},
        {"blank lines", "\n\nAli\n  \n\r\n,\n\"\",x\nBala", {"Ali", "Bala"}},
        {"a quote never closed", "\"Ali,4B\nBala\n", {"\"Ali", "Bala"}},
        {"a quote inside a field", "Ali \"Boy\" Hassan,4B\n", {"Ali \"Boy\" Hassan"}},
    };
    for (const CsvCase& row : cases) {
        // Writes over the same file in each pass, so the cases must be read one after the other.
        const QString path = written(folder, "list.csv", row.csv);
        const StudentImportResult result = StudentImportUtils::importFromPath(path);
        EXPECT_EQ(result.names, row.names) << row.name;
        EXPECT_FALSE(result.errorCode) << row.name << ": " << result.errorCode.value_or("").toStdString();
    }
}

// Workbook parts around one sheet (and its shared strings, when given).
QByteArray workbookWithSheet(const QByteArray& sheetData, const QByteArray& sharedStrings = {}) {
    // The r prefix is bound to "urn:r" and not to the usual relationships namespace. The cases
    // below that expect names therefore also need the reader to accept r:id under another
    // namespace.
    std::vector<std::pair<QString, QByteArray>> members = {
        {"xl/workbook.xml", "<workbook><sheets><sheet name=\"A\" r:id=\"rId1\" xmlns:r=\"urn:r\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
        {"xl/worksheets/sheet1.xml", "<worksheet><sheetData>" + sheetData + "</sheetData></worksheet>"}};
    // Without shared strings the part is left out altogether and not written empty, which is how
    // the cases with inline strings run.
    if (!sharedStrings.isEmpty()) members.push_back({"xl/sharedStrings.xml", "<sst>" + sharedStrings + "</sst>"});
    return zipOf(members);
}

// `count` rows whose column A is shared string 0.
QByteArray rowsOfSharedString(int count) {
    // The cells carry no r attribute, so their column follows from their position, and the first
    // cell of a row is column A. Index 0 points at the first <si> element, which lets a few bytes
    // per row refer to one long text.
    QByteArray rows;
    for (int row = 1; row <= count; ++row) rows += "<row r=\"" + QByteArray::number(row) + "\"><c t=\"s\"><v>0</v></c></row>";
    return rows;
}

struct HostileList {
    const char* name;
    QByteArray bytes;
    const char* extension;
    QStringList names;  // what a file within its budgets gives
    std::optional<QString> error;
};

// Each is answered within its budgets: a name is never handled longer than it can be stored, a
// workbook never keeps more rows than the names it may give and their duplicates.
TEST(StudentImport, HostileListsAreAnsweredWithinTheirBudgets) {
    const test::TempDir folder;
    // 32,767 characters is the most a spreadsheet cell can hold. The first case uses a text of
    // exactly this length and must succeed, and the second adds one "x" and must be refused.
    const QByteArray longest(32'767, 'x');
    const QString stored = QString(100, 'x');
    const auto irregular = StudentImportResult::kIrregularFileFormat;
    // Several cases sit right at a limit. kMaxWorkbookRows rows are read and one more is refused.
    // Row 1048577 is one past the last row of a sheet, and column XFE is one past XFD. The case
    // with many cells fills a row exactly, with one name and 16,383 further cells making 16,384
    // columns, and must still succeed. The oversized row number and the long column name would
    // overflow a plain integer conversion, and must end as an irregular file.
    const HostileList cases[] = {
        {"every row points at the longest shared string", workbookWithSheet(rowsOfSharedString(StudentImportUtils::kMaxWorkbookRows),
                                                                            "<si><t>" + longest + "</t></si>"),
         "xlsx", {stored}, std::nullopt},
        {"a shared string longer than a cell holds", workbookWithSheet(rowsOfSharedString(1), "<si><t>" + longest + "x</t></si>"),
         "xlsx", {}, irregular},
        {"more rows than the names allow", workbookWithSheet(rowsOfSharedString(StudentImportUtils::kMaxWorkbookRows + 1),
                                                             "<si><t>Aminah</t></si>"),
         "xlsx", {}, irregular},
        {"more shared strings than allowed",
         workbookWithSheet(rowsOfSharedString(1), QByteArray("<si/>").repeated(StudentImportUtils::kMaxSharedStrings + 1)),
         "xlsx", {}, irregular},
        {"a row past the sheet's last", workbookWithSheet("<row r=\"1048577\"><c t=\"inlineStr\"><is><t>Ali</t></is></c></row>"),
         "xlsx", {}, irregular},
        {"a row number past every integer",
         workbookWithSheet("<row r=\"99999999999999999999\"><c t=\"inlineStr\"><is><t>Ali</t></is></c></row>"), "xlsx", {}, irregular},
        {"a column name of many letters",
         workbookWithSheet("<row r=\"1\"><c r=\"" + QByteArray(40, 'Z') + "1\" t=\"inlineStr\"><is><t>Ali</t></is></c></row>"),
         "xlsx", {}, irregular},
        {"a column past XFD", workbookWithSheet("<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>"), "xlsx", {}, irregular},
        {"many cells in other columns", workbookWithSheet("<row r=\"1\"><c t=\"inlineStr\"><is><t>Ali</t></is></c>" +
                                                          QByteArray("<c><v>1</v></c>").repeated(16'383) + "</row>"),
         "xlsx", {"Ali"}, std::nullopt},
        {"one CSV field of megabytes", "\"" + QByteArray(4 * 1024 * 1024, 'y') + "\",4B\n", "csv", {QString(100, 'y')}, std::nullopt},
        {"a quote never closed before megabytes of quotes", "\"Ali\n" + QByteArray(4 * 1024 * 1024, '"'), "csv", {}, std::nullopt},
        {"one TXT line of megabytes", QByteArray(4 * 1024 * 1024, 'z'), "txt", {QString(100, 'z')}, std::nullopt},
        {"the same short name a million times", QByteArray("Ab\n").repeated(1'000'000), "txt", {"Ab"}, std::nullopt},
    };
    for (const HostileList& row : cases) {
        // The temporary that holds the file name lives until the end of this statement, long
        // enough for the call to use its pointer.
        const QString path = written(folder, (QByteArray("hostile.") + row.extension).constData(), row.bytes);
        const StudentImportResult result = StudentImportUtils::importFromPath(path);
        EXPECT_EQ(result.errorCode, row.error) << row.name;
        // An empty list means that the names are not compared. The case of the unclosed quote
        // needs this: it expects success but states no names. For the refused files only the error
        // code is checked here.
        if (!row.names.isEmpty()) {
            EXPECT_EQ(result.names, row.names) << row.name;
        }
    }
}

// Names are cut to what their list stores before anything else: a student's 100 code units, a
// group item's 120, never leaving half of a character at the cut.
TEST(StudentImport, NamesAreCutToWhatCanBeStored) {
    // The character after the 99 letters takes two UTF-16 code units, numbers 100 and 101. A cut
    // at 100 would keep only its first half, so the student name must stop at 99. The group item's
    // cut at 120 falls among the letters "b" and keeps the 99 letters, the whole character and 19
    // more.
    const QString longName = QString(99, 'a') + QString::fromUtf8("\xF0\x9F\x98\x80") + QString(50, 'b');
    EXPECT_EQ(StudentImportUtils::extractFromText(longName).names, QStringList{QString(99, 'a')});
    EXPECT_EQ(StudentImportUtils::extractFromText(longName, NameListKind::groupItems).names,
              QStringList{longName.left(120)});
    // The first line is cut from 150 to 100 letters and the second from 101 to the same 100,
    // losing its "d". One name remains, which shows that cutting comes before the search for
    // duplicates.
    EXPECT_EQ(StudentImportUtils::extractFromText(QString(150, 'c') + "\n" + QString(100, 'c') + "d").names,
              QStringList{QString(100, 'c')});
}

// Each file here must give its error code and no names at all, not even those that could have been
// read before the problem was met.
TEST(StudentImport, FilesThatCannotBeReadOrPassALimitGiveTheirMessage) {
    const test::TempDir folder;
    QByteArray workbook = handMadeWorkbook(inlineRow(1, "Hafiz"));
    // The loop includes its upper bound, so the file holds one name more than allowed. The number
    // makes each name different, since repeated names would be merged and might stay within the
    // limit.
    const QByteArray manyNames = [] {
        QByteArray text;
        for (int i = 0; i <= StudentImportUtils::kMaxNamesPerFile; ++i) text += "Pelajar " + QByteArray::number(i) + "\n";
        return text;
    }();
    // The blanks alone reach the limit for one part, so with the tags around them the part is past
    // it. Blanks carry no rows, which leaves size as the reason for refusal and not content.
    const QByteArray hugeSheet = "<worksheet><sheetData>" +
                                 QByteArray(static_cast<qsizetype>(StudentImportUtils::kMaxWorkbookPartBytes), ' ') +
                                 "</sheetData></worksheet>";
    // Each part within its own budget, the two together past what a workbook's XML may hold.
    const QByteArray nearlyFullPart(static_cast<qsizetype>(StudentImportUtils::kMaxWorkbookPartBytes) - 40, ' ');
    // The cut-off workbook loses the directory that a zip keeps at its end. The two files of six
    // megabytes hold the same bytes but differ in their code: kFileReadError for the CSV file and
    // kIrregularFileFormat for the workbook. The last case declares an entity that would expand to
    // a harmless name, and the workbook must still be refused as a whole.
    const std::pair<QString, QString> cases[] = {
        {written(folder, "cut_off.xlsx", workbook.left(workbook.size() / 2)), StudentImportResult::kIrregularFileFormat},
        {written(folder, "no_workbook.xlsx", zipOf({{"hello.txt", "Aminah"}})), StudentImportResult::kIrregularFileFormat},
        {written(folder, "six_megabytes.csv", QByteArray(6 * 1024 * 1024, 'a')), StudentImportResult::kFileReadError},
        {written(folder, "six_megabytes.xlsx", QByteArray(6 * 1024 * 1024, 'a')), StudentImportResult::kIrregularFileFormat},
        {written(folder, "too_many.txt", manyNames), StudentImportResult::kFileReadError},
        {written(folder, "inflates_past_limit.xlsx",
                 zipOf({{"xl/workbook.xml", "<workbook><sheets><sheet name=\"A\" r:id=\"rId1\" "
                                            "xmlns:r=\"urn:r\"/></sheets></workbook>"},
                        {"xl/_rels/workbook.xml.rels",
                         "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
                        {"xl/worksheets/sheet1.xml", hugeSheet}})),
         StudentImportResult::kIrregularFileFormat},
        {written(folder, "parts_past_their_sum.xlsx",
                 zipOf({{"xl/workbook.xml", "<workbook><sheets><sheet name=\"A\" r:id=\"rId1\" "
                                            "xmlns:r=\"urn:r\"/></sheets></workbook>"},
                        {"xl/_rels/workbook.xml.rels",
                         "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
                        {"xl/sharedStrings.xml", "<sst>" + nearlyFullPart + "</sst>"},
                        {"xl/worksheets/sheet1.xml", "<worksheet><sheetData>" + nearlyFullPart + "</sheetData></worksheet>"}})),
         StudentImportResult::kIrregularFileFormat},
        {written(folder, "with_dtd.xlsx",
                 handMadeWorkbook(inlineRow(1, "&lol;"), "<!DOCTYPE worksheet [<!ENTITY lol \"Hafiz\">]>")),
         StudentImportResult::kIrregularFileFormat},
    };
    for (const auto& [path, code] : cases) {
        const StudentImportResult result = StudentImportUtils::importFromPath(path);
        EXPECT_TRUE(result.names.isEmpty()) << path.toStdString();
        EXPECT_EQ(result.errorCode, code) << path.toStdString();
    }
}

// Picking no file must not look like a failure: the result has no names and no error code either,
// so a caller has to test both to tell it from a failed import.
TEST(StudentImport, ACancelledFileDialogIsAnEmptySuccess) {
    const StudentImportResult result = StudentImportUtils::importFromFile([] { return std::nullopt; });
    EXPECT_TRUE(result.isEmpty());
    EXPECT_FALSE(result.errorCode);
    // A picked path must give the same names as importing that path directly, which is checked
    // above with the same fixture.
    const StudentImportResult picked =
        StudentImportUtils::importFromFile([] { return kFixtures + "students_without_heading.csv"; });
    EXPECT_EQ(picked.names, (QStringList{"Aminah binti Ali", "Bala"}));
}

// The position in the list drives two values. It is the suffix of the id, counted from zero, and
// it is added to the start position, so with a start of 5 the second student gets the suffix "_1"
// and roster position 6.
TEST(StudentImport, NamesBecomeActivePendingStudentsFromTheStartPosition) {
    // Only a clock that stands still lets the test work out the ids, because it asks for the time
    // again after the call and needs the same microseconds. They are the same for all students of
    // one call, and the suffix alone keeps the ids apart.
    const test::ManualClock clock;
    const auto students = StudentImportUtils::namesToPendingStudents({"Aminah", "Bala"}, QString("class-1"), 5, clock);
    // Stops the test if the count is wrong, because the lines below index into the list.
    ASSERT_EQ(students.size(), 2u);
    const QString micros = QString::number(clock.now().microsecondsSinceEpoch());
    EXPECT_EQ(students[0].id, micros + "_0");
    EXPECT_EQ(students[1].id, micros + "_1");
    EXPECT_EQ(students[0].rosterPosition, 5);
    EXPECT_EQ(students[1].rosterPosition, 6);
    for (const PendingStudent& student : students) {
        EXPECT_TRUE(student.isActive);
        EXPECT_FALSE(student.studentCode);
        EXPECT_FALSE(student.color);
        EXPECT_EQ(student.classScopeId, "class-1");
    }
}

}  // namespace
}  // namespace student_import_test
}  // namespace sk
