#pragma once

#include "domain/schema/default_attachments.h"

#include <QImage>
#include <QWidget>

class QLabel;
class QToolButton;

namespace sk {

class DragReorderHandle;

// The square preview of a default attachment, `size` on each side with rounded corners: an image
// covers it (its thumbnail, else its own bytes, decoded within the picture limits), an image that
// does not decode shows a broken-image icon on a faint grey, anything else a PDF icon.
class DefaultAttachmentPreview final : public QWidget {
    Q_OBJECT
public:
    DefaultAttachmentPreview(const FormFieldDefaultAttachment& attachment, int size, QWidget* parent = nullptr);

    bool isImage() const { return isImage_; }
    // The decoded picture; null for a PDF and for an image that did not decode.
    const QImage& picture() const { return picture_; }

    QSize sizeHint() const override { return {size_, size_}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int size_;
    bool isImage_;
    QImage picture_;
};

// One default attachment in the picker: its preview, its name (plain text, one line) over its
// MIME type, a button that removes it ("Remove") and the handle it is dragged by (Alt+Up and
// Alt+Down on the handle move it from the keyboard).
class DefaultAttachmentTile final : public QWidget {
    Q_OBJECT
public:
    DefaultAttachmentTile(const FormFieldDefaultAttachment& attachment, int previewSize, QWidget* parent = nullptr);

    DefaultAttachmentPreview* preview() const { return preview_; }
    QLabel* nameLabel() const { return name_; }
    QToolButton* removeButton() const { return remove_; }
    DragReorderHandle* handle() const { return handle_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    DefaultAttachmentPreview* preview_;
    QString fullName_;
    QLabel* name_;
    QToolButton* remove_;
    DragReorderHandle* handle_;
};

}  // namespace sk
