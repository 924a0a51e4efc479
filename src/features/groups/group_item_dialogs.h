#pragma once

#include "ui/dialogs/list_paste_dialog.h"

#include <QDialog>
#include <QStringList>

#include <optional>

class QLabel;
class QPushButton;

namespace sk {

class DesktopSeam;
class GroupItemPreviewList;

// "Paste Item List": a text view (Paste from the clipboard, Clear, the list field) and, after
// Extract, a preview of the items it gave, each removable; removing the last one goes back to the
// text. In the preview Cancel goes back to the text, unchanged; "Confirm Import" accepts. Blank
// text or text without items shows "No items found in the text" under the field. Items are
// split and cleaned as names are (one character is enough for an item); it stores nothing.
class PasteGroupItemsDialog final : public ListPasteDialog {
    Q_OBJECT
public:
    explicit PasteGroupItemsDialog(DesktopSeam& desktop, QWidget* parent = nullptr);

    // The previewed items once Confirm Import accepted the dialog.
    const QStringList& result() const { return preview_; }
    GroupItemPreviewList* previewList() const { return list_; }

private:
    void extract(const QString& text) override;
    void dropPreview() override { preview_.clear(); }
    void showItems();

    QStringList preview_;
    GroupItemPreviewList* list_;
};

// "Import Group Items": the items read from a file, each removable; "Confirm Import" (off while
// none is left) accepts with those still shown, Cancel rejects.
class GroupImportPreviewDialog final : public QDialog {
    Q_OBJECT
public:
    explicit GroupImportPreviewDialog(QStringList items, QWidget* parent = nullptr);

    const QStringList& items() const { return items_; }
    GroupItemPreviewList* previewList() const { return list_; }
    QLabel* heading() const { return heading_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* confirmButton() const { return confirm_; }

private:
    void showItems();

    QStringList items_;
    QLabel* heading_;
    GroupItemPreviewList* list_;
    QPushButton* cancel_;
    QPushButton* confirm_;
};

// The two dialogs run through the desktop: the confirmed items, or none when cancelled or dismissed.
std::optional<QStringList> showPasteGroupItemsDialog(QWidget* parent, DesktopSeam& desktop);
std::optional<QStringList> showGroupImportPreviewDialog(QWidget* parent, DesktopSeam& desktop,
                                                        QStringList items);

}  // namespace sk
