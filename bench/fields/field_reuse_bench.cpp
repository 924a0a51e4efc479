// What "Re-use last saved value" costs when a form opens: the inputs of a 40-field template are
// built over the template's 1,000 saved records, 20 of the fields with "reuse" (so each of those
// 20 looks up the newest record and works out its offer). Beside it, in the same run, the
// yardstick: the same 40 inputs without "reuse".

#include "support/field_input_bench_environment.h"
#include "support/widget_bench_main.h"
#include "ui/fields/form_field_renderer.h"

#include <QApplication>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <memory>

namespace sk {
namespace {

constexpr int kFields = 40;
constexpr int kRecords = 1'000;
const QString kTemplateId = QStringLiteral("t1");

FormField benchField(int n, bool reuse) {
    static const FormFieldType kTypes[] = {FormFieldType::textInput, FormFieldType::number, FormFieldType::dropdown,
                                           FormFieldType::rating, FormFieldType::slider};
    FormField field;
    field.id = QStringLiteral("field-%1").arg(n);
    field.type = kTypes[n % 5];
    field.label = QStringLiteral("Question %1").arg(n + 1);
    field.options = Json::object();
    if (field.type == FormFieldType::dropdown) field.options["choices"] = Json::parse(R"(["Good", "Fair", "Poor"])");
    if (reuse && n % 2 == 0) field.options["reuse"] = true;
    return field;
}

Json benchValue(int n, int record) {
    switch (n % 5) {
    case 0: return toJson(QStringLiteral("Answer %1").arg(record));
    case 1: return Json(record % 100);
    case 2: return toJson(QStringLiteral("Fair"));
    case 3: return Json(record % 5 + 1);
    default: return Json(record % 100 + 0.5);
    }
}

SavedRecordList savedRecords() {
    SavedRecordList records;
    const QDateTime start(QDate(2025, 1, 6), QTime(8, 0), Qt::UTC);
    for (int r = 0; r < kRecords; ++r) {
        SavedRecord record;
        record.id = QStringLiteral("record-%1").arg(r);
        record.templateRefId = kTemplateId;
        // Saved out of order, so the newest is not simply the last.
        record.savedAt = Timestamp::fromDateTime(start.addSecs(((r * 7919) % kRecords) * 3600));
        for (int n = 0; n < kFields; ++n) record.commonValues[benchField(n, false).id.toStdString()] = benchValue(n, r);
        records.push_back(std::make_shared<const SavedRecord>(std::move(record)));
    }
    return records;
}

struct FormInputs {
    bench::FieldInputBenchEnvironment inputs;

    FormInputs() {
        inputs.classes.set(AsyncValue<std::vector<ClassGroup>>::data({}));
        inputs.groups.set(AsyncValue<std::vector<Group>>::data({}));
        inputs.savedRecords.set(AsyncValue<SavedRecordList>::data(savedRecords()));
    }

    // Builds the 40 inputs as a form opening does, with a fresh look-up of the newest record;
    // answers how many re-use buttons are live.
    int open(bool reuse) {
        NewestSavedRecords newest(
            [this](const QString&) -> const AsyncState<SavedRecordList>& { return inputs.savedRecords; });
        const FieldInputEnvironment& shared = inputs.environment;
        const FieldInputEnvironment environment{shared.classes, shared.groups, shared.notifications, shared.navigate,
                                                shared.desktop, shared.frames, shared.clock, newest};
        QWidget page;
        int live = 0;
        for (int n = 0; n < kFields; ++n) {
            FormFieldRendererArgs args;
            args.input.field = benchField(n, reuse);
            args.input.mode = FieldDisplayMode::fill;
            args.input.onChanged = [](const std::optional<Json>&) {};
            args.templateId = kTemplateId;
            FormFieldRenderer* renderer = buildFormFieldRenderer(std::move(args), environment, &page);
            live += renderer->reuseButton()->isEnabled() ? 1 : 0;
        }
        return live;
    }
};

void FortyInputsTwentyWithReuse(benchmark::State& state) {
    FormInputs form;
    int live = 0;
    for (auto _ : state) live = form.open(true);
    if (live != kFields / 2) state.SkipWithError("the re-use buttons are not all live");
}
BENCHMARK(FortyInputsTwentyWithReuse)->Unit(benchmark::kMillisecond);

void YardstickFortyInputsWithoutReuse(benchmark::State& state) {
    FormInputs form;
    for (auto _ : state) benchmark::DoNotOptimize(form.open(false));
}
BENCHMARK(YardstickFortyInputsWithoutReuse)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sk

int main(int argc, char** argv) { return sk::bench::runWidgetBenchmarks(argc, argv); }
