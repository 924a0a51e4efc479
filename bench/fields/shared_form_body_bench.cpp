// What a long form costs to open: building a form body of 60 fields, every data type the body
// shows through the renderer registry in turn (Class Selector and Fields List are the host's own
// views and left out), with values, in `fill`, and showing it laid out at a window's width. Beside
// it, in the same run, the yardstick: 60 labelled QLineEdits in a column, built and shown the same way.

#include "support/field_input_bench_environment.h"
#include "support/widget_bench_main.h"
#include "ui/fields/body/shared_form_body.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

namespace sk {
namespace {

constexpr int kFields = 60;

QList<FormField> sixtyFields() {
    using enum FormFieldType;
    const FormFieldType types[] = {textInput, number,   toggle, checkbox, checkboxGroup, radioGroup,
                                   dropdown,  date,     time,   dateTime, rating,        slider,
                                   image,     file,     fileAndImages,    classesDropdown};
    QList<FormField> fields;
    for (int n = 0; n < kFields; ++n) {
        FormField field;
        field.id = QString::number(n);
        field.type = types[n % std::size(types)];
        field.label = QStringLiteral("Question %1").arg(n + 1);
        if (n % 3 == 0) field.setRequiredness(FormFieldRequirementState::required);
        if (field.type == checkboxGroup || field.type == radioGroup || field.type == dropdown)
            field.options = Json::parse(R"({"choices": ["Always", "Often", "Sometimes", "Never"]})");
        fields.append(field);
    }
    return fields;
}

std::optional<Json> sampleValue(const FormField& field) {
    switch (field.type) {
    case FormFieldType::textInput: return Json("Aina binti Ali");
    case FormFieldType::number: return Json(78);
    case FormFieldType::toggle:
    case FormFieldType::checkbox: return Json(true);
    case FormFieldType::radioGroup:
    case FormFieldType::dropdown: return Json("Often");
    case FormFieldType::date: return Json("2026-03-04");
    case FormFieldType::time: return Json("07:45");
    case FormFieldType::rating: return Json(4);
    default: return std::nullopt;
    }
}

// Shows the column in a scrolling window, as a screen holds a form, until its first paint is done.
void showAndDrop(QWidget* column) {
    QScrollArea window;
    window.setWidgetResizable(true);
    window.setWidget(column);
    window.resize(720, 900);
    window.show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(window.grab());
}

void SharedFormBodyOfSixtyFields(benchmark::State& state) {
    bench::FieldInputBenchEnvironment env;
    env.groups.set(AsyncValue<std::vector<Group>>::data({}));
    env.classes.set(AsyncValue<std::vector<ClassGroup>>::data({}));
    const QList<FormField> fields = sixtyFields();
    for (auto _ : state) {
        SharedFormBodyArgs args;
        args.fields = fields;
        args.templateId = QStringLiteral("t1");
        args.recordEntryId = QStringLiteral("draft:t1");
        args.valueForField = sampleValue;
        args.onFieldChanged = [](const FormField&, const std::optional<Json>&) {};
        showAndDrop(new SharedFormBody(std::move(args), env.environment));
        env.frames.endFrame();
    }
}
BENCHMARK(SharedFormBodyOfSixtyFields)->Unit(benchmark::kMillisecond);

void YardstickSixtyLabelledLineEdits(benchmark::State& state) {
    for (auto _ : state) {
        auto* window = new QWidget;
        auto* column = new QVBoxLayout(window);
        for (int n = 0; n < kFields; ++n) {
            column->addWidget(new QLabel(QStringLiteral("Question %1").arg(n + 1)));
            column->addWidget(new QLineEdit(QStringLiteral("Aina binti Ali")));
        }
        showAndDrop(window);
    }
}
BENCHMARK(YardstickSixtyLabelledLineEdits)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sk

int main(int argc, char** argv) { return sk::bench::runWidgetBenchmarks(argc, argv); }
