/*
 * Compares the look of marks and keyboard focus with reference pictures, once for each combination
 * of theme and language. One test lays out form inputs with and without answers and pictures the
 * whole page. The other first walks the page's Tab stops to prove that focus changes the picture,
 * then joins a strip of each focused control into one sheet. The fixture sets the theme and
 * language before a test builds its widgets.
 */
#include "support/form_field_fixture.h"
#include "ui/fields/field_input_test_environment.h"
#include "ui/fields/legacy/legacy_field_input.h"
#include "ui/fields/legacy/selection_chip.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/texts/text_set_installer.h"
#include "ui/theme/focus_visibility.h"
#include "ui/themed_reference_image.h"
#include "ui/widgets/buttons/switch_button.h"
#include "ui/widgets/buttons/toggle_text_button.h"
#include "ui/widgets/icons/material_icon.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace sk {
namespace marks_and_focus_look_test {
namespace {

// Each test runs in its look's theme and language.
class MarksAndFocusLookTest : public ::testing::TestWithParam<test::Look> {
protected:
    // The theme is installed in the initialiser list and the language in the body, both before the
    // test body creates a widget that might read them.
    MarksAndFocusLookTest() : theme_(GetParam().dark) { texts_.use(test::localeOf(GetParam().malay)); }

    ::testing::AssertionResult matchesReference(const QImage& shot, const QString& name) const {
        return test::matchesThemedReference(shot, name, GetParam().dark, GetParam().malay);
    }

private:
    // Destroyed after texts_, and both outlive the widgets, which are local to the test bodies.
    const test::InstalledTheme theme_;
    TextSetInstaller texts_;
};

// The inputs that show a mark, on a form card's surface: radio and checkbox groups, a checkbox,
// a toggle and sliders, each with and without an answer, and a locked one.
TEST_P(MarksAndFocusLookTest, EveryMarkStandsOutOnItsCard) {
    // Declared before the page, so it is destroyed after the inputs that were built with it.
    test::FieldInputTestEnvironment env;
    QWidget page;
    page.setAutoFillBackground(true);
    page.setBackgroundRole(QPalette::Base);
    auto* column = new QVBoxLayout(&page);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    const auto add = [&](FormFieldType type, const char* options, std::optional<Json> value,
                         FieldDisplayMode mode = FieldDisplayMode::fill) {
        FieldInputArgs args;
        args.field = test::fieldWithOptions(type, options);
        // The count is read before the input joins the layout, so the ids run f0, f1, f2 and so on
        // without a repeat.
        args.field.id = QStringLiteral("f%1").arg(column->count());
        args.field.label = QStringLiteral("Subjects");
        args.value = std::move(value);
        args.mode = mode;
        // The arguments are moved away here, so args must not be read afterwards.
        column->addWidget(buildLegacyFieldInput(std::move(args), env.environment, &page));
    };
    using enum FormFieldType;
    add(radioGroup, R"({"choices": ["Yes", "No", "Not sure"]})", Json("No"));
    add(checkboxGroup, R"({"choices": ["Reading", "Writing", "Drawing"]})", Json::parse(R"(["Reading", "Drawing"])"));
    add(checkbox, R"({"checkedLabel": "Signed by a parent"})", Json(false));
    add(checkbox, R"({"checkedLabel": "Signed by a parent"})", Json(true));
    add(toggle, R"({"toggleName": "Present"})", Json(true));
    add(slider, R"({"min": 0, "max": 10, "step": 1})", Json(3));
    // No value at all, which differs from an answer of 0: the slider has to show that it is
    // unanswered.
    add(slider, R"({"min": 0, "max": 10, "step": 1})", std::nullopt);
    add(radioGroup, R"({"choices": ["Yes", "No"]})", Json("Yes"), FieldDisplayMode::locked);
    column->addStretch(1);
    // The width is fixed and the height comes from the size hint, so this has to follow the last
    // add().
    page.resize(420, page.sizeHint().height());
    page.show();
    QApplication::processEvents();
    // Showing a window can give one of its inputs the focus, and its focus look would then end up
    // in the picture. The pointer is null when nothing has the focus.
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
    QApplication::processEvents();
    EXPECT_TRUE(matchesReference(page.grab().toImage(), "field_marks"));
}

// One of each kind of control a teacher reaches by Tab, each pictured with the keyboard focus on
// it, one under the other.
TEST_P(MarksAndFocusLookTest, EveryKindOfControlShowsItsFocus) {
    QWidget page;
    page.setAutoFillBackground(true);
    page.setBackgroundRole(QPalette::Base);
    auto* column = new QVBoxLayout(&page);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(14);
    auto* push = new QPushButton(QStringLiteral("Save"));
    auto* tool = new QToolButton;
    tool->setIcon(materialIcon(u"more_vert", page.palette().color(QPalette::WindowText)));
    tool->setAutoRaise(true);
    auto* off = new ToggleTextButton(materialIcon(u"push_pin", page.palette().color(QPalette::PlaceholderText)),
                                     QStringLiteral("Pinned"));
    auto* on = new ToggleTextButton(materialIcon(u"check_circle", page.palette().color(QPalette::PlaceholderText)),
                                    QStringLiteral("Active"));
    // The same kind of button appears selected and unselected, since its focus must show in both
    // states.
    on->setSelected(true);
    auto* chip = new SelectionChip(SelectionChip::Kind::choice, QStringLiteral("Not sure"), 200, true);
    auto* checkBox = new QCheckBox(QStringLiteral("Signed by a parent"));
    auto* radio = new QRadioButton(QStringLiteral("Yes"));
    radio->setChecked(true);
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setRange(0, 10);
    slider->setValue(4);
    auto* line = new QLineEdit(QStringLiteral("4 Bestari"));
    auto* tabs = new QTabBar;
    tabs->setObjectName(QStringLiteral("pageTabs"));
    tabs->addTab(QStringLiteral("Students"));
    tabs->addTab(QStringLiteral("History"));
    tabs->setDrawBase(false);
    tabs->setExpanding(false);
    auto* toggle = new SwitchButton;
    auto* spin = new QSpinBox;
    spin->setRange(0, 100);
    spin->setValue(40);
    auto* combo = new QComboBox;
    combo->addItems({QStringLiteral("Term 1"), QStringLiteral("Term 2")});
    // A list taller than its box, so that its scroll bar shows, with its second row chosen.
    auto* list = new QListWidget;
    for (int row = 1; row <= 8; ++row) list->addItem(QStringLiteral("Pupil %1").arg(row));
    list->setCurrentRow(1);
    list->setFixedSize(200, 96);
    // This list sets the order on the page and in the sheet. A new control has to be added here to
    // be laid out and pictured.
    const QList<QWidget*> controls{push, tool, off, on, chip, checkBox, radio, slider, line, tabs, toggle, spin, combo, list};
    // The controls were made without a parent; adding them to the page's layout makes the page
    // their owner, which deletes them at the end.
    for (QWidget* control : controls) column->addWidget(control, 0, Qt::AlignLeft);
    column->addStretch(1);
    page.resize(360, page.sizeHint().height());
    page.show();
    // Qt reports a focus widget only for the active window. Without this the walk below would find
    // none, stop at once and return an empty list, which looks like success.
    QApplication::setActiveWindow(&page);
    QApplication::processEvents();

    // Runs before the pictures are taken, so a control without visible focus is named here and not
    // just seen as a difference in the sheet.
    EXPECT_EQ(test::windowTabStopsWithoutVisibleFocus(page), QStringList());

    QList<QImage> shots;
    int height = 0;
    for (QWidget* control : controls) {
        // The Tab reason matters: widgets and styles can show focus gained from the keyboard
        // differently from focus gained by a click.
        control->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        // Takes in 6 px around the control, where a focus ring may stand. The column's 14 px
        // spacing keeps the next control out of the strip.
        const QRect around = QRect(control->mapTo(&page, QPoint(0, 0)), control->size()).adjusted(-6, -6, 6, 6);
        // Only the top and height of that rectangle are used; each strip spans the full page
        // width, so the strips line up in the sheet.
        shots << page.grab(QRect(0, around.top(), page.width(), around.height())).toImage();
        height += shots.back().height();
    }
    QImage sheet(page.width() * shots.front().devicePixelRatio(), height * shots.front().devicePixelRatio(),
                 QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it is cleared before the strips are drawn.
    sheet.fill(Qt::transparent);
    QPainter painter(&sheet);
    int top = 0;
    for (const QImage& shot : shots) {
        painter.drawImage(QPoint(0, top), shot);
        top += shot.height();
    }
    // Painting must be finished before the sheet is read for the comparison.
    painter.end();
    EXPECT_TRUE(matchesReference(sheet, "focus_on_each_control"));
}

// Both tests run for every look in the list, so a deliberate change of appearance affects the
// references of all of them.
INSTANTIATE_TEST_SUITE_P(Looks, MarksAndFocusLookTest, ::testing::ValuesIn(test::kAllLooks), test::lookCaseName);

}  // namespace
}  // namespace marks_and_focus_look_test
}  // namespace sk
