// What the form builder costs with a long form: a stored form of 200 fields of the common types
// over a store in a temporary folder, opened in the builder (from the stored form to the page
// painted, and the frames after it done), a field added to it (its card made and the page laid
// out and painted again) and the form saved (the save's checks, the dependent forms' lookup and
// the update). Beside them, in the same run, three yardsticks: the 200 field cards alone made and
// painted, the same add on a form of 10 fields, and `updateFormTemplate` alone with the save's
// own input.

#include "application/compiler/class_selector_records_compiler_service.h"
#include "application/templates/form_template_service.h"
#include "borvstore/borv.h"
#include "core/time/timer_source.h"
#include "data/common/qt_event_dispatcher.h"
#include "data/data_layer.h"
#include "features/builder/builder_page.h"
#include "features/builder/builder_save_inputs.h"
#include "features/builder/field_card/form_field_preview_card.h"
#include "features/builder/form_builder_screen.h"
#include "state/attachments/attachment_processing_tracker.h"
#include "state/forms/form_subpage_panel_registry.h"
#include "state/providers/infrastructure_providers.h"
#include "state/providers/kit/provider_container.h"
#include "state/providers/personal_surface_providers.h"
#include "state/providers/service_providers.h"
#include "state/providers/settings_providers.h"
#include "state/providers/teaching_data_providers.h"
#include "state/providers/template_service_providers.h"
#include "state/shell/shell_app_bar_actions_registry.h"
#include "support/bench_seams.h"
#include "support/fake_platform_directories.h"
#include "support/field_input_bench_environment.h"
#include "support/widget_bench_main.h"

#include <QApplication>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace sk {
namespace {

constexpr QSize kWindow{1000, 900};

// Planned calls run at once: the edit splash's minimum is not what is measured.
class ImmediateTimers final : public TimerSource {
public:
    std::unique_ptr<PlannedCall> callAfter(std::chrono::milliseconds, std::function<void()> call) override {
        QMetaObject::invokeMethod(qApp, std::move(call), Qt::QueuedConnection);
        return std::make_unique<PlannedCall>();
    }
};

QList<FormField> commonFields(int count) {
    using enum FormFieldType;
    const FormFieldType types[] = {textInput, number, dropdown, date, checkbox, radioGroup, toggle, rating};
    QList<FormField> fields;
    for (int n = 0; n < count; ++n) {
        FormField field;
        field.id = QString::number(1'000 + n);
        field.type = types[n % std::size(types)];
        field.label = QStringLiteral("Question %1").arg(n + 1);
        field.order = n;
        if (field.type == radioGroup || field.type == dropdown)
            field.options = Json::parse(R"({"choices": ["Always", "Often", "Sometimes", "Never"]})");
        fields.append(field);
    }
    return fields;
}

// Counts the events delivered while it lives.
struct DeliveredEvents final : QObject {
    DeliveredEvents() { qApp->installEventFilter(this); }
    ~DeliveredEvents() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent*) override {
        ++count;
        return false;
    }
    int count = 0;
};

// Frames end and posted events are delivered until a round delivers none (a card's new layout
// reaches up through its nested layouts one round of events at a time, and its texts are shown a
// frame after it is made); then the window is painted as on screen.
void settleAndPaint(bench::SteppedFrames& frames, QWidget& window) {
    for (int round = 0;; ++round) {
        if (round == 100) std::abort();
        DeliveredEvents delivered;
        frames.endFrame();
        QApplication::processEvents();
        if (delivered.count == 0 && !frames.hasPendingTasks()) break;
    }
    window.repaint();
}

// A store in a fresh temporary folder with a form of `fieldCount` fields, the provider container
// over it, and what the builder's screen reaches.
struct BuilderStack {
    QTemporaryDir home;
    test::FakePlatformDirectories platform = test::FakePlatformDirectories::under(home.path().toStdString());
    AppDirectories directories{platform};
    bench::SteppingClock clock;
    bench::CountingIds ids;
    ImmediateTimers timers;
    borv::BorvImpl store;
    std::unique_ptr<DataLayer> layer;
    std::unique_ptr<ProviderContainer> providers;
    bench::FieldInputBenchEnvironment inputs;
    FormTemplate form;

    explicit BuilderStack(int fieldCount) {
        layer = DataLayer::initialize(store, directories, clock, qtEventDispatcher());
        providers = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            dataLayerProvider.overrideWith(*layer), clockProvider.overrideWith(clock),
            uuidSourceProvider.overrideWith(ids), timerSourceProvider.overrideWith(timers)});
        inputs.groups.set(AsyncValue<std::vector<Group>>::data({}));
        inputs.classes.set(AsyncValue<std::vector<ClassGroup>>::data({}));
        CreateFormTemplateInput input;
        input.title = QStringLiteral("Term report");
        input.fields = commonFields(fieldCount);
        auto created = templates().createFormTemplate(input);
        if (created.isFailure()) std::abort();
        form = created.value();
    }
    FormTemplateService& templates() { return providers->read(formTemplateServiceProvider); }

    // The builder on the stored form, shown, its page painted.
    std::unique_ptr<FormBuilderScreen> open() {
        ProviderContainer& c = *providers;
        FormBuilderCollaborators collaborators{templates(),
                                               c.read(formTemplateDependencyServiceProvider),
                                               c.read(classSelectorRecordsCompilerServiceProvider),
                                               c.read(formTemplatesStreamProvider),
                                               c.read(attachmentProcessingTrackerProvider),
                                               c.read(formSubpagePanelRegistryProvider),
                                               c.read(appNotificationHostControllerProvider),
                                               timers,
                                               clock,
                                               inputs.frames,
                                               [](const QString&) {},
                                               [](const QString&) {},
                                               c.read(attachmentProcessingServiceProvider),
                                               c.read(formNoteAssetServiceProvider),
                                               c.read(customHeaderAssetServiceProvider),
                                               c.read(uuidSourceProvider)};
        auto screen = std::make_unique<FormBuilderScreen>(
            std::make_unique<FormBuilderController>(std::move(collaborators), form.id),
            FormBuilderScreenSeams{inputs.desktop, c.read(shellAppBarActionsRegistryProvider), inputs.environment,
                                   c.read(formTitleSplashSequenceProvider)});
        screen->resize(kWindow);
        screen->show();
        while (screen->currentView() != screen->page()) {
            inputs.frames.endFrame();
            QApplication::processEvents();
        }
        settleAndPaint(inputs.frames, *screen);
        return screen;
    }
};

void OpenAFormOf200Fields(benchmark::State& state) {
    BuilderStack stack(200);
    for (auto _ : state) {
        auto screen = stack.open();
        state.PauseTiming();
        screen.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(OpenAFormOf200Fields)->Unit(benchmark::kMillisecond)->Iterations(5);

void YardstickThe200FieldCardsAloneMadeAndPainted(benchmark::State& state) {
    bench::FieldInputBenchEnvironment inputs;
    inputs.groups.set(AsyncValue<std::vector<Group>>::data({}));
    inputs.classes.set(AsyncValue<std::vector<ClassGroup>>::data({}));
    const ClassSelectorRecordsCompilerService compilers{};
    const QList<FormField> fields = commonFields(200);
    for (auto _ : state) {
        auto window = std::make_unique<QScrollArea>();
        auto* column = new QWidget;
        auto* layout = new QVBoxLayout(column);
        for (qsizetype n = 0; n < fields.size(); ++n) {
            FormFieldPreviewCardArgs args;
            args.field = fields[n];
            args.allFields = fields;
            args.ordinal = int(n) + 1;
            args.templateId = QStringLiteral("t1");
            layout->addWidget(new FormFieldPreviewCard(std::move(args), {}, inputs.environment, compilers,
                                                       nullptr, column));
        }
        window->setWidgetResizable(true);
        window->setWidget(column);
        window->resize(kWindow);
        window->show();
        settleAndPaint(inputs.frames, *window);
        state.PauseTiming();
        window.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(YardstickThe200FieldCardsAloneMadeAndPainted)->Unit(benchmark::kMillisecond)->Iterations(5);

// A field added after the middle card of the form, its card made and the page laid out and
// painted again; the form grows by one field an iteration.
void addFields(benchmark::State& state, int fieldCount) {
    BuilderStack stack(fieldCount);
    auto screen = stack.open();
    FormBuilderController& builder = screen->controller();
    for (auto _ : state) {
        const auto& fields = builder.state().fields;
        builder.addField(FormFieldType::number, fields[fields.size() / 2].id);
        settleAndPaint(stack.inputs.frames, *screen);
    }
}
void AddAFieldToAFormOf200(benchmark::State& state) { addFields(state, 200); }
void YardstickAddAFieldToAFormOf10(benchmark::State& state) { addFields(state, 10); }
BENCHMARK(AddAFieldToAFormOf200)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(YardstickAddAFieldToAFormOf10)->Unit(benchmark::kMillisecond)->Iterations(20);

// Each iteration changes one label and saves: version after version of the stored form.
void SaveAFormOf200Fields(benchmark::State& state) {
    BuilderStack stack(200);
    auto screen = stack.open();
    FormBuilderController& builder = screen->controller();
    int edit = 0;
    for (auto _ : state) {
        builder.editLabel(builder.state().fields.front().id, QStringLiteral("Question %1").arg(++edit));
        builder.save(*screen);
        if (builder.state().hasUnsavedChanges) std::abort();
    }
}
BENCHMARK(SaveAFormOf200Fields)->Unit(benchmark::kMillisecond)->Iterations(20);

void YardstickUpdateFormTemplateAlone(benchmark::State& state) {
    BuilderStack stack(200);
    auto screen = stack.open();
    FormBuilderState working = screen->controller().state();
    int edit = 0;
    for (auto _ : state) {
        working.fields.front().label = QStringLiteral("Question %1").arg(++edit);
        const auto updated =
            stack.templates().updateFormTemplate(builder_save::updateInputOf(working, working.fields, stack.form.id));
        if (updated.isFailure()) std::abort();
    }
}
BENCHMARK(YardstickUpdateFormTemplateAlone)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace sk

int main(int argc, char** argv) { return sk::bench::runWidgetBenchmarks(argc, argv, true); }
