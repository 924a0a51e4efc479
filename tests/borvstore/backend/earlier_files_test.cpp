#include "borvstore/backend/fixture_entries.h"
#include "borvstore/store_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace borv {
namespace earlier_files_test {
namespace {

class EarlierFilesTest : public test::StoreFixture {
protected:
    // Copies a fixture into the store's folder, under the name of the box.
    void copyFixture(const std::string& box) {
        std::filesystem::copy_file(std::filesystem::path(BORV_FIXTURES) / (box + ".borv"), file(box + ".borv"));
    }
};

// every_value_kind.borv was written by the engine before its load and write paths were reworked.
TEST_F(EarlierFilesTest, AFileOfEveryValueKindOpensTheSameAndIsWrittenTheSameToday) {
    copyFixture("every_value_kind");
    auto box = open("every_value_kind");
    const auto entries = test::fixtureEntries();
    EXPECT_EQ(box->length(), entries.size());
    for (const auto& [key, value] : entries) EXPECT_EQ(box->read(key), value) << key.toString();
    EXPECT_TRUE(log.lines.empty());

    auto today = open("written_today");
    for (const auto& [key, value] : entries) ASSERT_TRUE(today->put(key, value)) << key.toString();
    EXPECT_EQ(test::readBytes(file("written_today.borv")),
              test::readBytes(std::filesystem::path(BORV_FIXTURES) / "every_value_kind.borv"));
}

TEST_F(EarlierFilesTest, OverwritesAndDeletionsOfAnEarlierFileReadAsBefore) {
    copyFixture("overwrites_and_deletions");
    auto box = open("overwrites_and_deletions");
    std::vector<std::pair<std::string, Value>> entries;
    for (const FramePtr& frame : box->frames()) entries.emplace_back(frame->key.toString(), box->value(frame));
    EXPECT_EQ(entries, (std::vector<std::pair<std::string, Value>>{{"7", "seven"}, {"a", 10}, {"c", 30}, {"d", "four"}}));
    EXPECT_EQ(box->deletedEntries(), 3u);
}

}  // namespace
}  // namespace earlier_files_test
}  // namespace borv
