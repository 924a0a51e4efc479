#include "borvstore/backend/fixture_entries.h"
#include "borvstore/faulty_file_system.h"
#include "borvstore/store_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace borv {
namespace earlier_files_test {
namespace {

using Entries = std::vector<std::pair<std::string, Value>>;
using test::entriesOf;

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
    EXPECT_EQ(entriesOf(*box), (Entries{{"7", "seven"}, {"a", 10}, {"c", 30}, {"d", "four"}}));
    EXPECT_EQ(box->deletedEntries(), 3u);
}

// before_the_frame_index.borv is a box file as the engine wrote it before boxes had a frame index
// (a box file's bytes are the same today). The first open reads it frame by frame and adds the
// index beside it, leaving its bytes as they were; from then on it opens from the index alone and
// reads the same.
TEST_F(EarlierFilesTest, ABoxFileFromBeforeTheFrameIndexGainsOneAndReadsTheSameThrough) {
    const std::filesystem::path fixture = std::filesystem::path(BORV_FIXTURES) / "before_the_frame_index.borv";
    const Entries expected = {{"3", "tiga"}, {"aisyah", "Aisyah binti Ahmad"}, {"note", "Sangat baik"},
                              {"ratio", 0.75}, {"score", 85}};
    auto today = open("written_today");
    ASSERT_TRUE(today->put("aisyah", "Aisyah binti Ahmad"));
    ASSERT_TRUE(today->put("score", 72));
    ASSERT_TRUE(today->put("b", "Bala"));
    ASSERT_TRUE(today->put(3u, "three"));
    ASSERT_TRUE(today->put("score", 85));
    ASSERT_TRUE(today->deleteKey("b"));
    ASSERT_TRUE(today->put("note", "Sangat baik"));
    ASSERT_TRUE(today->put("ratio", 0.75));
    ASSERT_TRUE(today->put(3u, "tiga"));
    EXPECT_EQ(test::readBytes(file("written_today.borv")), test::readBytes(fixture))
        << "the fixture is what the engine writes";

    copyFixture("before_the_frame_index");
    ASSERT_FALSE(std::filesystem::exists(file("before_the_frame_index.index")));
    auto box = open("before_the_frame_index");
    EXPECT_EQ(entriesOf(*box), expected);
    EXPECT_EQ(box->deletedEntries(), 3u);
    EXPECT_TRUE(std::filesystem::exists(file("before_the_frame_index.index")));
    box->close();
    EXPECT_EQ(test::readBytes(file("before_the_frame_index.borv")), test::readBytes(fixture));

    auto files = std::make_shared<test::FaultyFileSystem>();
    files->failReadsOf = "before_the_frame_index.borv";
    reopen(files);
    box = open("before_the_frame_index");
    ASSERT_NE(box, nullptr) << "opened from the index alone";
    EXPECT_EQ(box->deletedEntries(), 3u);
    files->failReadsOf.clear();
    EXPECT_EQ(entriesOf(*box), expected);
    EXPECT_TRUE(log.lines.empty());
}

}  // namespace
}  // namespace earlier_files_test
}  // namespace borv
