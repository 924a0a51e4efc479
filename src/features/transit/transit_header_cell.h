#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;

namespace sk {

// One editable cell of the transit grid's header: a bordered cell in the header colour showing
// its label centred, on at most two lines cut with an ellipsis (weight 700 when bold, else 600),
// or, while it is edited, a borderless centred one-line field over the cell. A click (or Enter
// or F2 with the focus on it) asks to edit it; Enter and focus loss both commit, and the editor's
// controller lets only the first run. The header labels and the subject cell use it alike.
class TransitHeaderCell final : public QWidget {
    Q_OBJECT
public:
    TransitHeaderCell(QString key, bool bold, QWidget* parent = nullptr);

    const QString& key() const { return key_; }
    void setLabel(const QString& label);
    QString label() const;
    // Opens the field with `text`, focused with all of it selected, or closes it.
    void setEditing(bool editing, const QString& text = {});
    bool isEditing() const;
    QLineEdit* editor() const { return editor_; }

signals:
    void editRequested(const QString& key);
    void committed(const QString& key, const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString key_;
    QLabel* label_;
    QLineEdit* editor_;
};

}  // namespace sk
