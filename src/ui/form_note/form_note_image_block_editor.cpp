/*
 * Edits one image block: its picture or status, the button that asks for an image, and two
 * optional texts. An edit leaves as a whole changed block through replaceRequested, and a new
 * block arrives in showBlock(), which brings the fields in line and then refreshes the rest
 * through retranslate(). While a field is being filled from the block, applying_ is set, so that
 * the fill is not sent out again as if the user had typed it.
 */
#include "ui/form_note/form_note_image_block_editor.h"

#include "ui/form_note/form_note_image_status_card.h"
#include "ui/form_note/form_note_stored_image_preview.h"
#include "ui/form_note/form_note_texts.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/text/app_text_field.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace sk {
namespace {

// A missing value and an empty one look the same in the field; sendText() turns blank text back
// into a missing value.
AppTextField* blockTextField(const std::optional<QString>& value, const QString& label, QWidget* parent) {
    AppTextField::Options options;
    options.initialValue = value.value_or(QString());
    options.decoration.outlined = true;
    options.decoration.labelText = label;
    return new AppTextField(std::move(options), parent);
}

}  // namespace

// The base class is constructed first, so imageBlock() can already be used in this initialiser
// list. The block must hold an image block: std::get throws for another kind.
FormNoteImageBlockEditor::FormNoteImageBlockEditor(const FormNoteBlock& block, const FormNoteAssetService& assets,
                                                   QWidget* parent)
    : FormNoteBlockEditor(block, parent),
      status_(new FormNoteImageStatusCard(this)),
      preview_(new FormNoteStoredImagePreview(
          assets, {FormNoteTexts::imageLabelOf(imageBlock()), FormNoteTexts::missingImage(), true, false, {}}, {},
          this)),
      size_(new QLabel(this)),
      attach_(new QPushButton(this)),
      caption_(blockTextField(imageBlock().caption, tr("Caption"), this)),
      altText_(blockTextField(imageBlock().altText, tr("Alt text"), this)) {
    size_->setTextFormat(Qt::PlainText);
    size_->setFont(sizedFont(font(), 12, QFont::Normal));
    applyButtonRole(*attach_, ButtonRole::outlined);
    body()->addWidget(status_);
    body()->addWidget(preview_);
    body()->addWidget(size_);
    body()->addWidget(attach_, 0, Qt::AlignLeft);
    body()->addWidget(caption_);
    body()->addWidget(altText_);
    // The block is read at the moment of the click, so the signal carries the current block and
    // not the one the editor was built with.
    connect(attach_, &QPushButton::clicked, this, [this] { Q_EMIT selectImageRequested(imageBlock()); });
    connect(caption_, &AppTextField::textChanged, this,
            [this](const QString& text) { sendText(&FormNoteImageBlock::caption, text); });
    connect(altText_, &AppTextField::textChanged, this,
            [this](const QString& text) { sendText(&FormNoteImageBlock::altText, text); });
    retranslate();
}

// The optional sizes are read only after isReady(), so a ready block must have all three.
// Kilobytes are 1024 bytes, rounded to the nearest: 250880 bytes give 245 KB, 1536 bytes give 2
// KB, and anything below 512 bytes gives 0 KB.
QString FormNoteImageBlockEditor::sizeText() const {
    const FormNoteImageBlock& image = imageBlock();
    if (!image.isReady()) return {};
    const auto kilobytes = std::llround(double(*image.byteLength) / 1024.0);
    return QStringLiteral("%1 x %2 px \u2022 %3 KB").arg(*image.width).arg(*image.height).arg(kilobytes);
}

bool FormNoteImageBlockEditor::canDuplicate() const { return !isProcessing(); }

// Expects block() to return the new block already, with the old one in `previous`, which must be
// an image block as well. The selecting flag is stored first because retranslate() reads it.
void FormNoteImageBlockEditor::showBlock(const FormNoteBlock& previous, bool isSelectingImage) {
    isSelectingImage_ = isSelectingImage;
    const auto& before = std::get<FormNoteImageBlock>(previous);
    syncField(caption_, before.caption, imageBlock().caption);
    syncField(altText_, before.altText, imageBlock().altText);
    retranslate();
}

// Writes to the field only if the block's value changed and the field shows something else. Spaces
// typed into an empty caption are sent as no caption; when the block returns with none before and
// none now, the field is left as the user typed it.
void FormNoteImageBlockEditor::syncField(AppTextField* field, const std::optional<QString>& before,
                                         const std::optional<QString>& now) {
    const QString text = now.value_or(QString());
    if (now == before || text == field->text()) return;
    applying_ = true;
    field->setText(text);
    applying_ = false;
}

// The member pointer lets both fields share this code. Trimming only decides whether the text is
// blank: " cat " is sent with its spaces, while "   " is sent as no value.
void FormNoteImageBlockEditor::sendText(std::optional<QString> FormNoteImageBlock::* member, const QString& text) {
    if (applying_) return;
    FormNoteImageBlock changed = imageBlock();
    changed.*member = text.trimmed().isEmpty() ? std::nullopt : std::optional<QString>(text);
    Q_EMIT replaceRequested(changed);
}

void FormNoteImageBlockEditor::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) retranslate();
    FormNoteBlockEditor::changeEvent(event);
}

// Sets the whole visible state, not only the texts, which is why showBlock() calls it too. The
// status card and the preview exclude each other: a ready block shows the picture and its size,
// any other block shows the card.
void FormNoteImageBlockEditor::retranslate() {
    const FormNoteImageBlock& image = imageBlock();
    const bool ready = image.isReady();
    const bool processing = isProcessing();
    status_->setVisible(!ready);
    status_->setProcessing(processing);
    preview_->setVisible(ready);
    size_->setVisible(ready);
    preview_->setTexts(FormNoteTexts::imageLabelOf(image), FormNoteTexts::missingImage());
    // The hash is dereferenced here, so this must stay behind the check for a ready block.
    if (ready) preview_->setImage(*image.sha256, image.thumbnailSha256, FormNoteStoredImagePreview::storedSizeOf(image));
    size_->setText(sizeText());
    QPalette palette = size_->palette();
    palette.setColor(QPalette::WindowText, installedColorScheme().onSurfaceVariant);
    size_->setPalette(palette);

    const ColorScheme scheme = installedColorScheme();
    attach_->setText(ready ? tr("Replace Image") : tr("Attach Image"));
    // The hourglass stands for a selection going on while this block is not processing. If this
    // block processes, the button keeps the clip icon and is disabled, and the status card tells
    // of the progress.
    attach_->setIcon(materialIcon(isSelectingImage_ && !processing ? u"hourglass_top" : u"attach_file",
                                  scheme.primary));
    attach_->setEnabled(!isSelectingImage_ && !processing);
    caption_->setLabelAndHint(tr("Caption"), {});
    altText_->setLabelAndHint(tr("Alt text"), {});
    // Only processing locks the texts; they can still be edited while an image is being selected.
    caption_->setEnabled(!processing);
    altText_->setEnabled(!processing);
}

}  // namespace sk
