/*
 * Shows records as numbered chips and turns clicks, keys and drags on them into requests to the
 * owner. setChips stores the contents and has the inner wrap build its items through makeHandle
 * and makeChip, which work from an index and the stored state. A remove or a keyboard move notes
 * in focusAfterRebuild_ where the focus should land before its signal goes out, and the next
 * setChips uses that note once. The height follows the width after each rebuild and each resize.
 */
#include "features/fill/class_selector/compiler/record_chip_wrap.h"

#include "application/compiler/records_compiler_dates.h"
#include "features/fill/class_selector/compiler/records_compiler_texts.h"
#include "ui/records/saved_record_tile_delegate.h"
#include "ui/theme/box_look.h"
#include "ui/theme/color_blend.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/theme/widget_palette.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/reorder/reorderable_compact_wrap.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace sk {
namespace {

constexpr int kChipIconSize = 18;

// A chip's drag handle: the drag-indicator icon, dimmed while it cannot drag; with the focus it
// shows a ring, and Delete asks to remove its chip.
class ChipHandle final : public QLabel {
public:
    ChipHandle(bool active, std::function<void()> onDelete)
        : onDelete_(std::move(onDelete)) {
        const ColorScheme scheme = installedColorScheme();
        const QColor color = withOpacity(scheme.onSurfaceVariant, active ? 1.0 : 0.45);
        setPixmap(materialIcon(u"drag_indicator", color).pixmap(QSize(kChipIconSize, kChipIconSize), devicePixelRatioF()));
        // The 22-pixel square leaves 2 pixels on each side of the 18-pixel icon, which is the room
        // the focus ring takes in paintEvent.
        setFixedSize(kChipIconSize + 4, kChipIconSize + 4);
        setAlignment(Qt::AlignCenter);
        setAccessibleName(RecordsCompilerTexts::moveRecord());
        setToolTip(RecordsCompilerTexts::moveRecord());
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // These two keys end here when there is a callback; other keys go on to QLabel.
        if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) && onDelete_) return onDelete_();
        QLabel::keyPressEvent(event);
    }
    void paintEvent(QPaintEvent* event) override {
        QLabel::paintEvent(event);
        if (!hasFocus()) return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(installedColorScheme().primary, 2));
        // A 2-pixel pen is centred on its path, so without the inset of 1 the outer half of the
        // ring would be clipped at the widget's edge.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 5, 5);
    }
    // The ring is drawn from hasFocus(), so gaining and losing the focus both ask for a repaint.
    void focusInEvent(QFocusEvent* event) override {
        QLabel::focusInEvent(event);
        update();
    }
    void focusOutEvent(QFocusEvent* event) override {
        QLabel::focusOutEvent(event);
        update();
    }

private:
    std::function<void()> onDelete_;
};

QLabel* badge(const QString& text, CompilerBadgeTone tone, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    const auto [background, foreground] = compilerBadgeColors(tone, installedColorScheme());
    label->setFont(sizedFont(label->font(), 11, QFont::Bold));
    label->setContentsMargins(6, 2, 6, 2);
    setBoxLook(*label, {background, Qt::transparent, 6});
    setTextColour(*label, foreground);
    return label;
}

QLabel* line(const QString& text, int pixelSize, QFont::Weight weight, const QColor& color, QWidget* parent) {
    auto* label = new QLabel(parent);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    label->setFont(font);
    // Measured with the font the label shows, so a text wider than 260 pixels ends in an ellipsis
    // instead of stretching the chip; the tooltip keeps the whole text.
    label->setText(QFontMetrics(font).elidedText(text, Qt::ElideRight, 260));
    label->setToolTip(text);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

}  // namespace

RecordChipWrap::RecordChipWrap(QWidget* parent) : QWidget(parent) {
    wrap_ = new ReorderableCompactWrap(
        {[this](int index, bool active) { return makeHandle(index, active); },
         [this](int index, QWidget* handle) { return makeChip(index, handle); }},
        this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(wrap_);
    connect(wrap_, &CompactReorderView::reordered, this, [this](int from, int to) {
        QWidget* handle = handleAt(from);
        // The target is noted only if the moved chip's handle has the focus, so a move does not
        // pull the focus from elsewhere. It is noted before the signal because the owner may
        // answer with setChips while the signal is still being handled.
        if (handle && handle->hasFocus()) focusAfterRebuild_ = to;
        Q_EMIT moveRequested(from, to);
    });
}

void RecordChipWrap::setChips(QList<RecordChipContent> chips, bool removable, bool reorderable) {
    // The focus a remove or a move asked to keep is for this answer only: an answer that changes
    // nothing leaves the focus where it is, and a later rebuild does not take it.
    const std::optional<int> focus = std::exchange(focusAfterRebuild_, std::nullopt);
    // Every change of the fill comes here, the last one while the page closes: unchanged chips
    // are left as they are.
    if (built_ && chips == chips_ && removable == removable_ && reorderable == reorderable_) return;
    // The first call must get this far even with no chips and both flags false: that equals the
    // initial members, and only built_ tells it from a repeated call.
    built_ = true;
    reorderable_ = reorderable;
    // The contents and removable_ are replaced before the wrap builds anything, because count(),
    // makeChip and the handles' callbacks read them.
    chips_ = std::move(chips);
    removable_ = removable;
    wrap_->setReorderEnabled(reorderable);
    // With an unchanged number the count says nothing of changed contents, so the wrap is told to
    // rebuild; otherwise it is given the new count.
    if (wrap_->count() == count()) wrap_->rebuild();
    else wrap_->setCount(count());
    // The wrap lets a handle take the focus only while it can move a chip; a lone chip's handle
    // takes it too while Delete can remove the chip.
    for (int index = 0; removable_ && index < count(); ++index)
        if (QWidget* handle = handleAt(index)) handle->setFocusPolicy(Qt::StrongFocus);
    fitHeight();
    // The moved chip, or the one that took a removed chip's place, keeps the keyboard's place.
    if (focus) {
        // The noted index may lie past the new end: removing the last of three chips notes 2, and
        // with two left the focus goes to min(2, 1) = 1. If that handle takes no focus, the close
        // button gets it while chips can be removed.
        const int index = std::min(*focus, count() - 1);
        QWidget* handle = handleAt(index);
        if (handle && handle->focusPolicy() != Qt::NoFocus) handle->setFocus(Qt::OtherFocusReason);
        else if (QWidget* remove = removeButtonAt(index); remove && removable_) remove->setFocus(Qt::OtherFocusReason);
    }
}

void RecordChipWrap::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitHeight();
}

void RecordChipWrap::fitHeight() {
    const int height = count() == 0 ? 0 : wrap_->heightForWidth(width());
    // The minimum is checked as well because a height that happens to match may not be fixed yet.
    // Skipping a height already set also keeps resizeEvent, which calls this, from asking for the
    // same size again.
    if (height != this->height() || minimumHeight() != height) setFixedHeight(height);
}

QWidget* RecordChipWrap::handleAt(int index) const { return wrap_->handleAt(index); }

QWidget* RecordChipWrap::removeButtonAt(int index) const {
    QWidget* chip = wrap_->itemAt(index);
    return chip ? chip->findChild<QToolButton*>(QStringLiteral("record-chip-remove")) : nullptr;
}

QWidget* RecordChipWrap::makeHandle(int index, bool active) {
    return new ChipHandle(active, [this, index] {
        if (!removable_) return;
        // The next chip slides into the removed one's index, so the same index is noted: removing
        // 1 from A, B, C leaves A, C and puts the focus on C.
        focusAfterRebuild_ = index;
        Q_EMIT removeRequested(index);
    });
}

QWidget* RecordChipWrap::makeChip(int index, QWidget* handle) {
    const RecordChipContent& content = chips_.at(index);
    const ColorScheme scheme = installedColorScheme();
    auto* chip = new QFrame;
    chip->setObjectName(QStringLiteral("record-chip"));
    setBoxLook(*chip, {scheme.surfaceContainerHighest, scheme.outlineVariant, 12});
    chip->setContentsMargins(1, 1, 1, 1);
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(10, 6, 10, 6);
    row->setSpacing(8);

    auto* remove = new QToolButton(chip);
    // removeButtonAt finds the button by this name, so both places must use the same string.
    remove->setObjectName(QStringLiteral("record-chip-remove"));
    remove->setAutoRaise(true);
    remove->setIcon(materialIcon(u"close", scheme.onSurfaceVariant));
    remove->setIconSize(QSize(kChipIconSize, kChipIconSize));
    // The button is built in either state; while chips cannot be removed it takes no focus and its
    // click handler does nothing.
    remove->setFocusPolicy(removable_ ? Qt::StrongFocus : Qt::NoFocus);
    remove->setAccessibleName(RecordsCompilerTexts::removeRecord());
    remove->setToolTip(RecordsCompilerTexts::removeRecord());
    connect(remove, &QToolButton::clicked, this, [this, index] {
        if (!removable_) return;
        focusAfterRebuild_ = index;
        Q_EMIT removeRequested(index);
    });
    row->addWidget(remove, 0, Qt::AlignTop);

    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    auto* head = new QHBoxLayout;
    head->setSpacing(8);
    // Users see numbers from 1, while the signals and the owner's lists count from 0.
    auto* number = new QLabel(QString::number(index + 1), chip);
    number->setFixedSize(24, 24);
    number->setAlignment(Qt::AlignCenter);
    number->setFont(sizedFont(number->font(), 12, QFont::Bold));
    setBoxLook(*number, {scheme.secondaryContainer, Qt::transparent, 12});
    setTextColour(*number, scheme.onSecondaryContainer);
    head->addWidget(number);
    head->addWidget(badge(content.preview.dateText, CompilerBadgeTone::tertiary, chip));
    if (content.preview.code)
        head->addWidget(badge(*content.preview.code,
                              content.preview.isError ? CompilerBadgeTone::error : CompilerBadgeTone::primary, chip));
    if (content.filterText) head->addWidget(badge(*content.filterText, CompilerBadgeTone::secondary, chip));
    head->addStretch(1);
    column->addLayout(head);
    if (content.showTypeLabel && !content.preview.typeLabel.isEmpty())
        column->addWidget(line(content.preview.typeLabel, 12, QFont::DemiBold, scheme.onSurface, chip));
    column->addWidget(line(recordCreatedAtSubtitle(content.savedAt), 11, QFont::Normal, scheme.onSurfaceVariant, chip));
    row->addLayout(column);
    if (handle) row->addWidget(handle, 0, Qt::AlignVCenter);
    // The type label is part of the accessible name even when showTypeLabel hides it: the second
    // chip of type "Quiz" is named "2. Quiz".
    chip->setAccessibleName(QString::number(index + 1) + QStringLiteral(". ") + content.preview.typeLabel);
    return chip;
}

}  // namespace sk
