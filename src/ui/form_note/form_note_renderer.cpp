/*
 * Turns a note into a read-only column of widgets, built once in the constructor. viewOf picks a
 * widget by the kind of block, and the result is both laid out and recorded, so the record follows
 * the note's order. A block with nothing to show still yields a widget, of height 0. For an image,
 * the display block passes the hashes and the recorded size to the stored preview and sets the
 * caption beneath it.
 */
#include "ui/form_note/form_note_renderer.h"

#include "ui/form_note/form_note_markdown_view.h"
#include "ui/form_note/form_note_texts.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace sk {
namespace {

constexpr int kCaptionGap = 6;

// A one-pixel line in the outline-variant colour across the middle of a band of 24.
class DividerBand final : public QWidget {
public:
    explicit DividerBand(QWidget* parent) : QWidget(parent) { setFixedHeight(FormNoteRenderer::kDividerBand); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // In a band 24 high the line fills pixel row 12. The colour is read at each paint, so a
        // repaint picks up the scheme installed by then.
        painter.fillRect(QRect(0, height() / 2, width(), 1), installedColorScheme().outlineVariant);
    }
};

QWidget* emptySpace(int height, QWidget* parent) {
    auto* space = new QWidget(parent);
    space->setFixedHeight(height);
    return space;
}

QLabel* smallText(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // Without this QLabel guesses the format, and a caption that looks like HTML would be rendered
    // instead of shown as typed.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(sizedFont(label->font(), 12, QFont::Normal));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, installedColorScheme().onSurfaceVariant);
    label->setPalette(palette);
    return label;
}

std::optional<QString> trimmedCaption(const FormNoteImageBlock& block) {
    // An absent caption, an empty one and one of blanks all become none, so the label and the
    // viewer agree on whether there is a caption.
    const QString caption = block.caption.value_or(QString()).trimmed();
    if (caption.isEmpty()) return std::nullopt;
    return caption;
}

}  // namespace

FormNoteImageDisplayBlock::FormNoteImageDisplayBlock(const FormNoteImageBlock& block,
                                                     const FormNoteAssetService& assets,
                                                     FormNoteImageViewerOpener openViewer, QWidget* parent)
    : QWidget(parent),
      preview_(new FormNoteStoredImagePreview(
          assets, {FormNoteTexts::imageLabelOf(block), FormNoteTexts::missingImage(), false, true, trimmedCaption(block)},
          std::move(openViewer), this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kCaptionGap);
    column->addWidget(preview_);
    // The preview was built with preferThumbnail false, so the thumbnail hash counts only when
    // hashes are compared, not in the lookup.
    preview_->setImage(block.sha256.value_or(QString()), block.thumbnailSha256,
                       FormNoteStoredImagePreview::storedSizeOf(block));
    if (const std::optional<QString> caption = trimmedCaption(block)) {
        caption_ = smallText(*caption, this);
        column->addWidget(caption_);
    }
}

FormNoteRenderer::FormNoteRenderer(const FormNote& note, const FormNoteAssetService& assets, const QString& emptyText,
                                   FormNoteImageViewerOpener openViewer, QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The layout adds no spacing of its own; gaps are inserted by hand before each block but the
    // first. Three blocks get two gaps, 24 in all.
    column->setSpacing(0);
    if (note.blocks.isEmpty()) {
        empty_ = smallText(emptyText, this);
        column->addWidget(empty_);
        return;
    }
    for (const FormNoteBlock& block : note.blocks) {
        if (!views_.empty()) column->addSpacing(kGap);
        QWidget* view = viewOf(block, assets, openViewer);
        views_.push_back(view);
        column->addWidget(view);
    }
    // Room beyond the blocks' own height (a text that shrank once it learnt its width, a host that
    // gives more) stays below the last block rather than widening the gaps.
    column->addStretch(1);
}

QWidget* FormNoteRenderer::viewOf(const FormNoteBlock& block, const FormNoteAssetService& assets,
                                  const FormNoteImageViewerOpener& openViewer) {
    if (const auto* text = std::get_if<FormNoteTextBlock>(&block)) {
        // Trimmed after stripping, since removing images can leave only blanks: "![](a.png)" ends
        // up empty and takes no height.
        const QString shown = stripInlineMarkdownImages(text->markdown).trimmed();
        if (shown.isEmpty()) return emptySpace(0, this);
        return new FormNoteMarkdownView(shown, this);
    }
    if (const auto* image = std::get_if<FormNoteImageBlock>(&block)) {
        if (!image->isReady() || image->sha256.value_or(QString()).trimmed().isEmpty()) return emptySpace(0, this);
        return new FormNoteImageDisplayBlock(*image, assets, openViewer, this);
    }
    if (std::holds_alternative<FormNoteDividerBlock>(block)) return new DividerBand(this);
    // std::get throws for another alternative, so a new block kind needs its own branch above this
    // line.
    return emptySpace(std::get<FormNoteSpacerBlock>(block).sanitizedHeight(), this);
}

}  // namespace sk
