#pragma once

#include <QLabel>
#include <QWidget>

namespace sk {

// The page the root view shows until the start-up gate and the routed pages take its place: the
// program's name and a line saying it is starting, on a card in the theme's decoration tints.
class StartingPage final : public QWidget {
    Q_OBJECT
public:
    explicit StartingPage(QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void retranslate();
    QRect cardRect() const;

    QLabel* name_;
    QLabel* status_;
};

}  // namespace sk
