/*
 * Walks the started program through building a form, once by mouse, once by keys alone, and once
 * through the outline beside the builder. Input goes to the real widgets, and the result is read
 * from the builder's state and from the stored template. The field type dialog is modal, so its
 * answer is registered with answerType before the input that opens it, and the program's window is
 * made active again afterwards. Since the added fields have no label, their type names stand in
 * for labels when fields are found and orders compared.
 */
#include "app/started_program_fixture.h"
#include "features/builder/builder_basic_info_card.h"
#include "features/builder/builder_field_list.h"
#include "features/builder/builder_page.h"
#include "features/builder/field_card/form_field_preview_card.h"
#include "features/builder/form_builder_screen.h"
#include "state/providers/infrastructure_providers.h"
#include "state/providers/template_service_providers.h"
#include "ui/field_settings/field_base_settings_section.h"
#include "ui/field_settings/field_type_chip.h"
#include "ui/field_settings/field_type_selector.h"
#include "ui/field_settings/form_field_middle_settings.h"
#include "ui/panels/form_outline_item_delegate.h"
#include "ui/panels/form_outline_list_model.h"
#include "ui/panels/form_outline_list_view.h"
#include "ui/panels/secondary_panel_item_list_model.h"
#include "features/records/records_screen.h"
#include "ui/shell/shell_app_bar.h"
#include "ui/widgets/drag/drag_reorder_handle.h"
#include "ui/widgets/scroll/app_silky_single_child_scroll_view.h"
#include "ui/widgets/scroll/scroll_into_view.h"
#include "ui/widgets/text/app_text_field.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace form_builder_road_test {
namespace {

// A field without a label is listed by its type name. The fields of the first two tests are
// unnamed when this runs, so "dropdown" and "date" can serve as keys in arranged() and idOf().
QStringList labelsOf(const QList<FormField>& fields) {
    QStringList labels;
    for (const FormField& field : fields) labels << field.label.value_or(formFieldTypeName(field.type));
    return labels;
}

// The program as main() starts it, walked by a teacher: from the shell to the forms, into the
// builder, four fields added, two moved, saved.
class FormBuilderRoadTest : public test::RoadTimers, public test::StartedProgramFixture {
protected:
    // Base classes are constructed in the order they are listed, so RoadTimers exists before the
    // fixture takes the override over `timers`. The program then runs on timers that the test
    // moves forward itself.
    FormBuilderRoadTest() : StartedProgramFixture({timerSourceProvider.overrideWith(timers)}) {}

    // Returns false after 300 turns instead of hanging. The condition runs once more at the end,
    // so pointers assigned in it are those of the last look.
    template <class Done>
    static bool spinUntil(Done done) {
        for (int turn = 0; turn < 300 && !done(); ++turn) QCoreApplication::processEvents();
        return done();
    }
    // A fixed number of turns for when there is no condition to wait for, such as layout or focus
    // after an input. It proves nothing by itself, so the tests still check the outcome.
    static void settle() {
        for (int turn = 0; turn < 30; ++turn) QCoreApplication::processEvents();
    }
    // The records page's "Create New Form", once it shows.
    static QPushButton* createNewForm(ProgramWindow& program) {
        // Null means not there yet, whether the page or its button is lacking, so callers can ask
        // again from within spinUntil.
        RecordsScreen* page = shown<RecordsScreen>(program);
        if (!page) return nullptr;
        for (QPushButton* button : page->findChildren<QPushButton*>())
            if (button->isVisible() && button->text() == "Create New Form") return button;
        return nullptr;
    }
    // The tooltip counts as well as the text, so an action shown without text is found too. A
    // disabled button is also returned, so a caller about to click must check isEnabled.
    static QAbstractButton* appBarButton(ProgramWindow& program, const QString& text) {
        ShellAppBar* bar = shown<ShellAppBar>(program);
        if (!bar) return nullptr;
        for (QAbstractButton* button : bar->findChildren<QAbstractButton*>())
            if (button->isVisible() && (button->text() == text || button->toolTip() == text)) return button;
        return nullptr;
    }
    // With no focus widget the key goes to the active window. The assertion ends this helper
    // alone, and the calling test goes on.
    static void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        ASSERT_NE(target, nullptr) << "no window has the keyboard";
        QTest::keyClick(target, key, modifiers);
    }
    // Tabs on until `wanted` has the focus.
    static bool tabTo(QWidget* wanted) {
        // No key is pressed if the widget already has the focus. The 200 steps bound the search
        // when the widget is not in the tab order.
        for (int step = 0; step < 200 && QApplication::focusWidget() != wanted; ++step) {
            pressKey(Qt::Key_Tab);
            // Once no window is active there is no target left for further keys, so the search
            // stops early.
            if (!QApplication::activeWindow()) return false;
        }
        return QApplication::focusWidget() == wanted;
    }
    // Registers the answer and returns before any dialog exists, so it must come before the click
    // or key that opens one. For the same reason the lambda takes its arguments by value.
    void answerType(FormFieldType type, bool keyboard) {
        desktop.answerModal([type, keyboard](QDialog& dialog) {
            // A cast to a reference throws if some other dialog opens, so the wrong dialog cannot
            // be answered unnoticed.
            auto& selector = dynamic_cast<FieldTypeSelectorDialog&>(dialog);
            dialog.show();
            // The dialog must be the active window for Tab and Space to reach its chips. Callers
            // make the program's window active again once it has closed.
            QApplication::setActiveWindow(&dialog);
            QApplication::processEvents();
            FieldTypeChip* chip = selector.selector()->chip(type);
            if (keyboard) {
                EXPECT_TRUE(tabTo(chip));
                pressKey(Qt::Key_Space);
            } else {
                // Choosing the chip is all that is done to the dialog, so the result returned
                // below is the one the choice itself has set.
                QTest::mouseClick(chip, Qt::LeftButton);
            }
            return dialog.result();
        });
    }
    // What was stored: one form of that name, in that order, version 1, orders 0..3, shown in the
    // forms panel and opened on its page.
    void expectStored(ProgramWindow& program, const QString& name, const QStringList& order) {
        const auto all = container().read(formTemplateServiceProvider).getAllFormTemplates();
        // These two assertions guard the lines below: the value is read only on success, and
        // front() only when there is exactly one form.
        ASSERT_TRUE(all.isSuccess());
        ASSERT_EQ(all.value().size(), 1u);
        const FormTemplate& form = all.value().front();
        EXPECT_EQ(form.title, name);
        EXPECT_EQ(form.version, 1);
        EXPECT_EQ(labelsOf(form.fields), order);
        // The stored order numbers must follow the positions after the moves, not the order in
        // which the fields were added.
        for (qsizetype i = 0; i < form.fields.size(); ++i) EXPECT_EQ(form.fields[i].order, i);
        EXPECT_EQ(program.router.state().location.path, "/forms/templates/" + form.id);
        // The template's page shows its outline beside it; the forms page lists the forms.
        program.router.go("/forms");
        // The panel's rows are awaited. A title need only contain the name, so whatever else the
        // row shows does not matter.
        EXPECT_TRUE(spinUntil([&] {
            for (const auto* model : program.window.findChildren<SecondaryPanelItemListModel*>())
                for (const SecondaryPanelItem& item : model->items())
                    if (item.title.contains(name)) return true;
            return false;
        })) << "listed in the forms panel";
        // Goes back to the template's page, because the keyboard test carries on from this
        // location and takes the form's id from it.
        program.router.go("/forms/templates/" + form.id);
        settle();
        // Offscreen there is no window manager to give the window back its activation when the
        // forms panel's pop-ups have come and gone; on a desktop it keeps it.
        QApplication::setActiveWindow(&program.window);
        settle();
    }
    // The order after the adds, with the dropdown moved to the top and the date one place up.
    static QStringList arranged(QStringList order) {
        // With text, number, dropdown, date, the first move gives dropdown, text, number, date and
        // the second dropdown, text, date, number. The date is looked up after the first move, and
        // with the dropdown on top it is at index 1 or later, so one place up exists.
        order.move(order.indexOf("dropdown"), 0);
        order.move(order.indexOf("date"), order.indexOf("date") - 1);
        return order;
    }
    // Gives the id of the first field with that label, or an empty string if there is none. Ids
    // stay with a field when it moves, so they are the way to find its handle again.
    static QString idOf(FormBuilderScreen& builder, const QString& label) {
        for (const FormField& field : builder.controller().state().fields)
            if (field.label.value_or(formFieldTypeName(field.type)) == label) return field.id;
        return {};
    }
};

// One field of each type, so a type name points to a single field.
constexpr FormFieldType kRoadTypes[] = {FormFieldType::textInput, FormFieldType::number, FormFieldType::dropdown,
                                        FormFieldType::date};

TEST_F(FormBuilderRoadTest, ATeacherDesignsAFormWithTheMouse) {
    session([this](ProgramWindow& program) {
        passOnboarding(program);
        settle();
        // With no record yet, the records page invites the first form.
        QWidget* records = program.window.findChild<QWidget*>("ShellRailItem-records");
        ASSERT_NE(records, nullptr);
        QTest::mouseClick(records, Qt::LeftButton);
        QPushButton* create = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (create = createNewForm(program)) != nullptr; }));
        QTest::mouseClick(create, Qt::LeftButton);
        FormBuilderScreen* builder = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (builder = shown<FormBuilderScreen>(program)) != nullptr; }));
        EXPECT_EQ(program.router.state().location.path, "/forms/new");
        BuilderPage& page = *builder->page();

        QLineEdit* name = page.basicInfo()->nameField()->lineEdit();
        QTest::mouseClick(name, Qt::LeftButton);
        QTest::keyClicks(name, "Weekly Progress");
        for (FormFieldType type : kRoadTypes) {
            // The answer is registered first, as the click on the next line opens the dialog.
            answerType(type, false);
            QTest::mouseClick(page.addFieldButton(), Qt::LeftButton);
            QApplication::setActiveWindow(&program.window);
            settle();
        }
        // The order the builder gave the new fields is taken as it is, and the expected order is
        // derived from it.
        const QStringList added = labelsOf(builder->controller().state().fields);
        ASSERT_EQ(added.size(), 4);

        BuilderFieldList& list = *page.fieldList();
        DragReorderHandle* handle = list.handle(idOf(*builder, "dropdown"));
        FormFieldPreviewCard* top = list.cards().front();
        const QPoint start = handle->rect().center();
        QTest::mousePress(handle, Qt::LeftButton, {}, start);
        // A first move of 20 pixels takes the pointer past the usual drag distance, so the drag
        // has begun before the pointer goes to its target.
        QTest::mouseMove(handle, start + QPoint(0, -20));
        // The events go to the handle, so the drop point is converted from the top card to the
        // screen and from there to the handle. It lies 2 pixels below the card's upper edge, which
        // means the place above that card.
        const QPoint drop = handle->mapFromGlobal(top->mapToGlobal(QPoint(top->width() / 2, 2)));
        QTest::mouseMove(handle, drop);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, drop);
        settle();
        // The click gives the handle the focus that Alt+Up needs. The handle is asked for by id
        // after the drag has settled, not kept from before it.
        QTest::mouseClick(list.handle(idOf(*builder, "date")), Qt::LeftButton);
        pressKey(Qt::Key_Up, Qt::AltModifier);
        settle();
        EXPECT_EQ(labelsOf(builder->controller().state().fields), arranged(added));

        QAbstractButton* save = nullptr;
        // Save must be both present and enabled, since a click on a disabled button does nothing.
        ASSERT_TRUE(spinUntil([&] { return (save = appBarButton(program, "Save")) && save->isEnabled(); }));
        QTest::mouseClick(save, Qt::LeftButton);
        // The builder's own path is "/forms/new", so this prefix appears only once the program has
        // moved on to the stored form.
        ASSERT_TRUE(spinUntil([&] { return program.router.state().location.path.startsWith("/forms/templates/"); }));
        expectStored(program, "Weekly Progress", arranged(added));
    });
}

TEST_F(FormBuilderRoadTest, TheSameRoadByKeyboardAloneAndAnEditSavedAsTheSecondVersion) {
    // The same steps as with the mouse, but each widget must be reachable by Tab and work with
    // Space, which presses a focused button in Qt.
    session([this](ProgramWindow& program) {
        passOnboarding(program);
        settle();
        ASSERT_TRUE(tabTo(program.window.findChild<QWidget*>("ShellRailItem-records")));
        pressKey(Qt::Key_Space);
        QPushButton* create = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (create = createNewForm(program)) != nullptr; }));
        ASSERT_TRUE(tabTo(create));
        pressKey(Qt::Key_Space);
        FormBuilderScreen* builder = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (builder = shown<FormBuilderScreen>(program)) != nullptr; }));
        BuilderPage& page = *builder->page();

        ASSERT_TRUE(tabTo(page.basicInfo()->nameField()->lineEdit()));
        // tabTo has just put the focus on the name's line edit, so the text goes there without a
        // click.
        QTest::keyClicks(QApplication::focusWidget(), "Weekly Progress");
        for (FormFieldType type : kRoadTypes) {
            answerType(type, true);
            ASSERT_TRUE(tabTo(page.addFieldButton()));
            pressKey(Qt::Key_Space);
            QApplication::setActiveWindow(&program.window);
            settle();
        }
        const QStringList added = labelsOf(builder->controller().state().fields);
        ASSERT_EQ(added.size(), 4);
        ASSERT_TRUE(tabTo(page.fieldList()->handle(idOf(*builder, "dropdown"))));
        // One key press for each place: a dropdown at index 2 needs two. The handle is not focused
        // again between them, so it must keep the focus while its card moves.
        for (qsizetype step = added.indexOf("dropdown"); step > 0; --step) {
            pressKey(Qt::Key_Up, Qt::AltModifier);
            settle();
        }
        ASSERT_TRUE(tabTo(page.fieldList()->handle(idOf(*builder, "date"))));
        pressKey(Qt::Key_Up, Qt::AltModifier);
        settle();
        EXPECT_EQ(labelsOf(builder->controller().state().fields), arranged(added));
        // Ctrl+S is sent to whatever has the focus, here the date's handle, so the shortcut has to
        // work from inside a card.
        pressKey(Qt::Key_S, Qt::ControlModifier);
        ASSERT_TRUE(spinUntil([&] { return program.router.state().location.path.startsWith("/forms/templates/"); }));
        expectStored(program, "Weekly Progress", arranged(added));

        // Until the template page has its edit action, the stored form is opened by its location.
        const QString id = program.router.state().location.path.section('/', 3, 3);
        // The id is piece 3 of the path split at slashes, counted from 0, since the leading slash
        // makes piece 0 empty: "/forms/templates/abc" gives "abc".
        program.router.go("/forms/templates/" + id + "/edit");
        // `builder` now points to the screen opened for editing. The `page` reference above still
        // belongs to the earlier screen, so from here on the page is taken from `builder`.
        ASSERT_TRUE(spinUntil([&] { return (builder = shown<FormBuilderScreen>(program)) && builder->splash(); }));
        // The splash has a minimum time that runs on the test's timers, so it would stay up
        // without this step. The clock is moved once the splash is seen, and no real time is spent
        // waiting.
        timers.advanceMilliseconds(FormBuilderController::kEditSplashMinimumMs);
        ASSERT_TRUE(spinUntil([&] { return builder->currentView() == builder->page(); }));
        settle();  // the cards made for the loaded form show
        // The first card is the dropdown, which was moved to the top and saved there.
        FormFieldPreviewCard* first = builder->page()->fieldList()->cards().front();
        ASSERT_TRUE(tabTo(first->settingsBody()->baseSection()->labelField()->input()));
        QTest::keyClicks(QApplication::focusWidget(), "Choice");
        pressKey(Qt::Key_S, Qt::ControlModifier);
        // The whole path is compared, because the edit location "/forms/templates/<id>/edit" has
        // the same beginning and would pass a prefix check before the save.
        ASSERT_TRUE(spinUntil([&] { return program.router.state().location.path == "/forms/templates/" + id; }));
        const FormTemplate edited = container().read(formTemplateServiceProvider).getFormTemplate(id).value();
        EXPECT_EQ(edited.version, 2);
        EXPECT_EQ(edited.fields.front().label, "Choice") << "typed into the unnamed dropdown's label";
        // The save must add to the history as an edit, not just raise the version number.
        EXPECT_EQ(edited.revisionHistory.last().kind, FormTemplateRevisionKind::edited);
    });
}


// The outline beside the builder: it lists the fields as they come, a row brings its card into
// view, and moving a row (by its handle or Alt+Down) moves the field, as the builder's own moves
// show in the outline.
TEST_F(FormBuilderRoadTest, TheOutlineListsJumpsToAndMovesTheBuildersFields) {
    session([this](ProgramWindow& program) {
        passOnboarding(program);
        settle();
        program.router.go("/forms/new");
        FormBuilderScreen* builder = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (builder = shown<FormBuilderScreen>(program)) != nullptr; }));
        BuilderPage& page = *builder->page();
        // The view is looked up on each call, and the list is empty while none is shown, so this
        // can be used for waiting before the outline appears.
        const auto outlineLabels = [&] {
            QStringList labels;
            if (FormOutlineListView* view = shown<FormOutlineListView>(program))
                for (const FormOutlineRow& row : view->outlineModel()->rows()) labels << row.label;
            return labels;
        };
        // Eight fields of different types: rowOf can find each by its type, and the page grows
        // tall enough to have something to scroll.
        const FormFieldType types[] = {FormFieldType::textInput, FormFieldType::number, FormFieldType::section,
                                       FormFieldType::date, FormFieldType::rating, FormFieldType::toggle,
                                       FormFieldType::checkbox, FormFieldType::dropdown};
        for (FormFieldType type : types) {
            answerType(type, false);
            QTest::mouseClick(page.addFieldButton(), Qt::LeftButton);
            QApplication::setActiveWindow(&program.window);
            settle();
            // The builder's own count is what the outline must reach, checked after each field, so
            // a missed update is caught at the field that caused it.
            const qsizetype count = builder->controller().state().fields.size();
            ASSERT_TRUE(spinUntil([&] { return outlineLabels().size() == count; })) << "listed as it is added";
        }
        FormOutlineListView* outline = shown<FormOutlineListView>(program);
        ASSERT_NE(outline, nullptr);
        const auto labelsInBuilder = [&] {
            QStringList labels;
            for (const FormField& field : builder->controller().state().fields) labels << formFieldTypeName(field.type);
            return labels;
        };
        // Row numbers change with each move, so they are asked for when needed. The result is -1
        // if no field has the type.
        const auto rowOf = [&](FormFieldType type) {
            const QList<FormField>& fields = builder->controller().state().fields;
            for (qsizetype i = 0; i < fields.size(); ++i)
                if (fields[i].type == type) return int(i);
            return -1;
        };
        // The rectangle depends on how far the outline is scrolled, so it is computed at the
        // moment of use, after any scrollTo.
        const auto rowRect = [&](int row) { return outline->visualRect(outline->outlineModel()->index(row)); };

        // A click on the last row brings its card near the top of the builder.
        const int last = int(builder->controller().state().fields.size()) - 1;
        // The last row may lie below the visible part, where a click on the viewport could not
        // reach it.
        outline->scrollTo(outline->outlineModel()->index(last));
        QTest::mouseClick(outline->viewport(), Qt::LeftButton, {}, rowRect(last).center());
        QScrollArea* area = page.scrollView();
        FormFieldPreviewCard* card = page.fieldList()->cards().back();
        // Turns of the event loop alone may pass faster than a scroll that takes real time, so
        // each look waits 5 ms, about 1.5 seconds over 300 turns. One pixel of difference is
        // allowed, and the value must be above 0 so that a page that never scrolled cannot pass.
        ASSERT_TRUE(spinUntil([&] {
            QTest::qWait(5);
            return std::abs(area->verticalScrollBar()->value() - ScrollIntoView::targetValue(*area, *card, 0.06)) <= 1 &&
                   area->verticalScrollBar()->value() > 0;
        })) << "scrolled to the chosen card";

        // The date dragged by its handle into the gap above the number.
        const QStringList before = labelsInBuilder();
        const int date = rowOf(FormFieldType::date);
        const int number = rowOf(FormFieldType::number);
        // Back to the top before the rectangles are taken, as the jump to the last row may have
        // scrolled the first ones away.
        outline->scrollTo(outline->outlineModel()->index(0));
        settle();
        const QPoint grip = FormOutlineItemDelegate::handleRect(rowRect(date)).center();
        QTest::mousePress(outline->viewport(), Qt::LeftButton, {}, grip);
        // Six pixels above the middle of the number's row is in its upper half, which means the
        // gap above it and not the one below.
        QTest::mouseMove(outline->viewport(), rowRect(number).center() - QPoint(0, 6));
        QTest::mouseRelease(outline->viewport(), Qt::LeftButton, {}, rowRect(number).center() - QPoint(0, 6));
        QStringList expected = before;
        // QList::move takes the index the item has after the move. With the date at 3 and the
        // number at 1 the date lands at 1. Had the date been above the number, taking it out would
        // shift the number up by one, hence number - 1.
        expected.move(date, date < number ? number - 1 : number);
        ASSERT_TRUE(spinUntil([&] { return labelsInBuilder() == expected; })) << "moved in the builder";

        // Alt+Down on the first row moves the text input one place down.
        QApplication::setActiveWindow(&program.window);
        // The focus takes effect in the active window, so the window was activated first. The
        // current row is the one that Alt+Down moves.
        outline->setFocus();
        outline->setCurrentIndex(outline->outlineModel()->index(0));
        QTest::keyClick(outline, Qt::Key_Down, Qt::AltModifier);
        // Continues from the order after the drag, so this check covers both moves together.
        expected.move(0, 1);
        ASSERT_TRUE(spinUntil([&] { return labelsInBuilder() == expected; }));
        // If the current row stayed at 0, a second Alt+Down would move a different field.
        ASSERT_TRUE(spinUntil([&] { return outline->currentIndex().row() == 1; })) << "the current row follows";

        // The builder's own move (Alt+Up on a card's handle) shows in the outline.
        const QString rating = builder->controller().state().fields[rowOf(FormFieldType::rating)].id;
        page.fieldList()->handle(rating)->setFocus();
        QTest::keyClick(page.fieldList()->handle(rating), Qt::Key_Up, Qt::AltModifier);
        settle();
        // The outline's row at the builder's index must be the rating. value() gives an empty
        // string when the outline is still shorter, so the check fails for that turn instead of
        // reading past the end.
        ASSERT_TRUE(spinUntil([&] {
            const QStringList labels = outlineLabels();
            const int at = rowOf(FormFieldType::rating);
            return at >= 0 && labels.value(at).endsWith("Rating");
        }));
        // After the moves the outline must still have one row for each field, none lost and none
        // doubled.
        EXPECT_EQ(outlineLabels().size(), builder->controller().state().fields.size());
    });
}

}  // namespace
}  // namespace form_builder_road_test
}  // namespace sk
