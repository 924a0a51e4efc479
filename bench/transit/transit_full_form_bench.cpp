// A transit column's full form for a class of 40 students: opening the form of a subtopic column
// through its first prefill (the prepared form found, the program's fill session reset with it, the
// class chosen, the common fields autofilled, every student's choice and note taken from the
// sheet), after a first opening that read the starter forms and stored the column's values; beside
// the same prepared form opened in the fill session as the ordinary template page opens it; and
// the prefills that 100 cell choices cause (see bench/README.md).

#include "application/classes/class_group_service.h"
#include "application/classes/student_service.h"
#include "application/transit/transit_table_service.h"
#include "borvstore/borv.h"
#include "core/time/system_time_zone.h"
#include "data/common/qt_event_dispatcher.h"
#include "data/data_layer.h"
#include "state/fill/inline_fill_controller.h"
#include "state/providers/export_providers.h"
#include "state/providers/infrastructure_providers.h"
#include "state/providers/kit/provider_container.h"
#include "state/providers/package_providers.h"
#include "state/providers/record_service_providers.h"
#include "state/providers/service_providers.h"
#include "state/providers/transit_providers.h"
#include "state/transit/transit_full_form_controller.h"
#include "support/bench_seams.h"
#include "support/fake_platform_directories.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace sk {
namespace {

constexpr int kStudents = 40;

void ok(bool success) {
    if (!success) std::abort();
}

// A fresh store through the providers: a class of 40 and its table with one subtopic whose cells
// are all filled.
struct FullFormTable {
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
    QString subtopicId;
    QStringList studentIds;
    std::unique_ptr<TransitStarterTemplateCache> starters;
    // Shared by the openings, as the program's page maker shares it.
    std::shared_ptr<TransitFullFormPreparedTemplates> preparedTemplates =
        std::make_shared<TransitFullFormPreparedTemplates>();

    FullFormTable() {
        layer = DataLayer::initialize(store, directories, clock, qtEventDispatcher());
        container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            dataLayerProvider.overrideWith(*layer), clockProvider.overrideWith(clock),
            uuidSourceProvider.overrideWith(ids), exportSaveDialogProvider.overrideWith(saveDialog),
            exportShareSheetProvider.overrideWith(shareSheet)});
        starters = std::make_unique<TransitStarterTemplateCache>(container->read(sectionArchiveServiceProvider));
        CreateClassGroupInput group;
        group.name = QStringLiteral("5 Amanah");
        const QString classId = container->read(classGroupServiceProvider).createClassGroup(group).value().id;
        std::vector<StudentInput> inputs;
        for (int n = 0; n < kStudents; ++n) {
            StudentInput one;
            one.displayName = QStringLiteral("Murid %1 binti Abdullah").arg(n + 1);
            inputs.push_back(one);
        }
        const auto created = container->read(studentServiceProvider).createStudentsBatch(classId, inputs);
        ok(created.isSuccess());
        for (const Student& student : created.value()) studentIds << student.id;
        TransitTableService& tables = container->read(transitTableServiceProvider);
        CreateTransitTableInput input;
        input.classGroupId = classId;
        input.subjectName = QStringLiteral("Sains");
        input.templateName = QStringLiteral("Transit Sains");
        table = tables.createTable(input).value();
        table = tables.addSubtopic(table.id, table.topicPages.front().id, QStringLiteral("1.1")).value();
        subtopicId = table.subtopics.front().id;
        QMap<QString, QString> values;
        for (qsizetype n = 0; n < studentIds.size(); ++n) values.insert(studentIds[n], n % 3 ? "/" : "TH");
        ok(tables.saveColumnValues(table.id, subtopicId, values).isSuccess());
        settle();
    }

    static void settle() {
        for (int turn = 0; turn < 5; ++turn) QCoreApplication::processEvents();
    }
    InlineFillController& fill() { return container->read(inlineFillControllerProvider); }

    std::unique_ptr<TransitFullFormController> open() {
        TransitFullFormServices services{container->read(transitTableServiceProvider),
                                         fill(),
                                         container->read(savedRecordServiceProvider),
                                         container->read(attachmentServiceProvider),
                                         container->read(timerSourceProvider),
                                         clock,
                                         QueuedPostFrameScheduler::instance(),
                                         // Read once, as the program's pages share them.
                                         [this] { return starters->load(); }};
        services.preparedTemplates = preparedTemplates;
        auto form = std::make_unique<TransitFullFormController>(
            std::make_unique<TransitEditorSources>(*container, table.id),
            TransitColumnRoute{table.id, QStringLiteral("subtopic"), subtopicId, std::nullopt, std::nullopt},
            std::move(services), QStringLiteral("Subtopic label"));
        for (int turn = 0; turn < 100 && form->state().view != TransitFullFormController::View::ready; ++turn)
            QCoreApplication::processEvents();
        if (form->state().view != TransitFullFormController::View::ready) std::abort();
        // What the fill view does with the prepared form.
        fill().setTemplate(form->preparedTemplate(), true, false);
        for (int turn = 0; turn < 1000 && form->prefillCount() == 0; ++turn) QCoreApplication::processEvents();
        if (form->prefillCount() == 0) std::abort();
        return form;
    }
};

void BM_OpenTheFullFormThroughItsFirstPrefill(benchmark::State& state) {
    FullFormTable fixture;
    // Opened once first, as the yardstick is: what only a run's or a column's first opening does
    // (the starter forms read, the prepared form made, the column's first values stored, the
    // sources' first values) stays out of the figure.
    fixture.open().reset();
    for (auto _ : state) {
        auto form = fixture.open();
        benchmark::DoNotOptimize(form->prefillCount());
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
}

// The same prepared form in the fill session as the template page opens it: reset, its draft
// looked up and its attachments matched, and the class chosen.
void BM_YardstickTheSameFormInTheFillSession(benchmark::State& state) {
    FullFormTable fixture;
    const FormTemplate prepared = fixture.open()->preparedTemplate();
    InlineFillController& fill = fixture.fill();
    for (auto _ : state) {
        fill.setTemplate(prepared, true, true);
        while (!fill.state().hasDraftLoaded || !fill.state().hasAttachmentDraftInitialized)
            QCoreApplication::processEvents();
        fill.selectClass(fixture.table.classGroupId);
    }
    state.SetItemsProcessed(state.iterations());
}

// 100 choices written back, one student after another; "prefills" counts the prefills they caused.
void BM_HundredCellChoices(benchmark::State& state) {
    FullFormTable fixture;
    auto form = fixture.open();
    const QString fieldId = form->fill().state().classSelectorField()->id;
    const int first = form->prefillCount();
    int choice = 0;
    for (auto _ : state) {
        for (int n = 0; n < 100; ++n, ++choice) {
            form->chooseValue(fixture.studentIds[choice % kStudents], fieldId,
                              Json(choice % 2 ? "subtopic-mastered" : "subtopic-absent"));
            QCoreApplication::processEvents();
        }
        FullFormTable::settle();
    }
    state.counters["prefills"] = form->prefillCount() - first;
}

BENCHMARK(BM_OpenTheFullFormThroughItsFirstPrefill)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_YardstickTheSameFormInTheFillSession)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_HundredCellChoices)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace sk

int main(int argc, char** argv) {
    // As the program's main does: the system's zone read once for the process.
    sk::readSystemTimeZoneOnce();
    QCoreApplication app(argc, argv);
    sk::bench::SilentLog silent;
    const sk::ScopedLogSink sink(&silent);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
