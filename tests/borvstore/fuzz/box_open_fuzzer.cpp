// libFuzzer target: a box file made of arbitrary bytes is opened, every entry read and the box
// closed; then the box is opened again, which must find exactly what the first open left (a
// repaired box needs no second repair). Built and run by scripts/fuzz-box.sh, not by the tests.
#include "borvstore/borv.h"
#include "borvstore/util/logger.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path& folder() {
    static const fs::path path = [] {
        borv::Logger::setSink([](std::string_view, borv::LogLevel) {});
        const fs::path made = fs::temp_directory_path() / ("box-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(made);
        return made;
    }();
    return path;
}

std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every entry of the box as text, in key order; empty when the box does not open.
std::vector<std::string> openAndRead() {
    borv::BorvImpl store;
    store.init(folder().string(), [](std::function<void()>) {});
    const auto box = store.openBox<borv::Value>("fuzz");
    std::vector<std::string> entries;
    if (!box) return entries;
    for (const borv::FramePtr& frame : (*box)->frames()) {
        try {
            entries.push_back(frame->key.toString() + "=" + (*box)->value(frame).toString());
        } catch (const std::exception& error) {
            entries.push_back(frame->key.toString() + " cannot be read: " + error.what());
        }
    }
    (*box)->close();
    return entries;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (const char* extension : {".borv", ".borvc", ".batch", ".skipped", ".damaged", ".lock"})
        fs::remove(folder() / (std::string("fuzz") + extension));
    {
        std::ofstream out(folder() / "fuzz.borv", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const std::vector<std::string> first = openAndRead();
    const std::string repaired = fileBytes(folder() / "fuzz.borv");
    const std::vector<std::string> second = openAndRead();
    if (second != first || fileBytes(folder() / "fuzz.borv") != repaired) {
        std::fprintf(stderr, "the second open of a repaired box found something else\n");
        __builtin_trap();
    }
    return 0;
}
