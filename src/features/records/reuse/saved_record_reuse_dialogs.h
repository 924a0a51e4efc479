#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <vector>

class QButtonGroup;
class QPushButton;

namespace sk {

// The result code of a reuse dialog's "Continue Without Class".
inline constexpr int kContinueWithoutClassResult = 2;

// One row of a reuse chooser: its title, and its subtitle (none when empty).
struct ReuseChoiceRow {
    QString title;
    QString subtitle;
};

// What a reuse chooser shows: the title, the text above the rows, the rows in order and the
// label of the filled confirm button; with `continueWithoutClass`, "Continue Without Class"
// stands between "Cancel" and the confirm button.
struct ReuseChooserTexts {
    QString title;
    QString message;
    std::vector<ReuseChoiceRow> rows;
    QString confirmLabel;
    bool continueWithoutClass = false;
};

// Choosing which form (or class) takes a saved record's data: one radio row per candidate in a
// scrolling column, 420 pixels wide, the first selected as it opens. The confirm button accepts
// (Enter presses it); "Cancel" and Escape reject; "Continue Without Class" finishes with
// kContinueWithoutClassResult.
class ReuseChooserDialog final : public QDialog {
    Q_OBJECT
public:
    explicit ReuseChooserDialog(const ReuseChooserTexts& texts, QWidget* parent = nullptr);

    // The row selected, or -1.
    int selectedRow() const;
    void selectRow(int row);
    QPushButton* confirmButton() const { return confirm_; }
    QPushButton* continueWithoutClassButton() const { return continueWithoutClass_; }

private:
    QButtonGroup* rows_;
    QPushButton* confirm_;
    QPushButton* continueWithoutClass_ = nullptr;
};

// "Class Not Found": the record's class is not in the app. "Create Class" accepts, "Cancel" and
// Escape reject, "Continue Without Class" finishes with kContinueWithoutClassResult.
class MissingClassDialog final : public QDialog {
    Q_OBJECT
public:
    explicit MissingClassDialog(QWidget* parent = nullptr);
};

}  // namespace sk
