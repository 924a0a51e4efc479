/*
 * Builds a read-only dialog that shows a stored file's name, an optional thumbnail, three lines of
 * facts and a close button. Everything is set up in the constructor from the details passed in,
 * and the one later event is the close click, which accepts the dialog.
 */
#include "ui/fields/attachments/attachment_file_details_dialog.h"

#include "ui/dialogs/covered_picture_box.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/fields/attachments/attachment_field_texts.h"
#include "ui/widgets/buttons/button_role.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace sk {

AttachmentFileDetailsDialog::AttachmentFileDetailsDialog(const AttachmentFileDetails& details, int width,
                                                         QWidget* parent)
    : QDialog(parent) {
    setModal(true);
    // A missing or blank name falls back to "Attachment", so neither the window title nor the
    // heading is empty.
    const QString title = AttachmentFieldTexts::fileName(details.fileName);
    setWindowTitle(title);
    QVBoxLayout* column = dialogColumn(*this, 16);
    title_ = dialogText(title, DialogTextStyle::title, this);
    title_->setFixedWidth(width);
    column->addWidget(title_);

    auto* content = new QVBoxLayout;
    content->setSpacing(6);
    // Without a thumbnail neither the box nor its extra space is added, so the facts move up under
    // the title.
    if (details.thumbnail) {
        thumbnail_ = new CoveredPictureBox(*details.thumbnail, this);
        thumbnail_->setFixedSize(width, kThumbnailHeight);
        content->addWidget(thumbnail_);
        // Comes on top of the layout's own spacing of 6, which puts 12 px between picture and
        // text.
        content->addSpacing(6);
    }
    size_ = dialogText(AttachmentFieldTexts::sizeLine(details.formattedSize), DialogTextStyle::body, this);
    mimeType_ = dialogText(AttachmentFieldTexts::mimeTypeLine(details.mimeType), DialogTextStyle::body, this);
    storedBytes_ =
        dialogText(AttachmentFieldTexts::storedBytesLine(details.storedBytes), DialogTextStyle::body, this);
    for (QLabel* line : {size_, mimeType_, storedBytes_}) {
        line->setFixedWidth(width);
        content->addWidget(line);
    }
    column->addLayout(content);

    auto* foot = new QHBoxLayout;
    foot->addStretch(1);
    close_ = new QPushButton(AttachmentFieldTexts::close(), this);
    applyButtonRole(*close_, ButtonRole::text);
    // As the default button it also answers the Enter key.
    close_->setDefault(true);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
    foot->addWidget(close_);
    column->addLayout(foot);
}

}  // namespace sk
