#pragma once

#include "core/time/timestamp.h"
#include "ui/dialogs/barrier_dialog.h"

#include <QString>

#include <optional>

class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace sk {

class AppTextField;
class Clock;
class DesktopSeam;

// The example a date pattern gives for `now` in `locale` (normalised to "en" or "ms"), day
// periods written "AM" and "PM" in Malay too; "INVALID" for a blank pattern and for one the
// formatter refuses.
QString formatPatternExample(const QString& pattern, const QString& locale, const Timestamp& now);
inline const QString kInvalidFormatExample = QStringLiteral("INVALID");

// The editor of a date field's display format, over its window: a panel with corners of 12, 50 px
// clear of the window's edges, at most 500 px wide and the window's height less 100 high. It
// holds the title with a close button ("Close"), the pattern input ("Date/time format"), the
// example of the pattern for the clock's present local time (recomputed on every change; the
// word "INVALID" bold in the error colour), the reference of the pattern letters (scrolling, its
// scroll bar always shown) and "Cancel", "Reset" and "Confirm". All three are enabled whatever
// the example says. Enter confirms; Escape, the close button and a press outside cancel.
class FormatEditorDialog final : public BarrierDialog {
    Q_OBJECT
public:
    FormatEditorDialog(QString defaultFormat, const QString& title, const QString& currentFormat,
                       const QString& locale, const Clock& clock, QWidget* parent = nullptr);

    // The trimmed pattern after "Confirm", the default format after "Reset"; none otherwise.
    const std::optional<QString>& answer() const { return answer_; }

    AppTextField* patternField() const { return pattern_; }
    QLabel* example() const { return example_; }
    QLabel* reference() const { return reference_; }
    QScrollArea* referenceScroll() const { return referenceScroll_; }
    QToolButton* closeButton() const { return close_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* resetButton() const { return reset_; }
    QPushButton* confirmButton() const { return confirm_; }
    QRect panelGeometry() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void showExample();

    QString defaultFormat_;
    QString locale_;
    const Clock& clock_;
    QWidget* panel_;
    QToolButton* close_;
    AppTextField* pattern_;
    QLabel* example_;
    QLabel* reference_;
    QScrollArea* referenceScroll_;
    QPushButton* cancel_;
    QPushButton* reset_;
    QPushButton* confirm_;
    std::optional<QString> answer_;
};

// Asks for a format through the desktop seam; the answer of the dialog above.
std::optional<QString> showFormatEditorDialog(QWidget* parent, DesktopSeam& desktop, const Clock& clock,
                                              const QString& defaultFormat, const QString& title,
                                              const QString& currentFormat, const QString& locale);

}  // namespace sk
