/*
 * Lets the user edit a date range in a modal sheet and hands it back only on Apply. Picking a day,
 * clearing one bound and clearing both all end in setOptions(), which stores the working copy and
 * refreshes the tiles and the Clear all button together. The day itself comes from the picker
 * function given to the constructor, by default the calendar dialog at the top. applied_ stays
 * empty until Apply copies the working options into it.
 */
#include "ui/filters/history_filter_sheet.h"

#include "core/time/clock.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/filters/date_selection_tile.h"
#include "ui/widgets/buttons/button_role.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace sk {

std::optional<QDate> pickFilterDateFromCalendar(QWidget* parent, QDate initial) {
    QDialog dialog(parent);
    dialog.setModal(true);
    auto* layout = new QVBoxLayout(&dialog);
    auto* calendar = new QCalendarWidget(&dialog);
    calendar->setDateRange(kFirstFilterDate, kLastFilterDate);
    calendar->setSelectedDate(initial);
    layout->addWidget(calendar);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Double-clicking a day or pressing Enter on it accepts at once, without a trip to OK.
    QObject::connect(calendar, &QCalendarWidget::activated, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
    calendar->setFocus();
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // The dialog is on the stack and owns the calendar, so the day is copied out before both go.
    return calendar->selectedDate();
}

HistoryFilterSheet::HistoryFilterSheet(const RecordFilterOptions& start, const Clock& clock, FilterDatePicker picker,
                                       QWidget* parent)
    : QDialog(parent), options_(start), clock_(clock), picker_(std::move(picker)) {
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(0);
    auto* titleRow = new QHBoxLayout;
    title_ = dialogText({}, DialogTextStyle::title, this);
    title_->setWordWrap(false);
    titleRow->addWidget(title_, 1);
    clearAll_ = new QPushButton(this);
    // Push buttons in a dialog are auto-default; without this, Clear all would take Enter from
    // Apply while it has the focus.
    clearAll_->setAutoDefault(false);
    applyButtonRole(*clearAll_, ButtonRole::text);
    titleRow->addWidget(clearAll_);
    layout->addLayout(titleRow);
    layout->addSpacing(16);
    heading_ = dialogText({}, DialogTextStyle::entryTitle, this);
    layout->addWidget(heading_);
    layout->addSpacing(8);
    from_ = new DateSelectionTile(this);
    layout->addWidget(from_);
    layout->addSpacing(8);
    to_ = new DateSelectionTile(this);
    layout->addWidget(to_);
    layout->addSpacing(24);
    apply_ = new QPushButton(this);
    apply_->setDefault(true);
    applyButtonRole(*apply_, ButtonRole::filled);
    layout->addWidget(apply_);

    connect(clearAll_, &QPushButton::clicked, this, [this] { setOptions({}); });
    connect(from_, &DateSelectionTile::clicked, this, [this] { pickDate(Bound::from); });
    connect(to_, &DateSelectionTile::clicked, this, [this] { pickDate(Bound::to); });
    connect(from_, &DateSelectionTile::clearRequested, this, [this] {
        // The change is made on a copy and passed through setOptions(), because resetting the
        // bound in options_ directly would leave the tile and Clear all showing the old state.
        RecordFilterOptions next = options_;
        next.dateFrom.reset();
        setOptions(next);
    });
    connect(to_, &DateSelectionTile::clearRequested, this, [this] {
        RecordFilterOptions next = options_;
        next.dateTo.reset();
        setOptions(next);
    });
    connect(apply_, &QPushButton::clicked, this, [this] {
        // Stored even when no bound is set, so applying an empty range differs from closing the
        // sheet, which leaves applied_ without a value.
        applied_ = options_;
        accept();
    });
    setMinimumWidth(360);
    retranslate();
    // options_ already holds the start range; this call brings the tiles and Clear all in line
    // with it.
    setOptions(options_);
}

void HistoryFilterSheet::setOptions(const RecordFilterOptions& options) {
    options_ = options;
    clearAll_->setVisible(options_.isActive());
    auto show = [](DateSelectionTile* tile, const std::optional<QDate>& day) {
        tile->setValue(day ? std::optional(recordFilterDateText(*day)) : std::nullopt);
        tile->setClearable(day.has_value());
    };
    show(from_, options_.dateFrom);
    show(to_, options_.dateTo);
}

void HistoryFilterSheet::pickDate(Bound bound) {
    const std::optional<QDate>& current = bound == Bound::from ? options_.dateFrom : options_.dateTo;
    // An unset bound opens the picker on today in local time, as the given clock tells it.
    const QDate initial = current.value_or(clock_.now().toLocal().toDateTime().date());
    const std::optional<QDate> picked = picker_(this, initial);
    if (!picked) return;
    // The other bound may move as well, which is why the whole range is replaced and both tiles
    // are refreshed.
    setOptions(bound == Bound::from ? options_.withPickedFrom(*picked) : options_.withPickedTo(*picked));
}

void HistoryFilterSheet::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QDialog::changeEvent(event);
}

void HistoryFilterSheet::retranslate() {
    title_->setText(tr("Filter"));
    setWindowTitle(title_->text());
    clearAll_->setText(tr("Clear all"));
    heading_->setText(tr("Filter by date"));
    from_->setLabel(tr("From"));
    to_->setLabel(tr("To"));
    apply_->setText(tr("Apply"));
}

std::optional<RecordFilterOptions> HistoryFilterSheet::showSheet(QWidget* parent, const RecordFilterOptions& current,
                                                                 const Clock& clock, FilterDatePicker picker) {
    // The sheet keeps a reference to the clock, which must therefore last until exec() returns.
    HistoryFilterSheet sheet(current, clock, std::move(picker), parent);
    sheet.exec();
    return sheet.applied();
}

}  // namespace sk
