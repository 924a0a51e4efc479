/*
 * Builds the head row of a field card once, in its constructor; there is no way to change the
 * options later, and the badge and button pointers stay null for parts left out.
 */
#include "ui/fields/form_field_card_meta_row.h"

#include "ui/fields/form_field_more_info_button.h"
#include "ui/fields/form_field_ordinal.h"

#include <QHBoxLayout>

namespace sk {

FormFieldCardMetaRow::FormFieldCardMetaRow(QWidget* title, QWidget* trailingMark, Options options, QWidget* parent)
    : QWidget(parent), title_(title), trailingMark_(trailingMark) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    if (options.ordinal) {
        ordinalBadge_ = new FormFieldOrdinalBadge(*options.ordinal, this);
        row->addWidget(ordinalBadge_, 0, Qt::AlignVCenter);
        row->addSpacing(8);
    }
    // Adding a widget to the layout also makes this row its parent.
    row->addWidget(title_, 1, Qt::AlignVCenter);
    const bool hasMoreInfo = !options.moreInfo.value_or(QString()).trimmed().isEmpty();
    // Returns before the gap is added, so a title standing alone reaches the row's end.
    if (!hasMoreInfo && !trailingMark_) return;
    row->addSpacing(8);
    if (hasMoreInfo) {
        // The null editor makes the button read-only.
        moreInfoButton_ = new FormFieldMoreInfoButton(options.moreInfo, options.description, nullptr, {}, this);
        row->addWidget(moreInfoButton_, 0, Qt::AlignVCenter);
    }
    if (hasMoreInfo && trailingMark_) row->addSpacing(6);
    if (trailingMark_) row->addWidget(trailingMark_, 0, Qt::AlignVCenter);
}

}  // namespace sk
