/*
 * Two dialogs let the user prune a list of item names before it is imported, and two functions run
 * them modally. Each dialog owns a string list that is the real data; its preview widget only
 * shows that list and reports the row to remove. A removal therefore changes the string list first
 * and then refills the widget, which keeps row numbers valid for the next removal. The caller gets
 * the list only when the dialog was accepted.
 */
#include "features/groups/group_item_dialogs.h"

#include "application/import/student_import.h"
#include "features/groups/group_item_preview_list.h"
#include "features/groups/group_texts.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/widgets/desktop/desktop_seam.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace sk {
namespace {

constexpr QSize kItemDialogSize{420, 360};

}  // namespace

PasteGroupItemsDialog::PasteGroupItemsDialog(DesktopSeam& desktop, QWidget* parent)
    : ListPasteDialog(tr("Paste Item List"),
                      tr("Paste item names separated by new lines, commas, or semicolons."), kItemDialogSize,
                      desktop, parent),
      list_(new GroupItemPreviewList(this)) {
    setPreviewList(list_);
    connect(list_, &GroupItemPreviewList::removeRequested, this, [this](int row) {
        preview_.removeAt(row);
        if (preview_.isEmpty())
            showText();
        else
            showItems();
    });
}

void PasteGroupItemsDialog::extract(const QString& text) {
    const StudentImportResult result = StudentImportUtils::extractFromText(text, NameListKind::groupItems);
    // A reported error and an empty result end the same way, with the one "no students extracted"
    // message. Returning here leaves preview_ as it was.
    if (result.errorCode || result.names.isEmpty()) {
        setError(GroupTexts::importError(StudentImportResult::kNoStudentsExtracted));
        return;
    }
    preview_ = result.names;
    showItems();
}

void PasteGroupItemsDialog::showItems() {
    list_->setItems(preview_);
    // Both callers come here with at least one item: extract() returns early on none, and removing
    // the last row calls showText() instead.
    showPreview(GroupTexts::itemsExtracted(preview_.size()), !preview_.isEmpty());
}

GroupImportPreviewDialog::GroupImportPreviewDialog(QStringList items, QWidget* parent)
    : QDialog(parent), items_(std::move(items)) {
    setWindowTitle(tr("Import Group Items"));
    auto* column = dialogColumn(*this, 16);
    column->addWidget(dialogText(windowTitle(), DialogTextStyle::title, this));
    auto* content = new QWidget(this);
    content->setFixedSize(kItemDialogSize);
    auto* contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(0, 0, 0, 0);
    heading_ = dialogText({}, DialogTextStyle::entryTitle, content);
    contentColumn->addWidget(heading_);
    list_ = new GroupItemPreviewList(content);
    contentColumn->addWidget(list_, 1);
    column->addWidget(content);
    const DialogFootButtons foot = dialogFootButtons(*this);
    foot.cancel->setText(tr("Cancel"));
    foot.confirm->setText(tr("Confirm Import"));
    cancel_ = foot.cancel;
    confirm_ = foot.confirm;
    column->addLayout(foot.row);
    connect(confirm_, &QPushButton::clicked, this, &QDialog::accept);
    connect(list_, &GroupItemPreviewList::removeRequested, this, [this](int row) {
        items_.removeAt(row);
        showItems();
    });
    // Has to come after the heading, list and Confirm button exist, since showItems() writes to
    // all three.
    showItems();
    list_->setFocus();
}

// Keeps count, rows and Confirm in step with items_; an empty list turns Confirm off.
void GroupImportPreviewDialog::showItems() {
    heading_->setText(GroupTexts::itemsExtracted(items_.size()));
    list_->setItems(items_);
    confirm_->setEnabled(!items_.isEmpty());
}

std::optional<QStringList> showPasteGroupItemsDialog(QWidget* parent, DesktopSeam& desktop) {
    PasteGroupItemsDialog dialog(desktop, parent);
    if (desktop.runModal(dialog) != QDialog::Accepted) return std::nullopt;
    // This result() is the dialog's string list, not an accept code. It is copied into the
    // optional before the local dialog is destroyed.
    return dialog.result();
}

std::optional<QStringList> showGroupImportPreviewDialog(QWidget* parent, DesktopSeam& desktop,
                                                        QStringList items) {
    GroupImportPreviewDialog dialog(std::move(items), parent);
    if (desktop.runModal(dialog) != QDialog::Accepted) return std::nullopt;
    return dialog.items();
}

}  // namespace sk
