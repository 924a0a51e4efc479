/*
 * Builds the card shared by the block editors and picks the editor class for a block's kind. The
 * base class owns the header and an empty body layout for the kind's views. setBlock() brings in a
 * block and its place and passes the display work to showBlock(), while clicks in the header go
 * out as requests that carry the block. The constructor only stores the block, so setBlock() has
 * to follow before an editor shows it.
 */
#include "ui/form_note/form_note_block_editor.h"

#include "ui/form_note/form_note_block_header.h"
#include "ui/form_note/form_note_image_block_editor.h"
#include "ui/form_note/form_note_layout_block_editors.h"
#include "ui/form_note/form_note_text_block_editor.h"
#include "ui/theme/theme_installer.h"

#include <QPainter>
#include <QVBoxLayout>

#include <utility>

namespace sk {
namespace {

constexpr int kInside = 12;
constexpr qreal kBlockCardCorner = 12;

}  // namespace

FormNoteBlockEditor::FormNoteBlockEditor(const FormNoteBlock& block, QWidget* parent)
    : QWidget(parent), block_(block), header_(new FormNoteBlockHeader(formNoteBlockType(block), this)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kInside, kInside, kInside, kInside);
    column->setSpacing(8);
    column->addWidget(header_);
    body_ = new QVBoxLayout;
    body_->setContentsMargins(0, 0, 0, 0);
    body_->setSpacing(8);
    column->addLayout(body_);

    // The lambdas read block_ and place_ when the click comes, so a request carries the latest
    // block rather than the one the editor was built with.
    connect(header_, &FormNoteBlockHeader::moveUpClicked, this, [this] { Q_EMIT moveUpRequested(block_); });
    connect(header_, &FormNoteBlockHeader::moveDownClicked, this, [this] { Q_EMIT moveDownRequested(block_); });
    connect(header_, &FormNoteBlockHeader::duplicateChosen, this, [this] { Q_EMIT duplicateRequested(block_); });
    connect(header_, &FormNoteBlockHeader::deleteChosen, this, [this] { Q_EMIT deleteRequested(block_); });
    connect(header_, &FormNoteBlockHeader::dragEnded, this,
            [this](QPoint topLeft) { Q_EMIT dragEnded(place_.index, topLeft); });
}

FormNoteBlockEditor::~FormNoteBlockEditor() = default;

void FormNoteBlockEditor::setBlock(const FormNoteBlock& block, FormNoteBlockPlace place, bool isSelectingImage) {
    // The old block is kept aside so that showBlock() can compare it with block(), which already
    // returns the new one.
    const FormNoteBlock previous = std::exchange(block_, block);
    place_ = place;
    showBlock(previous, isSelectingImage);
    // canDuplicate() is virtual and may depend on the block, so it is asked after the new block is
    // in place.
    header_->setAbilities(place.canMoveUp, place.canMoveDown, canDuplicate());
}

void FormNoteBlockEditor::paintEvent(QPaintEvent*) {
    const ColorScheme scheme = installedColorScheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(scheme.outlineVariant, 1));
    painter.setBrush(scheme.surface);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kBlockCardCorner, kBlockCardCorner);
}

FormNoteBlockEditor* makeFormNoteBlockEditor(const FormNoteBlock& block, const FormNoteAssetService& assets,
                                             QWidget* parent) {
    switch (formNoteBlockType(block)) {
        case FormNoteBlockType::text:
            return new FormNoteTextBlockEditor(block, parent);
        case FormNoteBlockType::image:
            return new FormNoteImageBlockEditor(block, assets, parent);
        case FormNoteBlockType::divider:
            return new FormNoteDividerBlockEditor(block, parent);
        case FormNoteBlockType::spacer:
            return new FormNoteSpacerBlockEditor(block, parent);
    }
    // Reached only by a value outside the four kinds above. The switch has no default, so
    // compilers can warn when a new kind is not handled.
    return new FormNoteTextBlockEditor(block, parent);
}

}  // namespace sk
