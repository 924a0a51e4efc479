#pragma once

#include <QObject>

#include <chrono>
#include <functional>

namespace sk {

// Runs work that the first window does not need once the program has painted its first frame,
// whatever the window then shows (the shell, onboarding): done before it, such work holds that
// frame back. It watches the application's paint events until the first one and runs the work
// once, after the calls and events that frame queued (the first-frame probes' lines among them),
// or at `latest` after it is made, should no frame come by then (a window started where it is not
// shown). Main thread only; made once the QApplication is there.
class AfterFirstFrame final : public QObject {
public:
    AfterFirstFrame(std::function<void()> work, std::chrono::milliseconds latest);
    ~AfterFirstFrame() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void customEvent(QEvent* event) override;

private:
    void run();

    std::function<void()> work_;
};

}  // namespace sk
