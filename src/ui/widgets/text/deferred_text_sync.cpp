/*
 * Writes a value into a text input once the current frame is over, unless the focus widget has the
 * focus. Both public overloads wrap their input's reading and writing in a TextAccess and share
 * schedule(), which checks once at the request and again in the after-frame callback. A counter
 * kept as a property on the input lets an older callback see that it has been overtaken.
 */
#include "ui/widgets/text/deferred_text_sync.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVariant>

namespace sk {
namespace {

// The request count per input lives on the input itself, so it goes when the input goes.
constexpr char kSyncVersion[] = "_pendingControllerSyncVersion";

struct TextAccess {
    std::function<QString()> text;
    std::function<void(const QString&)> setTextWithCursorAtEnd;
};

// A null or already destroyed focus widget counts as not focused.
bool hasFocus(const QPointer<QWidget>& focusNode) { return focusNode && focusNode->hasFocus(); }

void schedule(QObject* viewState, QObject* controller, TextAccess access, const QString& text,
              const DeferredTextSyncOptions& options) {
    const QPointer<QWidget> focusNode = options.focusNode;
    if (access.text() == text || hasFocus(focusNode)) return;
    // An input without the property reads as 0, so its first request gets version 1.
    const int version = controller->property(kSyncVersion).toInt() + 1;
    controller->setProperty(kSyncVersion, version);

    QPointer<QObject> view = viewState;
    QPointer<QObject> target = controller;
    // The callback captures copies, the text and the hooks included, because the caller's
    // references may be gone when it runs.
    options.scheduler->afterFrame(controller, [=] {
        // This must come before access.text(), whose lambda holds the input as a raw pointer.
        if (!view || !target) return;
        if (target->property(kSyncVersion).toInt() != version) return;  // a later request won
        if (access.text() == text || hasFocus(focusNode)) return;
        if (options.beforeSet) options.beforeSet();
        access.setTextWithCursorAtEnd(text);
        if (options.afterSet) options.afterSet();
    });
}

}  // namespace

void scheduleDeferredTextControllerSync(QObject* viewState, QLineEdit* controller, const QString& text,
                                        const DeferredTextSyncOptions& options) {
    schedule(viewState, controller,
             {[controller] { return controller->text(); },
              [controller](const QString& value) {
                  controller->setText(value);
                  controller->setCursorPosition(int(value.size()));
              }},
             text, options);
}

void scheduleDeferredTextControllerSync(QObject* viewState, QPlainTextEdit* controller, const QString& text,
                                        const DeferredTextSyncOptions& options) {
    schedule(viewState, controller,
             {[controller] { return controller->toPlainText(); },
              [controller](const QString& value) {
                  controller->setPlainText(value);
                  controller->moveCursor(QTextCursor::End);
              }},
             text, options);
}

}  // namespace sk
