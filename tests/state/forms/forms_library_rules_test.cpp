/*
 * Checks two small rules of the forms library: which form the tutorial for opening a form points
 * at, and which class a table form resumes with. Both are called as plain functions on hand-made
 * values.
 */
#include "state/forms/forms_library_rules.h"

#include <gtest/gtest.h>

namespace sk {
namespace forms_library_rules_test {
namespace {

FormTemplate form(const char* id, bool pinned = false, bool deleted = false) {
    FormTemplate made;
    made.id = QString::fromLatin1(id);
    made.isPinned = pinned;
    if (deleted) made.deletedAt = Timestamp::fromMicrosecondsSinceEpoch(1, true);
    return made;
}

TEST(OpenFormTutorialTarget, TheFirstFormNeitherPinnedNorDeletedElseTheFirstAndNoneForNoForms) {
    EXPECT_EQ(selectOpenFormTutorialTargetTemplateId({}), std::nullopt);
    // The first two are passed over, one as pinned and one as deleted, which leaves "open".
    EXPECT_EQ(selectOpenFormTutorialTargetTemplateId({form("pinned", true), form("gone", false, true), form("open")}),
              "open");
    // With no form that qualifies, the first one is taken although it is pinned.
    EXPECT_EQ(selectOpenFormTutorialTargetTemplateId({form("pinned", true), form("gone", false, true)}), "pinned");
}

struct ResumeCase {
    const char* what;
    std::optional<QString> resume;
    std::optional<QString> newClassId;
    std::optional<QString> expected;
};

// A class is given back only if the flag is exactly "1" and the id names a class in the list;
// being archived does not rule it out.
TEST(TableFormResume, TakesOnlyAClassOfTheStoreWhenTheResumeIsAsked) {
    ClassGroup archived;
    archived.id = "c1";
    archived.archived = true;
    const std::vector<ClassGroup> classes = {archived};
    const ResumeCase cases[] = {
        {"a class of the store, archived too", "1", "c1", "c1"},
        {"no resume asked", std::nullopt, "c1", std::nullopt},
        {"a resume flag other than 1", "true", "c1", std::nullopt},
        {"no class id", "1", std::nullopt, std::nullopt},
        {"an empty class id", "1", "", std::nullopt},
        {"an id that names no class", "1", "c9", std::nullopt},
    };
    for (const ResumeCase& row : cases)
        EXPECT_EQ(tableFormResumeClassId(row.resume, row.newClassId, classes), row.expected) << row.what;
}

}  // namespace
}  // namespace forms_library_rules_test
}  // namespace sk
