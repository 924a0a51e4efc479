#pragma once

#include <QWidget>

namespace sk {

// The first window: shown while the program starts, until the root view takes its place.
class StartingWindow : public QWidget {
    Q_OBJECT
public:
    explicit StartingWindow(QWidget* parent = nullptr);
};

}  // namespace sk
