#pragma once

#include "ui/form_note/form_note_block_editor.h"

class QLabel;
class QPushButton;
class QStackedWidget;

namespace sk {

class AppTextField;
class FormNoteImageStatusCard;
class FormNoteStoredImagePreview;

// An image block. Until the block is ready, a status card says that it is processing ("Wait for
// this image to finish processing before saving.") or has no image yet; once ready, the stored
// picture (its thumbnail first, no viewer on a click) with its size in pixels and kilobytes. Below:
// "Attach Image" (or "Replace Image"), disabled while any Form Note image is being selected or
// this one processes, and the "Caption" and "Alt text" fields, disabled while it processes. Each
// change of a field sends the block with that text as typed, or without it when it is blank. A
// block that processes cannot be duplicated.
class FormNoteImageBlockEditor final : public FormNoteBlockEditor {
    Q_OBJECT
public:
    FormNoteImageBlockEditor(const FormNoteBlock& block, const FormNoteAssetService& assets,
                             QWidget* parent = nullptr);

    QPushButton* attachButton() const { return attach_; }
    AppTextField* captionField() const { return caption_; }
    AppTextField* altTextField() const { return altText_; }
    FormNoteStoredImagePreview* preview() const { return preview_; }
    FormNoteImageStatusCard* statusCard() const { return status_; }
    // "1200 x 800 px • 245 KB"; empty while the block is not ready.
    QString sizeText() const;

signals:
    void selectImageRequested(const sk::FormNoteImageBlock& block);

protected:
    void showBlock(const FormNoteBlock& previous, bool isSelectingImage) override;
    bool canDuplicate() const override;
    void changeEvent(QEvent* event) override;

private:
    const FormNoteImageBlock& imageBlock() const { return std::get<FormNoteImageBlock>(block()); }
    bool isProcessing() const { return imageBlock().state == FormNoteImageBlockState::processing; }
    void syncField(AppTextField* field, const std::optional<QString>& before, const std::optional<QString>& now);
    void sendText(std::optional<QString> FormNoteImageBlock::* member, const QString& text);
    void retranslate();

    FormNoteImageStatusCard* status_;
    FormNoteStoredImagePreview* preview_;
    QLabel* size_;
    QPushButton* attach_;
    AppTextField* caption_;
    AppTextField* altText_;
    bool isSelectingImage_ = false;
    bool applying_ = false;
};

}  // namespace sk
