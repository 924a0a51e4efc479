#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace sk {

class AppSilkySingleChildScrollView;

// The edit action of an info drawer: none leaves the drawer without an edit button.
struct FormInfoDrawerShellOptions {
    std::function<void()> onEdit;
    QString editTooltip;
    QString editIcon = QStringLiteral("edit_outlined");
};

// The frame of every right-hand info drawer: a panel 331 px wide with square corners in the
// surface colour, holding one smooth-scrolling column (9 px across, 5 px down): the title (22 px,
// bold) with, only when an edit action is given, an edit button in the primary colour; the
// subtitle (12 px, muted); 12 px; then the children, 12 px apart. Escape closes it: closeRequested.
class FormInfoDrawerShell final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 331;

    using Options = FormInfoDrawerShellOptions;

    explicit FormInfoDrawerShell(Options options = {}, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    void setSubtitle(const QString& subtitle);
    void setEditTooltip(const QString& tooltip);
    // Appends a child under the ones before it.
    void addChild(QWidget* child);

    QLabel* titleText() const { return title_; }
    QLabel* subtitleText() const { return subtitle_; }
    // Null without an edit action.
    QToolButton* editButton() const { return edit_; }
    AppSilkySingleChildScrollView* scrollView() const { return scroll_; }

signals:
    void closeRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void restyle();

    Options options_;
    QLabel* title_;
    QLabel* subtitle_;
    QToolButton* edit_ = nullptr;
    QVBoxLayout* children_;
    AppSilkySingleChildScrollView* scroll_;
};

}  // namespace sk
