/*
 * Drives the form builder screen through its widgets and its controller, then checks what the user
 * sees, what is stored and which routes are opened. A test makes a screen, acts on it and settles,
 * so that frames, animations and queued events catch up before the checks. Dialogs are modal, so
 * the answer to one has to be registered before the action that opens it. The splash runs on the
 * fixture's timers, which settling leaves alone; tests that open a form by id advance them by
 * hand.
 */
#include "features/builder/form_builder_screen.h"

#include "features/builder/builder_basic_info_card.h"
#include "features/builder/builder_field_list.h"
#include "features/builder/builder_info_drawer.h"
#include "features/builder/builder_layout_options.h"
#include "features/builder/builder_load_error_view.h"
#include "features/builder/builder_page.h"
#include "features/builder/field_card/form_field_preview_card.h"
#include "features/builder/field_card/form_field_preview_header.h"
#include "features/builder/form_builder_fixture.h"
#include "features/builder/form_builder_texts.h"
#include "features/fill/class_selector/class_selector_preview.h"
#include "features/fill/class_selector/compiler/class_selector_records_compiler_panel.h"
#include "features/fill/class_selector/compiler/record_chip_wrap.h"
#include "state/providers/settings_providers.h"
#include "state/shell/shell_app_bar_actions_registry.h"
#include "ui/dialogs/dependency_impact_dialog.h"
#include "ui/dialogs/question_dialog.h"
#include "ui/field_settings/field_type_chip.h"
#include "ui/field_settings/field_type_selector.h"
#include "ui/fields/body/shared_common_field_card.h"
#include "ui/fields/body/shared_form_field_card.h"
#include "ui/fields/body/shared_non_data_field_card.h"
#include "ui/fields/field_input_test_environment.h"
#include "ui/fields/form_field_card_meta_row.h"
#include "ui/fields/form_field_ordinal.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/loading/form_title_splash.h"
#include "ui/texts/text_set_installer.h"
#include "ui/themed_reference_image.h"
#include "ui/widgets/drag/drag_reorder_handle.h"
#include "ui/widgets/manual_animation.h"
#include "ui/widgets/scroll/app_silky_single_child_scroll_view.h"
#include "ui/widgets/text/app_text_field.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace sk {
namespace form_builder_screen_test {
namespace {

// A field without a label is listed under its type name, so the keyboard test can tell its fields
// apart by names such as "dropdown" and "date".
QStringList labelsOf(const QList<FormField>& fields) {
    QStringList labels;
    for (const FormField& field : fields) labels << field.label.value_or(formFieldTypeName(field.type));
    return labels;
}

// Screens are locals of the tests, so they are destroyed before `inputs` and `animation`, from
// which their seams are built. A screen kept in a base class member would outlive both.
class FormBuilderScreenTest : public test::FormBuilderFixture {
protected:
    // Without an id the screen opens on a new form. With one it stays on its splash until the test
    // advances `timers` by kEditSplashMinimumMs and settles.
    std::unique_ptr<FormBuilderScreen> makeScreen(std::optional<QString> templateId = std::nullopt,
                                                  QSize size = {900, 900}) {
        auto screen = std::make_unique<FormBuilderScreen>(
            makeController(std::move(templateId), false),
            FormBuilderScreenSeams{inputs.desktop, appBars(), inputs.environment,
                                   container->read(formTitleSplashSequenceProvider), animation.seams()});
        screen->resize(size);
        screen->show();
        // Qt reports no focus widget while no window is active, and the tests send their keys to
        // QApplication::focusWidget().
        QApplication::setActiveWindow(screen.get());
        settle();
        return screen;
    }
    ShellAppBarActionsRegistry& appBars() { return container->read(shellAppBarActionsRegistryProvider); }
    // Settles first, so that the buttons match the latest state. The answer is a copy: after a
    // further change, ask again instead of reusing it.
    std::optional<ShellAppBarActions> appBar(const QString& route = kNewFormBuilderRoutePath) {
        settle();
        return appBars().actionsFor(route);
    }
    // One round can queue work for the next, such as a layout that asks for another frame, so a
    // single round could leave the screen half updated. The four rounds move the animation clock
    // by four times kJumpScrollMs in total.
    void settle() {
        for (int turn = 0; turn < 4; ++turn) {
            inputs.frames.endFrame();
            frames.endFrame();
            animation.advanceMilliseconds(FormBuilderScreen::kJumpScrollMs);
            QApplication::processEvents();
        }
    }
    // The dialogs took the window's activation; the screen gets it back.
    static void activate(QWidget& screen) {
        QApplication::setActiveWindow(&screen);
        QApplication::processEvents();
    }
    // The type selector's next answer: the chip of `type`, by mouse or by Tab and Space.
    void answerType(FormFieldType type, bool keyboard) {
        // The callback runs later, when the dialog opens and answerType has long returned, so both
        // values are captured by copy.
        inputs.desktop.answerModal([type, keyboard](QDialog& dialog) {
            // The cast to a reference throws if another kind of dialog opens, so a wrong dialog
            // can't pass unnoticed.
            auto& selector = dynamic_cast<FieldTypeSelectorDialog&>(dialog);
            // Focus moves by Tab only within a shown, active window, so the dialog is shown and
            // activated before the chip is looked for.
            dialog.show();
            QApplication::setActiveWindow(&dialog);
            QApplication::processEvents();
            FieldTypeChip* chip = selector.selector()->chip(type);
            if (!keyboard) {
                QTest::mouseClick(chip, Qt::LeftButton);
            } else {
                // The bound ends the walk if Tab never reaches the chip. The Space then lands on
                // another widget and the checks on the added fields fail, where an open loop would
                // hang.
                for (int step = 0; step < 30 && QApplication::focusWidget() != chip; ++step)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            }
            // Pressing the chip is what finishes the dialog. If the press missed, result() would
            // still be 0, which is QDialog::Rejected.
            return dialog.result();
        });
    }
    // Returns a copy, so a state kept in a variable doesn't follow later edits. The tests call
    // this anew for each check.
    static FormBuilderState stateOf(FormBuilderScreen& screen) { return screen.controller().state(); }

    // Its desktop answers the dialogs and records them in asked(). Its frames are separate from
    // the fixture's own `frames`, which is why settle ends both.
    test::FieldInputTestEnvironment inputs;
    // Stands still between calls to settle, so an animation can't run on by itself in the middle
    // of a check.
    test::ManualAnimation animation;
};

TEST_F(FormBuilderScreenTest, ANewFormOpensOnTheEmptyBuilderPageWithItsAppBar) {
    auto screen = makeScreen();
    EXPECT_EQ(screen->currentView(), screen->page());
    EXPECT_FALSE(screen->splash());
    EXPECT_TRUE(screen->page()->fieldList()->emptyState()->isVisible());
    const auto bar = appBar();
    ASSERT_TRUE(bar && bar->leading && bar->primary && bar->secondary);
    EXPECT_EQ(bar->leading->icon, "close");
    EXPECT_EQ(bar->leading->tooltip, "Cancel");
    EXPECT_TRUE(bar->leading->onPressed);
    EXPECT_EQ(bar->primary->label, "Save");
    EXPECT_FALSE(bar->primary->onPressed) << "no name, no field";
    EXPECT_EQ(bar->secondary->tooltip, "Form Info");
    (*bar->secondary->onPressed)();
    settle();
    // The buttons are read again for the second press, so it uses the action registered after the
    // drawer opened.
    EXPECT_TRUE(screen->page()->infoDrawer()->isVisible());
    (*appBar()->secondary->onPressed)();
    settle();
    EXPECT_FALSE(screen->page()->infoDrawer()->isVisible());
    screen.reset();
    // The buttons may be cleared in a later turn of the event loop, so the check waits for it
    // instead of reading the registry at once.
    EXPECT_TRUE(spinUntil([&] { return !appBars().actionsFor(kNewFormBuilderRoutePath); }))
        << "closing clears the buttons";
}

// The expected order is kept in `order`, which is moved by hand along with each key press and then
// compared with the controller's state and with the stored form.
TEST_F(FormBuilderScreenTest, AFormIsBuiltArrangedAndSavedFromTheKeyboardAlone) {
    auto screen = makeScreen();
    BuilderPage& page = *screen->page();
    page.basicInfo()->nameField()->lineEdit()->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), "Weekly Progress");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // The code field keeps letters only and turns them to capitals: from "w p!r1" the space, the
    // "!" and the "1" drop out, which leaves "WPR".
    QTest::keyClicks(QApplication::focusWidget(), "w p!r1");
    EXPECT_EQ(page.basicInfo()->codeField()->text(), "WPR");
    for (FormFieldType type : {FormFieldType::textInput, FormFieldType::number, FormFieldType::dropdown,
                               FormFieldType::date}) {
        // The dialog opens and closes inside the key press below, so its answer must be in place
        // by now.
        answerType(type, true);
        page.addFieldButton()->setFocus();
        QTest::keyClick(page.addFieldButton(), Qt::Key_Space);
        // Without this the next focus change would happen in an inactive window and the later keys
        // would have no focus widget to go to.
        activate(*screen);
        settle();
    }
    // The order is read back, not assumed, because a new field goes after the card nearest the
    // middle of the view. Only the first place is certain: each later field lands after some card,
    // so textInput stays in front.
    QStringList order = labelsOf(stateOf(*screen).fields);
    ASSERT_EQ(order.size(), 4);
    EXPECT_EQ(order.front(), "textInput");
    const auto idOf = [&screen](const QString& label) {
        // The loop binds to a member of the temporary state, which keeps the whole state alive
        // until the loop ends.
        for (const FormField& field : stateOf(*screen).fields)
            if (field.label.value_or(formFieldTypeName(field.type)) == label) return field.id;
        return QString();
    };
    DragReorderHandle* handle = page.fieldList()->handle(idOf("dropdown"));
    handle->setFocus(Qt::TabFocusReason);
    // One press moves the card up one place, so the index is the number of presses needed: from
    // index 2, two presses bring it to 0. The keys go to the focus widget, so losing the focus on
    // the way would stop the card short.
    for (qsizetype step = order.indexOf("dropdown"); step > 0; --step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up, Qt::AltModifier);
        settle();
        EXPECT_EQ(QApplication::focusWidget(), handle) << "the handle keeps the focus while its card moves";
    }
    order.move(order.indexOf("dropdown"), 0);
    page.fieldList()->handle(idOf("date"))->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up, Qt::AltModifier);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), page.fieldList()->handle(idOf("date")));
    // With dropdown now at 0 and textInput at 1, date stands at 2 or 3, so one place up is a valid
    // index.
    order.move(order.indexOf("date"), order.indexOf("date") - 1);
    EXPECT_EQ(labelsOf(stateOf(*screen).fields), order);
    ASSERT_TRUE(appBar()->primary->onPressed);

    // The focus is still on a card's handle, so this also shows that the shortcut works away from
    // the text fields.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    // An assertion, since front() below needs a stored form. Nothing is settled in between: the
    // form has to be stored by the time the key press returns.
    ASSERT_EQ(storedTemplates().size(), 1u);
    const FormTemplate form = storedTemplates().front();
    EXPECT_EQ(form.title, "Weekly Progress");
    EXPECT_EQ(form.code, "WPR");
    EXPECT_EQ(labelsOf(form.fields), order);
    EXPECT_EQ(routes, QStringList({"/forms/templates/" + form.id}));
}

// Follows one drag through the mouse events a user would cause: press, a short move that starts
// the drag, a move to the target and the release.
TEST_F(FormBuilderScreenTest, ACardDraggedByItsHandleShowsLockedAndLandsWhereItIsDropped) {
    auto screen = makeScreen();
    FormBuilderController& builder = screen->controller();
    builder.setTitle("Drag");
    for (FormFieldType type : {FormFieldType::textInput, FormFieldType::number, FormFieldType::dropdown})
        builder.addField(type, std::nullopt);
    settle();
    BuilderFieldList& list = *screen->page()->fieldList();
    const QString dropdown = stateOf(*screen).fields[2].id;
    DragReorderHandle* handle = list.handle(dropdown);
    FormFieldPreviewCard* first = list.cards().front();
    QTest::mousePress(handle, Qt::LeftButton, {}, handle->rect().center());
    // This short move upwards only has to start the drag; draggingFieldId below shows that it did.
    QTest::mouseMove(handle, handle->rect().center() + QPoint(0, -30));
    settle();
    EXPECT_EQ(stateOf(*screen).draggingFieldId, dropdown);
    EXPECT_FALSE(list.card(dropdown)->settingsCard()->isVisible()) << "locked, without its settings";
    // The target is a point 4 pixels below the top edge of the first card. It is taken after the
    // drag began and settled, because hiding the settings can change where the cards stand.
    const QPoint top = first->mapToGlobal(QPoint(first->width() / 2, 4));
    QTest::mouseMove(handle, handle->mapFromGlobal(top));
    // The position is worked out again from the global point, because the handle may have moved
    // since the last mouse event and its local coordinates with it.
    QTest::mouseRelease(handle, Qt::LeftButton, {}, handle->mapFromGlobal(top));
    settle();
    EXPECT_FALSE(stateOf(*screen).draggingFieldId);
    EXPECT_TRUE(list.card(dropdown)->settingsCard()->isVisible());
    EXPECT_EQ(stateOf(*screen).fields.front().id, dropdown);
    // Compares widget pointers: the card at the front is the one the list holds for the dragged
    // field.
    EXPECT_EQ(list.cards().front(), list.card(dropdown));
}

TEST_F(FormBuilderScreenTest, AddFieldPutsTheNewFieldAfterTheCardNearestTheMiddle) {
    auto screen = makeScreen(std::nullopt, {900, 700});
    FormBuilderController& builder = screen->controller();
    // Adding without a field to follow appends, so "Field 1" to "Field 8" stand at indexes 0 to 7.
    for (int i = 0; i < 8; ++i) builder.editLabel(builder.addField(FormFieldType::textInput, std::nullopt),
                                                  QStringLiteral("Field %1").arg(i + 1));
    settle();
    AppSilkySingleChildScrollView* scroll = screen->page()->scrollView();
    FormFieldPreviewCard* fifth = screen->page()->fieldList()->cards()[4];
    // The scroll value that puts the fifth card's middle at the middle of the viewport. For
    // example, a card middle at 1200 in the content and a viewport 600 high give 1200 - 300 = 900.
    const int middle = fifth->mapTo(scroll->widget(), QPoint(0, fifth->height() / 2)).y() - scroll->viewport()->height() / 2;
    scroll->verticalScrollBar()->setValue(middle);
    settle();
    answerType(FormFieldType::number, false);
    QTest::mouseClick(screen->page()->addFieldButton(), Qt::LeftButton);
    settle();
    ASSERT_EQ(stateOf(*screen).fields.size(), 9);
    // The fifth card has index 4, so the new field takes index 5 and the old sixth field moves on
    // to 6.
    EXPECT_EQ(stateOf(*screen).fields[5].type, FormFieldType::number);
    EXPECT_EQ(stateOf(*screen).fields[4].label, "Field 5");

    inputs.desktop.answerModal(QDialog::Rejected);
    QTest::mouseClick(screen->page()->addFieldButton(), Qt::LeftButton);
    EXPECT_EQ(stateOf(*screen).fields.size(), 9) << "a dismissed selector adds nothing";
}

// Every widget a card is made of, in order.
QList<QPointer<QWidget>> partsOf(const QWidget& card) {
    // QPointer turns null when its widget is deleted. With plain pointers, a new widget made at
    // the address of a deleted one would compare equal and hide that it was replaced.
    QList<QPointer<QWidget>> parts;
    for (QWidget* part : card.findChildren<QWidget*>()) parts << part;
    return parts;
}

QString displayedNumber(const FormFieldPreviewCard& card) {
    // A display card shows its number in one of two inner cards. commonCard() is null for the kind
    // that has a non-data card, so it has to be tested first.
    const SharedFormFieldCard& display = *card.displayCard();
    const FormFieldCardMetaRow* row =
        display.commonCard() ? display.commonCard()->metaRow() : display.nonDataCard()->metaRow();
    return row->ordinalBadge()->text();
}

// Adding a field near the top must only change the numbers on the cards below it. The list holds
// both common and non-data fields, so both kinds of inner card are covered.
TEST_F(FormBuilderScreenTest, AFieldAddedAboveCardsRenumbersThemAndMakesNoneOfTheirWidgetsAnew) {
    auto screen = makeScreen();
    FormBuilderController& builder = screen->controller();
    for (FormFieldType type : {FormFieldType::textInput, FormFieldType::radioGroup, FormFieldType::sectionHeader,
                               FormFieldType::dropdown, FormFieldType::checkboxGroup, FormFieldType::number})
        builder.addField(type, std::nullopt);
    settle();
    BuilderFieldList& list = *screen->page()->fieldList();
    const QList<FormFieldPreviewCard*> below = list.cards().mid(1);
    // Taken before the new field is added; the cards' widgets are compared with these lists one by
    // one afterwards.
    std::vector<QList<QPointer<QWidget>>> before;
    for (const FormFieldPreviewCard* card : below) before.push_back(partsOf(*card));

    // Passing the first field's id puts the new one right behind it, at index 1.
    builder.addField(FormFieldType::checkbox, stateOf(*screen).fields.front().id);
    settle();
    ASSERT_EQ(list.cards().size(), 7);
    EXPECT_EQ(list.cards().mid(2), below) << "the new card goes second";
    for (qsizetype i = 0; i < below.size(); ++i) {
        const FormFieldPreviewCard& card = *below[i];
        // Cards in `below` began at index 1 and now begin at index 2, and numbers count from 1. So
        // for i = 0 the number goes from 2 to 3, hence i + 3.
        const QString number = formatFormFieldOrdinal(int(i) + 3);
        EXPECT_EQ(card.header()->ordinalBadge()->text(), number);
        EXPECT_EQ(displayedNumber(card), number);
        // Equal lists mean the same widgets in the same order, none deleted and none added. The
        // type name in the message tells which card failed.
        EXPECT_EQ(partsOf(card), before[std::size_t(i)]) << formFieldTypeName(card.args().field.type).toStdString();
    }
}

TEST_F(FormBuilderScreenTest, ACompilingClassSelectorsCardShowsItsMadeUpRecordsInTheReadOnlyPanel) {
    auto screen = makeScreen();
    FormBuilderController& builder = screen->controller();
    const QString fieldId = builder.addField(FormFieldType::classSelector, std::nullopt);
    // The options switch the records compiler on and allow two records, which is the number of
    // chips expected in the panel below.
    builder.editOptions(fieldId, Json::parse(R"({"version":3,"fieldType":"text",)"
                                             R"("recordsCompiler":{"enabled":true,"maxRecords":2}})"));
    settle();
    const QList<FormFieldPreviewCard*> cards = screen->page()->fieldList()->cards();
    ASSERT_EQ(cards.size(), 1);
    auto* preview = cards.front()->displayCard()->findChild<ClassSelectorPreview*>();
    ASSERT_NE(preview, nullptr);
    ClassSelectorRecordsCompilerPanel* panel = preview->compilerPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->chips()->count(), 2);
    EXPECT_FALSE(panel->canMutate()) << "the builder's preview changes no records";
}

// The name shows up to a width of 599 and is gone from 600. It is trimmed, a name of blanks alone
// falls back to "Untitled Form", and the text is kept up to date even while hidden.
TEST_F(FormBuilderScreenTest, NarrowWindowsShowTheFormsNameAboveTheCards) {
    const struct {
        int width;
        QString title;
        bool shown;
        QString text;
    } rows[] = {
        {599, "  Weekly  ", true, "Weekly"},
        {599, "   ", true, "Untitled Form"},
        {600, "Weekly", false, "Weekly"},
    };
    for (const auto& row : rows) {
        auto screen = makeScreen(std::nullopt, {row.width, 800});
        screen->controller().setTitle(row.title);
        settle();
        EXPECT_EQ(screen->page()->narrowTitle()->isVisible(), row.shown) << row.width;
        EXPECT_EQ(screen->page()->narrowTitle()->text(), row.text) << row.width;
    }
}

// The first half gives errors to a bare view to check its wording and buttons. The second half
// opens an id that isn't stored and follows the real path from splash to error to the forms list.
TEST_F(FormBuilderScreenTest, LoadErrorsSayWhatWentWrongAndOfferATryOnlyWhenItCanHelp) {
    const struct {
        FormTemplateError error;
        QString message;
        bool retry;
    } rows[] = {
        {FormTemplateError::notFound, "Form not found", false},
        {FormTemplateError::storageError, "Storage error. Please try again.", true},
        {FormTemplateError::validationFailed, "Storage error. Please try again.", true},
    };
    for (const auto& row : rows) {
        BuilderLoadErrorView view;
        view.showError(row.error);
        view.show();
        EXPECT_EQ(view.message()->text(), row.message);
        EXPECT_EQ(view.retryButton()->isVisible(), row.retry);
        EXPECT_TRUE(view.backButton()->isVisible());
    }

    auto screen = makeScreen("missing");
    EXPECT_TRUE(screen->splash());
    EXPECT_EQ(screen->splash()->title(), "Preparing to edit!");
    // The load has nothing to find, yet the splash keeps its minimum time, so the error view is
    // only expected once that has passed.
    timers.advanceMilliseconds(FormBuilderController::kEditSplashMinimumMs);
    settle();
    EXPECT_EQ(screen->currentView(), screen->loadErrorView());
    QTest::mouseClick(screen->loadErrorView()->backButton(), Qt::LeftButton);
    EXPECT_EQ(routes, QStringList({"/forms"}));
}

// Discarding also tells the router not to keep the builder: it still shows the discarded form,
// whose pictures were removed.
TEST_F(FormBuilderScreenTest, LeavingWithChangesAsksAndDiscardingLetsTheRouterGo) {
    auto screen = makeScreen();
    // The test talks to the screen through the guard interface it implements, so only canLeave()
    // is used for leaving.
    PageLeaveGuard& guard = *screen;
    auto leaves = [&guard] {
        // canLeave() is a coroutine; waitFor turns the event loop until it has an answer, and the
        // dialog is asked and answered in that time.
        auto asking = guard.canLeave();
        return QCoro::waitFor(asking);
    };
    // No dialog answer is registered here, since an unchanged form is left without a question. The
    // count of two at the end confirms it.
    EXPECT_EQ(leaves(), LeaveAnswer::leave) << "nothing changed";
    screen->controller().setTitle("Draft");
    inputs.desktop.answerModal([](QDialog& dialog) {
        auto& question = dynamic_cast<QuestionDialog&>(dialog);
        question.cancelButton()->click();
        return dialog.result();
    });
    EXPECT_EQ(leaves(), LeaveAnswer::stay);
    inputs.desktop.answerModal([](QDialog& dialog) {
        dynamic_cast<QuestionDialog&>(dialog).confirmButton()->click();
        return dialog.result();
    });
    EXPECT_EQ(leaves(), LeaveAnswer::discard);
    EXPECT_FALSE(stateOf(*screen).hasUnsavedChanges);
    // Three attempts to leave, but two questions: one answered with cancel and one with confirm.
    EXPECT_EQ(inputs.desktop.asked().size(), 2u);
}

TEST_F(FormBuilderScreenTest, TwoSavePressesQueuedBeforeTheLoopTurnsStoreOneFormAndOpenItOnce) {
    auto screen = makeScreen();
    screen->controller().setTitle("Weekly Progress");
    screen->controller().addField(FormFieldType::textInput, std::nullopt);
    const std::optional<ShellAppBarActions> bar = appBar();
    ASSERT_TRUE(bar && bar->primary && bar->primary->onPressed);
    // Keeps a copy of the action, so the second press runs the same callback even if the first one
    // has changed or disabled the button.
    const ShellAppBarAction save = bar->primary->onPressed;
    (*save)();
    (*save)();
    ASSERT_EQ(storedTemplates().size(), 1u);
    const FormTemplate stored = storedTemplates().front();
    // Still version 1: a second press that saved again would have raised it to 2, as the later
    // save does.
    EXPECT_EQ(stored.version, 1);
    EXPECT_EQ(routes, QStringList({"/forms/templates/" + stored.id}));

    // Kept open and edited, the form saved is the stored one, not a second form.
    screen->controller().setTitle("Weekly Progress Report");
    screen->save();
    ASSERT_EQ(storedTemplates().size(), 1u);
    EXPECT_EQ(storedTemplates().front().id, stored.id);
    EXPECT_EQ(storedTemplates().front().title, "Weekly Progress Report");
    EXPECT_EQ(storedTemplates().front().version, 2);
    // Saving an edited form opens its page again, so there is one route for each of the two real
    // saves.
    EXPECT_EQ(routes.size(), 2);
}

// Seven usages with five rows shown leave 7 - 5 = 2 for the closing line.
TEST_F(FormBuilderScreenTest, SevenBrokenDependantsShowFiveAndCountTheRest) {
    std::vector<FormTemplateDependencyUsage> usages;
    for (int i = 0; i < 7; ++i)
        usages.push_back({QStringLiteral("t%1").arg(i), QStringLiteral("Report %1").arg(i + 1), 2, i == 0, "cs",
                          QStringLiteral("Attendance so far")});
    auto screen = makeScreen();
    inputs.desktop.answerModal([](QDialog& dialog) {
        auto& impact = dynamic_cast<DependencyImpactDialog&>(dialog);
        EXPECT_EQ(impact.shownRowCount(), 5);
        EXPECT_EQ(impact.moreText(), "...and 2 more errors");
        EXPECT_EQ(impact.buttons().size(), 1) << "only Close";
        return int(QDialog::Rejected);
    });
    screen->showSaveBlocked(usages);
    // The checks above sit inside the callback, so they count only if the dialog was opened. This
    // shows that it was, exactly once.
    EXPECT_EQ(inputs.desktop.asked().size(), 1u);
}

// The window title and every label of the dialog the screen shows next, answered with Escape.
QStringList shownTexts(test::FieldInputTestEnvironment& inputs, const std::function<void()>& show) {
    // `show` has to open its dialog before it returns, as the callback writes into this local
    // list. If it opens none, the list stays empty and the row that asked for it fails.
    QStringList texts;
    inputs.desktop.answerModal([&texts](QDialog& dialog) {
        texts << dialog.windowTitle();
        for (const QLabel* label : dialog.findChildren<QLabel*>()) texts << label->text();
        return int(QDialog::Rejected);
    });
    show();
    return texts;
}

TEST_F(FormBuilderScreenTest, TheMalayTextsAreTheDesignedOnesWordForWord) {
    // Set before the screen is made, so that its widgets are built with the Malay texts, and kept
    // to the end because the rows read their texts late.
    TextSetInstaller texts;
    texts.use(AppLocale::bahasaMelayu);
    auto screen = makeScreen();
    FormBuilderScreen& shown = *screen;
    // Takes a member function that asks a yes or no question and wraps it, so that the dialog
    // opens only when its row is reached.
    const auto question = [&](bool (FormBuilderScreen::*ask)()) {
        return [this, &shown, ask] { return shownTexts(inputs, [&] { (shown.*ask)(); }); };
    };
    const auto saveBlocked = [this, &shown] {
        return shownTexts(inputs, [&] { shown.showSaveBlocked({{"t1", "Bacaan", 2, false, "cs", "Kehadiran"}}); });
    };
    const auto text = [](QString (*of)()) { return [of] { return QStringList{of()}; }; };
    const struct {
        const char* key;
        QString designed;
        std::function<QStringList()> shown;
    } rows[] = {
        {"unsavedChangesTitle", "Perubahan Tidak Disimpan", question(&FormBuilderScreen::confirmDiscardChanges)},
        {"unsavedChangesMessage", "Anda mempunyai perubahan yang tidak disimpan. Apa yang ingin anda lakukan?",
         question(&FormBuilderScreen::confirmDiscardChanges)},
        {"discardChanges", "Buang Perubahan", text(&FormBuilderTexts::discardChanges)},
        {"deleteFieldTitle", "Padam Medan", question(&FormBuilderScreen::confirmDeleteField)},
        {"deleteFieldMessage", "Adakah anda pasti mahu memadamkan medan ini?",
         question(&FormBuilderScreen::confirmDeleteField)},
        {"saveBlockedTitle", "Tidak boleh simpan perubahan sumber Jenis Rekod", saveBlocked},
        {"saveBlockedMessage",
         "Borang lain sedang menggunakan borang ini sebagai sumber Jenis Rekod. Menyimpan perubahan ini akan "
         "merosakkan pautan Records Compiler tersebut. Kembalikan sumber Pemilih Kelas yang serasi, atau kemas kini "
         "borang yang bergantung dahulu.",
         saveBlocked},
        {"recordsCompilerSourceMissing",
         "Pengkompil Rekod tidak boleh disimpan kerana Jenis Rekod \"Jenis Rekod\" tidak tersedia pada peranti ini.",
         [] {
             // The message is filled in with two other Malay texts, so a change to either label
             // breaks this row too.
             return QStringList{FormBuilderTexts::recordsCompilerSourceMissing(FormBuilderTexts::recordsCompilerLabel(),
                                                                               FormBuilderTexts::recordTypeLabel())};
         }},
        {"formSaved", "Borang berjaya disimpan!", text(&FormBuilderTexts::formSaved)},
        {"noteImagesProcessing", "Sila tunggu sehingga pemprosesan imej dan fail selesai.",
         text(&FormBuilderTexts::noteImagesProcessing)},
        {"noteImageIncomplete", "Lampirkan imej atau padam blok ini sebelum menyimpan.",
         text(&FormBuilderTexts::noteImageIncomplete)},
        {"formInfo", "Maklumat borang", text(&FormBuilderTexts::formInfo)},
        {"addField", "Tambah Medan", text(&FormBuilderTexts::addField)},
        {"One-line PDF Height", "Tinggi PDF Satu Baris",
         [&shown] {
             // findChildren also finds hidden widgets, so the label needn't be visible on an empty
             // form.
             QStringList labels;
             for (const QLabel* label : shown.findChildren<QLabel*>()) labels << label->text();
             return labels;
         }},
    };
    for (const auto& row : rows) {
        const QStringList shownTexts = row.shown();
        // contains() compares whole strings, so a text with one word or a full stop more doesn't
        // match. A failing row lists what was shown and the remaining rows still run.
        EXPECT_TRUE(shownTexts.contains(row.designed)) << row.key << ": shown " << shownTexts.join(" | ").toStdString();
    }
}

// Compares the screen with reference pictures in every look, which is a pairing of light or dark
// with one of the two languages.
TEST_F(FormBuilderScreenTest, TheBuilderLooksAsDesigned) {
    const FormTemplate six = storeForm("Weekly Progress Report", {"Student name", "Attendance", "Reading level",
                                                                  "Homework", "Notes", "Signature"});
    for (const test::Look look : test::kAllLooks) {
        // Theme and texts are declared before the screens of this look, so they are in place when
        // the widgets are built and outlast them.
        const test::InstalledTheme theme(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        {
            // Each picture has its own block, so its screen is destroyed before the next one
            // opens.
            auto screen = makeScreen(std::nullopt, {760, 720});
            EXPECT_TRUE(test::matchesThemedReference(screen->grab().toImage(), "form_builder_new", look.dark,
                                                     look.malay));
        }
        {
            // grab() renders only what fits in the window, hence the much greater height for a
            // form with six cards.
            auto screen = makeScreen(six.id, {760, 1500});
            // Without this the picture would show the splash instead of the form.
            timers.advanceMilliseconds(FormBuilderController::kEditSplashMinimumMs);
            settle();
            EXPECT_TRUE(test::matchesThemedReference(screen->grab().toImage(), "form_builder_six_fields", look.dark,
                                                     look.malay));
        }
        {
            auto screen = makeScreen("missing", {760, 520});
            timers.advanceMilliseconds(FormBuilderController::kEditSplashMinimumMs);
            settle();
            EXPECT_TRUE(test::matchesThemedReference(screen->grab().toImage(), "form_builder_load_error", look.dark,
                                                     look.malay));
        }
    }
}

}  // namespace
}  // namespace form_builder_screen_test
}  // namespace sk
