// What a class page costs for a class of 200 students, 20 of them with photos, made as the program
// makes it for "/classes/<id>" (its maker in the route table's pages): opening it to its first
// painted frame with every row, a keystroke in its search, entering edit mode, and scrolling to the
// end of the list and back. Beside them, in the same run, yardsticks: the repository's read of the
// 200 students, and a plain QListView of 200 rows made, shown and painted, then scrolled to the end
// and back.

#include "app/routed_pages.h"
#include "application/await_task.h"
#include "application/classes/class_group_service.h"
#include "application/classes/student_service.h"
#include "borvstore/borv.h"
#include "data/common/qt_event_dispatcher.h"
#include "data/data_layer.h"
#include "features/classes/class_detail_screen.h"
#include "features/classes/class_detail_tabs/student_list_view.h"
#include "state/providers/infrastructure_providers.h"
#include "state/providers/kit/provider_container.h"
#include "state/providers/service_providers.h"
#include "support/bench_seams.h"
#include "support/fake_platform_directories.h"
#include "support/widget_bench_main.h"
#include "ui/lists/modular_search_sort_toolbar.h"
#include "ui/widgets/scroll/app_silky_custom_scroll_view.h"

#include <QBuffer>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QStringListModel>
#include <QTemporaryDir>

#include <qcoro/qcorotask.h>

#include <memory>

namespace sk {
namespace {

constexpr int kStudents = 200;
constexpr int kWithPhotos = 20;
const QSize kWindow(760, 720);

QByteArray photoPng(int seed) {
    QImage image(480, 360, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((seed * 37) % 360, 160, 200));
    QPainter painter(&image);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPoint(240, 160), 90 + seed, 90 + seed);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A home folder with a class of 200 students stored through the services, and what the program's
// wiring gives its page.
struct ClassOf200 {
    QTemporaryDir home;
    test::FakePlatformDirectories platform = test::FakePlatformDirectories::under(home.path().toStdString());
    AppDirectories directories{platform};
    bench::SteppingClock clock;
    bench::CountingIds ids;
    borv::BorvImpl store;
    std::unique_ptr<DataLayer> layer;
    std::unique_ptr<ProviderContainer> providers;
    AppRouter router{appRouteTable(), [](const RouteFailure&) {}};
    SystemDesktop desktop;
    PageFactory pages;
    QString classId;

    ClassOf200() {
        layer = DataLayer::initialize(store, directories, clock, qtEventDispatcher());
        providers = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            dataLayerProvider.overrideWith(*layer), clockProvider.overrideWith(clock), uuidSourceProvider.overrideWith(ids)});
        pages = makeRoutedPages(*providers, router, desktop);
        classId = providers->read(classGroupServiceProvider).createClassGroup({.name = "5 Bestari"}).value().id;
        StudentService& students = providers->read(studentServiceProvider);
        for (int n = 0; n < kWithPhotos; ++n) {
            CreateStudentInput input{.classGroupId = classId, .displayName = QStringLiteral("Pelajar Bergambar %1").arg(n)};
            input.studentCode = QStringLiteral("P%1").arg(n, 3, 10, QChar('0'));
            auto task = students.createStudentWithAvatar(input, photoPng(n));
            if (test::awaitTask(std::move(task)).isFailure()) std::abort();
        }
        std::vector<StudentInput> rest;
        for (int n = kWithPhotos; n < kStudents; ++n)
            rest.push_back({.displayName = QStringLiteral("Pelajar %1 bin Abdullah").arg(n),
                            .studentCode = QStringLiteral("S%1").arg(n, 3, 10, QChar('0'))});
        if (students.createStudentsBatch(classId, rest).isFailure()) std::abort();
    }

    // The page as the router's view would make it, shown.
    std::unique_ptr<ClassDetailScreen> open() {
        const auto match = std::get<RouteMatch>(appRouteTable().resolve(Location::parse("/classes/" + classId)));
        std::unique_ptr<ClassDetailScreen> screen(static_cast<ClassDetailScreen*>(pages.make(match.pages.back())));
        screen->resize(kWindow);
        screen->show();
        return screen;
    }
};

ClassOf200& classOf200() {
    static ClassOf200 made;
    return made;
}

void spin() {
    for (int turn = 0; turn < 10; ++turn) QCoreApplication::processEvents();
}

bool showsEveryRow(const ClassDetailScreen& screen) {
    return screen.studentsTab()->list()->model()->rowCount() == kStudents &&
           screen.studentsTab()->shown() == StudentsTab::Shown::content;
}

std::unique_ptr<ClassDetailScreen> openedPage() {
    auto screen = classOf200().open();
    while (!showsEveryRow(*screen)) QCoreApplication::processEvents();
    spin();
    return screen;
}

void type(QWidget* field, Qt::Key key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(field, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(field, &release);
}

void BM_ClassPageOpensToFirstPaint(benchmark::State& state) {
    ClassOf200& made = classOf200();
    for (auto _ : state) {
        auto screen = made.open();
        while (!showsEveryRow(*screen)) QCoreApplication::processEvents();
        benchmark::DoNotOptimize(screen->grab());
        state.PauseTiming();
        screen.reset();
        spin();
        state.ResumeTiming();
    }
    state.counters["students"] = kStudents;
}

// One letter typed into the search: the rows narrowed and the page painted (then, untimed, the
// letter taken back).
void BM_ClassPageSearchKeystroke(benchmark::State& state) {
    auto screen = openedPage();
    QLineEdit* field = screen->studentsTab()->searchToolbar()->searchField();
    field->setFocus();
    for (auto _ : state) {
        type(field, Qt::Key_7, QStringLiteral("7"));
        benchmark::DoNotOptimize(screen->grab());
        state.PauseTiming();
        type(field, Qt::Key_Backspace, {});
        spin();
        state.ResumeTiming();
    }
}

// The first edit session of a page just opened: the panel built, every row in its edit look, and
// the page painted.
void BM_ClassPageEntersEditMode(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto screen = openedPage();
        state.ResumeTiming();
        screen->choose(ClassMenuAction::edit);
        benchmark::DoNotOptimize(screen->grab());
        state.PauseTiming();
        screen.reset();
        spin();
        state.ResumeTiming();
    }
}

void BM_ClassPageScrollsToTheEndAndBack(benchmark::State& state) {
    auto screen = openedPage();
    QScrollBar* bar = screen->studentsTab()->scrollView()->verticalScrollBar();
    for (auto _ : state) {
        bar->setValue(bar->maximum());
        benchmark::DoNotOptimize(screen->grab());
        bar->setValue(0);
        benchmark::DoNotOptimize(screen->grab());
    }
}

// Yardstick of the store: the repository's own read of the class's students.
void BM_YardstickRepositoryReadsTheStudents(benchmark::State& state) {
    ClassOf200& made = classOf200();
    for (auto _ : state) {
        const auto students = made.layer->students().getByClassGroup(made.classId);
        if (students.isFailure() || students.value().size() != std::size_t(kStudents)) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(students);
    }
}

QStringList studentNames() {
    QStringList names;
    for (int n = 0; n < kStudents; ++n) names << QStringLiteral("Pelajar %1 bin Abdullah").arg(n);
    return names;
}

void BM_YardstickPlainListViewToFirstPaint(benchmark::State& state) {
    const QStringList names = studentNames();
    for (auto _ : state) {
        QStringListModel model(names);
        QListView view;
        view.setModel(&model);
        view.resize(kWindow);
        view.show();
        benchmark::DoNotOptimize(view.grab());
    }
}

void BM_YardstickPlainListViewScrollsToTheEndAndBack(benchmark::State& state) {
    QStringListModel model(studentNames());
    QListView view;
    view.setModel(&model);
    view.resize(kWindow);
    view.show();
    spin();
    for (auto _ : state) {
        view.scrollToBottom();
        benchmark::DoNotOptimize(view.grab());
        view.scrollToTop();
        benchmark::DoNotOptimize(view.grab());
    }
}

BENCHMARK(BM_ClassPageOpensToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ClassPageSearchKeystroke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClassPageEntersEditMode)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ClassPageScrollsToTheEndAndBack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YardstickRepositoryReadsTheStudents)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YardstickPlainListViewToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_YardstickPlainListViewScrollsToTheEndAndBack)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sk

int main(int argc, char** argv) {
    sk::bench::SilentLog silent;
    sk::ScopedLogSink quiet(&silent);
    return sk::bench::runWidgetBenchmarks(argc, argv);
}
