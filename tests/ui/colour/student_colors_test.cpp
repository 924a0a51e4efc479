/*
 * Checks which colour stands for a student. The order is the chosen colour, then the stored
 * default, then one generated from class, name and sort order, and last a palette colour picked by
 * the student's id. The last step is what remains when the class or the sort order is missing, as
 * generating needs both.
 */
#include "ui/colour/student_colors.h"

#include "domain/entities/student_default_color.h"
#include "ui/colour/color_palettes.h"
#include "ui/colour/color_values.h"

#include <gtest/gtest.h>

namespace sk {
namespace student_colors_test {
namespace {

TEST(StudentColorsTest, TheGeneratedColourIsTheColourOfTheDefaultValue) {
    EXPECT_EQ(colorToArgb32(
                  generateStudentDefaultColor(QStringLiteral("class-7"), QStringLiteral("ali bin abu"), 3)),
              generateStudentDefaultColorValue(QStringLiteral("class-7"), QStringLiteral("ali bin abu"), 3));
}

TEST(StudentColorsTest, ResolveTakesTheFirstColourThatApplies) {
    const QString cls = QStringLiteral("class-7");
    const QString name = QStringLiteral("Ali Abu");
    const QString id = QStringLiteral("student-1");
    const QColor chosen(0x123456);
    EXPECT_EQ(resolveStudentColor(cls, name, chosen, 3, id, 0xFF00FF00), chosen);
    // An invalid QColor means that nothing was chosen, so the stored default is next, even though
    // class and sort order would allow a generated one.
    EXPECT_EQ(colorToArgb32(resolveStudentColor(cls, name, QColor(), 3, id, 0xFF00FF00)), 0xFF00FF00u);
    // Without a sort order, and below without a class, nothing can be generated and the id becomes
    // the seed.
    EXPECT_EQ(resolveStudentColor(cls, name, QColor(), std::nullopt, id), getConsistentColor(id));
    EXPECT_EQ(resolveStudentColor(std::nullopt, name, QColor(), 3, id), getConsistentColor(id));
    EXPECT_EQ(colorToArgb32(resolveStudentColor(cls, name, QColor(), 3, id)),
              generateStudentDefaultColorValue(cls, name, 3));
}

TEST(StudentColorsTest, AStudentIsShownInItsChosenElseStoredElseGeneratedColour) {
    Student student;
    student.id = QStringLiteral("student-1");
    student.classGroupId = QStringLiteral("class-7");
    student.displayName = QStringLiteral("Ali Abu");
    student.sortOrder = 3;
    // The fields are filled in from the weakest source to the strongest, so each new one has to
    // override the result before it.
    EXPECT_EQ(colorToArgb32(resolveStudentDisplayColor(student)),
              generateStudentDefaultColorValue(student.classGroupId, student.displayName, 3));
    student.defaultColorValue = 0xFF00FF00;
    EXPECT_EQ(colorToArgb32(resolveStudentDisplayColor(student)), 0xFF00FF00u);
    student.color = 0xFF123456;
    EXPECT_EQ(colorToArgb32(resolveStudentDisplayColor(student)), 0xFF123456u);
}

}  // namespace
}  // namespace student_colors_test
}  // namespace sk
