/*
 * Checks the titles of templates, snapshots and groups, which append the version as " - v" and a
 * number, and the text a group's avatar is made from.
 */
#include "domain/text/title_format.h"

#include <gtest/gtest.h>

namespace sk {
namespace title_format_test {
namespace {

TEST(TitleFormat, TemplateTitlesCarryTheVersion) {
    FormTemplate formTemplate;
    formTemplate.title = QStringLiteral("Weekly check");
    formTemplate.version = 1;
    EXPECT_EQ(formatTemplateTitle(formTemplate), QStringLiteral("Weekly check - v1"));
    formTemplate.title.clear();
    // An empty title is not replaced; the separator and version remain, with the leading blank.
    EXPECT_EQ(formatTemplateTitle(formTemplate), QStringLiteral(" - v1"));
    EXPECT_EQ(formatGroupTitleWithVersion(QStringLiteral("Attendance"), 3),
              QStringLiteral("Attendance - v3"));
}

TEST(TitleFormat, SnapshotTitleShowsAVersionOnlyWhenItHasOne) {
    TemplateSnapshot snapshot;
    snapshot.title = QStringLiteral("Reading");
    EXPECT_EQ(formatTemplateSnapshotTitle(snapshot), QStringLiteral("Reading"));
    // Zero is a version like another: what hides the suffix is an unset version, as in the check
    // above.
    snapshot.version = 0;
    EXPECT_EQ(formatTemplateSnapshotTitle(snapshot), QStringLiteral("Reading - v0"));
}

struct AvatarCase {
    std::optional<const char*> code;
    const char* expected;
};

TEST(TitleFormat, GroupTitleAndAvatarSource) {
    Group group;
    group.name = QStringLiteral("Colours");
    group.version = 4;
    EXPECT_EQ(formatGroupTitle(group), QStringLiteral("Colours - v4"));
    // A missing, empty or blank code gives way to the group's name. A code with visible characters
    // is used as stored, so " ab " keeps its blanks.
    const AvatarCase cases[] = {
        {std::nullopt, "Colours"}, {"  ", "Colours"}, {"", "Colours"}, {" ab ", " ab "}};
    for (const AvatarCase& c : cases) {
        group.code = c.code ? std::optional<QString>(QString::fromUtf8(*c.code)) : std::nullopt;
        EXPECT_EQ(groupAvatarSource(group), QString::fromUtf8(c.expected)) << c.code.value_or("none");
    }
}

}  // namespace
}  // namespace title_format_test
}  // namespace sk
