/*
 * Builds the row of controls and keeps it in step with a selection it is told about.
 * setSelection() stores the count and the derived state, enables the buttons and calls
 * retranslate(), which writes the texts and icons; a language change runs the same method. Clicks
 * are only passed on as signals, so changing the selection or deleting items is up to the
 * receiver.
 */
#include "ui/lists/bulk_selection_toolbar.h"

#include "ui/theme/theme_installer.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/icons/line_glyph.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace sk {

BulkSelectionToolbar::BulkSelectionToolbar(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    cancel_ = new QPushButton(this);
    applyButtonRole(*cancel_, ButtonRole::outlined);
    row->addWidget(cancel_);
    row->addSpacing(12);
    count_label_ = new QLabel(this);
    count_label_->setAlignment(Qt::AlignCenter);
    QFont font = count_label_->font();
    font.setPixelSize(14);
    font.setWeight(QFont::DemiBold);
    count_label_->setFont(font);
    // Replaces the minimum that follows from the text, so a long count is squeezed instead of
    // widening the row.
    count_label_->setMinimumWidth(1);
    row->addWidget(count_label_, 1);
    row->addSpacing(12);
    toggle_ = new QToolButton(this);
    toggle_->setIconSize(QSize(20, 20));
    applyButtonRole(*toggle_, ButtonRole::tonal);
    row->addWidget(toggle_);
    row->addSpacing(8);
    delete_ = new QPushButton(this);
    applyButtonRole(*delete_, ButtonRole::danger);
    row->addWidget(delete_);
    connect(cancel_, &QPushButton::clicked, this, &BulkSelectionToolbar::cancelRequested);
    connect(toggle_, &QToolButton::clicked, this, &BulkSelectionToolbar::toggleAllRequested);
    connect(delete_, &QPushButton::clicked, this, &BulkSelectionToolbar::deleteRequested);
    // Gives the controls their first texts and icons, which nothing above sets, with deleting
    // disabled.
    setSelection(0, false, true);
}

void BulkSelectionToolbar::setSelection(int selectedCount, bool allSelected, bool selectAllAllowed) {
    // Both count_ and state_ must be current before retranslate() reads them.
    count_ = selectedCount;
    state_ = bulkSelectionToolbarState(selectedCount, allSelected, selectAllAllowed);
    toggle_->setEnabled(state_.toggleEnabled);
    delete_->setEnabled(state_.deleteEnabled);
    retranslate();
}

QString BulkSelectionToolbar::countText() const {
    //: %1 is the number of selected items, in digits.
    return tr("%1 selected").arg(count_);
}

void BulkSelectionToolbar::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

void BulkSelectionToolbar::retranslate() {
    const ColorScheme scheme = installedColorScheme();
    cancel_->setText(tr("Cancel"));
    // The constructor gets here before any layout, when the label's width means nothing yet, so at
    // least 120 px is assumed.
    const QString elided = count_label_->fontMetrics().elidedText(countText(), Qt::ElideRight,
                                                                  std::max(count_label_->width(), 120));
    count_label_->setText(elided);
    // The tooltip keeps the full count, since the label may show it cut.
    count_label_->setToolTip(countText());
    toggle_->setIcon(lineGlyphIcon(state_.toggleDeselects ? LineGlyph::checkBoxChecked : LineGlyph::checkBox, 20,
                                   scheme.onSecondaryContainer));
    toggle_->setToolTip(state_.toggleDeselects ? tr("Deselect All") : tr("Select All"));
    // The button shows only an icon, so assistive tools get their name from the tooltip, which
    // follows the toggle's state.
    toggle_->setAccessibleName(toggle_->toolTip());
    delete_->setIcon(lineGlyphIcon(LineGlyph::deleteBin, 18, scheme.onError));
    delete_->setText(tr("Delete Selected"));
}

}  // namespace sk
