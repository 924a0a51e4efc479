#include <QApplication>

#include <gtest/gtest.h>

// Tests of the Qt layers run inside one QApplication on the offscreen platform, so that widgets,
// fonts and the event loop behave as in the program without a display.
// An offscreen platform already chosen keeps its options (a configuration of its screens).
int main(int argc, char** argv) {
    if (!qgetenv("QT_QPA_PLATFORM").startsWith("offscreen")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
