/*
 * Lets the teacher pick and order saved records in a modal dialog and hands back a compiled
 * payload. Each user change copies choices_, edits the copy and passes it to setChoices(), which
 * runs refresh() when something differs. refresh() turns the sources' records and choices_ into
 * listing_, then fills the list model, the selection marks and the chips from it. Apply compiles
 * that same listing_ into applied_, so what is compiled is what was last shown. The constructor
 * must call build() before refresh(), because refresh() writes to the widgets, and fitBody() last,
 * once they have their texts.
 */
#include "features/fill/class_selector/compiler/records_picker_dialog.h"

#include "domain/text/date_pattern_format.h"
#include "domain/text/default_formatting_locale.h"
#include "features/fill/class_selector/compiler/record_chip_wrap.h"
#include "features/fill/class_selector/compiler/records_compiler_texts.h"
#include "features/fill/class_selector/compiler/records_picker_list_model.h"
#include "core/time/clock.h"
#include "state/fill/class_selector_sources.h"
#include "ui/records/saved_record_tile_delegate.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/scroll/app_silky_single_child_scroll_view.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace sk {
namespace {

// The values double as page indexes of content_, so build() has to insert the pages in this order:
// QStackedWidget appends a page whose index lies beyond its end.
enum Page { kLoading, kError, kList, kEmpty };

// The day is taken at noon local time, away from midnight, where a clock change could shift it or
// make the time invalid. Without a locale pattern, 5 March 2024 becomes 3/5/2024.
QString numericDate(const QDate& day) {
    const QString locale = defaultFormattingLocale();
    const QString pattern = datePatternForSkeleton(QStringLiteral("yMd"), locale).value_or(QStringLiteral("M/d/y"));
    return formatWithLocaleFallback(Timestamp::fromDateTime(QDateTime(day, QTime(12, 0), Qt::LocalTime)), pattern, locale);
}

// Push buttons in a QDialog are auto-default unless told otherwise, and a focused one would then
// take Enter for itself. With that off, Enter reaches the dialog's default button, which is Apply.
QPushButton* button(ButtonRole role, QWidget* parent) {
    auto* made = new QPushButton(parent);
    made->setAutoDefault(false);
    applyButtonRole(*made, role);
    return made;
}

}  // namespace

RecordsPickerDialog::RecordsPickerDialog(RecordsPickerOffer offer, RecordsCompilerPanelInputs inputs, Seams seams,
                                         const ClassSelectorRecordsCompilerService& service, QWidget* parent)
    : QDialog(parent), offer_(std::move(offer)), inputs_(std::move(inputs)), seams_(std::move(seams)), service_(service) {
    // The picker opens with the records already compiled as its selection, in their stored order.
    // This must precede the first refresh(), which reads choices_.
    choices_.selectedIds = inputs_.payload.sourceRecordIds();
    setModal(true);
    build();
    connect(&seams_.sources, &ClassSelectorSources::changed, this, &RecordsPickerDialog::refresh);
    refresh();
    fitBody();
}

RecordsPickerDialog::~RecordsPickerDialog() = default;

void RecordsPickerDialog::build() {
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : QApplication::primaryScreen();
    const int screenWidth = screen ? screen->availableGeometry().width() : 1024;
    const int screenHeight = screen ? screen->availableGeometry().height() : 768;
    const bool narrow = screenWidth < 600;
    // A 500 pixel wide screen counts as narrow and gives 476; an 800 pixel one gives 752, cut to
    // 720. The lower bound of 280 wins on very small screens.
    setFixedWidth(std::clamp(screenWidth - (narrow ? 24 : 48), 280, 720));
    heightLimit_ = std::max(240, screenHeight - (narrow ? 24 : 48));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(narrow ? 12 : 24, narrow ? 12 : 20, narrow ? 12 : 24, narrow ? 8 : 16);
    column->setSpacing(0);
    title_ = new QLabel(this);
    QFont titleFont = font();
    titleFont.setPixelSize(22);
    title_->setFont(titleFont);
    column->addWidget(title_);
    column->addSpacing(narrow ? 8 : 20);

    // Everything between the title and the buttons scrolls when it outgrows the screen.
    auto* page = new QWidget;
    auto* pageColumn = new QVBoxLayout(page);
    pageColumn->setContentsMargins(0, 0, 0, 0);
    pageColumn->setSpacing(0);
    auto* tools = new QHBoxLayout;
    tools->setSpacing(8);
    from_ = button(ButtonRole::outlined, page);
    to_ = button(ButtonRole::outlined, page);
    sort_ = button(ButtonRole::outlined, page);
    clear_ = button(ButtonRole::text, page);
    from_->setObjectName(QStringLiteral("records-picker-from"));
    to_->setObjectName(QStringLiteral("records-picker-to"));
    sort_->setObjectName(QStringLiteral("records-picker-sort"));
    clear_->setObjectName(QStringLiteral("records-picker-clear"));
    for (QPushButton* each : {from_, to_, sort_, clear_}) tools->addWidget(each);
    tools->addStretch(1);
    pageColumn->addLayout(tools);
    connect(from_, &QPushButton::clicked, this, [this] { pickDate(true); });
    connect(to_, &QPushButton::clicked, this, [this] { pickDate(false); });
    connect(sort_, &QPushButton::clicked, this, [this] {
        RecordsPickerChoices next = choices_;
        next.sortDescending = !next.sortDescending;
        setChoices(std::move(next));
    });
    connect(clear_, &QPushButton::clicked, this, [this] {
        RecordsPickerChoices next = choices_;
        next.dateFrom.reset();
        next.dateTo.reset();
        setChoices(std::move(next));
    });

    pageColumn->addSpacing(narrow ? 8 : 12);
    chips_ = new RecordChipWrap(page);
    pageColumn->addWidget(chips_);
    // The chip's position is used as a position in choices_.selectedIds; refresh() takes both from
    // the same listing. An index out of range leaves the copy unchanged, and setChoices() then
    // does nothing.
    connect(chips_, &RecordChipWrap::removeRequested, this, [this](int index) {
        RecordsPickerChoices next = choices_;
        if (index >= 0 && index < next.selectedIds.size()) next.selectedIds.removeAt(index);
        setChoices(std::move(next));
    });
    connect(chips_, &RecordChipWrap::moveRequested, this, [this](int from, int to) {
        RecordsPickerChoices next = choices_;
        // QList::move() takes the final position: with A, B, C, moving 0 to 2 gives B, C, A. Both
        // ends are checked first because it requires valid indexes.
        if (from >= 0 && from < next.selectedIds.size() && to >= 0 && to < next.selectedIds.size())
            next.selectedIds.move(from, to);
        setChoices(std::move(next));
    });
    pageColumn->addSpacing(8);

    content_ = new QStackedWidget(page);
    // One height for all four pages, so switching between loading, error, list and empty does not
    // resize the dialog.
    content_->setFixedHeight(360);
    auto* loading = new QWidget;
    auto* loadingLayout = new QVBoxLayout(loading);
    auto* progress = new QProgressBar(loading);
    // An empty range makes the bar a busy indicator without a percentage.
    progress->setRange(0, 0);
    progress->setTextVisible(false);
    loadingLayout->addStretch(1);
    loadingLayout->addWidget(progress);
    loadingLayout->addStretch(1);
    content_->insertWidget(kLoading, loading);
    loadError_ = new QLabel(content_);
    loadError_->setAlignment(Qt::AlignCenter);
    loadError_->setWordWrap(true);
    content_->insertWidget(kError, loadError_);
    model_ = new RecordsPickerListModel(this);
    list_ = new QListView(content_);
    list_->setObjectName(QStringLiteral("records-picker-list"));
    list_->setModel(model_);
    list_->setItemDelegate(new SavedRecordTileDelegate(list_));
    // Clicks and keys must not change the selection by themselves. refresh() sets the marks from
    // choices_.selectedIds, and toggleRow() is the way in for the user.
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->setUniformItemSizes(false);
    list_->setFrameShape(QFrame::NoFrame);
    list_->installEventFilter(this);
    connect(list_, &QListView::clicked, this, [this](const QModelIndex& index) { toggleRow(index.row()); });
    content_->insertWidget(kList, list_);
    empty_ = new QLabel(content_);
    empty_->setAlignment(Qt::AlignCenter);
    empty_->setWordWrap(true);
    content_->insertWidget(kEmpty, empty_);
    pageColumn->addWidget(content_);
    body_ = new AppSilkySingleChildScrollView(page, {}, this);
    body_->setObjectName(QStringLiteral("records-picker-body"));
    body_->setFocusPolicy(Qt::NoFocus);
    body_->setFixedHeight(0);  // fitBody() gives it its height
    // The page gets a LayoutRequest when its content changes size, for example when chips appear;
    // eventFilter() answers it with fitBody().
    body_->widget()->installEventFilter(this);
    column->addWidget(body_);

    column->addSpacing(narrow ? 12 : 24);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    cancel_ = button(ButtonRole::text, this);
    apply_ = button(ButtonRole::filled, this);
    apply_->setDefault(true);
    actions->addWidget(cancel_);
    actions->addWidget(apply_);
    column->addLayout(actions);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(apply_, &QPushButton::clicked, this, [this] {
        // applied_ is set before accept(), so it is there for whoever reacts to the dialog
        // closing.
        applied_ = applyRecordsPicker(listing_, offer_, inputs_, service_);
        accept();
    });
    // With the focus on the list, Space toggles a record right after opening.
    list_->setFocus();
}

void RecordsPickerDialog::fitBody() {
    // The body is as tall as what it holds, up to what the screen leaves beside the title and the
    // buttons, and scrolls beyond that; the dialog follows its height.
    const int around = layout()->minimumSize().height() - body_->minimumHeight();
    // With a limit of 720 and 150 taken by the rest, a page wanting 460 gets it and the dialog is
    // 610 high; one wanting 700 gets 570, the dialog stops at 720 and the page scrolls.
    const int wanted = std::max(0, std::min(body_->widget()->sizeHint().height(), heightLimit_ - around));
    body_->setFixedHeight(wanted);
    setFixedHeight(around + wanted);
}

// Equal choices return early and spare a rebuild of the list and chips.
void RecordsPickerDialog::setChoices(RecordsPickerChoices next) {
    if (next == choices_) return;
    choices_ = std::move(next);
    refresh();
}

void RecordsPickerDialog::toggleRow(int row) {
    // Space on a list without a current row arrives here as -1.
    if (row < 0 || row >= model_->rowCount()) return;
    const QString id = model_->index(row).data(RecordsPickerListModel::kRecordIdRole).toString();
    RecordsPickerChoices next = choices_;
    next.selectedIds = toggleRecordSelection(next.selectedIds, id, inputs_.config.maxRecords);
    setChoices(std::move(next));
}

void RecordsPickerDialog::pickDate(bool from) {
    const std::optional<QDate>& current = from ? choices_.dateFrom : choices_.dateTo;
    // The picker may run its own event loop, in which this dialog can be destroyed. After the call
    // no member may be touched until the pointer has been checked.
    const QPointer<RecordsPickerDialog> alive(this);
    const QDate today = seams_.clock.now().toDateTime().toLocalTime().date();
    const std::optional<QDate> picked = seams_.pickDate(this, current.value_or(today));
    if (!alive || !picked) return;
    // Copied only after the picker returns, so a selection that refresh() changed meanwhile is not
    // overwritten with an older one.
    RecordsPickerChoices next = choices_;
    (from ? next.dateFrom : next.dateTo) = *picked;
    setChoices(std::move(next));
}

// Safe to call repeatedly: it runs at construction, when the sources or choices change, and on a
// language change, so all texts are set here and not in build().
void RecordsPickerDialog::refresh() {
    setWindowTitle(RecordsCompilerTexts::selectRecordsToCompile());
    title_->setText(RecordsCompilerTexts::selectRecordsToCompile());
    const QColor iconColor = buttonRoleForeground(ButtonRole::outlined);
    from_->setText(choices_.dateFrom ? numericDate(*choices_.dateFrom) : RecordsCompilerTexts::fromDate());
    from_->setIcon(materialIcon(u"calendar_today", iconColor));
    to_->setText(choices_.dateTo ? numericDate(*choices_.dateTo) : RecordsCompilerTexts::toDate());
    to_->setIcon(materialIcon(u"event", iconColor));
    sort_->setText(RecordsCompilerTexts::sortByDate());
    sort_->setIcon(materialIcon(choices_.sortDescending ? u"arrow_downward" : u"arrow_upward", iconColor));
    clear_->setText(RecordsCompilerTexts::clearFilters());
    clear_->setVisible(choices_.dateFrom || choices_.dateTo);
    cancel_->setText(RecordsCompilerTexts::cancel());
    apply_->setText(RecordsCompilerTexts::apply());
    empty_->setText(RecordsCompilerTexts::noEligibleRecords());
    loadError_->setText(RecordsCompilerTexts::errorLoadingRecords());

    const AsyncValue<SavedRecordList>& records = seams_.sources.activeSavedRecords();
    const bool loaded = records.hasData();
    for (QWidget* each : {static_cast<QWidget*>(from_), static_cast<QWidget*>(to_), static_cast<QWidget*>(sort_),
                          static_cast<QWidget*>(apply_)})
        each->setVisible(loaded);
    // Leaves the selection, the listing and the model untouched, so the choices survive until
    // records are there again. Apply is hidden meanwhile, so an outdated listing cannot be
    // applied.
    if (!loaded) {
        clear_->hide();
        chips_->hide();
        content_->setCurrentIndex(records.isLoading() ? kLoading : kError);
        return;
    }
    // Read before setTiles() replaces the rows, to put the keyboard position back afterwards.
    const int rowBefore = list_->currentIndex().row();
    listing_ = listRecordsForPicker(savedRecordsOf(records.data()), choices_, offer_, inputs_, service_);
    // The listing has the last word on which ids stay selected. They are assigned directly, since
    // setChoices() would call refresh() again.
    choices_.selectedIds = listing_.selectedIds;

    QList<SavedRecordTile> tiles;
    for (const SavedRecord& record : listing_.visible) {
        const CompilerRecordPreview preview = savedRecordPreview(inputs_.config, record, service_);
        SavedRecordTileOptions options;
        options.includeTemplateVersion = true;
        options.compilerPrimaryText = preview.dateText;
        options.compilerSecondaryText = preview.code.value_or(QString());
        options.compilerSecondaryIsError = preview.isError;
        options.compilerTertiaryText = listing_.filterTexts.value(record.id);
        tiles.append(buildSavedRecordTile(record, {}, options, RecordTileDisplayMode::byDate));
    }
    model_->setTiles(std::move(tiles));
    list_->selectionModel()->clearSelection();
    for (int row = 0; row < model_->rowCount(); ++row) {
        const QModelIndex index = model_->index(row);
        if (choices_.selectedIds.contains(index.data(RecordsPickerListModel::kRecordIdRole).toString()))
            list_->selectionModel()->select(index, QItemSelectionModel::Select);
    }
    // If row 4 was current and three rows remain, row 2 becomes current; with none before, -1
    // becomes row 0. An empty model is skipped because clamp needs an upper bound not below the
    // lower one. NoUpdate keeps the marks just set.
    if (model_->rowCount() > 0)
        list_->selectionModel()->setCurrentIndex(model_->index(std::clamp(rowBefore, 0, model_->rowCount() - 1)),
                                                 QItemSelectionModel::NoUpdate);
    content_->setCurrentIndex(model_->rowCount() > 0 ? kList : kEmpty);

    QList<RecordChipContent> chips;
    for (const SavedRecord& record : listing_.selected) {
        // Keeps a record without a filter text apart from one whose text is empty.
        const std::optional<QString> filterText =
            listing_.filterTexts.contains(record.id) ? std::optional(listing_.filterTexts.value(record.id)) : std::nullopt;
        chips.append({record.savedAt, savedRecordPreview(inputs_.config, record, service_), false, filterText});
    }
    // Has to come before setChips(), which is given the list by move.
    chips_->setVisible(inputs_.showSelectedRecordsHeader && !chips.isEmpty());
    chips_->setChips(std::move(chips), true, true);
}

bool RecordsPickerDialog::eventFilter(QObject* watched, QEvent* event) {
    // body_ is still null while build() sets up the list, whose filter is installed earlier.
    if (body_ && watched == body_->widget() && event->type() == QEvent::LayoutRequest) fitBody();
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only plain Space is taken, and returning true keeps the view from handling it too. With
        // a modifier it goes on to the list.
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
            toggleRow(list_->currentIndex().row());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void RecordsPickerDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Besides the texts, this formats the chosen dates again with the current formatting locale.
    if (event->type() == QEvent::LanguageChange) refresh();
}

}  // namespace sk
