/*
 * Checks a text sync that waits for the end of a frame before it writes to an input. The fixture's
 * manual scheduler holds the requests until a test calls endFrame(), so tests can look at the
 * input, move the focus or destroy the view in between. Callbacks log the input's text just before
 * and after each write, which shows both the order and how many writes took place. The last test
 * uses the default scheduler and a real event loop.
 */
#include "ui/widgets/text/deferred_text_sync.h"

#include "state/frame/manual_post_frame_scheduler.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace sk {
namespace deferred_text_sync_test {
namespace {

class DeferredTextSyncTest : public ::testing::Test {
protected:
    DeferredTextSyncTest() {
        auto* layout = new QVBoxLayout(&view);
        edit = new QLineEdit;
        other = new QLineEdit;
        layout->addWidget(edit);
        layout->addWidget(other);
    }

    // `focusNode` is the widget whose focus blocks the write; with null, focus plays no part.
    void sync(const QString& text, QWidget* focusNode = nullptr) {
        DeferredTextSyncOptions options;
        options.focusNode = focusNode;
        options.beforeSet = [this] { calls << "before:" + edit->text(); };
        options.afterSet = [this] { calls << "after:" + edit->text(); };
        options.scheduler = &frames;
        scheduleDeferredTextControllerSync(&view, edit, text, options);
    }

    void focus(QWidget* widget) {
        view.show();
        QApplication::setActiveWindow(&view);
        widget->setFocus();
        ASSERT_TRUE(widget->hasFocus());
    }

    test::ManualPostFrameScheduler frames;
    QWidget view;
    QLineEdit* edit;
    QLineEdit* other;
    QStringList calls;
};

TEST_F(DeferredTextSyncTest, SetsTheTextOnlyAfterTheFrame) {
    sync("Ali");
    EXPECT_EQ(edit->text(), "");
    frames.endFrame();
    EXPECT_EQ(edit->text(), "Ali");
    EXPECT_EQ(calls, (QStringList{"before:", "after:Ali"}));
}

TEST_F(DeferredTextSyncTest, TheLastRequestOfAFrameWins) {
    sync("A");
    sync("B");
    frames.endFrame();
    EXPECT_EQ(edit->text(), "B");
    // A single before/after pair: "A" was replaced while waiting and never written.
    EXPECT_EQ(calls, (QStringList{"before:", "after:B"}));
}

TEST_F(DeferredTextSyncTest, ARequestForTheShownTextDoesNotCancelAnEarlierOne) {
    sync("A");
    sync("");  // what the input shows now
    // Asking for the text already shown adds nothing and leaves the waiting "A" in place.
    EXPECT_EQ(frames.pendingCount(), 1);
    frames.endFrame();
    EXPECT_EQ(edit->text(), "A");
}

TEST_F(DeferredTextSyncTest, LeavesAFocusedInputAloneNowAndLater) {
    focus(edit);
    sync("Typed elsewhere", edit);
    // With the input focused the request is turned down at once, so moving the focus away later
    // cannot bring it back.
    EXPECT_EQ(frames.pendingCount(), 0);
    other->setFocus();
    frames.endFrame();
    EXPECT_EQ(edit->text(), "");
}

TEST_F(DeferredTextSyncTest, DropsTheRequestWhenFocusArrivesBeforeTheFrameEnds) {
    sync("Late", edit);
    // Focus was free when the request was made, so it is checked again at the end of the frame. A
    // dropped request runs neither callback.
    focus(edit);
    frames.endFrame();
    EXPECT_EQ(edit->text(), "");
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(DeferredTextSyncTest, PutsTheCursorAfterTheLastCharacter) {
    edit->setText("old text");
    edit->setCursorPosition(2);
    sync("new");
    frames.endFrame();
    // The old position 2 is not kept; 3 is the length of "new".
    EXPECT_EQ(edit->cursorPosition(), 3);
}

TEST_F(DeferredTextSyncTest, DoesNothingWhenTheViewIsGoneByTheFrame) {
    auto state = std::make_unique<QObject>();
    DeferredTextSyncOptions options;
    options.scheduler = &frames;
    scheduleDeferredTextControllerSync(state.get(), edit, "A", options);
    // The input outlives the view here, so only the view's end can stop the write.
    state.reset();
    frames.endFrame();
    EXPECT_EQ(edit->text(), "");
}

TEST_F(DeferredTextSyncTest, MultiLineInputsGetTheTextWithTheCursorAtTheEnd) {
    QPlainTextEdit notes;
    DeferredTextSyncOptions options;
    options.scheduler = &frames;
    scheduleDeferredTextControllerSync(&view, &notes, "line one\nline two", options);
    frames.endFrame();
    EXPECT_EQ(notes.toPlainText(), "line one\nline two");
    // 8 characters, the line break and 8 more make 17.
    EXPECT_EQ(notes.textCursor().position(), 17);
}

TEST(DeferredTextSyncEventLoopTest, TheDefaultSchedulerWaitsForTheEventLoop) {
    QObject view;
    QLineEdit edit;
    scheduleDeferredTextControllerSync(&view, &edit, "Queued");
    EXPECT_EQ(edit.text(), "");
    // With no scheduler given, the write waits in Qt's event queue until this call.
    QCoreApplication::processEvents();
    EXPECT_EQ(edit.text(), "Queued");
}

}  // namespace
}  // namespace deferred_text_sync_test
}  // namespace sk
