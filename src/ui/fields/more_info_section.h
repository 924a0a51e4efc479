#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace sk {

// One part of a field's details: a small bold label in a muted colour over its text in body type
// with lines 1.35 apart. A muted text (a placeholder) is drawn in the muted colour as well.
class MoreInfoSection final : public QWidget {
    Q_OBJECT
public:
    explicit MoreInfoSection(QWidget* parent = nullptr);

    void setLabel(const QString& label);
    void setValue(const QString& value, bool muted = false);
    QString label() const;
    QString value() const { return value_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void showValue();

    QLabel* label_;
    QLabel* valueLabel_;
    QString value_;
    bool muted_ = false;
};

}  // namespace sk
