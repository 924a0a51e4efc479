// The yardstick of the start-up benchmark: an empty Qt Widgets window, started as the program
// starts (a QApplication, one top-level widget, shown) and watched by the same probe, which logs
// "First window shown" once its first frame is painted. Built a second time with
// SK_WITH_SCREEN_LIBRARIES, it also loads the libraries that only some screens use, to show what
// loading those at start costs. Built with SK_WITH_A_LINE_OF_TEXT, the window shows one line of text
// in the default font, to show what the font system costs the first window that paints any text.

#include "state/startup/first_frame_probe.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

#ifdef SK_WITH_SCREEN_LIBRARIES
#include <QChart>
#include <QPdfDocument>
#include <QPdfView>
#include <QPrintDialog>
#endif

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
#ifdef SK_WITH_SCREEN_LIBRARIES
    // A reference into each library keeps it linked; nothing of them runs.
    const QMetaObject* volatile kept = nullptr;
    for (const QMetaObject* meta : {&QPdfDocument::staticMetaObject, &QPdfView::staticMetaObject,
                                    &QChart::staticMetaObject, &QPrintDialog::staticMetaObject})
        kept = meta;
    (void)kept;
#endif
    QWidget window;
    window.resize(960, 640);  // the size the program's window opens at
#ifdef SK_WITH_A_LINE_OF_TEXT
    QLabel line(QStringLiteral("Sheet Keeper"), &window);
#endif
    const sk::FirstFrameProbe firstFrame(window);
    window.show();
    return QApplication::exec();
}
