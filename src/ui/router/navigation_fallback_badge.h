#pragma once

#include <QWidget>

namespace sk {

// The round badge of the fallback page: a broken link in the theme's error colour on its
// error-container colour, faded.
class NavigationFallbackBadge final : public QWidget {
    Q_OBJECT
public:
    explicit NavigationFallbackBadge(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace sk
