#pragma once

#include "state/frame/post_frame_scheduler.h"

#include <QObject>
#include <QString>
#include <QWidget>

#include <functional>

class QLineEdit;
class QPlainTextEdit;

namespace sk {

struct DeferredTextSyncOptions {
    // While this widget has focus the user is typing: the text is left alone, now and later.
    QWidget* focusNode = nullptr;
    std::function<void()> beforeSet;
    std::function<void()> afterSet;
    PostFrameScheduler* scheduler = &QueuedPostFrameScheduler::instance();
};

// Mirrors a value that changed elsewhere into a text input, after the current frame. Of several
// requests for one input before the frame ends only the last is applied; a request is dropped
// when the input already shows the text, when it has focus (now or when the frame ends), or when
// `viewState` is gone by then. The cursor ends after the last character of the new text.
void scheduleDeferredTextControllerSync(QObject* viewState, QLineEdit* controller, const QString& text,
                                        const DeferredTextSyncOptions& options = {});
void scheduleDeferredTextControllerSync(QObject* viewState, QPlainTextEdit* controller, const QString& text,
                                        const DeferredTextSyncOptions& options = {});

}  // namespace sk
