// The check a record's per-student values pass before their decoding is put off: the values of
// the record benchmarks' class fill (40 students, 20 answered fields), the same values indented,
// with a list among each student's answers, and for a class of 200 on 30 fields. The first list
// after the store opens makes this check once a record (see bench/README.md).

#include "data/mappers/json_object_of_objects.h"
#include "data/mappers/json_text.h"
#include "support/class_fill.h"

#include <benchmark/benchmark.h>

#include <string>

namespace sk {
namespace {

void check(benchmark::State& state, const QByteArray& text) {
    for (auto _ : state) {
        const bool taken = isJsonObjectOfObjects(QByteArrayView(text));
        if (!taken) state.SkipWithError("the values were refused");
        benchmark::DoNotOptimize(taken);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * text.size());
    state.counters["bytes"] = static_cast<double>(text.size());
}

Json classValues(int students, int fields) { return bench::classFill(students, fields).values.valuesByStudentId; }

void BM_CheckClassFillValues(benchmark::State& state) { check(state, encodeJsonUtf8(classValues(40, 20))); }

void BM_CheckIndentedValues(benchmark::State& state) {
    check(state, QByteArray::fromStdString(classValues(40, 20).dump(2)));
}

void BM_CheckValuesWithLists(benchmark::State& state) {
    Json values = classValues(40, 20);
    for (auto& [student, answers] : values.items()) answers["chosen"] = Json::array({1, "Fair", true, -2.5});
    check(state, encodeJsonUtf8(values));
}

void BM_CheckLargeClassValues(benchmark::State& state) { check(state, encodeJsonUtf8(classValues(200, 30))); }

BENCHMARK(BM_CheckClassFillValues);
BENCHMARK(BM_CheckIndentedValues);
BENCHMARK(BM_CheckValuesWithLists);
BENCHMARK(BM_CheckLargeClassValues);

}  // namespace
}  // namespace sk

BENCHMARK_MAIN();
