// A transit column's own page for a class of 40 students: opening the page of a TP column from the
// table editor that follows its table, sheet and students (the starter forms read once for the
// run, as the program's pages share them; the column resolved, the compiled subtopics and every
// cell built) and saving the column as a record once, beside the same record composed and stored
// by the saved record service alone (see bench/README.md).

#include "application/archive/section_archive_service.h"
#include "application/classes/class_group_service.h"
#include "application/classes/student_service.h"
#include "application/records/saved_record_service.h"
#include "application/transit/transit_table_service.h"
#include "borvstore/borv.h"
#include "data/common/qt_event_dispatcher.h"
#include "data/data_layer.h"
#include "state/providers/export_providers.h"
#include "state/providers/infrastructure_providers.h"
#include "state/providers/kit/provider_container.h"
#include "state/providers/package_providers.h"
#include "state/providers/record_service_providers.h"
#include "state/providers/service_providers.h"
#include "state/providers/transit_providers.h"
#include "state/transit/transit_column_subpage_controller.h"
#include "support/bench_seams.h"
#include "support/core_bench_main.h"
#include "support/fake_platform_directories.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace sk {
namespace {

constexpr int kStudents = 40;
constexpr int kSubtopics = 9;

void ok(bool success) {
    if (!success) std::abort();
}

// A fresh store through the providers: a class of 40, its table with 9 subtopics on its page and a
// filled sheet.
struct SubpageTable {
    QTemporaryDir home;
    test::FakePlatformDirectories platform = test::FakePlatformDirectories::under(home.path().toStdString());
    AppDirectories directories{platform};
    bench::SteppingClock clock;
    bench::CountingIds ids;
    bench::NoSaveDialog saveDialog;
    bench::NoShareSheet shareSheet;
    borv::BorvImpl store;
    std::unique_ptr<DataLayer> layer;
    std::unique_ptr<ProviderContainer> container;
    TransitTable table;
    QString pageId;
    // Read once for the run before anything is timed, as the program's pages share them.
    std::unique_ptr<TransitStarterTemplateCache> starters;
    // The table editor the page is opened from, which follows the same table, sheet and students
    // for as long as the page is open.
    std::unique_ptr<TransitEditorSources> editor;

    SubpageTable() {
        layer = DataLayer::initialize(store, directories, clock, qtEventDispatcher());
        container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            dataLayerProvider.overrideWith(*layer), clockProvider.overrideWith(clock),
            uuidSourceProvider.overrideWith(ids), exportSaveDialogProvider.overrideWith(saveDialog),
            exportShareSheetProvider.overrideWith(shareSheet)});
        CreateClassGroupInput group;
        group.name = QStringLiteral("5 Amanah");
        const QString classId = container->read(classGroupServiceProvider).createClassGroup(group).value().id;
        std::vector<StudentInput> inputs;
        for (int n = 0; n < kStudents; ++n) {
            StudentInput one;
            one.displayName = QStringLiteral("Murid %1 binti Abdullah").arg(n + 1);
            inputs.push_back(one);
        }
        ok(container->read(studentServiceProvider).createStudentsBatch(classId, inputs).isSuccess());
        TransitTableService& tables = container->read(transitTableServiceProvider);
        CreateTransitTableInput input;
        input.classGroupId = classId;
        input.subjectName = QStringLiteral("Sains");
        input.templateName = QStringLiteral("Transit Sains");
        table = tables.createTable(input).value();
        pageId = table.topicPages.isEmpty() ? table.id + QStringLiteral(":__page_default__")
                                            : table.topicPages.front().id;
        for (int s = 0; s < kSubtopics; ++s)
            table = tables.addSubtopic(table.id, pageId, QStringLiteral("1.%1").arg(s + 1)).value();
        starters = std::make_unique<TransitStarterTemplateCache>(container->read(sectionArchiveServiceProvider));
        ok(starters->load().isSuccess());
        editor = std::make_unique<TransitEditorSources>(*container, table.id);
        settle();
    }

    static void settle() {
        for (int turn = 0; turn < 5; ++turn) QCoreApplication::processEvents();
    }

    std::unique_ptr<TransitColumnSubpageController> openTp() {
        TransitColumnSubpageServices services{
            container->read(transitTableServiceProvider),
            container->read(savedRecordServiceProvider),
            container->read(attachmentServiceProvider),
            container->read(timerSourceProvider),
            clock,
            [this] { return starters->load(); }};
        auto page = std::make_unique<TransitColumnSubpageController>(
            std::make_unique<TransitEditorSources>(*container, table.id),
            TransitColumnRoute{table.id, QStringLiteral("tp"), QStringLiteral("tp"), pageId, std::nullopt},
            std::move(services),
            TransitColumnSubpageTexts{QStringLiteral("Subtopic label"), QStringLiteral("Statistics")});
        for (int turn = 0; turn < 50 && page->state().view != TransitColumnSubpageController::View::ready;
             ++turn)
            QCoreApplication::processEvents();
        if (page->state().view != TransitColumnSubpageController::View::ready) std::abort();
        return page;
    }
};

void BM_OpenTheSubpageAndSaveTheColumn(benchmark::State& state) {
    SubpageTable fixture;
    for (auto _ : state) {
        auto page = fixture.openTp();
        page->saveRecord();
        while (page->state().savingRecord) QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_YardstickSavedRecordServiceAlone(benchmark::State& state) {
    SubpageTable fixture;
    auto page = fixture.openTp();
    // The fill and reference the page hands over, taken from it once before timing.
    const SavedRecordFill fill = page->saveFill();
    const QString reference = page->savedSourceReference();
    SavedRecordService& records = fixture.container->read(savedRecordServiceProvider);
    for (auto _ : state) ok(records.createSavedRecord(fill, reference).isSuccess());
    state.SetItemsProcessed(state.iterations());
}

void BM_StarterFormsAlone(benchmark::State& state) {
    SubpageTable fixture;
    for (auto _ : state) ok(loadTransitStarterTemplates(fixture.container->read(sectionArchiveServiceProvider)).isSuccess());
}

BENCHMARK(BM_StarterFormsAlone)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_OpenTheSubpageAndSaveTheColumn)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_YardstickSavedRecordServiceAlone)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace sk

int main(int argc, char** argv) { return sk::bench::runQuietCoreBenchmarks(argc, argv); }
