/*
 * Checks the rows builderInfoRows makes from a FormBuilderState and the drawer that shows them on
 * the builder page. The row tests need no widget: they build a state, ask for its rows and compare
 * label, value and tap handler. The drawer tests open a whole builder screen from the fixture,
 * open the drawer through the screen or its controller, and call step() before reading the widget
 * so that the page can follow the state. Time zone, language and theme are set before the code
 * that reads them runs.
 */
#include "features/builder/builder_info_drawer.h"

#include "features/builder/builder_page.h"
#include "features/builder/form_builder_screen_fixture.h"
#include "support/time_zone_guard.h"
#include "ui/drawers/form_info_drawer_shell.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/texts/text_set_installer.h"
#include "ui/themed_reference_image.h"
#include "ui/widgets/text/elided_text_label.h"

#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace builder_info_drawer_test {
namespace {

// The comparable part of a row. Two std::function objects cannot be compared with each other, so
// only whether a tap handler is set is kept.
struct ShownRow {
    QString label;
    QString value;
    // False by default, so an expected row written with two values, such as {"Code", "FRM"}, also
    // demands that the row has no tap handler.
    bool tappable = false;
    bool operator==(const ShownRow&) const = default;
};
// GoogleTest finds this by its name and argument type and uses it to print rows readably when a
// comparison fails.
void PrintTo(const ShownRow& row, std::ostream* out) {
    *out << row.label.toStdString() << "=" << row.value.toStdString() << (row.tappable ? " (tap)" : "");
}

QList<ShownRow> shown(const QList<FormInfoDetailRowData>& rows) {
    QList<ShownRow> out;
    for (const FormInfoDetailRowData& row : rows) out.push_back({row.label, row.value, bool(row.onTap)});
    return out;
}

// Does nothing when called but is not empty, so a row without a handler means that builderInfoRows
// withheld it, not that it was given none.
const std::function<void()> kOpen = [] {};

TEST(BuilderInfoRowsTest, ANewFormReadsVersionOneWithoutTimesOrAuthorAction) {
    FormBuilderState state;
    EXPECT_EQ(shown(builderInfoRows(state, kOpen)),
              QList<ShownRow>({{"Form Name", "Not filled"},
                               {"Code", "FRM"},
                               {"Version", "v1"},
                               {"Author Name", "Not filled"},
                               {"Fields", "0 fields"}}));
    // ShownRow leaves the icon out, so the author row, at index 3, is checked for it separately.
    EXPECT_FALSE(builderInfoRows(state, kOpen)[3].trailingIcon);
}

TEST(BuilderInfoRowsTest, AStoredFormWithABlankAuthorReadsAnonymousInBothLanguagesAndOpensTheHistory) {
    // Pins local time to UTC+8, whatever the machine uses: 06:30 UTC becomes 2:30 PM in the rows
    // below.
    const test::TimeZoneGuard zone("Asia/Kuala_Lumpur");
    FormBuilderState state;
    state.title = "  weekly progress report ";
    state.code = "wp";
    // Only spaces. The stored form must show "Anonymous" here, where a new form with no author
    // shows "Not filled".
    state.authorName = "   ";
    state.version = 3;
    state.createdAt = *Timestamp::parseIso8601(u"2025-01-05T06:30:00Z");
    state.updatedAt = *Timestamp::parseIso8601(u"2025-02-01T01:05:00Z");
    state.fields.push_back(FormField());
    state.revisionHistory.push_back(FormTemplateRevision());
    for (const bool malay : {false, true}) {
        SCOPED_TRACE(malay);
        TextSetInstaller texts;
        texts.use(test::localeOf(malay));
        // Made again for each language, after its texts are installed, because the labels are
        // plain strings fixed when the rows are made.
        const QList<FormInfoDetailRowData> rows = builderInfoRows(state, kOpen);
        // Stops here on a wrong count, since the indexes below would run past a shorter list. The
        // seven are a new form's five rows plus the two times, which stand before the field count.
        ASSERT_EQ(rows.size(), 7);
        EXPECT_EQ(rows[0].value, "weekly progress report");
        EXPECT_EQ(rows[1].value, "WP") << "a code typed in lower case shows upper-cased";
        EXPECT_EQ(rows[2].value, "v3");
        EXPECT_EQ(rows[3].value, "Anonymous");
        EXPECT_TRUE(rows[3].onTap);
        EXPECT_EQ(rows[3].trailingIcon, "timeline");
        EXPECT_EQ(rows[4].value, "5 Jan 2025, 2:30 PM") << "local time";
        EXPECT_EQ(rows[5].value, "1 Feb 2025, 9:05 AM");
        EXPECT_EQ(rows[6].label, malay ? "Medan" : "Fields");
        EXPECT_EQ(rows[6].value, malay ? "1 medan" : "1 fields");
    }
    // With no code left, the initials of the name are used: "weekly progress report" gives WPR.
    state.code.clear();
    EXPECT_EQ(builderInfoRows(state, kOpen)[1].value, "WPR") << "a cleared code shows the one made from the name";
}

class BuilderInfoDrawerTest : public test::FormBuilderScreenFixture {
protected:
    FormTemplate storedForm() {
        CreateFormTemplateInput input;
        input.title = "Weekly Progress Report";
        input.description = "How each pupil did this week.\nFilled every Friday.";
        for (int i = 0; i < 3; ++i) {
            FormField field;
            field.id = QStringLiteral("f%1").arg(i);
            field.label = QStringLiteral("Field %1").arg(i + 1);
            field.order = i;
            input.fields << field;
        }
        input.formNote.blocks = {FormNoteTextBlock{"t1", "Bring the **reading log** on Friday."}};
        // value() takes it for granted that the form was stored; the tests have nothing to draw
        // without it.
        return templates().createFormTemplate(input).value();
    }
};

TEST_F(BuilderInfoDrawerTest, TheDrawerLooksAsDesigned) {
    const test::TimeZoneGuard zone("Asia/Kuala_Lumpur");
    // Set before the form is stored, so that a time taken from this clock is the same on each run
    // and the pictures stay comparable.
    clock.set(*Timestamp::parseIso8601(u"2025-01-05T06:30:00Z"));
    const FormTemplate stored = storedForm();
    for (const test::Look look : test::kAllLooks) {
        SCOPED_TRACE(test::lookName(look));
        const test::InstalledTheme theme(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        // The theme and texts above are in place before either screen is built, and outlive it.
        // Passing no id opens a new form; the stored one is made once and shared by all looks.
        for (const bool isNew : {true, false}) {
            auto screen = isNew ? openScreen(std::nullopt, {760, 1000}) : openStoredScreen(stored.id, {760, 1000});
            screen->controller().setFormInfoDrawerOpen(true);
            step();
            QWidget* drawer = screen->page()->infoDrawer();
            ASSERT_TRUE(drawer->isVisible());
            EXPECT_EQ(drawer->width(), 331);
            EXPECT_TRUE(test::matchesThemedReference(drawer->grab().toImage(),
                                                     isNew ? "builder_info_drawer_new" : "builder_info_drawer_stored",
                                                     look.dark, look.malay));
        }
    }
}

TEST_F(BuilderInfoDrawerTest, EscapeInTheDrawerClosesIt) {
    auto screen = openScreen();
    screen->toggleFormInfo();
    step();
    BuilderInfoDrawer* drawer = screen->page()->infoDrawer();
    ASSERT_TRUE(drawer->isVisible());
    EXPECT_TRUE(drawer->shell()->hasFocus());
    // Sent to the shell, which was just shown to hold the focus while the drawer is open.
    QTest::keyClick(drawer->shell(), Qt::Key_Escape);
    step();
    EXPECT_FALSE(drawer->isVisible());
    // The state must follow the widget: a drawer hidden while the state still called it open would
    // leave the two at odds for the next toggle.
    EXPECT_FALSE(screen->controller().state().isFormInfoDrawerOpen);
}

}  // namespace
}  // namespace builder_info_drawer_test
}  // namespace sk
