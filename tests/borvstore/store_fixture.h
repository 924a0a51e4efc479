#pragma once

#include "borvstore/binary/binary_reader_impl.h"
#include "borvstore/borv.h"
#include "borvstore/engine_log.h"
#include "borvstore/io/file_system.h"
#include "borvstore/queued_dispatcher.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace borv::test {

inline std::vector<std::uint8_t> readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The intact frames at the start of a box file, in file order.
inline std::vector<Frame> framesIn(const std::filesystem::path& path) {
    const std::vector<std::uint8_t> bytes = readBytes(path);
    TypeRegistryImpl registry;
    registry.registerDefaultAdapters();
    BinaryReaderImpl reader(bytes, registry);
    std::vector<Frame> frames;
    while (reader.availableBytes() > 0) {
        auto frame = reader.readFrame(static_cast<std::int64_t>(reader.position()));
        if (!frame) break;
        frames.push_back(std::move(*frame));
    }
    return frames;
}

// The live entries of a box in key order, each key as text.
inline std::vector<std::pair<std::string, Value>> entriesOf(const Box<Value>& box) {
    std::vector<std::pair<std::string, Value>> entries;
    for (const FramePtr& frame : box.frames()) entries.emplace_back(frame->key.toString(), box.value(frame));
    return entries;
}

// A store root on a fresh temporary folder, with queued change events and the engine's log.
// reopen() stands for a restart of the program: a new store root on the same folder.
class StoreFixture : public ::testing::Test {
protected:
    StoreFixture() { reopen(); }

    void reopen(std::shared_ptr<FileSystem> files = posixFileSystem()) {
        store.reset();
        store = std::make_unique<BorvImpl>(std::move(files));
        store->init(folder.path().string(), events.dispatcher());
    }
    std::shared_ptr<Box<Value>> open(const std::string& name = "notes") {
        auto box = store->openBox<Value>(name);
        EXPECT_TRUE(box.isOk()) << box.status().toString();
        return box.isOk() ? *box : nullptr;
    }
    std::filesystem::path file(const std::string& name) const { return folder / name; }

    sk::test::TempDir folder;
    QueuedDispatcher events;
    EngineLog log;
    std::unique_ptr<BorvImpl> store;
};

}  // namespace borv::test
