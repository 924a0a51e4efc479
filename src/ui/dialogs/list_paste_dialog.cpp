/*
 * Runs a two-step import dialog on a stack of two pages, the text input and the preview. Both
 * steps share the two foot buttons, whose click handlers ask showsPreview() which step is on.
 * Confirming the text calls the subclass's extract(), which is expected to answer with
 * showPreview() or setError(); confirming the preview accepts the dialog. Going back drops the
 * preview but does not touch the text.
 */
#include "ui/dialogs/list_paste_dialog.h"

#include "ui/dialogs/dialog_parts.h"
#include "ui/widgets/buttons/outlined_icon_button.h"
#include "ui/widgets/desktop/desktop_seam.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace sk {

ListPasteDialog::ListPasteDialog(const QString& title, const QString& hint, QSize contentSize,
                                 DesktopSeam& desktop, QWidget* parent)
    : QDialog(parent), desktop_(desktop) {
    setWindowTitle(title);
    auto* column = dialogColumn(*this, 16);
    column->addWidget(dialogText(title, DialogTextStyle::title, this));
    pages_ = new QStackedWidget(this);
    pages_->setFixedSize(contentSize);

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
    text_->setPlaceholderText(hint);
    // Lets Tab move the focus on instead of typing a tab character into the list.
    text_->setTabChangesFocus(true);
    textColumn->addWidget(text_, 1);
    error_ = dialogText({}, DialogTextStyle::error, textPage);
    error_->hide();
    textColumn->addWidget(error_);
    // The order of the pages matters: the text is index 0 and the preview index 1, and the methods
    // below use these numbers.
    pages_->addWidget(textPage);

    previewPage_ = new QWidget(pages_);
    auto* previewColumn = new QVBoxLayout(previewPage_);
    previewColumn->setContentsMargins(0, 0, 0, 0);
    heading_ = dialogText({}, DialogTextStyle::entryTitle, previewPage_);
    previewColumn->addWidget(heading_);
    pages_->addWidget(previewPage_);
    column->addWidget(pages_);

    const DialogFootButtons foot = dialogFootButtons(*this);
    cancel_ = foot.cancel;
    confirm_ = foot.confirm;
    column->addLayout(foot.row);
    // The foot's cancel button rejects; in the preview it goes back to the text instead.
    cancel_->disconnect(this);
    // Must follow the disconnect above, which drops every connection from the button to this
    // dialog and would take this one too.
    connect(cancel_, &QPushButton::clicked, this, [this] {
        if (showsPreview())
            showText();
        else
            reject();
    });
    connect(confirm_, &QPushButton::clicked, this, [this] {
        if (showsPreview())
            accept();
        else
            extract(text_->toPlainText());
    });
    connect(paste_, &QPushButton::clicked, this, [this] {
        const QString pasted = desktop_.clipboardText();
        // An empty clipboard leaves the text and the error as they are.
        if (pasted.isEmpty()) return;
        text_->setPlainText(pasted);
        setError({});
    });
    connect(clear_, &QPushButton::clicked, this, [this] {
        text_->clear();
        setError({});
    });
    connect(text_, &QPlainTextEdit::textChanged, this, [this] {
        // isHidden() tells whether the line itself was hidden, so this also works while the dialog
        // is not yet on screen.
        if (!error_->isHidden()) setError({});
    });
    // Not showText(), because that calls dropPreview(), which is pure virtual and has no subclass
    // version to run during this constructor.
    enterTextView();
}

bool ListPasteDialog::showsPreview() const { return pages_->currentIndex() == 1; }

// The list goes in after the heading, at layout index 1, where showPreview() looks for it to give
// it the focus. The cast relies on the vertical layout made in the constructor.
void ListPasteDialog::setPreviewList(QWidget* list) {
    list->setParent(previewPage_);
    static_cast<QVBoxLayout*>(previewPage_->layout())->addWidget(list, 1);
}

void ListPasteDialog::showPreview(const QString& heading, bool confirmable) {
    setError({});
    pages_->setCurrentIndex(1);
    heading_->setText(heading);
    cancel_->setText(tr("Cancel"));
    confirm_->setText(tr("Confirm Import"));
    confirm_->setEnabled(confirmable);
    // Without a preview list there is no item at index 1, and the focus is not moved.
    if (QWidget* list =
            previewPage_->layout()->itemAt(1) ? previewPage_->layout()->itemAt(1)->widget() : nullptr)
        list->setFocus();
}

void ListPasteDialog::showText() {
    dropPreview();
    enterTextView();
}

void ListPasteDialog::enterTextView() {
    pages_->setCurrentIndex(0);
    cancel_->setText(tr("Cancel"));
    confirm_->setText(tr("Extract"));
    // The preview may have left this shared button disabled, which would block another Extract.
    confirm_->setEnabled(true);
    text_->setFocus();
}

void ListPasteDialog::setError(const QString& error) {
    error_->setText(error);
    // An empty error hides the line, so setError({}) is how the error is cleared.
    error_->setVisible(!error.isEmpty());
}

}  // namespace sk
