#include "features/groups/group_item_dialogs.h"

#include "application/import/student_import.h"
#include "features/classes/outlined_icon_button.h"
#include "features/groups/group_item_preview_list.h"
#include "features/groups/group_texts.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/widgets/desktop/desktop_seam.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace sk {
namespace {

constexpr QSize kContentSize{420, 360};

}  // namespace

PasteGroupItemsDialog::PasteGroupItemsDialog(DesktopSeam& desktop, QWidget* parent)
    : QDialog(parent), desktop_(desktop) {
    setWindowTitle(tr("Paste Item List"));
    auto* column = dialogColumn(*this, 16);
    column->addWidget(dialogText(windowTitle(), DialogTextStyle::title, this));
    pages_ = new QStackedWidget(this);
    pages_->setFixedSize(kContentSize);

    auto* textPage = new QWidget(pages_);
    auto* textColumn = new QVBoxLayout(textPage);
    textColumn->setContentsMargins(0, 0, 0, 0);
    auto* buttons = new QHBoxLayout;
    paste_ = outlinedIconButton(u"content_paste", tr("Paste"), textPage);
    clear_ = outlinedIconButton(u"clear", tr("Clear"), textPage);
    buttons->addWidget(paste_);
    buttons->addWidget(clear_);
    buttons->addStretch();
    textColumn->addLayout(buttons);
    text_ = new QPlainTextEdit(textPage);
    text_->setPlaceholderText(tr("Paste item names separated by new lines, commas, or semicolons."));
    text_->setTabChangesFocus(true);
    textColumn->addWidget(text_, 1);
    error_ = dialogText({}, DialogTextStyle::error, textPage);
    error_->hide();
    textColumn->addWidget(error_);
    pages_->addWidget(textPage);

    auto* previewPage = new QWidget(pages_);
    auto* previewColumn = new QVBoxLayout(previewPage);
    previewColumn->setContentsMargins(0, 0, 0, 0);
    heading_ = dialogText({}, DialogTextStyle::entryTitle, previewPage);
    previewColumn->addWidget(heading_);
    list_ = new GroupItemPreviewList(previewPage);
    previewColumn->addWidget(list_, 1);
    pages_->addWidget(previewPage);
    column->addWidget(pages_);

    const DialogFootButtons foot = dialogFootButtons(*this);
    cancel_ = foot.cancel;
    confirm_ = foot.confirm;
    column->addLayout(foot.row);
    // The foot's cancel button rejects; in the preview it goes back to the text instead.
    cancel_->disconnect(this);
    connect(cancel_, &QPushButton::clicked, this, [this] {
        if (showsPreview()) showText();
        else reject();
    });
    connect(confirm_, &QPushButton::clicked, this, [this] {
        if (showsPreview()) accept();
        else extract();
    });
    connect(paste_, &QPushButton::clicked, this, [this] {
        const QString pasted = desktop_.clipboardText();
        if (pasted.isEmpty()) return;
        text_->setPlainText(pasted);
        setError({});
    });
    connect(clear_, &QPushButton::clicked, this, [this] {
        text_->clear();
        setError({});
    });
    connect(text_, &QPlainTextEdit::textChanged, this, [this] {
        if (!error_->isHidden()) setError({});
    });
    connect(list_, &GroupItemPreviewList::removeRequested, this, [this](int row) {
        preview_.removeAt(row);
        if (preview_.isEmpty()) showText();
        else showPreview();
    });
    showText();
}

bool PasteGroupItemsDialog::showsPreview() const { return pages_->currentIndex() == 1; }

void PasteGroupItemsDialog::extract() {
    const StudentImportResult result = StudentImportUtils::extractFromText(text_->toPlainText(), NameListKind::groupItems);
    if (result.errorCode || result.names.isEmpty()) {
        setError(GroupTexts::importError(StudentImportResult::kNoStudentsExtracted));
        return;
    }
    preview_ = result.names;
    setError({});
    showPreview();
}

void PasteGroupItemsDialog::showText() {
    preview_.clear();
    pages_->setCurrentIndex(0);
    cancel_->setText(tr("Cancel"));
    confirm_->setText(tr("Extract"));
    confirm_->setEnabled(true);
    text_->setFocus();
}

void PasteGroupItemsDialog::showPreview() {
    pages_->setCurrentIndex(1);
    heading_->setText(GroupTexts::itemsExtracted(preview_.size()));
    list_->setItems(preview_);
    cancel_->setText(tr("Cancel"));
    confirm_->setText(tr("Confirm Import"));
    confirm_->setEnabled(!preview_.isEmpty());
    list_->setFocus();
}

void PasteGroupItemsDialog::setError(const QString& error) {
    error_->setText(error);
    error_->setVisible(!error.isEmpty());
}

GroupImportPreviewDialog::GroupImportPreviewDialog(QStringList items, QWidget* parent)
    : QDialog(parent), items_(std::move(items)) {
    setWindowTitle(tr("Import Group Items"));
    auto* column = dialogColumn(*this, 16);
    column->addWidget(dialogText(windowTitle(), DialogTextStyle::title, this));
    auto* content = new QWidget(this);
    content->setFixedSize(kContentSize);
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
    showItems();
    list_->setFocus();
}

void GroupImportPreviewDialog::showItems() {
    heading_->setText(GroupTexts::itemsExtracted(items_.size()));
    list_->setItems(items_);
    confirm_->setEnabled(!items_.isEmpty());
}

std::optional<QStringList> showPasteGroupItemsDialog(QWidget* parent, DesktopSeam& desktop) {
    PasteGroupItemsDialog dialog(desktop, parent);
    if (desktop.runModal(dialog) != QDialog::Accepted) return std::nullopt;
    return dialog.result();
}

std::optional<QStringList> showGroupImportPreviewDialog(QWidget* parent, DesktopSeam& desktop, QStringList items) {
    GroupImportPreviewDialog dialog(std::move(items), parent);
    if (desktop.runModal(dialog) != QDialog::Accepted) return std::nullopt;
    return dialog.items();
}

}  // namespace sk
