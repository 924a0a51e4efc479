#pragma once

#include <string>
#include <string_view>

namespace borv {

// The content of a box's lock file. Written as {"isolated":false} (18 bytes of UTF-8).
struct LockProps {
    bool isolated = false;

    std::string toJson() const;
    // Anything but a JSON object whose "isolated" is true reads as not isolated.
    static LockProps fromJson(std::string_view text);
};

}  // namespace borv
