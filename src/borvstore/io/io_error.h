#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace borv {

// A failure of the file system, passed through the store unchanged: the operation, the file and
// the system's own words ("Cannot lock /data/forms.lock: Resource temporarily unavailable").
class IoError : public std::system_error {
public:
    IoError(int error, const std::string& operation, const std::filesystem::path& file)
        : std::system_error(error, std::generic_category(), operation + " " + file.string()) {}
};

}  // namespace borv
