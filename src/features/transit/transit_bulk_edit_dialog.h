#pragma once

#include "state/transit/transit_bulk_edit_dialog_controller.h"

#include <QDialog>
#include <QStringList>

#include <optional>

class QLabel;
class QListView;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QStringListModel;

namespace sk {

class DesktopSeam;
class StarChoicesCell;

// The bulk edit of one column, titled with its label, 760 × 560: one chosen value for every row
// through the star-choice picker, or "Import" to paste a list, extract it and see it numbered
// before confirming. It shows its state holder's state; the clipboard comes through the desktop
// seam. Enter presses the filled button (Ctrl+Enter inside the paste field), Escape the cancel
// one, which in the import steps goes one step back.
class TransitBulkEditDialog final : public QDialog {
    Q_OBJECT
public:
    TransitBulkEditDialog(const QString& label, Json settings, const QStringList& currentValues, DesktopSeam& desktop,
                          QWidget* parent = nullptr);

    TransitBulkEditDialogController& controller() { return controller_; }
    // One value per row after OK or Confirm; none otherwise.
    const std::optional<QStringList>& values() const { return values_; }

    StarChoicesCell* picker() const { return picker_; }
    QPlainTextEdit* pasteField() const { return pasteField_; }
    QListView* previewList() const { return previewList_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* importButton() const { return import_; }
    QPushButton* primaryButton() const { return primary_; }
    QPushButton* pasteButton() const { return paste_; }
    QPushButton* clearButton() const { return clear_; }

    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* editPage();
    QWidget* inputPage();
    QWidget* previewPage();
    void pressPrimary();
    void showState();
    QString messageText() const;

    TransitBulkEditDialogController controller_;
    DesktopSeam& desktop_;
    std::optional<QStringList> values_;
    QStackedWidget* pages_ = nullptr;
    StarChoicesCell* picker_ = nullptr;
    QPlainTextEdit* pasteField_ = nullptr;
    QLabel* message_ = nullptr;
    QLabel* previewHeading_ = nullptr;
    QListView* previewList_ = nullptr;
    QStringListModel* previewModel_ = nullptr;
    QPushButton* paste_ = nullptr;
    QPushButton* clear_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* import_ = nullptr;
    QPushButton* primary_ = nullptr;
};

}  // namespace sk
