/*
 * Shows a class's timeline by switching a stack between loading tiles, the list, a message and a
 * blank page. Everything that can alter the picture (the sources' changed signal, a new filter,
 * being shown, a language change) ends in showState, which reads the sources afresh, picks the
 * page and rebuilds the timeline when class and records are there. Rows lead out through open and
 * the navigate seam. The stack must exist before the pages are built, as they take it as parent.
 */
#include "features/classes/class_detail_tabs/history_tab.h"

#include "core/time/clock.h"
#include "features/classes/class_detail_tabs/class_timeline_delegate.h"
#include "features/classes/class_detail_tabs/class_timeline_list_model.h"
#include "features/classes/class_texts.h"
#include "features/records/records_texts.h"
#include "state/classes/class_history_sources.h"
#include "ui/filters/history_filter_button.h"
#include "ui/lists/card_list_view.h"
#include "ui/lists/empty_state.h"
#include "ui/lists/row_choice_keys.h"
#include "ui/loading/app_skeletonizer.h"
#include "ui/loading/skeleton_tiles.h"
#include "ui/theme/sized_font.h"
#include "ui/widgets/desktop/desktop_seam.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace sk {
namespace {

constexpr int kLoadingTiles = 5;
// Shared by the loading page and the timeline page, which also use the same spacing, so the header
// stays put when one replaces the other.
constexpr QMargins kPageMargins{16, 16, 16, 16};

}  // namespace

HistoryTab::HistoryTab(std::unique_ptr<ClassHistorySources> sources, HistoryTabSeams seams, QWidget* parent)
    : QWidget(parent), sources_(std::move(sources)), seams_(std::move(seams)) {
    states_ = new QStackedWidget(this);
    loading_ = buildLoading();
    page_ = buildTimelinePage();
    // Blank page shown between the class going away and the redirect taking effect.
    nothing_ = new QWidget(states_);
    states_->addWidget(loading_);
    states_->addWidget(page_);
    states_->addWidget(nothing_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(states_);
    connect(sources_.get(), &ClassHistorySources::changed, this, &HistoryTab::showState);
    // Needs both pages built, since it writes to the labels they create; showState comes last
    // because it fills and selects among them.
    retranslate();
    showState();
}

HistoryTab::~HistoryTab() = default;

const QString& HistoryTab::classId() const { return sources_->classId(); }

HistoryTab::Shown HistoryTab::shown() const {
    QWidget* current = states_->currentWidget();
    if (current == loading_) return Shown::loading;
    if (current == page_) return Shown::timeline;
    if (current == nothing_) return Shown::nothing;
    // The message widget is replaced over time, so it is recognised by being none of the three
    // fixed pages.
    return Shown::message;
}

// Builds the title row for both pages. The count label is handed back through `count`, so each
// page keeps its own, while the titles are collected in titles_ for retranslate.
QWidget* HistoryTab::buildHeader(QLabel*& count, QWidget* parent) {
    auto* header = new QWidget(parent);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto* title = new QLabel(header);
    title->setFont(sizedFont(font(), 16, QFont::DemiBold));
    titles_ << title;
    count = new QLabel(header);
    count->setForegroundRole(QPalette::PlaceholderText);
    row->addWidget(title);
    row->addWidget(count);
    row->addStretch();
    return header;
}

QWidget* HistoryTab::buildLoading() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(kPageMargins);
    column->setSpacing(12);
    column->addWidget(buildHeader(loadingCount_, content));
    for (int tile = 0; tile < kLoadingTiles; ++tile) column->addWidget(new AppSkeletonTimelineTile(content));
    column->addStretch();
    return new AppSkeletonizer(content, true, states_, seams_.animation);
}

QWidget* HistoryTab::buildTimelinePage() {
    auto* page = new QWidget(states_);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(kPageMargins);
    column->setSpacing(12);
    QWidget* header = buildHeader(count_, page);
    filterButton_ = new HistoryFilterButton(header);
    // The cast relies on buildHeader using a QHBoxLayout. Added after the stretch, the button sits
    // at the far end of the row.
    static_cast<QHBoxLayout*>(header->layout())->addWidget(filterButton_);
    connect(filterButton_, &HistoryFilterButton::clicked, this, &HistoryTab::editFilter);
    column->addWidget(header);

    model_ = new ClassTimelineListModel(this);
    list_ = new QListView(page);
    list_->setObjectName(QStringLiteral("classTimeline"));
    list_->setModel(model_);
    list_->setItemDelegate(new ClassTimelineDelegate(list_));
    setUpCardListView(*list_);
    list_->installEventFilter(this);
    connect(list_, &QListView::clicked, this, [this](const QModelIndex& index) { open(index.row()); });
    // Connected after setModel on purpose: slots run in connection order, so the view has finished
    // its own reset, which drops the current row, before the first row is made current. Keyboard
    // use then has a row to start from.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        if (model_->rowCount() > 0) list_->setCurrentIndex(model_->index(0, 0));
    });
    column->addWidget(list_, 1);
    return page;
}

// Picks the page by the first case that applies: class gone, class loading, class error, class
// missing, records loading, records error, empty timeline, timeline. The early returns before the
// timeline is built leave timeline_ as it last was.
void HistoryTab::showState() {
    const auto loaded = sources_->classGroup();
    if (loaded.hasData() && loaded.data()) classSeen_ = true;
    // Must come before the "Class not found" case below: a class that was seen and is now null
    // redirects, while one that was never there gets the message.
    if (classSeen_ && loaded.hasData() && !loaded.data()) {
        scheduleRedirect();
        states_->setCurrentWidget(nothing_);
        return;
    }
    if (loaded.isLoading()) return states_->setCurrentWidget(loading_);
    if (loaded.hasError()) return showMessage(QStringLiteral("error"), ClassTexts::tr("Error loading classes"));
    if (!loaded.data()) return showMessage(QStringLiteral("search_off"), ClassTexts::tr("Class not found"));
    const auto& records = sources_->records();
    if (records.isLoading()) return states_->setCurrentWidget(loading_);
    if (records.hasError()) return showMessage(QStringLiteral("error"), ClassTexts::tr("Error loading records"));

    const auto& entries = sources_->entries();
    // Activity entries without data count as none, so they neither hold back nor replace the
    // records with an error. The static list gives the empty case something that outlives the
    // call.
    static const std::vector<ActivityLogEntry> kNoEntries;
    timeline_ = buildClassTimeline(*loaded.data(), records.data(), entries.hasData() ? entries.data() : kNoEntries, filter_,
                                   seams_.clock.now());
    if (timeline_.items.empty()) {
        // An empty result under an active filter is told apart from a class without history, so
        // the text doesn't claim there is none.
        if (filter_.isActive()) {
            return showMessage(QStringLiteral("search_off"), ClassTexts::tr("No matching records"),
                               ClassTexts::tr("Try adjusting your search or filters."));
        }
        return showMessage(QStringLiteral("history"), ClassTexts::tr("No history yet"),
                           ClassTexts::tr("Activity records will appear here as you use this class."));
    }
    count_->setText(classTimelineCountText(timeline_));
    filterButton_->setOptions(filter_);
    filterButton_->setVisible(timeline_.recordCount > 0);
    model_->setItems(timeline_.items);
    states_->setCurrentWidget(page_);
}

void HistoryTab::showMessage(const QString& icon, const QString& title, const QString& text) {
    // The title alone decides whether the message is rebuilt, so repeated calls in the same state
    // keep the widget. Two messages that share a title but differ in text or icon would not
    // replace each other.
    if (!message_ || messageTitle_ != title) {
        EmptyState::Options options;
        options.materialIcon = icon;
        options.title = title;
        options.message = text;
        replaceEmptyState(*states_, message_, new EmptyState(std::move(options)));
        messageTitle_ = title;
    }
    states_->setCurrentWidget(message_);
}

void HistoryTab::scheduleRedirect() {
    if (redirectScheduled_) return;
    redirectScheduled_ = true;
    // Deferred to the event loop because showState may be running inside a signal or show event of
    // this tab, and navigating may tear the tab down. With `this` as context, the timer does
    // nothing once the tab is destroyed.
    QTimer::singleShot(0, this, [this] {
        if (seams_.navigate) seams_.navigate(QStringLiteral("/classes"));
    });
}

void HistoryTab::editFilter() {
    HistoryFilterSheet sheet(filter_, seams_.clock, seams_.pickDate, this);
    QPointer<HistoryTab> self(this);
    seams_.desktop.runModal(sheet);
    if (!self || !sheet.applied()) return;
    filter_ = *sheet.applied();
    showState();
}

void HistoryTab::open(int row) {
    // Also covers the -1 that eventFilter passes when the list has no current row.
    if (row < 0 || row >= model_->rowCount()) return;
    const QString& recordId = model_->item(row).recordId;
    // An empty recordId marks a row that isn't a record, so choosing it does nothing.
    if (!recordId.isEmpty() && seams_.navigate) seams_.navigate(QStringLiteral("/records/") + recordId);
}

bool HistoryTab::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && choosesCurrentRow(event)) {
        open(list_->currentIndex().row());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void HistoryTab::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The timeline is built against the clock's current time, so it is rebuilt when the tab comes
    // back into view.
    showState();
}

void HistoryTab::retranslate() {
    for (QLabel* title : titles_) title->setText(ClassTexts::tr("Class Timeline"));
    // A fixed sample count for the loading header, not a number read from the class.
    loadingCount_->setText(QLatin1Char('(') + RecordsTexts::recordCount(12) + QLatin1Char(')'));
}

void HistoryTab::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        // Forces showMessage to rebuild, even if the new language gives the same title but a
        // different text.
        messageTitle_.clear();
        showState();
    }
    QWidget::changeEvent(event);
}

}  // namespace sk
