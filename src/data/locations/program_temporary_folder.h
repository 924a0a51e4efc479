#pragma once

#include <QString>

#include <optional>

namespace sk {

// The program's own temporary folder for the user: "vaso_ledger_temp-<user id>" in `systemTemporary`,
// made with mode 0700 when missing (a folder of ours with wider rights is narrowed to 0700).
// None when it is a link, not a folder, not the user's, or cannot be made: nothing may be
// written there then. Large packages and downloads are built and read through files here.
std::optional<QString> programTemporaryFolder(const QString& systemTemporary);

}  // namespace sk
