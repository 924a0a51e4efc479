#pragma once

#include <QLabel>
#include <QString>
#include <QWidget>

class QDialog;
class QHBoxLayout;
class QVBoxLayout;
class QPushButton;

namespace sk {

// The text styles of the shared dialogs: the title (18 px, medium), an emphasised line (16 px),
// body text (14 px), small text (12 px, on-surface-variant), an entry title (14 px, semi-bold)
// and an error line (12 px, in the error colour).
enum class DialogTextStyle { title, emphasis, body, small, entryTitle, error };

// A plain-text label in the style, wrapping.
QLabel* dialogText(const QString& text, DialogTextStyle style, QWidget* parent);

// The column every shared dialog lays its parts in: margins 24 (20 at the foot), `spacing` apart.
QVBoxLayout* dialogColumn(QWidget& dialog, int spacing);

// The foot of a dialog: at the end of the row, a text button that rejects the dialog and, 8 apart,
// the filled default button. The caller sets their texts and connects the second one.
struct DialogFootButtons {
    QHBoxLayout* row;
    QPushButton* cancel;
    QPushButton* confirm;
};
DialogFootButtons dialogFootButtons(QDialog& dialog);

// The warning notice of the destructive dialogs: a box in the error container colour at alpha
// 51 of 255, outlined in the error colour at alpha 77, corners 8, padding 12, with a warning
// glyph before its text.
class DialogNoticeBox final : public QWidget {
    Q_OBJECT
public:
    explicit DialogNoticeBox(QWidget* parent = nullptr);
    QLabel* text() const { return text_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* text_;
};

// The panel of a dialog drawn over its window (a BarrierDialog): the window colour with corners
// of `cornerRadius`.
class DialogPanel final : public QWidget {
    Q_OBJECT
public:
    explicit DialogPanel(int cornerRadius, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int cornerRadius_;
};

// A small pill in the highest surface container colour holding a label, such as "Archived".
class DialogPill final : public QLabel {
    Q_OBJECT
public:
    explicit DialogPill(const QString& text, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace sk
