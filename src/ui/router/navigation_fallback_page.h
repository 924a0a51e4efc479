#pragma once

#include "ui/router/app_router.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <functional>

namespace sk {

// The page for any location the router cannot place: it says the page is unavailable and offers
// two ways out. "Go Back" pops a page when there is one below, else it goes home; "Go Home"
// replaces the whole location with the teacher's start destination. The failed location was
// logged before the page was made; the page records nothing.
class NavigationFallbackPage final : public QWidget {
    Q_OBJECT
public:
    // `router` must outlive the page; `homeRoute` gives the start destination when asked.
    NavigationFallbackPage(AppRouter& router, std::function<QString()> homeRoute, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void restyle();

    QLabel* heading_;
    QLabel* message_;
    QPushButton* back_;
    QPushButton* home_;
};

}  // namespace sk
