/*
 * Builds the field type selector, wraps it in a modal dialog and gives the form builder its rule
 * about Class Selectors. A click on a chip becomes chosen(), which the dialog stores before it
 * accepts; showFieldTypeSelector() reads the stored type once the modal run is over. The selector
 * computes its height for a given width, and the dialog uses that to size and centre the panel.
 * The rule functions at the end supply the disabled types and the reason in the form the selector
 * takes them.
 */
#include "ui/field_settings/field_type_selector.h"

#include "ui/dialogs/dialog_parts.h"
#include "ui/field_settings/field_type_categories.h"
#include "ui/field_settings/field_type_chip.h"
#include "ui/widgets/decor/thin_divider.h"
#include "ui/widgets/desktop/desktop_seam.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/layout/flow_layout.h"
#include "ui/widgets/scroll/app_silky_single_child_scroll_view.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace sk {
namespace {

const QColor kSelectorBarrier(0, 0, 0, 138);  // black at 54 %
constexpr int kSelectorCorner = 12;
constexpr int kSelectorScreenInset = 50;
constexpr int kSelectorMaxWidth = 500;
constexpr int kSelectorBodyPadding = 24;
constexpr int kChipSpacing = 8;
constexpr int kCategoryGap = 20;
constexpr int kPanelFootPadding = 4;

}  // namespace

// Creates the title, the close button and the category labels without text; retranslate() fills
// them in at the end, so opening and a language change share one path.
FieldTypeSelector::FieldTypeSelector(const FieldTypeDisabledReason& disabledReason,
                                     const QSet<FormFieldType>& disabledTypes, QWidget* parent)
    : QWidget(parent), title_(dialogText({}, DialogTextStyle::title, this)), close_(new QToolButton(this)) {
    close_->setAutoRaise(true);
    close_->setIconSize(QSize(20, 20));
    close_->setFocusPolicy(Qt::StrongFocus);
    header_ = new QHBoxLayout;
    header_->setContentsMargins(kSelectorBodyPadding, 16, 12, 12);
    header_->addWidget(title_, 1);
    header_->addWidget(close_, 0, Qt::AlignVCenter);

    auto* divider = new ThinDivider(this);

    body_ = new QWidget;
    auto* categories = new QVBoxLayout(body_);
    categories->setContentsMargins(0, 0, 0, 0);
    categories->setSpacing(0);
    for (const FieldTypeCategory category : kFieldTypeCategories) {
        // The list of titles is still empty for the first category, so the gap falls only between
        // categories.
        if (!categoryTitles_.isEmpty()) categories->addSpacing(kCategoryGap);
        QLabel* title = dialogText({}, DialogTextStyle::entryTitle, body_);
        categoryTitles_.append(title);
        categories->addWidget(title);
        categories->addSpacing(8);
        auto* chipRow = new QWidget(body_);
        auto* wrap = new FlowLayout(chipRow, kChipSpacing, kChipSpacing);
        wrap->setContentsMargins(0, 0, 0, 0);
        for (const FormFieldType type : fieldTypesOf(category)) {
            // The reason is asked for enabled types too, and the chip ignores it unless it is
            // disabled. An empty function is allowed and gives no reasons.
            auto* chip = new FieldTypeChip(type, disabledTypes.contains(type),
                                           disabledReason ? disabledReason(type) : std::nullopt, chipRow);
            // The type is captured by value because the loop variable is gone by the time of the
            // click.
            connect(chip, &QAbstractButton::clicked, this, [this, type] { Q_EMIT chosen(type); });
            wrap->addWidget(chip);
            chips_.append(chip);
        }
        categories->addWidget(chipRow);
    }
    // heightForWidth() counts this same padding on both sides, so the two must change together.
    scroll_ = new AppSilkySingleChildScrollView(
        body_, QMargins(kSelectorBodyPadding, kSelectorBodyPadding, kSelectorBodyPadding, kSelectorBodyPadding), this);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll_->setFrameShape(QFrame::NoFrame);
    // Keeps the scroll area itself out of the Tab order, so that Tab stops at the close button and
    // the chips.
    scroll_->setFocusPolicy(Qt::NoFocus);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(header_);
    column->addWidget(divider);
    column->addWidget(scroll_, 1);

    connect(close_, &QToolButton::clicked, this, &FieldTypeSelector::closeRequested);
    // Must come after the loop and the header, since it touches the title, the close button and
    // every category label.
    retranslate();
}

// Takes the side padding and the always visible scroll bar off the width before asking how the
// chips wrap. At 500 px with a scroll bar of 14, the body gets 500 - 48 - 14 = 438. The height
// then adds the header, 1 for the divider, 48 of padding and the body. A width too small for the
// padding counts as 0.
int FieldTypeSelector::heightForWidth(int width) const {
    const int scrollBar = scroll_->verticalScrollBar()->sizeHint().width();
    const int bodyWidth = std::max(0, width - 2 * kSelectorBodyPadding - scrollBar);
    return header_->sizeHint().height() + 1 + 2 * kSelectorBodyPadding + body_->heightForWidth(bodyWidth);
}

// Returns null when no chip has the type, so a caller must check before using it.
FieldTypeChip* FieldTypeSelector::chip(FormFieldType type) const {
    const auto found = std::find_if(chips_.begin(), chips_.end(), [type](FieldTypeChip* chip) { return chip->type() == type; });
    return found == chips_.end() ? nullptr : *found;
}

void FieldTypeSelector::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    // The icon is drawn in the palette's text colour, so a theme change needs a new one.
    if (event->type() == QEvent::PaletteChange) close_->setIcon(materialIcon(u"close", palette().color(QPalette::WindowText)));
    QWidget::changeEvent(event);
}

void FieldTypeSelector::retranslate() {
    title_->setText(tr("Select Field Type"));
    close_->setToolTip(tr("Close"));
    close_->setAccessibleName(tr("Close"));
    close_->setIcon(materialIcon(u"close", palette().color(QPalette::WindowText)));
    // The constructor appended one label per category in the order of kFieldTypeCategories, so the
    // same index finds the label's category.
    for (qsizetype i = 0; i < categoryTitles_.size(); ++i)
        categoryTitles_[i]->setText(fieldTypeCategoryTitle(kFieldTypeCategories[std::size_t(i)]));
}

FieldTypeSelectorDialog::FieldTypeSelectorDialog(const FieldTypeDisabledReason& disabledReason,
                                                 const QSet<FormFieldType>& disabledTypes, QWidget* parent)
    : BarrierDialog(kSelectorBarrier, parent),
      panel_(new DialogPanel(kSelectorCorner, this)),
      selector_(new FieldTypeSelector(disabledReason, disabledTypes, panel_)) {
    setWindowTitle(FieldTypeSelector::tr("Select Field Type"));
    auto* layout = new QVBoxLayout(panel_);
    layout->setContentsMargins(0, 0, 0, kPanelFootPadding);
    layout->addWidget(selector_);
    connect(selector_, &FieldTypeSelector::chosen, this, [this](FormFieldType type) {
        // Stored before accept() ends the dialog, so the type is there when the caller reads it.
        // Closing by reject() leaves it empty.
        chosen_ = type;
        accept();
    });
    connect(selector_, &FieldTypeSelector::closeRequested, this, &QDialog::reject);
}

// In a window of 1200 by 800 the panel is 500 wide at x = 350. Content 600 high makes it 604 with
// the foot padding, at y = 98; content higher than the room of 700 is cut to 700 and scrolls. In a
// window smaller than both insets the size becomes 0, not negative.
QRect FieldTypeSelectorDialog::panelGeometry() const {
    const int width = std::min(kSelectorMaxWidth, std::max(0, this->width() - 2 * kSelectorScreenInset));
    const int room = std::max(0, height() - 2 * kSelectorScreenInset);
    const int panelHeight = std::min(room, selector_->heightForWidth(width) + kPanelFootPadding);
    return {(this->width() - width) / 2, (height() - panelHeight) / 2, width, panelHeight};
}

void FieldTypeSelectorDialog::showEvent(QShowEvent* event) {
    BarrierDialog::showEvent(event);
    // The keyboard starts on the first type that can be chosen.
    const QList<FieldTypeChip*>& chips = selector_->chips();
    const auto first = std::find_if(chips.begin(), chips.end(), [](FieldTypeChip* chip) { return chip->isEnabled(); });
    // When every type is disabled, the focus is left where it was.
    if (first != chips.end()) (*first)->setFocus(Qt::TabFocusReason);
}

void FieldTypeSelectorDialog::resizeEvent(QResizeEvent* event) {
    BarrierDialog::resizeEvent(event);
    // The panel is placed by hand, so its place and size are worked out again for each new window
    // size.
    panel_->setGeometry(panelGeometry());
}

// The dialog lives on the stack, so the choice is returned as a copy. Reading it right after
// runModal() relies on that call lasting until the dialog closes.
std::optional<FormFieldType> showFieldTypeSelector(QWidget* parent, DesktopSeam& desktop,
                                                   const FieldTypeDisabledReason& disabledReason,
                                                   const QSet<FormFieldType>& disabledTypes) {
    FieldTypeSelectorDialog dialog(disabledReason, disabledTypes, parent);
    desktop.runModal(dialog);
    return dialog.chosenType();
}

// One Class Selector among the fields is enough to disable that type; an empty form disables
// nothing.
QSet<FormFieldType> builderDisabledFieldTypes(const QList<FormField>& fields) {
    const bool hasClassSelector = std::any_of(fields.begin(), fields.end(), [](const FormField& field) {
        return field.type == FormFieldType::classSelector;
    });
    return hasClassSelector ? QSet<FormFieldType>{FormFieldType::classSelector} : QSet<FormFieldType>{};
}

std::optional<QString> builderDisabledFieldTypeReason(FormFieldType type, const QList<FormField>& fields) {
    // Asks the function above instead of repeating its test, so a type has a reason exactly when
    // it is disabled.
    if (!builderDisabledFieldTypes(fields).contains(type)) return std::nullopt;
    return singleClassSelectorMessage();
}

// A free function has no tr() of its own; borrowing the selector's puts the text in the same
// translation context as the rest of the dialog.
QString singleClassSelectorMessage() { return FieldTypeSelector::tr("Only one Class Selector is allowed per form."); }

}  // namespace sk
