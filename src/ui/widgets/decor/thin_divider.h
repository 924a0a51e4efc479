#pragma once

#include <QWidget>

namespace sk {

// A horizontal line one pixel high across the width it gets, in the installed theme's
// outline-variant colour, read at each paint so that it follows a later theme.
class ThinDivider final : public QWidget {
    Q_OBJECT
public:
    explicit ThinDivider(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace sk
