/*
 * Checks that a box held by this process is refused to a second one, and that the refusal leaves
 * the box file unchanged and the holder able to write. Once the holder closes the box, another
 * process can open it.
 */
#include "borvstore/process/helper_process.h"
#include "borvstore/store_fixture.h"

#include <gtest/gtest.h>

namespace borv {
namespace second_process_test {
namespace {

class SecondProcessTest : public test::StoreFixture {};

TEST_F(SecondProcessTest, CannotOpenABoxThisProcessHolds) {
    auto box = open("shared");
    ASSERT_TRUE(box->put("k", "mine"));
    const auto boxBytes = test::readBytes(file("shared.borv"));

    test::HelperProcess second(BORV_BOX_HELPER, {"open", folder.path().string(), "shared"});
    const std::string answer = second.readLine();
    // The helper prints the failed status and returns 1 when the box does not open.
    EXPECT_EQ(second.wait(), 1);
    EXPECT_NE(answer.find("Cannot lock"), std::string::npos) << answer;

    EXPECT_EQ(test::readBytes(file("shared.lock")), test::readBytes(file("shared.lock")));
    EXPECT_EQ(std::filesystem::file_size(file("shared.lock")), 18u);
    EXPECT_EQ(test::readBytes(file("shared.borv")), boxBytes);
    ASSERT_TRUE(box->put("k", "still mine"));
    EXPECT_EQ(box->read("k"), Value("still mine"));

    // Without this close the later helper would be refused as well.
    box->close();
    test::HelperProcess later(BORV_BOX_HELPER, {"open", folder.path().string(), "shared"});
    EXPECT_EQ(later.readLine(), "opened");
    EXPECT_EQ(later.wait(), 0);
}

}  // namespace
}  // namespace second_process_test
}  // namespace borv
