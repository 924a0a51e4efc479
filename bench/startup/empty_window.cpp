// The yardstick of the start-up benchmark: an empty Qt Widgets window, started as the program
// starts (a QApplication, one top-level widget, shown) and watched by the same probe, which logs
// "First window shown" once its first frame is painted.

#include "state/startup/first_frame_probe.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(960, 640);  // the size the program's window opens at
    const sk::FirstFrameProbe firstFrame(window);
    window.show();
    return QApplication::exec();
}
