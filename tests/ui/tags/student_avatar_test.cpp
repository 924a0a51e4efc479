#include "ui/tags/student_avatar.h"

#include "ui/colour/student_colors.h"

#include <gtest/gtest.h>

namespace sk {
namespace student_avatar_test {
namespace {

StudentAvatarLook studentInClass(double radius) {
    StudentAvatarLook look;
    look.studentId = QStringLiteral("1760000000000000_3");
    look.displayName = QStringLiteral("Nur Aisyah binti Hassan");
    look.classScopeId = QStringLiteral("class-4b");
    look.rosterPosition = 3;
    look.radius = radius;
    return look;
}

TEST(StudentAvatar, TheBadgeLineFollowsTheSizeWithinItsBoundsUnlessABorderIsAsked) {
    const std::pair<double, double> cases[] = {{16, 2.56}, {10, 1.75}, {25, 3.25}, {20, 3.2}};
    for (const auto& [radius, width] : cases) EXPECT_DOUBLE_EQ(studentAvatarLineWidth(studentInClass(radius)), width) << radius;
    StudentAvatarLook bordered = studentInClass(16);
    bordered.showBorder = true;
    bordered.borderWidth = 5;
    EXPECT_DOUBLE_EQ(studentAvatarLineWidth(bordered), 5);
}

TEST(StudentAvatar, AStudentWithoutColourOrCodeShowsItsNameInItsGeneratedColour) {
    StudentAvatarLook look = studentInClass(20);
    EXPECT_EQ(studentAvatarLabel(look), look.displayName);
    EXPECT_EQ(studentAvatarColor(look), generateStudentDefaultColor("class-4b", look.displayName, 3));
    look.studentCode = QStringLiteral("   ");
    EXPECT_EQ(studentAvatarLabel(look), look.displayName) << "a blank code counts as none";
    look.studentCode = QStringLiteral(" S07 ");
    EXPECT_EQ(studentAvatarLabel(look), "S07");
    look.color = 0xFF2E7D32;
    EXPECT_EQ(studentAvatarColor(look).rgba(), 0xFF2E7D32u);
}

}  // namespace
}  // namespace student_avatar_test
}  // namespace sk
