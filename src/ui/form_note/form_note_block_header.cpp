/*
 * Lays out the top row of a block card and turns its controls into plain signals that carry no
 * block. The constructor creates the widgets without texts or icons and leaves both to
 * retranslate(), which runs again on a language or palette change and when duplicating becomes
 * possible or impossible. The menu follows the same path: its entries are rebuilt there from
 * canDuplicate_.
 */
#include "ui/form_note/form_note_block_header.h"

#include "ui/widgets/drag/drag_reorder_handle.h"
#include "ui/form_note/form_note_texts.h"
#include "ui/popover/app_anchor_menu_button.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/material_icon.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace sk {
namespace {

constexpr int kKindIconSize = 18;
constexpr int kHeaderButtonSize = 32;

QToolButton* headerButton(QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setFixedSize(kHeaderButtonSize, kHeaderButtonSize);
    button->setIconSize(QSize(20, 20));
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

}  // namespace

FormNoteBlockHeader::FormNoteBlockHeader(FormNoteBlockType kind, QWidget* parent)
    : QWidget(parent),
      kind_(kind),
      icon_(new QLabel(this)),
      title_(new QLabel(this)),
      moveUp_(headerButton(this)),
      moveDown_(headerButton(this)) {
    // Must be a QToolButton, because retranslate() casts the menu's trigger back to that type.
    auto* trigger = headerButton(nullptr);
    // The menu starts without entries; retranslate() at the end of the constructor fills it.
    menu_ = new AppAnchorMenuButton(trigger, {}, kMenuWidth, this);
    handle_ = new DragReorderHandle(FormNoteTexts::blockTitle(kind), false, this);
    title_->setTextFormat(Qt::PlainText);
    title_->setFont(sizedFont(font(), 14, QFont::Bold));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(icon_);
    row->addSpacing(4);
    // The title alone stretches, which keeps the buttons and the handle at the right edge.
    row->addWidget(title_, 1);
    row->addWidget(moveUp_);
    row->addWidget(moveDown_);
    row->addWidget(menu_);
    row->addWidget(handle_);

    connect(moveUp_, &QAbstractButton::clicked, this, &FormNoteBlockHeader::moveUpClicked);
    connect(moveDown_, &QAbstractButton::clicked, this, &FormNoteBlockHeader::moveDownClicked);
    connect(menu_, &AppAnchorMenuButton::selected, this, [this](const QVariant& value) {
        // The menu has just two entries, so whatever is not duplicate counts as delete. A third
        // entry would need its own branch here, or choosing it would delete the block.
        if (value.toInt() == static_cast<int>(MenuChoice::duplicate)) Q_EMIT duplicateChosen();
        else Q_EMIT deleteChosen();
    });
    connect(handle_, &DragReorderHandle::dragEnded, this, &FormNoteBlockHeader::dragEnded);
    // Has to come after menu_ and handle_ are created, since it uses both.
    retranslate();
}

QString FormNoteBlockHeader::title() const { return title_->text(); }

void FormNoteBlockHeader::setAbilities(bool canMoveUp, bool canMoveDown, bool canDuplicate) {
    moveUp_->setEnabled(canMoveUp);
    moveDown_->setEnabled(canMoveDown);
    // The move buttons are updated on each call, but the menu is rebuilt only when the duplicate
    // ability changes.
    if (canDuplicate_ == canDuplicate) return;
    canDuplicate_ = canDuplicate;
    retranslate();
}

void FormNoteBlockHeader::changeEvent(QEvent* event) {
    // The icons are made in the scheme's colours at that moment, so a palette change needs new
    // ones just as a language change needs new texts.
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) retranslate();
    QWidget::changeEvent(event);
}

void FormNoteBlockHeader::retranslate() {
    const ColorScheme scheme = installedColorScheme();
    icon_->setPixmap(materialIcon(FormNoteTexts::blockIconName(kind_), scheme.onSurface)
                         .pixmap(kKindIconSize, kKindIconSize));
    const QString title = FormNoteTexts::blockTitle(kind_);
    title_->setText(title);
    // The handle holds its own copy of the title from construction, so it must be given the new
    // one along with the label.
    handle_->setTitle(title);
    moveUp_->setIcon(materialIcon(u"arrow_upward", scheme.onSurfaceVariant));
    moveUp_->setToolTip(tr("Move up"));
    moveUp_->setAccessibleName(tr("Move up"));
    moveDown_->setIcon(materialIcon(u"arrow_downward", scheme.onSurfaceVariant));
    moveDown_->setToolTip(tr("Move down"));
    moveDown_->setAccessibleName(tr("Move down"));
    auto* trigger = static_cast<QToolButton*>(menu_->trigger());
    trigger->setIcon(materialIcon(u"more_vert", scheme.onSurfaceVariant));
    trigger->setToolTip(tr("More options"));
    trigger->setAccessibleName(tr("More options"));
    AppAnchorMenuEntry duplicate{static_cast<int>(MenuChoice::duplicate), tr("Duplicate"),
                                 materialIcon(u"content_copy", scheme.onSurface), canDuplicate_};
    AppAnchorMenuEntry deletion{static_cast<int>(MenuChoice::remove), tr("Delete"),
                                materialIcon(u"delete", scheme.error)};
    deletion.destructive = true;
    // The whole list is replaced, which renews texts, icon colours and the enabled state of
    // Duplicate in one step.
    menu_->setEntries({duplicate, deletion});
}

}  // namespace sk
