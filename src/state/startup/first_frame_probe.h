#pragma once

#include <QObject>
#include <QString>

namespace sk {

// Marks in the log, under "Main", when something the teacher sees has painted its first frame:
// how long start-up takes until then. It watches the object's paint events, writes its line once
// the first one has been handled, and leaves the object alone after that. Main thread only.
class FirstFrameProbe final : public QObject {
public:
    // The probe of the program's first window: "Showing the first window..." as the probe is made
    // (just before the window is shown) and "First window shown" after its first frame. The
    // window must outlive the probe.
    explicit FirstFrameProbe(QObject& window);
    // The probe of a part the window shows later (the shell): `shownLine` after its first frame.
    // It belongs to `watched` and goes with it.
    FirstFrameProbe(QObject& watched, QString shownLine);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QObject& watched_;
    QString shownLine_;
};

}  // namespace sk
