#pragma once

#include "state/fields/attachment_field_prompts.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace sk {

class CoveredPictureBox;

// What a stored file is, as a tap on its tile shows it: titled with its name ("Attachment" when it
// has none), its stored thumbnail 160 high when it has one, then its size, MIME type and the
// number of bytes read from the store, and "Close". The document itself is not shown. `width` is
// the content's width (340 in file fields, 320 in file-and-images fields).
class AttachmentFileDetailsDialog final : public QDialog {
    Q_OBJECT
public:
    static constexpr int kThumbnailHeight = 160;

    AttachmentFileDetailsDialog(const AttachmentFileDetails& details, int width, QWidget* parent = nullptr);

    QLabel* titleLabel() const { return title_; }
    // None when the file has no thumbnail.
    CoveredPictureBox* thumbnail() const { return thumbnail_; }
    QLabel* sizeLabel() const { return size_; }
    QLabel* mimeTypeLabel() const { return mimeType_; }
    QLabel* storedBytesLabel() const { return storedBytes_; }
    QPushButton* closeButton() const { return close_; }

private:
    QLabel* title_;
    CoveredPictureBox* thumbnail_ = nullptr;
    QLabel* size_;
    QLabel* mimeType_;
    QLabel* storedBytes_;
    QPushButton* close_;
};

}  // namespace sk
