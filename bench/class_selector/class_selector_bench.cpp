// What a teacher's class selector table costs at a class's scale: 40 students with 20 answer
// columns, and 200 students with 30, the columns going through all seven answer kinds, over the
// real fill session of a store in a temporary folder. Three phases: the table opened to its first
// paint in a content card, as far down it as the block's rows above it put it, in a scrolling
// page's column (as on the fill page); 1,000 answers edited by keys (typing and Enter into number and text cells, Space on
// check boxes); the page scrolled to the end, painting each page. Beside it, in the same run, the
// yardstick: the same 1,000 answers written through the fill session and the table model without
// a view; and, to show the session's own share of the edits by keys, every value those keys
// report on the way (a number and a text cell report each keystroke) written the same way. And,
// to show what Qt itself costs for the same keys, a plain QTableView over a QStandardItemModel of
// the same size, with Qt's own delegates, edited by the same keys. Counters: each phase in ms, the
// time per edit in µs, the paint events and the thousands of pixels they asked for per edit, and
// the ratios of the edits, of the whole run, of the writes on the way and of the plain view's
// edits to the yardstick.

#include "borvstore/borv.h"
#include "core/time/timer_source.h"
#include "data/common/qt_event_dispatcher.h"
#include "data/data_layer.h"
#include "features/fill/class_selector/cells/class_selector_cell_builder.h"
#include "features/fill/class_selector/class_selector_student_table_model.h"
#include "features/fill/class_selector/class_selector_student_table_view.h"
#include "features/fill/class_selector/class_selector_table_layout.h"
#include "state/fill/inline_fill_controller.h"
#include "support/bench_seams.h"
#include "support/fake_platform_directories.h"
#include "support/fill_bench_store.h"
#include "support/widget_bench_main.h"
#include "ui/cards/content_card.h"
#include "ui/colour/student_colors.h"
#include "ui/widgets/desktop/desktop_seam.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <optional>

namespace sk {
namespace {

constexpr int kEdits = 1000;

// No autosave while the benchmark runs: the draft's write is the fill session's own cost.
class NoTimers final : public TimerSource {
public:
    std::unique_ptr<PlannedCall> callAfter(std::chrono::milliseconds, std::function<void()>) override {
        struct Nothing final : PlannedCall {};
        return std::make_unique<Nothing>();
    }
};

// The seven answer kinds in turn; column n answers field "a<n>".
ClassSelectorTableColumns answerColumns(int count) {
    const char* const kinds[] = {
        R"({"version":3,"fieldType":"numeric"})",
        R"({"version":3,"fieldType":"text"})",
        R"({"version":3,"fieldType":"attendance"})",
        R"({"version":3,"fieldType":"dropdown","settings":{"choices":["A","B","C","D"]}})",
        R"({"version":3,"fieldType":"starChoices"})",
        R"({"version":3,"fieldType":"slider"})",
        R"({"version":3,"fieldType":"multiCheckbox","settings":{"choices":["Art","Music"]}})",
    };
    ClassSelectorTableColumns columns;
    columns.showCode = true;
    for (int n = 0; n < count; ++n) {
        const ClassSelectorFieldConfig config = extractClassSelectorFieldConfig(Json::parse(kinds[n % std::size(kinds)]));
        columns.answers.append({QStringLiteral("a%1").arg(n), QStringLiteral("Answer %1").arg(n + 1), false,
                                ClassSelectorCellBuilder::cellFor(config),
                                static_cast<int>(classSelectorPreferredValueWidth(config.type))});
    }
    return columns;
}

// A store in a fresh temporary folder with a class, its fill session and the table model over it.
struct TableStack {
    QTemporaryDir home;
    test::FakePlatformDirectories platform = test::FakePlatformDirectories::under(home.path().toStdString());
    AppDirectories directories{platform};
    bench::FixedClock clock;
    bench::CountingIds ids;
    NoTimers timers;
    borv::BorvImpl store;
    std::unique_ptr<DataLayer> layer;
    std::unique_ptr<ProviderContainer> providers;
    QList<ClassSelectorTableRow> rows;
    std::unique_ptr<ClassSelectorStudentTableModel> model;

    TableStack(int count, int answers) {
        layer = DataLayer::initialize(store, directories, clock, qtEventDispatcher());
        providers = bench::fillBenchProviders(*layer, clock, ids, timers);
        const QList<Student> students = bench::createFillBenchClass(*providers, count, true);
        for (const Student& student : students)
            rows.append({student, static_cast<int>(rows.size()) + 1, resolveStudentDisplayColor(student)});
        FormTemplate form;
        form.id = "t1";
        form.title = "Term 1";
        FormField selector;
        selector.id = "cs";
        selector.type = FormFieldType::classSelector;
        selector.options = Json::parse(R"({"version":3,"fieldType":"numeric"})");
        form.fields.append(selector);
        fill().setTemplate(form);
        while (!fill().state().hasDraftLoaded || !fill().state().hasAttachmentDraftInitialized)
            QCoreApplication::processEvents();
        fill().selectClass("c1");

        ClassSelectorTableAnswers host;
        host.valueOf = [this](const QString& studentId, const QString& fieldId) {
            return fill().getStudentValue(studentId, fieldId);
        };
        host.write = [this](const QString& studentId, const QString& fieldId, const Json& value) {
            fill().updateStudentValue(studentId, fieldId, value);
        };
        model = std::make_unique<ClassSelectorStudentTableModel>(std::move(host));
        QObject::connect(&fill(), &ProviderState::changed, model.get(), &ClassSelectorStudentTableModel::refreshAnswers);
        model->setColumns(answerColumns(answers));
        model->setRows(rows);
    }
    InlineFillController& fill() { return providers->read(inlineFillControllerProvider); }

    // The cell of edit n: the number, the text and the check box of a student in turn (the first
    // three answer columns, on the page's first screen across), student after student down the class.
    QModelIndex editedCell(int n) const {
        const int row = (n / 3) % static_cast<int>(rows.size());
        return model->index(row, model->firstAnswerColumn() + n % 3);
    }
    static Json editedValue(int n) {
        switch (n % 3) {
            case 0: return Json(10 + n % 90);
            case 1: return Json(QStringLiteral("ok %1").arg(n % 10).toStdString());
            default: return Json(n % 2 == 0);
        }
    }
    // What edit n reports on its way, a value per keystroke, as a number or a text cell reports
    // every change of its box: "1" then 10, "o", "ok", "ok " then "ok 3"; a check box its one value.
    static QList<Json> valuesOnTheWay(int n) {
        const Json value = editedValue(n);
        if (value.is_boolean()) return {value};
        const QString typed =
            value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString::number(value.get<int>());
        QList<Json> values;
        for (qsizetype length = 1; length <= typed.size(); ++length) {
            const QString prefix = typed.left(length);
            values.append(value.is_string() ? Json(prefix.toStdString()) : Json(prefix.toInt()));
        }
        return values;
    }
};

// Each key goes where the keyboard focus is when it is pressed, as a teacher's keys do.
void pressOnFocus(int key, const QString& text = {}) {
    const auto focused = [] {
        QWidget* widget = QApplication::focusWidget();
        if (!widget) std::abort();
        return widget;
    };
    if (text.isEmpty()) return QTest::keyClick(focused(), static_cast<Qt::Key>(key));
    for (const QChar character : text) QTest::keyClicks(focused(), QString(character));
}

double elapsedMs(const QElapsedTimer& timer) { return static_cast<double>(timer.nsecsElapsed()) / 1e6; }

// The paint events of the page and every widget in it, and the pixels they asked for, while it
// watches: what the edits repaint, as a teacher's window would paint it.
class PaintCount final : public QObject {
public:
    explicit PaintCount(QWidget& page) : page_(page) { QCoreApplication::instance()->installEventFilter(this); }
    ~PaintCount() override { QCoreApplication::instance()->removeEventFilter(this); }
    double events() const { return events_; }
    double pixels() const { return pixels_; }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (widget != &page_ && !page_.isAncestorOf(widget)) return false;
        ++events_;
        for (const QRect& rect : static_cast<QPaintEvent*>(event)->region())
            pixels_ += static_cast<double>(rect.width()) * rect.height();
        return false;
    }

private:
    QWidget& page_;
    double events_ = 0;
    double pixels_ = 0;
};

// Types the value of edit n where the focus is: the digits or letters and Enter, or Space on a
// check box that does not show the value yet.
void typeEdit(int n, bool alreadyShown) {
    const Json value = TableStack::editedValue(n);
    if (n % 3 == 2) {
        if (!alreadyShown) pressOnFocus(Qt::Key_Space);
        return;
    }
    pressOnFocus(0, value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString::number(value.get<int>()));
    pressOnFocus(Qt::Key_Return);
}

// The same edits by keys into a plain QTableView over a QStandardItemModel of the table's size
// (a number, a name and a code column before the answers), with Qt's own delegates: a line edit
// for each typed cell, a check box item for each third one. No fill session, no answer model.
// Nothing when the keys' values did not arrive.
std::optional<double> plainTableEditMs(int students, int answers) {
    constexpr int kFirstAnswerColumn = 3;
    QStandardItemModel model(students, kFirstAnswerColumn + answers);
    for (int row = 0; row < students; ++row)
        for (int column = 0; column < model.columnCount(); ++column) {
            auto* item = new QStandardItem(QString());
            if (column >= kFirstAnswerColumn && (column - kFirstAnswerColumn) % 3 == 2) {
                item->setCheckable(true);
                item->setCheckState(Qt::Unchecked);
            }
            model.setItem(row, column, item);
        }
    QTableView view;
    view.setModel(&model);
    view.resize(1280, 900);
    view.show();
    QApplication::setActiveWindow(&view);
    QApplication::processEvents();
    view.setFocus();
    const auto cellOf = [&](int n) { return model.index((n / 3) % students, kFirstAnswerColumn + n % 3); };
    QElapsedTimer timer;
    timer.start();
    for (int n = 0; n < kEdits; ++n) {
        const QModelIndex cell = cellOf(n);
        view.setCurrentIndex(cell);
        const bool checked = cell.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        typeEdit(n, n % 3 == 2 && checked == TableStack::editedValue(n).get<bool>());
        QCoreApplication::processEvents();
    }
    const double ms = elapsedMs(timer);
    for (int n = kEdits - 60; n < kEdits; ++n) {
        const Json value = TableStack::editedValue(n);
        const QModelIndex cell = cellOf(n);
        const bool arrived = value.is_boolean()
                                 ? (cell.data(Qt::CheckStateRole).toInt() == Qt::Checked) == value.get<bool>()
                                 : cell.data().toString() == (value.is_string() ? QString::fromStdString(value.get<std::string>())
                                                                                : QString::number(value.get<int>()));
        if (!arrived) return std::nullopt;
    }
    return ms;
}

void BM_ClassSelectorTable(benchmark::State& state) {
    const int students = static_cast<int>(state.range(0));
    const int answers = static_cast<int>(state.range(1));
    double yardstick = 0, writesOnTheWay = 0, plainEdit = 0, open = 0, edit = 0, scroll = 0, paints = 0, pixels = 0;
    for (auto _ : state) {
        {
            // The yardstick: the same answers through the fill session and the model, no view.
            TableStack stack(students, answers);
            QElapsedTimer timer;
            timer.start();
            for (int n = 0; n < kEdits; ++n) stack.model->writeAnswer(stack.editedCell(n), TableStack::editedValue(n));
            yardstick += elapsedMs(timer);
        }
        {
            // The fill session's share of the edits by keys: every value the keys report on the
            // way, written through the model without a view (a check box only when it changes).
            TableStack stack(students, answers);
            QElapsedTimer timer;
            timer.start();
            for (int n = 0; n < kEdits; ++n) {
                const QModelIndex cell = stack.editedCell(n);
                for (const Json& value : TableStack::valuesOnTheWay(n))
                    if (!value.is_boolean() || stack.model->shownAnswer(cell) != value) stack.model->writeAnswer(cell, value);
            }
            writesOnTheWay += elapsedMs(timer);
        }
        const std::optional<double> plain = plainTableEditMs(students, answers);
        if (!plain) {
            state.SkipWithError("an edit by keys did not arrive in the plain table");
            return;
        }
        plainEdit += *plain;
        TableStack stack(students, answers);
        SystemDesktop desktop;  // only its clipboard could be asked, and nothing copies here
        QElapsedTimer timer;
        timer.start();
        QScrollArea page;
        page.setWidgetResizable(true);
        // The table lies in a content card in the page's column, as the fill page's class
        // selector block holds it, on the card's plain middle: the table paints the card's ground
        // (its fill and the decoration's gradient) beneath its cells, and the column and the card
        // the rest.
        auto* column = new QWidget;
        auto* columnLayout = new QVBoxLayout(column);
        columnLayout->setContentsMargins(0, 0, 0, 0);
        auto* content = new QWidget;
        auto* contentLayout = new QVBoxLayout(content);
        contentLayout->setContentsMargins(0, 4, 0, 8);
        contentLayout->setSpacing(8);
        // The block's header, divider, class row, search and count above the table, at their
        // height there: the table starts 294 px down the card, below the card's circle.
        auto* above = new QWidget;
        above->setFixedHeight(275);
        contentLayout->addWidget(above);
        auto* table = new ClassSelectorStudentTableView(*stack.model, {desktop, stack.clock, AnimationSeams::system()});
        contentLayout->addWidget(table);
        columnLayout->addWidget(new ContentCard(content));
        page.setWidget(column);
        page.resize(1280, 900);
        page.show();
        QApplication::setActiveWindow(&page);
        QApplication::processEvents();
        benchmark::DoNotOptimize(page.grab());
        open += elapsedMs(timer);

        table->setFocus();
        QCoreApplication::processEvents();
        {
            const PaintCount painted(page);
            timer.restart();
            for (int n = 0; n < kEdits; ++n) {
                table->setCurrentIndex(stack.editedCell(n));
                typeEdit(n, stack.model->shownAnswer(stack.editedCell(n)) == TableStack::editedValue(n));
                QCoreApplication::processEvents();
            }
            edit += elapsedMs(timer);
            paints += painted.events();
            pixels += painted.pixels();
        }
        for (int n = kEdits - 60; n < kEdits; ++n)
            if (stack.model->shownAnswer(stack.editedCell(n)) != TableStack::editedValue(n)) {
                state.SkipWithError("an edit by keys did not arrive");
                return;
            }

        timer.restart();
        QScrollBar* bar = page.verticalScrollBar();
        for (int at = 0;; at += bar->pageStep()) {
            bar->setValue(std::min(at, bar->maximum()));
            benchmark::DoNotOptimize(page.viewport()->grab());
            if (at >= bar->maximum()) break;
        }
        scroll += elapsedMs(timer);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["yardstick_ms"] = yardstick / runs;
    state.counters["key_writes_ms"] = writesOnTheWay / runs;
    state.counters["plain_edit_ms"] = plainEdit / runs;
    state.counters["open_ms"] = open / runs;
    state.counters["edit_ms"] = edit / runs;
    state.counters["scroll_ms"] = scroll / runs;
    state.counters["us_per_edit"] = edit / runs * 1000 / kEdits;
    state.counters["paints_per_edit"] = paints / runs / kEdits;
    state.counters["kpixels_per_edit"] = pixels / runs / kEdits / 1000;
    state.counters["edit_x"] = edit / yardstick;
    state.counters["key_writes_x"] = writesOnTheWay / yardstick;
    state.counters["plain_edit_x"] = plainEdit / yardstick;
    state.counters["edit_over_plain_x"] = edit / plainEdit;
    state.counters["whole_x"] = (open + edit + scroll) / yardstick;
}
BENCHMARK(BM_ClassSelectorTable)->Args({40, 20})->Args({200, 30})->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sk

// Quiet: the fill session logs every write, and the lines would be timed with it.
int main(int argc, char** argv) { return sk::bench::runWidgetBenchmarks(argc, argv, true); }
