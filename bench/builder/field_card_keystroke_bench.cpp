// What a keystroke costs in the form builder: 60 field cards of a teacher's form in a column, and
// one keystroke (a letter, then its deletion) in the label input of the 30th card, which has the
// focus. Beside it, in the same run, two yardsticks: that card's display card alone refreshed with
// the same label (all the card itself should do for a keystroke), and the same keystroke in a plain
// text field of the same page, bound to nothing (what the line edit does for any keystroke).

#include "application/compiler/class_selector_records_compiler_service.h"
#include "features/builder/field_card/form_field_preview_card.h"
#include "support/field_input_bench_environment.h"
#include "support/widget_bench_main.h"
#include "ui/field_settings/field_base_settings_section.h"
#include "ui/field_settings/form_field_middle_settings.h"
#include "ui/fields/body/shared_form_field_card.h"
#include "ui/widgets/text/app_text_field.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <memory>

namespace sk {
namespace {

constexpr int kCards = 60;
constexpr int kTypedCard = 29;

QList<FormField> sixtyFields() {
    using enum FormFieldType;
    const FormFieldType types[] = {textInput, number, toggle, checkbox, radioGroup, dropdown, date, rating, slider};
    QList<FormField> fields;
    for (int n = 0; n < kCards; ++n) {
        FormField field;
        field.id = QString::number(n);
        field.type = types[n % std::size(types)];
        field.label = QStringLiteral("Question %1").arg(n + 1);
        field.description = QStringLiteral("As the class teacher asks");
        if (n % 3 == 0) field.setRequiredness(FormFieldRequirementState::required);
        if (field.type == radioGroup || field.type == dropdown)
            field.options = Json::parse(R"({"choices": ["Always", "Often", "Sometimes", "Never"]})");
        fields.append(field);
    }
    return fields;
}

// The builder's page: 60 cards in a scrolling window, shown, the typed card's label focused.
struct BuilderPage {
    bench::FieldInputBenchEnvironment env;
    const ClassSelectorRecordsCompilerService compilers{};
    QScrollArea window;
    std::vector<FormFieldPreviewCard*> cards;

    BuilderPage() {
        env.groups.set(AsyncValue<std::vector<Group>>::data({}));
        env.classes.set(AsyncValue<std::vector<ClassGroup>>::data({}));
        const QList<FormField> fields = sixtyFields();
        auto* column = new QWidget;
        auto* layout = new QVBoxLayout(column);
        for (int n = 0; n < kCards; ++n) {
            FormFieldPreviewCardArgs args;
            args.field = fields[n];
            args.allFields = fields;
            args.ordinal = n + 1;
            args.templateId = QStringLiteral("t1");
            cards.push_back(
                new FormFieldPreviewCard(std::move(args), {}, env.environment, compilers, nullptr, column));
            layout->addWidget(cards.back());
        }
        window.setWidgetResizable(true);
        window.setWidget(column);
        window.resize(720, 900);
        window.show();
        QApplication::setActiveWindow(&window);
        labelInput()->setFocus();
        QApplication::processEvents();
    }

    FormFieldPreviewCard& typed() const { return *cards[kTypedCard]; }
    QWidget* labelInput() const { return typed().settingsBody()->baseSection()->labelField()->input(); }
};

void press(QWidget* input, int key, const QString& text) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(input, &down);
    QApplication::sendEvent(input, &up);
}

void KeystrokeInALabelAmongSixtyCards(benchmark::State& state) {
    BuilderPage page;
    QWidget* input = page.labelInput();
    bool typeLetter = true;
    for (auto _ : state) {
        if (typeLetter) press(input, Qt::Key_A, QStringLiteral("a"));
        else press(input, Qt::Key_Backspace, {});
        typeLetter = !typeLetter;
    }
}
BENCHMARK(KeystrokeInALabelAmongSixtyCards)->Unit(benchmark::kMicrosecond);

void YardstickDisplayCardAloneRefreshed(benchmark::State& state) {
    BuilderPage page;
    SharedFormFieldCard* display = page.typed().displayCard();
    SharedFormFieldCardArgs typed = display->args();
    SharedFormFieldCardArgs plain = typed;
    typed.field.label = *plain.field.label + QStringLiteral("a");
    bool typeLetter = true;
    for (auto _ : state) {
        display->setArgs(typeLetter ? typed : plain);
        typeLetter = !typeLetter;
    }
}
BENCHMARK(YardstickDisplayCardAloneRefreshed)->Unit(benchmark::kMicrosecond);

void YardstickKeystrokeInAPlainTextField(benchmark::State& state) {
    BuilderPage page;
    auto* plain = new AppTextField({}, page.window.widget());
    page.window.widget()->layout()->addWidget(plain);
    plain->input()->setFocus();
    QApplication::processEvents();
    bool typeLetter = true;
    for (auto _ : state) {
        if (typeLetter) press(plain->input(), Qt::Key_A, QStringLiteral("a"));
        else press(plain->input(), Qt::Key_Backspace, {});
        typeLetter = !typeLetter;
    }
}
BENCHMARK(YardstickKeystrokeInAPlainTextField)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sk

int main(int argc, char** argv) { return sk::bench::runWidgetBenchmarks(argc, argv); }
