/*
 * Shows a small round button that opens a popover with a field's extra note, read-only or, when an
 * editor is given, with adding, editing and deleting. The setters, the editor's textChanged and a
 * language change all lead to refresh, which brings visibility, size, glyph, labels and popover
 * text in line with the current note. The popover is built on first use by makePopover, which sets
 * content_ and popover_ together, so a test of popover_ covers both. Edit and delete requests come
 * back from the popover as signals, close it and run a dialog.
 */
#include "ui/fields/form_field_more_info_button.h"

#include "ui/dialogs/question_dialog.h"
#include "ui/fields/more_info_edit_dialog.h"
#include "ui/fields/more_info_popover_content.h"
#include "ui/popover/anchored_popover.h"
#include "ui/theme/color_blend.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/line_glyph.h"
#include "ui/widgets/scroll/app_silky_single_child_scroll_view.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>

namespace sk {
namespace {

constexpr int kTriggerSize = 32;
constexpr int kTriggerGlyphSize = 18;
constexpr int kEditablePopoverWidth = 420;
constexpr int kReadOnlyPopoverWidth = 360;
constexpr int kPopoverMinimumWidth = 240;
constexpr int kMoreInfoPopoverMaxHeight = 560;

// A compact round button on the secondary container colour holding one glyph; Enter presses it
// as Space does.
class MoreInfoTrigger final : public QAbstractButton {
public:
    explicit MoreInfoTrigger(QWidget* parent) : QAbstractButton(parent) {
        setFixedSize(kTriggerSize, kTriggerSize);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
    }

    void setGlyph(LineGlyph glyph) {
        glyph_ = glyph;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const ColorScheme scheme = installedColorScheme();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = scheme.secondaryContainer;
        // Pressed is tested before hovered, because a button held down by the mouse is usually
        // under it too.
        if (isDown()) fill = blendOver(scheme.onSecondaryContainer, 0.12, fill);
        else if (underMouse()) fill = blendOver(scheme.onSecondaryContainer, 0.08, fill);
        // One pixel of margin leaves room for the focus ring: a pen 2 wide is centred on the
        // outline and reaches 1 pixel beyond it.
        const QRectF circle = QRectF(rect()).adjusted(1, 1, -1, -1);
        painter.setPen(hasFocus() ? QPen(scheme.primary, 2) : Qt::NoPen);
        painter.setBrush(fill);
        painter.drawEllipse(circle);
        // (32 - 18) / 2 leaves 7 pixels on each side of the glyph.
        const double inset = (kTriggerSize - kTriggerGlyphSize) / 2.0;
        paintLineGlyph(painter, glyph_, QRectF(rect()).adjusted(inset, inset, -inset, -inset),
                       scheme.onSecondaryContainer);
    }

    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            click();
            // Not passed on, so the same key press does not also reach a parent, such as a dialog
            // with a default button.
            return;
        }
        QAbstractButton::keyPressEvent(event);
    }

    void enterEvent(QEnterEvent* event) override {
        // The hover tint is read from underMouse() while painting, so entering and leaving must
        // each ask for a repaint.
        update();
        QAbstractButton::enterEvent(event);
    }
    void leaveEvent(QEvent* event) override {
        update();
        QAbstractButton::leaveEvent(event);
    }

private:
    LineGlyph glyph_ = LineGlyph::infoCircle;
};

QString trimmedOrEmpty(const std::optional<QString>& text) { return text.value_or(QString()).trimmed(); }

}  // namespace

FormFieldMoreInfoButton::FormFieldMoreInfoButton(std::optional<QString> moreInfo, std::optional<QString> description,
                                                 QPlainTextEdit* editor, FormFieldMoreInfoDialogs dialogs,
                                                 QWidget* parent)
    : QWidget(parent),
      moreInfo_(std::move(moreInfo)),
      description_(std::move(description)),
      editable_(editor != nullptr),
      editor_(editor),
      dialogs_(std::move(dialogs)),
      trigger_(new MoreInfoTrigger(this)) {
    // Fills in the standard dialogs for those not supplied, so edit and confirmDelete can call
    // them without a test.
    if (!dialogs_.editNote) dialogs_.editNote = showMoreInfoEditDialog;
    if (!dialogs_.confirmDelete) dialogs_.confirmDelete = askToDeleteMoreInfo;
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(trigger_);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Focus given to this wrapper lands on the trigger, the part that handles keys.
    setFocusProxy(trigger_);
    connect(trigger_, &QAbstractButton::clicked, this, [this] {
        // Brings the note up to date before opening; a click that is about to close the popover
        // needs no refresh.
        if (!popoverShowing()) refresh();
        popover().togglePopover();
    });
    if (editor_) connect(editor_, &QPlainTextEdit::textChanged, this, &FormFieldMoreInfoButton::refresh);
    refresh();
}

// Deleting does nothing when the popover was never opened and the pointer is still null.
FormFieldMoreInfoButton::~FormFieldMoreInfoButton() { delete popover_; }

AnchoredPopover& FormFieldMoreInfoButton::popover() {
    if (!popover_) makePopover();
    return *popover_;
}

MoreInfoPopoverContent& FormFieldMoreInfoButton::content() {
    if (!popover_) makePopover();
    return *content_;
}

void FormFieldMoreInfoButton::makePopover() {
    // The content comes first, since both the scroll view and the popover are built around it.
    content_ = new MoreInfoPopoverContent(isEditable());
    auto* scroll = makePopoverScrollView(content_);
    AnchoredPopover::Options options;
    options.placement = {AnchoredPopoverPlacement::Side::below, AnchoredPopoverPlacement::Alignment::end, 8};
    options.preferredWidth = isEditable() ? kEditablePopoverWidth : kReadOnlyPopoverWidth;
    options.minimumWidth = kPopoverMinimumWidth;
    options.maxHeight = kMoreInfoPopoverMaxHeight;
    options.arrow = true;
    popover_ = new AnchoredPopover(trigger_, scroll, options, content_);
    connect(content_, &MoreInfoPopoverContent::closeRequested, popover_, &AnchoredPopover::hidePopover);
    connect(content_, &MoreInfoPopoverContent::editRequested, this, &FormFieldMoreInfoButton::edit);
    connect(content_, &MoreInfoPopoverContent::deleteRequested, this, &FormFieldMoreInfoButton::confirmDelete);
    // refresh skips the content while there is no popover, so a new one must be filled here.
    content_->showNote(trimmedOrEmpty(description_), displayedNote());
}

bool FormFieldMoreInfoButton::popoverShowing() const { return popover_ && popover_->isShowing(); }

void FormFieldMoreInfoButton::setMoreInfo(const std::optional<QString>& moreInfo) {
    moreInfo_ = moreInfo;
    refresh();
}

void FormFieldMoreInfoButton::setDescription(const std::optional<QString>& description) {
    description_ = description;
    refresh();
}

// Typed text wins over the stored note: "  new " in the editor gives "new" whatever moreInfo_
// holds, while a blank editor falls back to moreInfo_.
QString FormFieldMoreInfoButton::displayedNote() const {
    if (editor_) {
        const QString typed = editor_->toPlainText().trimmed();
        if (!typed.isEmpty()) return typed;
    }
    return trimmedOrEmpty(moreInfo_);
}

QSize FormFieldMoreInfoButton::sizeHint() const {
    // isVisibleTo tells whether the trigger would show along with this widget. isVisible would be
    // false until the window is shown and give a size of zero.
    return trigger_->isVisibleTo(this) ? QSize(kTriggerSize, kTriggerSize) : QSize(0, 0);
}

void FormFieldMoreInfoButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) refresh();
    QWidget::changeEvent(event);
}

void FormFieldMoreInfoButton::refresh() {
    const bool note = hasNote();
    const bool shown = note || isEditable();
    // Hides the popover before the trigger it is anchored to disappears.
    if (!shown && popoverShowing()) popover_->hidePopover();
    trigger_->setVisible(shown);
    // Must follow setVisible, because sizeHint depends on the trigger's visibility; a hidden
    // trigger shrinks the widget to 0 by 0.
    setFixedSize(sizeHint());
    // The plus appears only for an editable field without a note; a note shows the info glyph in
    // both modes.
    const bool addsNote = isEditable() && !note;
    // The cast holds because the constructor creates trigger_ as a MoreInfoTrigger.
    static_cast<MoreInfoTrigger*>(trigger_)->setGlyph(addsNote ? LineGlyph::plus : LineGlyph::infoCircle);
    const QString label = addsNote ? tr("Add More Info") : tr("Details");
    trigger_->setAccessibleName(label);
    trigger_->setToolTip(label);
    if (!popover_) return;
    content_->showNote(trimmedOrEmpty(description_), displayedNote());
    // New text can change the popover's height, so its place is worked out again.
    if (popover_->isShowing()) popover_->recalculatePosition();
}

bool FormFieldMoreInfoButton::stillShown() const { return isVisible() && trigger_->isVisible(); }

void FormFieldMoreInfoButton::edit() {
    popover_->hidePopover();
    if (!editor_) return;
    const QPointer<FormFieldMoreInfoButton> self(this);
    const std::optional<QString> typed = dialogs_.editNote(window(), description_, editor_->toPlainText());
    // Events go on while the dialog is open, so the button may have been destroyed or hidden by
    // the time it returns. `self` must be tested first, as the other tests read members. No typed
    // text means there is nothing to save.
    if (!self || !stillShown() || !typed || !editor_) return;
    const QString note = typed->trimmed();
    // A change in surrounding blanks alone neither touches the editor nor emits noteSaved.
    if (note == editor_->toPlainText().trimmed()) return;
    // This fires textChanged, so refresh has already run when noteSaved goes out.
    editor_->setPlainText(note);
    Q_EMIT noteSaved();
}

void FormFieldMoreInfoButton::confirmDelete() {
    popover_->hidePopover();
    const QPointer<FormFieldMoreInfoButton> self(this);
    const bool confirmed = dialogs_.confirmDelete(window());
    if (!self || !stillShown() || !confirmed) return;
    // The note is not removed here; that is left to whoever receives the signal.
    Q_EMIT deleteConfirmed();
}

bool askToDeleteMoreInfo(QWidget* parent) {
    // A free function has no tr of its own, so it borrows the button's translation context.
    return askQuestion(parent, {FormFieldMoreInfoButton::tr("Delete More Info?"),
                                FormFieldMoreInfoButton::tr("This will remove the extra guidance note for this field."),
                                FormFieldMoreInfoButton::tr("Cancel"), FormFieldMoreInfoButton::tr("Delete")});
}

}  // namespace sk
