// What a teacher's fill costs from opening the form to the saved record: a form of 40 fields (39
// common fields of the common types and one class selector) filled for a class over a store in a
// temporary folder: the fill opened, 1,000 value updates (half common, half per student), one
// autosave (fired through the injected timer, so the 1.5 s wait is not counted) and the save. Two
// sizes: a class of 40 with one answer each, and a class of 200 whose draft already holds 30
// answers each (as the class grid writes them, field "a0" to "a29"), taken up again. Beside it,
// in the same run, the yardstick: the services' own work on the same data called directly (draft
// read and write, createSavedRecord, the move of the links, the size refresh, the draft
// deletion). One update's cost is measured on its own as well.

#include "borvstore/borv.h"
#include "core/time/timer_source.h"
#include "data/common/qt_event_dispatcher.h"
#include "data/data_layer.h"
#include "state/fill/inline_fill_controller.h"
#include "state/providers/infrastructure_providers.h"
#include "state/providers/kit/provider_container.h"
#include "state/providers/record_service_providers.h"
#include "state/providers/service_providers.h"
#include "support/bench_seams.h"
#include "support/class_fill.h"
#include "support/fake_platform_directories.h"
#include "support/fill_bench_store.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace sk {
namespace {

constexpr int kCommonFields = 39;
constexpr int kUpdates = 1000;

// Keeps the last planned call until the benchmark fires it.
class HeldTimers final : public TimerSource {
public:
    std::unique_ptr<PlannedCall> callAfter(std::chrono::milliseconds, std::function<void()> call) override {
        auto planned = std::make_unique<Planned>(*this, std::move(call));
        last_ = planned.get();
        return planned;
    }
    void fireLast() {
        if (Planned* planned = std::exchange(last_, nullptr)) planned->call();
    }

private:
    // A cancelled call is no longer the one to fire.
    struct Planned final : PlannedCall {
        Planned(HeldTimers& owner, std::function<void()> call) : owner(owner), call(std::move(call)) {}
        ~Planned() override {
            if (owner.last_ == this) owner.last_ = nullptr;
        }
        HeldTimers& owner;
        std::function<void()> call;
    };
    Planned* last_ = nullptr;
};

// The record benchmarks' form of common fields, and the class selector.
FormTemplate fortyFieldForm() {
    FormTemplate form = bench::classFill(0, kCommonFields).formTemplate;
    form.version = 1;
    FormField selector;
    selector.id = "cs";
    selector.type = FormFieldType::classSelector;
    selector.label = "Attendance";
    selector.order = kCommonFields;
    selector.options = Json{{"version", 3}, {"fieldType", "text"}, {"allowStudentNote", true}};
    form.fields.append(selector);
    return form;
}

// A valid answer to common field `field` (text, number, dropdown, rating and checkbox in turn),
// different from one update to the next.
Json commonAnswer(int field, int update) {
    switch (field % 5) {
    case 0: return "A short answer " + std::to_string(update);
    case 1: return update % 100;
    case 2: return "Good";
    case 3: return 1 + update % 5;
    default: return (update / 2) % 2 == 0;
    }
}

// A store in a fresh temporary folder with a class of `students`, the provider container over it,
// and with `answers`, a stored draft holding that many answers of every student.
struct FillStack {
    QTemporaryDir home;
    test::FakePlatformDirectories platform = test::FakePlatformDirectories::under(home.path().toStdString());
    AppDirectories directories{platform};
    bench::SteppingClock clock;
    bench::CountingIds ids;
    HeldTimers timers;
    borv::BorvImpl store;
    std::unique_ptr<DataLayer> layer;
    std::unique_ptr<ProviderContainer> providers;
    QStringList studentIds;
    int answers = 0;

    FillStack(int students, int answerCount) : answers(answerCount) {
        layer = DataLayer::initialize(store, directories, clock, qtEventDispatcher());
        providers = bench::fillBenchProviders(*layer, clock, ids, timers);
        for (const Student& student : bench::createFillBenchClass(*providers, students)) studentIds << student.id;
        if (answers > 0) storeDraftOfAnswers();
    }
    void storeDraftOfAnswers() {
        Json values = Json::object();
        for (const QString& studentId : studentIds) {
            Json& own = values[studentId.toStdString()];
            for (int answer = 0; answer < answers; ++answer)
                own["a" + std::to_string(answer)] = answer % 2 == 0 ? Json(answer) : Json("Answer " + std::to_string(answer));
        }
        const SaveFormDraftInput draft{.templateId = "t1", .templateVersion = 1, .selectedClassId = "c1",
                                       .valuesByStudentId = std::move(values)};
        if (providers->read(formDraftServiceProvider).saveDraft(draft).isFailure()) std::abort();
    }
    InlineFillController& fill() { return providers->read(inlineFillControllerProvider); }

    void open() {
        fill().setTemplate(fortyFieldForm());
        while (!fill().state().hasDraftLoaded || !fill().state().hasAttachmentDraftInitialized)
            QCoreApplication::processEvents();
    }
    void update(int n) {
        if (n % 2 == 0) {
            const int field = (n / 2) % kCommonFields;
            fill().updateCommonValue(QStringLiteral("f%1").arg(field), commonAnswer(field, n));
        } else {
            const int write = n / 2;
            const QString student = studentIds[write % studentIds.size()];
            const QString field = answers > 0 ? QStringLiteral("a%1").arg(write / studentIds.size() % answers)
                                              : QStringLiteral("field");
            fill().updateStudentValue(student, field, "Present " + std::to_string(n));
        }
    }
};

// Arguments: the students, and the answers each already has in the stored draft.
void BM_FillAndSaveFortyFields(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto stack = std::make_unique<FillStack>(state.range(0), state.range(1));
        state.ResumeTiming();
        stack->open();
        stack->fill().selectClass("c1");
        for (int n = 0; n < kUpdates; ++n) stack->update(n);
        stack->timers.fireLast();
        const InlineFillSaveResult saved = QCoro::waitFor(stack->fill().saveRecord());
        if (!saved.savedRecordId || saved.errorMessage) {
            state.SkipWithError(saved.errorMessage.value_or(QStringLiteral("no record")).toStdString().c_str());
            break;
        }
        state.PauseTiming();
        stack.reset();
        state.ResumeTiming();
    }
}

// The services' work on the same data: what the road cannot do without.
void BM_YardstickServicesOnTheSameData(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto stack = std::make_unique<FillStack>(state.range(0), state.range(1));
        stack->open();
        stack->fill().selectClass("c1");
        for (int n = 0; n < kUpdates; ++n) stack->update(n);
        stack->fill().cancelAutoSave();
        const InlineFillState filled = stack->fill().state();
        const auto snapshot = stack->fill().buildSubmissionSnapshot("none");
        if (!snapshot.snapshot) std::abort();
        FormDraftService& drafts = stack->providers->read(formDraftServiceProvider);
        SavedRecordService& records = stack->providers->read(savedRecordServiceProvider);
        AttachmentService& attachments = stack->providers->read(attachmentServiceProvider);
        const SavedRecordFill fill{
            .draftAttachmentRecordId = snapshot.snapshot->draftRecordId,
            .formTemplate = filled.formTemplate,
            .classGroup = snapshot.snapshot->classGroup,
            .students = snapshot.snapshot->activeStudents,
            .values = {.valuesByStudentId = snapshot.snapshot->valuesByStudentId,
                       .commonValues = snapshot.snapshot->commonValues,
                       .notesByStudentId = snapshot.snapshot->notesByStudentId,
                       .inputStatesByStudentId = snapshot.snapshot->inputStatesByStudentId},
        };
        const SaveFormDraftInput draft{.templateId = "t1",
                                       .templateVersion = 1,
                                       .selectedClassId = filled.selectedClassId,
                                       .commonValues = filled.commonValues,
                                       .valuesByStudentId = filled.studentValues,
                                       .notesByStudentId = filled.studentNotes,
                                       .inputStatesByStudentId = filled.studentInputStates};
        state.ResumeTiming();
        if (drafts.getDraft("t1").isFailure() || drafts.saveDraft(draft).isFailure()) std::abort();
        const auto stored = records.createSavedRecord(fill);
        if (stored.isFailure()) std::abort();
        if (attachments.reassignRecordAttachments("draft:t1", stored.value().id).isFailure()) std::abort();
        (void)records.refreshVasoRecFileSize(stored.value().id);
        if (drafts.clearDraft("t1").isFailure()) std::abort();
        state.PauseTiming();
        stack.reset();
        state.ResumeTiming();
    }
}

void BM_OneValueUpdate(benchmark::State& state) {
    FillStack stack(state.range(0), state.range(1));
    stack.open();
    stack.fill().selectClass("c1");
    int n = 0;
    for (auto _ : state) stack.update(n++);
    state.SetItemsProcessed(n);
}

BENCHMARK(BM_FillAndSaveFortyFields)->Args({40, 0})->Args({200, 30})->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_YardstickServicesOnTheSameData)->Args({40, 0})->Args({200, 30})->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_OneValueUpdate)->Args({40, 0})->Args({200, 30})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sk

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    sk::bench::SilentLog silent;
    sk::ScopedLogSink quiet(&silent);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
