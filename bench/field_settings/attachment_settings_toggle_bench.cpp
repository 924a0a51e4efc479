// What one toggle costs in the settings of an image field that holds 9 prepared default pictures
// of 1.5 MB each (about 18 MB of base64 in its options): the press is written through the card's
// option update (the edit applied to a copy of the options, as the card does) and the section is
// refreshed with a new set of inputs holding them. Beside it, in the same run, the yardstick: one copy of that
// options map alone.

#include "domain/schema/default_attachments.h"
#include "support/field_input_bench_environment.h"
#include "support/widget_bench_main.h"
#include "ui/field_settings/attachments/attachment_field_settings_section.h"
#include "ui/widgets/buttons/toggle_text_button.h"

#include <QBuffer>
#include <QImage>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <memory>

namespace sk {
namespace {

constexpr int kDefaults = 9;
constexpr qsizetype kPreparedBytes = 1'572'864;

// An image field's options with 9 defaults: 1.5 MB of JPEG-like bytes each and a real thumbnail.
Json optionsWithDefaults() {
    QImage thumbnail(384, 288, QImage::Format_RGB32);
    Json defaults = Json::array();
    for (int n = 0; n < kDefaults; ++n) {
        thumbnail.fill(QColor::fromHsv(n * 40, 160, 200));
        QByteArray thumbnailBytes;
        QBuffer buffer(&thumbnailBytes);
        buffer.open(QIODevice::WriteOnly);
        thumbnail.save(&buffer, "JPEG", 72);
        QByteArray bytes(kPreparedBytes, Qt::Uninitialized);
        QRandomGenerator generator(quint32(n + 1));
        for (char& byte : bytes) byte = char(generator.bounded(256));
        defaults.push_back(FormFieldDefaultAttachment::fromBytes(bytes, QStringLiteral("photo-%1.jpg").arg(n + 1),
                                                                 QStringLiteral("image/jpeg"), thumbnailBytes)
                               .toMap());
    }
    return Json{{"maxCount", kDefaults}, {"defaultImages", std::move(defaults)}};
}

const Json& sharedOptions() {
    static const Json options = optionsWithDefaults();
    return options;
}

// The section as a card hosts it: every edit goes to a copy of the card's options, which the card
// keeps and hands back in a new set of inputs (a second copy).
struct ImageFieldSettings {
    bench::FieldInputBenchEnvironment env;
    QWidget window;
    Json options = sharedOptions();
    std::unique_ptr<AttachmentFieldSettingsSection> section;
    int writes = 0;

    ImageFieldSettings() {
        window.resize(600, 1400);
        section = std::make_unique<AttachmentFieldSettingsSection>(inputs(), &window);
        section->setGeometry(0, 0, 600, 1400);
        window.show();
        QApplication::processEvents();
    }

    FieldSettingsInputs inputs() {
        FieldSettingsInputs made;
        made.field.id = QStringLiteral("photos");
        made.field.type = FormFieldType::image;
        made.options = options;
        made.environment = &env.environment;
        made.onOptionsChanged = [this](const FieldOptionsEdit& edit, bool) {
            ++writes;
            Json next = options;
            edit(next);
            options = std::move(next);
            section->refresh(inputs());
        };
        return made;
    }
};

void AttachmentSettingsToggle(benchmark::State& state) {
    ImageFieldSettings settings;
    ToggleTextButton* fullWidth = settings.section->toggle("pdfImageFullWidth");
    for (auto _ : state) fullWidth->click();
    state.counters["defaults"] = kDefaults;
    state.counters["writes per toggle"] = double(settings.writes) / double(state.iterations());
}
BENCHMARK(AttachmentSettingsToggle)->Unit(benchmark::kMillisecond);

void OptionsCopyYardstick(benchmark::State& state) {
    const Json& options = sharedOptions();
    for (auto _ : state) {
        Json copy = options;
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(OptionsCopyYardstick)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sk

int main(int argc, char** argv) { return sk::bench::runWidgetBenchmarks(argc, argv, true); }
