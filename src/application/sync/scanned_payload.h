#pragma once

#include "domain/common/json.h"
#include "domain/common/json_scanner.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sk {

// The members of a pulled payload read from its JSON text, without its value made: a text member
// as its UTF-8, any other as its JSON value. Kept from one payload to the next, so that its
// buffers are reused.
class ScannedPayload {
public:
    struct Member {
        std::string key;
        bool isText = false;
        std::string text;  // when isText
        Json value;        // otherwise
    };

    // Reads the members of the map the text holds; false when the text is no map that the quick
    // reading of parseJsonText reads, which leaves the payload to be read as its value.
    bool read(std::string_view utf8);
    // The member under the key (the last of a repeated key, as in the map read whole); none when
    // the map lacks it.
    const Member* find(const char* key) const;

private:
    JsonScanner scanner_{std::string_view()};
    std::vector<Member> members_;
    std::size_t count_ = 0;
};

}  // namespace sk
