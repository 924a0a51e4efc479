/*
 * Provides the editors of the two blocks without text or picture: a divider, which only paints a
 * line, and a spacer, whose height is set with a slider. A slider move sends a changed copy of the
 * block, and the labels follow when the new block arrives in showBlock().
 */
#include "ui/form_note/form_note_layout_block_editors.h"

#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSlider>
#include <QVBoxLayout>

namespace sk {
namespace {

// A one-pixel line across the editor in the outline-variant colour.
class DividerLine final : public QWidget {
public:
    // With 17 px the line, painted at 17 / 2 = 8, has 8 px free above and below it.
    explicit DividerLine(QWidget* parent) : QWidget(parent) { setFixedHeight(17); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(QRect(0, height() / 2, width(), 1), installedColorScheme().outlineVariant);
    }
};

// Throws if the block is not a spacer.
int spacerHeightOf(const FormNoteBlock& block) { return std::get<FormNoteSpacerBlock>(block).sanitizedHeight(); }

}  // namespace

FormNoteDividerBlockEditor::FormNoteDividerBlockEditor(const FormNoteBlock& block, QWidget* parent)
    : FormNoteBlockEditor(block, parent) {
    body()->addWidget(new DividerLine(this));
}

FormNoteSpacerBlockEditor::FormNoteSpacerBlockEditor(const FormNoteBlock& block, QWidget* parent)
    : FormNoteBlockEditor(block, parent),
      caption_(new QLabel(this)),
      value_(new QLabel(this)),
      slider_(new QSlider(Qt::Horizontal, this)) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    caption_->setFont(sizedFont(font(), 14, QFont::Normal));
    value_->setFont(sizedFont(font(), 14, QFont::DemiBold));
    row->addWidget(caption_, 1);
    row->addWidget(value_);
    body()->addLayout(row);
    // The range is set before the value, since a slider holds its value to the range it has at
    // that time. The signal is connected after both, so the initial value is not sent as an edit.
    slider_->setRange(kMinHeight, kMaxHeight);
    slider_->setSingleStep(1);
    slider_->setPageStep(5);
    slider_->setTickInterval(1);
    slider_->setFocusPolicy(Qt::StrongFocus);
    slider_->setValue(spacerHeightOf(block));
    body()->addWidget(slider_);
    // Copies the current block and changes only its height, so the rest of the block is sent back
    // as it was.
    connect(slider_, &QSlider::valueChanged, this, [this](int height) {
        if (applying_) return;
        FormNoteSpacerBlock changed = std::get<FormNoteSpacerBlock>(this->block());
        changed.height = height;
        Q_EMIT replaceRequested(changed);
    });
    retranslate();
}

QString FormNoteSpacerBlockEditor::heightText() const { return tr("%1 px").arg(spacerHeightOf(block())); }

void FormNoteSpacerBlockEditor::showBlock(const FormNoteBlock&, bool) {
    // setValue() emits valueChanged when the value differs. If the slider stands at 12 and the new
    // block has 20, the flag keeps that 20 from being sent out as a request.
    applying_ = true;
    slider_->setValue(spacerHeightOf(block()));
    applying_ = false;
    retranslate();
}

// Only the language matters here: the spacer editor sets no colours of its own.
void FormNoteSpacerBlockEditor::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    FormNoteBlockEditor::changeEvent(event);
}

void FormNoteSpacerBlockEditor::retranslate() {
    caption_->setText(tr("Spacer Height"));
    // The text comes from the block and not from the slider, so it changes once the block has been
    // replaced.
    value_->setText(heightText());
    slider_->setToolTip(heightText());
    slider_->setAccessibleName(tr("Spacer Height"));
    slider_->setAccessibleDescription(heightText());
}

}  // namespace sk
