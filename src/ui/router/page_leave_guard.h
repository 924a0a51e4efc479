#pragma once

#include <qcoro/qcorotask.h>

namespace sk {

// A page's answer to being left.
enum class LeaveAnswer {
    stay,     // the page stays shown, as it is
    leave,    // the page may go; a page only hidden (its section left) is kept with what it shows
    discard,  // the teacher discarded the page's edits: it may go, and is taken off its section,
              // so that coming back shows the page below it rather than the discarded edits
};

// What a routed page with work the teacher could lose answers before it is left. The router asks
// the page on top before any navigation that takes it away or hides it (back, Alt+Left, the
// mouse's back button, the app bar's back, a rail click, a deep link); a page merely covered by a
// deeper page of its own section is not asked, because it stays with its edits. Closing the main
// window asks every page that is still open, and then lets each flush what it has pending.
//
// A page implements it beside QWidget (`class ClassDetailScreen : public QWidget, public
// PageLeaveGuard`); a page without it is left at once. Main thread only.
class PageLeaveGuard {
public:
    virtual ~PageLeaveGuard() = default;

    // Whether the page may be left now: a page without unsaved work answers `leave` at once
    // (without suspending, so the navigation happens within the call that asked); one with unsaved
    // work may ask the teacher (`askDiscardChanges`) and answers their choice: `stay`, or `discard`
    // when it still shows what was discarded (`leave` when it put its edits away itself). It never
    // navigates itself.
    virtual QCoro::Task<LeaveAnswer> canLeave() = 0;

    // The window is about to close and every page agreed: write now what a pending autosave
    // would write later (a draft), so that nothing typed is lost.
    virtual void flushPendingWork() {}
};

}  // namespace sk
