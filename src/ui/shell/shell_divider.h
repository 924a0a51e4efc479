#pragma once

#include <QWidget>

namespace sk {

// A line 1 wide (or high, with Qt::Horizontal) in the installed theme's outline-variant colour,
// between the rail, the panel and the content.
class ShellDivider final : public QWidget {
    Q_OBJECT
public:
    explicit ShellDivider(Qt::Orientation orientation = Qt::Vertical, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace sk
