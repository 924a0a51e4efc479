#pragma once

#include <QString>

#include <optional>

namespace sk {

// The SHA-256 of the file's bytes as 64 lower-case hexadecimal digits, read from disk in blocks
// (never whole in memory); none when the file cannot be read. Safe from any thread.
std::optional<QString> fileSha256(const QString& path);

}  // namespace sk
