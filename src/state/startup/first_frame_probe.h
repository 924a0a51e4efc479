#pragma once

#include <QObject>

namespace sk {

// Marks, in the log under "Main", when the program's first window is handed to the window system
// ("Showing the first window..." as the probe is made, just before the window is shown) and when
// its first frame has been painted ("First window shown"): how long start-up takes until the
// teacher sees something. It watches the window's paint events and leaves it alone after the
// first. The window must outlive the probe. Main thread only.
class FirstFrameProbe final : public QObject {
public:
    explicit FirstFrameProbe(QObject& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QObject& window_;
};

}  // namespace sk
