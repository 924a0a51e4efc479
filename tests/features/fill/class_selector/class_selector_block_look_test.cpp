#include "features/fill/class_selector/class_selector_block_fixture.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/texts/text_set_installer.h"
#include "ui/themed_reference_image.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace sk {
namespace class_selector_block_look_test {
namespace {

using test::fieldOf;
using test::templateOf;

class ClassSelectorBlockLook : public test::ClassSelectorBlockFixture, public ::testing::WithParamInterface<test::Look> {
protected:
    QImage shot() {
        if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
        QApplication::processEvents();
        return block->grab().toImage();
    }
};

TEST_P(ClassSelectorBlockLook, ANumericClassOfFiveLooksAsDesigned) {
    const test::Look look = GetParam();
    const test::InstalledTheme theme(look.dark);
    TextSetInstaller texts;
    texts.use(test::localeOf(look.malay));
    const QStringList ids = storeStudents("c1", {"Aina binti Ali", "Badrul Hisham", "Chong Wei Ling", "Devi a/p Raman",
                                                 "Eshan Kumar"},
                                          {"7", "12", "", "3", "A15"});
    start(templateOf("t1", {fieldOf("cs", FormFieldType::classSelector,
                                    R"({"version":3,"fieldType":"numeric","label":"Marks","required":true,)"
                                    R"("showStudentId":true,"settings":{"suffix":"%"}})")}));
    fill().selectClass("c1");
    fill().updateStudentValue(ids.at(0), "field", Json(78));
    fill().updateStudentValue(ids.at(1), "field", Json(64.5));
    hostFill(560);
    ASSERT_TRUE(listsRows(5));
    EXPECT_TRUE(test::matchesThemedReference(shot(), "class_selector_numeric_class_of_five", look.dark, look.malay));
}

INSTANTIATE_TEST_SUITE_P(AllLooks, ClassSelectorBlockLook, ::testing::ValuesIn(test::kAllLooks), test::lookCaseName);

}  // namespace
}  // namespace class_selector_block_look_test
}  // namespace sk
