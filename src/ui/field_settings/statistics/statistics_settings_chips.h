#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QWidget>

class QLabel;
class QToolButton;

namespace sk {

// The chips of a statistics field's settings. Each is updated in place (show...), so a chip
// that has the focus keeps it when the settings refresh.

// The label part of a chip, pressed to edit what it names: an optional small caption (at most
// two lines) over a bold title (at most `titleLines`), each ending in an ellipsis when longer.
// Alt+Left and Alt+Right on it ask to move the chip (moveRequested(-1 / +1)).
class StatisticsChipLabel final : public QAbstractButton {
    Q_OBJECT
public:
    explicit StatisticsChipLabel(QWidget* parent = nullptr);

    void setTexts(const QString& caption, const QString& title, int titleLines);
    QString caption() const { return caption_; }
    QString title() const { return title_; }

    QSize sizeHint() const override;

signals:
    void moveRequested(int step);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString caption_;
    QString title_;
    int titleLines_ = 2;
};

// A chip tinted with a colour: the fill at 12 % and the outline at 45 % while on, 5 % and 20 %
// while off.
class StatisticsTintedChip : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    void setTint(const QColor& color, bool on);
    QColor tint() const { return tint_; }
    bool isOn() const { return on_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor tint_;
    bool on_ = true;
};

// A summary metric: its name (the label override, else the metric's own name), pressed to edit
// it, and the indicator, a filled check circle while it is shown and an empty circle while not,
// pressed to flip it.
class StatisticsMetricChip final : public StatisticsTintedChip {
    Q_OBJECT
public:
    explicit StatisticsMetricChip(QWidget* parent = nullptr);

    void showMetric(const QString& name, const QColor& tint, bool enabled);

    StatisticsChipLabel* label() const { return label_; }
    QToolButton* indicator() const { return indicator_; }

private:
    StatisticsChipLabel* label_;
    QToolButton* indicator_;
};

// A breakdown item: a delete button, its default label small over the label it shows, the
// indicator, and under it the drag handle, dimmed while the items cannot be reordered. At most
// 280 wide.
class StatisticsBreakdownChip final : public StatisticsTintedChip {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 280;

    explicit StatisticsBreakdownChip(QWidget* parent = nullptr);

    void showItem(const QString& defaultLabel, const QString& shownLabel, const QColor& tint, const QColor& handleColor,
                  bool enabled, bool canReorder);

    QToolButton* deleteButton() const { return delete_; }
    StatisticsChipLabel* label() const { return label_; }
    QToolButton* indicator() const { return indicator_; }
    QLabel* handle() const { return handle_; }
    // The handle's opacity: 1 while the items can be reordered, 0.45 otherwise.
    double handleOpacity() const { return handleOpacity_; }

private:
    QToolButton* delete_;
    StatisticsChipLabel* label_;
    QToolButton* indicator_;
    QLabel* handle_;
    double handleOpacity_ = 1.0;
};

// One breakdown item's colour in one chart: a dot in that colour and the item's stored label,
// in the colour while the chart overrides it and muted while not. Pressed to choose the colour.
class StatisticsColorOverrideChip final : public QAbstractButton {
    Q_OBJECT
public:
    explicit StatisticsColorOverrideChip(QWidget* parent = nullptr);

    void showOverride(const QString& label, const QColor& dot, bool overridden);
    QColor dotColor() const { return dot_; }
    bool isOverridden() const { return overridden_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor dot_;
    bool overridden_ = false;
};

}  // namespace sk
