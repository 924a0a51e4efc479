/*
 * Times turning 100,000 record frames into bytes and back, all in memory. One fixture, built on
 * first use and shared by both benchmarks, registers the adapters and then holds the frames ready
 * made. Encoding gives each frame a writer of its own, while decoding first joins all frames into
 * one buffer outside the timing and then reads until no frame is left. Records pass through their
 * adapter in both directions, so its write and read must agree on the field numbers.
 */
#include "borvstore/adapters/date_time.h"
#include "borvstore/binary/binary_reader_impl.h"
#include "borvstore/binary/binary_writer_impl.h"
#include "borvstore/registry/type_registry.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Also the divisor for the mean frame size and the count that decoding must reach.
constexpr int kFrames = 100000;

// A record shaped like a saved student entry: ids, names, a note, marks and a time, about 1 KB.
struct Record : borv::Object {
    std::string id, templateId, studentName, note;
    std::vector<borv::Value> marks;
    std::int64_t order = 0;
    std::shared_ptr<borv::DateTime> savedAt;
};

// Writes the field count, then index and typed value per field, as the data layer's adapters do.
struct RecordAdapter : borv::TypeAdapter<Record> {
    int typeId() const override { return 20; }
    void write(borv::BinaryWriter& writer, const Record& r) const override {
        // The number of index and value pairs that follow. The reader loops exactly this often, so
        // it must change together with the pairs below: with 6 here, the savedAt pair would be
        // left unread.
        writer.writeByte(7);
        writer.writeByte(0), writer.write(r.id);
        writer.writeByte(1), writer.write(r.templateId);
        writer.writeByte(2), writer.write(r.studentName);
        writer.writeByte(3), writer.write(r.note);
        // The element type is Any because the marks mix numbers and strings.
        writer.writeByte(4), writer.write(borv::List{borv::ElementType::Any, r.marks});
        writer.writeByte(5), writer.write(r.order);
        writer.writeByte(6), writer.write(borv::Value(r.savedAt));
    }
    // Fields are matched by index, not by position, so the order of the pairs does not matter. A
    // field that is absent keeps its default, and if an index came twice the later value would
    // win.
    std::shared_ptr<Record> read(borv::BinaryReader& reader) const override {
        auto r = std::make_shared<Record>();
        const int fields = reader.readByte();
        for (int i = 0; i < fields; ++i) {
            const int index = reader.readByte();
            // Read before the index is looked at, so an unknown index still consumes its value and
            // the reader stands at the next pair.
            borv::Value value = reader.read();
            switch (index) {
                case 0:
                    r->id = value.as<std::string>();
                    break;
                case 1:
                    r->templateId = value.as<std::string>();
                    break;
                case 2:
                    r->studentName = value.as<std::string>();
                    break;
                case 3:
                    r->note = value.as<std::string>();
                    break;
                case 4:
                    r->marks = value.as<borv::List>().items;
                    break;
                case 5:
                    r->order = value.as<std::int64_t>();
                    break;
                case 6:
                    r->savedAt = value.object<borv::DateTime>();
                    break;
                default:
                    break;
            }
        }
        return r;
    }
};

struct Fixture {
    Fixture() {
        registry.registerDefaultAdapters();
        registry.registerAdapter<Record>(std::make_shared<RecordAdapter>());
        for (int i = 0; i < kFrames; ++i) {
            auto r = std::make_shared<Record>();
            // The number has 12 digits for every i (up to 100000099999), so each id is unique and
            // exactly 36 characters long.
            r->id = "3f1c9a7e-5b2d-4e8f-9a61-" + std::to_string(100000000000 + i);
            r->templateId = "template-7c2e1d90-4a55-4b8e-b3c1-0e9d2f6a8b17";
            r->studentName = "Nur Aisyah binti Ahmad " + std::to_string(i);
            r->note = std::string(600, 'n');
            // Of the 30 marks, 10 are numbers (0, 4.5, up to 40.5) and 20 are the string B+.
            for (int m = 0; m < 30; ++m)
                r->marks.emplace_back(m % 3 == 0 ? borv::Value(m * 1.5) : borv::Value("B+"));
            r->order = i;
            r->savedAt = std::make_shared<borv::DateTime>(1704067200000000 + i, true);
            frames.push_back(borv::Frame::write(borv::Key(r->id), borv::Value(r)));
        }
    }
    borv::TypeRegistryImpl registry;
    std::vector<borv::Frame> frames;
};

Fixture& fixture() {
    // Both benchmarks call this before their timed loop, so building the records is never
    // measured.
    static Fixture instance;
    return instance;
}

// One writer per frame, as each put of a box encodes its own batch.
void BM_EncodeFrames(benchmark::State& state) {
    Fixture& f = fixture();
    std::size_t bytes = 0;
    for (auto _ : state) {
        // Reset on each pass, so after the loop it holds the size of one pass. That total is
        // multiplied by the iterations for the throughput and divided by kFrames for the mean
        // frame size.
        bytes = 0;
        for (const borv::Frame& frame : f.frames) {
            borv::BinaryWriterImpl writer(f.registry);
            bytes += writer.writeFrame(frame);
            benchmark::DoNotOptimize(writer.toBytes().data());
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["frame_bytes"] = static_cast<double>(bytes) / kFrames;
}
BENCHMARK(BM_EncodeFrames)->Unit(benchmark::kMillisecond);

// The whole file in one piece, as a box is loaded at open.
void BM_DecodeFrames(benchmark::State& state) {
    Fixture& f = fixture();
    borv::BinaryWriterImpl writer(f.registry);
    for (const borv::Frame& frame : f.frames) writer.writeFrame(frame);
    const std::vector<std::uint8_t> file(writer.toBytes().begin(), writer.toBytes().end());
    for (auto _ : state) {
        borv::BinaryReaderImpl reader(file, f.registry);
        int read = 0;
        // Reads until readFrame returns no frame, passing the reader's position as the offset at
        // which each frame starts.
        while (auto frame = reader.readFrame(static_cast<std::int64_t>(reader.position()))) {
            benchmark::DoNotOptimize(frame->value);
            ++read;
        }
        // Reading also ends if a frame cannot be returned midway, so the count guards against
        // reporting a partial decode as a fast one.
        if (read != kFrames) state.SkipWithError("not every frame was read back");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_DecodeFrames)->Unit(benchmark::kMillisecond);

}  // namespace
