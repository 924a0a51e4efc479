#pragma once

#include "state/catalog/template_shop_controller.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace sk {

// The cache status card at the top of the shop: an icon, the bold title and the message of the
// state's case (a running cooldown with its time left first).
class TemplateShopStatusCard final : public QWidget {
    Q_OBJECT
public:
    explicit TemplateShopStatusCard(QWidget* parent = nullptr);

    void showState(const TemplateShopController::State& state);
    QLabel* titleText() const { return title_; }
    QLabel* messageText() const { return message_; }

private:
    QLabel* icon_;
    QLabel* title_;
    QLabel* message_;
};

// "Previous", "Page n of m" and "Next" under the last card, when more than one page is found.
class TemplateShopPaginationBar final : public QWidget {
    Q_OBJECT
public:
    explicit TemplateShopPaginationBar(QWidget* parent = nullptr);

    void showPage(int pageIndex, int pageCount);
    QLabel* pageText() const { return page_; }
    QPushButton* previousButton() const { return previous_; }
    QPushButton* nextButton() const { return next_; }

signals:
    void pageChosen(int pageIndex);

private:
    QPushButton* previous_;
    QLabel* page_;
    QPushButton* next_;
    int pageIndex_ = 0;
};

}  // namespace sk
