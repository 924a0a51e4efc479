/*
 * Checks how transit sheets are saved, read, deleted and watched by the id of the table they
 * belong to. Ordinary cases go through the repository, while damaged or incomplete texts are put
 * straight into its box as models. Together they draw the line between content that is read with
 * defaults and content that turns a read into a storage error with a log line.
 */
#include "data/repositories/borv_transit_sheet_repository.h"

#include "data/data_store_fixture.h"
#include "data/mappers/transit_sheet_mapper.h"
#include "data/transit_samples.h"
#include "support/log_capture.h"
#include "support/watch_turns.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace sk {
namespace borv_transit_sheet_repository_test {
namespace {

using test::sampleTransitSheet;
using test::secondsAfterEpoch;

// The base class sets up the store before the constructor below opens the repository on it.
class BorvTransitSheetRepositoryTest : public test::DataStoreFixture {
protected:
    BorvTransitSheetRepositoryTest() : sheets(BorvTransitSheetRepository::open(*store)) {}

    std::shared_ptr<borv::Box<TransitSheetModel>> sheetBox() const {
        return store->box<TransitSheetModel>(BorvTransitSheetRepository::kBoxName);
    }
    // The stored sheet of "table-1" with its rows and shared values replaced by these texts.
    void storeTexts(const char* rowsJson, const char* sharedJson = "{}") {
        // Starts from a valid sample and swaps just the two JSON texts, so whatever a read does
        // differently comes from them. Saving through the repository could not produce such texts.
        auto model = TransitSheetEntityMapper::toModel(sampleTransitSheet());
        model->rowsJson = QString::fromUtf8(rowsJson);
        model->subtopicSharedFormValuesJson = QString::fromUtf8(sharedJson);
        ASSERT_TRUE(sheetBox()->put(borv::Key("table-1"), model));
    }

    std::unique_ptr<BorvTransitSheetRepository> sheets;
};

TEST_F(BorvTransitSheetRepositoryTest, ASheetReadsBackEqualAfterARestart) {
    ASSERT_TRUE(sheets->save(sampleTransitSheet()).isSuccess());
    reopen();
    // The repository from before the restart must be replaced before its next use.
    sheets = BorvTransitSheetRepository::open(*store);
    EXPECT_EQ(sheets->getByTableId("table-1").value(), sampleTransitSheet());
    // A table without a sheet is a successful read holding an empty value, so callers must check
    // both levels before using the sheet.
    EXPECT_FALSE(sheets->getByTableId("table-2").value().has_value());
}

TEST_F(BorvTransitSheetRepositoryTest, HasSheetFollowsSavesAndDeletions) {
    EXPECT_FALSE(sheets->hasSheet("table-1").value());
    ASSERT_TRUE(sheets->save(sampleTransitSheet()).isSuccess());
    EXPECT_TRUE(sheets->hasSheet("table-1").value());
    EXPECT_FALSE(sheets->hasSheet("table-2").value());
    ASSERT_TRUE(sheets->deleteByTableId("table-1").isSuccess());
    EXPECT_FALSE(sheets->hasSheet("table-1").value());
}

TEST_F(BorvTransitSheetRepositoryTest, ASecondSheetForTheSameTableReplacesTheFirst) {
    TransitSheet second = sampleTransitSheet();
    // The sheet's own id changes while the table id stays, which shows that the table id is the
    // key. The cleared rows show that the old sheet is replaced and not merged.
    second.id = QStringLiteral("another-sheet");
    second.rows.clear();
    ASSERT_TRUE(sheets->save(sampleTransitSheet()).isSuccess());
    ASSERT_TRUE(sheets->save(second).isSuccess());
    EXPECT_EQ(sheets->getByTableId("table-1").value(), second);
}

TEST_F(BorvTransitSheetRepositoryTest, MissingRowPartsReadAsEmptyAndABadRowTimeAsTheSheetTime) {
    // "yesterday" is a text but not a time, so the sheet's time stands in for it. The empty object
    // still counts as a row, which gives a size of 2.
    storeTexts(R"({"student-1":{"subtopicValues":{"s1":"/"},"rowUpdatedAt":"yesterday"},"student-2":{}})");
    const TransitSheet sheet = *sheets->getByTableId("table-1").value();
    ASSERT_EQ(sheet.rows.size(), 2);
    const TransitStudentRow row = sheet.rows.value("student-1");
    EXPECT_EQ(row.subtopicValues.value("s1"), "/");
    EXPECT_EQ(row.tpValue, "");
    EXPECT_TRUE(row.columnNotes.isEmpty());
    EXPECT_EQ(row.rowUpdatedAt, sampleTransitSheet().sheetUpdatedAt);
}

TEST_F(BorvTransitSheetRepositoryTest, SharedValuesThatAreNoObjectReadAsNone) {
    // Each text is valid JSON, and that is enough for shared values: a list, number or null reads
    // as an empty object. Text that does not parse fails the read, as the last case of the next
    // test shows.
    for (const char* shared : {"[]", "{}", "5", "null"}) {
        SCOPED_TRACE(shared);
        storeTexts("{}", shared);
        EXPECT_EQ(sheets->getByTableId("table-1").value()->subtopicSharedFormValues, Json::object());
    }
}

TEST_F(BorvTransitSheetRepositoryTest, DamagedSheetsAreLoggedUnderTheTransitNameAndFailTheRead) {
    struct Case {
        const char* rows;
        const char* shared;
    };
    // The rows are stricter than the shared values. A value that is a number, a row that is a
    // list, rows that are a list, and a time given as a number each fail the read, as does text
    // that is not JSON in either field.
    for (const Case& row :
         {Case{R"({"s":{"subtopicValues":{"s1":5}}})", "{}"}, Case{R"({"s":[]})", "{}"}, Case{"[]", "{}"},
          Case{R"({"s":{"rowUpdatedAt":7}})", "{}"}, Case{"{", "{}"}, Case{"{}", "not json"}}) {
        SCOPED_TRACE(row.rows);
        storeTexts(row.rows, row.shared);
        // A new capture for each case keeps the count of exactly one error line from including
        // earlier cases.
        test::LogCapture logs;
        EXPECT_EQ(sheets->getByTableId("table-1").error(), RepositoryError::storageError);
        const auto lines = logs.withPrefix("BorvTransitSheetRepository.getByTableId error: ");
        ASSERT_EQ(lines.size(), 1);
        EXPECT_EQ(lines[0].component, "TransitRepo");
    }
}

TEST_F(BorvTransitSheetRepositoryTest, RowTimesAreStoredInUtcAndReadBackAsTheSameInstant) {
    TransitSheet sheet = sampleTransitSheet();
    // The value is 1,741,097,100 seconds after the epoch, which is 14:05:00 UTC on 4 March 2025.
    // It is marked as local time so that the stored text shows whether a conversion took place.
    const Timestamp local = Timestamp::fromMicrosecondsSinceEpoch(1'741'097'100'000'000, /*utc=*/false);
    sheet.rows[QStringLiteral("student-1")].rowUpdatedAt = local;
    ASSERT_TRUE(sheets->save(sheet).isSuccess());

    const Json rows = *parseJson(sheetBox()->read(borv::Key("table-1"))->rowsJson);
    EXPECT_EQ(rows["student-1"]["rowUpdatedAt"], "2025-03-04T14:05:00.000Z");
    // The instant survives but the local marking does not, so the expected value is converted to
    // UTC first.
    EXPECT_EQ(sheets->getByTableId("table-1").value()->rows.value("student-1").rowUpdatedAt, local.toUtc());
}

TEST_F(BorvTransitSheetRepositoryTest, TheWatchFollowsOnlyItsTableAndSeesDeletions) {
    std::vector<std::optional<QString>> seen;
    auto subscription =
        sheets->watchByTableId("table-1").listen([&](const std::optional<TransitSheet>& sheet) {
            seen.push_back(sheet ? std::optional(sheet->id) : std::nullopt);
        });
    // Changes are delivered in separate turns so the save and the later deletion are seen one by
    // one.
    test::deliverChanges();
    ASSERT_TRUE(sheets->save(sampleTransitSheet(QStringLiteral("table-2"))).isSuccess());
    ASSERT_TRUE(sheets->deleteByTableId("table-1").isSuccess());  // nothing stored: no event
    ASSERT_TRUE(sheets->save(sampleTransitSheet()).isSuccess());
    test::deliverChanges();
    ASSERT_TRUE(sheets->deleteByTableId("table-1").isSuccess());
    test::deliverChanges();

    // The first entry is the starting state without a sheet, then come the save and the deletion.
    // The save for "table-2" and the delete that found nothing add no entries.
    EXPECT_EQ(seen, (std::vector<std::optional<QString>>{std::nullopt, QStringLiteral("sheet-of-table-1"),
                                                         std::nullopt}));
}

}  // namespace
}  // namespace borv_transit_sheet_repository_test
}  // namespace sk
