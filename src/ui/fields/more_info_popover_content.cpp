/*
 * Shows a field's description and note and turns clicks and keys into signals; it does not edit,
 * delete or close anything itself. showNote() stores the note, and retranslate() writes it
 * together with the labels, because the choice between note and placeholder has to be made again
 * whenever the texts are. The two buttons exist only in the editable form, so code that touches
 * them checks for that first.
 */
#include "ui/fields/more_info_popover_content.h"

#include "ui/fields/more_info_section.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/icons/line_glyph.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace sk {

MoreInfoPopoverContent::MoreInfoPopoverContent(bool editable, QWidget* parent)
    : QWidget(parent), editable_(editable), title_(new QLabel(this)), description_(new MoreInfoSection(this)),
      note_(new MoreInfoSection(this)) {
    // Lets the content itself hold the keyboard focus, which the closing keys in keyPressEvent()
    // depend on.
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->setSpacing(12);
    title_->setFont(sizedFont(font(), 16, QFont::Bold));
    layout->addWidget(title_);
    layout->addWidget(description_);
    layout->addWidget(note_);
    if (editable_) {
        auto* buttons = new QHBoxLayout;
        buttons->setSpacing(8);
        edit_ = new QPushButton(this);
        applyButtonRole(*edit_, ButtonRole::outlined);
        delete_ = new QPushButton(this);
        applyButtonRole(*delete_, ButtonRole::dangerText);
        for (QPushButton* button : {edit_, delete_}) {
            button->setAutoDefault(false);
            button->setIconSize(QSize(18, 18));
            buttons->addWidget(button);
        }
        buttons->addStretch(1);
        layout->addLayout(buttons);
        connect(edit_, &QPushButton::clicked, this, &MoreInfoPopoverContent::editRequested);
        connect(delete_, &QPushButton::clicked, this, &MoreInfoPopoverContent::deleteRequested);
    }
    retranslate();
}

void MoreInfoPopoverContent::showNote(const QString& description, const QString& note) {
    description_->setValue(description);
    description_->setVisible(!description.isEmpty());
    // Must be set before retranslate() runs, which reads it to choose between the note and the
    // placeholder.
    noteText_ = note;
    if (delete_) delete_->setVisible(!note.isEmpty());
    retranslate();
}

void MoreInfoPopoverContent::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // With auto-default off, a focused button can leave Enter unhandled, and the event then comes
    // up to this parent. The ancestor test limits the press to buttons inside this content.
    auto* focusedButton = qobject_cast<QPushButton*>(QApplication::focusWidget());
    if (enter && focusedButton && isAncestorOf(focusedButton)) {
        focusedButton->click();
        return;
    }
    // A key can also come up from a child, such as the note's selectable text; only focus on the
    // content itself makes it a request to close.
    if ((enter || event->key() == Qt::Key_Space) && QApplication::focusWidget() == this) {
        Q_EMIT closeRequested();
        return;
    }
    QWidget::keyPressEvent(event);
}

void MoreInfoPopoverContent::changeEvent(QEvent* event) {
    // The icons are drawn in fixed scheme colours, so a palette change has to make them again just
    // as a language change renews the words.
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) retranslate();
    QWidget::changeEvent(event);
}

void MoreInfoPopoverContent::retranslate() {
    title_->setText(tr("Details"));
    description_->setLabel(tr("Description"));
    note_->setLabel(tr("Details"));
    // A read-only popover without a note gets an empty value, not the placeholder. This call also
    // leaves `muted` at false, which ends the muted look of an earlier placeholder.
    if (!editable_ || !noteText_.isEmpty()) {
        note_->setValue(noteText_);
    } else {
        // The same words in every language.
        note_->setValue(
            QStringLiteral("No note yet. Add optional guidance for teachers before they answer this field."), true);
    }
    if (!editable_) return;
    const ColorScheme scheme = installedColorScheme();
    edit_->setText(tr("Edit"));
    edit_->setIcon(lineGlyphIcon(LineGlyph::edit, 18, scheme.primary));
    delete_->setText(tr("Delete"));
    delete_->setIcon(lineGlyphIcon(LineGlyph::deleteBin, 18, scheme.error));
}

}  // namespace sk
