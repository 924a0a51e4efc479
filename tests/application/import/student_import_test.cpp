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

const QString kFixtures = QStringLiteral(SK_FIXTURES_DIR "/application/import/");

QString pathIn(const test::TempDir& folder, const char* name) {
    return QString::fromStdString((folder / name).string());
}

QString written(const test::TempDir& folder, const char* name, const QByteArray& bytes) {
    const QString path = pathIn(folder, name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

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
    const QByteArray other = "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Not this "
                             "sheet</t></is></c></row></sheetData></worksheet>";
    return zipOf({{"xl/workbook.xml", workbook},
                  {"xl/_rels/workbook.xml.rels", relations},
                  {"xl/worksheets/sheet1.xml", other},
                  {"xl/worksheets/sheet2.xml", prolog + "<worksheet><sheetData>" + firstSheetRows + "</sheetData></worksheet>"}});
}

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
    const QString path = pathIn(folder, "kelas.xlsx");
    lxw_workbook* workbook = workbook_new(path.toStdString().c_str());
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Murid");
    worksheet_write_string(sheet, 0, 0, "Nama Pelajar", nullptr);
    worksheet_write_string(sheet, 1, 0, " Aminah binti Ali ", nullptr);
    worksheet_write_number(sheet, 2, 0, 1024, nullptr);
    worksheet_write_string(sheet, 3, 1, "Only in column B", nullptr);
    worksheet_write_string(sheet, 4, 0, "Tan Mei Ling", nullptr);
    worksheet_write_string(workbook_add_worksheet(workbook, "Lain"), 0, 0, "Other sheet", nullptr);
    EXPECT_EQ(workbook_close(workbook), LXW_NO_ERROR);
    return path;
}

struct TextCase {
    const char* text;
    QStringList names;
    std::optional<QString> error;
};

TEST(StudentImport, ExtractsDistinctNamesFromPastedText) {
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
    const QString text = QStringLiteral("A\nB, C; d\na");
    EXPECT_EQ(StudentImportUtils::extractFromText(text, NameListKind::groupItems).names, (QStringList{"A", "B", "C", "d"}));
    EXPECT_EQ(StudentImportUtils::extractFromText(text).errorCode, StudentImportResult::kNoStudentsExtracted);
    const QString csv = written(folder, "grades.csv", "Grade\nA,4.0\n\"B\",3.0\n");
    EXPECT_EQ(StudentImportUtils::importFromPath(csv, NameListKind::groupItems).names, (QStringList{"Grade", "A", "B"}));
    EXPECT_EQ(StudentImportUtils::importFromPath(csv).names, (QStringList{"Grade"}));
    const QString txt = written(folder, "grades.txt", "A\nB\n");
    EXPECT_EQ(StudentImportUtils::importFromPath(txt, NameListKind::groupItems).names, (QStringList{"A", "B"}));
    const QString path = pathIn(folder, "grades.xlsx");
    lxw_workbook* workbook = workbook_new(path.toStdString().c_str());
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Gred");
    worksheet_write_string(sheet, 0, 0, "A", nullptr);
    worksheet_write_string(sheet, 1, 0, "B+", nullptr);
    ASSERT_EQ(workbook_close(workbook), LXW_NO_ERROR);
    EXPECT_EQ(StudentImportUtils::importFromPath(path, NameListKind::groupItems).names, (QStringList{"A", "B+"}));
    EXPECT_EQ(StudentImportUtils::importFromPath(path).names, (QStringList{"B+"}));
}

TEST(StudentImport, ReadsEachFileKindByItsOwnRules) {
    const test::TempDir folder;
    struct FileCase {
        QString path;
        QStringList names;
        std::optional<QString> error;
    };
    const FileCase cases[] = {
        {kFixtures + "students_with_heading.csv",
         {"Aminah binti Ali", "Tan Mei Ling", "\"Lim", "Ravi a/l Kumar", "Siti"},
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

TEST(StudentImport, FilesThatCannotBeReadOrPassALimitGiveTheirMessage) {
    const test::TempDir folder;
    QByteArray workbook = handMadeWorkbook(inlineRow(1, "Hafiz"));
    const QByteArray manyNames = [] {
        QByteArray text;
        for (int i = 0; i <= StudentImportUtils::kMaxNamesPerFile; ++i) text += "Pelajar " + QByteArray::number(i) + "\n";
        return text;
    }();
    const QByteArray hugeSheet = "<worksheet><sheetData>" +
                                 QByteArray(static_cast<qsizetype>(StudentImportUtils::kMaxWorkbookPartBytes), ' ') +
                                 "</sheetData></worksheet>";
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

TEST(StudentImport, ACancelledFileDialogIsAnEmptySuccess) {
    const StudentImportResult result = StudentImportUtils::importFromFile([] { return std::nullopt; });
    EXPECT_TRUE(result.isEmpty());
    EXPECT_FALSE(result.errorCode);
    const StudentImportResult picked =
        StudentImportUtils::importFromFile([] { return kFixtures + "students_without_heading.csv"; });
    EXPECT_EQ(picked.names, (QStringList{"Aminah binti Ali", "Bala"}));
}

TEST(StudentImport, NamesBecomeActivePendingStudentsFromTheStartPosition) {
    const test::ManualClock clock;
    const auto students = StudentImportUtils::namesToPendingStudents({"Aminah", "Bala"}, QString("class-1"), 5, clock);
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
