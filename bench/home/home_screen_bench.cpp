// What the home page costs over years of a teacher's work: 10,000 saved records of a class of 5 on
// small forms, 200 form templates, 50 classes and 50 groups, written through the repositories.
// "/home" is opened from a fresh provider container over the store opened afresh, as after a
// start, and runs until its first paint with every list filled; then one more record is saved
// through the saved-record service with the page open, until the page has painted it. Yardsticks
// in the same run: the repository's first read of the 10,000 records from a store opened afresh,
// the same save through the service with no page open, and Qt's plain widgets repainting as much
// as a save changes; and the parts of the save's repaint.

#include "application/records/saved_record_service.h"
#include "features/home/home_list_panel_card.h"
#include "features/home/home_screen.h"
#include "state/home/home_screen_controller.h"
#include "state/providers/record_service_providers.h"
#include "support/reopened_store.h"
#include "support/small_class_record.h"
#include "support/widget_bench_main.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPaintEvent>
#include <QStringListModel>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace sk {
namespace {

constexpr int kRecords = 10'000;
constexpr int kForms = 200;
constexpr int kClasses = 50;
constexpr int kGroups = 50;
constexpr std::int64_t kHour = 3'600'000'000;
const Timestamp kFirstSave = Timestamp::fromMicrosecondsSinceEpoch(1'654'041'600'000'000);

Timestamp hoursAfterFirst(std::int64_t hours) {
    return Timestamp::fromMicrosecondsSinceEpoch(kFirstSave.microsecondsSinceEpoch() + hours * kHour);
}

QString formId(int n) { return QStringLiteral("template-%1").arg(n, 3, 10, QChar('0')); }

FormTemplate formNumber(int n) {
    FormTemplate form;
    form.id = formId(n);
    form.title = QStringLiteral("Weekly form %1").arg(n);
    FormField score;
    score.id = QStringLiteral("score");
    score.type = FormFieldType::textInput;
    score.label = QStringLiteral("Score");
    form.fields = {score};
    form.createdAt = hoursAfterFirst(n);
    form.updatedAt = hoursAfterFirst(n);
    return form;
}

// A home folder with the filled store, opened afresh with a new container for every opening.
struct FilledHomeStore : bench::ReopenedStore<> {
    EventLoopTimerSource timers;
    int saved = 0;

    FilledHomeStore() {
        for (int n = 0; n < kForms; ++n)
            if (layer->formTemplates().create(formNumber(n)).isFailure()) std::abort();
        for (int n = 0; n < kClasses; ++n) {
            ClassGroup group;
            group.id = QStringLiteral("class-%1").arg(n);
            group.name = QStringLiteral("Class %1").arg(n);
            group.createdAt = hoursAfterFirst(n);
            group.updatedAt = group.createdAt;
            if (layer->classGroups().create(group).isFailure()) std::abort();
        }
        for (int n = 0; n < kGroups; ++n) {
            Group group;
            group.id = QStringLiteral("group-%1").arg(n);
            group.name = QStringLiteral("Group %1").arg(n);
            group.items = {GroupItem{QStringLiteral("item-%1").arg(n), QStringLiteral("Item")}};
            group.createdAt = hoursAfterFirst(n);
            group.updatedAt = group.createdAt;
            if (layer->groups().create(group).isFailure()) std::abort();
        }
        SavedRecordRepository& records = layer->savedRecords();
        for (int n = 0; n < kRecords; ++n) {
            if (records.create(record(n)).isFailure()) std::abort();
            if (n % 500 == 499) QCoreApplication::processEvents();
        }
        reopen();
    }

    // The n-th record, saved an hour after the one before.
    static SavedRecord record(int n) {
        return bench::smallClassRecord(QStringLiteral("record-%1").arg(n, 6, 10, QChar('0')), hoursAfterFirst(n), formId(n % kForms),
                                       QStringLiteral("Weekly form %1").arg(n % kForms), n % 100);
    }

    std::unique_ptr<HomeScreen> screen() {
        auto controller = std::make_unique<HomeScreenController>(std::make_unique<HomeScreenSources>(*providers), clock, timers);
        auto made = std::make_unique<HomeScreen>(std::move(controller), HomeScreenSeams{[](const QString&) {}});
        made->resize(1400, 900);
        made->show();
        return made;
    }

    // One record newer than every other, through the service.
    QString saveOneMore() {
        const int n = kRecords + saved++;
        const auto stored = providers->read(savedRecordServiceProvider).upsertSavedRecord(record(n));
        if (stored.isFailure()) std::abort();
        return stored.value().id;
    }
};

FilledHomeStore& filledHomeStore() {
    static FilledHomeStore store;
    return store;
}

// Out of line, as is the wait for a save's paints, so that a profile of a run tells a save's own
// turns from those spun between saves.
[[gnu::noinline]] void spinHome() {
    for (int turn = 0; turn < 10; ++turn) QCoreApplication::processEvents();
}

// Every list of the page filled from its source.
bool showsEverything(const HomeScreen& screen) {
    const HomeScreenState& content = const_cast<HomeScreen&>(screen).controller().state().content;
    return !screen.showsSkeleton() && content.recentRecords.size() == 5 && content.recentForms.size() == 5 &&
           content.recentClasses.size() == 5 && content.recentGroups.size() == 5 && content.timeline.size() == 7;
}

void BM_HomeOpensToFirstPaint(benchmark::State& state) {
    FilledHomeStore& store = filledHomeStore();
    for (auto _ : state) {
        state.PauseTiming();
        store.reopen();
        state.ResumeTiming();
        const auto screen = store.screen();
        while (!showsEverything(*screen)) QCoreApplication::processEvents();
        benchmark::DoNotOptimize(screen->grab());
        state.PauseTiming();
        spinHome();
        state.ResumeTiming();
    }
    state.counters["records"] = kRecords;
}

// Notes the paints that show record `id`: the first paint of the page (or of a widget on it) after
// its state shows the record, and the timeline's paint with the record as its first row, the last
// of what a save changes; what the window paints of what changed, as a teacher would see it.
class PaintAfterRecord final : public QObject {
public:
    PaintAfterRecord(HomeScreen& screen) : screen_(screen), timeline_(*screen.activityCard()->rows()) {
        qApp->installEventFilter(this);
    }
    ~PaintAfterRecord() override { qApp->removeEventFilter(this); }

    [[gnu::noinline]] void await(const QString& id) {
        id_ = id;
        pagePainted_ = false;
        timelinePainted_ = false;
        awaiting_ = true;
        while (!pagePainted_ || !timelinePainted_) QCoreApplication::processEvents();
        awaiting_ = false;
    }
    // The window's paint passes while awaiting the saves' paints.
    int passes() const { return passes_; }
    // The pixels the page's widgets were asked to paint meanwhile, each widget's counted: a pixel
    // under three widgets counts three times.
    double paintedPixels() const { return paintedPixels_; }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::UpdateRequest && awaiting_ && watched == &screen_) ++passes_;
        if (event->type() != QEvent::Paint) return false;
        if (auto* widget = qobject_cast<QWidget*>(watched); awaiting_ && widget && screen_.isAncestorOf(widget))
            for (const QRect& part : static_cast<QPaintEvent*>(event)->region()) paintedPixels_ += double(part.width()) * part.height();
        if (!pagePainted_ && showsRecord()) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && (widget == &screen_ || screen_.isAncestorOf(widget))) pagePainted_ = true;
        }
        if (!timelinePainted_ && watched == timeline_.viewport()) {
            const auto& rows = timeline_.rowModel().rows();
            timelinePainted_ = !rows.empty() && rows.front().route.endsWith(id_);
        }
        return false;
    }

private:
    bool showsRecord() const {
        const auto& records = screen_.controller().state().content.recentRecords;
        return !records.empty() && records.front().id == id_;
    }

    HomeScreen& screen_;
    const HomeRowList& timeline_;
    QString id_;
    bool pagePainted_ = false;
    bool timelinePainted_ = false;
    bool awaiting_ = false;
    int passes_ = 0;
    double paintedPixels_ = 0;
};

void BM_OneMoreRecordSavedToTheNextPaint(benchmark::State& state) {
    FilledHomeStore& store = filledHomeStore();
    store.reopen();
    const auto screen = store.screen();
    while (!showsEverything(*screen)) QCoreApplication::processEvents();
    spinHome();
    PaintAfterRecord paint(*screen);
    for (auto _ : state) {
        // The loop ends with the event loop's turn that painted the timeline: every changed widget painted.
        paint.await(store.saveOneMore());
        state.PauseTiming();
        spinHome();
        state.ResumeTiming();
    }
    state.counters["paint_passes"] = benchmark::Counter(paint.passes(), benchmark::Counter::kAvgIterations);
    state.counters["painted_pixels"] = benchmark::Counter(paint.paintedPixels(), benchmark::Counter::kAvgIterations);
}

// Yardstick of the paint: what a save changes on the page painted by Qt's plain widgets in a
// window of the same size, a list view as large as the timeline given one row in front of its 7
// (and losing its last) and four labels as large as the preview tiles given new words, until the
// list has painted its new row.
void BM_YardstickPlainWidgetsRepaintWhatASaveChanges(benchmark::State& state) {
    QWidget window;
    window.resize(1400, 900);
    auto* column = new QVBoxLayout(&window);
    std::vector<QLabel*> labels;
    for (int n = 0; n < 4; ++n) {
        labels.push_back(new QLabel(QStringLiteral("Weekly form %1").arg(n)));
        labels.back()->setFixedSize(657, 34);
        column->addWidget(labels.back());
    }
    QStringListModel rows;
    for (int n = 0; n < 7; ++n) rows.setStringList(rows.stringList() << QStringLiteral("Record saved\nWeekly form %1 \u2022 5 Amanah").arg(n));
    auto* list = new QListView;
    list->setModel(&rows);
    list->setFixedSize(643, 297);
    column->addWidget(list);
    column->addStretch(1);
    window.show();
    spinHome();
    bool painted = false;
    struct Watch final : QObject {
        bool& painted;
        explicit Watch(bool& flag) : painted(flag) {}
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) painted = true;
            return false;
        }
    } watch(painted);
    list->viewport()->installEventFilter(&watch);
    int n = 7;
    for (auto _ : state) {
        painted = false;
        rows.insertRow(0);
        rows.setData(rows.index(0), QStringLiteral("Record saved\nWeekly form %1 \u2022 5 Amanah").arg(n % 200));
        rows.removeRow(rows.rowCount() - 1);
        for (QLabel* label : labels) label->setText(QStringLiteral("Weekly form %1").arg(n++ % 200));
        while (!painted) QCoreApplication::processEvents();
        state.PauseTiming();
        spinHome();
        state.ResumeTiming();
    }
}

// Yardstick of the store: the 10,000 records read once through the repository from a store
// opened afresh.
void BM_YardstickRepositoryFirstRead(benchmark::State& state) {
    FilledHomeStore& store = filledHomeStore();
    bench::readTheRecordsOnceAfterReopening(state, store, std::size_t(kRecords + store.saved));
}

// Yardstick of the save: the same write through the service with no page open.
void BM_YardstickServiceWriteAlone(benchmark::State& state) {
    FilledHomeStore& store = filledHomeStore();
    store.reopen();
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.saveOneMore());
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

// Where the save's repaint goes: the save until the records stream hands out the new list (no
// page open), the page's state worked out again from its sources after the save, and one paint of
// the whole open page.
void BM_PartSaveToTheRecordsStream(benchmark::State& state) {
    FilledHomeStore& store = filledHomeStore();
    store.reopen();
    HomeScreenSources sources(*store.providers);
    while (!sources.values().records.hasData()) QCoreApplication::processEvents();
    spinHome();
    for (auto _ : state) {
        const QString id = store.saveOneMore();
        while (sources.values().records.data().front()->id != id) QCoreApplication::processEvents();
    }
}
void BM_PartStateWorkedOutAgain(benchmark::State& state) {
    FilledHomeStore& store = filledHomeStore();
    store.reopen();
    HomeScreenSources sources(*store.providers);
    while (!sources.values().records.hasData() || !sources.values().forms.hasData()) QCoreApplication::processEvents();
    spinHome();
    HomeFormUsageTally usage;
    benchmark::DoNotOptimize(deriveHomeScreenState(sources.values(), usage));
    for (auto _ : state) {
        state.PauseTiming();
        const QString id = store.saveOneMore();
        while (sources.values().records.data().front()->id != id) QCoreApplication::processEvents();
        state.ResumeTiming();
        benchmark::DoNotOptimize(deriveHomeScreenState(sources.values(), usage));
    }
}
void BM_PartOnePaintOfTheOpenPage(benchmark::State& state) {
    FilledHomeStore& store = filledHomeStore();
    store.reopen();
    const auto screen = store.screen();
    while (!showsEverything(*screen)) QCoreApplication::processEvents();
    spinHome();
    for (auto _ : state) benchmark::DoNotOptimize(screen->grab());
}

BENCHMARK(BM_YardstickRepositoryFirstRead)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_HomeOpensToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_YardstickServiceWriteAlone)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_OneMoreRecordSavedToTheNextPaint)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_YardstickPlainWidgetsRepaintWhatASaveChanges)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_PartSaveToTheRecordsStream)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_PartStateWorkedOutAgain)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_PartOnePaintOfTheOpenPage)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
}  // namespace sk

int main(int argc, char** argv) { return sk::bench::runWidgetBenchmarks(argc, argv, true); }
