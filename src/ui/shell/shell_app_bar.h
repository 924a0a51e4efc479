#pragma once

#include "state/shell/shell_header.h"

#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QHBoxLayout;

namespace sk {

class ShellAppBarTitle;

// The bar at the top of the shell's content, 45 high: the leading control (the screen's leading
// button, a back control, the menu control of a narrow window, or the page icon), the title,
// which gives up its width first and ends in an ellipsis, then the right buttons in their order.
// It only shows a header worked out elsewhere. Each header it is given is logged as
// "ShellAppBar.build: title=\"…\" showBack=… rightButtons=N" under "ShellAppBar".
class ShellAppBar final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 45;

    explicit ShellAppBar(QWidget* parent = nullptr);

    // `back` runs on the back control, `menu` on the menu control (only when the header has one).
    void showHeader(const ShellHeader& header, std::function<void()> back, std::function<void()> menu);

    const ShellHeader& header() const { return header_; }
    QAbstractButton* leadingButton() const { return leadingButton_; }
    ShellAppBarTitle* title() const { return title_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void rebuild();

    ShellHeader header_;
    std::function<void()> back_;
    std::function<void()> menu_;
    bool shown_ = false;
    QHBoxLayout* row_;
    ShellAppBarTitle* title_;
    QAbstractButton* leadingButton_ = nullptr;
    QList<QWidget*> built_;
};

// The bar's title on one line, cut with an ellipsis; screen readers read the title (its objectName
// is "shell_appbar_title").
class ShellAppBarTitle final : public QWidget {
    Q_OBJECT
public:
    explicit ShellAppBarTitle(QWidget* parent = nullptr);

    void setTitle(const QString& title);
    const QString& text() const { return title_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString title_;
};

}  // namespace sk
