#pragma once

#include "domain/common/json.h"

#include <string>
#include <string_view>

namespace sk {

// The compact text Json::dump(-1) writes with strict error handling (non-ASCII as UTF-8),
// written without the library's serializer, which decodes every byte of every string: throws
// what dump throws for a string that is not UTF-8 (nlohmann's type_error).
std::string compactJsonUtf8(const Json& value);
// One string as that text writes it, added to `out`: for the writers of a document's text that
// do not build its JSON first.
void appendJsonString(std::string_view text, std::string& out);

}  // namespace sk
