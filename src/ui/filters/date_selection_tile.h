#pragma once

#include <QAbstractButton>

#include <optional>

class QToolButton;

namespace sk {

// A row of the filter sheet on a rounded panel: a calendar glyph, the label over the value (the
// label again while there is none), a clear button while clearing is offered, and a chevron.
// Clicking the row (or Space or Enter on it) asks for a day.
class DateSelectionTile final : public QAbstractButton {
    Q_OBJECT
public:
    explicit DateSelectionTile(QWidget* parent = nullptr);

    void setLabel(const QString& label);
    void setValue(const std::optional<QString>& value);
    void setClearable(bool clearable);

    QString label() const { return label_; }
    // The second line: the value, or the label when there is none.
    QString subtitle() const { return value_.value_or(label_); }
    QToolButton* clearButton() const { return clear_; }

    QSize sizeHint() const override;

signals:
    void clearRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString label_;
    std::optional<QString> value_;
    QToolButton* clear_;
};

}  // namespace sk
