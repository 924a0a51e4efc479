#pragma once

#include "features/builder/builder_page.h"
#include "features/builder/form_builder_fixture.h"
#include "features/builder/form_builder_screen.h"
#include "state/providers/settings_providers.h"
#include "state/shell/shell_app_bar_actions_registry.h"
#include "ui/field_settings/field_type_chip.h"
#include "ui/field_settings/field_type_selector.h"
#include "ui/fields/field_input_test_environment.h"
#include "ui/widgets/manual_animation.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QImage>
#include <QTest>

#include <functional>
#include <memory>

namespace sk::test {

// A form builder screen over the real services, shown offscreen, with its dialogs answered by a
// recording desktop and its frames, timers and animations stepped by the test.
class FormBuilderScreenFixture : public FormBuilderFixture {
protected:
    std::unique_ptr<FormBuilderScreen> openScreen(std::optional<QString> templateId = std::nullopt,
                                                  QSize size = {900, 900}) {
        auto screen = std::make_unique<FormBuilderScreen>(
            makeController(std::move(templateId), false),
            FormBuilderScreenSeams{inputs.desktop, container->read(shellAppBarActionsRegistryProvider),
                                   inputs.environment, container->read(formTitleSplashSequenceProvider),
                                   animation.seams(), artworkCropThrough(inputs.desktop)});
        screen->resize(size);
        screen->show();
        QApplication::setActiveWindow(screen.get());
        step();
        return screen;
    }
    // A stored form's screen with its splash over.
    std::unique_ptr<FormBuilderScreen> openStoredScreen(const QString& templateId, QSize size = {900, 900}) {
        auto screen = openScreen(templateId, size);
        timers.advanceMilliseconds(FormBuilderController::kEditSplashMinimumMs);
        step();
        return screen;
    }
    std::optional<ShellAppBarActions> appBarOf(const QString& route) {
        step();
        return container->read(shellAppBarActionsRegistryProvider).actionsFor(route);
    }
    void step() {
        for (int turn = 0; turn < 4; ++turn) {
            inputs.frames.endFrame();
            frames.endFrame();
            animation.advanceMilliseconds(FormBuilderScreen::kJumpScrollMs);
            QApplication::processEvents();
        }
    }
    // Turns the event loop (and waits for background work) until `done` holds.
    static bool stepUntil(const std::function<bool()>& done) {
        const QDeadlineTimer deadline(10'000);
        QCoreApplication::processEvents();
        while (!done()) {
            if (deadline.hasExpired()) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return true;
    }
    // A PNG of one colour written to `path`.
    static void writePicture(const QString& path, QColor color = Qt::darkCyan) {
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(color);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        image.save(&file, "PNG");
    }

    FieldInputTestEnvironment inputs;
    ManualAnimation animation;
};

// A teacher's road through the builder, walked once by mouse and once from the keyboard alone
// (the parameter).
class FormBuilderRoadFixture : public FormBuilderScreenFixture, public testing::WithParamInterface<bool> {
protected:
    bool byKeyboard() const { return GetParam(); }
    // Presses the button as the teacher would: a click, or the focus and Space.
    void press(QAbstractButton* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        if (byKeyboard()) {
            button->setFocus(Qt::TabFocusReason);
            QTest::keyClick(button, Qt::Key_Space);
        } else {
            QTest::mouseClick(button, Qt::LeftButton);
        }
        step();
    }
    // Ctrl+S from wherever the focus stands.
    void saveByShortcut(QWidget& screen) {
        QApplication::setActiveWindow(&screen);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &screen, Qt::Key_S,
                        Qt::ControlModifier);
        step();
    }
    // A text field, added through the field type selector.
    void addTextField(BuilderPage& page) {
        inputs.desktop.answerModal([](QDialog& dialog) {
            dynamic_cast<FieldTypeSelectorDialog&>(dialog).selector()->chip(FormFieldType::textInput)->click();
            return dialog.result();
        });
        press(page.addFieldButton());
    }
};

}  // namespace sk::test
