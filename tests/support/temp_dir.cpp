/*
 * Makes a randomly named folder for a test and, when the object is destroyed, deletes it with its
 * contents.
 */
#include "support/temp_dir.h"

#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

namespace sk::test {

TempDir::TempDir() {
    std::random_device device;
    std::mt19937_64 random(device());
    const auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = base / ("sheetkeeper-test-" + std::to_string(random()));
        // False means the name was already taken: that folder is not ours to delete later, so
        // another name is tried.
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
    std::error_code ignored;
    // With an error code given, a failed removal does not throw out of the destructor.
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace sk::test
