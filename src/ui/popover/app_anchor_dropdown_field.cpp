/*
 * Paints an outlined field with the chosen option's label and runs the popover that lists the
 * options. Setters store their value and end in refresh(), which brings rows, popover, cursor,
 * accessible texts and painting into line with it. A choice travels from the list's activated
 * signal through choose() to the caller's handler, and the shown value changes only when
 * setValue() is called. The popover is built on first use, so code that touches it or list_ checks
 * popover_ first or goes through popover().
 */
#include "ui/popover/app_anchor_dropdown_field.h"

#include "ui/colour/scheme_colors.h"
#include "ui/popover/anchor_choice_list.h"
#include "ui/widgets/icons/line_glyph.h"
#include "ui/widgets/scroll/app_silky_single_child_scroll_view.h"
#include "ui/widgets/text/app_text_field_border.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>

#include <algorithm>

namespace sk {
namespace {

namespace faceSize = outlined_face;

QFont dropdownLabelFont(QFont font) {
    font.setPixelSize(12);
    return font;
}

}  // namespace

AppAnchorDropdownField::AppAnchorDropdownField(std::vector<AppAnchorDropdownOption> choices, QVariant value,
                                               Options options, QWidget* parent)
    : QWidget(parent),
      choices_(std::move(choices)),
      value_(std::move(value)),
      options_(std::move(options)) {
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    refresh();
}

// The popover is a child of the window and not of this field, so Qt would not delete it along with
// the field. The QPointer is already null if the window went first.
AppAnchorDropdownField::~AppAnchorDropdownField() { delete popover_; }

AnchoredPopover& AppAnchorDropdownField::popover() {
    if (!popover_) makePopover();
    return *popover_;
}

// popover_ is tested rather than list_, because the list lives inside the popover and list_ is a
// raw pointer that is not cleared when the popover is destroyed.
AnchorChoiceList& AppAnchorDropdownField::list() {
    if (!popover_) makePopover();
    return *list_;
}

void AppAnchorDropdownField::makePopover() {
    list_ = new AnchorChoiceList(AnchorChoiceList::Look::dropdown);
    auto* scroll = makePopoverScrollView(list_);
    AnchoredPopover::Options popoverOptions;
    popoverOptions.placement = {AnchoredPopoverPlacement::Side::below, AnchoredPopoverPlacement::Alignment::start, 8};
    popoverOptions.preferredWidth = overlayWidth();
    popoverOptions.minimumWidth = minOverlayWidth;
    popoverOptions.maxHeight = options_.maxOverlayHeight;
    // The list is passed as the measured widget, so the card's height follows the rows and not the
    // scroll view's own size hint.
    popover_ = new AnchoredPopover(this, scroll, popoverOptions, list_);
    connect(list_, &AnchorChoiceList::activated, this, &AppAnchorDropdownField::choose);
    // Keeps the current row in view when the list is moved through by keyboard. The margin counts
    // from the row's centre: for a row 40 high it is 28, which leaves 8 beyond the row's edge.
    connect(list_, &AnchorChoiceList::currentRowChanged, scroll, [this, scroll](int row) {
        const QRect box = list_->rowRect(row);
        scroll->ensureVisible(box.center().x(), box.center().y(), 0, box.height() / 2 + 8);
    });
    // Earlier refresh() calls skipped the rows while there was no list, so they are filled in
    // here.
    showRows();
}

bool AppAnchorDropdownField::popoverShowing() const { return popover_ && popover_->isShowing(); }

void AppAnchorDropdownField::setChoices(std::vector<AppAnchorDropdownOption> choices) {
    choices_ = std::move(choices);
    refresh();
}

void AppAnchorDropdownField::setOptions(Options options) {
    options_ = std::move(options);
    // Only the height limit is passed on at once; new overlay widths are read at the next opening
    // or resize.
    if (popover_) popover_->setMaxHeight(options_.maxOverlayHeight);
    // The size hint depends on the label, the hint and the text style, so the layout has to ask
    // for it again.
    updateGeometry();
    refresh();
}

void AppAnchorDropdownField::setLabelAndHint(const QString& labelText, const QString& hintText) {
    options_.labelText = labelText;
    options_.hintText = hintText;
    updateGeometry();
    refresh();
}

// Does not call the change handler, so a handler can pass the value straight back without a loop.
void AppAnchorDropdownField::setValue(const QVariant& value) {
    value_ = value;
    refresh();
}

void AppAnchorDropdownField::setOnChanged(std::function<void(const QVariant&)> onChanged) {
    onChanged_ = std::move(onChanged);
    // Setting or clearing the handler changes whether the field is interactive, and clearing it
    // closes an open list.
    refresh();
}

int AppAnchorDropdownField::selectedIndex() const {
    const auto found = std::find_if(choices_.begin(), choices_.end(),
                                    [this](const AppAnchorDropdownOption& option) { return option.value == value_; });
    return found == choices_.end() ? -1 : static_cast<int>(found - choices_.begin());
}

bool AppAnchorDropdownField::isInteractive() const { return isEnabled() && onChanged_ && !choices_.empty(); }

QString AppAnchorDropdownField::displayedText() const {
    const int selected = selectedIndex();
    return selected >= 0 ? choices_[selected].label : options_.hintText;
}

bool AppAnchorDropdownField::showsHint() const { return selectedIndex() < 0 && !options_.hintText.isEmpty(); }

// Called after every change of what the field shows or whether it can open.
void AppAnchorDropdownField::refresh() {
    // The rows go in before the popover is placed again, because its height is measured from the
    // list.
    if (popover_) showRows();
    if (popoverShowing()) {
        if (!isInteractive())
            popover_->hidePopover();
        else
            popover_->recalculatePosition();
    }
    setCursor(isInteractive() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // With no label the shown text serves as the name too, so the field is not left nameless when
    // it has something to show.
    setAccessibleName(options_.labelText.isEmpty() ? displayedText() : options_.labelText);
    setAccessibleDescription(displayedText());
    update();
}

// Row i is choices_[i], which choose() relies on. Only the first option with a matching value is
// marked, even if the value occurs twice.
void AppAnchorDropdownField::showRows() {
    std::vector<AnchorChoiceRow> rows;
    const int selected = selectedIndex();
    for (int i = 0; i < static_cast<int>(choices_.size()); ++i)
        rows.push_back({choices_[i].label, choices_[i].icon, isInteractive(), i == selected, false, false});
    list_->setRows(std::move(rows));
}

int AppAnchorDropdownField::overlayWidth() const {
    const int wanted = options_.overlayWidth.value_or(width());
    // The inner max keeps the bounds in order for std::clamp: a maxOverlayWidth of 120 gives 180.
    // With the default limit of 360, a field 500 wide gets a list 360 wide.
    return std::clamp(wanted, minOverlayWidth, std::max(minOverlayWidth, options_.maxOverlayWidth));
}

void AppAnchorDropdownField::togglePopover() {
    // Only opening needs an interactive field; an open popover can be closed in any case.
    if (!popoverShowing() && !isInteractive()) return;
    AnchoredPopover& shown = popover();
    if (!shown.isShowing()) {
        // Brought up to date before opening, since the overlay options may have changed while the
        // list was closed.
        shown.setPreferredWidth(overlayWidth());
        list_->resetCurrentRow();
    }
    shown.togglePopover();
}

void AppAnchorDropdownField::choose(int row) {
    if (!isInteractive()) return;
    // Copied before anything else runs, as the handler may call setChoices() and replace the
    // vector. Hiding first gives the focus back to the field before the handler is called.
    const QVariant chosen = choices_[row].value;
    popover_->hidePopover();
    onChanged_(chosen);
}

QFont AppAnchorDropdownField::textFont() const {
    if (options_.textStyle) return *options_.textStyle;
    QFont body = font();
    body.setPixelSize(16);
    return body;
}

// Measures the hint and each label, so the wanted width stays the same whichever option is chosen.
QSize AppAnchorDropdownField::sizeHint() const {
    const QFontMetrics metrics(textFont());
    int widest = metrics.horizontalAdvance(options_.hintText);
    for (const AppAnchorDropdownOption& option : choices_) widest = std::max(widest, metrics.horizontalAdvance(option.label));
    return {faceSize::across + widest + 8 + faceSize::icon + faceSize::across,
            faceSize::height + (options_.labelText.isEmpty() ? 0 : 6)};
}

QSize AppAnchorDropdownField::minimumSizeHint() const {
    // Leaves 40 for the text, which paintEvent() elides when it doesn't fit.
    return {faceSize::across + 40 + 8 + faceSize::icon + faceSize::across, sizeHint().height()};
}

void AppAnchorDropdownField::paintEvent(QPaintEvent*) {
    const SchemeColors scheme = SchemeColors::of(this);
    const AppTextFieldBorder shape = buildAppTextFieldBorder(AppTextFieldTheme::of(this));
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) painter.setOpacity(0.38 / 0.87);

    // With a label, the outline starts 6 lower so that the text can sit across its top edge;
    // sizeHint() adds the same 6.
    const int top = options_.labelText.isEmpty() ? 0 : 6;
    const QRectF outline = QRectF(0, top, width(), height() - top).adjusted(0.5, 0.5, -0.5, -0.5);
    // An open popover normally holds the focus itself, so it counts as focus here to keep the
    // field highlighted.
    const bool focused = hasFocus() || popoverShowing();
    QPainterPath border;
    border.addRoundedRect(outline, shape.cornerRadius, shape.cornerRadius);
    const QFont small = dropdownLabelFont(font());
    QRectF labelBox;
    if (!options_.labelText.isEmpty()) {
        const QFontMetricsF metrics(small);
        // The box starts gapPadding before the label and ends as much after it, so the label's
        // text lines up with the value below.
        labelBox = QRectF(faceSize::across - shape.gapPadding, 0, metrics.horizontalAdvance(options_.labelText) + 2 * shape.gapPadding,
                          metrics.height());
        // Cuts the label's box out of the clip so that the outline leaves a gap there. Clipping
        // must be off again before the label is drawn.
        painter.setClipRegion(QRegion(rect()).subtracted(QRegion(labelBox.toAlignedRect())));
    }
    painter.setPen(QPen(focused ? scheme.primary : shape.color, focused ? 2 : 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(border);
    painter.setClipping(false);
    if (!labelBox.isNull()) {
        painter.setFont(small);
        painter.setPen(focused ? scheme.primary : scheme.onSurfaceVariant);
        painter.drawText(labelBox, Qt::AlignCenter, options_.labelText);
    }

    const QRect face(0, top, width(), height() - top);
    const QRect arrow(face.right() + 1 - faceSize::across - faceSize::icon,
                      face.top() + (face.height() - faceSize::icon) / 2, faceSize::icon, faceSize::icon);
    paintLineGlyph(painter, LineGlyph::arrowDropDown, arrow, scheme.onSurfaceVariant);
    // In a very narrow field the width left of the arrow could turn negative, hence the lower
    // bound of 0.
    const QRect text(faceSize::across, face.top(), std::max(0, arrow.left() - 8 - faceSize::across), face.height());
    const QFont body = textFont();
    painter.setFont(body);
    painter.setPen(showsHint() ? scheme.onSurfaceVariant : scheme.onSurface);
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                     QFontMetrics(body).elidedText(displayedText(), Qt::ElideRight, text.width()));
}

void AppAnchorDropdownField::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    setFocus(Qt::MouseFocusReason);
    // A press on the open field closes it here, since the popover's event filter ignores presses
    // on its anchor.
    togglePopover();
}

void AppAnchorDropdownField::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // Modifiers are not looked at, so Alt+Down comes in as Down. These keys only open the list and
    // never close it.
    const bool opens = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F4 ||
                       key == Qt::Key_Down || key == Qt::Key_Up;
    if (opens && isInteractive()) {
        if (!popoverShowing()) togglePopover();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void AppAnchorDropdownField::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Qt also sends this when a parent is disabled or enabled, so an open list closes then too.
    if (event->type() == QEvent::EnabledChange) refresh();
}

void AppAnchorDropdownField::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The overlay follows the field's width unless overlayWidth is set; setPreferredWidth()
    // ignores an unchanged value.
    if (popover_) popover_->setPreferredWidth(overlayWidth());
}

void AppAnchorDropdownField::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void AppAnchorDropdownField::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

}  // namespace sk
