#pragma once

#include "domain/entities/form_note.h"
#include "ui/form_note/form_note_stored_image_preview.h"

#include <QWidget>

#include <vector>

class QLabel;

namespace sk {

class FormNoteAssetService;

// A ready image block as the note shows it: the stored display picture, which opens the viewer
// with the caption on a click, and under it, 6 apart, the trimmed caption when there is one.
class FormNoteImageDisplayBlock final : public QWidget {
    Q_OBJECT
public:
    FormNoteImageDisplayBlock(const FormNoteImageBlock& block, const FormNoteAssetService& assets,
                              FormNoteImageViewerOpener openViewer, QWidget* parent = nullptr);

    FormNoteStoredImagePreview* preview() const { return preview_; }
    // None without a caption.
    QLabel* caption() const { return caption_; }

private:
    FormNoteStoredImagePreview* preview_;
    QLabel* caption_ = nullptr;
};

// A Form Note shown read-only, block after block, 12 apart: Markdown text, stored images with
// their captions, dividers in a band of 24 and spacers of their height held to 5..35. A block that
// shows nothing (a text of nothing but images without alternative text, an image that is not
// ready) still keeps its gaps. A note without blocks shows the caller's empty text. Built for one
// note: a changed note is shown by a new renderer.
class FormNoteRenderer final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kGap = 12;
    static constexpr int kDividerBand = 24;

    // `openViewer` opens a picture large; the image viewer dialog when none is given.
    FormNoteRenderer(const FormNote& note, const FormNoteAssetService& assets, const QString& emptyText,
                     FormNoteImageViewerOpener openViewer = {}, QWidget* parent = nullptr);

    // One view per block, in note order; a block that shows nothing has an empty view of no height.
    const std::vector<QWidget*>& blockViews() const { return views_; }
    // None when the note has blocks.
    QLabel* emptyText() const { return empty_; }

private:
    QWidget* viewOf(const FormNoteBlock& block, const FormNoteAssetService& assets,
                    const FormNoteImageViewerOpener& openViewer);

    std::vector<QWidget*> views_;
    QLabel* empty_ = nullptr;
};

}  // namespace sk
