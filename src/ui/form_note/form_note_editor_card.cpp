/*
 * Lays out the note editor as one column and relays between the builder and the block list: button
 * clicks and list signals leave as the card's own signals, and nothing here edits a block. New
 * state comes back through setNote() or setSelectingImage(), which both end in showNote(), where
 * the empty box and the list swap places. Texts, icons and colours are set apart from that in
 * retranslate(), which runs once at construction and again on a language or palette change.
 */
#include "ui/form_note/form_note_editor_card.h"

#include "ui/form_note/form_note_reorderable_list.h"
#include "ui/form_note/form_note_texts.h"
#include "ui/theme/box_look.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/layout/flow_layout.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace sk {
namespace {

// Plain text keeps any markup characters in a translation literal, and wrapping lets long
// sentences follow the width of the card.
QLabel* wrappedLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

// Returned without text or icon: retranslate() sets both, so that a later change of language or
// theme reaches them too.
QPushButton* addButton(QWidget* parent) {
    auto* button = new QPushButton(parent);
    applyButtonRole(*button, ButtonRole::tonal);
    return button;
}

}  // namespace

// The note is copied into note_, while the asset service is only passed on by reference to the
// list.
FormNoteEditorCard::FormNoteEditorCard(const FormNote& note, const FormNoteAssetService& assets,
                                       bool isSelectingImage, QWidget* parent)
    : QWidget(parent),
      note_(note),
      isSelectingImage_(isSelectingImage),
      title_(wrappedLabel(this)),
      about_(wrappedLabel(this)),
      addText_(addButton(this)),
      addImage_(addButton(this)),
      addDivider_(addButton(this)),
      addSpacer_(addButton(this)),
      empty_(wrappedLabel(this)),
      list_(new FormNoteReorderableList(assets, this)) {
    title_->setFont(sizedFont(font(), 16, QFont::Bold));
    about_->setFont(sizedFont(font(), 13, QFont::Normal));
    empty_->setFont(sizedFont(font(), 13, QFont::Normal));
    empty_->setMargin(16);
    empty_->setObjectName(QStringLiteral("formNoteEmptyBox"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The column has no spacing of its own, so the gaps are just the 6 and 12 px added by hand
    // below. None is added between the empty box and the list, since only one of them shows at a
    // time.
    column->setSpacing(0);
    column->addWidget(title_);
    column->addSpacing(6);
    column->addWidget(about_);
    column->addSpacing(12);
    // Made without a parent because addLayout() below adopts it; the card already has the column
    // as its layout and can't take a second one.
    auto* buttons = new FlowLayout(nullptr, 8, 8);
    for (QPushButton* button : {addText_, addImage_, addDivider_, addSpacer_}) buttons->addWidget(button);
    column->addLayout(buttons);
    column->addSpacing(12);
    column->addWidget(empty_);
    column->addWidget(list_);

    // Signals are connected straight to signals; the checked flag that clicked() carries is
    // dropped.
    connect(addText_, &QPushButton::clicked, this, &FormNoteEditorCard::addTextBlockRequested);
    connect(addImage_, &QPushButton::clicked, this, &FormNoteEditorCard::addImageBlockRequested);
    connect(addDivider_, &QPushButton::clicked, this, &FormNoteEditorCard::addDividerBlockRequested);
    connect(addSpacer_, &QPushButton::clicked, this, &FormNoteEditorCard::addSpacerBlockRequested);
    // The list's requests pass through with their arguments unchanged, so an index or a block
    // means here what it means in the list.
    connect(list_, &FormNoteReorderableList::selectImageRequested, this, &FormNoteEditorCard::selectImageRequested);
    connect(list_, &FormNoteReorderableList::reorderRequested, this, &FormNoteEditorCard::reorderBlocksRequested);
    connect(list_, &FormNoteReorderableList::replaceRequested, this, &FormNoteEditorCard::replaceBlockRequested);
    connect(list_, &FormNoteReorderableList::deleteRequested, this, &FormNoteEditorCard::deleteBlockRequested);
    connect(list_, &FormNoteReorderableList::duplicateRequested, this, &FormNoteEditorCard::duplicateBlockRequested);
    connect(list_, &FormNoteReorderableList::moveUpRequested, this, &FormNoteEditorCard::moveBlockUpRequested);
    connect(list_, &FormNoteReorderableList::moveDownRequested, this, &FormNoteEditorCard::moveBlockDownRequested);
    // Both calls touch nearly all the children, so they come after everything has been created.
    retranslate();
    showNote();
}

// There is no check for an equal note: each call hands the note on to the list. note_ is replaced
// first because showNote() reads it.
void FormNoteEditorCard::setNote(const FormNote& note) {
    note_ = note;
    showNote();
}

void FormNoteEditorCard::setSelectingImage(bool isSelectingImage) {
    if (isSelectingImage_ == isSelectingImage) return;
    isSelectingImage_ = isSelectingImage;
    showNote();
}

// The list is given the note even while hidden. When the last block is deleted, the box appears,
// the list hides, and the list still learns that it has no blocks left.
void FormNoteEditorCard::showNote() {
    const bool empty = note_.blocks.isEmpty();
    empty_->setVisible(empty);
    list_->setVisible(!empty);
    list_->setNote(note_, isSelectingImage_);
}

// The palettes are set on the child labels and not on the card, so handling a palette change here
// does not raise another one for the card.
void FormNoteEditorCard::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) retranslate();
    QWidget::changeEvent(event);
}

void FormNoteEditorCard::retranslate() {
    const ColorScheme scheme = installedColorScheme();
    title_->setText(tr("Form Note"));
    about_->setText(
        tr("Blocks here stay offline, are stored with the form, and are included in exported .kfrm files."));
    empty_->setText(tr("No Form Note blocks yet. Add text, images, dividers, or spacers for quick teacher guidance."));
    // Each button is paired with the kind of block it adds, so its icon comes from the lookup by
    // kind. The icons are made in a colour of the scheme and therefore have to be made again when
    // the theme changes.
    const std::pair<QPushButton*, FormNoteBlockType> adds[] = {{addText_, FormNoteBlockType::text},
                                                               {addImage_, FormNoteBlockType::image},
                                                               {addDivider_, FormNoteBlockType::divider},
                                                               {addSpacer_, FormNoteBlockType::spacer}};
    for (const auto& [button, kind] : adds)
        button->setIcon(materialIcon(FormNoteTexts::blockIconName(kind), scheme.onSecondaryContainer));
    addText_->setText(tr("Add Text"));
    addImage_->setText(tr("Add Image"));
    addDivider_->setText(tr("Add Divider"));
    addSpacer_->setText(tr("Add Spacer"));
    // One copy of the card's palette serves all three labels: the title takes it with the stronger
    // colour, then the same role is overwritten before the other two take it.
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, scheme.onSurface);
    title_->setPalette(palette);
    palette.setColor(QPalette::WindowText, scheme.onSurfaceVariant);
    about_->setPalette(palette);
    empty_->setPalette(palette);
    // The outline stands 1 px outside the label's margin.
    empty_->setContentsMargins(1, 1, 1, 1);
    setBoxLook(*empty_, {Qt::transparent, scheme.outlineVariant, 12});
}

}  // namespace sk
