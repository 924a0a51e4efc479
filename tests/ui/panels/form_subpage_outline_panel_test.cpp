/*
 * Follows the form outline panel in both directions between the registry of open forms and the
 * user. Registering a route gives the panel its fields, which it shows as rows; clicks, keys and
 * drags on the rows come back as jump and reorder commands, which the tests read from the registry
 * under the same path. Before a view registers, the panel shows a stored template's fields, a note
 * or the bare frame. Clicks and drags need the panel sized, shown and settled first, since they
 * aim at the rectangles of the rows.
 */
#include "data/form_template_sample.h"
#include "data/transit_samples.h"
#include "state/forms/form_subpage_panel_registry.h"
#include "state/providers/infrastructure_providers.h"
#include "state/providers/teaching_data_providers.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/panels/form_outline_item_delegate.h"
#include "ui/panels/form_outline_list_model.h"
#include "ui/panels/form_outline_list_view.h"
#include "ui/panels/secondary_panel_fixture.h"
#include "ui/themed_reference_image.h"

#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace form_subpage_outline_panel_test {
namespace {

FormField fieldOf(const char* id, FormFieldType type, const char* label = nullptr) {
    FormField field;
    field.id = QString::fromLatin1(id);
    field.type = type;
    if (label) field.label = QString::fromUtf8(label);
    return field;
}

class FormSubpageOutlinePanelTest : public test::SecondaryPanelFixture {
protected:
    FormSubpagePanelRegistryNotifier& registry() { return container->read(formSubpagePanelRegistryProvider); }
    // Returns the state by value, so a test asks again after each action; a copy kept from before
    // would not show the new command.
    std::optional<FormSubpagePanelState> route(const QString& path) { return registry().stateFor(path); }

    QStringList outlineLabels() const {
        QStringList labels;
        // No outline at all and an outline without rows both give an empty list here.
        if (!shown().outline) return labels;
        for (const FormOutlineRow& row : shown().outline->rows) labels << row.label + (row.enabled ? "" : " (off)");
        return labels;
    }
    FormOutlineListView* view() const { return panel->frame()->outlineView(); }
    // In the coordinates of the viewport, which is why the mouse events below are sent to the
    // viewport and not to the view.
    QRect rowRect(int row) const { return view()->visualRect(view()->outlineModel()->index(row)); }

    // The tests below use the positions: 0 is the page Intro, 1 Name, 2 the section Marks, 3 the
    // divider and 4 Score.
    const QList<FormField> kFields = {fieldOf("p1", FormFieldType::pageBreak, "Intro"),
                                      fieldOf("a", FormFieldType::textInput, "Name"),
                                      fieldOf("s1", FormFieldType::section, "Marks"),
                                      fieldOf("d", FormFieldType::divider),
                                      fieldOf("r", FormFieldType::rating, "Score")};
};

TEST_F(FormSubpageOutlinePanelTest, ATableFormsFullFormBeforeItsViewRegistersShowsTheFrameAlone) {
    // Neither a registered route nor a stored table stands behind t9, so the tile falls back to
    // its general text, and there is no outline, list or note.
    open(NavDestination::forms, "/forms/table/t9/subpage/tp/tp/full-form");
    EXPECT_EQ(shown().title, "Form Fields");
    ASSERT_TRUE(shown().headerLink);
    EXPECT_EQ(shown().headerLink->title, "All Forms");
    ASSERT_TRUE(shown().primaryTile);
    EXPECT_EQ(shown().primaryTile->title, "Table Form") << "no such table";
    EXPECT_FALSE(shown().outline);
    EXPECT_TRUE(shown().items.empty());
    EXPECT_FALSE(shown().note);
}

TEST_F(FormSubpageOutlinePanelTest, ATableFormIsLabelledByItsClassAndSubjectAndListsOnePageFromZeroOne) {
    ClassGroup group;
    group.id = "class-1";
    group.name = "5 Bestari";
    // Class and table are stored before the panel opens. The label joins the two: the class's name
    // from this record and the subject from the sample table.
    ASSERT_TRUE(container->read(classGroupRepositoryProvider).create(group).isSuccess());
    ASSERT_TRUE(container->read(transitTableRepositoryProvider).create(test::sampleTransitTable("t1")).isSuccess());
    const QString path = "/forms/table/t1/subpage/subtopic/s1/full-form";
    registry().registerRoute(path,
                             {fieldOf("a", FormFieldType::textInput, "A"), fieldOf("p", FormFieldType::pageBreak),
                              fieldOf("b", FormFieldType::textInput, "B")},
                             FormSubpagePanelMode::fill, {.includePreviewEntry = true});
    open(NavDestination::forms, path);
    ASSERT_TRUE(shown().primaryTile);
    EXPECT_EQ(shown().primaryTile->title, "5 Bestari (Science)");
    // The break splits the fields into two pages, and the outline starts with the page of the
    // first field. Selecting b turns it to the second page, where the numbers start again at 01;
    // neither the break nor the preview is listed.
    EXPECT_EQ(outlineLabels(), (QStringList{"01 · A"}));
    registry().setSelectedEntry(path, QStringLiteral("field:b"));
    settle();
    EXPECT_EQ(outlineLabels(), (QStringList{"01 · B"}));
    // The tile leads back from the full form to the table it belongs to.
    shown().primaryTile->onTap();
    EXPECT_EQ(router.state().location.path, "/forms/table/t1");
}

TEST_F(FormSubpageOutlinePanelTest, TheTemplatePageBeforeItRegistersShowsTheStoredOutlineWithADisabledPreview) {
    FormTemplate form = test::sampleFormTemplate();
    form.id = "t1";
    form.fields = {fieldOf("a", FormFieldType::textInput, "Name"), fieldOf("r", FormFieldType::rating)};
    form.fields[1].order = 1;
    ASSERT_TRUE(container->read(formTemplateRepositoryProvider).create(form).isSuccess());
    open(NavDestination::forms, "/forms/templates/t1");
    // Nothing has registered this path, so the rows come from the stored template. The rating has
    // no label and reads as its type, and the preview is off until a view says it is available.
    EXPECT_EQ(outlineLabels(), (QStringList{"01 · Name", "02 · Rating", "PDF Preview (off)"}));
    EXPECT_FALSE(shown().outline->onReorder) << "a fill's outline is not reordered";

    // Its editor, before the builder registers, shows the same fields without the preview.
    open(NavDestination::forms, "/forms/templates/t1/edit");
    EXPECT_EQ(outlineLabels(), (QStringList{"01 · Name", "02 · Rating"}));
    // No template has this id, so the panel shows the note for a form without fields and not an
    // error.
    open(NavDestination::forms, "/forms/templates/gone/edit");
    ASSERT_TRUE(shown().note);
    EXPECT_EQ(shown().note->text, "No fields added yet");
}

TEST_F(FormSubpageOutlinePanelTest, ANewFormShowsNoFieldsUntilTheBuilderRegistersAndThenItsRows) {
    open(NavDestination::forms, "/forms/new");
    ASSERT_TRUE(shown().note);
    EXPECT_EQ(shown().note->text, "No fields added yet");
    // Registers while the panel is already open, so after settle() the rows must replace the note
    // without the panel being opened again.
    registry().registerRoute("/forms/new", kFields, FormSubpagePanelMode::builder);
    settle();
    EXPECT_EQ(outlineLabels(), (QStringList{"01 · Intro", "02 · Name", "03 · Marks", "04 · Divider", "05 · Score"}));
    EXPECT_FALSE(shown().note);
    // A widget inside a hidden window is not visible either, so the outline's own visibility
    // counts only while the panel is on screen.
    EXPECT_TRUE(view()->isVisible() || !panel->isVisible());
}

TEST_F(FormSubpageOutlinePanelTest, AClickOrEnterJumpsAndADragOrAltArrowsAskTheBuilderToMoveTheField) {
    registry().registerRoute("/forms/new", kFields, FormSubpagePanelMode::builder);
    open(NavDestination::forms, "/forms/new");
    panel->resize(320, 700);
    panel->show();
    settle();
    // Asserted before the keys and drags below, which could move nothing in an outline that is not
    // reorderable.
    ASSERT_TRUE(view()->reorderable());

    QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, rowRect(1).center());
    ASSERT_TRUE(route("/forms/new")->jumpCommand);
    EXPECT_EQ(route("/forms/new")->jumpCommand->target.fieldId, QString("a"));
    EXPECT_EQ(route("/forms/new")->selectedEntryId, QString("field:a"));
    EXPECT_EQ(navigations, 1);

    view()->setFocus();
    // Moving the current row does not jump by itself; Return does, and the target becomes r, the
    // field in row 4.
    view()->setCurrentIndex(view()->outlineModel()->index(4));
    QTest::keyClick(view(), Qt::Key_Return);
    EXPECT_EQ(route("/forms/new")->jumpCommand->target.fieldId, QString("r"));

    // Alt+Down on the name: the builder is asked to move it below the section.
    view()->setCurrentIndex(view()->outlineModel()->index(1));
    QTest::keyClick(view(), Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(route("/forms/new")->reorderCommand);
    EXPECT_EQ(route("/forms/new")->reorderCommand->oldIndex, 1);
    // The new index is a gap in the list as it was before the move: below Marks, which is row 2,
    // is gap 3. With Name taken out of row 1, it ends up in row 2.
    EXPECT_EQ(route("/forms/new")->reorderCommand->newIndex, 3);

    // The intro dragged by its handle to the lower half of the divider.
    const QPoint handle = FormOutlineItemDelegate::handleRect(rowRect(0)).center();
    // The press has to land on the handle; the click in the middle of a row further up made a jump
    // instead.
    QTest::mousePress(view()->viewport(), Qt::LeftButton, {}, handle);
    // Four pixels below the centre lie in the lower half of row 3, so the row would drop after it,
    // in gap 4; the upper half would mean gap 3.
    QTest::mouseMove(view()->viewport(), rowRect(3).center() + QPoint(0, 4));
    EXPECT_EQ(view()->dropInsertion(), 4);
    QTest::mouseRelease(view()->viewport(), Qt::LeftButton, {}, rowRect(3).center() + QPoint(0, 4));
    EXPECT_EQ(route("/forms/new")->reorderCommand->oldIndex, 0);
    EXPECT_EQ(route("/forms/new")->reorderCommand->newIndex, 4);
    // Kept because a new command could carry the same indexes; an unchanged sequence shows that
    // none was sent.
    const int sequence = route("/forms/new")->reorderCommand->sequence;

    // Escape puts a dragged row back.
    QTest::mousePress(view()->viewport(), Qt::LeftButton, {}, FormOutlineItemDelegate::handleRect(rowRect(4)).center());
    QTest::mouseMove(view()->viewport(), rowRect(0).center());
    QTest::keyClick(view(), Qt::Key_Escape);
    // The button is still down when Escape is pressed, so this release must not count as a drop.
    QTest::mouseRelease(view()->viewport(), Qt::LeftButton, {}, rowRect(0).center());
    EXPECT_EQ(route("/forms/new")->reorderCommand->sequence, sequence);
    EXPECT_EQ(view()->dropInsertion(), std::nullopt);
}

TEST_F(FormSubpageOutlinePanelTest, ADisabledPreviewRowTakesNoTap) {
    // The preview entry is included but not yet available, so row 1 is a disabled preview below
    // the field in row 0.
    registry().registerRoute("/forms/templates/t1", {fieldOf("a", FormFieldType::textInput, "Name")},
                             FormSubpagePanelMode::fill, {.includePreviewEntry = true});
    open(NavDestination::forms, "/forms/templates/t1");
    panel->resize(320, 600);
    panel->show();
    settle();
    EXPECT_FALSE(view()->reorderable());
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, rowRect(1).center());
    EXPECT_FALSE(route("/forms/templates/t1")->jumpCommand);
    EXPECT_EQ(navigations, 0);
    // A click of the same kind on the field does jump, so the missing command above is due to the
    // disabled row and not to clicks that never arrive.
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, rowRect(0).center());
    ASSERT_TRUE(route("/forms/templates/t1")->jumpCommand);
    EXPECT_EQ(route("/forms/templates/t1")->jumpCommand->target.kind, FormSubpageJumpTargetKind::field);
}

TEST_F(FormSubpageOutlinePanelTest, TheBuildersOutlineLooksAsDesigned) {
    // A copy, extended by a spacer, a page without a label and a checkbox group, so that the
    // picture shows more kinds of row and a second page.
    QList<FormField> fields = kFields;
    fields << fieldOf("sp", FormFieldType::spacer) << fieldOf("p2", FormFieldType::pageBreak)
           << fieldOf("c", FormFieldType::checkboxGroup, "Activities");
    // Registered and selected once before the loop; the panel is opened anew for each look and
    // finds the same fields and selection.
    registry().registerRoute("/forms/new", fields, FormSubpagePanelMode::builder);
    registry().setSelectedEntry("/forms/new", QStringLiteral("field:a"));
    for (const test::Look look : test::kAllLooks) {
        SCOPED_TRACE(test::lookName(look));
        // Theme and language are in place before the panel opens, and both objects live for one
        // pass, so the next look sets its own.
        const test::InstalledTheme theme(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        open(NavDestination::forms, "/forms/new");
        panel->resize(320, 760);
        panel->show();
        settle();
        EXPECT_TRUE(test::matchesThemedReference(panel->grab().toImage(), "form_outline_panel", look.dark, look.malay));
    }
}

}  // namespace
}  // namespace form_subpage_outline_panel_test
}  // namespace sk
