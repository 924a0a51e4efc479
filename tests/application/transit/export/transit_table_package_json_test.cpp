/*
 * Checks the bytes that transitTablePackageBytes writes for a transit table, two outputs against
 * stored .kfrm fixtures and a smaller one through parsed JSON. The input built by everyMember
 * serves both the byte comparison and an import through the archive fixture's service, which has
 * to refuse it. The export time is passed in as an argument, so one fixed instant keeps the output
 * repeatable. A deliberate change to the written format means renewing the fixtures too.
 */
#include "application/transit/export/transit_table_package_json.h"

#include "application/archive/forms_archive_fixture.h"
#include "application/await_task.h"
#include "application/transit/export/transit_export_samples.h"

#include <QFile>

#include <gtest/gtest.h>

namespace sk {
namespace transit_table_package_json_test {
namespace {

// Counted in microseconds: 1'773'471'420 whole seconds, or 2026-03-14 06:57:00 UTC. Both fixtures
// are compared with output made for this instant, so it can't be changed on its own.
const Timestamp kExportedAt = Timestamp::fromMicrosecondsSinceEpoch(1'773'471'420'000'000);

// Opens without QIODevice::Text, so line endings arrive as stored and the comparison stays exact.
// A file that can't be opened records a failure with its name but doesn't stop the test, which
// then compares against empty bytes.
QByteArray golden(const char* name) {
    QFile file(QStringLiteral(SK_FIXTURES_DIR "/application/transit/") + QString::fromLatin1(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// Every member set: export names, a dated subtopic beside an undated one, a student code beside
// none, notes, per-page TP values and settings the file leaves out, a student without a row.
TransitTableExportInput everyMember() {
    TransitTableExportInput input;
    input.className = QStringLiteral("5 Bestari");
    input.table = test::exportTable();
    input.table.exportTeacherName = QStringLiteral("Cikgu Aminah");
    input.table.exportSubjectName = QStringLiteral("Sains Tahun 5");
    input.table.exportClassName = QStringLiteral("5B");
    input.table.description = QStringLiteral("left out");
    input.table.topicPages = {TransitTopicPage{QStringLiteral("page-1"), QStringLiteral("Bab 1"), 0}};
    input.table.headerOverrides = {{QStringLiteral("header.tp"), QStringLiteral("Tahap")}};
    // The second label holds quotation marks and a non-ASCII letter, so the fixture also pins how
    // text is escaped and encoded.
    input.table.subtopics = {
        test::exportSubtopic(QStringLiteral("s1"), QStringLiteral("1.1.1"), 0, QStringLiteral("2026-03-07"),
                             QStringLiteral("page-1")),
        test::exportSubtopic(QStringLiteral("s2"), QStringLiteral("Bab \"Satu\" é"), 1, std::nullopt,
                             QStringLiteral("page-1")),
    };
    // The last numbers run 4, 0, 7, so the list is not in ascending order, and the fixture fixes
    // the order in which students are written.
    input.students = {test::exportStudent(QStringLiteral("st2"), QStringLiteral("Siti"), 4),
                      test::exportStudent(QStringLiteral("st1"), QStringLiteral("Ali"), 0, QStringLiteral("A01")),
                      test::exportStudent(QStringLiteral("st3"), QStringLiteral("Wong"), 7)};
    TransitStudentRow ali = test::exportRow({{QStringLiteral("s1"), QStringLiteral("/")}, {QStringLiteral("s2"), QStringLiteral("TH")}},
                                            QStringLiteral("5"));
    ali.columnNotes = {{QStringLiteral("s1"), QStringLiteral("Bagus")}};
    ali.tpValuesByPageId = {{QStringLiteral("page-1"), QStringLiteral("5")}};
    // Siti's row has the key s1 with a null string and no key s2 at all, two kinds of missing
    // value next to Ali's filled row.
    TransitStudentRow siti = test::exportRow({{QStringLiteral("s1"), QString()}}, QString());
    input.sheet = test::exportSheet({{QStringLiteral("st1"), ali}, {QStringLiteral("st2"), siti}});
    input.sheet->subtopicSharedFormValues = Json{{"page:page-1:meta:__meta_initial_tp_value__", "3"}};
    return input;
}

TEST(TransitTablePackageJsonTest, ATableWithEveryMemberIsWrittenByteForByte) {
    EXPECT_EQ(transitTablePackageBytes(everyMember(), kExportedAt), golden("table_with_every_member.kfrm"));
}

// input.sheet stays unset while a subtopic and a student exist, so the writer has to cope without
// any stored row.
TEST(TransitTablePackageJsonTest, ATableWithoutASheetHasEmptyRowsAndNulls) {
    TransitTableExportInput input;
    input.className = QStringLiteral("5 Bestari");
    input.table = test::exportTable();
    input.table.tableLanguage = TransitTableLanguage::english;
    input.table.subtopics = test::exportSubtopics(1);
    input.students = {test::exportStudent(QStringLiteral("st1"), QStringLiteral("Ali"), 0)};
    EXPECT_EQ(transitTablePackageBytes(input, kExportedAt), golden("table_without_sheet.kfrm"));
}

// Comparing with Json::array() tells an empty list from null: either member written as null would
// fail here.
TEST(TransitTablePackageJsonTest, NoStudentsGiveEmptyStudentsAndRows) {
    TransitTableExportInput input;
    input.table = test::exportTable();
    const Json document = Json::parse(transitTablePackageBytes(input, kExportedAt).toStdString());
    EXPECT_EQ(document["students"], Json::array());
    EXPECT_EQ(document["rows"], Json::array());
}

// The table file keeps the forms package's extension, so a teacher may pick it for an import: the
// package import refuses it with its own message.
class TransitTablePackageImportTest : public test::FormsArchiveFixture {};

TEST_F(TransitTablePackageImportTest, ImportingTheTableFileIsRefused) {
    const ArchiveImportPreview preview = test::awaitTask(
        service.validateArchive(transitTablePackageBytes(everyMember(), kExportedAt), QStringLiteral("Sains.kfrm")));
    EXPECT_FALSE(preview.isValid());
    // Has to be an ASSERT, because front() on an empty list is undefined.
    ASSERT_FALSE(preview.errors.isEmpty());
    EXPECT_FALSE(preview.errors.front().isEmpty());
}

}  // namespace
}  // namespace transit_table_package_json_test
}  // namespace sk
