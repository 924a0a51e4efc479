// A second process for the box store's tests.
//   box_helper open <folder> <box>          opens the box; prints "opened", or the failure and exits 1
//   box_helper append <folder> <box> <id>   appends batch id, id + 1, ... for ever, printing each id
//                                           once its write has returned
#include "borvstore/borv.h"
#include "borvstore/process/batches.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

void say(const std::string& line) {
    const std::string text = line + "\n";
    // Unbuffered, so that what was printed before a kill is in the pipe.
    if (::write(STDOUT_FILENO, text.data(), text.size()) < 0) std::exit(3);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) return 2;
    const std::string mode = argv[1];
    borv::BorvImpl store;
    store.init(argv[2], [](std::function<void()>) {});
    const auto box = store.openBox<borv::Value>(argv[3]);
    if (!box) {
        say(box.status().toString());
        return 1;
    }
    if (mode == "open") {
        say("opened");
        return 0;
    }
    if (mode != "append" || argc < 5) return 2;
    for (auto id = static_cast<std::uint32_t>(std::stoul(argv[4]));; ++id) {
        const borv::Status status = (*box)->putAllValues(borv::test::batchEntries(id));
        if (!status) {
            say(status.toString());
            return 1;
        }
        say(std::to_string(id));
    }
}
