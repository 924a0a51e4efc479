#pragma once

#include <QString>

#include <cstdint>

namespace sk {

// The size text of a byte count: "1023 B", "1.3 KB", "1024.0 KB", "1.0 MB", "1.0 GB": one decimal,
// halves rounded up, the unit changing only at a full 1,024 of the next one. A stored blob and a
// placeholder still being prepared show their sizes alike.
QString formatByteSize(std::int64_t byteLength);

}  // namespace sk
