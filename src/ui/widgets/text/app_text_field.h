#pragma once

#include "ui/widgets/text/app_text_field_decoration.h"

#include <QFont>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QValidator;

namespace sk {

// The program's text field: one input, single- or multi-line, with a label that rests inside the
// empty field and moves onto the outline while the field has focus or text, a hint, a helper or
// error line and a counter. The input it holds is the field's controller: views that mirror outside
// values into it hand lineEdit() or plainTextEdit() to scheduleDeferredTextControllerSync.
class AppTextField final : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString initialValue;
        // The texts and the look; the outlines are filled in from the field's theme.
        AppTextFieldDecoration decoration;
        bool autofocus = false;
        int minLines = 1;
        std::optional<int> maxLines = 1;  // none: grows with its text; more than one line: multi-line
        std::optional<int> maxLength;     // in UTF-16 code units; shows "length/max" without counter text
        Qt::InputMethodHints inputMethodHints = Qt::ImhNone;  // keyboard type and capitalisation
        QValidator* inputFormatter = nullptr;  // single-line fields only; not owned, must outlive the field
        // The error text for a value, or none when it is valid; run by validate().
        std::function<std::optional<QString>(const QString&)> validator;
        bool readOnly = false;
        std::optional<QFont> textStyle;
    };

    explicit AppTextField(Options options, QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    // New label and hint texts, as after a change of language; a field built without a label
    // makes room for the one it is given.
    void setLabelAndHint(const QString& labelText, const QString& hintText);

    // Exactly one of them is set.
    QLineEdit* lineEdit() const { return lineEdit_; }
    QPlainTextEdit* plainTextEdit() const { return plainTextEdit_; }
    QWidget* input() const;

    const AppTextFieldDecoration& decoration() const { return decoration_; }
    // Runs the validator and shows its error under the field; true when the value is valid.
    bool validate();
    // The error shown: the validator's, else the decoration's.
    QString errorText() const;
    QString counterText() const;
    QString helperLineText() const;
    bool labelFloats() const;
    // The outline drawn now, for the field's state; none when the field is underlined.
    std::optional<AppTextFieldBorder> currentBorder() const;
    // The resting or floating label's colour, and the underline's.
    QColor accentColor() const;

signals:
    void textChanged(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildInput();
    void onTextChanged();
    void refresh();
    // The helper line and the counter are made when they first have a text to show. The helper
    // line `wraps`, and goes before the counter, taking the room the counter leaves.
    void showBottomLine(QLabel*& line, const QString& text, const QColor& colour, bool wraps);
    void fitLabelSpace();
    void fitLines();
    bool inputHasFocus() const;
    QMargins contentPadding() const;
    QFont labelFont(bool floating) const;
    QRect boxRect() const;

    Options options_;
    AppTextFieldDecoration decoration_;
    AppTextFieldTheme theme_;
    QLineEdit* lineEdit_ = nullptr;
    QPlainTextEdit* plainTextEdit_ = nullptr;
    QLabel* helperLine_ = nullptr;
    QLabel* counter_ = nullptr;
    QWidget* box_;
    QHBoxLayout* bottom_;
    std::optional<QString> validationError_;
    bool autofocusDone_ = false;
    QString spokenName_;  // the accessible name the field gave its input
};

// An outlined field of `minLines` to `maxLines` lines (none: it grows with its text), with its
// check and its typing filter (single-line fields only), as the program's forms lay them out.
AppTextField* outlinedTextField(std::optional<int> maxLines, int minLines,
                                std::function<std::optional<QString>(const QString&)> validator = {},
                                QValidator* formatter = nullptr, QWidget* parent = nullptr);

}  // namespace sk
