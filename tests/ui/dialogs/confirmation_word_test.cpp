/*
 * Checks the rule that compares a typed word with the required one, and the sequence that asks for
 * three confirmations and stops at the first refusal.
 */
#include "ui/dialogs/confirmation_word.h"

#include <gtest/gtest.h>

namespace sk {
namespace confirmation_word_test {
namespace {

TEST(ConfirmationWordTest, AcceptsOnlyTheTrimmedExactWord) {
    struct Case {
        QString typed, word;
        ConfirmationWordCheck expected;
    };
    const std::vector<Case> cases = {
        {"DELETE", "DELETE", {true, false}},
        {"  DELETE\t", "DELETE", {true, false}},
        {"delete", "DELETE", {false, true}},
        {"Delete", "DELETE", {false, true}},
        {"DELETE.", "DELETE", {false, true}},
        {"   ", "DELETE", {false, true}},
        {"", "DELETE", {false, false}},
        {"PADAM", "PADAM", {true, false}},
        {"DELETE", "PADAM", {false, true}},
        {"padam", "PADAM", {false, true}},
    };
    // The first expected flag marks a match, the second a mismatch to report. Blanks around the
    // word are trimmed, but case counts. Three spaces are reported as wrong, while an empty field
    // sets neither flag.
    for (const Case& c : cases) {
        EXPECT_EQ(checkConfirmationWord(c.typed, c.word), c.expected) << c.typed.toStdString();
    }
}

TEST(ConfirmationWordTest, ThreeStepsStopAtTheFirstStepNotConfirmed) {
    std::vector<int> asked;
    EXPECT_FALSE(confirmInThreeSteps([&](int step) {
        asked.push_back(step);
        // Refusing step 2 must keep step 3 from being asked, so the recorded steps are 1 and 2.
        return step != 2;
    }));
    EXPECT_EQ(asked, (std::vector<int>{1, 2}));

    asked.clear();
    EXPECT_TRUE(confirmInThreeSteps([&](int step) {
        asked.push_back(step);
        return true;
    }));
    EXPECT_EQ(asked, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace confirmation_word_test
}  // namespace sk
