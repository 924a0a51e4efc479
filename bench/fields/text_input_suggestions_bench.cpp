// What one keystroke costs in a text input whose suggestions come from a group of 5,000 items: the
// key goes to the field, the edit is reported, the suggestions are filtered by the new text and
// the popover is brought up to date when the frame ends. Beside it, in the same run, the yardstick:
// filtering those 5,000 texts by the same query alone (trimmed, lower-cased, "contains").

#include "state/notifications/app_notification_host_controller.h"
#include "state/notifications/app_notification_service.h"
#include "support/widget_bench_main.h"
#include "ui/fields/newest_saved_records.h"
#include "ui/fields/package_text_input.h"
#include "ui/widgets/desktop/desktop_seam.h"
#include "ui/widgets/text/app_text_field.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <memory>

namespace sk {
namespace {

constexpr int kItems = 5'000;

QStringList itemTexts() {
    QStringList texts;
    for (int n = 0; n < kItems; ++n) texts.append(QStringLiteral("Student %1 bin Abdullah").arg(n));
    return texts;
}

// Frames end when the benchmark says: the popover's synchronisation is part of the keystroke.
class SteppedFrames final : public PostFrameScheduler {
public:
    void afterFrame(QObject*, std::function<void()> task) override { pending_.push_back(std::move(task)); }
    void endFrame() {
        for (auto tasks = std::exchange(pending_, {}); auto& task : tasks) task();
    }

private:
    std::vector<std::function<void()>> pending_;
};

struct SuggestionField {
    AsyncState<std::vector<ClassGroup>> classes;
    AsyncState<std::vector<Group>> groups;
    EventLoopTimerSource timers;
    AppNotificationHostController host{timers};
    AppNotificationService notifications{host};
    SystemDesktop desktop;
    SteppedFrames frames;
    SystemClock clock;
    AsyncState<SavedRecordList> noRecords;
    NewestSavedRecords newestSavedRecords{[this](const QString&) -> const AsyncState<SavedRecordList>& { return noRecords; }};
    FieldInputEnvironment environment{classes, groups, notifications, [](const QString&) {}, desktop, frames,
                                      clock, newestSavedRecords};
    QWidget window;
    std::unique_ptr<PackageTextInput> input;
    int reported = 0;

    SuggestionField() {
        Group group;
        group.id = QStringLiteral("g1");
        group.name = QStringLiteral("Pupils");
        const QStringList texts = itemTexts();
        for (int n = 0; n < kItems; ++n) group.items.append({QString::number(n), texts[n]});
        groups.set(AsyncValue<std::vector<Group>>::data({group}));
        classes.set(AsyncValue<std::vector<ClassGroup>>::data({}));
        FieldInputArgs args;
        args.field.id = QStringLiteral("name");
        args.field.options = Json::parse(
            R"({"allowUseGroup":true,"textSuggestionSourceType":"group","textSuggestionSourceId":"g1"})");
        args.onChanged = [this](const std::optional<Json>&) { ++reported; };
        window.resize(600, 700);
        input = std::make_unique<PackageTextInput>(args, environment, &window);
        input->setGeometry(20, 20, 400, 60);
        window.show();
        QApplication::setActiveWindow(&window);
        input->textField()->input()->setFocus();
        frames.endFrame();
    }

    void key(int code, const QString& text) {
        QWidget* target = input->textField()->input();
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
        QApplication::sendEvent(target, &release);
        frames.endFrame();
    }
};

// Types "1", then takes it back, over and over: each iteration is one keystroke, with the
// filter running over every item each time (the query "1" keeps about half of them).
void TextInputKeystroke(benchmark::State& state) {
    SuggestionField field;
    bool typed = false;
    for (auto _ : state) {
        if (typed)
            field.key(Qt::Key_Backspace, {});
        else
            field.key(Qt::Key_1, QStringLiteral("1"));
        typed = !typed;
    }
    if (field.reported == 0) state.SkipWithError("no edit was reported");
}
BENCHMARK(TextInputKeystroke)->Unit(benchmark::kMicrosecond);

void YardstickFilterTexts(benchmark::State& state) {
    const QStringList texts = itemTexts();
    bool typed = false;
    for (auto _ : state) {
        const QString query = typed ? QString() : QStringLiteral("1");
        QStringList kept;
        for (const QString& text : texts) {
            if (query.isEmpty() || text.trimmed().toLower().contains(query)) kept.append(text);
        }
        benchmark::DoNotOptimize(kept);
        typed = !typed;
    }
}
BENCHMARK(YardstickFilterTexts)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sk

int main(int argc, char** argv) { return sk::bench::runWidgetBenchmarks(argc, argv); }
