#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace sk {

class ElidedTextLabel;

// One label and value line of an info drawer's summary card. With `onTap` the whole row is one
// tap target that runs it; `trailingIcon` is a Material icon name shown after the value.
struct FormInfoDetailRowData {
    QString label;
    QString value;
    bool showFullValue = false;  // else the value stops after 3 lines with an ellipsis
    std::function<void()> onTap;
    std::optional<QString> trailingIcon;
};

// The view of one row: the label (12 px, semi-bold, muted) over the value (12 px) and its icon
// (18 px). Without an action the icon is muted; with one, value and icon are in the primary
// colour, the value semi-bold, and the row (padded 4 across and 2 down, corners 12) takes the
// keyboard focus and runs the action on a click, Enter or Space.
class FormInfoDetailRow final : public QWidget {
    Q_OBJECT
public:
    explicit FormInfoDetailRow(FormInfoDetailRowData data, QWidget* parent = nullptr);

    const FormInfoDetailRowData& data() const { return data_; }
    QLabel* labelText() const { return label_; }
    ElidedTextLabel* valueText() const { return value_; }
    // Null without a trailing icon.
    QLabel* icon() const { return icon_; }
    bool isTappable() const { return bool(data_.onTap); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void restyle();

    FormInfoDetailRowData data_;
    QLabel* label_;
    ElidedTextLabel* value_;
    QLabel* icon_ = nullptr;
    bool hovered_ = false;
};

// A card of 16 px padding: its title (16 px, bold), 12 px, then the content.
class FormInfoCard : public QWidget {
    Q_OBJECT
public:
    explicit FormInfoCard(const QString& title, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QLabel* titleText() const { return title_; }

protected:
    // Where the subclass puts its content.
    QVBoxLayout* body() const { return body_; }

private:
    QLabel* title_;
    QVBoxLayout* body_;
};

// The summary card: one FormInfoDetailRow per row, 10 px apart. setRows replaces them.
class FormInfoSummaryCard final : public FormInfoCard {
    Q_OBJECT
public:
    FormInfoSummaryCard(const QString& title, const QList<FormInfoDetailRowData>& rows, QWidget* parent = nullptr);

    void setRows(const QList<FormInfoDetailRowData>& rows);
    QList<FormInfoDetailRow*> rows() const { return rows_; }

private:
    QVBoxLayout* column_;
    QList<FormInfoDetailRow*> rows_;
};

// The text card: its text in the small body style, wrapping.
class FormInfoTextCard final : public FormInfoCard {
    Q_OBJECT
public:
    FormInfoTextCard(const QString& title, const QString& text, QWidget* parent = nullptr);

    void setText(const QString& text);
    QLabel* text() const { return text_; }

private:
    QLabel* text_;
};

// A titled part of a drawer without a card: the title (16 px, bold), 8 px, then the child.
class FormInfoSection final : public QWidget {
    Q_OBJECT
public:
    FormInfoSection(const QString& title, QWidget* child, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QLabel* titleText() const { return title_; }

private:
    QLabel* title_;
};

}  // namespace sk
