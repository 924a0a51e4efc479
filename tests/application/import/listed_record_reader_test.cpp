#include "application/import/listed_record_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace sk {
namespace {

// Far more records than are read ahead, so that adding waits for the first batches on the way.
constexpr int kRecords = 5'000;

std::string recordWithId(const std::string& id) {
    return R"({"id":")" + id +
           R"(","savedAt":"2025-03-04T14:05:00.000Z","status":"complete","template":{"title":"Quiz","fields":[]},)"
           R"("students":[],"values":{}})";
}

// An element's text: a record that passes the checks and reads, one that fails them, or no JSON.
std::string textOf(int index) {
    if (index % 1'000 == 999) return R"({"id": tru})";
    if (index % 100 == 7) return recordWithId("x");
    return recordWithId("3f2b8c1e-9a4d-4c1b-8e2f-" + std::to_string(100'000'000'000 + index));
}

// What each reading says, in the order handed on: "read <id tail>", "checks <n>" or "no JSON".
std::vector<std::string> readingsOf(int stopAfter) {
    std::vector<std::string> seen;
    ListedRecordReader reader(QStringLiteral("file.krcd"), [&](ListedRecordReading reading) {
        if (reading.syntaxError)
            seen.push_back("no JSON");
        else if (!reading.checkErrors.isEmpty())
            seen.push_back("checks " + std::to_string(reading.checkErrors.size()));
        else if (reading.parsed && reading.parsed->isSuccess())
            seen.push_back("read " + reading.parsed->value().recordId.right(3).toStdString());
        else
            seen.push_back("refused");
        return static_cast<int>(seen.size()) < stopAfter;
    });
    for (int index = 0; index < kRecords; ++index) reader.add(textOf(index));
    reader.finish();
    return seen;
}

std::vector<std::string> expectedReadings(int count) {
    std::vector<std::string> expected;
    for (int index = 0; index < count; ++index) {
        if (index % 1'000 == 999)
            expected.push_back("no JSON");
        else if (index % 100 == 7)
            expected.push_back("checks 1");
        else
            expected.push_back("read " + std::to_string(index % 1'000 + 1'000).substr(1));
    }
    return expected;
}

TEST(ListedRecordReaderTest, HandsOnEveryReadingInTheRecordsOrderAndStopsWhenAsked) {
    EXPECT_EQ(readingsOf(kRecords + 1), expectedReadings(kRecords));
    for (const int stopAfter : {1, 63, 64, 65, 2'500})
        EXPECT_EQ(readingsOf(stopAfter), expectedReadings(stopAfter)) << stopAfter;
}

TEST(ListedRecordReaderTest, ARecordReadsWithTheOverrideAndItsChecksNameItsIndex) {
    std::vector<ListedRecordReading> readings;
    ListedRecordReader reader(QStringLiteral("file.krcd"), [&](ListedRecordReading reading) {
        readings.push_back(std::move(reading));
        return true;
    });
    reader.add(textOf(0));
    reader.add(recordWithId("x"));
    reader.finish();
    ASSERT_EQ(readings.size(), 2u);
    ASSERT_TRUE(readings[0].parsed && readings[0].parsed->isSuccess());
    EXPECT_EQ(readings[0].parsed->value().record.sourceReference, QStringLiteral("file.krcd"));
    ASSERT_FALSE(readings[1].checkErrors.isEmpty());
    EXPECT_EQ(importErrorMessage(readings[1].checkErrors[0]),
              QStringLiteral("Invalid value at records[1].id: Invalid UUID format"));
    EXPECT_FALSE(readings[1].parsed.has_value());
}

TEST(ListedRecordReaderTest, HoldsNoMoreRecordsThanItsBoundHoweverSlowlyTheyAreTaken) {
    // The records handed on are taken slowly (each waits a little, as storing one does), so that
    // the workers could read far ahead; what was added and not yet handed on never exceeds the bound.
    std::size_t added = 0;
    std::size_t delivered = 0;
    std::size_t mostHeld = 0;
    ListedRecordReader reader(std::nullopt, [&](ListedRecordReading) {
        ++delivered;
        if (delivered % 64 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return true;
    });
    for (int index = 0; index < kRecords; ++index) {
        reader.add(recordWithId("3f2b8c1e-9a4d-4c1b-8e2f-" + std::to_string(100'000'000'000 + index)));
        ++added;
        mostHeld = std::max(mostHeld, added - delivered);
    }
    reader.finish();
    EXPECT_EQ(delivered, static_cast<std::size_t>(kRecords));
    EXPECT_LE(mostHeld, ListedRecordReader::kMostRecordsHeld);
    EXPECT_GE(mostHeld, ListedRecordReader::kRecordsPerBatch);  // it did read ahead
}

}  // namespace
}  // namespace sk
